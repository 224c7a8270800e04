// The statistics store on a real SQLite file in the test's data folder: the periods, the totals,
// the stored format, and every way the file can let us down (cannot be opened, is damaged or
// not ours, lost its table, refuses a write).
#include "game/progress/Statistics.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Files.h"
#include "engine/core/WallClock.h"
#include "support/GameTestEnvironment.h"

using namespace Quillmoor;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// 2024-03-03 12:00:00 UTC. Seven days back crosses into February of a leap year.
constexpr std::time_t kNoon = 1709467200;
// Twelve hours before kNoon (1709467200 - 43200). Adding or taking away one second puts the clock
// on either side of a UTC date change.
constexpr std::time_t kMidnight = 1709424000;  // 2024-03-03 00:00:00 UTC

// A connection of the test's own to the statistics file, as another copy of the game or a
// curious user would open it.
class Sql {
  public:
    // sqlite3_open creates a missing file, which fileWithRows() relies on. The check is an EXPECT
    // because an ASSERT returns a value-less result and cannot be used in a constructor.
    explicit Sql(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &_db), SQLITE_OK) << path;
    }
    // Closing also rolls back a transaction left open, so the end of the object's scope releases
    // its lock.
    ~Sql() { sqlite3_close(_db); }
    // Hands back SQLite's result code, so a caller can assert on it or ignore it.
    int exec(const std::string& sql) {
        return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // The first column of the first row, "" when there is none.
    std::string value(const std::string& sql) {
        char** table = nullptr;
        int rows = 0, cols = 0;
        std::string out;
        // sqlite3_get_table puts the column names ahead of the values, so table[cols] is the first
        // value of the first row: with one column, table[0] is its name and table[1] the value. An
        // SQL NULL arrives as a null pointer and must not be assigned to a string.
        if (sqlite3_get_table(_db, sql.c_str(), &table, &rows, &cols, nullptr) == SQLITE_OK &&
            rows > 0 && table[cols])
            out = table[cols];
        // The table belongs to SQLite and is released here on success and failure alike, after the
        // value has been copied into out.
        sqlite3_free_table(table);
        return out;
    }

  private:
    sqlite3* _db = nullptr;
};

// Filled by position: games, seconds, best, average. So {2, 30, 100, 75.5f} means two matches, 30
// seconds, a best of 100 and an average of 75.5.
struct Totals {
    int games, seconds, best;
    float average;
};

// Checks the totals the object holds now and loads nothing itself. Call loadData() first, unless
// the load made at start or the stale values are what is being tested.
void expectTotals(const Statistics& stats, Totals want, const std::string& what) {
    EXPECT_EQ(stats.getStatsTotalGamesPlayed(), want.games) << what;
    EXPECT_EQ(stats.getStatsSecondsPlayed(), want.seconds) << what;
    EXPECT_EQ(stats.getStatsBestScore(), want.best) << what;
    EXPECT_FLOAT_EQ(stats.getStatsAverageScore(), want.average) << what;
}

constexpr StatisticsTimeGap kAllGaps[] = {TODAY, LAST_7_DAYS, ALL_TIME};

class StatisticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An instance left from before would still be tied to another file. The clock is fixed
        // before any test builds the store, because the first getInstance() already loads today's
        // totals.
        Statistics::destroyInstance();
        engine::WallClock::setFixed(kNoon);
    }
    void TearDown() override { Statistics::destroyInstance(); }

    // The two parts are joined without a separator, so the data folder must end in one.
    std::string dbPath() const { return env.dataDir() + Statistics::kFileName; }
    // A program restart: the connection closes, the store reopens.
    Statistics* restart() {
        // The order matters: the connection is closed before the environment restarts, and the
        // store is reopened last so that it reads the restarted settings.
        Statistics::destroyInstance();
        env.restart();
        return Statistics::getInstance();
    }

    testing_support::GameTestEnvironment env;
};

