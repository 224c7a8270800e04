// The launch sequence: the screen class from the frame width, the art
// folders and scale factor it picks, the promotion switch, the intro's two
// seconds, the sheets it loads after its first frame, its hand-over, and
// what going to the background does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Files.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Sheets.h"
#include "engine/render/Textures.h"
#include "game/app/QMApplication.h"
#include "game/app/QMSceneIntro.h"
#include "game/app/SceneSwitcher.h"
#include "game/progress/Params.h"
#include "support/game/GameStage.h"

using testing_support::GameStage;

namespace {

bool showsIntro() {
    engine::Scene* scene = engine::Stage::shared().getScene();
    if (!scene) return false;
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<QMSceneIntro*>(child)) return true;
    return false;
}

// The promotion download stays off unless a test asks for it: no test
// reaches a server it did not start.
void launch(GameStage& stage, QMApplication& app) {
    stage.env().store().setBool(Quillmoor::Params::kAdsHomeKey, false);
    QMSceneIntro::resetCountdown();
    app.chooseSurfaceFormat();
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
    QMApplication app;
    launch(stage, app);
    auto& files = engine::Files::shared();
    EXPECT_EQ(files.getSubfolders(), (std::vector<std::string>{"audio/", std::string(c.folder) + "/"}));
    EXPECT_EQ(files.getSearchPaths().front(), "Resources/");
    EXPECT_FLOAT_EQ(engine::Stage::shared().getArtScale(), c.factor);
    EXPECT_TRUE(stage.env().log().contains(c.logLine));
    // The design width always spans the screen.
    EXPECT_FLOAT_EQ(engine::Stage::shared().getVisibleSize().width, 320);
    engine::Size frame = engine::Stage::shared().getFrameSize();
    EXPECT_NEAR(engine::Stage::shared().getVisibleSize().height,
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
    QMApplication app;
    launch(stage, app);
    engine::SurfaceFormat a = engine::Stage::shared().getSurfaceFormat();
    EXPECT_EQ(a.red + a.green + a.blue + a.alpha, 32);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
    EXPECT_DOUBLE_EQ(engine::Stage::shared().getFrameInterval(), 1.0 / 60);
    EXPECT_TRUE(showsIntro());
    stage.runFrames(3);  // the promotion would be asked for after the first frame
    EXPECT_FALSE(stage.env().log().contains("downloading"));
}

// With the promotion on, it is asked for once the first frame is drawn: that frame does not
// wait for the network library. No client runs here, so no server is reached.
TEST(Launch, ThePromotionIsAskedForAfterTheFirstFrame) {
    GameStage stage;
    QMApplication app;
    stage.env().store().setBool(Quillmoor::Params::kAdsHomeKey, true);
    QMSceneIntro::resetCountdown();
    app.chooseSurfaceFormat();
    ASSERT_TRUE(app.onLaunch());
    EXPECT_FALSE(stage.env().log().contains("downloading"));
    stage.runFrames(1);
    EXPECT_FALSE(stage.env().log().contains("downloading"));
    stage.runFrames(1);
    EXPECT_TRUE(stage.env().log().contains("downloading"));
    stage.runFrames(5);
    EXPECT_EQ(stage.env().log().count("downloading....."), 1);
}

TEST(Launch, IntroHandsOverOnTheFirstFrameBeyondTwoSeconds) {
    GameStage stage;
    QMApplication app;
    launch(stage, app);
    stage.runFrames(120);  // exactly 2.0 s: a countdown of 0 does not switch
    EXPECT_TRUE(showsIntro());
    EXPECT_NEAR(QMSceneIntro::countdown(), 0, 1e-9);
    stage.runFrames(1);
    EXPECT_FALSE(showsIntro());
    EXPECT_NE(engine::Stage::shared().getScene(), nullptr);
}

TEST(Launch, IntroDrawsItsFirstFrameFromItsOwnSheetAndLoadsTheOthersAfterIt) {
    GameStage stage;
    engine::Sheets& sheets = engine::Sheets::shared();
    sheets.clear();  // the stage loaded them all, as a development start does
    QMApplication app;
    launch(stage, app);
    const char* later[] = {"default1.plist", "default2.plist", "texture2.plist"};
    EXPECT_TRUE(sheets.isLoaded("intro.plist"));
    for (const char* sheet : later) EXPECT_FALSE(sheets.isLoaded(sheet)) << sheet;
    stage.runFrames(1);  // the first frame does not wait for them
    for (const char* sheet : later) EXPECT_FALSE(sheets.isLoaded(sheet)) << sheet;
    stage.runFrames(1);
    for (const char* sheet : later) EXPECT_TRUE(sheets.isLoaded(sheet)) << sheet;
    EXPECT_TRUE(showsIntro());
}

// Before the surface exists, the pages the first frame draws are read and start decoding on
// workers: the intro's own small page, or the big sheets a development start draws from at
// once. Where pictures decode ahead of need (a window, every frame drawn) the big pages go one
// at a time, the largest first, so only that one is decoding; in a run that draws only the
// frames whose picture is taken, where the development starts are timed, the pages the first
// frame draws decode side by side. texture2 waits for the match to be built.
TEST(Launch, BeforeTheSurfaceTheFirstFramesPagesStartDecoding) {
    GameStage stage;
    engine::Sheets& sheets = engine::Sheets::shared();
    struct Case {
        DevStart start;
        bool ahead;  // pictures decode ahead of need
        std::vector<std::string> decoding, waiting;
    };
    const Case cases[] = {
        {{}, true, {"intro.plist"}, {}},
        {{"match", "single"},
         false,
         {"default1.plist", "default2.plist"},
         {"intro.plist", "texture2.plist"}},
        {{"home", ""}, false, {"default1.plist", "default2.plist"}, {"texture2.plist"}},
        {{"home", ""}, true, {"default2.plist"}, {"default1.plist", "texture2.plist"}},
        {{"match", "single"}, true, {"default2.plist"}, {"default1.plist", "texture2.plist"}},
        {{"ui-gallery", ""}, false, {"default1.plist"}, {"default2.plist", "texture2.plist"}},
    };
    for (const Case& c : cases) {
        sheets.clear();
        engine::Textures::shared().clear();
        engine::Textures::shared().setDecodeAhead(c.ahead);
        QMApplication::prepareFirstFrame(c.start);
        for (const std::string& sheet : c.decoding) {
            engine::Texture* page = sheets.pageOf(sheet);
            ASSERT_NE(page, nullptr) << c.start.name << " " << sheet;
            EXPECT_TRUE(page->isDecoding()) << c.start.name << " " << sheet;
        }
        for (const std::string& sheet : c.waiting) {
            engine::Texture* page = sheets.pageOf(sheet);
            ASSERT_NE(page, nullptr) << c.start.name << " " << sheet;
            EXPECT_FALSE(page->isDecoding()) << c.start.name << " " << sheet;
        }
        if (c.start.name.empty()) {
            EXPECT_FALSE(sheets.isLoaded("default1.plist"));
        }
    }
    engine::Textures::shared().setDecodeAhead(true);
    std::vector<std::string> paths = engine::Files::shared().getSearchPaths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "Resources/"), 1);  // set up once
}

