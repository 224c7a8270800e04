#include "engine/core/TaskQueue.h"

namespace engine {

TaskQueue::TaskQueue() {
    // Room for a frame's worth of posts, so the first ones of a session do not grow the lists.
    _tasks.reserve(8);
    _running.reserve(8);
}

void TaskQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(task));
}

size_t TaskQueue::drain() {
    // A task that drains the queue itself runs the newer tasks from a list of its own.
    std::vector<std::function<void()>> nested;
    std::vector<std::function<void()>>& batch = _draining ? nested : _running;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        batch.swap(_tasks);
    }
    const bool outermost = !_draining;
    _draining = true;
    for (auto& task : batch)
        if (task) task();
    if (outermost) _draining = false;
    const size_t ran = batch.size();
    batch.clear();  // the tasks' captures go now; the room stays
    return ran;
}

size_t TaskQueue::pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _tasks.size();
}

void TaskQueue::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.clear();
}

}  // namespace engine
