// The OpenGL ES 2.0 renderer. Nodes hand it quads while the scene is visited;
// it records them for the frame, merging consecutive quads that share
// texture, blend and stencil state into one draw. At the end of the frame draws
// of one state join across others they do not touch (painter's order holds
// wherever pixels overlap), then the vertices go up into one persistent vertex
// buffer (indices are static) and the draws are issued: a frame of up to one
// draw's worth of quads in one upload, bigger frames a draw's worth at a time,
// so the buffer never holds more than one draw needs. Premultiplied
// alpha throughout. Clipping by stencil: outermost clips write a value in the
// low four bits and leave it (side-by-side clips share one, so their masks and
// contents draw together); each inner level has one of the high four bits,
// cleared again when it ends. Render-to-texture targets are drawn when popped,
// with the GL state around them saved and restored.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

// What one frame cost; the counters the tests and benchmarks read.
struct RenderStats {
    uint32_t drawCalls = 0;
    uint32_t quads = 0;
    uint32_t textureSwitches = 0;  // texture changes between consecutive draws
    uint32_t clipMasks = 0;
    uint32_t renderTargets = 0;
    bool skipped = false;  // identical to the frame before; nothing sent to GL
    bool held = false;     // recorded, to be drawn only when its picture is wanted
};

// Where a frame goes: a framebuffer (0 = the window's), its size, the
// letterboxed rectangle the design area is drawn in, and the design area.
struct FrameTarget {
    unsigned framebuffer = 0;
    int framebufferWidth = 0, framebufferHeight = 0;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    Size area;  // design points spanned by the viewport (the visible size)
    // Set when the framebuffer has no stencil yet: called before a pass that clips, it gives
    // the framebuffer one (false when it cannot; clips then do not clip).
    std::function<bool()> addStencil;
};

class GlRenderer : public Renderer {
public:
    // Clips nest this deep: the outermost level tells clips apart by a value in the
    // stencil's low four bits, each inner level has one of the high four bits.
    static constexpr int kMaxClipDepth = 5;
    // The static index buffer covers this many quads (16-bit indices); longer
    // runs are split into several draws.
    static constexpr uint32_t kQuadsPerDraw = 16383;

    GlRenderer();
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
    // Headless runs: frames are recorded as always but held back instead of drawn, and only
    // the last one is drawn when its picture is wanted (drawHeldFrame), so frames nobody
    // looks at are never rasterised. Canvases still draw at once. Off by default.
    void setDrawOnDemand(bool on) { _drawOnDemand = on; }
    bool holdsFrames() const override { return _drawOnDemand; }
    // Draws the last frame if it was held back. False when there is no GL to draw with.
    bool drawHeldFrame();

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
    bool pushKeptRenderTarget(Texture* target, Size areaPoints, const Color4B* clear) override;
    void keepFramePicture(Texture* target, Color4B clear) override;
    void popRenderTarget() override;
    bool readRenderTarget(const Texture* target, uint8_t* rgba, size_t bytes) override;

private:
    // What a draw does: colour (tested against the clip stencil when `mask` is set), or
    // write `ref` into the stencil bits of `mask` where its quads' alpha is above the
    // threshold (Mask) or wherever its quads lie (Fill), with no colour.
    enum class Pass : uint8_t { Color, Mask, Fill };
    // One draw: its quads and all the state it needs. Draws of equal state that follow each
    // other, or that can be moved next to each other without crossing anything they overlap,
    // are drawn as one.
    struct Cmd {
        Pass pass;
        BlendMode blend;
        uint8_t ref, mask;  // Color: stencil test (mask 0: none); Mask, Fill: value, bits written
        float threshold;    // Mask: alpha above which a stencil pixel counts
        const Texture* texture;
        uint64_t textureId;
        uint32_t first, count;  // quads
        bool sameState(const Cmd& o) const {
            return pass == o.pass && blend == o.blend && ref == o.ref && mask == o.mask &&
                   threshold == o.threshold && (texture == o.texture || pass == Pass::Fill);
        }
        bool operator==(const Cmd& o) const {
            return sameState(o) && textureId == o.textureId && first == o.first &&
                   count == o.count;
        }
    };
    struct Clip {
        uint8_t bit, ref, mask;  // the bits it writes; the test its content gets
        float minX, minY, maxX, maxY;  // what the mask covers, world points
        bool ignored;
        bool outermost, inverted;
        uint32_t quadStart, cmdStart;  // where its drawing begins in the recording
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
        // Room for at least n quads (and, when it grows, twice the room it had, or a quarter
        // more once it is large).
        void reserve(size_t n);

    private:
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
        uint8_t maskRef = 0, maskBits = 0;  // while inMask: what the mask writes where
        float maskThreshold = 1;
        // Outermost clips share a stencil value until one's content meets another's mask.
        uint8_t clipValue = 1;
        std::vector<Rect> valueMasks;  // the masks written with clipValue so far
        uint8_t colorRef = 0, colorMask = 0;  // the stencil test colour draws get now
        bool usesClips = false;
        bool usesRenderTargets = false;
        bool kept = false;  // a target that keeps its picture while its drawing is unchanged
        int ignoredClips = 0;
        void reset();
    };
    // What a kept target was last drawn with, as recorded (before draws merge).
    struct KeptPicture {
        const Texture* target = nullptr;
        uint64_t targetId = 0;
        Size area;
        Color4B clear;
        bool hasClear = false;
        std::vector<Cmd> cmds;
        QuadBuffer quads;
    };
    // The parts of a kept picture that changed: a few boxes in the target's pixels, each the
    // union of changed quads that touch (x0, y0 inclusive, x1, y1 exclusive, from the bottom).
    struct ChangedParts {
        struct Box {
            int x0, y0, x1, y1;
        };
        static constexpr int kMaxBoxes = 4;
        Box boxes[kMaxBoxes];
        int count = 0;
        int w = 0, h = 0;      // the target's pixels
        float sx = 1, sy = 1;  // pixels per point
        void add(const Quad& q);