TEST_F(StatisticsTest, FirstStartCreatesTheTableOnceAndASecondStartDoesNotAgain) {
    Statistics* stats = Statistics::getInstance();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(Statistics::getInstance(), stats);
    // Counted after two calls of getInstance(), so a second opening of the file would make this 2.
    EXPECT_EQ(env.log().count("DB PATH = " + dbPath()), 1);
    EXPECT_EQ(env.log().count("database opened!!! yay!!,  number0"), 1);
    EXPECT_EQ(env.log().count("create table success!!! 0"), 1);
    EXPECT_TRUE(env.store().getBool(Statistics::kTableCreatedKey, false));
    // SQLite keeps the statement as given, except that it upper-cases the leading words.
    EXPECT_EQ(Sql(dbPath()).value("select sql from sqlite_master where name = 'stats'"),
              "CREATE TABLE stats(ID integer primary key autoincrement, timedate bigint, "
              "secondsplayed int, score int)");
    // The first load is today's, on an empty table.
    EXPECT_EQ(env.log().count("row is 0,column is 0"), 1);
    EXPECT_EQ(env.log().count("Total Games Played: 0, Seconds Played: 0, Best Score: 0, "
                              "Average Score: 0.00"),
              1);

    ASSERT_EQ(stats->addGamePlay(42, 1234), 0);
    // Cleared so that the counts below cover the second start alone.
    env.log().clear();
    stats = restart();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(env.log().count("table already created, tmpTableCreated = true"), 1);
    EXPECT_EQ(env.log().count("create table success!!! 0"), 0);
    EXPECT_FALSE(env.log().contains("create table failed"));
    // No loadData() here: the new instance loads today's rows by itself, and the fixed clock keeps
    // the match on today's date.
    expectTotals(*stats, {1, 42, 1234, 1234.0f}, "the row survives the restart");
}

TEST_F(StatisticsTest, AMatchIsStoredAsTodaysUtcDateAndCountsOnlyAfterTheNextLoad) {
    Statistics* stats = Statistics::getInstance();
    engine::WallClock::setFixed(kMidnight - 1);  // 23:59:59 on 2 March
    ASSERT_EQ(stats->addGamePlay(42, 1234), 0);
    // The totals still come from the load made at start, when the table was empty; adding a match
    // does not touch them.
    expectTotals(*stats, {0, 0, 0, 0.0f}, "stale until loadData");
    stats->loadData(TODAY);
    expectTotals(*stats, {1, 42, 1234, 1234.0f}, "today, before midnight");

    Sql sql(dbPath());
    EXPECT_EQ(sql.value("select timedate from stats"), "2024-03-02");
    // The column is declared bigint, but SQLite keeps text that does not look like a number as
    // text, so the date stays readable and does not become an integer.
    EXPECT_EQ(sql.value("select typeof(timedate) from stats"), "text");
    EXPECT_EQ(sql.value("select secondsplayed || ',' || score from stats"), "42,1234");

    // Two seconds after the match was stored the UTC date has changed, so the same row leaves
    // today but stays within the last seven days.
    engine::WallClock::setFixed(kMidnight + 1);
    stats->loadData(TODAY);
    expectTotals(*stats, {0, 0, 0, 0.0f}, "today, after midnight");
    stats->loadData(LAST_7_DAYS);
    expectTotals(*stats, {1, 42, 1234, 1234.0f}, "yesterday is in the last seven days");
}

