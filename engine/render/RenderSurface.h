// Something frames are drawn on: the desktop window or an offscreen buffer.
// The platform layer implements it; the renderer asks where to draw.
#pragma once

#include "engine/render/GlRenderer.h"

namespace engine {

class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    // Makes the surface's GL context current on this thread.
    virtual bool makeCurrent() = 0;
    // Binds the surface for a frame and says where the design area goes
    // (the area itself is filled in by the caller).
    virtual FrameTarget beginFrame() = 0;
    // Shows the finished frame; not called for frames that were skipped.
    virtual void present() = 0;
};

}  // namespace engine
