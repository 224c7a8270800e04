// Whole matches on the headless stage, played by timed taps: the drop-in and
// the countdown, kicks and their points, turns, the computer's play, the
// endings of both modes, the continue offer, pause and resume, "PLAY AGAIN",
// the tutorial hint, play time and the desktop keys.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "game/bridge/AdColony.h"
#include "game/bridge/VideoAd.h"
#include "game/match/ComputerAI.h"
#include "game/match/KickOMeter.h"
#include "game/match/Leg.h"
#include "game/match/LiveBar.h"
#include "game/match/QMSceneGame.h"
#include "game/match/Rock.h"
#include "game/menu/QMSceneMenu.h"
#include "game/popups/PopUpEndGame.h"
#include "game/popups/PopUpGiveSomeLife.h"
#include "game/popups/QMPopUpPauseGame.h"
#include "game/progress/Coins.h"
#include "game/progress/Params.h"
#include "game/progress/Points.h"
#include "game/progress/Share.h"
#include "game/progress/Statistics.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "support/game/GameStage.h"

using Quillmoor::Params;
using Quillmoor::Points;
using testing_support::GameStage;

namespace {

constexpr engine::Vec2 kField{160, 100};  // the playing field, away from every button

class MatchScene : public ::testing::Test {
  protected:
    void SetUp() override {
        // Nothing here looks at pictures, and drawing is most of a frame's
        // cost: the frames run without it (a share picture saves blank).
        engine::Stage::shared().setRenderer(nullptr);
        Quillmoor::Coins::_setupDone = false;
        Quillmoor::Statistics::destroyInstance();
        Quillmoor::Share::destroyInstance();
        VESPER::VideoAd::reset();
    }
    void TearDown() override {
        VESPER::VideoAd::reset();
        Quillmoor::Statistics::destroyInstance();
        Quillmoor::Share::destroyInstance();
    }

    // A new match scene on screen, the rock dropping in.
    QMSceneGame* newMatch(GAMEMODE mode, int rockType = 0) {
        Params::setGAMEMODE(mode);
        Rock::selectRockWithType(static_cast<RockType>(rockType));
        // The last match scene goes at the end of this frame, and with it the
        // pop-ups and the meter, which the new match builds afresh.
        engine::Scene* scene = stage.newScene();
        stage.runFrames(1);
        game = QMSceneGame::create();
        scene->addChild(game);
        return game;
    }
    // Runs frames until the condition holds; false after maxFrames.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            stage.runFrames(1);
        }
        return done();
    }
    // Lets the countdown finish with the first turn going to the side asked
    // for: the turn draw is the first random draw after the last digit.
    void playUntilFirstTurn(bool p1First) {
        ASSERT_TRUE(runUntil([&] { return game->getCounterLabel()->getString() == "1"; }));
        unsigned seed = 1;
        for (;; ++seed) {
            engine::Random::seed(seed);
            if ((engine::Random::integer(0, 9) % 2 == 0) == p1First) break;
        }
        engine::Random::seed(seed);
        Leg* leg = p1First ? game->getLegLeft() : game->getLegRight();
        ASSERT_TRUE(runUntil([&] { return leg->isWaitingForKick(); }));
        ASSERT_EQ(game->isTurnP1(), p1First);
        ASSERT_EQ(game->isTurnP2(), !p1First);
    }
    QMSceneGame* startMatch(GAMEMODE mode, bool p1First, int rockType = 0) {
        newMatch(mode, rockType);
        playUntilFirstTurn(p1First);
        return game;
    }
    // Holds the swing at a rotation for a frame, so the leg has copied it.
    void holdSwing(Leg* leg, float rotation) {
        leg->getSwing()->stopAllActions();
        leg->getSwing()->setRotation(rotation);
        stage.runFrames(1);
    }
    void tap(engine::Vec2 at) {
        stage.runner().tap(at);
        stage.runFrames(1);
    }
    void key(const std::string& name) {
        stage.runner().key(name);
        stage.runFrames(1);
    }
    // A kick at a rotation, then on until the turn has passed (the frame
    // after the rock's just-hit flag).
    void kickAndJudge(Leg* leg, float rotation) {
        holdSwing(leg, rotation);
        tap(kField);
        ASSERT_TRUE(leg->isTouched());
        ASSERT_TRUE(runUntil([&] { return game->getRock()->getJustHitted(); }));
        stage.runFrames(1);
    }
    engine::Vec2 centreOf(QMButton* button) { return button->toWorld({0, 0}); }
    void pressButton(QMButton* button) { tap(centreOf(button)); }
    // The pop-up has finished opening.
    void waitOpen(QMPopUp* popUp) {
        ASSERT_TRUE(runUntil([&] { return popUp->isOpened(); }, 30));
    }
    // A leg or rock with less life, without a hit of its own.
    static void lowerLife(Hittable* h, float by) { h->Hittable::hitLife(by); }

    GameStage stage;
    QMSceneGame* game = nullptr;
};

