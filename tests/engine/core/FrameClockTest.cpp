// The frame clock of the browser's loop: the desktop loop's rules (one interval first and
// after a restart, the real dt clamped, no frame before it is due on a fast display).
#include <gtest/gtest.h>

#include "engine/core/FrameClock.h"

namespace {

using engine::FrameClock;
constexpr double kInterval = 1.0 / 60;

TEST(FrameClock, RunsOneIntervalFirstThenTheRealTimeBetweenFrames) {
    FrameClock clock;
    EXPECT_DOUBLE_EQ(*clock.tick(100.0, kInterval), kInterval);
    EXPECT_NEAR(*clock.tick(100.0 + 0.017, kInterval), 0.017, 1e-9);
    EXPECT_NEAR(*clock.tick(100.0 + 0.034, kInterval), 0.017, 1e-9);
}

TEST(FrameClock, A120HzDisplayRunsEveryOtherAnimationFrame) {
    FrameClock clock;
    const double period = 1.0 / 120;
    int frames = 0;
    double game = 0;
    for (int i = 0; i <= 120; ++i) {
        if (auto dt = clock.tick(i * period, kInterval)) {
            ++frames;
            game += *dt;
        }
    }
    EXPECT_EQ(frames, 61);  // the first at 0, then one every 1/60 s
    EXPECT_NEAR(game, 1.0 + kInterval, 1e-6) << "game time follows the real time";
}

TEST(FrameClock, AStallIsClampedAndARestartForgetsTheTimeAway) {
    FrameClock clock;
    clock.tick(0.0, kInterval);
    EXPECT_DOUBLE_EQ(*clock.tick(5.0, kInterval), FrameClock::kMaxFrameTime);
    // Far behind: the next frame is due one interval from now, not at once.
    EXPECT_FALSE(clock.tick(5.001, kInterval).has_value());
    EXPECT_NEAR(*clock.tick(5.0 + kInterval, kInterval), kInterval, 1e-9);
    clock.restart();
    EXPECT_DOUBLE_EQ(*clock.tick(60.0, kInterval), kInterval);
}

}  // namespace
