// What the real program leaves in the data folder when it ends the ordinary way, at a moment
// when it is still busy with a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "ScriptedMatches.h"
#include "engine/assets/Image.h"
#include "support/TempDir.h"

namespace {

using desktop_testing::ProgramHome;

TEST(Shutdown, AQuitJustAfterAWinFinishesTheSharePictureFirst) {
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    // Seed 7: the player's kick that breaks the rock is among the first 17; the quit follows
    // within 0.4 s of play, a millisecond or so of real time, while the share picture of the
    // win is still being encoded and written on its worker thread.
    std::string script = "wait 2.6\n";
    for (int i = 0; i < 17; ++i) script += "key space\nwait 0.4\n";
    testing_support::writeFile(dir.file("play.txt"), script + "quit\n");
    desktop_testing::ProgramRun r = desktop_testing::runProgram(
        "--headless --no-render --verbose --seed 7 --start match --mode single --data-dir " +
            home.dataDir() + " --script " + dir.file("play.txt"),
        home.env());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(desktop_testing::endedMatches(r.output, "Player 1"), 1) << r.output;

    const std::string picture = home.dataDir() + "snapshot.png";
    EXPECT_FALSE(std::filesystem::exists(picture + engine::Image::kUnfinishedSuffix));
    std::string bytes = testing_support::readFile(picture);
    engine::Image image;
    std::string error;
    EXPECT_TRUE(
        image.decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error))
        << picture << ": " << error;
}

}  // namespace
