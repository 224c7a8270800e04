/*
 * Breaks a number of seconds into calendar fields and prints them from the largest non-zero unit
 * down.
 */
#include "game/progress/Formatting.h"

#include <ctime>

namespace Quillmoor {

std::string secondsToFormattedTime(int seconds) {
    std::time_t t = seconds;
    std::tm parts{};
    gmtime_r(&t, &parts);
    int d = parts.tm_yday, h = parts.tm_hour, m = parts.tm_min, s = parts.tm_sec;
    std::string text;
    // Smaller units follow even when zero: 86400 gives "1d 0h 0m 0s".
    if (d > 0) text += to_string(d) + "d ";
    if (h > 0 || d > 0) text += to_string(h) + "h ";
    if (m > 0 || d > 0 || h > 0) text += to_string(m) + "m ";
    text += to_string(s) + "s";
    return text;
}

}  // namespace Quillmoor
