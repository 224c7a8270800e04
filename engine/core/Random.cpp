#include "engine/core/Random.h"

#include <cstdlib>
#include <utility>

namespace engine {

namespace {
// xoshiro256** seeded by splitmix64: small, fast, and fully specified here.
struct State {
    uint64_t s[4];
    uint64_t seed;
};

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State& state() {
    static State st = [] {
        State s{};
        uint64_t x = 1;
        for (auto& w : s.s) w = splitmix(x);
        s.seed = 1;
        return s;
    }();
    return st;
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::seed(uint64_t seed) {
    State& st = state();
    uint64_t x = seed;
    for (auto& w : st.s) w = splitmix(x);
    st.seed = seed;
    srand48(static_cast<long>(seed & 0x7fffffff));
}

uint64_t Random::currentSeed() { return state().seed; }

uint64_t Random::next64() {
    uint64_t* s = state().s;
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::integer(int low, int high) {
    if (low > high) std::swap(low, high);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = next64(); while (r >= limit);
    return static_cast<int>(low + static_cast<int64_t>(r % span));
}

float Random::real(float low, float high) {
    if (!(high > low)) return low;
    // 24 random bits: every float in [0, 1) that this yields is exact.
    float unit = static_cast<float>(next64() >> 40) / 16777216.0f;
    float v = low + (high - low) * unit;
    return v < high ? v : low;  // rounding could reach high; never return it
}

}  // namespace engine
