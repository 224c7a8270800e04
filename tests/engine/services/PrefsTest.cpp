// The key/value store on real SQLite files: types, persistence, damaged files, a second
// running copy, failed writes, and a kill -9 loop that checks every acknowledged value survives.
#include "engine/services/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "support/TempDir.h"

using engine::Prefs;
using engine::LogCapture;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::setStderrEnabled(false); }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    TempDir dir;
    // Initialised from dir, so it must stay declared after it: members are built in declaration
    // order.
    std::string path = dir.file("prefs.sqlite");
    // Collects log lines from the moment the fixture is built. Tests that check for silence rely
    // on nothing having been logged before their own calls.
    LogCapture logs;
};

// Writes enough rows that the database spans many pages, then closes it cleanly.
void fillStore(const std::string& path, int rows) {
    Prefs store(path);
    // An ASSERT in a helper returns from the helper only, so the calling test goes on after a
    // failure here.
    ASSERT_TRUE(store.isUsable());
    // Each value is 300 copies of one letter, with the letter repeating every 26 rows. 200 rows
    // give 60,000 bytes of values, enough that cutting the file or overwriting its start still
    // leaves plenty of other content.
    for (int i = 0; i < rows; ++i) {
        ASSERT_TRUE(
            store.setString("key" + std::to_string(i), std::string(300, 'a' + i % 26)));
    }
}

