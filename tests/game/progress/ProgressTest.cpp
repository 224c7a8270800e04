// Settings, score, coins and the two text formats, on a real key/value store.
#include <gtest/gtest.h>

#include "game/bridge/QMAdsHomeCove.h"
#include "game/progress/Coins.h"
#include "game/progress/Formatting.h"
#include "game/progress/Params.h"
#include "game/progress/Points.h"
#include "support/GameTestEnvironment.h"

using namespace Quillmoor;

namespace {

// Settings, coins and points live in static members that outlast a single test, so SetUp puts them
// back to a known state before each one. The environment supplies the store and the log, and tests
// check both the values in memory and what was written under the keys.
class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        Params::reset();
        // With this flag cleared, the next use of the wallet loads the balance from the store
        // again.
        Coins::_setupDone = false;
        Coins::COINS = 0;
        Points::BEST = Points::GAME_SESSION_POINTS = 0;
        QMAdsHomeCove::AD_READY = false;
    }
    testing_support::GameTestEnvironment env;
};

TEST_F(Progress, FreshInstallHasEverythingOnAndNothingEarned) {
    Params::Setup();
    EXPECT_TRUE(Params::getTUTORIAL());
    EXPECT_TRUE(Params::getADSVIDEO());
    EXPECT_TRUE(Params::getADSHOME());
    EXPECT_EQ(Params::getGAMEMODE(), SINGLE);
    EXPECT_EQ(Params::QM_TAB_FONT, "raleway_bold.fnt");
    EXPECT_EQ(Params::TAB_DOTS_SHAPE, 1);
    EXPECT_EQ(Params::VISIBLE_SIZE, engine::Size(320, 426));
    EXPECT_FALSE(Params::getTHISAPPLINK().empty());
    EXPECT_EQ(Points::getBest(), 0);
    EXPECT_EQ(Coins::getCoinsAvailable(), 0u);
}

TEST_F(Progress, SettingsSurviveARestartButTheGameModeDoesNot) {
    Params::Setup();
    Params::setTUTORIAL(false);
    Params::setADSVIDEO(false);
    Params::setGAMEMODE(TWO);
    env.restart();
    // Reopening the store leaves the statics alone. Without this reset, the values set above could
    // still be in memory and the test would prove nothing about saving.
    Params::reset();
    Params::Setup();
    EXPECT_FALSE(Params::getTUTORIAL());
    EXPECT_FALSE(Params::getADSVIDEO());
    EXPECT_EQ(Params::getGAMEMODE(), SINGLE);
}

TEST_F(Progress, HomePromotionOnStartsADownloadOnlyWhenNoneIsReady) {
    Params::Setup();
    // Messages logged during Setup must not count towards the downloads below.
    env.log().clear();
    Params::setADSHOME(false);
    EXPECT_EQ(env.log().count("downloading....."), 0);
    Params::setADSHOME(true);
    EXPECT_EQ(env.log().count("downloading....."), 1);
    QMAdsHomeCove::AD_READY = true;
    Params::setADSHOME(true);
    // The count is cumulative, so staying at 1 means the second switch-on started no download.
    EXPECT_EQ(env.log().count("downloading....."), 1);
    EXPECT_TRUE(env.store().getBool(Params::kAdsHomeKey, false));
}

TEST_F(Progress, WalletSpendsOnlyWhatItHasAndAddingNothingWritesNothing) {
    Coins::addCoins(30);
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(env.store().getInt(Coins::kCoinsKey, -1), 30);
    // One coin too many refuses the whole purchase; the balance is neither reduced in part nor
    // taken below zero.
    Coins::spendCoins(31);
    EXPECT_EQ(Coins::getCoinsAvailable(), 30u);
    EXPECT_EQ(env.store().getInt(Coins::kCoinsKey, -1), 30);
    Coins::spendCoins(30);
    EXPECT_EQ(Coins::getCoinsAvailable(), 0u);
    EXPECT_EQ(env.store().getInt(Coins::kCoinsKey, -1), 0);

    // With the key gone, any write by addCoins(0) would bring it back, even one storing an
    // unchanged balance.
    env.store().removeKey(Coins::kCoinsKey);
    Coins::addCoins(0);
    EXPECT_FALSE(env.store().hasKey(Coins::kCoinsKey));
}

TEST_F(Progress, WalletLoadsItselfOnFirstUse) {
    // The balance goes straight into the store, so only a load triggered by the first query can
    // find it.
    env.store().setInt(Coins::kCoinsKey, 75);
    EXPECT_TRUE(Coins::coinsEnoughtToBuy(75));
    EXPECT_FALSE(Coins::coinsEnoughtToBuy(76));
    EXPECT_TRUE(Coins::_setupDone);
}

TEST_F(Progress, CoinsForPointsAreOnePerStartedHundred) {
    struct Case {
        int points, coins;
    } cases[] = {{0, 0}, {1, 1}, {100, 1}, {101, 2}, {250, 3}, {1999999, 20000}, {2000000, 20000}};
    for (auto c : cases) EXPECT_EQ(Coins::getCoinsFromPoinst(c.points), c.coins) << c.points;
    // Adding 99 before dividing rounds up: 101 gives 200 / 100 = 2, and 100 gives 199 / 100 = 1.
    // Steps of 7 share no factor with 100, so every remainder is covered. ASSERT stops at the
    // first mismatch instead of reporting thousands.
    for (int p = 0; p <= 2000000; p += 7) ASSERT_EQ(Coins::getCoinsFromPoinst(p), (p + 99) / 100) << p;
}

TEST_F(Progress, NewBestIsStoredOnceAndATieIsNotOne) {
    // SetUp left BEST at 0, so the tie at 128 is recognised only if the stored best is read.
    env.store().setInt(Points::kBestKey, 128);
    Points::initNewGameSession();
    Points::addPoints(128);
    EXPECT_FALSE(Points::isNewBest());
    Points::addPoints(1);
    EXPECT_TRUE(Points::isNewBest());
    // The call that answers true also records the new best, so asking again in the same session
    // answers false. Callers have to keep the first answer.
    EXPECT_FALSE(Points::isNewBest());
    EXPECT_EQ(env.store().getInt(Points::kBestKey, 0), 129);
    Points::initNewGameSession();
    EXPECT_EQ(Points::getPoints(), 0);
    EXPECT_EQ(Points::BEST, 129);
}

// Leading zero units are dropped, but those after the first shown unit stay, as in "1h 0m 0s".
// 90061 is 86400 + 3600 + 60 + 1, one of each unit. Values wrap at 365 days: 31536000 gives "0s"
// and -1 gives one second less than a full year.
TEST(Formatting, DurationsAndNumbers) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "0s"},          {59, "59s"},           {60, "1m 0s"},
        {3600, "1h 0m 0s"}, {3725, "1h 2m 5s"},    {86400, "1d 0h 0m 0s"},
        {90061, "1d 1h 1m 1s"}, {31536000, "0s"}, {-1, "364d 23h 59m 59s"},
    };
    for (auto c : cases) EXPECT_EQ(secondsToFormattedTime(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(to_string(-42), "-42");
    EXPECT_EQ(to_string(1000000), "1000000");
}

}  // namespace