TEST_F(MatchScene, StartsWithTheDropInThenTheCountdownThenTheFirstTurn) {
    newMatch(SINGLE);
    stage.runFrames(1);
    EXPECT_TRUE(game->isStopped());
    EXPECT_FLOAT_EQ(game->getCounterLabel()->getScale(), 0);
    EXPECT_EQ(game->getLiveBarP2()->nameLabel->getString(), "COMPUTER");
    EXPECT_EQ(game->getLiveBarRock()->nameLabel->getString(), "GRAPHITE");
    stage.runSeconds(1.0);  // the rock has landed
    EXPECT_FLOAT_EQ(game->getRock()->getPositionY(), 426 - 320);
    EXPECT_TRUE(game->isStopped());
    EXPECT_GT(game->getCounterLabel()->getScale(), 0);

    // Asking again while the countdown runs does not restart it.
    stage.runSeconds(0.6);
    EXPECT_EQ(game->getCounterLabel()->getString(), "2");
    stage.runSeconds(0.95);
    EXPECT_FALSE(game->isStopped());
    EXPECT_TRUE(game->isTurnsReady());
    EXPECT_NE(game->isTurnP1(), game->isTurnP2());
    EXPECT_EQ(game->getCounterLabel()->getString(), "3");
    EXPECT_FLOAT_EQ(game->getCounterLabel()->getScale(), 0);
    // Once running, the countdown does nothing.
    game->startCounter(true);
    stage.runSeconds(2);
    EXPECT_FLOAT_EQ(game->getCounterLabel()->getScale(), 0);
    EXPECT_EQ(Points::getPoints(), 0);

    newMatch(TWO);
    EXPECT_EQ(game->getLiveBarP2()->nameLabel->getString(), "PLAYER 2");
}

TEST_F(MatchScene, KickForceGivesPointsByTheRockTypeAndLandsHalfASecondAfterTheTap) {
    struct Case {
        GAMEMODE mode;
        int rockType;
        float rotation;
        int points;
    } cases[] = {{SINGLE, 3, 30, 128}, {TWO, 3, 30, 128}, {SINGLE, 0, 0, 0}, {SINGLE, 5, 20, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        startMatch(c.mode, true, c.rockType);
        Leg* left = game->getLegLeft();
        Rock* rock = game->getRock();
        const float life = rock->getLife();
        const float force = left->forceForRotation(c.rotation, nullptr);
        holdSwing(left, c.rotation);
        tap(kField);
        EXPECT_EQ(Points::getPoints(), c.points);
        EXPECT_TRUE(left->isKicking());
        stage.runFrames(29);
        EXPECT_FLOAT_EQ(rock->getLife(), life);
        stage.runFrames(1);  // 0.5 s after the tap
        EXPECT_FLOAT_EQ(rock->getLife(), life - force);
        EXPECT_FALSE(left->isKicking());
        EXPECT_FALSE(game->getKickOMeter()->isVisible());  // hidden 0.2 s after the tap

        // The turn passes in the frame after the rock's just-hit flag.
        ASSERT_TRUE(runUntil([&] { return rock->getJustHitted(); }));
        EXPECT_TRUE(game->isTurnP1());
        stage.runFrames(1);
        EXPECT_FALSE(rock->getJustHitted());
        EXPECT_FALSE(game->isTurnP1());
        EXPECT_TRUE(game->isTurnP2());
        EXPECT_FLOAT_EQ(game->getLiveBarRock()->percentage, rock->getPercentLifeLeft());
        // The right leg's swing starts one frame later.
        EXPECT_FALSE(game->getLegRight()->isWaitingForKick());
        stage.runFrames(1);
        EXPECT_TRUE(game->getLegRight()->isWaitingForKick());
        EXPECT_TRUE(game->getKickOMeter()->isVisible());
        EXPECT_FLOAT_EQ(game->getKickOMeter()->getScaleX(), -1);
    }
}

TEST_F(MatchScene, TapsThatDoNotKick) {
    newMatch(SINGLE);
    // During the countdown: claimed, nothing happens.
    ASSERT_TRUE(runUntil([&] { return game->getCounterLabel()->getScale() > 0; }));
    engine::Touch field{0, kField, kField, kField};
    EXPECT_TRUE(game->onTouchBegan(field));
    game->onTouchEnded(field);
    EXPECT_FALSE(game->getLegLeft()->isTouched());

    playUntilFirstTurn(true);
    Leg* left = game->getLegLeft();
    holdSwing(left, 10);
    tap(kField);
    ASSERT_TRUE(left->isKicking());
    // During the kick's motion: not claimed, neither a kick nor the pause button.
    EXPECT_FALSE(game->onTouchBegan(field));
    engine::Vec2 pause = centreOf(game->getButtonPause());
    engine::Touch onPause{0, pause, pause, pause};
    EXPECT_FALSE(game->onTouchBegan(onPause));
    EXPECT_FALSE(game->getButtonPause()->isSelected());
    // After the impact, in the same turn: claimed, no second kick.
    ASSERT_TRUE(runUntil([&] { return !left->isKicking(); }));
    ASSERT_TRUE(game->isTurnP1());
    const float life = game->getRock()->getLife();
    EXPECT_TRUE(game->onTouchBegan(field));
    game->onTouchEnded(field);

    // The computer's turn: claimed, the right leg is left alone.
    ASSERT_TRUE(
        runUntil([&] { return game->isTurnP2() && game->getLegRight()->isWaitingForKick(); }));
    EXPECT_FLOAT_EQ(game->getRock()->getLife(), life);
    EXPECT_EQ(Points::getPoints(), 10);
    EXPECT_TRUE(game->onTouchBegan(field));
    game->onTouchEnded(field);
    EXPECT_FALSE(game->getLegRight()->isTouched());
}

TEST_F(MatchScene, TheComputerWaitsThenKicksInsideItsWindowAndEarnsNothing) {
    for (int rockType : {0, 24}) {
        SCOPED_TRACE(rockType);
        startMatch(SINGLE, false, rockType);
        Leg* right = game->getLegRight();
        ASSERT_TRUE(game->isComputerDecided());  // in the turn's first frame
        const int decision = game->getComputerDecision();
        const float delay = game->getComputerDelay();
        EXPECT_GE(delay, 0.3f - 1.0f / 60);  // that frame already counts
        EXPECT_LT(delay, 2.0f);
        int frames = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                ++frames;
                return right->isTouched();
            },
            1200));
        EXPECT_GE((frames + 1) / 60.0f, delay);
        const float r = right->getKickingLegRotation();
        const float t = static_cast<float>(rockType);
        const float low[] = {t * 0.5f + 2, 21, 41}, high[] = {18, 39 - t * 0.5f, 59 - t * 0.5f};
        EXPECT_GE(r, low[decision]) << "decision " << decision;
        EXPECT_LE(r, high[decision]) << "decision " << decision;
        EXPECT_EQ(Points::getPoints(), 0);
        // The turn goes back to player 1 after the hit.
        ASSERT_TRUE(runUntil([&] { return game->isTurnP1(); }));
        EXPECT_FALSE(game->isTurnP2());
    }
}