TEST_F(PrefsTest, FreshStoreReturnsEveryDefault) {
    Prefs store(path);
    EXPECT_EQ(store.status(), Prefs::Status::Open);
    // Opening alone creates the file, before any value is set.
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_EQ(store.getBool("missing", true), true);
    EXPECT_EQ(store.getBool("missing"), false);
    EXPECT_EQ(store.getInt("missing", 42), 42);
    EXPECT_EQ(store.getFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("missing", "dflt"), "dflt");
    EXPECT_EQ(store.getString("missing"), "");
    // A missing key is an ordinary answer, not something to log.
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(PrefsTest, CreatesMissingFolders) {
    std::string nested = dir.file("a/b/prefs.sqlite");
    Prefs store(nested);
    EXPECT_TRUE(store.isUsable());
    EXPECT_TRUE(store.setInt("k", 1));
}

TEST_F(PrefsTest, ValuesRoundTripOverwriteAndSurviveReopen) {
    // The explicit length keeps all five bytes; without it the string would end at the NUL and
    // hold just "a". The last two bytes are not valid UTF-8, so the store must treat strings as
    // raw bytes.
    const std::string withNul("a\0b\xff\xfe", 5);
    const std::string big(200000, 'x');
    {
        Prefs store(path);
        const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
        for (int v : ints) {
            ASSERT_TRUE(store.setInt("int", v));
            // The default 7 is not among the values written, so a read that fell back to it would
            // be noticed. The float and string loops choose their defaults the same way.
            EXPECT_EQ(store.getInt("int", 7), v);
        }
        // The list covers the edges: a negative zero, a denormal, a value close to the largest
        // float, and infinity.
        const float floats[] = {
            0.0f, -0.0f, 3.25f, -1e-40f, 3.4e38f, std::numeric_limits<float>::infinity(), 0.1f};
        for (float v : floats) {
            ASSERT_TRUE(store.setFloat("float", v));
            float got = store.getFloat("float", 7.0f);
            EXPECT_EQ(got, v);
            // 0.0f and -0.0f compare equal, so only the sign bit shows whether the minus survived.
            EXPECT_EQ(std::signbit(got), std::signbit(v));
        }
        for (const std::string& v : {std::string(), std::string("h\xc3\xa9llo"), withNul, big}) {
            ASSERT_TRUE(store.setString("string", v));
            EXPECT_EQ(store.getString("string", "d"), v);
        }
        ASSERT_TRUE(store.setBool("bool", true));
        EXPECT_TRUE(store.getBool("bool", false));
        ASSERT_TRUE(store.setBool("bool", false));
        EXPECT_FALSE(store.getBool("bool", true));

        // NaN is not equal to itself, so it cannot go through the loop above. SQLite also turns a
        // NaN bound as a double into NULL, so this value does not survive a plain numeric column
        // by itself.
        ASSERT_TRUE(store.setFloat("nan", std::numeric_limits<float>::quiet_NaN()));
        EXPECT_TRUE(std::isnan(store.getFloat("nan", 1.0f)));
        // The empty string is a key like any other, and it is read back after the reopen.
        ASSERT_TRUE(store.setString("", "empty key"));

        // The last value of each key is what the next run sees.
        ASSERT_TRUE(store.setInt("int", 123456));
        ASSERT_TRUE(store.setFloat("float", 0.1f));
        ASSERT_TRUE(store.setString("string", withNul));
        // Written and then removed in the same run, so the check after the reopen shows that the
        // removal reached the file too.
        ASSERT_TRUE(store.setString("gone", "x"));
        ASSERT_TRUE(store.removeKey("gone"));
    }
    // The first store must be closed by now, which the block above ensures; with both open, this
    // one would report Locked.
    Prefs reopened(path);
    ASSERT_EQ(reopened.status(), Prefs::Status::Open);
    EXPECT_EQ(reopened.getInt("int"), 123456);
    EXPECT_EQ(reopened.getFloat("float"), 0.1f);
    EXPECT_EQ(reopened.getString("string"), withNul);
    EXPECT_FALSE(reopened.getBool("bool", true));
    EXPECT_TRUE(std::isnan(reopened.getFloat("nan")));
    EXPECT_EQ(reopened.getString(""), "empty key");
    EXPECT_FALSE(reopened.hasKey("gone"));
    EXPECT_EQ(reopened.getInt("gone", -5), -5);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(PrefsTest, GetOfAnotherTypeConvertsOrReturnsTheDefault) {
    Prefs store(path);
    store.setBool("b1", true);
    store.setBool("b0", false);
    store.setInt("i0", 0);
    store.setInt("i5", -5);
    store.setFloat("f", -2.75f);
    store.setFloat("fbig", 1e20f);
    store.setFloat("fnan", std::numeric_limits<float>::quiet_NaN());
    store.setString("s", "12");

    struct Case {
        const char* key;
        bool asBool;           // asked with default true
        int asInt;             // asked with default 99
        float asFloat;         // asked with default 99.5
        std::string asString;  // asked with default "d"
    };
    // Booleans and numbers convert into each other where the result makes sense. -2.75 as an int
    // drops its fraction towards zero and gives -2, not -3. 1e20 does not fit an int and stops at
    // INT_MAX. Numbers and booleans never come back as strings, so those columns hold the default
    // "d".
    const Case cases[] = {
        {"b1", true, 1, 1.0f, "d"},
        {"b0", false, 0, 0.0f, "d"},
        {"i0", false, 0, 0.0f, "d"},
        {"i5", true, -5, -5.0f, "d"},
        {"f", true, -2, -2.75f, "d"},  // a float is no bool: the default
        {"fbig", true, INT_MAX, 1e20f, "d"},
        {"s", true, 99, 99.5f, "12"},  // a string never turns into a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.getBool(c.key, true), c.asBool);
        EXPECT_EQ(store.getInt(c.key, 99), c.asInt);
        EXPECT_EQ(store.getFloat(c.key, 99.5f), c.asFloat);
        EXPECT_EQ(store.getString(c.key, "d"), c.asString);
    }
    // Asked again with the opposite default. A conversion of the nonzero -2.75 would give true, so
    // false can only be the default coming back.
    EXPECT_EQ(store.getBool("f", false), false);
    // NaN has no nearest int, so it gives the default instead of a limit.
    EXPECT_EQ(store.getInt("fnan", 99), 99);
    store.setFloat("fneg", -1e20f);
    // The lower end is clamped as well: -1e20 stops at INT_MIN.
    EXPECT_EQ(store.getInt("fneg"), INT_MIN);
}

// One way to spoil a store file. apply is a plain function pointer, so the lambdas in the table
// cannot capture anything and work from the path alone. They run after fillStore has closed its
// store, so no open connection is holding the file.
struct Damage {
    const char* name;
    // Turns the healthy multi-page store at path into a damaged one.
    void (*apply)(const std::string& path);
};

const Damage kDamages[] = {
    {"garbage bytes",
     [](const std::string& path) {
         std::string junk;
         // The fixed seed produces the same junk on every run, so a failure can be repeated.
         std::mt19937 rng(7);
         for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>(rng()));
         writeFile(path, junk);
     }},
    {"truncated to half",
     [](const std::string& path) {
         // The SQLite header at the start survives, so the file still looks like a database; the
         // damage is in the pages that are gone.
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
     }},
    {"header overwritten",
     [](const std::string& path) {
         std::string bytes = readFile(path);
         // SQLite's header is the first 100 bytes. The pages after it stay intact, so this case is
         // about a file that still holds its rows but can no longer be recognised.
         for (size_t i = 0; i < 100 && i < bytes.size(); ++i) bytes[i] = 'Z';
         writeFile(path, bytes);
     }},
    {"text file", [](const std::string& path) { writeFile(path, "theme=dark\nvolume=3\n"); }},
    {"another program's database",
     [](const std::string& path) {
         // Removed first so that SQLite starts a new file; otherwise the statement would run
         // against the store that fillStore made.
         std::filesystem::remove(path);
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         // A perfectly healthy SQLite file whose kv table has the columns a and b. Being readable
         // is not enough: the table must also have the expected shape, or the file is treated as
         // damaged.
         sqlite3_exec(db, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2);", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
     }},
    {"database without our table",
     [](const std::string& path) {
         // Again a healthy database, but with a foreign table only. The store does not add its own
         // table to such a file; it moves the file aside and begins a new one.
         std::filesystem::remove(path);
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE scores(n); INSERT INTO scores VALUES(1);", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
     }},
};

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndTheStoreStartsFromDefaults) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // A new folder for each case, so every one of them expects the suffix -1.
        TempDir caseDir;
        std::string p = caseDir.file("prefs.sqlite");
        fillStore(p, 200);
        damage.apply(p);
        // Taken before the store opens, because opening replaces the file at this path.
        std::string damagedBytes = readFile(p);
        logs.clear();

        {
            Prefs store(p);
            EXPECT_EQ(store.status(), Prefs::Status::Recovered);
            EXPECT_EQ(store.movedAsidePath(), p + ".damaged-1");
            // Compared as a bool so that a failure prints the short message instead of a large
            // block of binary data.
            EXPECT_TRUE(readFile(p + ".damaged-1") == damagedBytes) << "moved-aside bytes differ";
            EXPECT_TRUE(logs.contains("prefs: " + p + " is damaged"));
            EXPECT_TRUE(logs.contains("moved it aside to " + p + ".damaged-1"));
            // fillStore wrote key0, so its absence shows that the new store starts empty and
            // salvages no rows.
            EXPECT_FALSE(store.hasKey("key0"));
            EXPECT_EQ(store.getString("key0", "default"), "default");
            EXPECT_TRUE(store.setInt("after", 5));
        }
        Prefs reopened(p);
        // Recovered is reported only by the run that moved the file; the next one finds a healthy
        // store and reports Open.
        EXPECT_EQ(reopened.status(), Prefs::Status::Open);
        EXPECT_EQ(reopened.getInt("after"), 5);
    }
}

