#include "engine/services/SqliteFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/services/FileSyncer.h"
#include "engine/services/RenameNoReplace.h"

namespace engine {

namespace {

// The sidecar files SQLite may keep next to the main file. A damaged file's log or journal
// must move with it: left behind, its frames would be replayed into the fresh file.
const char* const kSidecars[] = {"-wal", "-journal", "-shm"};

bool pathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::unique_ptr<FileSyncer> SqliteFile::commitWithoutWaiting(sqlite3* db,
                                                             const std::string& path) {
    if (!FileSyncer::flushesInBackground()) return nullptr;
    sqlite3_stmt* stmt = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* mode = sqlite3_column_text(stmt, 0);
        wal = mode && std::strcmp(reinterpret_cast<const char*>(mode), "wal") == 0;
    }
    sqlite3_finalize(stmt);
    if (!wal || sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return nullptr;
    auto syncer = std::make_unique<FileSyncer>(path + "-wal");
    // Called after every commit, with the log written: the flush is asked for here, so no
    // statement of the caller's can commit without one. The hook takes the place of SQLite's
    // own, which folds the log back into the file once it is this long; so does this one.
    constexpr int kCheckpointPages = 1000;
    sqlite3_wal_hook(
        db,
        [](void* arg, sqlite3* conn, const char* name, int pages) {
            if (pages >= kCheckpointPages) sqlite3_wal_checkpoint(conn, name);
            static_cast<FileSyncer*>(arg)->request();
            return SQLITE_OK;
        },
        syncer.get());
    return syncer;
}

bool SqliteFile::quickCheck(sqlite3* db, std::string& problem, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    std::string firstLine;
    int rows = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows++ == 0) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            firstLine = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return false;
    }
    sqlite3_finalize(stmt);
    rc = SQLITE_OK;
    if (rows == 1 && firstLine == "ok") return true;
    problem = "integrity check says: " + firstLine;
    return false;
}

bool SqliteFile::isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

bool SqliteFile::isLockedCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool SqliteFile::moveAside(const std::string& path, std::string& movedTo) {
    for (int n = 1; n < 100000; ++n) {
        std::string target = path + ".damaged-" + std::to_string(n);
        bool taken = pathExists(target);
        for (const char* side : kSidecars) taken = taken || pathExists(target + side);
        if (taken) continue;
        if (!renameNoReplace(path, target)) {
            if (errno == EEXIST) continue;  // someone took this name in between
            return false;
        }
        for (const char* side : kSidecars) {
            if (!pathExists(path + side)) continue;
            if (!renameNoReplace(path + side, target + side)) return false;
        }
        movedTo = target;
        syncFolderOf(path);
        return true;
    }
    errno = EEXIST;
    return false;
}

void SqliteFile::syncFolderOf(const std::string& filePath) {
    std::string dir = std::filesystem::path(filePath).parent_path().string();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace engine
