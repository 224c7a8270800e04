// Work posted from other threads (downloads, PNG saves, ad callbacks) to run
// on the main thread at the start of the next frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class TaskQueue {
public:
    TaskQueue();
    // Safe from any thread.
    void post(std::function<void()> task);
    // Runs what was posted before this call; tasks posted while it runs wait
    // for the next drain. Returns how many ran.
    size_t drain();
    size_t pending() const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _tasks;
    // What a drain runs, kept with its room for the next drain (the two lists trade places).
    std::vector<std::function<void()>> _running;
    bool _draining = false;
};

}  // namespace engine
