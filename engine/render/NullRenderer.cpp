/*
 * Counts the work of a frame without drawing it. Both ways of submitting quads go through count(),
 * which opens a new draw call when texture or blend mode differs from the current run; a new frame
 * or a clip change also ends the run.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Stage.h"

namespace engine {

void NullRenderer::beginFrame() {
    // Zero before the first frame, so there is nothing to keep yet.
    if (_frame.frames) _last = _frame;
    _frame = {};
    _frame.frames = 1;
    ++_total.frames;
    _inRun = false;
}

void NullRenderer::count(const Texture* texture, size_t quads, BlendMode blend) {
    if (quads == 0) return;
    // Textures A, A, B, A with one blend mode make three draw calls.
    if (!_inRun || texture != _runTexture || blend != _runBlend) {
        ++_frame.drawCalls;
        ++_total.drawCalls;
        _runTexture = texture;
        _runBlend = blend;
        _inRun = true;
    }
    _frame.quads += static_cast<uint32_t>(quads);
    _total.quads += static_cast<uint32_t>(quads);
}

void NullRenderer::drawQuads(const Texture* texture, const Quad*, size_t count,
                             BlendMode blend) {
    this->count(texture, count, blend);
}

Quad* NullRenderer::appendQuads(const Texture* texture, size_t count, BlendMode blend) {
    this->count(texture, count, blend);
    // The buffer only grows, and the next call hands out the same room again.
    if (_scratch.size() < count) _scratch.resize(count);
    return _scratch.data();
}

void NullRenderer::beginClipMask(float, bool) {
    ++_frame.clipMasks;
    ++_total.clipMasks;
    _inRun = false;  // a clip breaks the run, as a stencil change does on GL
}

void NullRenderer::endClipMask() { _inRun = false; }

void NullRenderer::popClip() { _inRun = false; }

void installNullRenderer(NullRenderer& renderer) {
    Stage& stage = Stage::shared();
    stage.setRenderer(&renderer);
    // The hook holds a reference, so the renderer must outlive its time on the stage.
    stage.setDrawHooks([&renderer] { renderer.beginFrame(); }, nullptr);
}

}  // namespace engine
