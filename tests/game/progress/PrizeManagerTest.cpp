// The prize timer on the real key/value store and a wall clock the tests set: the six-hour
// cycle, the skip offer of every other wait, restarts, a clock moved by the user, the prizes
// and the coins they pay.
#include "game/progress/PrizeManager.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "game/progress/Coins.h"
#include "support/GameTestEnvironment.h"

using namespace Quillmoor;

namespace {

constexpr std::time_t kStart = 1709467200;  // 2024-03-03 12:00:00 UTC
constexpr int kWait = PrizeManager::kWaitSeconds;

class PrizeManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PrizeManager::destroyInstance();
        Coins::_setupDone = false;
        Coins::COINS = 0;
        engine::WallClock::setFixed(kStart);
    }
    void TearDown() override { PrizeManager::destroyInstance(); }

    // A program restart: the singleton is built afresh from the reopened store.
    PrizeManager* restart() {
        PrizeManager::destroyInstance();
        env.restart();
        return PrizeManager::getInstance();
    }

    testing_support::GameTestEnvironment env;
};

TEST_F(PrizeManagerTest, ANewOrClearedDeadlineBecomesNowAndAStoredOneIsKept) {
    struct Case {
        const char* name;
        bool stored;
        int value;
        int wantStored, wantSecondsLeft;
    } cases[] = {
        {"fresh install", false, 0, static_cast<int>(kStart), 0},
        {"stored 0", true, 0, static_cast<int>(kStart), 0},
        {"a running wait", true, static_cast<int>(kStart) + 100, static_cast<int>(kStart) + 100,
         100},
        {"long past", true, 1, 1, 0},
    };
    for (const Case& c : cases) {
        PrizeManager::destroyInstance();
        env.store().removeKey(PrizeManager::kNextAvailableKey);
        if (c.stored) env.store().setInt(PrizeManager::kNextAvailableKey, c.value);
        PrizeManager* prizes = PrizeManager::getInstance();
        ASSERT_NE(prizes, nullptr) << c.name;
        EXPECT_EQ(PrizeManager::getInstance(), prizes) << c.name;
        EXPECT_EQ(env.store().getInt(PrizeManager::kNextAvailableKey, -1), c.wantStored)
            << c.name;
        EXPECT_EQ(prizes->getSecondsLeftToNextPrize(), c.wantSecondsLeft) << c.name;
        EXPECT_EQ(prizes->isPrizeAvailable(), c.wantSecondsLeft == 0) << c.name;
        EXPECT_FALSE(prizes->isSkippForVideoAvailable()) << c.name;
    }
}

TEST_F(PrizeManagerTest, TheSkipIsOfferedAfterAFullWaitAndNotAfterASkippedOne) {
    enum Action { Start, Take, Wait, Skip, Restart };
    struct Step {
        Action action;
        int seconds;  // for Wait
        int wantLeft;
        bool wantSkip;
    } steps[] = {
        {Start, 0, 0, false},    // first start: due at once, nothing to skip
        {Take, 0, kWait, true},  // the first wait offers a skip
        {Wait, 3600, kWait - 3600, true},
        {Restart, 0, kWait - 3600, true},
        {Skip, 0, 0, false},      // due at once, the offer is used up
        {Take, 0, kWait, false},  // the wait after a skipped one offers none
        {Restart, 0, kWait, false},
        {Wait, kWait - 1, 1, false},
        {Wait, 1, 0, false},
        {Wait, 500, 0, false},   // long overdue: still 0, never negative
        {Take, 0, kWait, true},  // after a full wait the offer is back
        {Wait, kWait, 0, true},  // not used: it stays until the next wait is decided
        {Take, 0, kWait, true},
    };
    PrizeManager* prizes = nullptr;
    int n = 0;
    for (const Step& s : steps) {
        switch (s.action) {
            case Start:
                prizes = PrizeManager::getInstance();
                break;
            case Take:
                prizes->givePrize(COINS_10);
                break;
            case Wait:
                engine::WallClock::advance(s.seconds);
                break;
            case Skip:
                prizes->useSkippForVideo();
                break;
            case Restart:
                prizes = restart();
                break;
        }
        ASSERT_NE(prizes, nullptr);
        EXPECT_EQ(prizes->getSecondsLeftToNextPrize(), s.wantLeft) << "step " << n;
        EXPECT_EQ(prizes->isPrizeAvailable(), s.wantLeft == 0) << "step " << n;
        EXPECT_EQ(prizes->isSkippForVideoAvailable(), s.wantSkip) << "step " << n;
        EXPECT_EQ(env.store().getBool(PrizeManager::kSkippKey, false), s.wantSkip)
            << "step " << n;
        ++n;
    }
    EXPECT_EQ(Coins::getCoinsAvailable(), 40u);
}

