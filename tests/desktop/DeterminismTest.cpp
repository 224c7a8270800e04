// The real program is a function of its seed and script: the same scripted matches played
// twice leave the same saved data and the same log, and a few seeds' outcomes are pinned so a
// change to the rules or to the order of random draws shows up here first.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "ProgramRun.h"
#include "SavedData.h"
#include "ScriptedMatches.h"
#include "support/TempDir.h"

namespace {

using desktop_testing::MatchOutcome;
using desktop_testing::matchOutcomes;
using desktop_testing::ProgramHome;
using desktop_testing::ProgramProcess;
using desktop_testing::readSavedData;
using desktop_testing::SavedData;

// 64-bit FNV-1a: small, stable from build to build, good enough to tell two texts apart.
uint64_t digest(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// One run of the program: the folders it used, what it saved, its log file and its output.
struct Played {
    testing_support::TempDir dir;
    ProgramHome home{dir.path()};
    int exitCode = -1;
    std::string output;
    std::string log;  // the log file, which has every line whatever the terminal shows
    SavedData saved;
    std::string dataDir() const { return home.dataDir(); }
};

void play(Played& run, unsigned seed, const std::string& script) {
    testing_support::writeFile(run.dir.file("play.txt"), script);
    ProgramProcess program;
    ASSERT_TRUE(program.start(
        {"--headless", "--no-render", "--seed", std::to_string(seed), "--start", "match", "--mode",
         "single", "--data-dir", run.dataDir(), "--script", run.dir.file("play.txt")},
        run.home.env()))
        << "cannot start " << desktop_testing::programPath();
    run.exitCode = program.wait();
    run.output = program.output();
    run.log = testing_support::readFile(run.home.logFile());
    run.saved = readSavedData(run.dataDir(), run.dir.file("scratch/"));
}

// The log with what depends on the moment or the place of the run taken out:
// - the data folder becomes <data>/, as the two runs use different temporary folders (the log
//   file opens after the line that names the resources folder);
// - the promotion download: its request fails on the HTTP worker thread, whose "http: ..."
//   line lands among the main thread's lines wherever the thread scheduler puts it, and the
//   answer's lines (response code, headers, "response failed", the error text with its
//   "after N ms") are logged in the first frame after the worker is done, which depends on
//   how fast the machine connects, not on the virtual clock. Nothing in a match reads them.
std::string comparableLog(const std::string& log, const std::string& dataDir) {
    static const std::regex promotion(
        "^(http: |response code: |responseHeader = |response failed$|error buffer: )");
    std::istringstream in(log);
    std::string line, out;
    while (std::getline(in, line)) {
        if (std::regex_search(line, promotion)) continue;
        for (size_t at; (at = line.find(dataDir)) != std::string::npos;)
            line.replace(at, dataDir.size(), "<data>/");
        out += line + "\n";
    }
    return out;
}

// Every row of the store in key order (the store is keyed, so this is all of it), with the
// game services' dates of unlocks and scores taken out: they are the moment of the run.
std::string storeRows(const SavedData& saved) {
    static const std::regex dated("^(desktop\\.games\\.unlocked_at|desktop\\.games\\.scores)$");
    static const std::regex seconds(" [0-9]+\n");
    std::string out;
    for (const auto& [key, value] : saved.store) {
        std::string v = value;
        if (std::regex_search(key, dated)) {
            v = std::regex_replace(v, seconds, " <when>\n");
        }
        out += key + "=" + v + "\n";
    }
    return out;
}

// The statistics rows without their date, which is the day the run happened on.
std::string statisticsRows(const SavedData& saved) {
    std::string out;
    for (const auto& row : saved.rows)
        out += std::to_string(row.id) + "|" + std::to_string(row.secondsPlayed) + "|" +
               std::to_string(row.score) + "\n";
    return out;
}

// The first line where two texts differ, to say what broke rather than only that it did.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        bool ha = static_cast<bool>(std::getline(x, la));
        bool hb = static_cast<bool>(std::getline(y, lb));
        if (!ha && !hb) return "no difference";
        if (!ha || !hb || la != lb)
            return "line " + std::to_string(n) + ": '" + (ha ? la : "<end>") + "' vs '" +
                   (hb ? lb : "<end>") + "'";
    }
}

