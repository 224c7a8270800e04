/*
 * Resolves asset names to paths, reads whole files and works out the per-user folders. Reads go
 * through find(), which searches under the lock and remembers hits; the file is opened only after
 * the lock is released, so a slow read does not hold up other threads. Setters that affect the
 * search empty the cache under that same lock. Folder texts end in a slash unless empty, which
 * lets paths be built by plain joining.
 */
#include "engine/assets/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Empty text stays empty; a slash added to it would name the root folder.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// stat follows symbolic links, so a link to a regular file counts, while a folder does not.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// When the current directory cannot be told the result is "", and paths built on it stay relative.
std::string currentDirectory() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string() : withSlash(cwd.string());
}

// "" passes through unchanged because the callers use it for "not set". With /srv/game as the
// current directory, "data" becomes "/srv/game/data/".
std::string absoluteFromCwd(const std::string& dir) {
    if (dir.empty() || isAbsolute(dir)) return withSlash(dir);
    return currentDirectory() + withSlash(dir);
}

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && isAbsolute(home)) return withSlash(home);
    struct passwd pw;
    struct passwd* found = nullptr;
    char buffer[4096];
    // The call also returns 0 when the user has no entry, so found must be tested too. Its texts
    // live in buffer, and withSlash copies the folder before buffer goes away.
    if (::getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found &&
        isAbsolute(found->pw_dir)) {
        return withSlash(found->pw_dir);
    }
    std::string fallback = withSlash(fs::temp_directory_path().string());
    log("file: no home folder (HOME is unset and the user has none); using %s", fallback.c_str());
    return fallback;
}

// $VAR/marrowdale/ when VAR holds an absolute path, else ~/<fallback>/marrowdale/. The XDG
// rules say a relative value is invalid and must be ignored.
std::string xdgFolder(const char* var, const char* fallbackUnderHome) {
    const char* value = std::getenv(var);
    std::string base;
    if (value && isAbsolute(value)) {
        base = withSlash(value);
    } else {
        base = homeDirectory() + fallbackUnderHome;
    }
    return base + Files::kAppFolder + "/";
}

void ensureFolder(const std::string& dir, const char* what) {
    std::error_code ec;
    // A folder that already exists is no error. A failure is only logged, and the callers still
    // return the path.
    fs::create_directories(dir, ec);
    if (ec)
        log("file: cannot create the %s folder %s: %s", what, dir.c_str(), ec.message().c_str());
}

}  // namespace

// Being local to the function, the slot is built on first use, whatever order other static objects
// start in.
std::unique_ptr<Files>& Files::instanceSlot() {
    static std::unique_ptr<Files> slot;
    return slot;
}

Files& Files::shared() {
    // Function-local mutex: shared() may race on first use from the HTTP or audio threads.
    static std::mutex creation;
    std::lock_guard<std::mutex> lock(creation);
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<Files>();
    return *slot;
}

// Destroys the instance, so references from earlier shared() calls end here. It does not take the
// creation lock: no other thread may be using shared() meanwhile.
void Files::resetShared() {
    instanceSlot().reset();
}

// The one empty entry makes lookUp try the base directory itself.
Files::Files() : _searchPaths{""} {}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    for (const auto& p : paths) _searchPaths.push_back(withSlash(p));
    _cache.clear();
}

std::vector<std::string> Files::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

void Files::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), withSlash(path));
    } else {
        _searchPaths.push_back(withSlash(path));
    }
    _cache.clear();
}

void Files::setSubfolders(const std::vector<std::string>& folders) {
    std::lock_guard<std::mutex> lock(_mutex);
    _resolutions.clear();
    for (const auto& f : folders) _resolutions.push_back(withSlash(f));
    _cache.clear();
}

std::vector<std::string> Files::getSubfolders() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _resolutions;
}

void Files::setBaseDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Made absolute now, so a later change of the current directory does not move it.
    _baseDir = absoluteFromCwd(dir);
    _cache.clear();
}

std::string Files::getBaseDir() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _baseDir;
}

void Files::forgetFound() {
    std::lock_guard<std::mutex> lock(_mutex);
    _cache.clear();
}

