// What the game has saved in a data folder, read with SQLite the way the next start would find
// it: the key/value store's rows, the statistics rows and each file's integrity check. The
// files are read from a copy, so the folder itself is left exactly as the program left it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace desktop_testing {

struct StatisticsRow {
    long long id = 0;
    std::string timedate;
    long long secondsPlayed = 0;
    long long score = 0;
    bool operator==(const StatisticsRow&) const = default;
};

struct SavedData {
    bool hasStore = false;       // prefs.sqlite exists
    bool hasStatistics = false;  // qmstats.db exists
    // PRAGMA integrity_check's answer per file ("ok"), or why it could not run.
    std::string storeCheck = "ok";
    std::string statisticsCheck = "ok";
    // Key -> "type:value" (the store's own type number), every row of the store.
    std::map<std::string, std::string> store;
    std::vector<StatisticsRow> rows;  // by id

    // An integer value of the store, or fallback when the key is missing.
    long long storeInt(const std::string& key, long long fallback = 0) const;
};

// Copies the store and statistics files of dataDir (with their journals and logs) into
// scratchDir (emptied first), lets SQLite recover the copies as an open would, and reads them.
SavedData readSavedData(const std::string& dataDir, const std::string& scratchDir);

}  // namespace desktop_testing
