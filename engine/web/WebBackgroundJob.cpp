// The browser build has no threads: a background job runs at once, on the main thread. Its
// result still reaches the game through Stage::post, in a later frame, as on the desktop.
#include "engine/core/BackgroundJob.h"

#include <utility>

namespace engine {

void BackgroundJob::start(std::function<void()> job) {
    if (job) job();
}

bool BackgroundJob::runsInBackground() { return false; }

}  // namespace engine
