// The stage set up the way the benchmarks need it: an offscreen GL surface of the shared
// 320 x 426 point area at a pixel scale, our GL renderer installed with the platform's usual
// draw hooks, and a fresh scene per case. Frames end with a one-pixel read-back so the driver
// finishes each one. When asked, a renderer that only collects the quads stands in, which
// leaves out the GL renderer and the driver.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/render/GlRenderer.h"

namespace engine {
class OffscreenSurface;
class Scene;
}  // namespace engine

namespace bench {

class BenchStage {
public:
    enum class Drawing {
        Gl,       // GlRenderer on the offscreen surface
        Collect,  // nodes hand their quads to a renderer that only keeps them
        None,     // callbacks and actions only
    };

    // One GL context for the process (the first call's pixel scale); null when none can be had.
    static BenchStage* shared(int pixelScale = 1);

    // A fresh stage (scheduler emptied, previous scene released) drawing as asked.
    engine::Scene* newScene(Drawing drawing);
    void frame();
    void finish();

    const engine::RenderStats& glStats() const { return _gl.lastFrameStats(); }
    uint64_t collectedQuads() const { return _collector.quads; }

private:
    // Keeps every quad of the frame in a reused buffer, as a recording renderer would.
    struct Collector : engine::Renderer {
        void drawQuads(const engine::Texture*, const engine::Quad* q, size_t n,
                       engine::BlendMode) override;
        void beginClipMask(float, bool) override {}
        void endClipMask() override {}
        void popClip() override {}
        std::vector<engine::Quad> frame;
        uint64_t quads = 0;
    };

    BenchStage() = default;
    std::unique_ptr<engine::OffscreenSurface> _surface;
    engine::GlRenderer _gl;
    Collector _collector;
    Drawing _drawing = Drawing::Gl;
    int _width = 0, _height = 0;
};

}  // namespace bench
