// The prize page's four states (ready, waiting, waiting with the video offer,
// opened), the countdown text, when the close and share icons show, and the
// video skip bringing the box back.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/render/Label.h"
#include "engine/render/Canvas.h"
#include "game/bridge/VideoAd.h"
#include "game/menu/QMPrizeBox.h"
#include "game/menu/QMTabPrize.h"
#include "game/progress/Coins.h"
#include "game/progress/Params.h"
#include "game/progress/PrizeManager.h"
#include "game/progress/Share.h"
#include "game/ui/QMButtonSmallIcons.h"

using Quillmoor::PrizeManager;

namespace {

class PrizeTab : public menu_test::MenuFixture {
  protected:
    // waitStarted: the first prize was taken, so a six-hour wait runs.
    QMTabPrize* open(bool waitStarted) {
        if (waitStarted) PrizeManager::getInstance()->givePrize(COINS_10);
        openMenu();
        showTab(QM_TAB_PRIZE);
        stage.runFrames(1);
        return QMTabPrize::getInstance();
    }
    struct Shown {
        bool box, countdown, heading, hint, video, close, share;
        bool operator==(const Shown&) const = default;
    };
    static Shown shown(QMTabPrize* t) {
        return {t->prizeBox->isVisible(),       t->countdownLabel->isVisible(),
                t->nextPrizeLabel->isVisible(), t->videoHintLabel->isVisible(),
                t->buttonVideo->isVisible(),    t->buttonX->isVisible(),
                t->buttonShare->isVisible()};
    }
};

TEST_F(PrizeTab, ReadyShowsTheBoxAlone) {
    QMTabPrize* tab = open(false);
    EXPECT_EQ(shown(tab), (Shown{true, false, false, false, false, false, false}));
    EXPECT_TRUE(tab->prizeBox->getTapToOpenLabel()->isVisible());
    EXPECT_EQ(tab->getTitle()->getString(), "PRIZE");
}

TEST_F(PrizeTab, WaitingCountsDownAndOffersTheVideoWhenAllowed) {
    struct Case {
        const char* name;
        bool videoAds, videoShowing, offer;
    } cases[] = {
        {"offer", true, false, true},
        {"video ads off", false, false, false},
        {"a video is playing", true, true, false},
    };
    for (const Case& c : cases) {
        menu_test::freshProcessState();
        Quillmoor::Params::setADSVIDEO(c.videoAds);
        VESPER::VideoAd::IS_SHOWING_VIDEO = c.videoShowing;
        QMTabPrize* tab = open(true);
        EXPECT_EQ(shown(tab), (Shown{false, true, true, c.offer, c.offer, false, false})) << c.name;
        EXPECT_EQ(tab->countdownLabel->getString(), "6h 0m 0s") << c.name;
        engine::WallClock::setFixed(menu_test::kStart + 3661);
        stage.runFrames(1);
        EXPECT_EQ(tab->countdownLabel->getString(), "4h 58m 59s") << c.name;
        engine::WallClock::setFixed(menu_test::kStart);
        VESPER::VideoAd::IS_SHOWING_VIDEO = false;
    }
}

TEST_F(PrizeTab, TheWatchedSkipVideoBringsTheBoxBack) {
    QMTabPrize* tab = open(true);
    ASSERT_TRUE(tab->buttonVideo->isVisible());
    // The hidden box takes no taps.
    const unsigned int coins = Quillmoor::Coins::getCoinsAvailable();
    tap(menu_test::centre(tab->prizeBox));
    stage.runFrames(45);
    EXPECT_FALSE(tab->prizeBox->isOpened());
    EXPECT_EQ(Quillmoor::Coins::getCoinsAvailable(), coins);

    tap(tab->buttonVideo);
    EXPECT_TRUE(stage.env().log().contains("prize->watch video ad tap"));
    // What the video's reward does once it has been watched:
    PrizeManager::getInstance()->useSkippForVideo();
    stage.runFrames(1);
    EXPECT_EQ(shown(tab), (Shown{true, false, false, false, false, false, false}));
}

TEST_F(PrizeTab, TheTimerRunningOutShowsTheBox) {
    QMTabPrize* tab = open(true);
    engine::WallClock::setFixed(menu_test::kStart + PrizeManager::kWaitSeconds);
    stage.runFrames(1);
    EXPECT_TRUE(tab->prizeBox->isVisible());
    EXPECT_FALSE(tab->countdownLabel->isVisible());
}

TEST_F(PrizeTab, CloseAndShareFollowTheRevealAndCloseLeadsToTheWait) {
    QMTabPrize* tab = open(false);
    tap(menu_test::centre(tab->prizeBox));
    ASSERT_TRUE(tab->prizeBox->isOpened());
    stage.runFrames(30);
    // The reveal is not over yet: neither icon, whether or not the picture's writer has
    // finished (it runs on its own thread, so how far it got is not the test's to know).
    EXPECT_FALSE(tab->buttonX->isVisible());
    EXPECT_FALSE(tab->buttonShare->isVisible());
    EXPECT_TRUE(tab->prizeBox->isVisible());  // an open box stays, though the prize is paid
    stage.runFrames(15);
    EXPECT_TRUE(tab->prizeBox->isDarkBgShowed());
    EXPECT_TRUE(tab->buttonX->isVisible());
    EXPECT_GT(Quillmoor::Coins::getCoinsAvailable(), 0u);

    // The share icon comes with the close icon once the share picture is saved.
    engine::Canvas::waitForSaves();
    stage.runFrames(2);
    ASSERT_TRUE(Quillmoor::Share::getInstance()->isShareAllowed());
    EXPECT_TRUE(tab->buttonShare->isVisible());
    tap(tab->buttonShare);
    EXPECT_TRUE(stage.env().log().contains("prize->share tap"));

    tap(tab->buttonX);
    EXPECT_EQ(shown(tab), (Shown{false, true, true, true, true, false, false}));
    EXPECT_FALSE(tab->prizeBox->isOpened());
}

TEST_F(PrizeTab, ACloseAndABoxTapInOneFramePayOncePerWait) {
    QMTabPrize* tab = open(false);
    tap(menu_test::centre(tab->prizeBox));
    stage.runFrames(45);
    ASSERT_TRUE(tab->prizeBox->isDarkBgShowed());
    const unsigned int paid = Quillmoor::Coins::getCoinsAvailable();
    ASSERT_GT(paid, 0u);

    // Both taps arrive before the page's update has hidden the box.
    const engine::Vec2 close = menu_test::centre(tab->buttonX);
    const engine::Vec2 box = menu_test::centre(tab->prizeBox);
    step([&] {
        stage.runner().press(close);
        stage.runner().release(close);
        stage.runner().press(box);
        stage.runner().release(box);
    });
    stage.runFrames(60);
    EXPECT_EQ(Quillmoor::Coins::getCoinsAvailable(), paid);
    EXPECT_FALSE(tab->prizeBox->isOpened());
    EXPECT_EQ(shown(tab), (Shown{false, true, true, true, true, false, false}));
    // The page is not left holding the swipe and its home icon.
    EXPECT_FALSE(tab->isSwipeBlocked());
    EXPECT_FALSE(tab->areSomeTouchesBlocked());
}

TEST_F(PrizeTab, ThePageUpdatesOnlyWhileOnScreen) {
    QMTabPrize* tab = open(true);
    showTab(QM_TAB_MAIN);
    EXPECT_TRUE(stage.env().log().contains("QMTabPrize::unfocus()"));
    engine::WallClock::setFixed(menu_test::kStart + 60);
    stage.runFrames(2);
    EXPECT_EQ(tab->countdownLabel->getString(), "6h 0m 0s");
    showTab(QM_TAB_PRIZE);
    stage.runFrames(1);
    EXPECT_EQ(tab->countdownLabel->getString(), "5h 59m 0s");
}

}  // namespace
