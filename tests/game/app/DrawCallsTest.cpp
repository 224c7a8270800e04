// Draw calls on the game's own screens, from the renderer's counters: the home menu, a match
// under way, its pause pop-up and the end-of-match pop-up, as a headless run draws them and as
// the window does (which skips unchanged frames and drops quads off the frame first), on a
// screen of the design's shape and on a tall phone's at 4x art, where the match shows its
// panel too. Eight is the budget; the table pins what each screen takes today, so a change
// shows.
#include <gtest/gtest.h>

#include "support/game/ScreenTour.h"

using testing_support::GameStage;
using testing_support::TourScreen;

namespace {

struct DrawCase {
    TourScreen screen;
    const char* name;
    engine::Size frame;
    unsigned headless, window;
};

constexpr engine::Size kDesign{640, 852}, kTall{1080, 1920};

class DrawCalls : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawCalls, EachScreenStaysWithinItsDraws) {
    const DrawCase& c = GetParam();
    // Seed 7: the player wins the match that leads to the end pop-up.
    GameStage stage(c.frame, 7);
    if (!stage.hasGl()) GTEST_SKIP() << "no GL context";
    std::string error;
    ASSERT_TRUE(testing_support::openScreen(stage, c.screen, error)) << error;
    stage.runFrames(1);
    const engine::RenderStats headless = stage.renderer().lastFrameStats();
    stage.renderer().setSkipUnchangedFrames(true);
    stage.renderer().invalidate();
    stage.runFrames(1);
    const engine::RenderStats window = stage.renderer().lastFrameStats();
    EXPECT_LE(headless.drawCalls, 8u);
    EXPECT_LE(window.drawCalls, 8u);
    EXPECT_EQ(headless.drawCalls, c.headless);
    EXPECT_EQ(window.drawCalls, c.window);
    EXPECT_FALSE(window.skipped);
}

// Under a pop-up the paused match is one kept picture, drawn into once when the pop-up opens:
// a standing pop-up's frame is that picture and the pop-up's own draw.
INSTANTIATE_TEST_SUITE_P(Screens, DrawCalls,
                         ::testing::Values(DrawCase{TourScreen::Home, "home", kDesign, 7, 6},
                                           DrawCase{TourScreen::Match, "match", kDesign, 8, 8},
                                           DrawCase{TourScreen::Pause, "pause", kDesign, 2, 2},
                                           DrawCase{TourScreen::End, "end", kDesign, 2, 2},
                                           DrawCase{TourScreen::Home, "home_tall", kTall, 7, 6},
                                           DrawCase{TourScreen::Match, "match_tall", kTall, 8, 8},
                                           DrawCase{TourScreen::Pause, "pause_tall", kTall, 2, 2},
                                           DrawCase{TourScreen::End, "end_tall", kTall, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The tour opens one screen after another on the same stage, as the screen benchmark does.
TEST(ScreenTour, OpensAMatchAfterAMatch) {
    GameStage stage(kDesign, 7);
    std::string error;
    for (TourScreen screen : {TourScreen::Match, TourScreen::Pause, TourScreen::Match})
        ASSERT_TRUE(testing_support::openScreen(stage, screen, error)) << error;
    stage.runSeconds(1);
}
