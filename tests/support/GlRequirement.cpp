/*
 * Works out once per process whether an offscreen GL context can be made, by really making one,
 * and keeps the answer for later callers.
 */
#include "support/GlRequirement.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/render/GlRenderer.h"
#include "engine/sdl/OffscreenSurface.h"

namespace testing_support {

const char* const kNoGlMessage =
    "no offscreen GL context could be made: install Mesa's EGL and llvmpipe drivers "
    "(Debian: libegl1-mesa libgl1-mesa-dri libgles-dev; scripts/bootstrap does) and run with "
    "SDL_VIDEODRIVER=offscreen; to skip the tests that read pixels on this machine instead, "
    "set MARROWDALE_ALLOW_NO_GL=1";

bool offscreenGlAvailable() {
    // The lambda runs on the first call only, so a failure is remembered as well and not tried
    // again.
    static const bool available = [] {
        std::unique_ptr<engine::OffscreenSurface> surface =
            engine::OffscreenSurface::create({16, 16});
        if (!surface || !surface->makeCurrent()) return false;
        // Declared after the surface, so it is destroyed first, while the surface still exists.
        engine::GlRenderer renderer;
        return renderer.initGl();
    }();
    return available;
}

namespace {
// Asks before the first test, so that the probe's own context never replaces one a test made.
class ProbeFirst : public ::testing::Environment {
  public:
    void SetUp() override { offscreenGlAvailable(); }
};
// Initialising this global registers the environment; googletest takes ownership and deletes it.
[[maybe_unused]] ::testing::Environment* const g_probe =
    ::testing::AddGlobalTestEnvironment(new ProbeFirst);
}  // namespace

bool noGlAllowed() {
    const char* v = std::getenv("MARROWDALE_ALLOW_NO_GL");
    // Only the exact text "1" counts; an unset variable or "true" gives false.
    return v && std::strcmp(v, "1") == 0;
}

}  // namespace testing_support
