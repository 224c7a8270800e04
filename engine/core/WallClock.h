// The wall clock the game reads for timers that outlive a session (the prize
// box's six hours). It is the C library's time() plus an offset that scripted
// play can move forward ("clock +SECONDS"), or a fixed value set by tests.
#pragma once

#include <ctime>

namespace engine {

class WallClock {
public:
    static std::time_t now();
    // Moves the clock by seconds (may be negative, as a user setting the
    // device clock back).
    static void advance(long long seconds);
    // Freezes the clock at t until clearOverride().
    static void setFixed(std::time_t t);
    static void clearOverride();
};

}  // namespace engine
