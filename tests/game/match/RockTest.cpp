// The rock catalogue (names, lives, prices, stored unlocked and selected
// flags, unlock achievements) and the rock itself (damage stages, crack,
// just-hit flag, locked look).
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/services/Prefs.h"
#include "game/progress/QMColorManager.h"
#include "game/match/Rock.h"
#include "support/game/AchievementRecorder.h"
#include "support/game/GameStage.h"

using testing_support::AchievementRecorder;
using testing_support::GameStage;

namespace {

// Checks the rock rules in two groups: the static catalogue functions, run against a bare
// environment, and rock nodes placed in a scene on a game stage. The catalogue keeps its unlocked
// and selected flags as strings in the store, and the static _setupDone decides whether the next
// call loads them again. Catalogue tests therefore clear that flag whenever they change the store
// behind the catalogue's back. The node tests then follow one rock through hits, timing, locking
// and drawing.
class RockCatalogue : public ::testing::Test {
protected:
    // The flag is static and outlives the fixture, while env is new for each test. Left set, it
    // would let one test's flags stand in for the next test's store.
    void SetUp() override { Rock::_setupDone = false; }
    void TearDown() override { Rock::_setupDone = false; }
    testing_support::GameTestEnvironment env;
};

// Types 25 and -1 sit just outside the valid range 0 to 24 and must give an empty name and zeros.
TEST_F(RockCatalogue, TableRowsAndOutOfRangeTypes) {
    struct Row {
        int type;
        const char* name;
        float life;
        int price;
    } rows[] = {{0, "GRAPHITE", 120, 25},    {3, "DACITE", 300, 100},
                {21, "COOKIESITE", 1380, 2500}, {22, "NOTTHEDROID", 1500, 3000},
                {23, "SHELDONITE", 2000, 4000}, {24, "KRYPTOSITE", 4000, 5000},
                {25, "", 0, 0},              {-1, "", 0, 0}};
    for (const Row& r : rows) {
        RockType t = static_cast<RockType>(r.type);
        EXPECT_EQ(Rock::getRockName(t), r.name) << r.type;
        EXPECT_FLOAT_EQ(Rock::getRockLife(t), r.life) << r.type;
        EXPECT_EQ(Rock::getRockUnlockPrice(t), r.price) << r.type;
    }
    // Life climbs by 60 a type up to COOKIESITE.
    for (int t = 1; t <= 21; ++t) EXPECT_FLOAT_EQ(Rock::LIFE[t] - Rock::LIFE[t - 1], 60) << t;
}

TEST_F(RockCatalogue, FirstRunHasOnlyGraphiteUnlockedAndSelected) {
    EXPECT_EQ(Rock::howManyRocksUnlocked(), 1);
    EXPECT_EQ(Rock::getRockSelected(), ROCK_GRAPHITE);
    EXPECT_TRUE(Rock::isRockWithTypeUnlocked(ROCK_GRAPHITE));
    EXPECT_FALSE(Rock::isRockWithTypeUnlocked(static_cast<RockType>(1)));
    EXPECT_TRUE(env.log().contains("ROCKS UNLOCKED 1"));
}

TEST_F(RockCatalogue, UnlockAndSelectAreStoredAndSurviveARestart) {
    // The return value is the new number of unlocked rocks: graphite plus this one.
    EXPECT_EQ(Rock::unlockRockWithType(static_cast<RockType>(3)), 2);
    Rock::selectRockWithType(static_cast<RockType>(3));
    // One character per type, with the type as index. Unlocking adds a "1" beside graphite's,
    // while selecting moves the single "1".
    EXPECT_EQ(env.store().getString("Rock_Unlocked", ""), "1001000000000000000000000");
    EXPECT_EQ(env.store().getString("Rock_Selected", ""), "0001000000000000000000000");

    env.restart();
    // Makes the checks below read the stored strings rather than what is still in memory.
    Rock::_setupDone = false;
    EXPECT_EQ(Rock::getRockSelected(), 3);
    EXPECT_TRUE(Rock::isRockWithTypeSelected(static_cast<RockType>(3)));
    EXPECT_FALSE(Rock::isRockWithTypeSelected(ROCK_GRAPHITE));
    EXPECT_EQ(Rock::howManyRocksUnlocked(), 2);
}

TEST_F(RockCatalogue, UnlockCountsRequestTheirAchievementsEveryTime) {
    AchievementRecorder achievements;
    // With graphite already open, unlocking type t brings the count to t + 1, so this loop ends at
    // four.
    for (int t = 1; t <= 3; ++t) Rock::unlockRockWithType(static_cast<RockType>(t));
    EXPECT_EQ(achievements.count("MARROWDALE_ACH_04"), 0);  // four unlocked
    Rock::unlockRockWithType(static_cast<RockType>(4));
    EXPECT_EQ(achievements.count("MARROWDALE_ACH_04"), 1);  // five
    Rock::howManyRocksUnlocked();
    EXPECT_EQ(achievements.count("MARROWDALE_ACH_04"), 2);  // asked again on every count
    for (int t = 5; t < 25; ++t) Rock::unlockRockWithType(static_cast<RockType>(t));
    // Type 14 makes fifteen and type 24 makes twenty-five, so 25 - 15 + 1 = 11 requests.
    EXPECT_EQ(achievements.count("MARROWDALE_ACH_05"), 11);  // counts 15 to 25
    EXPECT_EQ(achievements.count("MARROWDALE_ACH_06"), 1);
}

TEST_F(RockCatalogue, ShortOrDamagedStoredFlagsAreHandled) {
    env.store().setString("Rock_Unlocked", "11");
    env.store().setString("Rock_Selected", "000");
    Rock::_setupDone = false;
    // Types beyond a short string read as locked and cannot be unlocked.
    EXPECT_FALSE(Rock::isRockWithTypeUnlocked(static_cast<RockType>(5)));
    // The result is still the count of "1" characters in "11", not a sign of success.
    EXPECT_EQ(Rock::unlockRockWithType(static_cast<RockType>(5)), 2);
    EXPECT_EQ(env.store().getString("Rock_Unlocked", ""), "11");
    Rock::selectRockWithType(static_cast<RockType>(5));
    EXPECT_EQ(env.store().getString("Rock_Selected", ""), "000");
    // No "1" in the selection falls back to COOKIESITE.
    EXPECT_EQ(Rock::getRockSelected(), 21);
}

class RockObject : public ::testing::Test {
protected:
    void SetUp() override {
        scene = stage.newScene();
    }
    Rock* add(RockType type) {
        Rock* rock = Rock::createWithType(type);
        rock->setPosition(160, 213);
        scene->addChild(rock);
        return rock;
    }
    GameStage stage;
    engine::Scene* scene = nullptr;
};

TEST_F(RockObject, StageFollowsTheLifeLeft) {
    struct Case {
        float percent;
        RockState stage;
    } cases[] = {{100, ROCK_STATE_0}, {90.5f, ROCK_STATE_0}, {90, ROCK_STATE_1},
                 {65.1f, ROCK_STATE_1}, {65, ROCK_STATE_2}, {40, ROCK_STATE_3},
                 {20, ROCK_STATE_4},  {0.1f, ROCK_STATE_4}, {0, ROCK_STATE_5},
                 {-3, ROCK_STATE_5}};
    // Each stage excludes its lower bound: 90.5 is still stage 0 but exactly 90 is stage 1, and
    // only zero or less gives stage 5.
    for (const Case& c : cases)
        EXPECT_EQ(Rock::stateForPercentage(c.percent), c.stage) << c.percent;

    Rock* rock = add(ROCK_GRAPHITE);  // life 120
    EXPECT_EQ(rock->getState(), ROCK_STATE_0);
    // 120 - 12 leaves 108, and 108 / 120 is exactly 90 %.
    rock->hitLife(12);  // 90 %: not above 90
    EXPECT_EQ(rock->getState(), ROCK_STATE_1);
    rock->hitLife(36);  // 60 %
    EXPECT_EQ(rock->getState(), ROCK_STATE_2);
    // Far more than the 72 left, so life must stop at zero instead of going negative.
    rock->hitLife(500);
    EXPECT_FLOAT_EQ(rock->getLife(), 0);
    EXPECT_EQ(rock->getState(), ROCK_STATE_5);
    EXPECT_TRUE(stage.env().log().contains("Rock::hitLife 36.000000"));
}

TEST_F(RockObject, JustHitFlagRisesPointTwoSecondsAfterTheLatestHit) {
    Rock* rock = add(ROCK_GRAPHITE);
    stage.runFrames(1);
    rock->hitLife(10);
    stage.runFrames(6);  // 0.1 s
    EXPECT_FALSE(rock->getJustHitted());
    rock->hitLife(10);  // restarts the wait
    // Now 13 frames, about 0.22 s, after the first hit. The flag would be up already if the second
    // hit had not restarted the wait.
    stage.runFrames(7);
    EXPECT_FALSE(rock->getJustHitted());
    // 13 frames after the second hit, just past 0.2 s.
    stage.runFrames(6);
    EXPECT_TRUE(rock->getJustHitted());
}

TEST_F(RockObject, LockedTypeIsABlackSilhouetteUntilUnlocked) {
    Rock* locked = add(static_cast<RockType>(7));
    EXPECT_EQ(locked->getTexture()->getColor(), engine::Color3B::black());
    EXPECT_TRUE(locked->getLockLabel()->isVisible());
    EXPECT_EQ(locked->getLockLabel()->getOpacity(), 125);
    locked->updateView();  // still locked: nothing changes
    EXPECT_TRUE(locked->getLockLabel()->isVisible());
    // This call gets only a type, not the rock on screen, so updateView has to follow for the rock
    // to pick up the change.
    Rock::unlockRockWithType(static_cast<RockType>(7));
    locked->updateView();
    EXPECT_EQ(locked->getTexture()->getColor(), engine::Color3B::white());
    EXPECT_FALSE(locked->getLockLabel()->isVisible());

    Rock* open = add(ROCK_GRAPHITE);
    EXPECT_FALSE(open->getLockLabel()->isVisible());
    EXPECT_FLOAT_EQ(open->getLife(), 120);
    EXPECT_GT(open->getContentSize().width, 0);
}

// Pictures to look at: the rock at each of its six stages.
TEST_F(RockObject, ScreenshotOfEveryStage) {
    scene->addChild(engine::ColorLayer::create(QMColorManager::getColor4B(QMCOLOR_BACKGROUND)));
    // Must come before the rocks are created, or all but graphite would be drawn as black
    // silhouettes.
    for (int t = 0; t < 25; ++t) Rock::unlockRockWithType(static_cast<RockType>(t));
    for (int s = 0; s <= 5; ++s) {
        Rock* rock = Rock::createWithType(static_cast<RockType>(s * 4));
        rock->setScale(0.45f);
        // Three columns and two rows: s = 4 lands at x = 60 + 1 * 100 = 160 and y = 300 - 1 * 150
        // = 150.
        rock->setPosition(60 + (s % 3) * 100, 300 - (s / 3) * 150);
        // Sets the stage directly, with no hits, so each picture is independent of the type's
        // life.
        rock->setState(static_cast<RockState>(s));
        scene->addChild(rock);
    }
    stage.runFrames(2);
    // Without GL no picture is taken, and the test only proves that the six rocks can be built and
    // run for two frames.
    if (stage.hasGl()) {
        EXPECT_TRUE(stage.screenshot(testing_support::shotPath("rock_stages.png")));
    }
}

}  // namespace
