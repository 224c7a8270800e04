// The continue pop-up's two looks: the video offer with "NO", and after the
// video the "CONTINUE" confirmation; a closed pop-up takes a reward too.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "game/bridge/AdColony.h"
#include "game/bridge/VideoAd.h"
#include "game/popups/PopUpGiveSomeLife.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "support/game/GameStage.h"

using testing_support::GameStage;

namespace {

class ContinuePopUp : public ::testing::Test {
  protected:
    void SetUp() override {
        // Frames run much faster without drawing; only the pictures need it.
        if (!drawsFrames()) engine::Stage::shared().setRenderer(nullptr);
        VESPER::VideoAd::reset();
        scene = stage.newScene();
        popUp = PopUpGiveSomeLife::getInstance();
        scene->addChild(popUp, 1900);
        stage.runFrames(1);
    }
    void TearDown() override { VESPER::VideoAd::reset(); }
    virtual bool drawsFrames() const { return false; }
    bool offerLook() const {
        return popUp->titleLabel->isVisible() && popUp->messageLabel->isVisible() &&
               popUp->buttonNo->isVisible() && popUp->buttonVideo->isVisible() &&
               !popUp->successLabel->isVisible() && !popUp->buttonContinue->isVisible();
    }
    bool rewardedLook() const {
        return popUp->titleLabel->isVisible() && popUp->successLabel->isVisible() &&
               popUp->buttonContinue->isVisible() && !popUp->messageLabel->isVisible() &&
               !popUp->buttonNo->isVisible() && !popUp->buttonVideo->isVisible();
    }

    GameStage stage;
    engine::Scene* scene = nullptr;
    PopUpGiveSomeLife* popUp = nullptr;
};

TEST_F(ContinuePopUp, OfferThenRewardedLookAndEveryShowStartsWithTheOffer) {
    EXPECT_EQ(PopUpGiveSomeLife::getInstance(), popUp);
    popUp->show();
    stage.runSeconds(0.2);
    EXPECT_TRUE(popUp->isOpened());
    EXPECT_TRUE(offerLook());
    // "CONTINUE" takes the middle, where "NO" (left) and the video (right) were.
    EXPECT_FLOAT_EQ(popUp->buttonContinue->getPositionX(), 160);
    EXPECT_LT(popUp->buttonNo->getPositionX(), 160);
    EXPECT_GT(popUp->buttonVideo->getPositionX(), 160);

    // A video closed early pays nothing: the offer stays.
    VESPER::AdColony::AVAILABLE = true;
    VESPER::VideoAd::showVideoAd(VESPER::CONTINUE_GAME);
    VESPER::VideoAd::endVideoAd();
    stage.runFrames(1);
    EXPECT_TRUE(offerLook());

    // Watched to the end, through the reward path.
    VESPER::VideoAd::showVideoAd(VESPER::CONTINUE_GAME);
    VESPER::VideoAd::giveReward("vungle");
    EXPECT_TRUE(rewardedLook());
    EXPECT_TRUE(popUp->isOpened());

    popUp->hide();
    stage.runSeconds(0.3);
    popUp->show();
    EXPECT_TRUE(offerLook());
}

TEST_F(ContinuePopUp, ARewardOnAClosedPopUpChangesItsLookWithoutOpeningIt) {
    popUp->rewardGranted();
    stage.runSeconds(0.3);
    EXPECT_FALSE(popUp->isOpened());
    EXPECT_TRUE(rewardedLook());
    popUp->show();
    EXPECT_TRUE(offerLook());
}

// A new scene gets a fresh pop-up once the old one has gone with its scene.
TEST_F(ContinuePopUp, TheInstanceGoesWithItsScene) {
    popUp->rewardGranted();
    stage.newScene();
    stage.runFrames(2);
    PopUpGiveSomeLife* fresh = PopUpGiveSomeLife::getInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isOpened());
    EXPECT_FALSE(fresh->successLabel->isVisible());
    EXPECT_FALSE(fresh->buttonContinue->isVisible());
}

class ContinuePopUpDrawn : public ContinuePopUp {
  protected:
    bool drawsFrames() const override { return true; }
};

// Both looks, left in test-shots/ for people to look at.
TEST_F(ContinuePopUpDrawn, PicturesOfBothLooks) {
    popUp->show();
    stage.runSeconds(0.3);
    if (stage.hasGl()) {
        EXPECT_TRUE(stage.screenshot(testing_support::shotPath("continue-offer.png")));
    }
    popUp->rewardGranted();
    stage.runFrames(1);
    if (stage.hasGl()) {
        EXPECT_TRUE(stage.screenshot(testing_support::shotPath("continue-rewarded.png")));
    }
}

}  // namespace
