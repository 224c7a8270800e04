/*
 * Each job gets a detached thread, so nothing here can join it.
 */
#include "engine/core/BackgroundJob.h"

#include <thread>
#include <utility>

namespace engine {

void BackgroundJob::start(std::function<void()> job) { std::thread(std::move(job)).detach(); }

bool BackgroundJob::runsInBackground() { return true; }

}  // namespace engine