// The launch finds the intro's sheet read and its page on its way; the first frame draws it.
TEST(Launch, TheIntroDrawsThePageThatDecodedBeforeTheSurface) {
    GameStage stage;
    engine::Sheets::shared().clear();
    engine::Textures::shared().clear();
    QMApplication::prepareFirstFrame(DevStart{});
    engine::Texture* page = engine::Sheets::shared().pageOf("intro.plist");
    ASSERT_NE(page, nullptr);
    QMApplication app;
    launch(stage, app);
    EXPECT_EQ(engine::Sheets::shared().pageOf("intro.plist"), page);
    stage.runFrames(1);
    EXPECT_FALSE(page->isDecoding());
    EXPECT_TRUE(!stage.hasGl() || page->isUploaded());
}

// Home never draws texture2 (the kick bursts, the share picture's rocks) and does not hold it;
// the match has it in GL when it is built, before its first frame, so no frame of play
// decodes it.
TEST(Launch, HomeLeavesTexture2OutAndTheMatchHasItInGlBeforeItsFirstFrame) {
    GameStage stage;
    if (!stage.hasGl()) GTEST_SKIP() << "no GL context";
    engine::Texture* page = engine::Sheets::shared().pageOf("texture2.plist");
    ASSERT_NE(page, nullptr);
    engine::Stage::shared().show(SceneSwitcher::buildHome());
    stage.runFrames(30);
    EXPECT_FALSE(page->isUploaded());
    EXPECT_FALSE(page->isDecoding());
    engine::Scene* match = SceneSwitcher::buildMatch();
    ASSERT_NE(match, nullptr);
    EXPECT_TRUE(page->isUploaded());
    engine::Stage::shared().show(match);
    stage.runFrames(2);
    EXPECT_TRUE(page->isUploaded());
}

TEST(Launch, BackgroundOnlyStopsTheFrameLoop) {
    GameStage stage;
    QMApplication app;
    launch(stage, app);
    stage.runFrames(10);
    engine::Scene* before = engine::Stage::shared().getScene();
    app.onEnterBackground();
    EXPECT_FALSE(engine::Stage::shared().isLooping());
    app.onEnterForeground();
    EXPECT_TRUE(engine::Stage::shared().isLooping());
    EXPECT_EQ(engine::Stage::shared().getScene(), before);
}

TEST(Launch, UnknownDevelopmentStartFailsTheLaunch) {
    GameStage stage;
    QMApplication app(DevStart{"nowhere", ""});
    stage.env().store().setBool(Quillmoor::Params::kAdsHomeKey, false);
    EXPECT_FALSE(app.onLaunch());
    EXPECT_TRUE(stage.env().log().contains("start: unknown start 'nowhere'"));
}

}  // namespace
