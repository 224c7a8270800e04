// The real program killed with SIGKILL at random moments while a script wins matches, again and
// again on the same data folder (a few fresh ones in turn): what was saved before a kill is there
// after it, both SQLite files stay whole, and every start on the folder finds nothing wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "ProgramRun.h"
#include "SavedData.h"
#include "ScriptedMatches.h"
#include "game/progress/Coins.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using desktop_testing::endedMatches;
using desktop_testing::MatchOutcome;
using desktop_testing::matchOutcomes;
using desktop_testing::ProgramHome;
using desktop_testing::ProgramProcess;
using desktop_testing::readSavedData;
using desktop_testing::SavedData;

const char* const kCoinsKey = "QMSettings_Coins";
const char* const kBestKey = "QMSettings_BestPoinst";

// Verbose: the test reads the game's log lines on the terminal as they come.
std::vector<std::string> programArgs(unsigned seed, const std::string& dataDir,
                                     const std::string& script) {
    return {"--headless", "--no-render", "--verbose", "--seed", std::to_string(seed),
            "--start",    "match",       "--mode",    "single", "--data-dir",
            dataDir,      "--script",    script};
}

// What a start says when it finds a file damaged or cannot use it. "counting it as created"
// (a stats table made just before a kill, its flag not yet stored) is not among them: that is
// the start putting right what a kill left.
bool complainsAboutItsFiles(const std::string& output, std::string& line) {
    static const std::regex complaint(
        "(^|\n)([^\n]*(damaged|moved it aside|malformed|not a database|cannot open|"
        "open database failed|not recorded|is not open| failed \\()[^\n]*)");
    std::smatch m;
    if (!std::regex_search(output, m, complaint)) return false;
    line = m[2];
    return true;
}

// Files the kills left in the folder under names the game does not use for its own: a damaged
// file moved aside, or a picture cut short in its writing.
std::vector<std::string> strayFiles(const std::string& dataDir, const char* marker) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.find(marker) != std::string::npos) found.push_back(name);
    }
    return found;
}

// Everything the folder held before a run is still there after it, and every win the run got as
// far as counting up (its coins, best and row were saved by then) is in it too. A run can save
// no more than the wins it ended: no row without a win, no coins without a row.
void expectNothingLost(const SavedData& before, const SavedData& after, const std::string& output) {
    EXPECT_EQ(after.storeCheck, "ok") << "prefs.sqlite";
    EXPECT_EQ(after.statisticsCheck, "ok") << "qmstats.db";
    EXPECT_TRUE(after.hasStore || !before.hasStore) << "prefs.sqlite is gone";
    EXPECT_TRUE(after.hasStatistics || !before.hasStatistics) << "qmstats.db is gone";
    for (const auto& [key, value] : before.store)
        EXPECT_TRUE(after.store.count(key)) << "\"" << key << "\" (" << value << ") is gone";

    long long wonCoins = 0, wonBest = 0, wins = 0;
    for (const MatchOutcome& m : matchOutcomes(output)) {
        if (m.winner != "Player 1") continue;
        ++wins;
        wonCoins += m.coins;
        wonBest = std::max<long long>(wonBest, m.points);
    }
    const long long coinsBefore = before.storeInt(kCoinsKey),
                    coinsAfter = after.storeInt(kCoinsKey);
    EXPECT_GE(coinsAfter, coinsBefore + wonCoins) << "coins went down or a counted win's are lost";
    EXPECT_GE(after.storeInt(kBestKey), std::max(before.storeInt(kBestKey), wonBest))
        << "the best score went down or a counted win's is lost";

    // Rows keep their ids; a row of before must be the same row after.
    for (const auto& row : before.rows) {
        auto it = std::find_if(after.rows.begin(), after.rows.end(),
                               [&](const auto& r) { return r.id == row.id; });
        EXPECT_TRUE(it != after.rows.end() && *it == row)
            << "statistics row " << row.id << " (" << row.secondsPlayed << " s, " << row.score
            << " points) is gone or changed";
    }
    const long long lastId = before.rows.empty() ? 0 : before.rows.back().id;
    long long newRows = 0, newRowCoins = 0;
    for (const auto& row : after.rows) {
        if (row.id <= lastId) continue;
        ++newRows;
        newRowCoins += Quillmoor::Coins::getCoinsFromPoinst(static_cast<int>(row.score));
    }
    EXPECT_GE(newRows, wins) << "a counted win has no statistics row";
    EXPECT_LE(newRows, endedMatches(output, "Player 1")) << "a row for a win that never ended";
    EXPECT_LE(coinsAfter - coinsBefore, newRowCoins) << "coins for a win that has no row";
}

// One data folder played on and killed again and again, and what the test knows of it.
struct Folder {
    std::string dataDir;
    SavedData saved;                  // as read after the last run
    std::set<std::string> partsSeen;  // pictures cut short by a kill, to be gone after a start
};

