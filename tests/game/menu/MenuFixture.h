// What every home-screen test starts from: a game stage with the real art,
// the wall clock frozen, and the game's process-wide state (wallet, prize
// timer, statistics, sharing, videos, sound) back to a fresh installation.
#pragma once

#include <ctime>

#include <gtest/gtest.h>

#include "engine/core/WallClock.h"
#include "game/bridge/VideoAd.h"
#include "game/progress/Coins.h"
#include "game/progress/PrizeManager.h"
#include "game/progress/QMSoundManager.h"
#include "game/progress/Share.h"
#include "game/progress/Statistics.h"
#include "support/game/GameStage.h"

namespace menu_test {

constexpr std::time_t kStart = 1709467200;  // 2024-03-03 12:00:00 UTC

inline void freshProcessState() {
    Quillmoor::PrizeManager::destroyInstance();
    Quillmoor::Statistics::destroyInstance();
    Quillmoor::Share::destroyInstance();
    delete QMSoundManager::existingInstance();
    VESPER::VideoAd::reset();
    Quillmoor::Coins::_setupDone = false;
    Quillmoor::Coins::COINS = 0;
}

class MenuFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!stage.hasGl()) GTEST_SKIP() << "no GL context";
        freshProcessState();
        engine::WallClock::setFixed(kStart);
    }
    void TearDown() override {
        stage.newScene();
        stage.runFrames(1);  // the old scene and its singletons go
        freshProcessState();
    }
    void setCoins(unsigned int coins) {
        stage.env().store().setIntegerForKey(Quillmoor::Coins::kCoinsKey, coins);
        Quillmoor::Coins::_setupDone = false;
    }

    testing_support::GameStage stage;
};

}  // namespace menu_test
