// Every window shape shows the whole game: a frame wider than the game's
// shape draws the game at its full design height in the middle, with black
// bars left and right, exactly as a window of the game's own shape shows it.
#include <gtest/gtest.h>

#include "support/GlRequirement.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/TempDir.h"

namespace {

using desktop_testing::ProgramHome;
using desktop_testing::ProgramRun;
using desktop_testing::readPng;
using desktop_testing::runProgram;

engine::Image shoot(const std::string& start, const std::string& size) {
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    std::string mode = start == "match" ? " --mode single" : "";
    ProgramRun r = runProgram("--headless --seed 5 --start " + start + mode + " --frames 150 --size " +
                                  size + " --data-dir " + dir.path() + " --screenshot " +
                                  dir.file("shot.png"),
                              home.env());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return readPng(dir.file("shot.png"));
}

TEST(Landscape, AWideFrameShowsTheWholeGameBetweenBlackBars_slow) {
    // 1280 x 720: the picture is 540 x 720 (720 pixels for 426 points),
    // from x = 370; a 540 x 720 frame shows the same game edge to edge.
    struct Case {
        const char* start;  // the match: legs, rock, life bars, pause button; home: the EU notice
    } cases[] = {{"match"}, {"home"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        engine::Image wide = shoot(c.start, "1280x720");
        engine::Image tall = shoot(c.start, "540x720");
        ASSERT_EQ(wide.width(), 1280u);
        ASSERT_EQ(wide.height(), 720u);
        ASSERT_EQ(tall.width(), 540u);
        ASSERT_TRUE(desktop_testing::hasDetail(tall));
        int barPixels = 0, differing = 0;
        for (uint32_t y = 0; y < 720; ++y) {
            for (uint32_t x = 0; x < 1280; ++x) {
                const uint8_t* p = wide.pixel(x, y);
                if (x < 370 || x >= 910) {
                    barPixels += p[0] == 0 && p[1] == 0 && p[2] == 0;
                    continue;
                }
                const uint8_t* q = tall.pixel(x - 370, y);
                for (int k = 0; k < 3; ++k)
                    if (std::abs(int(p[k]) - int(q[k])) > 2) {
                        ++differing;
                        break;
                    }
            }
        }
        EXPECT_EQ(barPixels, 2 * 370 * 720) << "the bars are black";
        EXPECT_LT(differing, 540 * 720 / 500) << "the picture is the game of the game's own shape";
    }
}

TEST(Landscape, AWideWindowKeepsTheGamesShapeInItsPicture) {
    MARROWDALE_NEED_GL(testing_support::offscreenGlAvailable());  // a window that draws
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    ProgramRun r = desktop_testing::runWindowUntilClosed(
        {"--verbose", "--seed", "3", "--size", "1280x720", "--data-dir", dir.path(),
         "--screenshot", dir.file("last.png")},
        "desktop: playing in the window", home.env());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("gl: window 1280x720, picture 540x720 pixels"), std::string::npos)
        << r.output;
    engine::Image last = readPng(dir.file("last.png"));
    EXPECT_EQ(last.width(), 540u);
    EXPECT_EQ(last.height(), 720u);
}

}  // namespace
