// The desktop's simulated ad kit with the game's real video code and listeners on a stage run
// by the virtual clock: what each network reports after launch, the five-second overlay with
// its countdown and close button, each network's reward and end callbacks in its own order,
// early closes, the overlay taking the game's input, the configuration keys and the installed
// kit in the real program.
#include "support/GlRequirement.h"
#include "desktop/SimulatedAdKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/AdOverlay.h"
#include "game/app/QMSceneIntro.h"
#include "engine/assets/Files.h"
#include "engine/core/Configuration.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/core/WallClock.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/InstallRenderer.h"
#include "engine/sdl/OffscreenSurface.h"
#include "game/bridge/Achievements.h"
#include "game/bridge/AdColony.h"
#include "game/bridge/Leaderboards.h"
#include "game/bridge/SYSTEM.h"
#include "game/bridge/VideoAd.h"
#include "game/progress/PrizeManager.h"
#include "ProgramRun.h"
#include "support/GameTestEnvironment.h"
#include "support/TempDir.h"

using desktop::AdOverlay;
using desktop::SimulatedAdKit;
using Network = SimulatedAdKit::Network;

namespace {

// SetUp pins the engine's wall clock here, so nothing that reads that clock depends on the day the
// tests run.
constexpr std::time_t kStart = 1709467200;  // 2024-03-03 12:00:00 UTC
// How the AdColony listener prints a video that was really shown: the second field is true. The
// onAdColonyChange lines and the failed show have false there, so those are written out in full
// instead of being built from this constant.
constexpr const char* kInfo = "(v4vc, true, , false, coins, 1, 1)";

// Writes all three fields because a default Availability has every network on, as the "all" case
// with its empty braces shows. Leaving one out would keep that network available.
SimulatedAdKit::Availability only(Network network) {
    SimulatedAdKit::Availability a;
    a.chartboost = network == Network::Chartboost;
    a.adcolony = network == Network::AdColony;
    a.vungle = network == Network::Vungle;
    return a;
}

// A stage with a running scene that records the touches that reach the game, the game's
// video code idle, a prize wait that a skip video can end, and the kit launched the way
// the game's start-up does.
class SimulatedAdKitTest : public ::testing::Test {
  protected:
    // The video code and the prize manager keep static state that outlives a fixture, so both are
    // cleared before the scene goes up, in case an earlier test left something behind.
    void SetUp() override {
        engine::WallClock::setFixed(kStart);
        VESPER::VideoAd::reset();
        Quillmoor::PrizeManager::destroyInstance();
        scene = engine::Scene::create();
        engine::Stage::shared().show(scene);
        engine::TouchListener listener;
        // Returning true claims the touch for the game. The count therefore rises by one for a tap
        // that gets through and stays put while the overlay swallows it.
        listener.began = [this](const engine::Touch&) {
            ++gameTouches;
            return true;
        };
        engine::Stage::shared().touchDispatcher().addListener(scene, listener);
    }
    // Besides running after each test, this is called by the table-driven tests at the top of
    // every pass, so it has to work with no kit and twice in a row. The kit is uninstalled before
    // it is destroyed because the engine was handed a bare pointer to it. The scene and its touch
    // listener are left alone, which lets the next pass go on using them.
    void TearDown() override {
        engine::AdKit::install(nullptr);
        kit.reset();
        VESPER::VideoAd::reset();
        Quillmoor::PrizeManager::destroyInstance();
        VESPER::Achievements::reset();
        VESPER::Leaderboards::reset();
    }

    // The kit has to be installed before Launch, which starts the networks through whatever kit is
    // in place. The fixture keeps ownership. Call TearDown before launching a second time:
    // assigning a new kit destroys the old one, which would still be installed at that moment.
    void launch(SimulatedAdKit::Availability availability) {
        kit = std::make_unique<SimulatedAdKit>(availability);
        engine::AdKit::install(kit.get());
        VESPER::SYSTEM::Launch();
    }

    // A wait for the next prize, so a paid skip shows as the prize being due.
    Quillmoor::PrizeManager* waitingPrizes() {
        // The pointer belongs to the singleton and dies with destroyInstance, so a pass must fetch
        // it after its TearDown and not keep it for the next one.
        Quillmoor::PrizeManager* prizes = Quillmoor::PrizeManager::getInstance();
        prizes->givePrize(COINS_10);
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_FALSE(prizes->isPrizeAvailable());
        return prizes;
    }