TEST_F(PrizeManagerTest, SkippingStoresTheUsedSkipAndADeadlineOfNow) {
    PrizeManager* prizes = PrizeManager::getInstance();
    prizes->givePrize(COINS_25);
    engine::WallClock::advance(60);
    prizes->useSkippForVideo();
    EXPECT_TRUE(env.store().getBool(PrizeManager::kSkippUsedKey, false));
    EXPECT_FALSE(env.store().getBool(PrizeManager::kSkippKey, true));
    EXPECT_EQ(env.store().getInt(PrizeManager::kNextAvailableKey, 0),
              static_cast<int>(kStart) + 60);
    prizes->givePrize(COINS_25);
    EXPECT_FALSE(env.store().getBool(PrizeManager::kSkippUsedKey, true));
    EXPECT_EQ(env.store().getInt(PrizeManager::kNextAvailableKey, 0),
              static_cast<int>(kStart) + 60 + kWait);
}

TEST_F(PrizeManagerTest, MovingTheClockShortensOrLengthensTheWait) {
    struct Case {
        const char* name;
        long long clockFromTake;  // where the clock stands, seconds after the prize was taken
        int wantLeft;
    } cases[] = {
        {"just taken", 0, kWait},
        {"set back an hour", -3600, kWait + 3600},
        {"set back a year", -31536000LL, kWait + 31536000},
        {"set forward past the deadline", kWait + 86400, 0},
        {"one second before", kWait - 1, 1},
    };
    PrizeManager* prizes = PrizeManager::getInstance();
    prizes->givePrize(COINS_10);
    for (const Case& c : cases) {
        engine::WallClock::setFixed(kStart + c.clockFromTake);
        EXPECT_EQ(prizes->getSecondsLeftToNextPrize(), c.wantLeft) << c.name;
        EXPECT_EQ(prizes->isPrizeAvailable(), c.wantLeft == 0) << c.name;
    }
}

TEST_F(PrizeManagerTest, ARunningWaitIsNotMovedByAnotherPrize) {
    PrizeManager* prizes = PrizeManager::getInstance();
    prizes->givePrize(COINS_10);
    engine::WallClock::advance(100);
    prizes->setUpNextPrize();
    EXPECT_EQ(prizes->getSecondsLeftToNextPrize(), kWait - 100);
    // The prize box only pays when the prize is due; a stray second payment still pays but the
    // deadline stays where it was.
    prizes->givePrize(COINS_10);
    EXPECT_EQ(prizes->getSecondsLeftToNextPrize(), kWait - 100);
    EXPECT_EQ(Coins::getCoinsAvailable(), 20u);
}

