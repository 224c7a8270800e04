#include "engine/core/FrameClock.h"

#include <algorithm>

namespace engine {

std::optional<double> FrameClock::tick(double now, double interval) {
    if (!(interval > 0)) interval = 1.0 / 60;
    if (_restart) {
        _restart = false;
        _last = now;
        _next = now + interval;
        return interval;
    }
    if (now < _next - interval * kEarlyFraction) return std::nullopt;
    double dt = std::clamp(now - _last, 0.0, kMaxFrameTime);
    _last = now;
    _next += interval;
    // Far behind (a stall): count again from now instead of rushing through the missed frames.
    if (_next < now) _next = now + interval;
    return dt;
}

}  // namespace engine