TEST_F(StatisticsTest, PeriodsCountTheRightRows) {
    // All three fields are pasted into the insert as SQL literals. Text therefore brings its own
    // quotes, and NULL or 'abc' can stand where a number is expected.
    struct Row {
        const char* date;  // as the file holds it; "today" is 2024-03-03
        const char* seconds;
        const char* score;
    };
    struct Case {
        const char* name;
        std::vector<Row> rows;
        StatisticsTimeGap gap;
        Totals want;
    };
    // The dates lie 0, 1, 7 and 8 days back. Seven days takes the first three: 30 + 40 + 50 = 120
    // seconds and (100 + 51 + 7) / 3 points. All time adds the fourth: 180 seconds, a best of 1000
    // and 1158 / 4 = 289.5.
    const std::vector<Row> week = {{"'2024-03-03'", "30", "100"},
                                   {"'2024-03-02'", "40", "51"},
                                   {"'2024-02-25'", "50", "7"},
                                   {"'2024-02-24'", "60", "1000"}};
    // The later cases cover odd values. A NULL or non-numeric value adds 0, but its row still
    // counts as a match and still divides the average. Two rows of 2147483647 seconds add up to
    // 4294967294, which is held at INT_MAX.
    const Case cases[] = {
        {"empty, today", {}, TODAY, {0, 0, 0, 0.0f}},
        {"empty, seven days", {}, LAST_7_DAYS, {0, 0, 0, 0.0f}},
        {"empty, all time", {}, ALL_TIME, {0, 0, 0, 0.0f}},
        {"today only", week, TODAY, {1, 30, 100, 100.0f}},
        {"yesterday and seven days ago count, eight do not",
         week,
         LAST_7_DAYS,
         {3, 120, 100, 158.0f / 3.0f}},
        {"all time", week, ALL_TIME, {4, 180, 1000, 289.5f}},
        {"an unknown period reads nothing",
         week,
         static_cast<StatisticsTimeGap>(7),
         {0, 0, 0, 0.0f}},
        {"best and average",
         {{"'2024-03-03'", "10", "100"}, {"'2024-03-03'", "20", "51"}},
         TODAY,
         {2, 30, 100, 75.5f}},
        {"all scores zero",
         {{"'2024-03-03'", "10", "0"}, {"'2024-03-03'", "20", "0"}},
         TODAY,
         {2, 30, 0, 0.0f}},
        {"a row dated after today counts as today",
         {{"'2024-03-04'", "5", "9"}},
         TODAY,
         {1, 5, 9, 9.0f}},
        {"empty values from elsewhere read as 0",
         {{"'2024-03-03'", "NULL", "NULL"}, {"'2024-03-03'", "8", "'abc'"}},
         TODAY,
         {2, 8, 0, 0.0f}},
        {"played time does not wrap round",
         {{"'2024-03-03'", "2147483647", "1"}, {"'2024-03-03'", "2147483647", "1"}},
         TODAY,
         {2, INT_MAX, 1, 1.0f}},
    };
    for (const Case& c : cases) {
        // Close, delete the file, then drop the flag: each case then starts like a first run, with
        // an empty table and no rows from the case before.
        Statistics::destroyInstance();
        std::filesystem::remove(dbPath());
        env.store().removeKey(Statistics::kTableCreatedKey);
        Statistics* stats = Statistics::getInstance();
        ASSERT_NE(stats, nullptr);
        {
            // A separate connection in its own block, so it is closed again before the store reads
            // the rows.
            Sql sql(dbPath());
            for (const Row& r : c.rows) {
                ASSERT_EQ(sql.exec(std::string("insert into stats(timedate, secondsplayed, "
                                               "score) values(") +
                                   r.date + ", " + r.seconds + ", " + r.score + ")"),
                          SQLITE_OK)
                    << c.name;
            }
        }
        // Needed even for today, since the load made by getInstance() ran before the rows were
        // inserted.
        stats->loadData(c.gap);
        expectTotals(*stats, c.want, c.name);
    }
}

TEST_F(StatisticsTest, LoadingLogsEveryValueAndTheTotals) {
    Statistics* stats = Statistics::getInstance();
    ASSERT_EQ(stats->addGamePlay(10, 100), 0);
    ASSERT_EQ(stats->addGamePlay(20, 51), 0);
    env.log().clear();
    stats->loadData(ALL_TIME);
    // The whole log is compared, hence the clear before loading. Each row logs its seconds and
    // then its score, and the totals follow once: 10 + 20 = 30 seconds and 151 / 2 = 75.50.
    EXPECT_EQ(env.log().lines(),
              (std::vector<std::string>{
                  "row is 2,column is 2", "10 - 10 - 10.000000", "100 - 100 - 100.000000",
                  "20 - 20 - 20.000000", "51 - 51 - 51.000000",
                  "Total Games Played: 2, Seconds Played: 30, Best Score: 100, "
                  "Average Score: 75.50"}));
}

