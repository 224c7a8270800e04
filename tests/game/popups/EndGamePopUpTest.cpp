// The end-of-match pop-up: what a win records, pays and posts, the count-up
// of score and coins, the coin video offer and its reward, losses, the
// two-player results and the reset for the next match.
#include <gtest/gtest.h>

#include "support/GlRequirement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "game/bridge/AdColony.h"
#include "game/bridge/Leaderboards.h"
#include "game/bridge/VESPER_HELPER_JNI.h"
#include "game/bridge/VideoAd.h"
#include "game/bridge/VideoAdRewards.h"
#include "game/popups/PopUpEndGame.h"
#include "game/progress/Coins.h"
#include "game/progress/Params.h"
#include "game/progress/Points.h"
#include "game/progress/Share.h"
#include "game/progress/Statistics.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "support/JavaCallRecorder.h"
#include "support/game/GameStage.h"
#include "support/game/Readability.h"

using Quillmoor::Coins;
using Quillmoor::Params;
using Quillmoor::Points;
using testing_support::GameStage;
using testing_support::JavaCallRecorder;

namespace {

// Runs the pop-up in a scene of its own, with the coin store, statistics, leaderboard and video
// state started afresh and the calls to Java recorded. Tests report a result through win(),
// showSingle() or showTwo(), then step frames and compare the labels on screen with what was paid
// and stored.
class EndGamePopUp : public ::testing::Test {
  protected:
    void SetUp() override {
        // Frames run much faster without drawing; only the share picture
        // needs it.
        if (!drawsFrames()) engine::Stage::shared().setRenderer(nullptr);
        // These are statics and singletons that outlive a single test, so they are put back before
        // the pop-up is created; otherwise coins, statistics or a pending video reward from an
        // earlier test could leak into this one.
        Coins::_setupDone = false;
        Quillmoor::Statistics::destroyInstance();
        Quillmoor::Share::destroyInstance();
        VESPER::VideoAd::reset();
        VESPER::Leaderboards::reset();
        VESPER::Leaderboards::Setup();
        // The signature stands for a String and a long with no result, which is why a recorded
        // post ends in an argument such as "long 7".
        java.offer("GPS_submitScore", "(Ljava/lang/String;J)V");
        scene = stage.newScene();
        popUp = PopUpEndGame::getInstance();
        scene->addChild(popUp, 1910);
        stage.runFrames(1);
    }
    void TearDown() override {
        VESPER::VideoAd::reset();
        VESPER::Leaderboards::reset();
        Quillmoor::Statistics::destroyInstance();
        Quillmoor::Share::destroyInstance();
    }
    // A won match worth `score`, as the match scene reports it.
    void win(int score, float seconds = 30) {
        // The session's points are set to the same value that showSingle() receives, so the points
        // record and the pop-up agree about the match.
        Points::initNewGameSession();
        Points::addPoints(score);
        popUp->showSingle(true, score, seconds);
    }
    // Frames until the count-up starts (0.5 s after the show).
    void waitForCountUp() {
        // Watches the log instead of running a fixed 30 frames, with room up to 40. A failed
        // ASSERT here leaves this helper but not the test that called it.
        for (int i = 0; i < 40 && !stage.env().log().contains("PopUpEndGame: counting up"); ++i)
            stage.runFrames(1);
        ASSERT_TRUE(stage.env().log().contains("PopUpEndGame: counting up"));
    }
    virtual bool drawsFrames() const { return false; }
    // Counts the recorded Java calls without looking at their names; in these tests that means
    // posted scores.
    int posts() const { return static_cast<int>(java.calls().size()); }
    engine::Size panel() const { return popUp->frame->getContentSize(); }