    // The game's side of the story since the last clear, in order.
    std::vector<std::string> gameLines() {
        // Picks lines by how they begin (rfind at position 0 is a "starts with" test). The kit's
        // own "ads: ..." lines are left out, while listener lines and paid rewards keep their
        // order relative to each other, which is what the tests compare.
        std::vector<std::string> out;
        for (const std::string& line : env.log().lines())
            if (line.rfind("VESPER_LISTENER_", 0) == 0 || line.rfind("VideoAdReward:", 0) == 0)
                out.push_back(line);
        return out;
    }

    // Needs an overlay on screen, as the result of current() is used unchecked. The position comes
    // from the live layout, so moving the button does not break the taps.
    engine::Vec2 closeButton() {
        engine::Rect r = AdOverlay::current()->getCloseButtonRect();
        return {r.midX(), r.midY()};
    }

    // Members are destroyed in reverse order, so the environment, declared first, outlives the
    // runner and the kit.
    testing_support::GameTestEnvironment env;
    engine::HeadlessRunner runner;
    std::unique_ptr<SimulatedAdKit> kit;
    engine::Scene* scene = nullptr;
    int gameTouches = 0;
};

// A missing video is reported differently by each network: Chartboost fails once per location,
// AdColony still sends its change callback but with available = false, and Vungle stays silent, so
// the "none" case has no Vungle line.
TEST_F(SimulatedAdKitTest, EachNetworkReportsWhatItHasAMomentAfterLaunch) {
    struct Case {
        const char* name;
        SimulatedAdKit::Availability availability;
        std::vector<VESPER::VideoAdName> wantAvailable;
        std::vector<std::string> wantReports;
    } cases[] = {
        {"all",
         {},
         {VESPER::CHARTBOOST, VESPER::ADCOLONY, VESPER::VUNGLE},
         {"VESPER_LISTENER_CHARTBOOST::onChartboostCached = Default",
          "VESPER_LISTENER_CHARTBOOST::onChartboostCached = Rewarded",
          "VESPER_LISTENER_ADCOLONY::onAdColonyChange(v4vc, false, , false, coins, 1, 1), "
          "available = true",
          "VESPER_LISTENER_VUNGLE::onVungleCacheAvailable()"}},
        {"none",
         {false, false, false},
         {},
         {"VESPER_LISTENER_CHARTBOOST::onChartboostFailedToLoad = Default, error = 1",
          "VESPER_LISTENER_CHARTBOOST::onChartboostFailedToLoad = Rewarded, error = 1",
          "VESPER_LISTENER_ADCOLONY::onAdColonyChange(v4vc, false, , false, coins, 1, 0), "
          "available = false"}},
        {"vungle only",
         only(Network::Vungle),
         {VESPER::VUNGLE},
         {"VESPER_LISTENER_CHARTBOOST::onChartboostFailedToLoad = Default, error = 1",
          "VESPER_LISTENER_CHARTBOOST::onChartboostFailedToLoad = Rewarded, error = 1",
          "VESPER_LISTENER_ADCOLONY::onAdColonyChange(v4vc, false, , false, coins, 1, 0), "
          "available = false",
          "VESPER_LISTENER_VUNGLE::onVungleCacheAvailable()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        launch(c.availability);
        // Launching logs lines such as "VESPER_LISTENER_CHARTBOOST::init()", which gameLines would
        // pick up. Clearing here leaves just the reports that follow.
        env.log().clear();
        // Nothing is known at launch; AdColony counts as unavailable until it reports.
        EXPECT_FALSE(VESPER::VideoAd::isAnyVideoAdNetworkAvailable());
        // The two runs bracket the report moment, from 0.05 s before to 0.05 s after it. That is
        // three frames of 1/60 s either way, so the check does not hang on the exact frame.
        runner.runSeconds(SimulatedAdKit::kReportSeconds - 0.05);
        EXPECT_FALSE(VESPER::VideoAd::isAnyVideoAdNetworkAvailable());
        EXPECT_TRUE(gameLines().empty());
        runner.runSeconds(0.1);
        EXPECT_EQ(gameLines(), c.wantReports);
        EXPECT_EQ(VESPER::VideoAd::getAllAvailableVideoAdNetworks(), c.wantAvailable);
    }
}

// The prize wait makes the payment visible in the game's state as well as in the log: the prize is
// not due until the skip has been paid.
TEST_F(SimulatedAdKitTest, AVideoPlaysFiveSecondsThenEachNetworkRewardsAndEndsInItsOwnOrder) {
    struct Case {
        Network network;
        std::vector<std::string> wantAtStart;
        std::vector<std::string> wantAtEnd;  // the Vungle reward is paid one frame later
        std::vector<std::string> wantLater;
    } cases[] = {
        {Network::Chartboost,
         {"VESPER_LISTENER_CHARTBOOST::onChartboostShouldDisplay = Rewarded",
          "VESPER_LISTENER_CHARTBOOST::onChartboostDisplay = Rewarded"},
         {"VESPER_LISTENER_CHARTBOOST::onChartboostReward = Rewarded, reward = 1",
          "VideoAdReward: Skipp Prize",
          "VESPER_LISTENER_CHARTBOOST::onChartboostDismiss = Rewarded",
          "VESPER_LISTENER_CHARTBOOST::onChartboostClose = Rewarded"},
         {"VESPER_LISTENER_CHARTBOOST::onChartboostCached = Rewarded"}},
        {Network::AdColony,
         {std::string("VESPER_LISTENER_ADCOLONY::onAdColonyStarted") + kInfo + "s"},
         {std::string("VESPER_LISTENER_ADCOLONY::onAdColonyFinished") + kInfo + "s",
          std::string("VESPER_LISTENER_ADCOLONY::onAdColonyReward") + kInfo +
              ", currencyName = coins, amount = 1, success = true",
          "VideoAdReward: Skipp Prize"},
         {"VESPER_LISTENER_ADCOLONY::onAdColonyChange(v4vc, false, , false, coins, 1, 1), "
          "available = true"}},
        {Network::Vungle,
         {"VESPER_LISTENER_VUNGLE::onVungleStarted()"},
         {"VESPER_LISTENER_VUNGLE::onVungleFinished()",
          "VESPER_LISTENER_VUNGLE::onVungleAdViewed() isComplete = true",
          "VESPER_LISTENER_VUNGLE::onVungleAdReward()"},
         {"VideoAdReward: Skipp Prize", "VESPER_LISTENER_VUNGLE::onVungleCacheAvailable()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SimulatedAdKit::networkName(c.network));
        TearDown();
        // With a single network available the game has no other to choose, so showVideoAd must end
        // up at the one under test.
        launch(only(c.network));
        Quillmoor::PrizeManager* prizes = waitingPrizes();
        // Long enough for the launch report to arrive, without which the game would not count the
        // network as available. The clear after it drops that report from the lines compared
        // below.
        runner.runSeconds(1);
        env.log().clear();

        VESPER::VideoAd::showVideoAd(VESPER::SKIPP_PRIZE);
        EXPECT_TRUE(kit->isPlaying());
        EXPECT_EQ(AdOverlay::current(), nullptr);  // the network answers in the next frame
        runner.runFrames(1);
        EXPECT_EQ(gameLines(), c.wantAtStart);
        AdOverlay* overlay = AdOverlay::current();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getNetwork(), SimulatedAdKit::networkName(c.network));
        EXPECT_EQ(overlay->getCountdownText(), "Reward in 5 s");
        runner.runSeconds(2);
        EXPECT_EQ(AdOverlay::current()->getCountdownText(), "Reward in 3 s");

        env.log().clear();
        // The overlay came up in the single frame run above and runSeconds(2) then took 120
        // frames, so 179 more make 299. Five seconds are 300 frames at 60 a second, which makes
        // the next single frame the one that ends the video.
        runner.runFrames(299 - 120);  // 299 frames on screen: a hair short of five seconds
        EXPECT_TRUE(kit->isPlaying());
        EXPECT_NE(AdOverlay::current(), nullptr);
        EXPECT_TRUE(gameLines().empty());
        EXPECT_FALSE(prizes->isPrizeAvailable());
        runner.runFrames(1);
        // Reward and end arrive within this one frame, and their order differs: Chartboost rewards
        // before it dismisses and closes, while AdColony and Vungle finish first and reward
        // afterwards.
        EXPECT_EQ(gameLines(), c.wantAtEnd);
        EXPECT_FALSE(kit->isPlaying());
        EXPECT_FALSE(VESPER::VideoAd::isShowingVideoAd());
        EXPECT_EQ(AdOverlay::current(), nullptr);

        env.log().clear();
        // Covers both late events: Vungle's payment one frame on, and the report that the next
        // video is loaded. The prize is checked after this wait because for Vungle it is not yet
        // due when the overlay goes.
        runner.runSeconds(SimulatedAdKit::kReportSeconds + 0.05);
        EXPECT_EQ(gameLines(), c.wantLater);
        EXPECT_TRUE(prizes->isPrizeAvailable());
        // Ready for the next video.
        EXPECT_TRUE(VESPER::VideoAd::isAnyVideoAdNetworkAvailable());
    }
}

// AdColony calls its reward callback even for an abandoned video, with amount 0 and success false,
// so the game must look at the success flag and not at the callback alone. The other two leave
// their reward callback out.
TEST_F(SimulatedAdKitTest, ClosingEarlyEndsTheVideoWithoutItsReward) {
    struct Case {
        Network network;
        bool byKey;  // Escape instead of the close button
        std::vector<std::string> wantEnd;
    } cases[] = {
        {Network::Chartboost,
         false,
         {"VESPER_LISTENER_CHARTBOOST::onChartboostDismiss = Rewarded",
          "VESPER_LISTENER_CHARTBOOST::onChartboostClose = Rewarded"}},
        {Network::AdColony,
         false,
         {std::string("VESPER_LISTENER_ADCOLONY::onAdColonyFinished") + kInfo + "s",
          std::string("VESPER_LISTENER_ADCOLONY::onAdColonyReward") + kInfo +
              ", currencyName = coins, amount = 0, success = false"}},
        {Network::Vungle,
         true,
         {"VESPER_LISTENER_VUNGLE::onVungleFinished()",
          "VESPER_LISTENER_VUNGLE::onVungleAdViewed() isComplete = false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SimulatedAdKit::networkName(c.network));
        TearDown();
        launch(only(c.network));
        Quillmoor::PrizeManager* prizes = waitingPrizes();
        runner.runSeconds(1);
        VESPER::VideoAd::showVideoAd(VESPER::SKIPP_PRIZE);
        runner.runSeconds(2);
        ASSERT_NE(AdOverlay::current(), nullptr);

        env.log().clear();
        if (c.byKey)
            runner.key("Escape");
        else
            runner.tap(closeButton());
        runner.runFrames(1);
        EXPECT_EQ(gameLines(), c.wantEnd);
        EXPECT_FALSE(VESPER::VideoAd::isShowingVideoAd());
        EXPECT_EQ(AdOverlay::current(), nullptr);
        // Runs well past the point where the closed video would have ended: 2 s were watched and 5
        // more follow. A leftover timer or a payment delayed by a frame would show up here.
        runner.runSeconds(SimulatedAdKit::kVideoSeconds);
        EXPECT_FALSE(env.log().contains("VideoAdReward:"));
        EXPECT_FALSE(prizes->isPrizeAvailable());
        // Closing early pays nothing but leaves the kind of reward asked for as it was set by
        // showVideoAd.
        EXPECT_EQ(VESPER::VideoAd::VIDEO_AD_REWARD, VESPER::SKIPP_PRIZE);
    }
}

TEST_F(SimulatedAdKitTest, TheOverlayTakesEveryTouchAndStaysOnTopOfANewScene) {
    launch({});
    runner.runSeconds(1);
    // A control: this tap must reach the game before the video, or a count that stays at 1 under
    // the overlay would prove nothing.
    runner.tap({160, 200});
    runner.runFrames(1);
    ASSERT_EQ(gameTouches, 1);

    VESPER::VideoAd::showVideoAd(VESPER::GIVE_COINS);
    runner.runFrames(1);
    ASSERT_NE(AdOverlay::current(), nullptr);
    // One button size to the left of the button's centre, to catch a touch area that reaches too
    // far.
    engine::Vec2 nextToClose = closeButton() - engine::Vec2{AdOverlay::kCloseSize, 0};
    for (engine::Vec2 p : {engine::Vec2{160, 200}, engine::Vec2{5, 5}, nextToClose}) {
        runner.tap(p);
        runner.key("Space");
        runner.runFrames(1);
    }
    EXPECT_EQ(gameTouches, 1);
    EXPECT_TRUE(kit->isPlaying());  // only the button closes

    // The game moves on to another scene under the video: the video stays on top.
    engine::Scene* next = engine::Scene::create();
    engine::Stage::shared().show(next);
    runner.runFrames(2);
    // Asked for again after the scene change instead of reusing an earlier pointer, since the test
    // does not rely on the overlay being the same object.
    AdOverlay* overlay = AdOverlay::current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), next);
    EXPECT_TRUE(kit->isPlaying());
    // More than what is left of the video, as some frames have already played. The count of 1
    // below then shows that the change of scene neither lost the reward nor paid it twice.
    runner.runSeconds(SimulatedAdKit::kVideoSeconds);
    EXPECT_FALSE(kit->isPlaying());
    EXPECT_EQ(AdOverlay::current(), nullptr);
    EXPECT_EQ(env.log().count("VideoAdReward: Give Coins"), 1);
}

TEST_F(SimulatedAdKitTest, AShowWithoutAVideoReportsItsFailureAndShowsNothing) {
    launch({false, false, false});
    runner.runSeconds(1);
    env.log().clear();
    // The game never asks an unavailable network; a kit asked anyway answers as networks do.
    kit->chartboostShowRewardedVideo("Rewarded");
    // These calls go straight to the kit, past the game's own availability check. The answers come
    // in the next frame, as they do for a video that can play.
    kit->adColonyShowRewardedVideo("v4vc");
    kit->vunglePlayAd("reward");
    runner.runFrames(1);
    EXPECT_EQ(gameLines(),
              (std::vector<std::string>{
                  "VESPER_LISTENER_CHARTBOOST::onChartboostFailedToLoad = Rewarded, error = 1",
                  "VESPER_LISTENER_ADCOLONY::onAdColonyFinished(v4vc, false, , false, coins, 1, "
                  "0)s",
                  "VESPER_LISTENER_VUNGLE::onVungleAdViewed() isComplete = false"}));
    EXPECT_FALSE(kit->isPlaying());
    EXPECT_EQ(AdOverlay::current(), nullptr);
}

TEST_F(SimulatedAdKitTest, EachNetworkIsConfiguredAvailableOrNotByItsKey) {
    // The configuration is shared by the whole process, so the test puts the defaults back at its
    // end. Otherwise later tests in the same run would find two networks switched off.
    engine::Configuration& c = engine::Configuration::shared();
    SimulatedAdKit::declareConfiguration();
    SimulatedAdKit::Availability a = SimulatedAdKit::configuredAvailability();
    EXPECT_TRUE(a.chartboost && a.adcolony && a.vungle);

    // Both "false" and "no" turn a network off. "maybe" is not a yes-or-no value, so it yields the
    // single problem, which must name its key.
    auto problems = c.loadText(
        "ads.vungle.available = false\nads.chartboost.available = no\n"
        "ads.adcolony.available = maybe\n",
        "m.conf");
    // ASSERT, because the next line indexes the first problem and must not run on an empty list.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("ads.adcolony.available"), std::string::npos) << problems[0];
    a = SimulatedAdKit::configuredAvailability();
    EXPECT_FALSE(a.chartboost);
    EXPECT_TRUE(a.adcolony);  // a bad value leaves the default
    EXPECT_FALSE(a.vungle);

    // This kit is made by install() itself and is separate from the fixture's, which stays null
    // throughout this test.
    SimulatedAdKit::install();
    EXPECT_EQ(&engine::AdKit::shared(), SimulatedAdKit::installed());
    SimulatedAdKit::uninstall();
    EXPECT_EQ(SimulatedAdKit::installed(), nullptr);
    EXPECT_EQ(dynamic_cast<SimulatedAdKit*>(&engine::AdKit::shared()), nullptr);  // the null kit
    c.resetToDefaults();
}

TEST_F(SimulatedAdKitTest, TheOverlayHidesTheGameBehindACardWithACountdownRingAndCloseButton) {
    // Twice the 320 x 426 point stage in each direction, matching the art scale of 2 set below.
    engine::Size frame{640, 852};
    auto surface = engine::OffscreenSurface::create(frame);
    engine::GlRenderer renderer;
    // The order matters: the context can be made current only once the surface exists, and the
    // renderer needs a current context. The && stops at the first step that fails.
    MARROWDALE_NEED_GL(surface && surface->makeCurrent() && renderer.initGl());
    engine::Stage& stage = engine::Stage::shared();
    stage.setView(surface.get());
    engine::installRenderer(renderer, *surface);
    stage.setArtScale(2);
    auto& files = engine::Files::shared();
    files.setSearchPaths({std::string(MARROWDALE_RESOURCES_DIR) + "/"});
    files.setSubfolders({"Scale2"});
    QMSceneIntro::loadSpriteSheets();  // as the game has them when a video is asked for
    scene->addChild(engine::ColorLayer::create({0, 200, 0, 255}));  // the "game": all green

    launch({});
    runner.runSeconds(1);
    VESPER::VideoAd::showVideoAd(VESPER::GIVE_COINS);
    runner.runSeconds(1.5);
    ASSERT_NE(AdOverlay::current(), nullptr);
    EXPECT_EQ(AdOverlay::current()->getCountdownText(), "Reward in 4 s");
    std::error_code ignored;
    std::filesystem::create_directories("test-shots", ignored);
    EXPECT_TRUE(surface->screenshot("test-shots/ad-overlay.png"));

    engine::Image shot = surface->readPixels();
    int green = 0;
    // Every eighth pixel both ways, 80 x 107 = 8560 samples, is enough to find an uncovered patch.
    // The layer's own colour (0, 200, 0) passes the green test, so a single bare sample fails the
    // check.
    for (uint32_t y = 0; y < shot.height(); y += 8)
        for (uint32_t x = 0; x < shot.width(); x += 8) {
            const uint8_t* p = shot.pixel(x, y);
            if (p[1] > 150 && p[0] < 50 && p[2] < 50) ++green;
        }
    EXPECT_EQ(green, 0) << "the game shows through the overlay";
    // Rows are counted from the top; 2 pixels a point.
    auto pixelAt = [&](engine::Vec2 p) {
        // Stage points count up from the bottom edge and picture rows down from the top, so y is
        // flipped before scaling. Point (10, 400) becomes pixel (20, 52).
        return shot.pixel(static_cast<uint32_t>(p.x * 2), static_cast<uint32_t>((426 - p.y) * 2));
    };
    auto light = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    AdOverlay* overlay = AdOverlay::current();
    // A small card in the game's light pop-up colour, on a dark screen.
    engine::Rect card = overlay->getCardRect();
    EXPECT_LT(card.size.width, 320 * 0.8f) << "a card, not the whole screen";
    // One sample 8 points inside the card's left edge and one 8 points outside it, at the same
    // height: light and then dark means the edge is drawn where getCardRect says.
    EXPECT_TRUE(light(pixelAt({card.minX() + 8, card.midY()})));
    EXPECT_FALSE(light(pixelAt({card.minX() - 8, card.midY()})));
    // The close button is the game's gold round button, on the card's corner.
    engine::Rect r = overlay->getCloseButtonRect();
    // Sampled to the left of the middle, still on the button's face. Gold shows as strong red and
    // green with little blue.
    const uint8_t* face = pixelAt({r.midX() - r.size.width * 0.3f, r.midY()});
    EXPECT_GT(face[0], 220);
    EXPECT_GT(face[1], 180);
    EXPECT_LT(face[2], 100);
    EXPECT_TRUE(card.containsPoint({r.minX(), r.minY()}));
    // 1.5 s of 5 gone: 3/10 of the ring's dots are out, the rest lit.
    EXPECT_EQ(overlay->getDotsLeft(), AdOverlay::kRingDots * 7 / 10 + 1);
    runner.runSeconds(2);
    ASSERT_NE(AdOverlay::current(), nullptr);
    EXPECT_EQ(AdOverlay::current()->getCountdownText(), "Reward in 2 s");
    EXPECT_EQ(AdOverlay::current()->getDotsLeft(), AdOverlay::kRingDots * 3 / 10 + 1)
        << "the ring counts down with the video";

    // The surface and renderer are locals, yet the stage and engine still refer to them. The kit,
    // the stage's contents and the installed renderer are therefore let go here, before the
    // function returns and destroys both.
    engine::AdKit::install(nullptr);
    kit.reset();
    engine::Stage::shared().reset();
    engine::uninstallRenderer();
}

using desktop_testing::ProgramRun;
using desktop_testing::runProgram;

// Vungle is switched off in the configuration but is still started by the game. The difference
// shows later, when it never announces a cached video. Sixty frames, one second, leave time for
// the launch reports.
TEST(SimulatedAdKitProgram, TheProgramStartsTheConfiguredNetworksAtLaunch) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir.file("m.conf"), "ads.vungle.available = false\n");
    ProgramRun r = runProgram("--headless --no-render --verbose --seed 1 --frames 60 --data-dir " +
                              dir.path() + " --config " + dir.file("m.conf"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (const char* line : {
             "VESPER_LISTENER_CHARTBOOST::init()",
             "VESPER_LISTENER_ADCOLONY::init()",
             "VESPER_LISTENER_VUNGLE::init()",
             "ads: vungle started (simulated, without videos)",
             "ads: vungle debug mode on",
             "VESPER_LISTENER_CHARTBOOST::onChartboostCached = Rewarded",
             "VESPER_LISTENER_ADCOLONY::onAdColonyChange(v4vc, false, , false, coins, 1, 1), "
             "available = true",
         })
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    EXPECT_EQ(r.output.find("onVungleCacheAvailable"), std::string::npos) << r.output;
}

// The prize tab's skip video, played by the real program from a fresh install: the EU notice is
// accepted, two swipes reach the prize tab, the first prize is taken and closed, and the skip
// button asks for a video. Watched to the end it makes the next prize due; closed early it
// pays nothing.
TEST(SimulatedAdKitProgram, ThePrizeTabsSkipVideoPlaysItsOverlayAndPaysTheSkip) {
    // The last wait puts the video 2 s in when the home button is tapped, and each case carries on
    // from there.
    const std::string toTheSkipButton =
        "wait 1\n"
        "tap 245 131\n"  // the EU notice's OK
        "wait 1\n"
        "press 40 200\nmove 120 200\nmove 200 200\nrelease 280 200\nwait 1\n"
        "press 40 200\nmove 120 200\nmove 200 200\nrelease 280 200\nwait 1\n"
        "tap 160 213\n"  // open the prize box
        "wait 2\n"
        "tap 292 398\n"  // close the shown prize: the six-hour wait with its skip offer
        "wait 1\n"
        "tap 160 113\n"  // the skip button
        "wait 2\n"
        "tap 27 398\n";  // the home button, under the overlay
    struct Case {
        const char* name;
        // Watching on for 3.1 s gives 5.1 s in all, just past the end of the video. After Escape
        // at 2 s, another 4 s go by the same point, so a reward paid late would be noticed.
        std::string rest;
        bool wantReward;
    } cases[] = {
        {"watched", "wait 3.1\n", true},
        {"closed early", "key Escape\nwait 4\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new data folder per case, because the script counts on a first start: the notice must
        // appear and the first prize must still be there to take.
        testing_support::TempDir dir;
        testing_support::writeFile(dir.file("play.txt"), toTheSkipButton + c.rest);
        ProgramRun r = runProgram("--headless --no-render --verbose --seed 1 --start home --data-dir " +
                                  dir.path() + " --script " + dir.file("play.txt"));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        // Positions in the output stand for time, so comparing two of them checks which event was
        // logged first.
        size_t asked = r.output.find("prize->watch video ad tap");
        size_t onScreen = r.output.find("ads: the chartboost video is on screen");
        size_t reward = r.output.find("VideoAdReward: Skipp Prize");
        size_t dismissed = r.output.find("onChartboostDismiss = Rewarded");
        ASSERT_NE(asked, std::string::npos) << r.output;
        ASSERT_NE(onScreen, std::string::npos) << r.output;
        EXPECT_LT(asked, onScreen);
        EXPECT_LT(onScreen, dismissed);
        EXPECT_EQ(r.output.find("prize->home tap"), std::string::npos)
            << "the tap reached the game";
        if (c.wantReward) {
            EXPECT_NE(reward, std::string::npos) << r.output;
            EXPECT_LT(reward, dismissed);
        } else {
            EXPECT_EQ(reward, std::string::npos) << r.output;
            // The logged 2.0 s ties the close to the Escape key: the tap on the home button came
            // at the same moment and must not have counted as a touch for the game.
            EXPECT_NE(r.output.find("video was closed after 2.0 s; no reward"), std::string::npos)
                << r.output;
        }
    }
}

}  // namespace
