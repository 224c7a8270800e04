// A single-player match played end to end by the real program: headless,
// a fixed seed, a script that taps through to a win and photographs the
// end-of-match pop-up; then the data folder it leaves is read back.
#include <gtest/gtest.h>

#include "support/GlRequirement.h"
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>

#include "engine/assets/Image.h"
#include "engine/services/Prefs.h"
#include "ProgramRun.h"
#include "support/TempDir.h"

namespace {

std::string run(const std::string& args, int* exitCode) {
    desktop_testing::ProgramRun r = desktop_testing::runProgram(args);
    *exitCode = r.exitCode;
    return r.output;
}

// Rows of the statistics table as "seconds/score".
std::vector<std::string> statisticsRows(const std::string& path) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << path;
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "select secondsplayed, score from stats", -1, &st, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.push_back(std::to_string(sqlite3_column_int(st, 0)) + "/" +
                           std::to_string(sqlite3_column_int(st, 1)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// The lines that win the seed-7 match: the rock drops in (1 s) and the
// countdown runs (1.5 s); then a tap on the field every 0.4 s kicks whenever
// it is the player's turn, and the player lands the last kick (about 9 s in).
std::string winningLines() {
    std::string lines = "wait 2.6\n";
    for (int i = 0; i < 40; ++i) lines += "key space\nwait 0.4\n";
    return lines;
}

TEST(MatchScript, TapsThroughToAWinAndLeavesTheCoinsTheBestAndTheStatisticsRow_slow) {
    MARROWDALE_NEED_GL(testing_support::offscreenGlAvailable());  // the program draws its frames
    testing_support::TempDir dir;
    // The rock drops in (1 s) and the countdown runs (1.5 s); then a tap on
    // the field every 0.4 s kicks whenever it is the player's turn. With this
    // seed the player lands the last kick (about 9 s in).
    std::ofstream script(dir.file("win.txt"));
    script << "wait 2.6\nscreenshot " << dir.file("swing.png") << "\n";
    for (int i = 0; i < 40; ++i) script << "key space\nwait 0.4\n";
    script << "screenshot " << dir.file("end.png") << "\nquit\n";
    script.close();

    int exitCode = -1;
    std::string out =
        run("--headless --verbose --seed 7 --size 320x426 --start match --mode single --script " +
                dir.file("win.txt") + " --data-dir " + dir.path(),
            &exitCode);
    ASSERT_EQ(exitCode, 0) << out;
    ASSERT_NE(out.find("Player 1 win single mode"), std::string::npos) << out;
    EXPECT_NE(out.find("Rock destroyed, end game"), std::string::npos);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("counting up score (\\d+), coins (\\d+)")));
    const int score = std::stoi(m[1]), coins = std::stoi(m[2]);
    EXPECT_GT(score, 0);
    EXPECT_EQ(coins, (score + 99) / 100);

    {
        engine::Prefs store(dir.file(engine::Prefs::kDefaultFileName));
        EXPECT_EQ(store.getInt("QMSettings_Coins", -1), coins);
        EXPECT_EQ(store.getInt("QMSettings_BestPoinst", -1), score);
        EXPECT_FALSE(store.getBool("QMSettings_Tutorial", true));  // the first win
    }
    std::vector<std::string> rows = statisticsRows(dir.file("qmstats.db"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("/" + std::to_string(score)), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].rfind("0/", 0), 0u) << "some play time is recorded: " << rows[0];

    for (const char* shot : {"swing.png", "end.png"}) {
        std::ifstream f(dir.file(shot), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        engine::Image image;
        std::string error;
        ASSERT_TRUE(
            image.decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error))
            << shot << ": " << error;
        EXPECT_EQ(image.width(), 320u);
    }
}

}  // namespace

namespace {

TEST(MatchScript, PlayAgainInTheFrameOfTheCoinVideoWaitsForTheVideoAndItsReward) {
    testing_support::TempDir dir;
    // The coin video and "PLAY AGAIN" in one frame, as a double click in a
    // slow frame would land them, before the video is on screen.
    std::ofstream script(dir.file("video.txt"));
    script << winningLines() << "tap 160 173\ntap 160 106\nwait 6\nscreenshot "
           << dir.file("reward.png") << "\nquit\n";
    script.close();

    int exitCode = -1;
    std::string out =
        run("--headless --verbose --seed 7 --size 320x426 --start match --mode single --script " +
                dir.file("video.txt") + " --data-dir " + dir.path(),
            &exitCode);
    ASSERT_EQ(exitCode, 0) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("counting up score (\\d+), coins (\\d+)")));
    const int coins = std::stoi(m[2]);
    const size_t video = out.find("plays a rewarded video");
    ASSERT_NE(video, std::string::npos) << out;
    // No next match started under the video: no turn was given after it.
    EXPECT_EQ(out.find("_turnP", video), std::string::npos) << out.substr(video);
    EXPECT_NE(out.find("VideoAdReward: Give Coins", video), std::string::npos);
    // The reward reached the wallet on top of the match's coins.
    engine::Prefs store(dir.file(engine::Prefs::kDefaultFileName));
    EXPECT_GT(store.getInt("QMSettings_Coins", -1), coins);
}

}  // namespace
