// The play statistics: one row per won single-player match in a local SQLite file
// ("qmstats.db" in the writable directory), and the totals of a period for the statistics tab.
// Opened on first use and kept open for the life of the process; a damaged file is moved aside
// for a fresh one, and other failures log and read as zeros.
#pragma once

#include <memory>
#include <string>

struct sqlite3;

namespace engine {
class FileSyncer;
}

namespace Quillmoor {

enum StatisticsTimeGap : int {
    TODAY = 0,
    LAST_7_DAYS = 1,  // today's UTC date and the seven dates before it
    ALL_TIME = 2,
};

class Statistics {
  public:
    // Created (and the database opened) on first call; null only when memory ran out.
    static Statistics* getInstance();
    // Closes the database and forgets the instance (tests; the game never calls it).
    static void destroyInstance();

    ~Statistics();
    Statistics(const Statistics&) = delete;
    Statistics& operator=(const Statistics&) = delete;

    // One row dated today (UTC, by the game's wall clock). 0 on success, -1 on failure. The
    // totals stay as they are until the next loadData.
    int addGamePlay(int seconds, int score);
    // Recomputes the four totals for the period; a failed query reads as no rows.
    void loadData(StatisticsTimeGap gap);

    int getStatsTotalGamesPlayed() const { return _statsTotalGamesPlayed; }
    int getStatsSecondsPlayed() const { return _statsSecondsPlayed; }
    int getStatsBestScore() const { return _statsBestScore; }
    float getStatsAverageScore() const { return _statsAverageScore; }

    static constexpr const char* kFileName = "qmstats.db";
    static constexpr const char* kTableCreatedKey = "QMSTATSDBTABLECREATED";

  private:
    Statistics();
    bool init();
    // Opens the file, and moves a damaged one aside for a fresh one; an SQLite result code.
    int openChecked(const std::string& path);
    // Opens and checks: the file reads back whole and any stats table in it is ours.
    int openAndCheck(const std::string& path, std::string& problem);
    // True when the stats table exists.
    bool tableExists();
    void createTable();

    static Statistics* _instance;

    sqlite3* _db = nullptr;
    // Flushes each recorded match to the disk off the frame that recorded it; null where commits
    // wait for the disk themselves (the browser).
    std::unique_ptr<engine::FileSyncer> _syncer;
    int _statsTotalGamesPlayed = 0;
    int _statsSecondsPlayed = 0;
    int _statsBestScore = 0;
    float _statsAverageScore = 0.0f;
};

}  // namespace Quillmoor
