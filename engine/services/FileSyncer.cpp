#include "engine/services/FileSyncer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

FileSyncer::FileSyncer(std::string path) : _path(std::move(path)) {}

bool FileSyncer::flushesInBackground() { return true; }

FileSyncer::~FileSyncer() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    if (_thread.joinable()) _thread.join();
}

uint64_t FileSyncer::askLocked() {
    if (!_thread.joinable()) _thread = std::thread([this] { run(); });
    return ++_asked;
}

void FileSyncer::request() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        askLocked();
    }
    _wake.notify_one();
}

bool FileSyncer::flush() {
    std::unique_lock<std::mutex> lock(_mutex);
    const uint64_t wanted = askLocked();
    _wake.notify_one();
    _done.wait(lock, [&] { return _flushed >= wanted; });
    return _lastOk;
}

void FileSyncer::run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stopping || _asked > _flushed; });
        if (_asked == _flushed) return;  // stopping, and nothing is left to flush
        // Everything written before this point is covered by the flush that starts now.
        const uint64_t covered = _asked;
        lock.unlock();
        const bool ok = syncFile();
        lock.lock();
        _flushed = covered;
        _lastOk = ok;
        _done.notify_all();
    }
}

bool FileSyncer::syncFile() {
    // Opened for each flush: the file may have been replaced since (a log restarted after
    // a checkpoint keeps its name, not always its inode). A flush through any descriptor of
    // the file puts all of its written data on the disk.
    const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;  // nothing was written, or it was folded in and removed
        if (!_warned) log("files: cannot open %s to flush it (%s)", _path.c_str(), std::strerror(errno));
        _warned = true;
        return false;
    }
    const bool ok = ::fdatasync(fd) == 0;
    if (!ok && !_warned) {
        log("files: flushing %s to the disk failed (%s); it is kept in memory until the system "
            "writes it",
            _path.c_str(), std::strerror(errno));
        _warned = true;
    }
    ::close(fd);
    return ok;
}

}  // namespace engine
