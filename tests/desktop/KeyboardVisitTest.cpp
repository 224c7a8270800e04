// A whole visit played by keyboard alone on the real program, started as a
// player starts it (the intro, then the home screen): the EU notice, a page
// turn, the store (a rock bought and chosen), a match started from the play
// button and won, the end-of-match pop-up, home again, and Ctrl+Q. The script
// has only `wait` and `key` lines besides its screenshots; what the visit
// leaves in the data folder is read back.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "ProgramRun.h"
#include "engine/assets/Image.h"
#include "engine/services/Prefs.h"
#include "support/TempDir.h"

namespace {

bool isPng(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    engine::Image image;
    std::string error;
    return image.decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error);
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(KeyboardVisit, FromTheEuNoticeThroughTheStoreAndAWonMatchBackHomeAndOut) {
    testing_support::TempDir dir;
    {
        // Enough coins for the second rock (50).
        engine::Prefs store(dir.file(engine::Prefs::kDefaultFileName));
        ASSERT_TRUE(store.setInt("QMSettings_Coins", 60));
    }
    std::ofstream script(dir.file("visit.txt"));
    script << "wait 2.5\n"  // the intro, then the home screen's notice
           << "screenshot " << dir.file("notice.png") << "\n"
           << "key return\nwait 0.5\n"             // OK: the focus starts there
           << "key pageup\nwait 0.5\n"             // from the first page shown to the store
           << "key right\nkey return\nwait 0.3\n"  // the next rock: 50 coins
           << "key left\nwait 0.1\n"               // along the row to BUY
           << "screenshot " << dir.file("store.png") << "\n"
           << "key return\nwait 0.1\n"  // bought; SELECT takes its place
           << "key return\nwait 0.1\n"  // and chosen
           << "key escape\nwait 0.5\n"  // the main page, its play button
           << "key return\nwait 0.3\n"  // the game-mode pop-up
           << "key return\nwait 3\n";   // single player: the rock drops, 3-2-1
    for (int i = 0; i < 60; ++i) script << "key space\nwait 0.4\n";
    script << "screenshot " << dir.file("end.png") << "\n"
           << "key escape\nwait 0.5\n"  // the end pop-up's way back: home
           << "screenshot " << dir.file("home.png") << "\n"
           << "key ctrl+q\nwait 1\n"  // heard in the next frame, as every key is
           << "screenshot " << dir.file("after-quit.png") << "\n";
    script.close();

    desktop_testing::ProgramRun run =
        desktop_testing::runProgram("--headless --verbose --seed 1 --size 320x426 --script " +
                                    dir.file("visit.txt") + " --data-dir " + dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    EXPECT_EQ(count(out, "QMSceneMenu size"), 2) << "home at the start and after the match";
    ASSERT_NE(out.find("Player 1 win single mode"), std::string::npos) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("counting up score (\\d+), coins (\\d+)")));
    const int coins = std::stoi(m[2]);
    EXPECT_NE(out.find("stage: ctrl+q: quitting"), std::string::npos);

    {
        engine::Prefs store(dir.file(engine::Prefs::kDefaultFileName));
        EXPECT_TRUE(store.getBool("QMEUBOX_SHOWN", false));
        EXPECT_EQ(store.getString("Rock_Unlocked", ""), "1100000000000000000000000");
        EXPECT_EQ(store.getString("Rock_Selected", ""), "0100000000000000000000000");
        EXPECT_EQ(store.getInt("QMSettings_Coins", -1), 60 - 50 + coins);
    }
    for (const char* shot : {"notice.png", "store.png", "end.png", "home.png"})
        EXPECT_TRUE(isPng(dir.file(shot))) << shot;
    std::ifstream afterQuit(dir.file("after-quit.png"));
    EXPECT_FALSE(afterQuit.good()) << "nothing runs after ctrl+q";
}

}  // namespace
