// The launch sequence: the screen class from the frame width, the art
// folders and scale factor it picks, the promotion switch, the intro's two
// seconds and its hand-over, and what going to the background does.
#include <gtest/gtest.h>

#include "engine/assets/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "game/app/QMApplication.h"
#include "game/app/QMSceneIntro.h"
#include "game/progress/Params.h"
#include "support/game/GameStage.h"

using testing_support::GameStage;

namespace {

bool showsIntro() {
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    if (!scene) return false;
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<QMSceneIntro*>(child)) return true;
    return false;
}

// The promotion download stays off unless a test asks for it: no test
// reaches a server it did not start.
void launch(GameStage& stage, QMApplication& app) {
    stage.env().store().setBoolForKey(Quillmoor::Params::kAdsHomeKey, false);
    QMSceneIntro::resetCountdown();
    app.initGLContextAttributes();
    ASSERT_TRUE(app.onLaunch());
}

struct ScreenCase {
    float width;
    const char* folder;
    float factor;
    const char* logLine;
};

class ScreenClassTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenClassTest, FrameWidthPicksFolderFactorAndLogLine) {
    const ScreenCase& c = GetParam();
    GameStage stage({c.width, c.width * 1.5f});
    if (!stage.hasGl()) GTEST_SKIP() << "no GL context";
    QMApplication app;
    launch(stage, app);
    auto& files = engine::FileUtils::getInstance();
    EXPECT_EQ(files.getSearchResolutionsOrder(), (std::vector<std::string>{"audio/", std::string(c.folder) + "/"}));
    EXPECT_EQ(files.getSearchPaths().front(), "Resources/");
    EXPECT_FLOAT_EQ(engine::Stage::instance().getContentScaleFactor(), c.factor);
    EXPECT_TRUE(stage.env().log().contains(c.logLine));
    // The design width always spans the screen.
    EXPECT_FLOAT_EQ(engine::Stage::instance().getVisibleSize().width, 320);
    engine::Size frame = engine::Stage::instance().getFrameSize();
    EXPECT_NEAR(engine::Stage::instance().getVisibleSize().height,
                frame.height * 320 / frame.width, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, ScreenClassTest,
                         ::testing::Values(ScreenCase{320, "Scale1", 1, "SMALL"},
                                           ScreenCase{321, "Scale2", 2, "MEDIUM"},
                                           ScreenCase{768, "Scale2", 2, "MEDIUM"},
                                           ScreenCase{769, "Scale4", 4, "LARGE"}),
                         [](const auto& info) { return std::to_string(int(info.param.width)); });

TEST(Launch, GLAttributesAndNoDownloadWhenThePromotionIsOff) {
    GameStage stage;
    if (!stage.hasGl()) GTEST_SKIP() << "no GL context";
    QMApplication app;
    launch(stage, app);
    engine::GLContextAttributes a = engine::Stage::instance().getGLContextAttributes();
    EXPECT_EQ(a.red + a.green + a.blue + a.alpha, 32);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
    EXPECT_FALSE(stage.env().log().contains("downloading"));
    EXPECT_DOUBLE_EQ(engine::Stage::instance().getAnimationInterval(), 1.0 / 60);
    EXPECT_TRUE(showsIntro());
}

TEST(Launch, IntroHandsOverOnTheFirstFrameBeyondTwoSeconds) {
    GameStage stage;
    if (!stage.hasGl()) GTEST_SKIP() << "no GL context";
    QMApplication app;
    launch(stage, app);
    stage.runFrames(120);  // exactly 2.0 s: a countdown of 0 does not switch
    EXPECT_TRUE(showsIntro());
    EXPECT_NEAR(QMSceneIntro::countdown(), 0, 1e-9);
    stage.runFrames(1);
    EXPECT_FALSE(showsIntro());
    EXPECT_NE(engine::Stage::instance().getRunningScene(), nullptr);
}

TEST(Launch, BackgroundOnlyStopsTheFrameLoop) {
    GameStage stage;
    if (!stage.hasGl()) GTEST_SKIP() << "no GL context";
    QMApplication app;
    launch(stage, app);
    stage.runFrames(10);
    engine::Scene* before = engine::Stage::instance().getRunningScene();
    app.onEnterBackground();
    EXPECT_FALSE(engine::Stage::instance().isAnimating());
    app.onEnterForeground();
    EXPECT_TRUE(engine::Stage::instance().isAnimating());
    EXPECT_EQ(engine::Stage::instance().getRunningScene(), before);
}

TEST(Launch, UnknownDevelopmentStartFailsTheLaunch) {
    GameStage stage;
    if (!stage.hasGl()) GTEST_SKIP() << "no GL context";
    QMApplication app(DevStart{"nowhere", ""});
    stage.env().store().setBoolForKey(Quillmoor::Params::kAdsHomeKey, false);
    EXPECT_FALSE(app.onLaunch());
    EXPECT_TRUE(stage.env().log().contains("start: unknown start 'nowhere'"));
}

}  // namespace