    private:
        void place(Box b);
    };
    // What a kept target's recording changes in its picture: nothing, the parts in `parts`, or
    // all of it. The recording is remembered as what the picture shows once drawn.
    enum class KeptChange : uint8_t { None, Part, Whole };
    KeptChange keptPictureChange(const Recording& r, ChangedParts& parts);
    // The kept picture's slot for target: its own, else a free one, else the first.
    KeptPicture& keptSlot(const Texture* target);
    // Copies the frame just drawn into the target asked for by keepFramePicture, with `r` (the
    // frame as recorded, before draws merge) as what it shows.
    void copyFrameToKept(const Recording& r);
    Ref<Texture> _frameToKeep;
    Color4B _frameToKeepClear;
    Recording _frameRecording;  // the frame before its draws merge, while one is to be kept
    ChangedParts _changedParts;
    // While set, passes draw only inside this box.
    const ChangedParts::Box* _scissor = nullptr;

    Recording& current() { return _levels[_depth]; }
    Cmd* drawCommand(Recording& r, const Texture* texture, size_t count, BlendMode blend);
    // A stencil write over the whole area (or what `bounds` covers), no colour.
    void fillStencil(Recording& r, const Rect* bounds, uint8_t ref, uint8_t bits);
    void finishOutermostClip(Recording& r, const Clip& c);
    // Moves draws next to earlier ones of the same state where nothing they overlap lies in
    // between, and lets plain-colour draws use an atlas's white texel, so runs merge.
    void mergeDraws(Recording& r);
    void applyState(const Cmd& c, const Recording& r);
    void execute(Recording& r, unsigned framebuffer, int vx, int vy, int vw, int vh,
                 bool clearColor);
    // The recording's first draw when its first quad is one opaque plain colour covering the
    // whole area (a background layer): the pass clears to that colour and skips the quad.
    static const Cmd* opaqueUnderEverything(const Recording& r);
    // Starts decoding the pictures the recording draws that are not in GL yet: in turn, or,
    // when it is being drawn now, side by side.
    static void decodeMissing(const Recording& r, bool drawingNow);
    void bindTextureFor(const Texture* texture);
    void useProgram(int which, const Recording& r, float threshold);
    void setBlend(BlendMode mode);
    void drawRange(const Recording& r, uint32_t first, uint32_t count);
    // Puts quads [first, first + n) of the recording into the vertex buffer, growing it if
    // it is too small; draws then address them from _uploadedFirst on.
    void upload(const Recording& r, uint32_t first, uint32_t n);
    // Whether endFrame keeps the frame it drew: only the unchanged-frame test and held
    // frames look at it again.
    bool keepsPrevious() const { return _skipUnchanged || _drawOnDemand; }
    bool sameAsPrevious(const Recording& r) const;
    static void dropQuadsOutside(Recording& r);
    // The target's framebuffer, made on first use; its stencil buffer too once `withStencil`.
    bool ensureFramebuffer(Texture* target, bool withStencil);
    // A new stencil buffer of the target's size on the bound framebuffer, cleared; 0 where the
    // driver takes none.
    unsigned attachStencil(const Texture* target);

    bool _ready = false, _failed = false;
    uint32_t _epoch = 0;  // the GL context generation the objects belong to
    unsigned _programs[2] = {0, 0};  // normal, mask (alpha threshold)
    bool _drewFrame = false;   // a frame went to GL since initGl
    bool _maskFailed = false;  // the mask program does not link here
    bool _noTargetStencil = false;  // this driver attaches no stencil to a texture's framebuffer
    bool linkProgram(int which);
    int _projLoc[2] = {-1, -1}, _texLoc[2] = {-1, -1}, _thresholdLoc = -1;
    unsigned _vbo = 0;
    size_t _vboBytes = 0;
    // The quads the vertex buffer holds now, as a range of the recording being drawn.
    uint32_t _uploadedFirst = 0, _uploadedCount = 0;
    unsigned _ibo = 0, _white = 0, _transparent = 0;

    std::vector<Recording> _levels = std::vector<Recording>(1);
    int _depth = 0;
    Recording _previous;
    bool _hasPrevious = false;  // _previous holds the last frame (see keepsPrevious)
    std::vector<KeptPicture> _keptPictures;
    // Counts the passes drawn into targets: a frame that shows a target's picture is unchanged
    // only when no target was drawn since the frame before.
    uint64_t _targetPasses = 0, _targetPassesAtPrevious = 0;
    FrameTarget _frame;
    bool _inFrame = false;
    bool _skipUnchanged = false, _invalidated = true;
    bool _drawOnDemand = false, _held = false;
    // What the held frame draws from, kept alive until it is drawn or replaced.
    std::vector<Ref<Texture>> _heldTextures;
    Color4B _clearColor{0, 0, 0, 255};

    // mergeDraws' scratch, kept between frames.
    struct Batch {
        Cmd state;
        float minX, minY, maxX, maxY;
        int32_t head, tail;  // members, linked through _next
    };
    std::vector<Batch> _batches;
    std::vector<int32_t> _next;
    std::vector<Rect> _cmdBounds;
    std::vector<Cmd> _mergedCmds;
    QuadBuffer _mergedQuads;

    // State while executing.
    unsigned _boundTexture = 0, _passTexture = 0;
    int _program = -1;
    int _blend = -1;
    int _stencilKey = -1;  // the stencil setting last applied, packed
    RenderStats _stats, _lastStats;
};

}  // namespace engine
