// The writable folder in the browser: /data/ on IDBFS, a copy in memory of files kept in
// IndexedDB. The copy is filled once at start (nothing may open a store before that), and
// written back whenever a file under /data changed: at the end of the frame that changed it,
// and again when the page is hidden or closed.
//
// What "saved" means here: a setter that returned true has its value committed in the page's
// SQLite file in memory; the value is in IndexedDB (and survives closing the tab or a crash of
// the browser) once the write-back that the frame's end started has finished, a few
// milliseconds later. IndexedDB is asynchronous, so a tab killed inside that window loses the
// last frame's writes, and only those.
#pragma once

#include <functional>

namespace engine {

class WebStorage {
  public:
    static constexpr const char* kFolder = "/data/";

    // Mounts /data and copies the saved files in; `ready` runs once they are there, with false
    // when IndexedDB could not be read (private windows may refuse it: the game then plays
    // from defaults, and writes back when it can).
    static void load(std::function<void(bool ok)> ready);
    // Starts a write-back when a file under /data changed since the last one started; one runs
    // at a time, and another follows at once if files changed while it ran.
    static void flushChanges();
    // Write-backs finished, failed and running, for the page's status and the tests.
    static int savedCount();
    static int failedCount();
    static bool isSaving();
};

}  // namespace engine
