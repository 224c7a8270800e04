// A single-player match played with a game controller alone, through the
// window's real event loop on SDL's offscreen driver: controller events are
// pushed into SDL's queue, the loop turns them into keys and the game's
// focus routes them. A kicks, Start pauses and Start again resumes, and on
// the end-of-match pop-up the D-pad moves the focus and B goes home.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/GlRenderer.h"
#include "engine/sdl/SdlEventLoop.h"
#include "engine/sdl/SdlWindowView.h"
#include "game/bridge/VideoAd.h"
#include "game/match/Leg.h"
#include "game/match/QMSceneGame.h"
#include "game/menu/QMSceneMenu.h"
#include "game/popups/PopUpEndGame.h"
#include "game/popups/QMPopUpPauseGame.h"
#include "game/progress/Params.h"
#include "game/progress/Share.h"
#include "game/progress/Statistics.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "support/game/GameStage.h"

using Quillmoor::Params;
using testing_support::GameStage;

namespace {

constexpr double kDt = 1.0 / 60;

class ControllerMatch : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!stage.hasGl()) GTEST_SKIP() << "no GL context";
        window = engine::SdlWindowView::create({320, 426}, false, "controller");
        if (!window) GTEST_SKIP() << "no window on this video driver";
        loop = std::make_unique<engine::SdlEventLoop>(*window, loopRenderer);
        loop->pumpEvents();  // what opening the window queued
        engine::Stage::shared().startLoop();
        // Only the routing is under test: the frames draw nothing.
        engine::Stage::shared().setRenderer(nullptr);
        Quillmoor::Statistics::destroyInstance();
        Quillmoor::Share::destroyInstance();
        VESPER::VideoAd::reset();
    }
    void TearDown() override {
        loop.reset();
        window.reset();
        VESPER::VideoAd::reset();
        Quillmoor::Statistics::destroyInstance();
        Quillmoor::Share::destroyInstance();
    }

    void button(Uint8 b) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.button = b;
            e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop->pumpEvents();
            loop->runFrame(kDt);
        }
    }
    bool framesUntil(const std::function<bool()>& done, int max) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    GameStage stage{{320, 426}, 3};
    std::unique_ptr<engine::SdlWindowView> window;
    engine::GlRenderer loopRenderer;  // the loop's; never drawn with here
    std::unique_ptr<engine::SdlEventLoop> loop;
};

TEST_F(ControllerMatch, AKicksStartPausesAndResumesAndBLeavesTheEndPopUpForHome) {
    Params::setGAMEMODE(SINGLE);
    Params::setTUTORIAL(false);
    engine::Scene* scene = stage.newScene();
    frames(1);
    QMSceneGame* game = QMSceneGame::create();
    ASSERT_NE(game, nullptr);
    scene->addChild(game);
    frames(160);  // the rock drops in, 3-2-1
    ASSERT_FALSE(game->isStopped());

    // A few kicks, then a pause in the middle of the match.
    int kicks = 0;
    for (; kicks < 4; ++kicks) {
        button(SDL_CONTROLLER_BUTTON_A);
        frames(24);
    }
    // A press while a leg swings through its kick neither kicks nor pauses.
    ASSERT_TRUE(framesUntil(
        [&] { return !game->getLegLeft()->isKicking() && !game->getLegRight()->isKicking(); },
        120));
    button(SDL_CONTROLLER_BUTTON_START);
    frames(1);
    EXPECT_TRUE(game->isStopped());
    ASSERT_TRUE(framesUntil([&] { return game->getPopUpPause()->isOpened(); }, 30));
    button(SDL_CONTROLLER_BUTTON_START);  // Start again: RESUME, then 3-2-1
    frames(1);
    EXPECT_FALSE(game->getPopUpPause()->isShowing());
    EXPECT_TRUE(game->isStopped());
    ASSERT_TRUE(framesUntil([&] { return !game->isStopped(); }, 120));

    // Kick on until the match is over.
    PopUpEndGame* end = game->getPopUpEndGame();
    for (; kicks < 80 && !end->isShowing(); ++kicks) {
        button(SDL_CONTROLLER_BUTTON_A);
        frames(24);
    }
    ASSERT_TRUE(end->isShowing()) << "no end of match after " << kicks << " kicks";
    ASSERT_TRUE(end->won) << "with this seed the player wins";
    // A kick pressed just after the end presses nothing.
    button(SDL_CONTROLLER_BUTTON_A);
    frames(30);
    EXPECT_TRUE(end->isShowing());
    frames(40);
    EXPECT_EQ(engine::Stage::shared().focus().getFocused(), end->buttonPlayAgain);
    button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    frames(1);
    EXPECT_NE(engine::Stage::shared().focus().getFocused(), end->buttonPlayAgain);
    button(SDL_CONTROLLER_BUTTON_B);
    frames(2);
    bool home = false;
    for (engine::Node* n : engine::Stage::shared().getScene()->getChildren())
        home = home || dynamic_cast<QMSceneMenu*>(n);
    EXPECT_TRUE(home);
}

}  // namespace