TEST_F(PrefsTest, EmptyFileIsAFreshStoreNotDamage) {
    // SQLite accepts a file of zero bytes as an empty database, so there is nothing worth keeping
    // and nothing to move aside.
    writeFile(path, "");
    Prefs store(path);
    EXPECT_EQ(store.status(), Prefs::Status::Open);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
    EXPECT_TRUE(store.setBool("k", true));
}

TEST_F(PrefsTest, LaterDamageNeverOverwritesAnEarlierMovedAsideFile) {
    writeFile(path + ".damaged-1", "first");
    writeFile(path + ".damaged-2-wal", "someone's log");
    writeFile(path,
              "not a database, round one........................................"
              "................................................................");
    {
        Prefs store(path);
        ASSERT_EQ(store.status(), Prefs::Status::Recovered);
        // -2 is taken by a stray log file, so the next free name is -3.
        EXPECT_EQ(store.movedAsidePath(), path + ".damaged-3");
    }
    // Overwrites the healthy store that round one left behind. The names -1 and -3 are now taken
    // by files and -2 by its log, so this round must get -4.
    writeFile(path, std::string(4096, '\x01'));
    {
        Prefs store(path);
        ASSERT_EQ(store.status(), Prefs::Status::Recovered);
        EXPECT_EQ(store.movedAsidePath(), path + ".damaged-4");
    }
    EXPECT_EQ(readFile(path + ".damaged-1"), "first");
    EXPECT_EQ(readFile(path + ".damaged-2-wal"), "someone's log");
    EXPECT_EQ(readFile(path + ".damaged-4"), std::string(4096, '\x01'));
}

