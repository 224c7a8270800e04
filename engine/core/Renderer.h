// The drawing interface that nodes talk to while the scene is visited. The
// OpenGL ES renderer in engine/render implements it; the core knows no GL, so
// scenes can be built and stepped with no renderer at all (headless runs with
// --no-render and the unit tests).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Texture;  // defined by engine/render

// One corner of a textured, coloured quad, already in world (design point)
// coordinates. Colours are premultiplied by their alpha by the node that
// fills them in.
struct QuadVertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

enum class BlendMode : uint8_t {
    Premultiplied,  // one, one-minus-source-alpha: the normal case
    Additive,       // one, one
    Opaque,         // no blending: the quad's pixels replace what is under them (a picture
                    // with no transparency costs no read of what it covers)
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Whether a rectangle in the space of `world` lies wholly outside what the
    // frame shows, or covers no pixel at all (no area, or nothing: a negative width), so
    // drawing it can be left out. Always false while the renderer has no frame area.
    bool missesFrame(const AffineTransform& world, const Rect& local) const {
        if (!_culling) return false;
        if (local.size.width < 0) return true;
        Rect r = world.applyToRect(local);
        if (!(r.size.width > 0 && r.size.height > 0)) return true;
        // A sliver of margin: the bounds and the quads are rounded on different paths.
        constexpr float m = 1.0f / 64;
        return r.maxX() < -m || r.minX() > _cullWidth + m || r.maxY() < -m ||
               r.minY() > _cullHeight + m;
    }

    // Queues quads of one texture (null = plain white, for coloured layers).
    // Consecutive calls that share texture, blend and stencil state are
    // drawn together.
    virtual void drawQuads(const Texture* texture, const Quad* quads, size_t count,
                           BlendMode blend) = 0;
    // The same as drawQuads, but the caller fills the quads in place: room for `count` quads,
    // valid until the next call into the renderer. Saves a copy per sprite on the hot path.
    // Null when the renderer has no such room (then call drawQuads).
    virtual Quad* appendQuads(const Texture* texture, size_t count, BlendMode blend) {
        (void)texture;
        (void)count;
        (void)blend;
        return nullptr;
    }

    // Stencil clipping: everything drawn between beginClipMask and
    // endClipMask writes the mask (pixels whose alpha is above alphaThreshold),
    // then content draws where the mask is set (or not set when inverted)
    // until popClip. Clips nest.
    virtual void beginClipMask(float alphaThreshold, bool inverted) = 0;
    virtual void endClipMask() = 0;
    virtual void popClip() = 0;

    // Render-to-texture: what is drawn between pushRenderTarget and
    // popRenderTarget goes into target (a texture made for it), whose area
    // spans areaPoints design points from its bottom-left corner. A clear
    // colour, when given, is applied first. Targets nest; the renderer keeps
    // its on-screen state (viewport, clips, framebuffer) across them.
    // Renderers that cannot draw offscreen return false and draw nothing.
    virtual bool pushRenderTarget(Texture* target, Size areaPoints, const Color4B* clear) {
        (void)target;
        (void)areaPoints;
        (void)clear;
        return false;
    }
    virtual void popRenderTarget() {}
    // The same for a target that keeps its picture from one frame to the next: at
    // popRenderTarget what was drawn goes into it only when it differs from what it was last
    // drawn with this way (quads, pictures, states), so a picture of something that stands
    // still costs nothing after its first frame. Renderers without such targets draw it each
    // time.
    virtual bool pushKeptRenderTarget(Texture* target, Size areaPoints, const Color4B* clear) {
        return pushRenderTarget(target, areaPoints, clear);
    }
    // Once this frame is drawn, its picture goes into `target`, a kept target of the frame's
    // size, which then holds it as if this frame's drawing had gone into it, cleared to
    // `clear`: a kept picture of what the screen shows, for the price of a copy. Nothing when
    // the frame is not drawn now, or the renderer cannot.
    virtual void keepFramePicture(Texture* target, Color4B clear) {
        (void)target;
        (void)clear;
    }
    // True when frames are recorded and drawn only once their picture is wanted (a headless
    // run's screenshots): drawing done now only to have the driver ready for a later frame
    // buys nothing then.
    virtual bool holdsFrames() const { return false; }
    // Copies a target's pixels into rgba (width * height * 4 bytes, top row
    // first, premultiplied alpha). False when the renderer cannot.
    virtual bool readRenderTarget(const Texture* target, uint8_t* rgba, size_t bytes) {
        (void)target;
        (void)rgba;
        (void)bytes;
        return false;
    }

protected:
    // The area being drawn, from (0, 0) in the coordinates nodes are visited in; an empty
    // area turns culling off.
    void setFrameArea(Size area) {
        _culling = area.width > 0 && area.height > 0;
        _cullWidth = area.width;
        _cullHeight = area.height;
    }

private:
    bool _culling = false;
    float _cullWidth = 0, _cullHeight = 0;
};

}  // namespace engine
