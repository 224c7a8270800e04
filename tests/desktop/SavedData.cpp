/*
 * Reads what the program saved, the key-value store and the statistics table, without touching the
 * originals. readSavedData copies each database with its sidecar files into a scratch folder, and
 * readFile opens the copy, checks its integrity and passes the rows to a callback that fills
 * SavedData. Working on copies matters because opening a database after a kill may replay its
 * journal or log, which changes the files.
 */
#include "SavedData.h"

#include <sqlite3.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace desktop_testing {

namespace {

const char* const kStoreFile = "prefs.sqlite";
const char* const kStatisticsFile = "qmstats.db";
// The empty suffix stands for the database itself. The others must travel with it, as committed
// changes may so far exist only in the -wal file, and a -journal is needed to undo a half-finished
// write.
const char* const kSidecars[] = {"", "-wal", "-journal", "-shm"};

// Copies name and its sidecar files; true when the main file was there.
bool copyWithSidecars(const std::string& from, const std::string& to, const std::string& name) {
    std::error_code ec;
    bool found = false;
    for (const char* side : kSidecars) {
        fs::path source = fs::path(from) / (name + side);
        if (!fs::exists(source, ec)) continue;
        fs::copy_file(source, fs::path(to) / (name + side), fs::copy_options::overwrite_existing,
                      ec);
        if (*side == '\0') found = true;
    }
    return found;
}

std::string text(sqlite3_stmt* st, int column) {
    const unsigned char* t = sqlite3_column_text(st, column);
    // SQLite returns a null pointer for a NULL value, from which a std::string must not be built.
    return t ? reinterpret_cast<const char*>(t) : "";
}

// Opens path read-write (a hot journal or log is applied, as the game's own open does), runs
// the integrity check and hands each row of `query` to onRow. Returns the check's answer.
template <typename OnRow>
std::string readFile(const std::string& path, const char* query, OnRow onRow) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string why = "cannot open: " + std::string(db ? sqlite3_errmsg(db) : "no memory");
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too;
        // closing a null one does nothing.
        sqlite3_close(db);
        return why;
    }
    std::string check;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
        check = std::string("integrity_check failed: ") + sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(st) == SQLITE_ROW) check += (check.empty() ? "" : "; ") + text(st, 0);
        if (check.empty()) check = std::string("integrity_check failed: ") + sqlite3_errmsg(db);
    }
    // Finalizing a null statement is harmless, so this also covers a prepare that failed.
    sqlite3_finalize(st);
    st = nullptr;
    // A file the program created but was killed before it made its table has no rows.
    if (sqlite3_prepare_v2(db, query, -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) onRow(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return check;
}

}  // namespace

// Entries are kept as "type:value", so for "t:42" the colon is at 1 and "42" is converted. The
// fallback covers only a missing key: a value that does not start with a number makes stoll throw.
long long SavedData::storeInt(const std::string& key, long long fallback) const {
    auto it = store.find(key);
    if (it == store.end()) return fallback;
    size_t colon = it->second.find(':');
    return std::stoll(it->second.substr(colon + 1));
}

SavedData readSavedData(const std::string& dataDir, const std::string& scratchDir) {
    std::error_code ec;
    // scratchDir is wiped first, so it must never be the data folder itself. A -wal or -journal
    // left from an earlier reading could otherwise end up beside a newer copy of the database.
    fs::remove_all(scratchDir, ec);
    fs::create_directories(scratchDir, ec);
    SavedData data;
    data.hasStore = copyWithSidecars(dataDir, scratchDir, kStoreFile);
    data.hasStatistics = copyWithSidecars(dataDir, scratchDir, kStatisticsFile);
    // For a missing database the check text and the rows keep their defaults, so callers should
    // look at hasStore and hasStatistics first.
    if (data.hasStore) {
        data.storeCheck = readFile(
            (fs::path(scratchDir) / kStoreFile).string(),
            "select key, type, value from kv order by key",
            [&](sqlite3_stmt* st) { data.store[text(st, 0)] = text(st, 1) + ":" + text(st, 2); });
    }
    if (data.hasStatistics) {
        data.statisticsCheck = readFile(
            (fs::path(scratchDir) / kStatisticsFile).string(),
            "select ID, timedate, secondsplayed, score from stats order by ID",
            [&](sqlite3_stmt* st) {
                data.rows.push_back({sqlite3_column_int64(st, 0), text(st, 1),
                                     sqlite3_column_int64(st, 2), sqlite3_column_int64(st, 3)});
            });
    }
    return data;
}

}  // namespace desktop_testing