TEST_F(PrefsTest, DamagedFileTakesItsWriteAheadLogAlong) {
    // A store killed without closing leaves its log; then the main file gets damaged.
    fillStore(path, 50);
    // SQLite finds a log by its name, the database path plus "-wal". Left in place, this one would
    // sit beside the new, unrelated database, so it has to move together with the main file and
    // under the same number.
    writeFile(path + "-wal", "a log that belongs to the damaged file");
    writeFile(path,
              "garbage garbage garbage garbage garbage garbage garbage garbage garbage "
              "garbage garbage garbage garbage garbage garbage garbage garbage garbage");
    Prefs store(path);
    ASSERT_EQ(store.status(), Prefs::Status::Recovered);
    EXPECT_EQ(readFile(path + ".damaged-1-wal"), "a log that belongs to the damaged file");
    // The new store must be able to save right after the move, with the old log out of its way.
    EXPECT_TRUE(store.setInt("k", 3));
    EXPECT_EQ(store.getInt("k"), 3);
}

TEST_F(PrefsTest, SecondStoreInTheSameProcessIsLockedOut) {
    Prefs first(path);
    ASSERT_TRUE(first.setInt("k", 1));
    // The lock also holds within one process, and the message still speaks of another running
    // copy.
    Prefs second(path);
    EXPECT_EQ(second.status(), Prefs::Status::Locked);
    EXPECT_TRUE(logs.contains("prefs: " + path + " is in use by another running copy"));
    // A locked file must not be mistaken for a damaged one: moving it would pull the file away
    // from the store that is using it.
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
    // The file holds k=1, but a locked-out store does not read it and gives the default.
    EXPECT_EQ(second.getInt("k", -1), -1);
    EXPECT_FALSE(second.setInt("k", 2));
    EXPECT_TRUE(first.setInt("k", 3));
    EXPECT_EQ(first.getInt("k"), 3);
}

TEST_F(PrefsTest, SecondRunningCopyFailsFastAndTouchesNothing) {
    int ready[2], release[2];
    // Both pipes must exist before the fork so that parent and child share them. Through ready the
    // child reports that it holds the store; through release the parent tells it to finish.
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opened after the fork, inside the child, because a SQLite connection must not be carried
        // across a fork.
        Prefs store(path);
        char c = store.setInt("owner", 1) ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);  // hold the store until the parent is done
        // Leaves without running destructors or the rest of the test run, which belong to the
        // parent.
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has opened the store and saved a value. Without this wait the parent
    // could open the file first and get the lock itself.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    {
        Prefs second(path);
        EXPECT_EQ(second.status(), Prefs::Status::Locked);
        EXPECT_TRUE(logs.contains("is in use by another running copy"));
        EXPECT_FALSE(second.setInt("owner", 2));
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
    (void)!write(release[1], "x", 1);
    int status = 0;
    // The child has to be gone, and its lock with it, before the store is opened again below.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));

    Prefs after(path);
    EXPECT_EQ(after.status(), Prefs::Status::Open);
    // Still the child's value: the refused set of 2 never reached the file.
    EXPECT_EQ(after.getInt("owner"), 1);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

