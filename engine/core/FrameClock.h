// The frame clock of a loop that is offered chances to run a frame (the browser's animation
// frames, which come at the display's rate): frames at the stage's frame interval, each with
// the real time since the last as dt, clamped so a stall (a breakpoint, a tab brought back)
// never moves the game on by more than kMaxFrameTime; the first frame, and the first after a
// restart (back from the background), runs one interval. These are the desktop loop's rules
// (SdlEventLoop), as pure arithmetic so that they can be tested without a browser.
#pragma once

#include <optional>

namespace engine {

class FrameClock {
  public:
    static constexpr double kMaxFrameTime = 0.1;
    // A chance this much earlier than the next frame is due still runs it: animation frames
    // jitter by a millisecond or two around the display's period.
    static constexpr double kEarlyFraction = 0.25;

    // At time `now` (seconds, any steady origin): the dt of the frame to run now, or nothing
    // when the next frame is not due yet (a display faster than the frame interval).
    std::optional<double> tick(double now, double interval);
    // The next tick runs a frame of one interval, and the time until then is not game time.
    void restart() { _restart = true; }

  private:
    bool _restart = true;
    double _last = 0, _next = 0;
};

}  // namespace engine
