// Tests that read pixels need an offscreen GL context (SDL's offscreen driver with EGL and
// Mesa's llvmpipe). Scene tests that only read state run on the null renderer without one.
// A missing context fails the run once, in GlContext.CanBeMadeOffscreen, with what to
// install; the pixel tests themselves then skip. MARROWDALE_ALLOW_NO_GL=1 is the opt-out for a
// developer's odd machine: that one test then skips too.
#pragma once

#include <gtest/gtest.h>

namespace testing_support {

// Made once per test program, on first use.
bool offscreenGlAvailable();
bool noGlAllowed();
extern const char* const kNoGlMessage;

}  // namespace testing_support

// In a fixture's SetUp or a test body whose checks read pixels.
#define MARROWDALE_NEED_GL(hasGl)                                                  \
    do {                                                                         \
        if (!(hasGl)) GTEST_SKIP() << "reads pixels, and there is no GL context"; \
    } while (0)