TEST_F(PrefsTest, UnusableStoreReturnsDefaultsAndFailsEverySet) {
    // SQLite cannot open a folder as a database. This is the Failed status, distinct from damage
    // (Recovered) and from a busy file (Locked).
    std::filesystem::create_directories(path);  // a folder where the file should be
    Prefs store(path);
    EXPECT_EQ(store.status(), Prefs::Status::Failed);
    EXPECT_TRUE(logs.contains("prefs: cannot open " + path));
    EXPECT_EQ(store.getInt("k", 4), 4);
    EXPECT_FALSE(store.setInt("k", 5));
    EXPECT_FALSE(store.setString("k", "v"));
    EXPECT_TRUE(logs.contains("prefs: cannot save \"k\""));
    EXPECT_FALSE(store.flush());

    // Nothing installed: the shared store behaves the same way instead of crashing.
    EXPECT_FALSE(Prefs::shared().isUsable());
    EXPECT_EQ(Prefs::shared().getBool("k", true), true);
    EXPECT_FALSE(Prefs::shared().setBool("k", true));
}

TEST_F(PrefsTest, SharedIsTheInstalledStoreUntilItIsDestroyed) {
    {
        Prefs store(path);
        Prefs::install(&store);
        EXPECT_EQ(&Prefs::shared(), &store);
        EXPECT_TRUE(Prefs::shared().setInt("k", 9));
        EXPECT_TRUE(Prefs::shared().flush());
    }
    // Nobody calls install again; destroying the store is what withdraws it, so shared() does not
    // refer to a dead object.
    EXPECT_FALSE(Prefs::shared().isUsable());
    Prefs reopened(path);
    EXPECT_EQ(reopened.getInt("k"), 9);
}

TEST_F(PrefsTest, FailedWriteIsNeverReportedAsSuccess) {
    // A child process whose file-size limit the write must cross: the disk says no.
    {
        Prefs store(path);
        ASSERT_TRUE(store.setString("k", "before"));
    }
    // Measured after the store is closed, so the limit below is based on the size the file has at
    // rest.
    off_t size = static_cast<off_t>(std::filesystem::file_size(path));
    int results[2];
    ASSERT_EQ(pipe(results), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default, crossing the limit kills the process with this signal. Ignored, the write
        // fails with an error instead, which the store then has to report.
        signal(SIGXFSZ, SIG_IGN);
        LogCapture childLogs;
        Prefs store(path);
        // Set after opening, so the open itself is not restricted, and only in the child, because
        // a lowered hard limit cannot normally be raised again. The room left is 64 KiB, while the
        // write is 1 MiB: a file of 8192 bytes, for example, gets a limit of 73,728, which
        // 1,048,576 bytes must cross.
        rlimit limit{static_cast<rlim_t>(size + 64 * 1024), static_cast<rlim_t>(size + 64 * 1024)};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The child reports through the pipe because a failed expectation inside it would not
        // count in the parent's test result.
        char out[3];
        out[0] = store.isUsable() ? 'y' : 'n';
        out[1] = store.setString("k", std::string(1 << 20, 'z')) ? 'y' : 'n';
        out[2] = childLogs.contains("prefs: saving \"k\" to " + path + " failed") ? 'y' : 'n';
        (void)!write(results[1], out, 3);
        _exit(0);
    }
    char out[3] = {0, 0, 0};
    EXPECT_EQ(read(results[0], out, 3), 3);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(out[0], 'y');
    EXPECT_EQ(out[1], 'n') << "a write past the size limit was reported as saved";
    EXPECT_EQ(out[2], 'y');
    close(results[0]);
    close(results[1]);

    Prefs after(path);
    EXPECT_EQ(after.status(), Prefs::Status::Open);
    // A failed set leaves the earlier value in place, neither lost nor half overwritten.
    EXPECT_EQ(after.getString("k"), "before");
}

