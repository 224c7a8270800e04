// What every SQLite file of ours does about damage: check it on open, tell damage from a lock
// or a plain open failure, and move a damaged file (with its journal or log) aside under a new
// name, never replacing or deleting anything, so a fresh file can start in its place.
#pragma once

#include <string>

struct sqlite3;

namespace engine {

class SqliteFile {
  public:
    // Runs PRAGMA quick_check on the open connection. True when the file checks "ok". Otherwise
    // false with `problem` set; `rc` is SQLITE_OK when the check ran and found damage, else the
    // code it failed with (a garbage file fails already here, as "not a database").
    static bool quickCheck(sqlite3* db, std::string& problem, int& rc);

    // The file is damaged or not an SQLite database at all.
    static bool isDamageCode(int rc);
    // Another connection or process holds the file.
    static bool isLockedCode(int rc);

    // Moves `path` and its "-wal", "-journal" and "-shm" files to "<path>.damaged-N" (and the
    // same suffixes), taking the first N under which none of them exists. Never replaces a
    // file. False with errno set when a move fails. The connection must be closed first.
    static bool moveAside(const std::string& path, std::string& movedTo);

    // A new or renamed file is durable only once its folder entry is: fsyncs the folder.
    static void syncFolderOf(const std::string& filePath);
};

}  // namespace engine
