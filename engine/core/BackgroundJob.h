// Work that need not hold up the frame (encoding and writing a PNG): on the desktop it runs on
// a thread of its own; in the browser, which has no threads in our build, it runs at once on
// the main thread. Either way the job hands its result back through Stage::post.
#pragma once

#include <functional>

namespace engine {

class BackgroundJob {
  public:
    static void start(std::function<void()> job);
    // False where jobs run at once on the main thread (the browser): work that would only be
    // moved off the frame (decoding a sheet ahead of time) is then better left for when it is
    // needed.
    static bool runsInBackground();
};

}  // namespace engine