TEST_F(StatisticsTest, AnUnopenableFileGivesZerosAndRefusesMatches) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything and get the data
        // folder as an argument.
        void (*prepare)(const std::string& dataDir);
        std::string writable;  // relative to the data folder
    };
    const Case cases[] = {
        {"the writable folder is a file",
         [](const std::string& dir) { ASSERT_TRUE(writeFile(dir + "plain", "not a folder")); },
         "plain/"},
        {"the database is a folder",
         [](const std::string& dir) {
             ASSERT_TRUE(std::filesystem::create_directory(dir + "qmstats.db"));
         },
         ""},
    };
    for (const Case& c : cases) {
        Statistics::destroyInstance();
        env.log().clear();
        c.prepare(env.dataDir());
        // In the first case the data folder becomes a path beneath an ordinary file, where nothing
        // can be created. In the second it stays the same, but a folder occupies the database's
        // name. SQLite answers both with SQLITE_CANTOPEN.
        engine::Files::shared().setDataDir(env.dataDir() + c.writable);

        Statistics* stats = Statistics::getInstance();
        // The store still exists without a database, so callers get an object whose loads give
        // zeros and whose addGamePlay() returns -1.
        ASSERT_NE(stats, nullptr) << c.name;
        EXPECT_EQ(
            env.log().count("open database failed,  number" + std::to_string(SQLITE_CANTOPEN)), 1)
            << c.name;
        EXPECT_FALSE(env.log().contains("database opened")) << c.name;
        EXPECT_TRUE(env.log().contains("stats: cannot open")) << c.name;
        EXPECT_EQ(stats->addGamePlay(42, 1234), -1) << c.name;
        for (StatisticsTimeGap gap : kAllGaps) {
            stats->loadData(gap);
            expectTotals(*stats, {0, 0, 0, 0.0f}, c.name);
        }
        // No table was made, so the flag must stay unset.
        EXPECT_FALSE(env.store().hasKey(Statistics::kTableCreatedKey)) << c.name;
        // Clears the blocked name and puts the data folder back for whatever runs next. In the
        // first case there is nothing by that name and remove_all does nothing.
        std::filesystem::remove_all(env.dataDir() + "qmstats.db");
        engine::Files::shared().setDataDir(env.dataDir());
    }
}

// A statistics file of the game's own with `rows` matches in it, closed again.
std::string fileWithRows(const std::string& path, int rows) {
    {
        // The block closes the connection before the bytes are read, so the returned string is the
        // finished file.
        Sql db(path);
        db.exec("create table stats(ID integer primary key autoincrement, timedate bigint, "
                "secondsplayed int, score int)");
        // One transaction around all the inserts, so SQLite commits to disk once and not for every
        // row.
        db.exec("begin");
        // Row i holds i seconds and 10 * i points, so a file with a single row holds one match of
        // 0 seconds and 0 points.
        for (int i = 0; i < rows; ++i)
            db.exec("insert into stats(timedate, secondsplayed, score) values('2024-03-03', " +
                    std::to_string(i) + ", " + std::to_string(10 * i) + ")");
        db.exec("commit");
    }
    return readFile(path);
}