TEST_F(MatchScene, AKickThatBreaksTheRockWinsEvenWhenItBeatsTheKicker) {
    startMatch(SINGLE, true);
    lowerLife(game->getRock(), 100);    // 20 of 120 left
    lowerLife(game->getLegLeft(), 70);  // 30 left: a kick at 30 costs 31.25
    kickAndJudge(game->getLegLeft(), 30);
    EXPECT_LE(game->getLegLeft()->getPercentLifeLeft(), 0);
    auto& log = stage.env().log();
    EXPECT_EQ(log.count("Player 1 Wins!"), 1);
    EXPECT_EQ(log.count("Player 1 win single mode"), 1);
    EXPECT_EQ(log.count("Rock destroyed, end game"), 1);
    EXPECT_EQ(log.count("Player 1 died, end game now"), 0);
    EXPECT_TRUE(game->isStopped());
    EXPECT_FALSE(game->isTurnP1() || game->isTurnP2());
    EXPECT_TRUE(game->getPopUpEndGame()->won);
    EXPECT_EQ(game->getPopUpEndGame()->score, 32);
    EXPECT_FALSE(game->getPopUpContinue()->isOpened());
}

TEST_F(MatchScene, WithTheComputersLegBeatenPlayerOneKicksEveryTurn) {
    startMatch(SINGLE, true, 24);
    lowerLife(game->getLegRight(), 100);
    for (int turn = 0; turn < 2; ++turn) {
        Leg* left = game->getLegLeft();
        ASSERT_TRUE(runUntil([&] { return left->isWaitingForKick() && !left->isTouched(); }));
        kickAndJudge(left, 10);
        EXPECT_TRUE(game->isTurnP1());
        EXPECT_FALSE(game->isTurnP2());
    }
    EXPECT_FALSE(game->isStopped());
    EXPECT_FALSE(game->getLegRight()->isTouched());
}

TEST_F(MatchScene, TheComputerBreakingTheRockIsALoss) {
    startMatch(SINGLE, false);
    lowerLife(game->getRock(), 119.5f);
    ASSERT_TRUE(runUntil([&] { return game->isStopped(); }, 1200));
    EXPECT_EQ(stage.env().log().count("Computer win single mode"), 1);
    EXPECT_EQ(stage.env().log().count("Rock destroyed, end game"), 1);
    waitOpen(game->getPopUpEndGame());
    EXPECT_EQ(game->getPopUpEndGame()->titleLabel->getString(), "YOU LOSE");
    EXPECT_FALSE(game->getPopUpContinue()->isOpened());
}

