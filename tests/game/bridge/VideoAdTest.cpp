// Rewarded videos through a recording ad kit and the game's real network listeners: which
// network plays, requests dropped while a video shows, rewards paid once whatever order the
// reward and the end arrive in, early closes, the listeners' log lines, and the start of the
// three networks at launch.
#include "game/bridge/VideoAd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingAdKit.h"
#include "engine/core/Stage.h"
#include "engine/core/WallClock.h"
#include "game/bridge/Achievements.h"
#include "game/bridge/AdColony.h"
#include "game/bridge/Leaderboards.h"
#include "game/bridge/SYSTEM.h"
#include "game/bridge/VESPER_LISTENER_ADCOLONY.h"
#include "game/bridge/VESPER_LISTENER_CHARTBOOST.h"
#include "game/bridge/VESPER_LISTENER_VUNGLE.h"
#include "game/bridge/VideoAdRewards.h"
#include "game/progress/PrizeManager.h"
#include "support/GameTestEnvironment.h"

using namespace VESPER;

namespace {

constexpr std::time_t kStart = 1709467200;  // 2024-03-03 12:00:00 UTC

// Builds the zone report used by the AdColony callbacks. The fields left unset keep their
// defaults, which is why the expected log lines further down read (v4vc, true, , false, coins, 5,
// 3), with an empty and a false field in the middle.
engine::AdKit::AdColonyInfo zoneInfo(bool shown) {
    engine::AdKit::AdColonyInfo info;
    info.zoneId = "v4vc";
    info.shown = shown;
    info.currencyName = "coins";
    info.currencyAmount = 5;
    info.playsLeft = 3;
    return info;
}

// Drives the static VideoAd state from both ends: the recording kit stands for the networks' side
// that the game calls, and the helpers call the real listeners as a network would.
class VideoAdTest : public ::testing::Test {
  protected:
    // VideoAd and the prize manager are process-wide, so each test starts by dropping what an
    // earlier one left. The clock is fixed because the prize wait is measured in hours and must
    // not depend on when the test runs.
    void SetUp() override {
        VideoAd::reset();
        Quillmoor::PrizeManager::destroyInstance();
        engine::WallClock::setFixed(kStart);
    }
    void TearDown() override {
        VideoAd::reset();
        Quillmoor::PrizeManager::destroyInstance();
    }

    // What each network does when the test makes it available.
    void makeAvailable(VideoAdName network) {
        // Chartboost and Vungle are asked through the kit whenever availability is needed, so
        // setting the kit's answer is enough. AdColony has no such query: it counts as available
        // from what its listener was last told.
        switch (network) {
            case CHARTBOOST:
                kit.chartboostCached.insert("Rewarded");
                break;
            case ADCOLONY:
                adColony()->onAdColonyChange(zoneInfo(false), true);
                break;
            case VUNGLE:
                kit.vungleCached = true;
                break;
        }
    }

    // The network's report that the video was watched (the Vungle one is paid a frame later).
    void reportReward(VideoAdName network) {
        switch (network) {
            case CHARTBOOST:
                chartboost()->onChartboostReward("Rewarded", 1);
                break;
            case ADCOLONY:
                adColony()->onAdColonyReward(zoneInfo(true), "coins", 5, true);
                break;
            case VUNGLE:
                vungle()->onVungleAdReward("reward");
                // The Vungle listener only queues its payment, so a frame has to run before the
                // reward can be seen. With it, all three networks have paid by the time this
                // helper returns.
                engine::Stage::shared().runFrame(1.0 / 60);
                break;
        }
    }

    // Ends the video without touching the reward. The complete flag reaches only Vungle, since the
    // Chartboost and AdColony end callbacks carry no such value.
    void reportEnd(VideoAdName network, bool complete = true) {
        switch (network) {
            case CHARTBOOST:
                chartboost()->onChartboostDismiss("Rewarded");
                break;
            case ADCOLONY:
                adColony()->onAdColonyFinished(zoneInfo(true));
                break;
            case VUNGLE:
                vungle()->onVungleAdViewed(complete);
                break;
        }
    }

