// The surface the game is drawn on: a desktop window, or an offscreen buffer
// in headless runs. The platform layer supplies it; the core only asks its
// frame size in pixels.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// Bits per channel asked of the GL context before the surface exists.
struct SurfaceFormat {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class View {
public:
    virtual ~View() = default;
    // Drawable size in pixels (HiDPI-aware).
    virtual Size getFrameSize() const = 0;
    virtual const std::string& getTitle() const = 0;
};

}  // namespace engine
