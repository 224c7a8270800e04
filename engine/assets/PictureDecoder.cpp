#include "engine/assets/PictureDecoder.h"

#include <utility>

namespace engine {

// The desktop: libpng checks the header against the limit first, so hostile sizes never
// allocate; the answer is there at once.
void PictureDecoder::decode(std::vector<uint8_t> bytes, uint32_t maxEdge, Done done) {
    Image image;
    std::string error;
    if (!image.decodePng(bytes.data(), bytes.size(), &error, maxEdge)) image.clear();
    if (done) done(std::move(image), error);
}

}  // namespace engine