TEST_F(MatchScene, TwoPlayerEndings) {
    struct Case {
        const char* name;
        bool p1First;
        float rockLifeLeft, leftLife, rightLife;
        float rotations[3];  // kicks in turn order; 0 ends the list
        const char* winnerLine;
        const char* title;
    } cases[] = {
        {"player 1 breaks", true, 10, 100, 100, {30, 0, 0}, "WINNER: PLAYER1", "PLAYER 1 WINS"},
        {"player 2 breaks", false, 10, 100, 100, {30, 0, 0}, "WINNER: PLAYER2", "PLAYER 2 WINS"},
        // Player 1 is beaten by its own kick; player 2 kicks on alone and is
        // beaten too: the rock wins.
        {"rock", true, 3900, 10, 50, {30, 10, 60}, "WINNER: ROCK", "ROCK WINS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage.env().log().clear();
        startMatch(TWO, c.p1First, 24);
        Rock* rock = game->getRock();
        lowerLife(rock, rock->getLife() - c.rockLifeLeft);
        lowerLife(game->getLegLeft(), 100 - c.leftLife);
        lowerLife(game->getLegRight(), 100 - c.rightLife);
        for (float r : c.rotations) {
            if (r == 0) break;
            Leg* leg = game->isTurnP1() ? game->getLegLeft() : game->getLegRight();
            ASSERT_TRUE(runUntil([&] { return leg->isWaitingForKick() && !leg->isTouched(); }));
            kickAndJudge(leg, r);
            if (std::string(c.name) == "rock" && r == 10) {
                // With player 1 beaten, the turn stays with player 2.
                EXPECT_TRUE(game->isTurnP2());
            }
        }
        EXPECT_EQ(stage.env().log().count(c.winnerLine), 1);
        EXPECT_TRUE(game->isStopped());
        waitOpen(game->getPopUpEndGame());
        EXPECT_EQ(game->getPopUpEndGame()->titleLabel->getString(), c.title);
        EXPECT_FALSE(game->getPopUpEndGame()->scoreLabel->isVisible());
    }
}

TEST_F(MatchScene, TheContinueOfferIsMadeAtEveryOtherBeatenLegLoss) {
    VESPER::AdColony::AVAILABLE = true;
    startMatch(SINGLE, true);
    PopUpGiveSomeLife* offer = game->getPopUpContinue();
    PopUpEndGame* end = game->getPopUpEndGame();
    auto dieOnce = [&] {
        ASSERT_TRUE(
            runUntil([&] { return game->isTurnP1() && game->getLegLeft()->isWaitingForKick(); }));
        lowerLife(game->getLegLeft(), game->getLegLeft()->getLife() - 10);
        kickAndJudge(game->getLegLeft(), 30);
        EXPECT_GT(game->getRock()->getPercentLifeLeft(), 0);
        EXPECT_TRUE(stage.env().log().contains("Player 1 died, end game now"));
    };
    auto playAgain = [&] {
        waitOpen(end);
        pressButton(end->buttonPlayAgain);
        playUntilFirstTurn(true);
    };

    dieOnce();
    waitOpen(offer);
    EXPECT_FALSE(game->getContinueOffer());
    EXPECT_FALSE(end->isOpened());
    pressButton(offer->buttonNo);
    waitOpen(end);
    EXPECT_EQ(end->titleLabel->getString(), "YOU LOSE");
    stage.runSeconds(0.3);
    EXPECT_FALSE(offer->isOpened());

    // The next such loss, in a later match of this scene, goes straight to
    // the end pop-up and re-arms the offer.
    playAgain();
    dieOnce();
    waitOpen(end);
    EXPECT_FALSE(offer->isOpened());
    EXPECT_TRUE(game->getContinueOffer());

    playAgain();
    dieOnce();
    waitOpen(offer);

    // With the video-ads setting off there is no offer (and it stays armed).
    newMatch(SINGLE);
    Params::setADSVIDEO(false);
    playUntilFirstTurn(true);
    dieOnce();
    waitOpen(game->getPopUpEndGame());
    EXPECT_TRUE(game->getContinueOffer());
}

TEST_F(MatchScene, ContinueAfterTheVideoGivesLifeAndTheComputerKicksNext) {
    VESPER::AdColony::AVAILABLE = true;
    startMatch(SINGLE, true);
    Leg* left = game->getLegLeft();
    lowerLife(left, 90);
    kickAndJudge(left, 30);
    PopUpGiveSomeLife* offer = game->getPopUpContinue();
    waitOpen(offer);
    pressButton(offer->buttonVideo);
    EXPECT_TRUE(VESPER::VideoAd::isShowingVideoAd());
    EXPECT_EQ(VESPER::VideoAd::VIDEO_AD_REWARD, VESPER::CONTINUE_GAME);
    // AdColony's order: the video is gone, then the reward.
    VESPER::VideoAd::endVideoAd();
    VESPER::VideoAd::giveReward("adcolony");
    EXPECT_TRUE(offer->buttonContinue->isVisible());
    EXPECT_FLOAT_EQ(left->getLife(), 0);  // nothing until "CONTINUE" is released
    pressButton(offer->buttonContinue);

    EXPECT_GE(left->getLife(), 20);
    EXPECT_LT(left->getLife(), 50);
    EXPECT_FALSE(left->getCast()->isVisible());
    EXPECT_FLOAT_EQ(game->getLiveBarP1()->percentage, left->getPercentLifeLeft());
    EXPECT_FALSE(game->isStopped());  // no countdown
    EXPECT_TRUE(game->isTurnP2());
    EXPECT_FALSE(game->isTurnP1());
    stage.runSeconds(0.3);
    EXPECT_FALSE(offer->isOpened());
    EXPECT_TRUE(game->getLegRight()->isWaitingForKick());
}

// A computer beaten by its own strong kicks never kicks again, not even as
// the turn after a continue: the player kicks on alone.
TEST_F(MatchScene, ContinueWithTheComputersLegBeatenGivesTheTurnToPlayerOne) {
    VESPER::AdColony::AVAILABLE = true;
    startMatch(SINGLE, true, 24);
    Leg* left = game->getLegLeft();
    Leg* right = game->getLegRight();
    lowerLife(right, 100);
    lowerLife(left, 90);
    kickAndJudge(left, 30);
    PopUpGiveSomeLife* offer = game->getPopUpContinue();
    waitOpen(offer);
    pressButton(offer->buttonVideo);
    VESPER::VideoAd::endVideoAd();
    VESPER::VideoAd::giveReward("adcolony");
    pressButton(offer->buttonContinue);

    EXPECT_FALSE(game->isStopped());
    EXPECT_TRUE(game->isTurnP1());
    EXPECT_FALSE(game->isTurnP2());
    ASSERT_TRUE(runUntil([&] { return left->isWaitingForKick() && !left->isTouched(); }));
    stage.runSeconds(3);  // longer than any computer delay
    EXPECT_FALSE(right->isWaitingForKick());
    EXPECT_FALSE(right->isTouched());
    EXPECT_FALSE(game->isMatchOver());
}

TEST_F(MatchScene, NothingRunsUnderTheCoinVideoAndItsRewardIsPaidOnTheEndPopUp) {
    VESPER::AdColony::AVAILABLE = true;
    startMatch(SINGLE, true, 2);
    lowerLife(game->getRock(), 230);
    kickAndJudge(game->getLegLeft(), 15);
    PopUpEndGame* end = game->getPopUpEndGame();
    waitOpen(end);
    ASSERT_TRUE(end->buttonVideo->isVisible());
    engine::Ref<Rock> rock(game->getRock());
    const int offer = end->offer;
    const unsigned before = Quillmoor::Coins::getCoinsAvailable();
    const int matchCoins = end->coins;

    // The coin video, then "PLAY AGAIN" in the same frame, before the video
    // is on screen.
    stage.runner().tap(centreOf(end->buttonVideo));
    stage.runner().tap(centreOf(end->buttonPlayAgain));
    stage.runFrames(1);
    ASSERT_TRUE(VESPER::VideoAd::isShowingVideoAd());
    EXPECT_EQ(game->getRock(), rock.get());  // no new match under the video
    EXPECT_TRUE(end->isOpened());
    // Keys and taps on the field do nothing either while it plays.
    stage.runner().key("return");
    tap(kField);
    stage.runSeconds(3);
    EXPECT_EQ(game->getRock(), rock.get());
    EXPECT_TRUE(game->isStopped());
    EXPECT_TRUE(end->isOpened());

    // AdColony reports the video gone, then the reward: it is paid on the
    // pop-up that asked for it, in sight.
    VESPER::VideoAd::endVideoAd();
    VESPER::VideoAd::giveReward("adcolony");
    const int extra = offer == 0 ? matchCoins : offer == 1 ? 10 : 25;
    EXPECT_EQ(Quillmoor::Coins::getCoinsAvailable(), before + extra);
    EXPECT_TRUE(end->rewardLabel->isVisible());
    stage.runSeconds(1.5);
    EXPECT_EQ(end->coinsLabel->getString(), std::to_string(matchCoins + extra));

    // With the video gone the pop-up's buttons work again.
    pressButton(end->buttonPlayAgain);
    EXPECT_NE(game->getRock(), rock.get());
}

TEST_F(MatchScene, NoAndTheVideoInOneFrameStartNoVideo) {
    VESPER::AdColony::AVAILABLE = true;
    startMatch(SINGLE, true);
    lowerLife(game->getLegLeft(), 90);
    kickAndJudge(game->getLegLeft(), 30);
    PopUpGiveSomeLife* offer = game->getPopUpContinue();
    waitOpen(offer);
    // "NO" closes the offer; the video tap in the same frame comes too late
    // for it, and a video would pay a pop-up that is gone.
    stage.runner().tap(centreOf(offer->buttonNo));
    stage.runner().tap(centreOf(offer->buttonVideo));
    stage.runFrames(1);
    EXPECT_FALSE(VESPER::VideoAd::isShowingVideoAd());
    waitOpen(game->getPopUpEndGame());
    EXPECT_FALSE(offer->isOpened());
}

TEST_F(MatchScene, PauseFreezesTheMatchAndResumeRunsTheCountdownFirst) {
    startMatch(SINGLE, true);
    Leg* left = game->getLegLeft();
    stage.runFrames(5);
    pressButton(game->getButtonPause());
    QMPopUpPauseGame* pause = game->getPopUpPause();
    waitOpen(pause);
    EXPECT_TRUE(game->isStopped());
    EXPECT_TRUE(left->isPaused());
    const float frozen = left->getKickingLegRotation();
    const float played = game->getPlayTime();
    tap(kField);  // the field takes no taps under the pop-up
    stage.runSeconds(1);
    EXPECT_FALSE(left->isTouched());
    EXPECT_FLOAT_EQ(left->getKickingLegRotation(), frozen);
    EXPECT_FLOAT_EQ(game->getPlayTime(), played);

    pressButton(pause->buttonResume);
    stage.runSeconds(1.4);
    EXPECT_TRUE(game->isStopped());  // counting down
    EXPECT_GT(game->getCounterLabel()->getScale(), 0);
    stage.runSeconds(0.2);
    EXPECT_FALSE(game->isStopped());
    EXPECT_FALSE(left->isPaused());
    EXPECT_TRUE(game->isTurnP1());  // the turn is kept
    stage.runFrames(2);
    EXPECT_NE(left->getKickingLegRotation(), frozen);
}

// The rock landing under the pause pop-up leaves the start to "RESUME".
TEST_F(MatchScene, PausingDuringTheDropInHoldsTheCountdownUntilResume) {
    newMatch(SINGLE);
    stage.runFrames(10);
    pressButton(game->getButtonPause());
    stage.runSeconds(2);
    EXPECT_FLOAT_EQ(game->getCounterLabel()->getScale(), 0);
    EXPECT_TRUE(game->isStopped());
    EXPECT_FALSE(game->isTurnsReady());

    pressButton(game->getPopUpPause()->buttonResume);
    stage.runSeconds(1.6);
    EXPECT_FALSE(game->isStopped());
    EXPECT_TRUE(game->isTurnsReady());
    EXPECT_FALSE(game->getLegLeft()->isPaused());
    EXPECT_FALSE(game->getLegRight()->isPaused());

    // Resumed before the rock has landed: one countdown, the legs unpaused.
    newMatch(SINGLE);
    stage.runFrames(5);
    pressButton(game->getButtonPause());
    waitOpen(game->getPopUpPause());
    pressButton(game->getPopUpPause()->buttonResume);
    stage.runSeconds(2.5);
    EXPECT_FALSE(game->isStopped());
    EXPECT_FALSE(game->getLegLeft()->isPaused());
    EXPECT_FALSE(game->getLegRight()->isPaused());
}

// A pause pressed after the winning kick has landed but before it was judged,
// or while the end pop-up is still opening, must not leave the match running
// behind the end pop-up (which would then never take a touch again), in
// either mode.
TEST_F(MatchScene, APauseAtTheEndOfTheMatchNeverHidesItsEnd) {
    for (GAMEMODE mode : {SINGLE, TWO})
        for (bool duringOpening : {false, true}) {
            SCOPED_TRACE(std::string(mode == SINGLE ? "single" : "two") +
                         (duringOpening ? ", during the opening" : ", before the judgement"));
            startMatch(mode, true);
            lowerLife(game->getRock(), 110);
            Leg* left = game->getLegLeft();
            holdSwing(left, 15);
            tap(kField);
            ASSERT_TRUE(runUntil([&] { return !left->isKicking(); }));  // landed, not yet judged
            if (!duringOpening) {
                pressButton(game->getButtonPause());
                EXPECT_TRUE(game->isStopped());
            }
            ASSERT_TRUE(runUntil([&] { return game->isMatchOver(); }));
            if (duringOpening) {
                ASSERT_FALSE(game->getPopUpEndGame()->isOpened());
                pressButton(game->getButtonPause());  // within the pop-up's first tenth
            }
            stage.runSeconds(0.5);
            EXPECT_TRUE(game->getPopUpEndGame()->isOpened());
            EXPECT_FALSE(game->getPopUpPause()->isOpened());
            stage.runSeconds(2);
            EXPECT_TRUE(game->isStopped());
            pressButton(game->getPopUpEndGame()->buttonPlayAgain);
            EXPECT_FALSE(game->isMatchOver());
            playUntilFirstTurn(true);
        }
}

// A finger already on "RESUME" when the last hit is judged, lifted while the
// pause pop-up is still closing, must not start the resume countdown either.
TEST_F(MatchScene, ResumeReleasedAsTheMatchEndsDoesNotRunTheMatchBehindItsEnd) {
    startMatch(SINGLE, true);
    lowerLife(game->getRock(), 110);
    Leg* left = game->getLegLeft();
    holdSwing(left, 15);
    tap(kField);
    ASSERT_TRUE(runUntil([&] { return !left->isKicking(); }));  // landed, not yet judged
    pressButton(game->getButtonPause());
    QMPopUpPauseGame* pause = game->getPopUpPause();
    waitOpen(pause);
    ASSERT_FALSE(game->isMatchOver());
    stage.runner().press(centreOf(pause->buttonResume));
    ASSERT_TRUE(runUntil([&] { return game->isMatchOver(); }));
    ASSERT_TRUE(pause->isOpened());  // still closing
    stage.runner().release(centreOf(pause->buttonResume));
    stage.runSeconds(2);  // longer than the countdown
    EXPECT_TRUE(game->isStopped());
    EXPECT_TRUE(game->getPopUpEndGame()->isOpened());
    EXPECT_FALSE(pause->isOpened());
    pressButton(game->getPopUpEndGame()->buttonPlayAgain);
    playUntilFirstTurn(true);
}

TEST_F(MatchScene, PlayAgainDropsAFreshRockOfTheSameTypeWithNewLegs) {
    startMatch(SINGLE, true, 2);
    lowerLife(game->getRock(), 230);
    kickAndJudge(game->getLegLeft(), 15);
    PopUpEndGame* end = game->getPopUpEndGame();
    waitOpen(end);
    // Held, so a new object cannot take the old one's address.
    engine::Ref<Rock> oldRock(game->getRock());
    engine::Ref<Leg> oldLeft(game->getLegLeft());
    EXPECT_GT(Points::getPoints(), 0);

    // Pressed on "PLAY AGAIN", dragged off, lifted elsewhere: still a restart.
    stage.runner().press(centreOf(end->buttonPlayAgain));
    stage.runner().move({20, 20});
    stage.runner().release({20, 20});
    stage.runFrames(1);
    EXPECT_NE(game->getRock(), oldRock.get());
    EXPECT_NE(game->getLegLeft(), oldLeft.get());
    EXPECT_EQ(oldRock->getParent(), nullptr);
    EXPECT_EQ(game->getRock()->getType(), 2);
    EXPECT_FLOAT_EQ(game->getRock()->getPercentLifeLeft(), 100);
    EXPECT_FLOAT_EQ(game->getLegLeft()->getPercentLifeLeft(), 100);
    EXPECT_FALSE(game->isTurnsReady());
    EXPECT_EQ(Points::getPoints(), 0);
    EXPECT_FLOAT_EQ(game->getPlayTime(), 0);
    EXPECT_FLOAT_EQ(game->getLiveBarRock()->percentage, 100);
    EXPECT_FLOAT_EQ(game->getRock()->getPositionY(), 426);
    playUntilFirstTurn(false);
    EXPECT_TRUE(game->isTurnsReady());
}

TEST_F(MatchScene, HomeLeavesForTheMenuFromThePauseAndTheEndPopUps) {
    auto onMenu = [] {
        engine::Scene* running = engine::Stage::shared().getScene();
        return running && !running->getChildren().empty() &&
               dynamic_cast<QMSceneMenu*>(running->getChildren().front()) != nullptr;
    };
    for (bool fromEnd : {false, true}) {
        SCOPED_TRACE(fromEnd);
        startMatch(SINGLE, true);
        QMButton* home = game->getPopUpPause()->buttonHome;
        if (fromEnd) {
            lowerLife(game->getRock(), 119);
            kickAndJudge(game->getLegLeft(), 10);
            home = game->getPopUpEndGame()->buttonHome;
            waitOpen(game->getPopUpEndGame());
        } else {
            pressButton(game->getButtonPause());
            waitOpen(game->getPopUpPause());
        }
        pressButton(home);
        stage.runFrames(1);
        EXPECT_TRUE(onMenu());
    }
}

TEST_F(MatchScene, AMatchBuiltWhileTheLastIsStillOnScreenIsRefused) {
    startMatch(SINGLE, true);
    QMSceneGame* first = game;
    // No frame between: the first match is the running scene's until this frame ends, and
    // its meter and pop-ups (one each for the process) are still its children.
    engine::Scene* next = stage.newScene();
    EXPECT_EQ(QMSceneGame::create(), nullptr);
    EXPECT_EQ(first->getKickOMeter()->getParent(), first);
    EXPECT_EQ(first->getPopUpEndGame()->getParent(), first);
    // Once it has gone, the next match builds and plays its turns with the meter.
    stage.runFrames(1);
    game = QMSceneGame::create();
    ASSERT_NE(game, nullptr);
    next->addChild(game);
    playUntilFirstTurn(true);
    EXPECT_EQ(game->getKickOMeter()->getParent(), game);
    EXPECT_TRUE(game->getKickOMeter()->isVisible());
    kickAndJudge(game->getLegLeft(), 10);
    ASSERT_TRUE(runUntil([&] { return game->getLegRight()->isWaitingForKick(); }));
}

TEST_F(MatchScene, TheTutorialHintShowsOnlyWhileAKickWouldNotHurt) {
    struct Case {
        GAMEMODE mode;
        bool p1First, tutorial;
        float rotation;
        bool shown;
    } cases[] = {
        {SINGLE, true, true, 0, true},   {SINGLE, true, true, 19.9f, true},
        {SINGLE, true, true, 20, false}, {SINGLE, true, false, 10, false},
        {TWO, true, true, 10, false},    {SINGLE, false, true, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.p1First << " " << c.rotation);
        Params::setTUTORIAL(c.tutorial);
        startMatch(c.mode, c.p1First);
        holdSwing(c.p1First ? game->getLegLeft() : game->getLegRight(), c.rotation);
        stage.runFrames(1);
        EXPECT_EQ(game->getTapNowLabel()->isVisible(), c.shown);
        if (c.shown) {
            tap(kField);
            EXPECT_FALSE(game->getTapNowLabel()->isVisible());  // not while kicking
        }
    }
}

TEST_F(MatchScene, PlayTimeCountsOnlyRunningSinglePlayerTime) {
    startMatch(SINGLE, true);
    const float start = game->getPlayTime();
    EXPECT_LT(start, 0.05f);
    stage.runFrames(60);
    EXPECT_NEAR(game->getPlayTime() - start, 1.0f, 1e-3f);
    pressButton(game->getButtonPause());
    const float paused = game->getPlayTime();
    stage.runSeconds(1);
    EXPECT_FLOAT_EQ(game->getPlayTime(), paused);

    startMatch(TWO, true);
    stage.runSeconds(1);
    EXPECT_FLOAT_EQ(game->getPlayTime(), 0);
}

TEST_F(MatchScene, SpaceKicksAndEscapePauses) {
    startMatch(SINGLE, true, 3);
    holdSwing(game->getLegLeft(), 30);
    stage.runner().key("space");
    stage.runFrames(1);
    EXPECT_TRUE(game->getLegLeft()->isTouched());
    EXPECT_EQ(Points::getPoints(), 128);

    ASSERT_TRUE(runUntil([&] { return !game->getLegLeft()->isKicking(); }));
    stage.runner().key("escape");
    stage.runFrames(1);
    EXPECT_TRUE(game->isStopped());
    waitOpen(game->getPopUpPause());
    // Under the pop-up a kick key kicks nothing: the pop-up takes it, and
    // Enter presses its main button, RESUME.
    stage.runner().key("return");
    stage.runFrames(1);
    EXPECT_FALSE(game->getPopUpPause()->isShowing());
    EXPECT_EQ(Points::getPoints(), 128);
    stage.runSeconds(2);  // the countdown
    EXPECT_FALSE(game->isStopped());
}

// The continue offer and the end of a match by keyboard: for a moment after
// they open no key presses anything (the player was kicking), Space never
// does; then Enter takes the main button and Escape the way back.
TEST_F(MatchScene, TheContinueOfferByKeysFromTheVideoToContinue) {
    VESPER::AdColony::AVAILABLE = true;
    startMatch(SINGLE, true);
    Leg* left = game->getLegLeft();
    lowerLife(left, 90);
    kickAndJudge(left, 30);
    PopUpGiveSomeLife* offer = game->getPopUpContinue();
    waitOpen(offer);
    key("return");
    key("escape");
    EXPECT_FALSE(VESPER::VideoAd::isShowingVideoAd()) << "too soon after the offer opened";
    EXPECT_TRUE(offer->isShowing());
    stage.runSeconds(QMSceneGame::kKeySettleSeconds);
    key("space");
    EXPECT_FALSE(VESPER::VideoAd::isShowingVideoAd()) << "Space stays the kick key";
    key("return");
    EXPECT_TRUE(VESPER::VideoAd::isShowingVideoAd());
    EXPECT_EQ(VESPER::VideoAd::VIDEO_AD_REWARD, VESPER::CONTINUE_GAME);
    key("escape");  // while the video is on its way no key reaches the offer
    EXPECT_TRUE(offer->buttonVideo->isVisible());
    VESPER::VideoAd::endVideoAd();
    VESPER::VideoAd::giveReward("adcolony");
    stage.runFrames(1);
    key("escape");  // no way back once the life is there
    EXPECT_TRUE(offer->isShowing());
    key("return");  // CONTINUE, where the focus went
    EXPECT_GE(left->getLife(), 20);
    EXPECT_FALSE(game->isStopped());
    EXPECT_FALSE(offer->isShowing());
}

TEST_F(MatchScene, EscapeSaysNoToTheOfferAndEnterTakesTheEndPopUpsVideo) {
    VESPER::AdColony::AVAILABLE = true;
    startMatch(SINGLE, true);
    lowerLife(game->getLegLeft(), 90);
    kickAndJudge(game->getLegLeft(), 30);
    PopUpGiveSomeLife* offer = game->getPopUpContinue();
    PopUpEndGame* end = game->getPopUpEndGame();
    waitOpen(offer);
    stage.runSeconds(QMSceneGame::kKeySettleSeconds);
    key("escape");
    EXPECT_FALSE(offer->isShowing());
    EXPECT_TRUE(end->isShowing());
    EXPECT_EQ(end->titleLabel->getString(), "YOU LOSE");

    // A won match offers coins for a video, just above PLAY AGAIN.
    newMatch(SINGLE);
    playUntilFirstTurn(true);
    game->endGameModeSingle(true, 500);
    end = game->getPopUpEndGame();
    waitOpen(end);
    ASSERT_TRUE(end->buttonVideo->isVisible());
    stage.runSeconds(QMSceneGame::kKeySettleSeconds);
    EXPECT_EQ(engine::Stage::shared().focus().getFocused(), end->buttonPlayAgain);
    // Shown since the keys above, from pop-up to pop-up: an arrow moves it.
    EXPECT_TRUE(engine::Stage::shared().focus().isShown());
    key("up");
    EXPECT_EQ(engine::Stage::shared().focus().getFocused(), end->buttonVideo);
    key("return");
    EXPECT_TRUE(VESPER::VideoAd::isShowingVideoAd());
    EXPECT_EQ(VESPER::VideoAd::VIDEO_AD_REWARD, VESPER::GIVE_COINS);
    EXPECT_FALSE(end->buttonVideo->isVisible());
    EXPECT_TRUE(end->isShowing());
}

TEST_F(MatchScene, ThePausePopUpByKeysResumesOrGoesHome) {
    struct Case {
        const char* keys[3];
        bool home;
    } cases[] = {
        {{"escape", nullptr}, false},        // Escape resumes
        {{"pause", nullptr}, false},         // so does Start
        {{"down", "up", "return"}, true},    // the home icon above RESUME
    };
    for (const Case& c : cases) {
        startMatch(SINGLE, true);
        key("escape");
        waitOpen(game->getPopUpPause());
        for (const char* k : c.keys)
            if (k) key(k);
        engine::Scene* now = engine::Stage::shared().getScene();
        const bool home = dynamic_cast<QMSceneMenu*>(now->getChildren().at(0)) != nullptr;
        EXPECT_EQ(home, c.home) << c.keys[0];
        if (home) continue;  // the match is gone
        EXPECT_FALSE(game->getPopUpPause()->isShowing()) << c.keys[0];
        stage.runSeconds(2);  // 3-2-1
        EXPECT_FALSE(game->isStopped()) << c.keys[0];
    }
}

}  // namespace
