// Renders node trees offscreen (SDL's offscreen driver, llvmpipe) and
// compares the frames with golden PNGs in tests/golden/render/ within a
// tolerance. MARROWDALE_UPDATE_GOLDEN=1 rewrites the goldens instead. On a
// mismatch the actual frame and a diff picture are written under
// render-failures/ in the current (build) directory and their paths printed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Image.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/GlRenderer.h"
#include "engine/sdl/OffscreenSurface.h"

namespace render_testing {

struct Tolerance {
    int maxChannelDiff = 3;         // a pixel differs when a channel is further off
    double maxDifferingFraction = 0.002;  // of all pixels
};

class RenderHarness {
public:
    // One GL context for the whole test program: making one costs far more
    // than a small frame. Null (test skipped) when no context can be had.
    static RenderHarness* shared();

    // A fresh stage whose frame is `pixels`, design width `designWidth`
    // points (fixed width) and the given art scale, with an empty
    // running scene. Clears the frame and texture caches.
    engine::Scene* newScene(engine::Size pixels, float designWidth, float contentScale = 1);
    // Runs one frame (actions, then drawing) and reads it back.
    engine::Image renderFrame();
    const engine::RenderStats& stats() const { return _renderer.lastFrameStats(); }
    engine::GlRenderer& renderer() { return _renderer; }
    engine::OffscreenSurface& surface() { return *_surface; }
    void finish();  // back to a stage without renderer

    static std::string goldenPath(const std::string& name);
    // Compares with the golden picture NAME.png (or writes it when updating).
    static ::testing::AssertionResult matchesGolden(const engine::Image& actual,
                                                    const std::string& name,
                                                    Tolerance tolerance = {});

private:
    RenderHarness() = default;
    std::unique_ptr<engine::OffscreenSurface> _surface;
    engine::GlRenderer _renderer;
};

// A test whose TearDown puts the stage back; skips when there is no GL.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    RenderHarness* gl = nullptr;
};

}  // namespace render_testing