TEST_F(PrizeManagerTest, EachPrizePaysItsCoinsAndStartsTheNextWait) {
    struct Case {
        int name;
        unsigned coins;
        const char* label;
        const char* shareAmount;
    } cases[] = {
        {COINS_10, 10, "10x COINS", "10"},
        {COINS_25, 25, "25x COINS", "25"},
        {COINS_50, 50, "50x COINS", "50"},
        {0, 0, "", ""},
        {4, 0, "", ""},
        {-1, 0, "", ""},
    };
    PrizeManager* prizes = PrizeManager::getInstance();
    unsigned balance = 0;
    for (const Case& c : cases) {
        const QMPrizeName name = static_cast<QMPrizeName>(c.name);
        EXPECT_EQ(QMPrizeCoins(name), c.coins) << c.name;
        EXPECT_STREQ(QMPrizeBoxLabel(name), c.label) << c.name;
        EXPECT_STREQ(QMPrizeShareAmount(name), c.shareAmount) << c.name;

        ASSERT_TRUE(prizes->isPrizeAvailable()) << c.name;
        env.log().clear();
        prizes->givePrize(name);
        EXPECT_EQ(
            env.log().count("PrizeManager::givePrize start, COINS = " + std::to_string(balance)), 1)
            << c.name;
        balance += c.coins;
        EXPECT_EQ(
            env.log().count("PrizeManager::givePrize end, COINS = " + std::to_string(balance)), 1)
            << c.name;
        EXPECT_EQ(Coins::getCoinsAvailable(), balance) << c.name;
        EXPECT_EQ(env.store().getInt(Coins::kCoinsKey, 0), static_cast<int>(balance))
            << c.name;
        // An unknown prize pays nothing, but the wait still starts.
        EXPECT_EQ(prizes->getSecondsLeftToNextPrize(), kWait) << c.name;
        engine::WallClock::advance(kWait);
    }
}

TEST_F(PrizeManagerTest, PrizesPaidOneByOneAddUpInTheStore) {
    // Paid one by one, as the box opens every six hours (the box's own draw is tested with the
    // box).
    const QMPrizeName paid[] = {COINS_25, COINS_10, COINS_50, COINS_50, COINS_10, COINS_25};
    PrizeManager* prizes = PrizeManager::getInstance();
    unsigned want = 0;
    for (QMPrizeName p : paid) {
        ASSERT_TRUE(prizes->isPrizeAvailable());
        prizes->givePrize(p);
        want += QMPrizeCoins(p);
        engine::WallClock::advance(kWait);
    }
    EXPECT_EQ(want, 170u);
    EXPECT_EQ(Coins::getCoinsAvailable(), want);
    EXPECT_EQ(env.store().getInt(Coins::kCoinsKey, 0), static_cast<int>(want));
}

TEST_F(PrizeManagerTest, AStoreThatRefusesWritesStillKeepsTheWaitForThisRun) {
    engine::Prefs broken("");  // never usable, like a second running copy's store
    engine::Prefs::install(&broken);
    PrizeManager* prizes = PrizeManager::getInstance();
    EXPECT_TRUE(prizes->isPrizeAvailable());
    prizes->givePrize(COINS_50);
    EXPECT_TRUE(env.log().contains("prize: could not store QMPRIZE_NEXT_AVAILABLE"));
    EXPECT_EQ(prizes->getSecondsLeftToNextPrize(), kWait);
    EXPECT_TRUE(prizes->isSkippForVideoAvailable());
    prizes->useSkippForVideo();
    EXPECT_TRUE(prizes->isPrizeAvailable());
    EXPECT_FALSE(prizes->isSkippForVideoAvailable());
    engine::Prefs::install(&env.store());
}

TEST_F(PrizeManagerTest, ADeadlineBeyondTheStoredRangeIsClampedNotWrapped) {
    engine::WallClock::setFixed(static_cast<std::time_t>(INT_MAX) - 100);
    PrizeManager* prizes = PrizeManager::getInstance();
    prizes->givePrize(COINS_10);
    EXPECT_EQ(env.store().getInt(PrizeManager::kNextAvailableKey, 0), INT_MAX);
    EXPECT_EQ(prizes->getSecondsLeftToNextPrize(), 100);
}

}  // namespace
