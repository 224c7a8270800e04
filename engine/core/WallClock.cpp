/*
 * Adds a process-wide offset to either the system time or a fixed base, so advance() still moves a
 * frozen clock.
 */
#include "engine/core/WallClock.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<long long> g_offset{0};
std::atomic<bool> g_fixed{false};
std::atomic<long long> g_fixedValue{0};
}  // namespace

std::time_t WallClock::now() {
    if (g_fixed) return static_cast<std::time_t>(g_fixedValue.load() + g_offset.load());
    return std::time(nullptr) + static_cast<std::time_t>(g_offset.load());
}

void WallClock::advance(long long seconds) { g_offset += seconds; }

void WallClock::setFixed(std::time_t t) {
    g_fixedValue = static_cast<long long>(t);
    g_offset = 0;
    // Raised last, so the first reader to see it finds the base already stored.
    g_fixed = true;
}

void WallClock::clearOverride() {
    g_fixed = false;
    g_offset = 0;
}

}  // namespace engine
