// Where the picture goes in a window of any size: the launch frame's shape
// scaled to fit the drawable area and centred, with black bars around it,
// and the way back from a window pixel to a design point through it. Pure
// arithmetic, so the window, the event loop and the tests share one rule.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Letterbox {
  public:
    // The picture's rectangle in drawable pixels, origin top left.
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Viewport&) const = default;
    };

    Letterbox() = default;
    // The largest rectangle of `picture`'s aspect that fits in `drawable`
    // (both in pixels), centred; the odd pixel of a bar goes right/bottom.
    static Letterbox fit(Size picture, Size drawable);

    const Viewport& viewport() const { return _viewport; }
    Size drawable() const { return _drawable; }
    // The same rectangle for glViewport, whose origin is bottom left.
    int glViewportY() const;
    bool isEmpty() const { return _viewport.width <= 0 || _viewport.height <= 0; }

    // A drawable pixel (origin top left) as a design point (origin bottom
    // left) of an area of `visible` points shown in the viewport. Nothing
    // when the pixel lies in a bar.
    std::optional<Vec2> toDesign(Vec2 pixel, Size visible) const;
    // The same, but a pixel in a bar lands on the nearest picture edge: a
    // drag that leaves the picture keeps going along its border.
    Vec2 toDesignClamped(Vec2 pixel, Size visible) const;

  private:
    Vec2 map(Vec2 pixel, Size visible) const;

    Viewport _viewport;
    Size _drawable;
};

}  // namespace engine