// The caller must hold _mutex, since this reads the settings and writes the cache. The mutex is
// not recursive, so nothing called from here may lock it again.
std::string Files::lookUp(const std::string& name) const {
    // An embedded NUL would silently cut the name short in every system call.
    if (name.empty() || name.find('\0') != std::string::npos) return "";
    if (isAbsolute(name)) return isRegularFile(name) ? name : "";

    // A hit is not checked against the disk again; a file since moved or deleted keeps its old
    // path until the cache is cleared.
    auto cached = _cache.find(name);
    if (cached != _cache.end()) return cached->second;

    std::string base = _baseDir.empty() ? currentDirectory() : _baseDir;
    for (const auto& searchPath : _searchPaths) {
        std::string dir = isAbsolute(searchPath) ? searchPath : base + searchPath;
        for (const auto& sub : _resolutions) {
            std::string candidate = dir + sub + name;
            // Stores the path and returns it in one go. With base "/g/", search path "Resources/"
            // and sub-folder "Scale2/", the name "a.png" is tried as /g/Resources/Scale2/a.png,
            // then as /g/Resources/a.png.
            if (isRegularFile(candidate)) return _cache[name] = candidate;
        }
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return _cache[name] = candidate;
    }
    // Misses are not remembered, so a file that appears later is found without clearing anything.
    return "";
}

std::string Files::find(const std::string& name) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return lookUp(name);
}

bool Files::exists(const std::string& name) const {
    return !find(name).empty();
}

namespace {

// The whole file in one read of its size (then reads until the end, in case it grew), straight
// into the caller's buffer: no stream, no character-at-a-time copy.
template <class Buffer>
bool readFileInto(const std::string& path, Buffer& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        warn("file: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    struct stat st {};
    size_t size = ::fstat(fd, &st) == 0 && st.st_size > 0 ? size_t(st.st_size) : 0;
    out.resize(size + 1);  // one more byte sees the end in the same read
    size_t got = 0;
    bool ok = true;
    for (;;) {
        // A file of 10 bytes gets a buffer of 11: 10 bytes arrive, the next read returns 0 and
        // nothing grows. Doubling serves files that outgrew their reported size or reported none,
        // which start from 1 byte.
        if (got == out.size()) out.resize(out.size() * 2);
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            warn("file: reading %s failed: %s", path.c_str(), std::strerror(errno));
            ok = false;
            break;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    ::close(fd);
    // Cuts off the spare room, and after an error drops the partial data so that callers get an
    // empty buffer.
    out.resize(ok ? got : 0);
    return ok;
}

}  // namespace

std::string Files::readWhole(const std::string& name, bool& ok) const {
    std::string bytes;
    std::string path = find(name);
    if (path.empty()) warn("file: \"%s\" not found in the search paths", name.c_str());
    // ok is false both for a name not found and for a failed read; bytes is empty in either case.
    ok = !path.empty() && readFileInto(path, bytes);
    return bytes;
}

std::vector<uint8_t> Files::readBytes(const std::string& name) const {
    std::string path = find(name);
    std::vector<uint8_t> bytes;
    if (path.empty()) warn("file: \"%s\" not found in the search paths", name.c_str());
    else readFileInto(path, bytes);
    return bytes;
}

std::string Files::readText(const std::string& name) const {
    bool ok = false;
    return readWhole(name, ok);
}

bool Files::read(const std::string& name, std::string& bytes) const {
    bool ok = false;
    bytes = readWhole(name, ok);
    return ok;
}

void Files::setDataDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(_mutex);
    // An empty dir stays empty, which getDataDir takes as no override.
    _writableOverride = absoluteFromCwd(dir);
}

std::string Files::getDataDir() const {
    std::string dir;
    {
        // The lock covers only the copy, so the folder work below runs without blocking lookups.
        std::lock_guard<std::mutex> lock(_mutex);
        dir = _writableOverride;
    }
    if (dir.empty()) dir = xdgFolder("XDG_DATA_HOME", ".local/share/");
    ensureFolder(dir, "writable");
    return dir;
}

std::string Files::getConfigDir() const {
    return xdgFolder("XDG_CONFIG_HOME", ".config/");
}

std::string Files::getStateDir() const {
    std::string dir = xdgFolder("XDG_STATE_HOME", ".local/state/");
    ensureFolder(dir, "state");
    return dir;
}

}  // namespace engine
