// Texts of numbers and durations as the game shows them.
#pragma once

#include <sstream>
#include <string>

namespace Quillmoor {

// The decimal text of a value, as an output string stream writes it.
template <typename T>
std::string to_string(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// "1h 2m 5s": days, hours and minutes appear once a larger unit or they are
// non-zero; seconds always. The value is read as a UTC time after the epoch,
// so the day counter is the day of the year.
std::string secondsToFormattedTime(int seconds);

}  // namespace Quillmoor