TEST(ProgramUnderKillNine, NothingSavedBeforeAKillIsLostAndTheGameStartsAgain_slow) {
    testing_support::TempDir dir;
    const ProgramHome home(dir.path());
    const std::string scratch = dir.file("scratch/");
    const std::string script = dir.file("four.txt");
    const std::string oneMatch = dir.file("one.txt");
    testing_support::writeFile(script, desktop_testing::matchScript(4));
    testing_support::writeFile(oneMatch, desktop_testing::matchScript(1));

    // How long a start and a whole run take on this machine, only to spread the kill moments
    // over them; nothing is asserted about time.
    using Clock = std::chrono::steady_clock;
    long long startMicros = 0, runMicros = 0;
    {
        testing_support::TempDir probe;
        ProgramProcess program;
        const Clock::time_point t0 = Clock::now();
        ASSERT_TRUE(program.start(programArgs(1, probe.path(), script), home.env()));
        program.waitForOutput("start: match\n", 0);
        startMicros =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
        ASSERT_EQ(program.wait(), 0) << program.output();
        runMicros =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
        ASSERT_GE(matchOutcomes(program.output()).size(), 2u) << program.output();
    }

    std::mt19937 rng(20260611);
    auto uniform = [&rng](long long low, long long high) {
        return std::uniform_int_distribution<long long>(low, high)(rng);
    };

    // A start on the folder as a player's next session: a match with a seed that wins it, which
    // opens both files, must run to the end quietly and save its win.
    auto restart = [&](Folder& folder) {
        ProgramProcess program;
        ASSERT_TRUE(program.start(programArgs(7, folder.dataDir, oneMatch), home.env()));
        ASSERT_EQ(program.wait(), 0) << program.output();
        std::string complaint;
        EXPECT_FALSE(complainsAboutItsFiles(program.output(), complaint)) << complaint;
        std::vector<MatchOutcome> outcomes = matchOutcomes(program.output());
        ASSERT_EQ(outcomes.size(), 1u) << program.output();
        EXPECT_EQ(outcomes[0].winner, "Player 1");
        SavedData after = readSavedData(folder.dataDir, scratch);
        expectNothingLost(folder.saved, after, program.output());
        // What a kill left half written is gone, and the start left nothing of its own.
        for (const std::string& part : folder.partsSeen)
            EXPECT_FALSE(fs::exists(folder.dataDir + part)) << part << " outlived a start";
        EXPECT_EQ(strayFiles(folder.dataDir, ".part"), std::vector<std::string>{});
        folder.partsSeen.clear();
        folder.saved = after;
    };

    // One run of four matches killed at a random moment: just after a win's end, while its
    // coins, best and row are being written; anywhere in the start, while the files are opened
    // and checked; or anywhere at all. False when the run ended before the kill.
    auto killedRun = [&](Folder& folder, const std::string& trace) {
        const unsigned seed = static_cast<unsigned>(uniform(1, 60));
        const int kind = static_cast<int>(uniform(0, 9));
        std::string where;
        ProgramProcess program;
        EXPECT_TRUE(program.start(programArgs(seed, folder.dataDir, script), home.env()));
        if (kind < 5) {
            const long long nth = uniform(1, 3), delay = uniform(0, 5000);
            where = "win " + std::to_string(nth) + " + " + std::to_string(delay) + " us";
            const std::string ended = "Player 1 win single mode\n";
            size_t from = 0;
            bool reached = true;
            for (long long i = 0; i < nth && reached; ++i) {
                reached = program.waitForOutput(ended, from);
                if (reached) from = program.output().find(ended, from) + ended.size();
            }
            if (reached) program.readFor(delay);
        } else {
            const long long delay = uniform(0, kind < 7 ? startMicros : runMicros);
            where = std::to_string(delay) + " us";
            program.readFor(delay);
        }
        program.killNow();
        SCOPED_TRACE(trace + ", seed " + std::to_string(seed) + ", kill at " + where +
                     (program.wasKilled() ? "" : " (ended first)"));
        if (!program.wasKilled()) {
            EXPECT_EQ(program.wait(), 0) << program.output();
        }
        // Every run is a start on a folder that a kill left behind.
        std::string complaint;
        EXPECT_FALSE(complainsAboutItsFiles(program.output(), complaint)) << complaint;
        SavedData after = readSavedData(folder.dataDir, scratch);
        expectNothingLost(folder.saved, after, program.output());
        EXPECT_EQ(strayFiles(folder.dataDir, ".damaged"), std::vector<std::string>{});
        // Only a kill may leave a picture half written; a run that ended by itself finished it.
        for (const std::string& part : strayFiles(folder.dataDir, ".part")) {
            EXPECT_TRUE(program.wasKilled()) << part << " left by a run that was not killed";
            folder.partsSeen.insert(part);
        }
        folder.saved = after;
        return program.wasKilled();
    };

    // Several fresh folders, so that kills also land in a first start (the store created) and
    // a first win (the statistics file and its table created), not only in later sessions.
    const int kFolders = 5, kKillsPerFolder = 12;
    int kills = 0, runs = 0;
    for (int f = 0; f < kFolders && !testing::Test::HasFailure(); ++f) {
        Folder folder{dir.file("data-" + std::to_string(f) + "/"), {}, {}};
        for (int k = 0; k < kKillsPerFolder && runs < 4 * kFolders * kKillsPerFolder &&
                        !testing::Test::HasFailure();) {
            ++runs;
            const std::string trace =
                "folder " + std::to_string(f) + ", run " + std::to_string(runs);
            if (!killedRun(folder, trace)) continue;
            ++k;
            ++kills;
            if (k == kKillsPerFolder / 2) {
                SCOPED_TRACE(trace + ", the start after it");
                restart(folder);
            }
        }
        SCOPED_TRACE("folder " + std::to_string(f) + ", the last start");
        restart(folder);
        // The files as that quiet start left them.
        EXPECT_EQ(folder.saved.storeCheck, "ok");
        EXPECT_EQ(folder.saved.statisticsCheck, "ok");
        EXPECT_GT(folder.saved.rows.size(), 0u);
        EXPECT_GT(folder.saved.storeInt(kCoinsKey), 0);
    }
    if (!testing::Test::HasFailure()) {
        EXPECT_GE(kills, kFolders * kKillsPerFolder) << "in " << runs << " runs";
    }
}

}  // namespace
