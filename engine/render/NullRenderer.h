// A renderer that draws nothing and records what it was asked: the backend for running scenes
// where no GL context can be had (scene tests that never read pixels, --no-render style runs).
// It batches as the GL renderer does — one draw per run of quads sharing texture and blend —
// so its counts are the draw calls a frame would cost.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    struct Counts {
        uint32_t drawCalls = 0;  // runs of quads with one texture and blend mode
        uint32_t quads = 0;
        uint32_t clipMasks = 0;
        uint32_t frames = 0;
    };

    // Starts a frame's counts; the previous frame's stay readable through lastFrame().
    void beginFrame();
    const Counts& frame() const { return _frame; }
    const Counts& lastFrame() const { return _last; }
    const Counts& total() const { return _total; }

    void drawQuads(const Texture* texture, const Quad* quads, size_t count,
                   BlendMode blend) override;
    Quad* appendQuads(const Texture* texture, size_t count, BlendMode blend) override;
    void beginClipMask(float alphaThreshold, bool inverted) override;
    void endClipMask() override;
    void popClip() override;

private:
    void count(const Texture* texture, size_t quads, BlendMode blend);

    Counts _frame, _last, _total;
    const Texture* _runTexture = nullptr;
    BlendMode _runBlend = BlendMode::Premultiplied;
    bool _inRun = false;
    std::vector<Quad> _scratch;  // room for appendQuads, reused
};

// Sets the null renderer as the stage's renderer, with draw hooks that start its frames.
void installNullRenderer(NullRenderer& renderer);

}  // namespace engine
