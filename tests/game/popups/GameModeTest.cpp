// The game-mode pop-up: its panel, title and two mode buttons, and the close
// button in the screen's top right corner sliding with the panel.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "game/popups/QMPopUpGameMode.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "support/game/GameStage.h"

using testing_support::GameStage;

namespace {

// Each test gets a new scene with the pop-up attached and one frame already run, then reads the
// laid-out nodes directly. The first test checks the layout while the pop-up is closed; the second
// drives show and hide by frame counts and probes screen points along the way.
class GameModeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = stage.newScene();
        mode = QMPopUpGameMode::getInstance();
        // At the origin, a position inside the resting pop-up is also a screen point, which lets
        // the slide test pass the button's own position to isTouchInside.
        mode->setPosition(0, 0);
        scene->addChild(mode, 2000);
        stage.runFrames(1);
    }
    GameStage stage;
    engine::Scene* scene = nullptr;
    QMPopUpGameMode* mode = nullptr;
};

TEST_F(GameModeTest, TitleAndModeButtonsOnThePanelCloseInTheTopRightCorner) {
    const float W = mode->size.width, H = mode->size.height;
    // Offsets are taken from the pop-up's centre. For a size of 320 by 426, f is (160, 213), so
    // the title belongs at y 298 and the two mode buttons at 223 and 153.
    const engine::Vec2 f{W * 0.5f, H * 0.5f};
    EXPECT_EQ(mode->frame->getContentSize(), engine::Size(290, 240));

    EXPECT_EQ(mode->titleLabel->getString(), "GAME MODE");
    EXPECT_EQ(mode->titleLabel->getPosition(), engine::Vec2(f.x, f.y + 85));
    EXPECT_FLOAT_EQ(mode->titleLabel->getScale(), 0.7f);
    EXPECT_EQ(mode->titleLabel->getColor(), engine::Color3B::black());
    EXPECT_EQ(mode->titleLabel->getZOrder(), 14);

    struct Case {
        QMButtonText* button;
        const char* text;
        engine::Vec2 at;
    } cases[] = {{mode->buttonSinglePlayer, "Single player", {f.x, f.y + 10}},
                 {mode->buttonTwoPlayer, "Two player", {f.x, f.y - 60}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.button->label->getString(), c.text);
        EXPECT_EQ(c.button->getContentSize(), engine::Size(180, 50));
        EXPECT_EQ(c.button->getPosition(), c.at);
        EXPECT_EQ(c.button->getZOrder(), 110);
        EXPECT_EQ(c.button->getParent(), mode->content);
    }

    EXPECT_EQ(mode->buttonClose->getType(), ICON_CLOSE);
    engine::Size c = mode->buttonClose->getContentSize();
    // The position is the button's centre, so half its size plus a margin of 7 comes off each
    // edge: a button 40 wide on a width of 320 sits at x 293.
    EXPECT_EQ(mode->buttonClose->getPosition(),
              engine::Vec2(W - 7 - c.width * 0.5f, H - 7 - c.height * 0.5f));
    EXPECT_EQ(mode->buttonClose->getZOrder(), 200);
    EXPECT_EQ(mode->buttonClose->getParent(), mode->content);
}

TEST_F(GameModeTest, CloseButtonSlidesInAndOutWithThePanel) {
    const engine::Vec2 corner = mode->buttonClose->getPosition();
    mode->show();
    stage.runFrames(6);
    ASSERT_TRUE(mode->isOpened());
    EXPECT_TRUE(mode->buttonClose->isTouchInside(corner));
    EXPECT_FALSE(mode->frame->getBoundingBox().containsPoint(corner));

    mode->hide();
    stage.runFrames(3);
    // Halfway out to the left, the corner is empty.
    EXPECT_FALSE(mode->buttonClose->isTouchInside(corner));
    EXPECT_LT(mode->buttonClose->toWorld({0, 0}).x, corner.x);
    // The slide out has to finish first, so that the next show starts from the closed place on the
    // right.
    stage.runFrames(20);
    mode->show();
    stage.runFrames(3);
    // Coming in from the right again.
    EXPECT_GT(mode->buttonClose->toWorld({0, 0}).x, corner.x);
}

}  // namespace
