// The OpenGL ES 2.0 renderer. Nodes hand it quads while the scene is visited;
// it records them for the frame, merging consecutive quads that share
// texture, blend and stencil state into one draw, and at the end of the frame
// uploads all vertices at once into a persistent vertex buffer (indices are
// static) and issues the draws. Premultiplied alpha throughout. Clipping uses
// one stencil bit per nesting level (8 levels). Render-to-texture targets
// are drawn when popped, with the GL state around them saved and restored.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Renderer.h"

namespace engine {

class Texture;

// What one frame cost; the counters the tests and benchmarks read.
struct RenderStats {
    uint32_t drawCalls = 0;
    uint32_t quads = 0;
    uint32_t textureSwitches = 0;  // texture changes between consecutive draws
    uint32_t clipMasks = 0;
    uint32_t renderTargets = 0;
    bool skipped = false;  // identical to the frame before; nothing sent to GL
};

// Where a frame goes: a framebuffer (0 = the window's), its size, the
// letterboxed rectangle the design area is drawn in, and the design area.
struct FrameTarget {
    unsigned framebuffer = 0;
    int framebufferWidth = 0, framebufferHeight = 0;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    Size area;  // design points spanned by the viewport (the visible size)
};

class GlRenderer : public Renderer {
public:
    static constexpr int kMaxClipDepth = 8;
    // The static index buffer covers this many quads (16-bit indices); longer
    // runs are split into several draws.
    static constexpr uint32_t kQuadsPerDraw = 16383;

    GlRenderer() = default;
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Makes the GL objects in the current context (also done on first use).
    // False, with a "gl:" log line, when shaders or buffers fail.
    bool initGl();
    // The context is about to go: delete what was made in it.
    void releaseGl();
    bool isGlReady() const { return _ready; }

    void setClearColor(Color4B color) { _clearColor = color; }
    // When on, a frame whose quads and states equal the previous frame's is
    // not sent to GL at all and endFrame() returns false (the caller then
    // does not present). Off by default.
    // Quads wholly outside the frame are dropped first, so what moves off
    // screen (a page of the pager that is not shown) does not count as a change.
    void setSkipUnchangedFrames(bool on) { _skipUnchanged = on; }
    // The next frame is drawn even if unchanged (window exposed, resized).
    void invalidate() { _invalidated = true; }

    void beginFrame(const FrameTarget& target);
    // Draws what the frame recorded; false when it was skipped.
    bool endFrame();
    const RenderStats& lastFrameStats() const { return _lastStats; }

    // -- Renderer -----------------------------------------------------------------
    void drawQuads(const Texture* texture, const Quad* quads, size_t count,
                   BlendMode blend) override;
    // Null while a clip mask is being drawn (its bounds need the finished quads).
    Quad* appendQuads(const Texture* texture, size_t count, BlendMode blend) override;
    void beginClipMask(float alphaThreshold, bool inverted) override;
    void endClipMask() override;
    void popClip() override;
    bool pushRenderTarget(Texture* target, Size areaPoints, const Color4B* clear) override;
    void popRenderTarget() override;
    bool readRenderTarget(const Texture* target, uint8_t* rgba, size_t bytes) override;

private:
    enum class CmdType : uint8_t { Draw, MaskBegin, MaskEnd, ClipPop };
    struct Cmd {
        CmdType type;
        BlendMode blend;
        const Texture* texture;
        uint64_t textureId;
        uint32_t first, count;  // quads (ClipPop: the bounding quad)
        float threshold;        // MaskBegin
        uint8_t bit;            // the stencil bit of the clip level
        uint8_t ref, mask;      // stencil test after this command
        bool operator==(const Cmd& o) const;
    };
    struct Clip {
        uint8_t bit, ref, mask;
        float minX, minY, maxX, maxY;  // what the mask covers, world points
        bool ignored;
    };
    // The frame's quads: a growable array that never initialises what it hands out (quads are
    // written whole right away) and keeps its memory across frames.
    class QuadBuffer {
    public:
        QuadBuffer() = default;
        QuadBuffer(QuadBuffer&& o) noexcept { swap(o); }
        QuadBuffer& operator=(QuadBuffer&& o) noexcept {
            swap(o);
            return *this;
        }
        size_t size() const { return _size; }
        bool empty() const { return _size == 0; }
        const Quad* data() const { return _data.get(); }
        void clear() { _size = 0; }
        void shrinkTo(size_t n) { _size = n < _size ? n : _size; }
        Quad* data() { return _data.get(); }
        Quad* grow(size_t n) {
            if (_size + n > _capacity) reserve(_size + n);
            Quad* at = _data.get() + _size;
            _size += n;
            return at;
        }
        void swap(QuadBuffer& o) noexcept {
            std::swap(_data, o._data);
            std::swap(_size, o._size);
            std::swap(_capacity, o._capacity);
        }

    private:
        void reserve(size_t n);
        std::unique_ptr<Quad[]> _data;
        size_t _size = 0, _capacity = 0;
    };
    struct Recording {
        QuadBuffer quads;
        std::vector<Cmd> cmds;
        std::vector<Clip> clips;
        Texture* target = nullptr;
        Size area;
        Color4B clear;
        bool hasClear = false;
        bool inMask = false;
        bool usesClips = false;
        bool usesRenderTargets = false;
        int ignoredClips = 0;
        void reset();
    };

    Recording& current() { return _levels[_depth]; }
    Cmd* drawCommand(Recording& r, const Texture* texture, size_t count, BlendMode blend);
    void execute(Recording& r, unsigned framebuffer, int vx, int vy, int vw, int vh,
                 bool clearColor);
    void bindTextureFor(const Texture* texture);
    void useProgram(int which, const Recording& r, float threshold);
    void setBlend(BlendMode mode);
    void drawRange(uint32_t first, uint32_t count);
    bool sameAsPrevious(const Recording& r) const;
    static void dropQuadsOutside(Recording& r);
    bool ensureFramebuffer(Texture* target);

    bool _ready = false, _failed = false;
    uint32_t _epoch = 0;  // the GL context generation the objects belong to
    unsigned _programs[2] = {0, 0};  // normal, mask (alpha threshold)
    int _projLoc[2] = {-1, -1}, _texLoc[2] = {-1, -1}, _thresholdLoc = -1;
    unsigned _vbo[2] = {0, 0};
    size_t _vboBytes[2] = {0, 0};
    int _nextVbo = 0;
    unsigned _ibo = 0, _white = 0, _transparent = 0;

    std::vector<Recording> _levels = std::vector<Recording>(1);
    int _depth = 0;
    Recording _previous;
    FrameTarget _frame;
    bool _inFrame = false;
    bool _skipUnchanged = false, _invalidated = true;
    Color4B _clearColor{0, 0, 0, 255};

    // State while executing.
    unsigned _boundTexture = 0, _passTexture = 0;
    int _program = -1;
    int _blend = -1;
    RenderStats _stats, _lastStats;
};

}  // namespace engine
