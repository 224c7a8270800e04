// The one place a machine without GL is told so: every test that reads pixels skips there,
// and this fails the run with what to install (unless the developer opted out).
#include <gtest/gtest.h>

#include "support/GlRequirement.h"

TEST(GlContext, CanBeMadeOffscreen) {
    if (testing_support::offscreenGlAvailable()) SUCCEED();
    else if (testing_support::noGlAllowed())
        GTEST_SKIP() << "MARROWDALE_ALLOW_NO_GL=1: tests that read pixels are skipped";
    else
        FAIL() << testing_support::kNoGlMessage;
}