    GameStage stage;
    JavaCallRecorder java{VESPER::kJavaClassPath};
    engine::Scene* scene = nullptr;
    PopUpEndGame* popUp = nullptr;
};

TEST_F(EndGamePopUp, AWinPaysRecordsAndCountsUpFrameByFrame) {
    ASSERT_TRUE(Params::getTUTORIAL());
    // A win pays one coin per 100 points, rounded up: 7 points give 1 coin, 250 give 3 and 1150
    // give 12.
    win(7, 12.9f);
    // Everything is paid and stored before anything is counted on screen.
    EXPECT_EQ(Coins::getCoinsAvailable(), 1u);
    // The fallback -1 tells a missing key from a stored 0. The tutorial check below uses true for
    // the same reason: if nothing had been written, it would fail.
    EXPECT_EQ(stage.env().store().getInt(Coins::kCoinsKey, -1), 1);
    EXPECT_FALSE(Params::getTUTORIAL());  // the first win ends the tutorial
    EXPECT_FALSE(stage.env().store().getBool(Params::kTutorialKey, true));
    EXPECT_EQ(stage.env().store().getInt(Points::kBestKey, -1), 7);
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(JavaCallRecorder::describe(java.calls()[0].args).back(), "long 7");
    EXPECT_EQ(popUp->scoreTitleLabel->getString(), "NEW BEST");
    Quillmoor::Statistics* stats = Quillmoor::Statistics::getInstance();
    stats->loadData(Quillmoor::ALL_TIME);
    EXPECT_EQ(stats->getStatsTotalGamesPlayed(), 1);
    EXPECT_EQ(stats->getStatsSecondsPlayed(), 12);  // rounded down
    EXPECT_EQ(stats->getStatsBestScore(), 7);

    EXPECT_EQ(popUp->titleLabel->getString(), "YOU WIN");
    EXPECT_TRUE(popUp->scoreLabel->isVisible());
    EXPECT_TRUE(popUp->coinIcon->isVisible());
    EXPECT_FALSE(popUp->buttonVideo->isVisible());  // no network has a video
    // The panel has three heights on opening: 240 for a win without a video, 300 with the video
    // rows, and 160 for a loss or a two-player result.
    EXPECT_FLOAT_EQ(panel().height, 240);

    waitForCountUp();
    EXPECT_EQ(popUp->scoreLabel->getString(), "0");
    // With fewer than 10 points to go the step is always 1, so 7 points take exactly seven frames,
    // one number each.
    for (int i = 1; i <= 7; ++i) {
        stage.runFrames(1);
        EXPECT_EQ(popUp->scoreLabel->getString(), std::to_string(i));
    }
    // The coin starts counting in the frame the score arrives.
    EXPECT_EQ(popUp->coinsLabel->getString(), "1");
}

TEST_F(EndGamePopUp, ALargeScoreCountsInShrinkingStepsAndNeverOvershoots) {
    win(123456);
    waitForCountUp();
    int last = 0, frames = 0;
    std::vector<int> steps;
    // The frame limit keeps a stalled count from hanging the test; the ASSERT after the loop then
    // reports it.
    while (popUp->scoreShown < popUp->score && frames++ < 400) {
        stage.runFrames(1);
        int shown = std::stoi(popUp->scoreLabel->getString());
        EXPECT_LE(shown, 123456);
        steps.push_back(shown - last);
        last = shown;
    }
    ASSERT_EQ(last, 123456);
    // 123456 points are still to go at the start, so the first step lies between 10000 and 59999.
    // Close to the end the band for distances up to 9 allows nothing but 1, which is why the last
    // step is known although the others are drawn at random.
    EXPECT_GE(steps.front(), 10000);  // the first step is from the 100,000 band
    EXPECT_LT(frames, 120);
    EXPECT_EQ(steps.back(), 1);  // the last few points one at a time
    // The coins (1,235) then count in their own four bands.
    for (int i = 0; i < 100 && popUp->coinsShown < popUp->coins; ++i) stage.runFrames(1);
    EXPECT_EQ(popUp->coinsLabel->getString(), "1235");
    EXPECT_EQ(Coins::getCoinsAvailable(), 1235u);

    // The bands themselves.
    struct Case {
        // The distance is what remains to be counted, and each one here but the last two is the
        // top of its band. Steps stay below the distances they serve, 99 to go moving by 5 at
        // most, so the count cannot overshoot. Coins stop at the fourth band: 50000 coins step by
        // 100 to 599, where a score would step by 1000 to 5999.
        int distance;
        bool coins;
        int low, high;
    } cases[] = {{9, false, 1, 1},
                 {99, false, 1, 5},
                 {999, false, 10, 59},
                 {9999, false, 100, 599},
                 {99999, false, 1000, 5999},
                 {999999, false, 10000, 59999},
                 {5000000, false, 100000, 599999},
                 {50000, true, 100, 599}};
    // The step is random, so each band is drawn 50 times and checked against its limits rather
    // than one value.
    for (const Case& c : cases)
        for (int i = 0; i < 50; ++i) {
            int step = PopUpEndGame::countStep(c.distance, c.coins);
            EXPECT_GE(step, c.low) << c.distance;
            EXPECT_LE(step, c.high) << c.distance;
        }
}

TEST_F(EndGamePopUp, ATieIsNoNewBestAndALossRecordsNothing) {
    // The best is stored before the win so that 50 equals it. A tie keeps the title "SCORE" and
    // posts nothing, but it still counts as a win and pays its coin.
    stage.env().store().setInt(Points::kBestKey, 50);
    win(50);
    EXPECT_EQ(popUp->scoreTitleLabel->getString(), "SCORE");
    EXPECT_EQ(posts(), 0);
    EXPECT_EQ(stage.env().store().getInt(Points::kBestKey, -1), 50);
    popUp->hide();
    stage.runSeconds(0.3);

    // The tie was a win and so ended the tutorial. It is switched on again here, or the check that
    // a loss leaves it alone would have nothing to show.
    Params::setTUTORIAL(true);
    const unsigned coins = Coins::getCoinsAvailable();
    popUp->showSingle(false, 0, 0);
    // Well past the 0.5 s at which a win starts counting, so a label or button that turned up late
    // would be caught too.
    stage.runSeconds(1);
    EXPECT_EQ(popUp->titleLabel->getString(), "YOU LOSE");
    EXPECT_FLOAT_EQ(panel().height, 160);
    EXPECT_TRUE(Params::getTUTORIAL());
    EXPECT_EQ(Coins::getCoinsAvailable(), coins);
    for (engine::Node* n : {static_cast<engine::Node*>(popUp->scoreLabel),
                            static_cast<engine::Node*>(popUp->coinsLabel),
                            static_cast<engine::Node*>(popUp->buttonVideo),
                            static_cast<engine::Node*>(popUp->buttonShare)})
        EXPECT_FALSE(n->isVisible());
    Quillmoor::Statistics* stats = Quillmoor::Statistics::getInstance();
    stats->loadData(Quillmoor::ALL_TIME);
    EXPECT_EQ(stats->getStatsTotalGamesPlayed(), 1);  // the tie's win only
}

TEST_F(EndGamePopUp, TheCoinVideoOffersAndPaysItsReward) {
    VESPER::AdColony::AVAILABLE = true;
    struct Case {
        // coinsAfter is the whole take of the match, the 12 coins of the win included: doubling
        // gives 24, ten more give 22 and 25 more give 37.
        int offer;
        const char* text;
        int coinsAfter;
    } cases[] = {{0, "DOUBLE COINS", 24}, {1, "GET 10 COINS", 22}, {2, "GET 25 COINS", 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Read before win(), because the win pays its 12 coins at once and coinsAfter already
        // contains them.
        const unsigned before = Coins::getCoinsAvailable();
        win(1150);  // 12 coins
        EXPECT_FLOAT_EQ(panel().height, 300);
        ASSERT_TRUE(popUp->buttonVideo->isVisible());
        EXPECT_TRUE(popUp->offerLabel->isVisible());
        EXPECT_TRUE(popUp->buttonVideo->isAnimating());
        // The draw is the scene's; pin it to the case.
        popUp->offer = c.offer;
        popUp->actionWatchAd();
        EXPECT_FALSE(popUp->buttonVideo->isVisible());
        EXPECT_FALSE(popUp->offerLabel->isVisible());
        EXPECT_FALSE(popUp->videoCaptionLabel->isVisible());
        EXPECT_EQ(VESPER::VideoAd::VIDEO_AD_REWARD, VESPER::GIVE_COINS);
        // Lets the score and the 12 coins finish counting, so that the later change of the label
        // can come from the reward alone.
        stage.runSeconds(3);
        EXPECT_EQ(popUp->coinsLabel->getString(), "12");

        VESPER::VideoAd::giveReward("adcolony");
        EXPECT_TRUE(popUp->rewardLabel->isVisible());
        // The purse and the label part here: the coins are paid inside giveReward(), while the
        // label waits 0.5 s and then counts on from 12.
        EXPECT_EQ(Coins::getCoinsAvailable(), before + c.coinsAfter);
        EXPECT_EQ(popUp->coinsLabel->getString(), "12");  // counts on after 0.5 s
        stage.runSeconds(1.5);
        EXPECT_EQ(popUp->coinsLabel->getString(), std::to_string(c.coinsAfter));
        VESPER::VideoAd::endVideoAd();
        popUp->hide();
        stage.runSeconds(0.3);
    }

    // A reward arriving after "PLAY AGAIN" closed the pop-up pays nothing.
    const unsigned before = Coins::getCoinsAvailable();
    // The pop-up is already hidden, and hide() has set its coins to 0 and its offer to -1, so
    // there is no amount left to pay.
    Quillmoor::VideoAdRewards::giveReward(Quillmoor::GIVE_COINS);
    EXPECT_EQ(Coins::getCoinsAvailable(), before);
    EXPECT_TRUE(popUp->rewardLabel->isVisible());
    // ...and its line does not stay for the next match.
    win(10);
    EXPECT_FALSE(popUp->rewardLabel->isVisible());
}

// A win's texts and buttons never overlap: the score under "NEW BEST", the coin count beside
// its coin, the video's rows. Once the video is asked for, its rows go and the panel closes up
// round the reward line, halfway between the coins and "PLAY AGAIN", with no hole.
TEST_F(EndGamePopUp, NothingOfAWinOverlapsAndThePanelClosesUpAfterTheVideo) {
    using testing_support::worldRect;
    VESPER::AdColony::AVAILABLE = true;
    stage.env().store().setInt(Points::kBestKey, 0);
    win(12345);  // a new best, 124 coins, the video offered
    stage.runSeconds(3);
    ASSERT_EQ(popUp->scoreTitleLabel->getString(), "NEW BEST");
    ASSERT_EQ(popUp->coinsLabel->getString(), "124");
    auto noOverlaps = [&](const std::vector<std::pair<const char*, engine::Node*>>& parts) {
        // Measured anew on each call, since the panel is smaller the second time.
        const engine::Rect frame = worldRect(popUp->frame);
        for (size_t i = 0; i < parts.size(); ++i) {
            const engine::Rect a = worldRect(parts[i].second);
            // Two opposite corners are enough, because the rectangles are upright: if both lie
            // inside the frame, so does the rest.
            EXPECT_TRUE(frame.containsPoint(a.origin) &&
                        frame.containsPoint({a.maxX(), a.maxY()}))
                << parts[i].first << " leaves the panel";
            // Starting at i + 1 compares each pair once and never a part with itself.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(a.intersectsRect(worldRect(parts[j].second)))
                    << parts[i].first << " meets " << parts[j].first;
        }
    };
    noOverlaps({{"title", popUp->titleLabel},
                {"NEW BEST", popUp->scoreTitleLabel},
                {"score", popUp->scoreLabel},
                {"coin", popUp->coinIcon},
                {"coins", popUp->coinsLabel},
                {"caption", popUp->videoCaptionLabel},
                {"video", popUp->buttonVideo->border},
                {"PLAY AGAIN", popUp->buttonPlayAgain->border}});
    // The coin and its count side by side, the pair centred.
    const engine::Rect coin = worldRect(popUp->coinIcon), count = worldRect(popUp->coinsLabel);
    EXPECT_NEAR(coin.midY(), count.midY(), 0.01f);
    // The middle of the pair lies halfway between the coin's left edge and the count's right edge:
    // a coin from 130 and a count ending at 190 centre on 160.
    EXPECT_NEAR((coin.minX() + count.maxX()) * 0.5f, worldRect(popUp->frame).midX(), 0.6f);

    const float before = panel().height;
    // Pins the random offer to the ten extra coins, so the reward line and the final count are the
    // same on each run.
    popUp->offer = 1;
    popUp->actionWatchAd();
    VESPER::VideoAd::giveReward("adcolony");
    stage.runSeconds(2);
    EXPECT_LT(panel().height, before);
    ASSERT_TRUE(popUp->rewardLabel->isVisible());
    noOverlaps({{"title", popUp->titleLabel},
                {"NEW BEST", popUp->scoreTitleLabel},
                {"score", popUp->scoreLabel},
                {"coin", popUp->coinIcon},
                {"coins", popUp->coinsLabel},
                {"reward", popUp->rewardLabel},
                {"PLAY AGAIN", popUp->buttonPlayAgain->border}});
    const engine::Rect reward = worldRect(popUp->rewardLabel);
    const float above = std::min(coin.minY(), worldRect(popUp->coinsLabel).minY()) - reward.maxY();
    // World y grows upwards, so this gap runs from the top of "PLAY AGAIN" to the bottom of the
    // reward line. A negative value would mean that they overlap.
    const float below = reward.minY() - worldRect(popUp->buttonPlayAgain->border).maxY();
    EXPECT_GT(above, 5);
    EXPECT_GT(below, 5);
    EXPECT_LT(std::abs(above - below), 25) << "no hole on either side";
    VESPER::VideoAd::endVideoAd();
}

class EndGamePopUpDrawn : public EndGamePopUp {
  protected:
    // SetUp() runs on the finished object, so it already gets this answer and leaves the renderer
    // in place.
    bool drawsFrames() const override { return true; }
};

TEST_F(EndGamePopUpDrawn, TheShareButtonShowsOnceThePictureIsReadyAndTheCountStops) {
    MARROWDALE_NEED_GL(stage.hasGl());  // the share picture is drawn
    win(30);
    for (int i = 0; i < 120 && popUp->isCounting() == false; ++i) stage.runFrames(1);
    // Counting has to be seen running first; otherwise the check for its end would also pass if it
    // had never begun.
    ASSERT_TRUE(popUp->isCounting());
    for (int i = 0; i < 600 && !popUp->buttonShare->isVisible(); ++i) stage.runFrames(1);
    ASSERT_TRUE(popUp->buttonShare->isVisible());
    for (int i = 0; i < 60 && popUp->isCounting(); ++i) stage.runFrames(1);
    EXPECT_FALSE(popUp->isCounting());
    // Exactly one line: the update is taken off the schedule once, not again in later frames.
    EXPECT_EQ(stage.env().log().count("UPDATE UNSCHEDULED puEndGame :)"), 1);
}

TEST_F(EndGamePopUp, TwoPlayerResultsNameTheWinnerOnly) {
    struct Case {
        WINNER winner;
        const char* title;
    } cases[] = {{PLAYER1, "PLAYER 1 WINS"}, {PLAYER2, "PLAYER 2 WINS"}, {ROCK, "ROCK WINS"}};
    // A video is on offer, so the hidden video button below is due to the two-player result and
    // not to a lack of videos.
    VESPER::AdColony::AVAILABLE = true;
    for (const Case& c : cases) {
        popUp->showTwo(c.winner);
        stage.runSeconds(1);
        EXPECT_TRUE(popUp->isOpened());
        EXPECT_EQ(popUp->titleLabel->getString(), c.title);
        EXPECT_FLOAT_EQ(panel().height, 160);
        EXPECT_FALSE(popUp->scoreLabel->isVisible());
        EXPECT_FALSE(popUp->buttonVideo->isVisible());
        EXPECT_FALSE(popUp->isCounting());
        EXPECT_TRUE(popUp->buttonHome->isVisible());
        EXPECT_TRUE(popUp->buttonPlayAgain->isVisible());
        popUp->hide();
        stage.runSeconds(0.3);
    }
    // None of the three results paid anything, not even a win by one of the players.
    EXPECT_EQ(Coins::getCoinsAvailable(), 0u);
}

TEST_F(EndGamePopUp, HideResetsForTheNextMatch) {
    win(250);
    stage.runSeconds(2);
    popUp->hide();
    // Checked before another frame runs: hide() resets the values and texts itself, while
    // isOpened() is read after the 0.3 s given to closing.
    EXPECT_FALSE(popUp->isCounting());
    EXPECT_EQ(popUp->score, 0);
    EXPECT_EQ(popUp->coins, 0);
    EXPECT_EQ(popUp->offer, -1);
    EXPECT_FALSE(popUp->won);
    EXPECT_EQ(popUp->scoreLabel->getString(), "0");
    EXPECT_EQ(popUp->scoreTitleLabel->getString(), "SCORE");
    stage.runSeconds(0.3);
    EXPECT_FALSE(popUp->isOpened());

    // A second win that is no new best counts from 0 under "SCORE".
    win(100);
    EXPECT_EQ(popUp->scoreTitleLabel->getString(), "SCORE");
    waitForCountUp();
    stage.runFrames(1);
    EXPECT_LT(std::stoi(popUp->scoreLabel->getString()), 100);
    // hide() clears the pop-up's own coin count but not the purse: 250 points paid 3 coins and 100
    // points add 1.
    EXPECT_EQ(Coins::getCoinsAvailable(), 4u);  // 3 + 1
}

}  // namespace
