// The pause pop-up: its panel, title and buttons, the home button in the
// screen's top left corner sliding with the panel, and a fresh pop-up for
// every match scene.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "game/popups/QMPopUpPauseGame.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "support/game/GameStage.h"

using testing_support::GameStage;

namespace {

// Each test starts with the pop-up closed on a new scene, at the origin, after one frame. The
// layout is checked in that state, and the slide test then opens and closes it, probing one fixed
// screen point. The singleton's life across scenes is tested outside this fixture, because that
// needs two scenes in turn.
class PauseGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = stage.newScene();
        pause = QMPopUpPauseGame::getInstance();
        pause->setPosition(0, 0);
        scene->addChild(pause, 2000);
        stage.runFrames(1);
    }
    GameStage stage;
    engine::Scene* scene = nullptr;
    QMPopUpPauseGame* pause = nullptr;
};

TEST_F(PauseGameTest, TitleAndResumeOnThePanelHomeInTheTopLeftCorner) {
    const float H = pause->size.height;
    const engine::Vec2 f{pause->size.width * 0.5f, H * 0.5f};
    EXPECT_EQ(pause->frame->getContentSize(), engine::Size(290, 180));
    EXPECT_EQ(pause->frame->getPosition(), f);

    EXPECT_EQ(pause->titleLabel->getString(), "PAUSE");
    EXPECT_EQ(pause->titleLabel->getPosition(), engine::Vec2(f.x, f.y + 55));
    EXPECT_FLOAT_EQ(pause->titleLabel->getScale(), 0.7f);
    EXPECT_EQ(pause->titleLabel->getColor(), engine::Color3B::black());
    EXPECT_EQ(pause->titleLabel->getZOrder(), 14);

    EXPECT_EQ(pause->buttonResume->label->getString(), "RESUME");
    EXPECT_EQ(pause->buttonResume->getContentSize(), engine::Size(180, 50));
    EXPECT_EQ(pause->buttonResume->getPosition(), engine::Vec2(f.x, f.y - 10));
    EXPECT_EQ(pause->buttonResume->getZOrder(), 200);

    EXPECT_EQ(pause->buttonHome->getType(), ICON_HOME);
    engine::Size h = pause->buttonHome->getContentSize();
    // Only x differs in kind from a right-hand corner: half the width plus 7 from the left edge,
    // so a button 40 wide has its centre at x 27.
    EXPECT_EQ(pause->buttonHome->getPosition(),
              engine::Vec2(h.width * 0.5f + 7, H - 7 - h.height * 0.5f));
    EXPECT_EQ(pause->buttonHome->getZOrder(), 200);
    // The casts give the braced list one element type; the three pointers have different classes,
    // and the loop could not deduce a common one.
    for (engine::Node* n : {static_cast<engine::Node*>(pause->titleLabel),
                            static_cast<engine::Node*>(pause->buttonResume),
                            static_cast<engine::Node*>(pause->buttonHome)})
        EXPECT_EQ(n->getParent(), pause->content);
}

TEST_F(PauseGameTest, HomeButtonSlidesInWithThePanelAndIsTouchedOnlyWhereItShows) {
    const float H = pause->size.height;
    // This is where the button's centre comes to rest on screen. It is a fixed point, so the same
    // probe can be repeated while the panel moves past it.
    const engine::Vec2 corner{7 + pause->buttonHome->getContentSize().width * 0.5f,
                              H - 7 - pause->buttonHome->getContentSize().height * 0.5f};
    // Closed, the button is one screen to the right (and hidden).
    EXPECT_FALSE(pause->buttonHome->isTouchInside(corner));
    pause->show();
    // Three frames are partway through the slide and six in total complete it, so the touch area
    // is checked both before and after arrival.
    stage.runFrames(3);
    EXPECT_FALSE(pause->buttonHome->isTouchInside(corner));
    stage.runFrames(3);
    ASSERT_TRUE(pause->isOpened());
    EXPECT_TRUE(pause->buttonHome->isTouchInside(corner));
    // The centre of a 320 by 426 screen is (160, 213), and the resume button sits 10 below it.
    EXPECT_TRUE(pause->buttonResume->isTouchInside({160, 213 - 10}));
    // The screen's corner, outside the panel.
    engine::Rect panel = pause->frame->getBoundingBox();
    // A panel of 290 by 180 centred at (160, 213) spans y 123 to 303, well below the corner.
    EXPECT_FALSE(panel.containsPoint(corner));

    pause->hide();
    stage.runFrames(20);
    EXPECT_FALSE(pause->buttonHome->isTouchInside(corner));
}

TEST(PauseGameSingleton, EveryMatchSceneGetsItsOwnClosedPopUp) {
    GameStage stage;
    engine::Scene* first = stage.newScene();
    QMPopUpPauseGame* pause = QMPopUpPauseGame::getInstance();
    // Within one scene, repeated calls must return the same object.
    EXPECT_EQ(QMPopUpPauseGame::getInstance(), pause);
    first->addChild(pause, 2000);
    pause->show();
    // Opening the pop-up and disabling its button leaves marks that would show up below if any
    // state were carried into the next scene.
    pause->buttonResume->disable();
    stage.runFrames(6);
    ASSERT_TRUE(pause->isOpened());

    stage.newScene();
    stage.runFrames(1);
    QMPopUpPauseGame* fresh = QMPopUpPauseGame::getInstance();
    // The new pointer is not compared with the old one, since a new object may be given a freed
    // address. The state checks below tell them apart instead.
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isOpened());
    EXPECT_FALSE(fresh->content->isVisible());
    EXPECT_TRUE(fresh->buttonResume->isEnabled());
}

}  // namespace
