#include "engine/services/Prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/services/FileSyncer.h"
#include "engine/services/SqliteFile.h"

namespace engine {

namespace {

bool pathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

int clampToInt(double v) {
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);  // truncates toward zero
}

}  // namespace

struct Prefs::Stored {
    ValueType type = ValueType::Int;
    bool isNull = false;
    sqlite3_int64 i = 0;
    double f = 0.0;
    std::string s;
};

Prefs::Prefs(std::string filePath) : _path(std::move(filePath)) {
    if (_path.empty()) return;  // the never-usable fallback store: nothing to open, nothing to log

    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(_path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    bool existed = pathExists(_path);
    std::string problem;
    bool damaged = false;
    bool locked = false;
    if (openChecked(problem, damaged, locked)) {
        _status = Status::Open;
        if (!existed) SqliteFile::syncFolderOf(_path);
        return;
    }
    if (locked) {
        closeDb();
        _status = Status::Locked;
        log("prefs: %s is in use by another running copy of the program (%s); settings will "
            "be neither read nor saved",
            _path.c_str(), problem.c_str());
        return;
    }
    if (!damaged) {
        closeDb();
        _status = Status::Failed;
        log("prefs: cannot open %s (%s); settings will be neither read nor saved", _path.c_str(),
            problem.c_str());
        return;
    }
    // Keep SQLite from touching the damaged file on the way out: close without checkpointing.
    if (_db) sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    closeDb();
    if (!moveAside()) {
        _status = Status::Failed;
        log("prefs: %s is damaged (%s) but could not be moved aside (%s); settings will be "
            "neither read nor saved",
            _path.c_str(), problem.c_str(), std::strerror(errno));
        return;
    }
    log("prefs: %s is damaged (%s); moved it aside to %s and starting from defaults", _path.c_str(),
        problem.c_str(), _movedAsidePath.c_str());
    std::string again;
    if (openChecked(again, damaged, locked)) {
        _status = Status::Recovered;
        SqliteFile::syncFolderOf(_path);
        return;
    }
    closeDb();
    _status = locked ? Status::Locked : Status::Failed;
    log("prefs: cannot create a fresh %s after moving the damaged one aside (%s); settings "
        "will be neither read nor saved",
        _path.c_str(), again.c_str());
}

Prefs::~Prefs() {
    // An installed store that dies first would leave shared() dangling.
    Prefs* self = this;
    installed().compare_exchange_strong(self, nullptr);
    closeDb();
}

bool Prefs::openChecked(std::string& problem, bool& damaged, bool& locked) {
    damaged = false;
    locked = false;
    int rc =
        sqlite3_open_v2(_path.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // `step` names what we were doing, for the log line of an unexpected failure.
    auto fail = [&](int code, const char* step) {
        problem = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        locked = SqliteFile::isLockedCode(code);
        damaged = SqliteFile::isDamageCode(code);
        if (!locked && !damaged) problem += std::string(" at ") + step;
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(_db, 1);
    // Fail at once when another process holds the file; waiting would only hide the problem.
    sqlite3_busy_timeout(_db, 0);

    // Exclusive mode must be set before WAL is entered so that the WAL index lives in heap
    // memory and the database file itself stays locked from here on.
    rc = sqlite3_exec(_db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "locking_mode");

    // Take the write lock now (and keep it, exclusive mode) so a second copy fails here, before
    // anything has been read or changed.
    rc = sqlite3_exec(_db, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        fail(rc, "lock");  // before the rollback replaces the error message
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    // Check before changing anything, so a damaged or foreign file is moved aside as found.
    std::string checked;
    if (!SqliteFile::quickCheck(_db, checked, rc)) {
        if (rc != SQLITE_OK) return fail(rc, "quick_check");
        problem = checked;
        damaged = true;
        return false;
    }
    sqlite3_stmt* stmt = nullptr;

    // Ours when empty, or when its kv table has our columns. Someone else's database is not
    // damaged, but it is not ours to add tables to either: it is moved aside the same way.
    rc = sqlite3_prepare_v2(_db,
                            "SELECT (SELECT count(*) FROM sqlite_schema),"
                            " (SELECT count(*) FROM pragma_table_info('kv')"
                            "  WHERE name IN ('key', 'type', 'value'))",
                            -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "schema");
    rc = sqlite3_step(stmt);
    int schemaEntries = sqlite3_column_int(stmt, 0);
    int ourColumns = sqlite3_column_int(stmt, 1);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc, "schema");
    if (schemaEntries > 0 && ourColumns != 3) {
        problem = "not a key/value store: it holds other tables";
        damaged = true;
        return false;
    }

    rc = sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "journal_mode");
    rc = sqlite3_step(stmt);
    std::string mode;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        mode = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc, "journal_mode");
    if (mode != "wal") {
        problem = "the file system refused write-ahead logging (journal mode '" + mode + "')";
        return false;
    }

    // The log goes to the disk just after each commit, off the caller's thread; where that
    // cannot be (the browser) every commit waits for its sync.
    _syncer = SqliteFile::commitWithoutWaiting(_db, _path);
    if (!_syncer) {
        rc = sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "synchronous");
    }

    rc = sqlite3_exec(_db,
                      "CREATE TABLE IF NOT EXISTS kv("
                      "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value"
                      ") WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "schema");
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&_get, "SELECT type, value FROM kv WHERE key = ?1"},
        {&_put, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
        {&_del, "DELETE FROM kv WHERE key = ?1"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "prepare");
    }
    return true;
}

