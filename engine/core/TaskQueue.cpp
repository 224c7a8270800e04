#include "engine/core/TaskQueue.h"

namespace engine {

void TaskQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(task));
}

size_t TaskQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        batch.swap(_tasks);
    }
    for (auto& task : batch)
        if (task) task();
    return batch.size();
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
