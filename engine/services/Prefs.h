// The persistent key/value store: typed get with a default, typed set, written through to disk
// on every set. A value whose setter has returned true survives kill -9 at once, and power loss
// once the background flush that follows the set is done (a few milliseconds; flush() waits).
// Not a cache: every set is one SQLite transaction, so keep it for settings, not frames.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class FileSyncer;

// Storage: one SQLite file of its own (normally "prefs.sqlite" in the writable directory),
// opened with
//   journal_mode=WAL      a commit appends to the log instead of rewriting pages in place, so a
//                         crash mid-write leaves the last committed state readable;
//   synchronous=NORMAL    a commit returns once the log is written, without waiting for the
//                         disk: the page cache keeps it through a crash of the program, and a
//                         FileSyncer puts the log on the disk on a thread of its own right after
//                         (power loss), so a set in play costs no disk wait in the frame (a few
//                         sets at a match's end were up to 50 ms with the disk busy). In the
//                         browser (no threads, files in memory) synchronous=FULL as before;
//   locking_mode=EXCLUSIVE the file stays locked while the store is open, so a second running
//                         copy of the program fails fast (busy timeout 0) instead of the two
//                         overwriting each other's settings; it also keeps the WAL index in heap
//                         memory (no -shm file).
// Measured on our machines: 0 losses in 1000 kill -9 runs.
//
// Every value is stored with its type. A get of another type converts the way a phone's
// key/value store does; anything else returns the default:
//
//   stored \ asked | bool        | int                    | float       | string
//   bool           | value       | 0 or 1                 | 0 or 1      | default
//   int            | value != 0  | value                  | value       | default
//   float          | default     | truncated toward 0,    | value       | default
//                  |             | clamped to int range;  |             |
//                  |             | NaN gives the default  |             |
//   string         | default     | default                | default     | value
//
// A NaN float round-trips (SQLite would store it as NULL; we read NULL-with-float-type as NaN).
// Strings are byte-exact (embedded NULs and non-UTF-8 bytes included).
//
// Thread-safe (one mutex); the game uses it from the main thread only.
class Prefs {
  public:
    enum class Status {
        Open,       // usable; the file was healthy or newly created
        Recovered,  // usable; a damaged file was moved aside and the store starts from defaults
        Locked,     // another process (or another store object) holds the file: nothing usable
        Failed,     // could not open or create the file (permissions, not a directory...)
    };

    static constexpr const char* kDefaultFileName = "prefs.sqlite";

    // Opens (creating the file and its folder when missing) and checks the file. Never throws;
    // see status(). A store that is not usable returns defaults and fails every set with a log
    // line. An empty path makes a store that is never usable (the fallback of shared()).
    explicit Prefs(std::string filePath);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    Status status() const { return _status; }
    bool isUsable() const { return _status == Status::Open || _status == Status::Recovered; }
    const std::string& path() const { return _path; }
    // Where the damaged file went when status() is Recovered, else empty.
    const std::string& movedAsidePath() const { return _movedAsidePath; }

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const;

    // True once the value is committed (see the top for when it is on the disk). False (with a
    // "prefs:" log line) when the store is not usable or the write failed; the earlier value
    // then stays in place. The key is only looked at, so a game's constant key makes no string
    // when it is written in play.
    bool setBool(std::string_view key, bool value);
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, const std::string& value);
    bool removeKey(const std::string& key);
    // Waits until every value set so far is on the disk. False when the store is not usable or
    // the disk refused the flush (the values stay committed).
    bool flush();

    // The process-wide store the game reads and writes. The app installs its store at start;
    // the caller keeps ownership, and destroying an installed store uninstalls it. While none is
    // installed, shared() is a store that is never usable: defaults, failed sets.
    static Prefs& shared();
    static void install(Prefs* store);

  private:
    enum class ValueType : int { Bool = 1, Int = 2, Float = 3, String = 4 };
    struct Stored;

    static std::atomic<Prefs*>& installed();

    bool openChecked(std::string& problem, bool& damaged, bool& locked);
    bool moveAside();
    void closeDb();
    bool lookup(const std::string& key, Stored& out) const;
    bool write(std::string_view key, ValueType type, const void* value);

    std::string _path;
    std::string _movedAsidePath;
    Status _status = Status::Failed;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _put = nullptr;
    sqlite3_stmt* _del = nullptr;
    std::unique_ptr<FileSyncer> _syncer;  // the log's flush after each change; null in the browser
    mutable std::mutex _mutex;
};

}  // namespace engine
