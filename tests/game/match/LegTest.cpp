// A leg's kick: the force from the swing's rotation, the timing of the
// impact and the end of the turn, the damage a strong kick does to the leg,
// how the leg shows it and which achievements it asks for; the kick-o-meter.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "game/progress/QMColorManager.h"
#include "game/match/Boot.h"
#include "game/match/KickOMeter.h"
#include "game/match/Leg.h"
#include "game/match/Rock.h"
#include "game/match/Sock.h"
#include "support/game/AchievementRecorder.h"
#include "support/game/GameStage.h"

using testing_support::AchievementRecorder;
using testing_support::GameStage;

namespace {

// Puts one left leg and one rock in a fresh scene for each test. Time passes only through
// stage.runFrames, at 60 frames a second, so the frame counts below are exact timings: 30 frames
// are half a second.
class LegTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = stage.newScene();
        leg = Leg::createLeft();
        leg->setPosition(100, 426);
        scene->addChild(leg);
        rock = Rock::createWithType(static_cast<RockType>(24));  // life 4000: never breaks here
        rock->setPosition(160, 150);
        scene->addChild(rock);
        stage.runFrames(1);
    }
    // Starts the turn, then holds the swing at a chosen rotation for a frame
    // so the leg has copied it.
    void holdSwingAt(float rotation) {
        // The order matters: waitForKick starts the swing's own animation, which has to be stopped
        // before the rotation is set or the next frame would move it away from the chosen angle.
        // The kick then takes its force from the copy the leg made during that frame.
        leg->waitForKick();
        leg->getSwing()->stopAllActions();
        leg->getSwing()->setRotation(rotation);
        stage.runFrames(1);
    }
    GameStage stage;
    // The fixture never deletes these pointers: the stage hands out the scene, and the leg and the
    // rock are its children. A test that empties or replaces the scene must not use them
    // afterwards.
    engine::Scene* scene = nullptr;
    Leg* leg = nullptr;
    Rock* rock = nullptr;
};

// Up to 20 degrees the force equals the rotation and the leg is unharmed. Beyond that the excess e
// counts for e * (1 + e / 80): at 40 degrees, 20 + 20 * 1.25 = 45; at 60, 20 + 40 * 1.5 = 80. The
// threshold itself is still harmless, and 20.5 is the first row past it.
TEST_F(LegTest, ForceFromTheSwingsRotation) {
    struct Case {
        float rotation, force;
        bool hurts;
    } cases[] = {{0, 0, false},       {10, 10, false}, {20, 20, false}, {20.5f, 20.503125f, true},
                 {30, 31.25f, true}, {40, 45, true},  {60, 80, true}};
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a call that left the flag unwritten
        // would fail in either direction.
        bool hurts = !c.hurts;
        EXPECT_FLOAT_EQ(leg->forceForRotation(c.rotation, &hurts), c.force) << c.rotation;
        EXPECT_EQ(hurts, c.hurts) << c.rotation;
    }
}

TEST_F(LegTest, KickLandsHalfASecondAfterTheTapAndTheTurnEndsAQuarterLater) {
    holdSwingAt(30);
    // The force is returned at the tap, while the damage to rock and leg waits for the impact.
    float force = leg->kick(rock);
    EXPECT_FLOAT_EQ(force, 31.25f);
    EXPECT_TRUE(leg->isKicking());
    EXPECT_TRUE(leg->isTouched());
    // The first log line gives the raw rotation, the second the result: an excess (DF) of 10 times
    // a factor (FPR) of 1.125 is 11.25 (TDF), and the 20 below the threshold brings it to 31.25.
    EXPECT_TRUE(stage.env().log().contains("FORCE: 30.000000"));
    EXPECT_TRUE(stage.env().log().contains(
        "TOTAL FORCE = 31.250000, FPR: 1.125000, DF: 10.000000, TDF: 11.250000"));

    // One frame short of the impact: neither life may have changed yet.
    stage.runFrames(29);
    EXPECT_FLOAT_EQ(rock->getLife(), 4000);
    EXPECT_FLOAT_EQ(leg->getLife(), 100);
    stage.runFrames(1);  // 0.5 s
    EXPECT_FLOAT_EQ(rock->getLife(), 4000 - 31.25f);
    EXPECT_FLOAT_EQ(leg->getLife(), 100 - 31.25f);  // the whole force, not just the excess
    // The two flags end at different times: isKicking drops at the impact, while isWaitingForKick
    // holds until the turn ends 15 frames later.
    EXPECT_FALSE(leg->isKicking());
    EXPECT_TRUE(leg->isWaitingForKick());

    stage.runFrames(14);
    EXPECT_TRUE(leg->isWaitingForKick());
    stage.runFrames(1);  // 0.25 s after the impact
    EXPECT_FALSE(leg->isWaitingForKick());
    EXPECT_FLOAT_EQ(leg->getSwing()->getRotation(), 0);
}