bool Prefs::moveAside() {
    return SqliteFile::moveAside(_path, _movedAsidePath);
}

void Prefs::closeDb() {
    // Its last flush first: closing folds the log into the file and removes it.
    _syncer.reset();
    for (sqlite3_stmt** s : {&_get, &_put, &_del}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

bool Prefs::lookup(const std::string& key, Stored& out) const {
    if (!isUsable()) return false;
    sqlite3_reset(_get);
    sqlite3_bind_text(_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_get);
    bool found = false;
    if (rc == SQLITE_ROW) {
        found = true;
        out.type = static_cast<ValueType>(sqlite3_column_int(_get, 0));
        out.isNull = sqlite3_column_type(_get, 1) == SQLITE_NULL;
        out.i = sqlite3_column_int64(_get, 1);
        out.f = sqlite3_column_double(_get, 1);
        if (out.type == ValueType::String) {
            const void* bytes = sqlite3_column_blob(_get, 1);
            int length = sqlite3_column_bytes(_get, 1);
            out.s.assign(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(length));
        }
    } else if (rc != SQLITE_DONE) {
        log("prefs: reading \"%s\" from %s failed (%s); using the default", key.c_str(),
            _path.c_str(), sqlite3_errmsg(_db));
    }
    sqlite3_reset(_get);
    sqlite3_clear_bindings(_get);
    return found;
}

bool Prefs::getBool(const std::string& key, bool defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    Stored v;
    if (!lookup(key, v)) return defaultValue;
    if (v.type == ValueType::Bool || v.type == ValueType::Int) return v.i != 0;
    return defaultValue;
}

int Prefs::getInt(const std::string& key, int defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    Stored v;
    if (!lookup(key, v)) return defaultValue;
    switch (v.type) {
        case ValueType::Bool:
            return v.i != 0 ? 1 : 0;
        case ValueType::Int:
            return clampToInt(static_cast<double>(v.i));
        case ValueType::Float:
            return v.isNull || std::isnan(v.f) ? defaultValue : clampToInt(v.f);
        default:
            return defaultValue;
    }
}

float Prefs::getFloat(const std::string& key, float defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    Stored v;
    if (!lookup(key, v)) return defaultValue;
    switch (v.type) {
        case ValueType::Bool:
            return v.i != 0 ? 1.0f : 0.0f;
        case ValueType::Int:
            return static_cast<float>(v.i);
        case ValueType::Float:
            return v.isNull ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(v.f);
        default:
            return defaultValue;
    }
}

std::string Prefs::getString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    Stored v;
    if (!lookup(key, v) || v.type != ValueType::String) return defaultValue;
    return v.s;
}

bool Prefs::hasKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(_mutex);
    Stored v;
    return lookup(key, v);
}

