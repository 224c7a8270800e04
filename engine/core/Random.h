// The engine's one seedable random source. Integers are uniform with both
// bounds included; reals are uniform in [low, high). Seeding also seeds the
// C library's lrand48 family, which the game uses for its prize draw, so a
// run with a fixed seed is repeatable end to end. The generator and the
// range reduction are our own, so sequences are the same on every platform.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint64_t seed);
    static uint64_t currentSeed();
    // Uniform in [low, high], both included; low > high swaps them.
    static int integer(int low, int high);
    // Uniform in [low, high); returns low when high <= low.
    static float real(float low, float high);
    static uint64_t next64();
};

}  // namespace engine