// Labelled slow by its name. A child writes 1, 2, 3... and reports each value once its setter
// returned; it is killed with SIGKILL at a random point. Every reported value must be on disk.
TEST_F(PrefsTest, EveryAcknowledgedValueSurvivesKillNine_slow) {
    // The seed fixes the chosen waits, but the scheduler still decides where in a round the kill
    // lands.
    std::mt19937 rng(20240611);
    int counterFloor = 0;  // what the last reopen found: it may never go back
    int textFloor = 0;
    for (int iteration = 0; iteration < 100; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            // The path is the same in all iterations, so each child opens what the previous killed
            // one left behind.
            Prefs store(path);
            // Each way of stopping early has its own exit code: 2 for an unusable store, 3 for a
            // failed set, 4 for a failed report. The parent prints it.
            if (!store.isUsable()) _exit(2);
            int value = store.getInt("counter", 0);
            for (;;) {
                // The order matters to the checks: counter is saved first, then text, and the
                // report goes out only after both setters returned. A kill between the two saves
                // leaves text behind counter, never ahead of it.
                ++value;
                if (!store.setInt("counter", value)) _exit(3);
                if (!store.setString("text", std::to_string(value))) _exit(3);
                if (write(acks[1], &value, sizeof value) != sizeof value) _exit(4);
            }
        }
        // The parent must close its copy of the write end. Otherwise the pipe would never reach
        // end of file after the child's death, and the reads that empty it would block forever.
        close(acks[1]);
        int waitFor = std::uniform_int_distribution<int>(0, 12)(rng);
        int lastAck = 0;
        for (int i = 0; i < waitFor; ++i) {
            int v = 0;
            // A short read means the child is gone; the check on its exit status below then tells
            // why.
            if (read(acks[0], &v, sizeof v) != sizeof v) break;
            lastAck = v;
        }
        // Up to 1.5 ms more, so that the kill does not always come right after a report but can
        // hit any step of a round.
        usleep(std::uniform_int_distribution<useconds_t>(0, 1500)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that called _exit has no signal status, so this separates the intended kill from
        // a writer that gave up.
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped on its own, exit " << WEXITSTATUS(status);
        // Reports sent before the kill can still be in the pipe. They were acknowledged too, so
        // they are read until the end and lastAck becomes the newest.
        int v = 0;
        while (read(acks[0], &v, sizeof v) == sizeof v) lastAck = v;
        close(acks[0]);

        Prefs store(path);
        // A leftover log from a killed writer is normal, so the reopen must report Open, not
        // Recovered.
        ASSERT_EQ(store.status(), Prefs::Status::Open);
        int counter = store.getInt("counter", -1);
        int text = std::stoi(store.getString("text", "0"));
        // Acknowledged means both values of that round were saved. The child may have been
        // killed after a commit but before its report: one round more is fine.
        EXPECT_GE(counter, std::max(lastAck, counterFloor));
        // Say the last report was 57 and the child died after saving counter 58 but before text:
        // counter is 58 and text 57, and both pass. A counter of 56 would be a lost value, and 59
        // would mean a round went unreported.
        EXPECT_LE(counter, std::max(lastAck, counterFloor) + 1);
        EXPECT_GE(text, std::max(lastAck, textFloor));
        EXPECT_LE(text, counter);  // each round writes the counter first
        // Carried over because a child may die before its first report. lastAck is then 0, and
        // only the floor shows that older values are still there.
        counterFloor = counter;
        textFloor = text;
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
}

}  // namespace