bool Prefs::write(std::string_view key, ValueType type, const void* value) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!isUsable()) {
        log("prefs: cannot save \"%.*s\": the store %s is not open", int(key.size()), key.data(),
            _path.empty() ? "(none installed)" : _path.c_str());
        return false;
    }
    sqlite3_reset(_put);
    sqlite3_bind_text(_put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_put, 2, static_cast<int>(type));
    switch (type) {
        case ValueType::Bool:
            sqlite3_bind_int(_put, 3, *static_cast<const bool*>(value) ? 1 : 0);
            break;
        case ValueType::Int:
            sqlite3_bind_int(_put, 3, *static_cast<const int*>(value));
            break;
        case ValueType::Float: {
            float f = *static_cast<const float*>(value);
            // SQLite turns a NaN into NULL anyway; say so explicitly.
            if (std::isnan(f)) {
                sqlite3_bind_null(_put, 3);
            } else {
                sqlite3_bind_double(_put, 3, static_cast<double>(f));
            }
            break;
        }
        case ValueType::String: {
            const auto& s = *static_cast<const std::string*>(value);
            sqlite3_bind_text(_put, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
    }
    int rc = sqlite3_step(_put);
    bool ok = rc == SQLITE_DONE;
    if (!ok) {
        log("prefs: saving \"%.*s\" to %s failed (%s); the earlier value stays", int(key.size()),
            key.data(), _path.c_str(), sqlite3_errmsg(_db));
    }
    sqlite3_reset(_put);
    sqlite3_clear_bindings(_put);
    if (!ok && !sqlite3_get_autocommit(_db)) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

bool Prefs::setBool(std::string_view key, bool value) {
    return write(key, ValueType::Bool, &value);
}

bool Prefs::setInt(std::string_view key, int value) {
    return write(key, ValueType::Int, &value);
}

bool Prefs::setFloat(std::string_view key, float value) {
    return write(key, ValueType::Float, &value);
}

bool Prefs::setString(std::string_view key, const std::string& value) {
    return write(key, ValueType::String, &value);
}

bool Prefs::removeKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!isUsable()) {
        log("prefs: cannot remove \"%s\": the store is not open", key.c_str());
        return false;
    }
    sqlite3_reset(_del);
    sqlite3_bind_text(_del, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_del);
    bool ok = rc == SQLITE_DONE;
    if (!ok) {
        log("prefs: removing \"%s\" from %s failed (%s)", key.c_str(), _path.c_str(),
            sqlite3_errmsg(_db));
    }
    sqlite3_reset(_del);
    sqlite3_clear_bindings(_del);
    return ok;
}

bool Prefs::flush() {
    FileSyncer* syncer = nullptr;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!isUsable()) return false;
        syncer = _syncer.get();
    }
    // Waited for without the lock: sets from other threads go on meanwhile. Without a syncer
    // every commit was on the disk when it returned.
    return !syncer || syncer->flush();
}

// The one installed store (a documented singleton: the app sets it once at start).
std::atomic<Prefs*>& Prefs::installed() {
    static std::atomic<Prefs*> slot{nullptr};
    return slot;
}

Prefs& Prefs::shared() {
    if (Prefs* store = installed().load()) return *store;
    static Prefs fallback{std::string()};
    return fallback;
}

void Prefs::install(Prefs* store) {
    installed().store(store);
}

}  // namespace engine