TEST_F(LegTest, TheKickSwingsForwardToMinusTen) {
    holdSwingAt(45);
    leg->kick(rock);
    // 12 frames are 0.2 s and 6 are 0.1 s, so the swing is at its far end 12 frames before the
    // damage lands at frame 30.
    stage.runFrames(12 + 6);  // the wait, then the 0.1 s kick
    EXPECT_FLOAT_EQ(leg->getSwing()->getRotation(), -10);
    // The leg's copy is taken before the frame's actions run: a frame behind.
    EXPECT_LT(leg->getKickingLegRotation(), 0);
    stage.runFrames(1);
    EXPECT_FLOAT_EQ(leg->getKickingLegRotation(), -10);
}

// Exactly 20 is the largest rotation that costs the leg nothing. The 45 frames cover the whole
// turn, 30 to the impact and 15 to its end, so damage arriving late would show too. The FPR line
// is logged just for kicks past the threshold.
TEST_F(LegTest, GentleKickDoesNotHurtTheLeg) {
    holdSwingAt(20);
    EXPECT_FLOAT_EQ(leg->kick(rock), 20);
    stage.runFrames(45);
    EXPECT_FLOAT_EQ(leg->getLife(), 100);
    EXPECT_FLOAT_EQ(rock->getLife(), 3980);
    EXPECT_FALSE(stage.env().log().contains("FPR"));
}

// Each limit belongs to the worse state: 80.5 keeps the boot whole and 80 does not. The boot wears
// first and disappears by 40, then the sock wears and is gone by 5, and the cast comes at 0. A
// hidden boot or sock keeps its last state, which is why the later rows still expect BOOT_STATE_2.
TEST_F(LegTest, DamageDisplayTableAndItsAchievements) {
    struct Case {
        float lifeLeft;
        BootState boot;
        bool bootShown;
        SockState sock;
        bool sockShown;
        bool cast;
        const char* achievement;  // null: none asked
    } cases[] = {
        {100, BOOT_STATE_0, true, SOCK_STATE_0, true, false, nullptr},
        {80.5f, BOOT_STATE_0, true, SOCK_STATE_0, true, false, nullptr},
        {80, BOOT_STATE_1, true, SOCK_STATE_0, true, false, nullptr},
        {60.5f, BOOT_STATE_1, true, SOCK_STATE_0, true, false, nullptr},
        {60, BOOT_STATE_2, true, SOCK_STATE_0, true, false, "MARROWDALE_ACH_01"},
        {40, BOOT_STATE_2, false, SOCK_STATE_0, true, false, nullptr},
        {25, BOOT_STATE_2, false, SOCK_STATE_1, true, false, nullptr},
        {15, BOOT_STATE_2, false, SOCK_STATE_2, true, false, "MARROWDALE_ACH_02"},
        {5, BOOT_STATE_2, false, SOCK_STATE_2, false, false, nullptr},
        {0, BOOT_STATE_2, false, SOCK_STATE_2, false, true, "MARROWDALE_ACH_03"},
    };
    AchievementRecorder achievements;
    for (const Case& c : cases) {
        // Every row is a single hit from full life, so the leg jumps straight to the row's value.
        // The recorder is cleared after the life is refilled and before the hit, leaving just what
        // this hit asks for.
        leg->setLife(100);
        achievements.clear();
        leg->hitLife(100 - c.lifeLeft);
        SCOPED_TRACE(c.lifeLeft);
        EXPECT_EQ(leg->getKickBoot()->getBootState(), c.boot);
        EXPECT_EQ(leg->getKickBoot()->isVisible(), c.bootShown);
        EXPECT_EQ(leg->getKickSock()->getSockState(), c.sock);
        EXPECT_EQ(leg->getKickSock()->isVisible(), c.sockShown);
        EXPECT_EQ(leg->getCast()->isVisible(), c.cast);
        // The standing leg never changes.
        EXPECT_EQ(leg->getStandBoot()->getBootState(), BOOT_STATE_0);
        EXPECT_TRUE(leg->getStandSock()->isVisible());
        if (c.achievement) {
            // The whole list is compared: a drop from 100 to 15 also passes 60, yet it must ask
            // for the second achievement alone.
            EXPECT_EQ(achievements.keys(), std::vector<std::string>{c.achievement});
        } else {
            EXPECT_TRUE(achievements.keys().empty());
        }
    }
}

// The first kick takes 80 of 100 and leaves 20; the second would take 80 more and stops at 0. The
// cast's achievement must be asked for once over both kicks.
TEST_F(LegTest, TwoStrongestKicksLeaveTheLegInACast) {
    AchievementRecorder achievements;
    for (int kick = 0; kick < 2; ++kick) {
        holdSwingAt(60);
        EXPECT_FLOAT_EQ(leg->kick(rock), 80);
        // A full turn, so the leg has finished one kick before holdSwingAt starts the next.
        stage.runFrames(45);
    }
    EXPECT_FLOAT_EQ(leg->getLife(), 0);
    EXPECT_TRUE(leg->getCast()->isVisible());
    EXPECT_EQ(achievements.count("MARROWDALE_ACH_03"), 1);
    stage.runFrames(12);
    EXPECT_TRUE(leg->getJustHitted());  // 0.2 s after its own damage
}

