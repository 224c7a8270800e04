// Life points, the percentage left and the life a beaten object gets back.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/match/Hittable.h"
#include "game/match/Pausable.h"

// Life floors at zero: 70 minus 80 reads 0, not -10. A hit of 0 takes nothing but is still logged,
// which makes the count three.
TEST(Hittable, DamageNeverGoesBelowZeroAndEveryHitIsLogged) {
    engine::LogCapture log;
    Hittable leg;
    leg.setLife(100);
    leg.hitLife(30);
    EXPECT_FLOAT_EQ(leg.getLife(), 70);
    EXPECT_FLOAT_EQ(leg.getPercentLifeLeft(), 70);
    leg.hitLife(80);
    EXPECT_FLOAT_EQ(leg.getLife(), 0);
    leg.hitLife(0);
    EXPECT_EQ(log.count("Hittable::hitLife"), 3);

    // A maximum other than 100 tells percentage from points: 60 left of 120 is 50 percent.
    Hittable rock;
    rock.setLife(120);
    rock.hitLife(60);
    EXPECT_FLOAT_EQ(rock.getPercentLifeLeft(), 50);
    EXPECT_FALSE(rock.getJustHitted());
}

// Half a point of life is enough for giveLife to change nothing.
TEST(Hittable, OnlyABeatenObjectGetsLifeBack) {
    engine::Random::seed(3);
    Hittable almost;
    almost.setLife(100);
    almost.hitLife(99.5f);
    almost.giveLife();
    EXPECT_FLOAT_EQ(almost.getLife(), 0.5f);
    // The amount given back is random, so many objects are tried: from 20 up to, but not
    // including, 50, with the maximum still 100.
    for (int i = 0; i < 200; ++i) {
        Hittable beaten;
        beaten.setLife(100);
        beaten.hitLife(100);
        beaten.giveLife();
        ASSERT_GE(beaten.getLife(), 20);
        ASSERT_LT(beaten.getLife(), 50);
        ASSERT_FLOAT_EQ(beaten.getMaxLife(), 100);
    }
}

TEST(Pausable, StartsRunningAndToggles) {
    Pausable p;
    EXPECT_FALSE(p.isPaused());
    p.pauseAll();
    EXPECT_TRUE(p.isPaused());
    p.resumeAll();
    EXPECT_FALSE(p.isPaused());
}