    // The singletons are called directly, not through the kit's listener pointers, because those
    // stay null until the game registers its listeners with the kit.
    static VESPER_LISTENER_CHARTBOOST* chartboost() {
        return VESPER_LISTENER_CHARTBOOST::getInstance();
    }
    static VESPER_LISTENER_ADCOLONY* adColony() { return VESPER_LISTENER_ADCOLONY::getInstance(); }
    static VESPER_LISTENER_VUNGLE* vungle() { return VESPER_LISTENER_VUNGLE::getInstance(); }

    // A payment is observed by its log line, so the argument is the line text, such as
    // "VideoAdReward: Give Coins".
    int paid(const char* line) { return env.log().count(line); }

    // Members are built in this order and destroyed in reverse, so the environment is there before
    // the kit installs itself and until the kit is gone.
    testing_support::GameTestEnvironment env;
    testing_support::RecordingAdKit kit;
};

// The fixed order is Chartboost, AdColony, Vungle. The table lists some networks in the opposite
// order to show that the order of becoming available does not matter: with Vungle made available
// before AdColony, AdColony still plays.
TEST_F(VideoAdTest, TheFirstAvailableNetworkInTheFixedOrderPlaysAndEveryAvailableOneIsLogged) {
    struct Case {
        std::vector<VideoAdName> available;
        std::vector<std::string> wantLogged;
        const char* wantShow;  // null: nothing shown
    } cases[] = {
        {{}, {}, nullptr},
        {{VUNGLE}, {"vungle available"}, "show vungle reward"},
        {{ADCOLONY}, {"adcolony available"}, "show adcolony v4vc"},
        {{CHARTBOOST, VUNGLE},
         {"chartboost available", "vungle available"},
         "show chartboost Rewarded"},
        {{VUNGLE, ADCOLONY}, {"adcolony available", "vungle available"}, "show adcolony v4vc"},
        {{VUNGLE, ADCOLONY, CHARTBOOST},
         {"chartboost available", "adcolony available", "vungle available"},
         "show chartboost Rewarded"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(n++));
        // The reset must also forget AdColony's last report. The third case makes AdColony
        // available and the fourth expects only Chartboost and Vungle in the log.
        VideoAd::reset();
        kit.chartboostCached.clear();
        kit.vungleCached = false;
        kit.calls.clear();
        for (VideoAdName network : c.available) makeAvailable(network);
        // Cleared after the networks are set up, because AdColony's change callback logs a line
        // ending in "available = true", which the " available" filter below would pick up as well.
        env.log().clear();

        // The query and the show request both run on the cleared log, so between them they may
        // write just one line for each available network. The comparison of whole vectors checks
        // the order of the lines too.
        EXPECT_EQ(VideoAd::isAnyVideoAdNetworkAvailable(), !c.available.empty());
        VideoAd::showVideoAd(GIVE_COINS);

        std::vector<std::string> logged;
        for (const std::string& line : env.log().lines())
            if (line.find(" available") != std::string::npos) logged.push_back(line);
        EXPECT_EQ(logged, c.wantLogged);
        std::vector<std::string> wantShows;
        if (c.wantShow) wantShows.push_back(c.wantShow);
        EXPECT_EQ(kit.shows(), wantShows);
        EXPECT_EQ(VideoAd::isShowingVideoAd(), c.wantShow != nullptr);
        // With nothing to show, only the asked-for reward changes.
        EXPECT_EQ(VideoAd::VIDEO_AD_REWARD, GIVE_COINS);
    }
}

TEST_F(VideoAdTest, AdColonyCountsAsUnavailableUntilItReportsAndThenAsItLastReported) {
    EXPECT_FALSE(AdColony::isRewardedVideoAvailable());
    EXPECT_FALSE(VideoAd::isAnyVideoAdNetworkAvailable());
    // With no network available the request must not set the showing flag, since no end report
    // would ever come to clear it.
    VideoAd::showVideoAd(SKIPP_PRIZE);
    EXPECT_TRUE(kit.shows().empty());
    EXPECT_FALSE(VideoAd::isShowingVideoAd());

    adColony()->onAdColonyChange(zoneInfo(false), true);
    EXPECT_TRUE(AdColony::AVAILABLE);
    EXPECT_EQ(VideoAd::getAllAvailableVideoAdNetworks(), std::vector<VideoAdName>{ADCOLONY});
    // A later report replaces the earlier one, so availability can be withdrawn as well as
    // granted.
    adColony()->onAdColonyChange(zoneInfo(false), false);
    EXPECT_FALSE(VideoAd::isAnyVideoAdNetworkAvailable());
}

TEST_F(VideoAdTest, ARequestWhileAVideoShowsIsDroppedAndTheRunningVideoStillPaysTheSkip) {
    Quillmoor::PrizeManager* prizes = Quillmoor::PrizeManager::getInstance();
    ASSERT_NE(prizes, nullptr);
    // The skip reward has a visible effect only while a prize is being waited for, so a prize is
    // given first and the two asserts confirm that the wait and its skip offer are in place.
    prizes->givePrize(COINS_10);  // a six-hour wait that offers a skip
    ASSERT_FALSE(prizes->isPrizeAvailable());
    ASSERT_TRUE(prizes->isSkippForVideoAvailable());
    makeAvailable(CHARTBOOST);
    // A second network stays available so that the later request is dropped because a video is
    // showing, not for want of something to play.
    makeAvailable(VUNGLE);

    VideoAd::showVideoAd(SKIPP_PRIZE);
    VideoAd::showVideoAd(GIVE_COINS);
    EXPECT_EQ(kit.shows(), std::vector<std::string>{"show chartboost Rewarded"});
    // The dropped request must not overwrite the asked-for reward either. If it did, the running
    // video would pay coins instead of the skip.
    EXPECT_EQ(VideoAd::VIDEO_AD_REWARD, SKIPP_PRIZE);

    reportReward(CHARTBOOST);
    EXPECT_EQ(paid("VideoAdReward: Skipp Prize"), 1);
    EXPECT_EQ(paid("VideoAdReward: Give Coins"), 0);
    EXPECT_TRUE(env.log().contains("VIDEO AD WATCHED!!! REWARD RECEIVED!!! chartboost"));
    // Paying the skip ends the wait at once and uses up the offer. The store is checked as well,
    // since the used skip has to be recorded there and not only in memory.
    EXPECT_TRUE(prizes->isPrizeAvailable());
    EXPECT_FALSE(prizes->isSkippForVideoAvailable());
    EXPECT_TRUE(env.store().getBool(Quillmoor::PrizeManager::kSkippUsedKey, false));
    EXPECT_TRUE(VideoAd::isShowingVideoAd());  // only the end clears it

    reportEnd(CHARTBOOST);
    EXPECT_FALSE(VideoAd::isShowingVideoAd());
    VideoAd::showVideoAd(GIVE_COINS);  // idle again: the next request plays
    // Two shows in all: the first request and this one. The request dropped in between left no
    // trace in the kit.
    EXPECT_EQ(kit.shows().size(), 2u);
}

// The showing flag and the asked-for reward are cleared by different events: the end clears the
// flag, the payment sets the reward to NONE. That is why a reward arriving after the end still
// finds what to pay.
TEST_F(VideoAdTest, TheRewardIsPaidOnceWhetherItArrivesBeforeOrAfterTheEnd) {
    struct Case {
        VideoAdName network;
        bool rewardFirst;
        const char* networkName;
    } cases[] = {
        {CHARTBOOST, true, "chartboost"}, {CHARTBOOST, false, "chartboost"},
        {ADCOLONY, true, "adcolony"},     {ADCOLONY, false, "adcolony"},
        {VUNGLE, true, "vungle"},         {VUNGLE, false, "vungle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.networkName) +
                     (c.rewardFirst ? ", reward first" : ", end first"));
        VideoAd::reset();
        kit.chartboostCached.clear();
        kit.vungleCached = false;
        makeAvailable(c.network);
        env.log().clear();

        VideoAd::showVideoAd(CONTINUE_GAME);
        ASSERT_TRUE(VideoAd::isShowingVideoAd());
        // For Vungle this also runs the frame that pays, so "reward first" means paid before the
        // end, not merely queued before it.
        if (c.rewardFirst) reportReward(c.network);
        reportEnd(c.network);
        if (!c.rewardFirst) reportReward(c.network);
        EXPECT_FALSE(VideoAd::isShowingVideoAd());
        EXPECT_EQ(paid("VideoAdReward: Continue Game"), 1);
        EXPECT_EQ(
            env.log().count(std::string("VIDEO AD WATCHED!!! REWARD RECEIVED!!! ") + c.networkName),
            1);
        EXPECT_EQ(VideoAd::VIDEO_AD_REWARD, NONE);

        // A duplicate report for the same video pays nothing.
        reportReward(c.network);
        // The first payment left NONE as the asked-for reward, so the repeated report goes through
        // the same path but logs "VideoAdReward: None". The Continue Game count stays at 1.
        EXPECT_EQ(paid("VideoAdReward: Continue Game"), 1);
        EXPECT_EQ(paid("VideoAdReward: None"), 1);
    }
}

TEST_F(VideoAdTest, AVideoClosedEarlyOrAFailedRewardPaysNothingAndKeepsTheAskedReward) {
    struct Case {
        const char* name;
        VideoAdName network;
        // A plain function pointer, so the lambdas can capture nothing and fetch the listener
        // through getInstance() instead of the fixture's helpers. Null means the video just ends,
        // with no reward report at all.
        void (*failedReward)();  // the network's report of a view that earns nothing, or null
    } cases[] = {
        {"chartboost closed", CHARTBOOST, nullptr},
        {"chartboost reward 0", CHARTBOOST,
         [] { VESPER_LISTENER_CHARTBOOST::getInstance()->onChartboostReward("Rewarded", 0); }},
        {"chartboost reward -3", CHARTBOOST,
         [] { VESPER_LISTENER_CHARTBOOST::getInstance()->onChartboostReward("Rewarded", -3); }},
        {"adcolony unsuccessful", ADCOLONY,
         [] {
             VESPER_LISTENER_ADCOLONY::getInstance()->onAdColonyReward(zoneInfo(true), "coins", 5,
                                                                       false);
         }},
        {"vungle incomplete", VUNGLE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoAd::reset();
        kit.chartboostCached.clear();
        kit.vungleCached = false;
        makeAvailable(c.network);
        env.log().clear();

        VideoAd::showVideoAd(GIVE_COINS);
        if (c.failedReward) c.failedReward();
        // Passing false matters for the Vungle case, where an incomplete view is the failure under
        // test. The other cases fail through the callback above or by having no reward report.
        reportEnd(c.network, false);
        // Vungle payments wait for the next frame, so without this one a payment queued by mistake
        // would go unnoticed.
        engine::Stage::shared().runFrame(1.0 / 60);
        EXPECT_FALSE(VideoAd::isShowingVideoAd());
        EXPECT_FALSE(env.log().contains("VIDEO AD WATCHED"));
        // Stricter than checking for coins: even the "VideoAdReward: None" line must be absent, so
        // the payment step was not entered.
        EXPECT_FALSE(env.log().contains("VideoAdReward:"));
        // Until the next request overwrites it or a late report pays it.
        EXPECT_EQ(VideoAd::VIDEO_AD_REWARD, GIVE_COINS);
    }
}

TEST_F(VideoAdTest, AVideoChartboostCouldNotShowEndsButOnlyChartboostsOwn) {
    // Chartboost answers a show with nothing to play by a load failure and no dismiss; the
    // video must end, or the scenes would wait for it for good.
    makeAvailable(CHARTBOOST);
    VideoAd::showVideoAd(GIVE_COINS);
    ASSERT_TRUE(VideoAd::isShowingVideoAd());
    // The failure names its location, and only "Rewarded" is the one being shown. "Default" is
    // cached on its own, so its failure says nothing about the running video.
    chartboost()->onChartboostFailedToLoad("Default", 1);  // another location's cache
    EXPECT_TRUE(VideoAd::isShowingVideoAd());
    chartboost()->onChartboostFailedToLoad("Rewarded", 1);
    EXPECT_FALSE(VideoAd::isShowingVideoAd());

    // A late Chartboost failure while another network plays leaves that video alone.
    kit.chartboostCached.clear();
    // With Chartboost's cache emptied, AdColony is the first available network, and the assert
    // below makes sure it is the one playing before the late failure arrives.
    makeAvailable(ADCOLONY);
    VideoAd::showVideoAd(GIVE_COINS);
    ASSERT_EQ(kit.shows().back(), "show adcolony v4vc");
    chartboost()->onChartboostFailedToLoad("Rewarded", 1);
    EXPECT_TRUE(VideoAd::isShowingVideoAd());
    reportEnd(ADCOLONY);
    EXPECT_FALSE(VideoAd::isShowingVideoAd());
}

// The callback logs at once but leaves the payment as one pending task on the stage. Checking both
// sides of runFrame() shows that it is the frame that pays, not the callback.
TEST_F(VideoAdTest, TheVungleRewardIsPaidOnTheMainThreadInTheNextFrame) {
    makeAvailable(VUNGLE);
    VideoAd::showVideoAd(GIVE_COINS);
    vungle()->onVungleAdReward("reward");
    EXPECT_TRUE(env.log().contains("VESPER_LISTENER_VUNGLE::onVungleAdReward()"));
    EXPECT_EQ(paid("VideoAdReward: Give Coins"), 0);
    EXPECT_EQ(engine::Stage::shared().tasks().pending(), 1u);
    engine::Stage::shared().runFrame(1.0 / 60);
    EXPECT_EQ(paid("VideoAdReward: Give Coins"), 1);
    EXPECT_TRUE(env.log().contains("VIDEO AD WATCHED!!! REWARD RECEIVED!!! vungle"));
}

TEST_F(VideoAdTest, EveryListenerCallbackLogsItsLine) {
    engine::AdKit::AdColonyInfo info = zoneInfo(true);
    struct Case {
        // All cases share one signature, so the info is passed in even where a callback has no use
        // for it. The generic lambdas capture nothing and therefore convert to this pointer type.
        void (*call)(const engine::AdKit::AdColonyInfo&);
        const char* line;
    } cases[] = {
        {[](auto&) { VESPER_LISTENER_CHARTBOOST::getInstance()->onChartboostCached("Default"); },
         "VESPER_LISTENER_CHARTBOOST::onChartboostCached = Default"},
        {[](auto&) {
             // This callback also returns an answer, and it has to be true for Chartboost to go on
             // and display the video.
             EXPECT_TRUE(
                 VESPER_LISTENER_CHARTBOOST::getInstance()->onChartboostShouldDisplay("Rewarded"));
         },
         "VESPER_LISTENER_CHARTBOOST::onChartboostShouldDisplay = Rewarded"},
        {[](auto&) { VESPER_LISTENER_CHARTBOOST::getInstance()->onChartboostDisplay("Rewarded"); },
         "VESPER_LISTENER_CHARTBOOST::onChartboostDisplay = Rewarded"},
        {[](auto&) { VESPER_LISTENER_CHARTBOOST::getInstance()->onChartboostDismiss("Rewarded"); },
         "VESPER_LISTENER_CHARTBOOST::onChartboostDismiss = Rewarded"},
        {[](auto&) { VESPER_LISTENER_CHARTBOOST::getInstance()->onChartboostClose("Rewarded"); },
         "VESPER_LISTENER_CHARTBOOST::onChartboostClose = Rewarded"},
        {[](auto&) { VESPER_LISTENER_CHARTBOOST::getInstance()->onChartboostClick("Default"); },
         "VESPER_LISTENER_CHARTBOOST::onChartboostClick = Default"},
        {[](auto&) {
             VESPER_LISTENER_CHARTBOOST::getInstance()->onChartboostReward("Rewarded", 7);
         },
         "VESPER_LISTENER_CHARTBOOST::onChartboostReward = Rewarded, reward = 7"},
        {[](auto&) {
             VESPER_LISTENER_CHARTBOOST::getInstance()->onChartboostFailedToLoad("Rewarded", 3);
         },
         "VESPER_LISTENER_CHARTBOOST::onChartboostFailedToLoad = Rewarded, error = 3"},
        {[](auto&) {
             VESPER_LISTENER_CHARTBOOST::getInstance()->onChartboostFailToRecordClick("Default", 4);
         },
         "VESPER_LISTENER_CHARTBOOST::onChartboostFailToRecordClick = Default, error = 4"},
        {[](auto&) { VESPER_LISTENER_CHARTBOOST::getInstance()->onChartboostConfirmation(); },
         "VESPER_LISTENER_CHARTBOOST::onChartboostConfirmation"},
        {[](auto&) { VESPER_LISTENER_CHARTBOOST::getInstance()->onChartboostCompleteStore(); },
         "VESPER_LISTENER_CHARTBOOST::onChartboostCompleteStore"},
        {[](auto& i) { VESPER_LISTENER_ADCOLONY::getInstance()->onAdColonyChange(i, false); },
         "VESPER_LISTENER_ADCOLONY::onAdColonyChange(v4vc, true, , false, coins, 5, 3), "
         "available = false"},
        {[](auto& i) {
             // The name and amount differ from the info's own "coins" and 5, so the expected line
             // proves that both sets of values are logged, each in its place.
             VESPER_LISTENER_ADCOLONY::getInstance()->onAdColonyReward(i, "gems", 2, false);
         },
         "VESPER_LISTENER_ADCOLONY::onAdColonyReward(v4vc, true, , false, coins, 5, 3), "
         "currencyName = gems, amount = 2, success = false"},
        {[](auto& i) { VESPER_LISTENER_ADCOLONY::getInstance()->onAdColonyStarted(i); },
         "VESPER_LISTENER_ADCOLONY::onAdColonyStarted(v4vc, true, , false, coins, 5, 3)s"},
        {[](auto& i) { VESPER_LISTENER_ADCOLONY::getInstance()->onAdColonyFinished(i); },
         "VESPER_LISTENER_ADCOLONY::onAdColonyFinished(v4vc, true, , false, coins, 5, 3)s"},
        {[](auto&) { VESPER_LISTENER_VUNGLE::getInstance()->onVungleCacheAvailable(); },
         "VESPER_LISTENER_VUNGLE::onVungleCacheAvailable()"},
        {[](auto&) { VESPER_LISTENER_VUNGLE::getInstance()->onVungleStarted(); },
         "VESPER_LISTENER_VUNGLE::onVungleStarted()"},
        {[](auto&) { VESPER_LISTENER_VUNGLE::getInstance()->onVungleFinished(); },
         "VESPER_LISTENER_VUNGLE::onVungleFinished()"},
        {[](auto&) { VESPER_LISTENER_VUNGLE::getInstance()->onVungleAdViewed(true); },
         "VESPER_LISTENER_VUNGLE::onVungleAdViewed() isComplete = true"},
        {[](auto&) { VESPER_LISTENER_VUNGLE::getInstance()->onVungleAdViewed(false); },
         "VESPER_LISTENER_VUNGLE::onVungleAdViewed() isComplete = false"},
    };
    for (const Case& c : cases) {
        // Clearing before each call ties the count of 1 to that callback alone. Some callbacks log
        // further lines, so only the expected one is counted.
        env.log().clear();
        c.call(info);
        EXPECT_EQ(env.log().count(c.line), 1) << c.line;
    }
}

TEST_F(VideoAdTest, LaunchStartsTheThreeNetworksInOrderWithTheGameListeners) {
    SYSTEM::Launch();
    // The whole call list is compared, so an extra, missing or reordered call fails. The kit
    // writes bools as 1 or 0, and both Chartboost locations are cached only after the listener is
    // set, so it can hear the outcome.
    std::vector<std::string> want = {
        "chartboostStart",
        "chartboostSetListener",
        "chartboostSetPrefetchVideoContent 1",
        "chartboostSetAutoCacheAds 1",
        "chartboostCacheLocation Default",
        "chartboostCacheLocation Rewarded",
        "adColonyStart",
        "adColonySetListener",
        "vungleStart",
        "vungleSetListener",
        "vungleSetDebug 1",
    };
    EXPECT_EQ(kit.calls, want);
    // The registered pointers must be the same singletons the other tests call directly. Otherwise
    // those tests would exercise objects the networks never report to.
    EXPECT_EQ(kit.chartboost, VESPER_LISTENER_CHARTBOOST::getInstance());
    EXPECT_EQ(kit.adColony, VESPER_LISTENER_ADCOLONY::getInstance());
    EXPECT_EQ(kit.vungle, VESPER_LISTENER_VUNGLE::getInstance());
    // Each listener is one object for the life of the process.
    EXPECT_EQ(VESPER_LISTENER_VUNGLE::getInstance()->referenceCount(), 1);
    // The fixture's TearDown covers only VideoAd and the prize manager, so these two are reset
    // here after the launch.
    Achievements::reset();
    Leaderboards::reset();
}

}  // namespace
