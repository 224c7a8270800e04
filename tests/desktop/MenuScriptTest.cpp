// The home screen played by the real program, headless, with taps that land in one frame as a
// double click in a slow frame would: the prize box pays once a wait, and BUY pays once.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "ProgramRun.h"
#include "engine/services/Prefs.h"
#include "support/TempDir.h"

namespace {

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// At 320 x 426: close the data-use notice, swipe right twice to the prize page, open the box
// and wait for the prize to show.
const std::string kToTheOpenBox =
    "wait 0.5\ntap 245 128\nwait 0.5\n"
    "press 100 200\nmove 150 200\nmove 250 200\nrelease 250 200\nwait 0.5\n"
    "press 100 200\nmove 150 200\nmove 250 200\nrelease 250 200\nwait 0.5\n"
    "tap 160 213\nwait 1.5\n";
// The close icon and the box in one frame.
const std::string kCloseAndTapTheBox = "tap 288 395\ntap 160 213\nwait 1.5\n";

desktop_testing::ProgramRun play(const testing_support::TempDir& dir, const std::string& lines) {
    std::ofstream(dir.file("menu.txt")) << lines << "quit\n";
    return desktop_testing::runProgram(
        "--headless --verbose --no-render --seed 12 --size 320x426 --start home --data-dir " +
            dir.path() +
        " --script " + dir.file("menu.txt"));
}

TEST(MenuScript, TheBoxPaysOnceAWaitWhenTheCloseAndTheBoxAreTappedInOneFrame) {
    testing_support::TempDir dir;
    desktop_testing::ProgramRun r = play(dir, kToTheOpenBox + kCloseAndTapTheBox);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_NE(r.output.find("prize->x tap"), std::string::npos) << r.output;
    EXPECT_EQ(countOf(r.output, "PrizeManager::givePrize end"), 1) << r.output;
}

TEST(MenuScript, TwoTapsOnBuyInOneFramePayOnce) {
    testing_support::TempDir dir;
    desktop_testing::ProgramRun r =
        play(dir, kToTheOpenBox +
                      // Six hours on, the next box; then to the store, the next rock, BUY twice.
                      "tap 288 395\nclock +21600\nwait 0.5\ntap 160 213\nwait 1.5\n"
                      "tap 288 395\nwait 0.5\n"
                      "press 250 200\nmove 150 200\nmove 50 200\nrelease 50 200\nwait 0.5\n"
                      "tap 288 98\nwait 0.5\ntap 160 98\ntap 160 98\nwait 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(countOf(r.output, "PrizeManager::givePrize end"), 2) << r.output;
    std::smatch m;
    std::string last = r.output.substr(r.output.rfind("PrizeManager::givePrize end"));
    ASSERT_TRUE(std::regex_search(last, m, std::regex("COINS = (\\d+)")));
    const int total = std::stoi(m[1]);
    ASSERT_GE(total, 100) << "this seed's two prizes must pay for the rock twice over";

    engine::Prefs store(dir.file(engine::Prefs::kDefaultFileName));
    EXPECT_EQ(store.getInt("QMSettings_Coins", -1), total - 50);  // rock 1 costs 50, once
    EXPECT_EQ(store.getString("Rock_Unlocked", "").substr(0, 2), "11");
}

}  // namespace
