// What every SQLite file of ours does about damage: check it on open, tell damage from a lock
// or a plain open failure, and move a damaged file (with its journal or log) aside under a new
// name, never replacing or deleting anything, so a fresh file can start in its place.
#pragma once

#include <memory>
#include <string>

struct sqlite3;

namespace engine {

class FileSyncer;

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

    // Commits that do not wait for the disk, where flushes run in the background: the file goes
    // to write-ahead logging with synchronous=NORMAL (a commit is then safe from a crash of the
    // program at once), and every commit asks the returned syncer for a flush of the log
    // (power loss). The caller destroys the syncer just before it closes the connection (no
    // commit in between). Null, and the journal left as it was, where flushes cannot run in the
    // background (the browser) or the file system refuses the log.
    static std::unique_ptr<FileSyncer> commitWithoutWaiting(sqlite3* db, const std::string& path);

    // A new or renamed file is durable only once its folder entry is: fsyncs the folder.
    static void syncFolderOf(const std::string& filePath);
};

}  // namespace engine
