/*
 * Opens a SQLite file step by step and then reads and writes integers in its one table. The
 * constructor runs open(), where the first failing step records its message through fail() and
 * ends the sequence. A null _db is the mark of a store that did not open, and the public calls
 * test it before touching SQLite. The steps depend on their order: the lock is taken before the
 * file is checked, and the check passes before the journal mode or schema is changed.
 */
#include "ProbeStore.h"

#include <sqlite3.h>

namespace probe {

// SQLite can hand back a handle even when opening fails, so it has to be closed here. Clearing it
// makes ok() false and gives the destructor nothing to close; _error keeps the reason.
ProbeStore::ProbeStore(std::string path) : _path(std::move(path)) {
    if (!open() && _db) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

ProbeStore::~ProbeStore() {
    if (!_db) return;
    // Like the game's store: leave the log for the next open to replay instead of
    // checkpointing on the way out (a page may be closed at any moment anyway).
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(_db);
}

// Returns false so that callers can fail in one statement. It must run before the handle is
// closed, because the detailed message lives in the connection; rc serves only when there is no
// connection.
bool ProbeStore::fail(int rc, const char* step) {
    _error = std::string(step) + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
    return false;
}

bool ProbeStore::open() {
    int rc = sqlite3_open_v2(_path.c_str(), &_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(_db, 1);
    // With no waiting time, a lock held elsewhere fails the open at once instead of stalling the
    // page.
    sqlite3_busy_timeout(_db, 0);

    // Exclusive first, so the WAL index lives in heap memory: no -shm file, no shared memory.
    rc = sqlite3_exec(_db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "locking_mode");
    rc = sqlite3_exec(_db, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "lock");

    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "quick_check");
    rc = sqlite3_step(stmt);
    // A healthy file gives the single row "ok". The text is copied because finalizing the
    // statement frees it; a step without a row leaves check empty, which is refused too.
    std::string check = rc == SQLITE_ROW && sqlite3_column_text(stmt, 0)
                            ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                            : "";
    sqlite3_finalize(stmt);
    if (check != "ok") {
        _error = "quick_check: " + check;
        return false;
    }

    rc = sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "journal_mode");
    // SQLite can keep the old mode without returning an error, so the mode in force is asked for
    // again.
    if (journalMode() != "wal") {
        _error = "journal_mode: the file system refused write-ahead logging (" +
                 journalMode() + ")";
        return false;
    }
    rc = sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "synchronous");
    rc = sqlite3_exec(_db,
                      "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)"
                      " WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "schema");

    // The game checks its columns through a table-valued pragma: make sure the library has them.
    rc = sqlite3_prepare_v2(
        _db, "SELECT count(*) FROM pragma_table_info('kv') WHERE name IN ('key', 'value')", -1,
        &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "table_info");
    rc = sqlite3_step(stmt);
    int columns = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    if (columns != 2) {
        _error = "table_info: found " + std::to_string(columns) + " of the 2 columns";
        return false;
    }
    return true;
}

std::string ProbeStore::journalMode() const {
    if (!_db) return "";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA journal_mode", -1, &stmt, nullptr) != SQLITE_OK) return "";
    std::string mode;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
        mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return mode;
}

// An empty result covers a closed store, a failed query, a missing key and a value that is not
// stored as an integer.
std::optional<long long> ProbeStore::get(const std::string& key) const {
    if (!_db) return std::nullopt;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        return std::nullopt;
    }
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<long long> value;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) {
        value = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return value;
}

// With no BEGIN around it, the statement is its own transaction, committed by the time the step
// returns SQLITE_DONE. An existing key is overwritten.
bool ProbeStore::set(const std::string& key, long long value) {
    if (!_db) return false;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "set");
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 2, value);
    rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(rc, "set");
    return true;
}

}  // namespace probe
