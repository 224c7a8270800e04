// Puts a file's written data on the disk a moment after it was written, on a thread of its own,
// so the frame that wrote it does not wait for the disk: a database committed without syncing
// (a crash of the program loses nothing, the page cache keeps it) asks for a flush after each
// commit, and is safe against power loss once the flush is done, milliseconds later.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class FileSyncer {
  public:
    // `path` need not exist yet: a flush of a missing file has nothing to do.
    explicit FileSyncer(std::string path);
    // Waits for the flushes asked for so far.
    ~FileSyncer();
    FileSyncer(const FileSyncer&) = delete;
    FileSyncer& operator=(const FileSyncer&) = delete;

    // False in the browser, whose files live in memory and are kept whole by its storage: no
    // flush is needed there, and a commit may as well wait for its (empty) sync.
    static bool flushesInBackground();

    // Flush soon, without waiting. Requests made while a flush runs become one more flush.
    void request();
    // Flush now and wait for it: false (with a log line) when the file could not be flushed.
    bool flush();

  private:
    // Counts one more request and starts the thread if it is not running; under _mutex.
    uint64_t askLocked();
    void run();
    bool syncFile();

    std::string _path;
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    std::thread _thread;  // started with the first request
    uint64_t _asked = 0, _flushed = 0;
    bool _lastOk = true;
    bool _stopping = false;
    bool _warned = false;  // a failing disk is said once, not after every commit
};

}  // namespace engine
