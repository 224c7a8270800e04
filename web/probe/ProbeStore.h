// A one-table SQLite key/value file opened the way the game's settings store opens its own
// (exclusive locking, write-ahead log, full sync), so the browser probe shows that exact
// sequence working on the web's file systems. Integers only: the probe needs no more.
#pragma once

#include <optional>
#include <string>

struct sqlite3;

namespace probe {

class ProbeStore {
  public:
    // Opens (creating when missing). Never throws: see ok() and error().
    explicit ProbeStore(std::string path);
    ~ProbeStore();
    ProbeStore(const ProbeStore&) = delete;
    ProbeStore& operator=(const ProbeStore&) = delete;

    bool ok() const { return _db != nullptr; }
    // What failed and at which step, when !ok() or after a failed set.
    const std::string& error() const { return _error; }
    // The journal mode SQLite reports now ("wal" when the open went as planned).
    std::string journalMode() const;

    std::optional<long long> get(const std::string& key) const;
    // One durable transaction, as the game's setters are.
    bool set(const std::string& key, long long value);

  private:
    bool open();
    bool fail(int rc, const char* step);

    std::string _path;
    std::string _error;
    sqlite3* _db = nullptr;
};

}  // namespace probe
