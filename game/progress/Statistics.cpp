#include "game/progress/Statistics.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/services/FileSyncer.h"
#include "engine/services/Prefs.h"
#include "engine/services/SqliteFile.h"
#include "game/progress/Formatting.h"
#include "game/progress/SaveWarning.h"

namespace Quillmoor {

namespace {

// The stored file format: other copies of the game read and write this very table, so the
// statement and the column meanings never change.
constexpr const char* kCreateTable =
    "create table stats(ID integer primary key autoincrement, timedate bigint, "
    "secondsplayed int, score int)";

// "date(1709467200, 'unixepoch')": today's UTC date as "YYYY-MM-DD", taken from the game's wall
// clock rather than SQLite's own, so scripted play and tests that move the clock see the same
// day as the prize timer. The number is ours, never outside text.
std::string utcDateOfNow(const char* modifier = nullptr) {
    std::string text =
        "date(" + to_string(static_cast<long long>(engine::WallClock::now())) + ", 'unixepoch'";
    if (modifier) text += std::string(", '") + modifier + "'";
    return text + ")";
}

std::string queryFor(StatisticsTimeGap gap) {
    switch (gap) {
        case TODAY:
            return "select secondsplayed, score from stats WHERE timedate >= " + utcDateOfNow();
        case LAST_7_DAYS:
            return "select secondsplayed, score from stats WHERE timedate >= " +
                   utcDateOfNow("-7 days");
        case ALL_TIME:
            return "select secondsplayed, score from stats";
    }
    return "";
}

// atoi's reading of a value, without its undefined behaviour on text outside the int range
// (the file may have been written by something other than us).
int toInt(const char* text) {
    long long v = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

float toFloat(const char* text) {
    double v = std::strtod(text, nullptr);
    if (v != v) return 0.0f;  // "nan" in a hand-edited file
    return static_cast<float>(std::clamp<double>(v, -FLT_MAX, FLT_MAX));
}

}  // namespace

Statistics* Statistics::_instance = nullptr;

Statistics* Statistics::getInstance() {
    if (_instance) return _instance;
    Statistics* stats = new (std::nothrow) Statistics();
    if (!stats) return nullptr;
    _instance = stats;
    if (!stats->init()) {
        delete stats;  // the destructor clears _instance
        return nullptr;
    }
    return _instance;
}

void Statistics::destroyInstance() {
    delete _instance;
}

Statistics::Statistics() = default;

Statistics::~Statistics() {
    _syncer.reset();  // its last flush before the close folds the log into the file
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    if (_instance == this) _instance = nullptr;
}

bool Statistics::init() {
    _db = nullptr;
    std::string path = engine::Files::shared().getDataDir() + kFileName;
    engine::log("DB PATH = %s", path.c_str());

    bool tmpTableCreated = engine::Prefs::shared().getBool(kTableCreatedKey, false);

    int rc = openChecked(path);
    if (rc != SQLITE_OK) {
        engine::log("open database failed,  number%d", rc);
        engine::log("stats: cannot open %s (%s); matches are not recorded in this run",
                    path.c_str(), _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
        // A failed open still hands out a connection that must be closed.
        sqlite3_close(_db);
        _db = nullptr;
    } else {
        engine::log("database opened!!! yay!!,  number%d", rc);
        // The end of a match records it without waiting for the disk (several syncs of the
        // journal and the file, tens of milliseconds when the disk is busy).
        _syncer = engine::SqliteFile::commitWithoutWaiting(_db, path);
        if (tmpTableCreated) engine::log("table already created, tmpTableCreated = true");
        if (tableExists()) {
            if (!tmpTableCreated) {
                // Made by an earlier start that was stopped before it could store the flag:
                // creating it again would only fail, at every start.
                engine::log("stats: the stats table is already in %s; counting it as created",
                            path.c_str());
                engine::Prefs::shared().setBool(kTableCreatedKey, true);
            }
        } else {
            // The flag outlives the file when only the file is deleted or replaced. Without the
            // table every later match would be dropped for good, so put it back.
            if (tmpTableCreated)
                engine::log("stats: the stats table is missing from %s; creating it again",
                            path.c_str());
            createTable();
        }
    }

    loadData(TODAY);
    return true;
}

int Statistics::openChecked(const std::string& path) {
    std::string problem;
    int rc = openAndCheck(path, problem);
    if (rc == SQLITE_OK || !engine::SqliteFile::isDamageCode(rc)) return rc;

    // A damaged file (garbage, cut short, pages with flipped bytes) or someone else's: every
    // start would show zeros and drop every match. It is kept for whoever wants to look at it,
    // and the statistics start again in a fresh file.
    sqlite3_close(_db);
    _db = nullptr;
    std::string movedTo;
    if (!engine::SqliteFile::moveAside(path, movedTo)) {
        engine::log("stats: %s is damaged (%s) but could not be moved aside (%s)", path.c_str(),
                    problem.c_str(), std::strerror(errno));
        return rc;
    }
    engine::log("stats: %s is damaged (%s); moved it aside to %s and starting afresh",
                path.c_str(), problem.c_str(), movedTo.c_str());
    rc = openAndCheck(path, problem);
    if (rc == SQLITE_OK) engine::SqliteFile::syncFolderOf(path);
    return rc;
}

int Statistics::openAndCheck(const std::string& path, std::string& problem) {
    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) return rc;
    if (!engine::SqliteFile::quickCheck(_db, problem, rc)) {
        if (rc == SQLITE_OK) return SQLITE_CORRUPT;  // the check ran and found damage
        // Another copy of the game is writing: nothing is known to be wrong, and the
        // statements that follow wait for it or fail one by one, as they always have.
        if (engine::SqliteFile::isLockedCode(rc)) {
            engine::log("stats: %s is in use elsewhere; not checked this time", path.c_str());
            return SQLITE_OK;
        }
        return rc;
    }
    // A stats table of another shape is not ours to read or add rows to.
    char** table = nullptr;
    int rows = 0, cols = 0;
    rc = sqlite3_get_table(_db,
                           "select (select count(*) from sqlite_master where type = 'table' and "
                           "name = 'stats'), (select count(*) from pragma_table_info('stats') "
                           "where name in ('ID', 'timedate', 'secondsplayed', 'score'))",
                           &table, &rows, &cols, nullptr);
    if (rc != SQLITE_OK) {
        problem = sqlite3_errmsg(_db);
        sqlite3_free_table(table);
        return rc;
    }
    const bool present = rows == 1 && cols == 2 && table[2] && std::string(table[2]) != "0";
    const bool ours = rows == 1 && cols == 2 && table[3] && std::string(table[3]) == "4";
    sqlite3_free_table(table);
    if (present && !ours) {
        problem = "its stats table has other columns";
        return SQLITE_NOTADB;
    }
    return SQLITE_OK;
}

bool Statistics::tableExists() {
    char** table = nullptr;
    int rows = 0, cols = 0;
    int rc = sqlite3_get_table(
        _db, "select name from sqlite_master where type = 'table' and name = 'stats'", &table,
        &rows, &cols, nullptr);
    if (rc != SQLITE_OK) {
        engine::log("stats: cannot list the tables of the database (%s)", sqlite3_errmsg(_db));
        rows = 0;
    }
    sqlite3_free_table(table);
    return rows > 0;
}

void Statistics::createTable() {
    int rc = sqlite3_exec(_db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        engine::log("create table success!!! %d", rc);
        engine::Prefs::shared().setBool(kTableCreatedKey, true);
    } else {
        engine::log("create table failed or already created");
        engine::log("stats: create table failed (%s); trying again at the next start",
                    sqlite3_errmsg(_db));
    }
}

int Statistics::addGamePlay(int seconds, int score) {
    if (!_db) {
        engine::log("stats: no database; the match (%d s, %d points) is not recorded", seconds,
                    score);
        SaveWarning::saveFailed();
        return -1;
    }
    // Only our own integers go into the text; no outside input reaches this statement. Written
    // into a buffer on the stack: the end of a match makes no string for it.
    char sql[160];
    std::snprintf(sql, sizeof sql,
                  "insert into stats(timedate, secondsplayed, score) values(date(%lld, "
                  "'unixepoch'), %d, %d)",
                  static_cast<long long>(engine::WallClock::now()), seconds, score);
    int rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        engine::log("stats: the match (%d s, %d points) is not recorded (%s)", seconds, score,
                    sqlite3_errmsg(_db));
        SaveWarning::saveFailed();
        return -1;
    }
    return 0;
}

void Statistics::loadData(StatisticsTimeGap gap) {
    _statsTotalGamesPlayed = 0;
    _statsSecondsPlayed = 0;
    _statsBestScore = 0;
    _statsAverageScore = 0.0f;
    if (!_db) return;

    std::string query = queryFor(gap);
    char** table = nullptr;
    int rows = 0, cols = 0;
    int rc = sqlite3_get_table(_db, query.c_str(), &table, &rows, &cols, nullptr);
    if (rc != SQLITE_OK) {
        engine::log("stats: reading the statistics failed (%s); showing zeros",
                    sqlite3_errmsg(_db));
        rows = cols = 0;
    }
    engine::log("row is %d,column is %d", rows, cols);
    _statsTotalGamesPlayed = rows;

    // Seconds add up in 64 bits: a hand-edited file must not overflow the total.
    long long secondsSum = 0;
    float scoreSum = 0.0f;
    for (int row = 1; row <= rows; ++row) {  // row 0 holds the column names
        for (int col = 0; col < cols; ++col) {
            const char* value = table[row * cols + col];
            // A NULL (possible in a file written elsewhere) reads as 0.
            const char* text = value ? value : "";
            int i = toInt(text);
            float f = toFloat(text);
            engine::log("%s - %d - %f", value ? value : "NULL", i, static_cast<double>(f));
            if (col == 0) {
                secondsSum += i;
            } else if (col == 1) {
                scoreSum += f;
                if (i > _statsBestScore) _statsBestScore = i;
            }
        }
    }
    sqlite3_free_table(table);

    _statsSecondsPlayed = static_cast<int>(std::clamp<long long>(secondsSum, INT_MIN, INT_MAX));
    _statsAverageScore = scoreSum != 0.0f ? scoreSum / static_cast<float>(rows) : 0.0f;
    engine::log("Total Games Played: %d, Seconds Played: %d, Best Score: %d, Average Score: %.2f",
                _statsTotalGamesPlayed, _statsSecondsPlayed, _statsBestScore,
                static_cast<double>(_statsAverageScore));
}

}  // namespace Quillmoor