TEST_F(StatisticsTest, ADamagedFileIsMovedAsideAsFoundAndAFreshOneStarts) {
    struct Case {
        const char* name;
        std::string (*damage)(const std::string& path);  // writes the file, returns its bytes
    } cases[] = {
        {"garbage",
         [](const std::string& path) {
             std::string junk(4096, 'j');
             EXPECT_TRUE(writeFile(path, junk));
             return junk;
         }},
        {"cut short",
         [](const std::string& path) {
             std::string whole = fileWithRows(path, 300);
             // The first half still begins with a proper SQLite header, so unlike the garbage it
             // cannot be told from a good file by its start.
             std::string half = whole.substr(0, whole.size() / 2);
             EXPECT_TRUE(writeFile(path, half));
             return half;
         }},
        {"flipped bytes in a page",
         [](const std::string& path) {
             // The cell pointers of the last page, a leaf of the stats table: its rows
             // would silently go missing from the totals.
             std::string bytes = fileWithRows(path, 300);
             // Counts on SQLite's default page size of 4096 bytes: the last page begins that far
             // before the end of the file.
             const size_t page = bytes.size() - 4096;
             // A leaf page opens with an 8-byte header, followed by cell pointers of two bytes
             // each. Inverting bytes 8 to 23 spoils eight pointers and leaves the header intact.
             for (size_t i = page + 8; i < page + 24; ++i) bytes[i] = static_cast<char>(~bytes[i]);
             EXPECT_TRUE(writeFile(path, bytes));
             return bytes;
         }},
        {"a stats table of another shape",
         [](const std::string& path) {
             // The temporary connection closes at the end of this statement, before the file is
             // read. The result is a healthy SQLite file; just the columns are not the ones the
             // store uses.
             Sql(path).exec("create table stats(name text, value real)");
             return readFile(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Statistics::destroyInstance();
        // Removes whatever begins with the database's name, including the copy moved aside in the
        // previous case. Otherwise this case's copy could not be expected under the number 1.
        for (const auto& entry : std::filesystem::directory_iterator(env.dataDir()))
            if (entry.path().filename().string().rfind(Statistics::kFileName, 0) == 0)
                std::filesystem::remove(entry.path());
        const std::string found = c.damage(dbPath());
        env.log().clear();

        // The created flag is not cleared between cases, so the first case starts without it and
        // the later ones with it already set. A fresh table is expected either way.
        Statistics* stats = restart();
        ASSERT_NE(stats, nullptr);
        // Kept byte for byte under a new name, said once, and a fresh file in its place.
        EXPECT_EQ(readFile(dbPath() + ".damaged-1"), found);
        int said = 0;
        // Matches the start of the line, since the message goes on after these words, and counts
        // so that a repeated message fails.
        for (const std::string& line : env.log().lines())
            if (line.find("stats: " + dbPath() + " is damaged") == 0) ++said;
        EXPECT_EQ(said, 1);
        EXPECT_TRUE(env.log().contains("moved it aside to " + dbPath() + ".damaged-1"));
        EXPECT_EQ(env.log().count("create table success!!! 0"), 1);
        EXPECT_FALSE(env.log().contains("showing zeros"));
        EXPECT_TRUE(env.store().getBool(Statistics::kTableCreatedKey, false));
        EXPECT_EQ(stats->addGamePlay(42, 1234), 0);
        stats->loadData(ALL_TIME);
        expectTotals(*stats, {1, 42, 1234, 1234.0f}, "matches count again");

        // The next start finds the fresh file healthy and says nothing more.
        env.log().clear();
        stats = restart();
        EXPECT_FALSE(env.log().contains("is damaged"));
        // A second copy moved aside would mean that the fresh file had been taken for damaged as
        // well.
        EXPECT_FALSE(std::filesystem::exists(dbPath() + ".damaged-2"));
        stats->loadData(ALL_TIME);
        expectTotals(*stats, {1, 42, 1234, 1234.0f}, "kept");
    }
}

TEST_F(StatisticsTest, ATableLeftByAStartStoppedBeforeItsFlagCountsAsCreated) {
    // The table is there with a row, but the flag never reached the store.
    fileWithRows(dbPath(), 1);
    ASSERT_FALSE(env.store().hasKey(Statistics::kTableCreatedKey));
    Statistics* stats = restart();
    EXPECT_FALSE(env.log().contains("create table failed"));
    EXPECT_TRUE(env.log().contains("stats: the stats table is already in"));
    EXPECT_TRUE(env.store().getBool(Statistics::kTableCreatedKey, false));
    stats->loadData(ALL_TIME);
    // One match of 0 seconds and 0 points is the single row written above; a table created anew
    // would give 0 matches.
    expectTotals(*stats, {1, 0, 0, 0.0f}, "its row is kept");

    env.log().clear();
    restart();
    EXPECT_EQ(env.log().count("table already created, tmpTableCreated = true"), 1);
    // Covers success and failure messages alike: with the flag now saved, the second start does
    // not try to create the table.
    EXPECT_FALSE(env.log().contains("create table"));
}

TEST_F(StatisticsTest, ADeletedFileGetsItsTableBackThoughTheFlagIsSet) {
    ASSERT_EQ(Statistics::getInstance()->addGamePlay(42, 1234), 0);
    // Closes the connection before the file is deleted, so that no open handle keeps using it.
    Statistics::destroyInstance();
    ASSERT_TRUE(std::filesystem::remove(dbPath()));
    ASSERT_TRUE(env.store().getBool(Statistics::kTableCreatedKey, false));

    env.log().clear();
    Statistics* stats = restart();
    // The start still reports what the flag says, then finds the table missing in the new, empty
    // file and creates it once.
    EXPECT_EQ(env.log().count("table already created, tmpTableCreated = true"), 1);
    EXPECT_TRUE(env.log().contains("stats: the stats table is missing"));
    EXPECT_EQ(env.log().count("create table success!!! 0"), 1);
    expectTotals(*stats, {0, 0, 0, 0.0f}, "the old rows went with the file");
    EXPECT_EQ(stats->addGamePlay(7, 70), 0);
    stats->loadData(ALL_TIME);
    expectTotals(*stats, {1, 7, 70, 70.0f}, "matches count again");
}

TEST_F(StatisticsTest, ALostTableWhileRunningFailsQueriesAndInserts) {
    Statistics* stats = Statistics::getInstance();
    ASSERT_EQ(stats->addGamePlay(42, 1234), 0);
    // Dropped through a second connection while the store keeps its own open, so the store meets
    // the loss at its next query and not at start.
    ASSERT_EQ(Sql(dbPath()).exec("drop table stats"), SQLITE_OK);

    env.log().clear();
    stats->loadData(ALL_TIME);
    expectTotals(*stats, {0, 0, 0, 0.0f}, "failed query");
    // A failed query logs the same size line as an empty result; the separate message below tells
    // the two apart.
    EXPECT_EQ(env.log().count("row is 0,column is 0"), 1);
    EXPECT_TRUE(env.log().contains("stats: reading the statistics failed"));
    // The table is not recreated while running: the insert fails, the caller gets -1, and the log
    // names the match that was lost.
    EXPECT_EQ(stats->addGamePlay(42, 1234), -1);
    EXPECT_TRUE(env.log().contains("stats: the match (42 s, 1234 points) is not recorded"));
}

TEST_F(StatisticsTest, ALockedFileRefusesTheMatchAndRecoversWhenReleased) {
    Statistics* stats = Statistics::getInstance();
    ASSERT_EQ(stats->addGamePlay(10, 100), 0);
    {
        Sql other(dbPath());  // another copy of the game in the middle of a write
        // Takes the write lock at once, without waiting for a first write, so the insert below
        // meets a locked file.
        ASSERT_EQ(other.exec("begin exclusive"), SQLITE_OK);
        EXPECT_EQ(stats->addGamePlay(42, 1234), -1);
        // The file keeps a write-ahead log: the other copy's write does not hide what was
        // recorded before it.
        stats->loadData(ALL_TIME);
        expectTotals(*stats, {1, 10, 100, 100.0f}, "locked");
    }
    // The other connection closed at the end of the block, which rolled back its transaction and
    // freed the file. The same store object can write again without being reopened.
    EXPECT_EQ(stats->addGamePlay(20, 51), 0);
    stats->loadData(ALL_TIME);
    // The refused match is not kept for later: 10 + 20 = 30 seconds and (100 + 51) / 2 = 75.5,
    // with no trace of its 42 seconds or 1234 points.
    expectTotals(*stats, {2, 30, 100, 75.5f}, "released");
}

}  // namespace