TEST(Determinism, TheSameSeedAndScriptLeaveTheSameStoreStatisticsAndLog) {
    // Seed 1 with four matches, each after the first started by "PLAY AGAIN": two wins and two
    // losses, so the store, the statistics and the log all have something of every kind in them.
    const std::string script = desktop_testing::matchScript(4);
    Played first, second;
    play(first, 1, script);
    play(second, 1, script);
    for (const Played* run : {&first, &second}) {
        ASSERT_EQ(run->exitCode, 0) << run->output;
        // Not two empty runs agreeing: both played the matches and saved them.
        std::vector<MatchOutcome> outcomes = matchOutcomes(run->log);
        ASSERT_EQ(outcomes.size(), 4u) << run->log;
        EXPECT_EQ(outcomes[0].winner, "Player 1");
        EXPECT_EQ(outcomes[1].winner, "Player 1");
        EXPECT_EQ(outcomes[2].winner, "Computer");
        EXPECT_EQ(outcomes[3].winner, "Computer");
        EXPECT_EQ(run->saved.rows.size(), 2u);
        EXPECT_EQ(run->saved.storeInt("QMSettings_Coins", -1),
                  outcomes[0].coins + outcomes[1].coins);
    }

    struct Part {
        const char* what;
        std::string a, b;
    } parts[] = {
        {"key/value store", storeRows(first.saved), storeRows(second.saved)},
        {"statistics rows", statisticsRows(first.saved), statisticsRows(second.saved)},
        {"log", comparableLog(first.log, first.dataDir()),
         comparableLog(second.log, second.dataDir())},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.what);
        EXPECT_FALSE(part.a.empty());
        EXPECT_EQ(hex(digest(part.a)), hex(digest(part.b))) << firstDifference(part.a, part.b);
    }
}

// A seed's single match, played by the kick-every-0.4-s script.
struct PinnedMatch {
    unsigned seed;
    const char* winner;
    int points;
    int kicks;
};

// Which seeds win and lose is an accident of the random stream; what matters is that it does
// not move. A deliberate change to the rules or to the draws updates this table.
const PinnedMatch kPinnedMatches[] = {
    {1, "Player 1", 65, 9},  {3, "Computer", 0, 6},  {6, "Player 1", 102, 6},
    {7, "Player 1", 103, 5}, {10, "Computer", 0, 4},
};

class PinnedOutcome : public testing::TestWithParam<PinnedMatch> {};

TEST_P(PinnedOutcome, WinnerPointsAndKicksOfTheSeedsMatch) {
    const PinnedMatch& pinned = GetParam();
    Played run;
    play(run, pinned.seed, desktop_testing::matchScript(1));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<MatchOutcome> outcomes = matchOutcomes(run.log);
    ASSERT_EQ(outcomes.size(), 1u) << run.log;
    EXPECT_EQ(outcomes[0].winner, pinned.winner);
    EXPECT_EQ(outcomes[0].points, pinned.points);
    EXPECT_EQ(outcomes[0].kicks, pinned.kicks);
    // A win is saved as the pop-up counts it; a loss saves no row and no coins.
    const bool won = std::string(pinned.winner) == "Player 1";
    EXPECT_EQ(run.saved.rows.size(), won ? 1u : 0u);
    if (won && !run.saved.rows.empty()) {
        EXPECT_EQ(run.saved.rows[0].score, pinned.points);
    }
    EXPECT_EQ(run.saved.storeInt("QMSettings_Coins", 0), outcomes[0].coins);
    EXPECT_EQ(run.saved.storeInt("QMSettings_BestPoinst", 0), pinned.points);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PinnedOutcome, testing::ValuesIn(kPinnedMatches),
                         [](const testing::TestParamInfo<PinnedMatch>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
