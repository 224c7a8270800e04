// The engine demo scene without a window: its stage metrics follow the frame
// width like the game's, the touch moves the star and keys are named.
#include <gtest/gtest.h>

#include "desktop/EngineDemo.h"
#include "engine/assets/Fonts.h"
#include "engine/core/Stage.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/Sprite.h"
#include "engine/render/Textures.h"

using namespace engine;

namespace {

// Runs the demo scene on the shared stage through a headless runner and checks its sizes, star and
// status text. Each test calls start() before anything else: it resets the stage, sets the frame
// size, sets up the stage, and then creates and shows the scene, so demo is null until then. Input
// goes in through the runner, and frames must be run before the result is read. TearDown() empties
// the shared stage and caches, which outlive a test.
class EngineDemoTest : public ::testing::Test {
  protected:
    void start(Size frame) {
        Stage& stage = Stage::shared();
        stage.reset();
        stage.setFrameSize(frame);
        desktop::EngineDemo::setUpStage();
        demo = desktop::EngineDemo::create();
        ASSERT_NE(demo, nullptr);
        stage.show(demo);
    }
    void TearDown() override {
        Stage::shared().reset();
        Textures::shared().clear();
        Fonts::shared().clear();
    }
    void expectStarAt(Vec2 p) {
        EXPECT_NEAR(demo->getStar()->getPositionX(), p.x, 0.01);
        EXPECT_NEAR(demo->getStar()->getPositionY(), p.y, 0.01);
    }

    desktop::EngineDemo* demo = nullptr;
    HeadlessRunner runner;
};

TEST_F(EngineDemoTest, UsesTheGamesDesignWidthAndScaleForTheFrame) {
    struct Case {
        Size frame;
        float scale;
        Size visible;
    } cases[] = {{{320, 480}, 1, {320, 480}},
                 {{640, 852}, 2, {320, 426}},
                 {{1536, 2048}, 4, {320, 2048 * 320 / 1536.0f}}};
    // At 640 x 852 the scale 2 gives 852 / 2 = 426 points of height and a star 60 pixels wide. At
    // 1536 the scale is 4 although 1536 / 320 is 4.8, so scale and visible size are checked apart.
    for (const Case& c : cases) {
        start(c.frame);
        EXPECT_EQ(Stage::shared().getArtScale(), c.scale) << c.frame.width;
        EXPECT_EQ(demo->getContentSize(), c.visible) << c.frame.width;
        // The art is drawn at the frame's density: 30 points of star.
        EXPECT_EQ(demo->getStar()->getTexture()->getPixelWidth(), uint32_t(30 * c.scale));
    }
}

TEST_F(EngineDemoTest, TheTouchMovesTheStar) {
    start({640, 852});
    runner.press({100, 150});
    // The press gets half a second before the star is checked, while the later move must show
    // after a single frame.
    runner.runSeconds(0.5);
    expectStarAt({100, 150});
    EXPECT_EQ(demo->getStatus(), "TOUCH BEGAN AT 100, 150");
    runner.move({120, 160});
    runner.runFrames(1);
    expectStarAt({120, 160});
    runner.release({120, 160});
    runner.runFrames(1);
    EXPECT_EQ(demo->getStatus(), "TOUCH ENDED AT 120, 160");
}

TEST_F(EngineDemoTest, KeysAreShownByName) {
    start({640, 852});
    runner.key("escape");
    runner.runFrames(1);
    EXPECT_EQ(demo->getStatus(), "KEY ESCAPE");
}

}  // namespace