// The leg is paused in mid-swing, and 20 frames then pass without moving it. A changed angle after
// resuming shows that the animation was held, not dropped.
TEST_F(LegTest, PauseFreezesTheSwingAndResumeContinuesIt) {
    leg->waitForKick();
    stage.runFrames(5);
    leg->pauseAll();
    float frozen = leg->getSwing()->getRotation();
    stage.runFrames(20);
    EXPECT_TRUE(leg->isPaused());
    EXPECT_FLOAT_EQ(leg->getSwing()->getRotation(), frozen);
    leg->resumeAll();
    stage.runFrames(2);
    EXPECT_NE(leg->getSwing()->getRotation(), frozen);
}

TEST_F(LegTest, BothLegsWearTheSameOutfitAndTheRightOneIsMirrored) {
    EXPECT_EQ(leg->getKickSock()->getSockColor(), leg->getStandSock()->getSockColor());
    EXPECT_EQ(leg->getKickBoot()->getBootType(), leg->getStandBoot()->getBootType());
    EXPECT_EQ(leg->getKickBoot()->getBootColor(), leg->getStandBoot()->getBootColor());
    EXPECT_GE(leg->getHairType(), 0);
    EXPECT_LE(leg->getHairType(), 4);
    // This leg is never added to the scene; its scale and force can be read without running a
    // frame. Mirroring is purely visual: 30 degrees gives the same 31.25 as on the left, and the
    // hurt flag may be null when the caller does not need it.
    Leg* right = Leg::createRight();
    EXPECT_FLOAT_EQ(right->getScaleX(), -1);
    EXPECT_FLOAT_EQ(leg->getScaleX(), 1);
    EXPECT_FLOAT_EQ(right->forceForRotation(30, nullptr), 31.25f);
}

// The needle maps 0 to 60 degrees of the leg onto -80 to 80, with 30 upright: (rotation - 30) * 80
// / 30, so 45 gives 15 * 80 / 30 = 40.
TEST_F(LegTest, KickOMeterNeedleFollowsTheLeg) {
    KickOMeter* meter = KickOMeter::getInstance();
    scene->addChild(meter);
    // As long as the meter lives, getInstance hands back the same object.
    EXPECT_EQ(KickOMeter::getInstance(), meter);
    struct Case {
        float legRotation, needle;
    } cases[] = {{0, -80}, {20, -26.666666f}, {30, 0}, {45, 40}, {60, 80}};
    for (const Case& c : cases) {
        meter->setRotationFromLeg(c.legRotation);
        EXPECT_NEAR(meter->getNeedleRotation(), c.needle, 1e-4) << c.legRotation;
    }
    meter->setLeft(false);
    EXPECT_FLOAT_EQ(meter->getScaleX(), -1);
    // The meter goes with its scene; the next one is new.
    stage.newScene();
    stage.runFrames(1);
    KickOMeter* next = KickOMeter::getInstance();
    EXPECT_NE(next, nullptr);
    // The scale tells a new meter from the mirrored one. Comparing pointers would not do, since a
    // new object may get the old one's address.
    EXPECT_FLOAT_EQ(next->getScaleX(), 1);
}

// Pictures to look at: a pair of legs over a rock with the kicking leg at
// rest, at the hurt threshold, fully back, and at the end of a kick.
TEST_F(LegTest, ScreenshotsOfTheSwing) {
    // Drops the fixture's leg and rock so that they do not appear in the pictures; from here on
    // the test uses its own.
    scene->removeAllChildren();
    scene->addChild(engine::ColorLayer::create(QMColorManager::getColor4B(QMCOLOR_BACKGROUND)));
    engine::Size visible = engine::Stage::shared().getVisibleSize();
    Rock* r = Rock::createWithType(ROCK_GRAPHITE);
    r->setPosition(visible.width * 0.5f, visible.height - 320);
    scene->addChild(r, 5);
    Leg* left = Leg::createLeft();
    Leg* right = Leg::createRight();
    // Where the match hangs them.
    left->setPosition(visible.width * 0.5f - 70, visible.height + 15);
    right->setPosition(visible.width * 0.5f + 70, visible.height + 15);
    scene->addChild(left, 10);
    scene->addChild(right, 10);
    for (float rotation : {0.f, 20.f, 60.f, -10.f}) {
        left->getSwing()->setRotation(rotation);
        right->getSwing()->setRotation(rotation);
        stage.runFrames(1);
        // Without a GL context the poses are still set and run, but no picture is taken.
        if (stage.hasGl()) {
            EXPECT_TRUE(stage.screenshot(testing_support::shotPath(
                "legs_" + std::to_string(static_cast<int>(rotation)) + ".png")));
        }
    }
}

}  // namespace
