/*
 * Filters the recorded calls to those starting with "show ", in the order made.
 */
#include "RecordingAdKit.h"

namespace testing_support {

std::vector<std::string> RecordingAdKit::shows() const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.rfind("show ", 0) == 0) out.push_back(c);
    return out;
}

}  // namespace testing_support
