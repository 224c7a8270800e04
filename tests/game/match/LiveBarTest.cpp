// The life bar: colour thresholds, how long the width takes to follow a new
// percentage, the outline's pulse, the log line, and fading in and out.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/progress/QMColorManager.h"
#include "game/match/LiveBar.h"
#include "support/game/GameStage.h"

using testing_support::GameStage;

namespace {

// One bar in a fresh scene, full and not yet faded in. The tests read its parts directly and step
// time by frames, 60 to the second.
class LiveBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = stage.newScene();
        bar = LiveBar::createWithNameAndNameColor("PLAYER 1", {255, 0, 0, 40});
        bar->setPosition(160, 300);
        scene->addChild(bar);
        stage.runFrames(1);
    }
    // The visible width is the stencil's horizontal scale, a fraction: 30 percent reads 0.3.
    float width() const { return bar->stencil->getScaleX(); }
    GameStage stage;
    engine::Scene* scene = nullptr;
    LiveBar* bar = nullptr;
};

// The name takes its red, green and blue from the colour passed in; the alpha of 40 does not show,
// as the label starts at opacity 0.
TEST_F(LiveBarTest, NewBarIsInvisibleFullAndGreen) {
    EXPECT_FLOAT_EQ(bar->percentage, 100);
    EXPECT_EQ(bar->fill->getOpacity(), 0);
    EXPECT_EQ(bar->outline->getOpacity(), 0);
    EXPECT_EQ(bar->nameLabel->getOpacity(), 0);
    EXPECT_EQ(bar->nameLabel->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(bar->fill->getColor(), QMColorManager::getColor3B(QMCOLOR_LIFE_HIGH));
    EXPECT_FLOAT_EQ(bar->getContentSize().height, bar->fill->getContentSize().height + 25);
}

// Both limits belong to the better colour: 66 is still high and 33 still medium. No frame runs
// between the calls, so the colour has to be set within setPercentage itself.
TEST_F(LiveBarTest, ColourThresholds) {
    struct Case {
        float percent;
        QMColor colour;
    } cases[] = {{100, QMCOLOR_LIFE_HIGH},  {66, QMCOLOR_LIFE_HIGH},  {65.9f, QMCOLOR_LIFE_MEDIUM},
                 {33, QMCOLOR_LIFE_MEDIUM}, {32.9f, QMCOLOR_LIFE_LOW}, {0, QMCOLOR_LIFE_LOW}};
    for (const Case& c : cases) {
        bar->setPercentage(c.percent, "");
        EXPECT_EQ(bar->fill->getColor(), QMColorManager::getColor3B(c.colour)) << c.percent;
    }
}

// The duration comes from the target, not from the distance: going to 30 takes 0.3 s, or 18
// frames, and going from there to 100 takes 60 frames although just 70 percent is covered.
TEST_F(LiveBarTest, WidthTakesThePercentageAsSecondsAndColourChangesAtOnce) {
    bar->setPercentage(30, "_lbRock");
    EXPECT_EQ(bar->fill->getColor(), QMColorManager::getColor3B(QMCOLOR_LIFE_LOW));
    stage.runFrames(17);
    EXPECT_GT(width(), 0.3f);
    stage.runFrames(1);  // 0.3 s
    EXPECT_FLOAT_EQ(width(), 0.3f);
    EXPECT_TRUE(stage.env().log().contains(
        "LiveBar:setPercentage(percent = 30.000000, tag = _lbRock) OldPercentage = 100.000000, "
        "NewValue = 0.300000, MoreThan0 = true"));

    // Back to full takes a whole second, green from the call on.
    bar->setPercentage(100, "");
    EXPECT_EQ(bar->fill->getColor(), QMColorManager::getColor3B(QMCOLOR_LIFE_HIGH));
    stage.runFrames(59);
    EXPECT_LT(width(), 1.0f);
    stage.runFrames(1);
    EXPECT_FLOAT_EQ(width(), 1.0f);
}

TEST_F(LiveBarTest, ZeroEmptiesAtOnceAndASecondCallStartsFromWhereTheFirstWas) {
    // A target of 0 makes the duration 0, so one frame is enough.
    bar->setPercentage(0, "");
    stage.runFrames(1);
    EXPECT_FLOAT_EQ(width(), 0);

    bar->setPercentage(100, "");
    stage.runFrames(30);
    float halfway = width();
    EXPECT_NEAR(halfway, 0.5f, 0.02f);
    bar->setPercentage(50, "");  // 0.5 s from halfway to 0.5: stays put
    stage.runFrames(15);
    EXPECT_NEAR(width(), 0.5f, 0.02f);
    // The outline pulses on every change: up to 1.1 in 0.1 s, back in 0.2 s.
    bar->setPercentage(40, "");
    // The pulse begun by the call with 50 needs 18 frames and has had 15. This one therefore
    // starts before the last has ended, and must still peak at exactly 1.1 and settle at 1.0
    // without drifting.
    stage.runFrames(6);
    EXPECT_FLOAT_EQ(bar->outline->getScale(), 1.1f);
    stage.runFrames(12);
    EXPECT_FLOAT_EQ(bar->outline->getScale(), 1.0f);
}

// The width stops at 0 instead of following to -0.05, a negative scale that would mirror the
// stencil.
TEST_F(LiveBarTest, NegativePercentageEmptiesAtOnceAndSaysSo) {
    bar->setPercentage(-5, "");
    stage.runFrames(1);
    EXPECT_FLOAT_EQ(width(), 0);
    EXPECT_TRUE(stage.env().log().contains("MoreThan0 = false"));
}

TEST_F(LiveBarTest, FadeInTakesHalfASecondAndFadeOutIsAlmostInstant) {
    bar->fadeIn();
    stage.runFrames(29);
    EXPECT_LT(bar->outline->getOpacity(), 255);
    stage.runFrames(1);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (engine::Node* part : {static_cast<engine::Node*>(bar->fill),
                               static_cast<engine::Node*>(bar->outline),
                               static_cast<engine::Node*>(bar->nameLabel)})
        EXPECT_EQ(part->getOpacity(), 255);
    bar->fadeOut();
    stage.runFrames(1);
    EXPECT_EQ(bar->fill->getOpacity(), 0);
    EXPECT_EQ(bar->nameLabel->getOpacity(), 0);
}

}  // namespace
