/*
 * Fits a picture centred into a window without distortion, and converts window pixels, y down, to
 * design coordinates, y up.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(Size picture, Size drawable) {
    Letterbox box;
    box._drawable = drawable;
    // Written as a negated test so that NaN sizes are turned away too.
    if (!(picture.width > 0 && picture.height > 0 && drawable.width > 0 && drawable.height > 0))
        return box;
    int dw = int(drawable.width), dh = int(drawable.height);
    // The smaller ratio fits both ways: 100x50 in 400x300 gives min(4, 6) = 4, so 400x200 at y 50.
    float scale = std::min(drawable.width / picture.width, drawable.height / picture.height);
    // Rounded, then capped: a 1-pixel overshoot from rounding would put the
    // picture's edge outside the window.
    int w = std::min(dw, std::max(1, int(std::lround(picture.width * scale))));
    int h = std::min(dh, std::max(1, int(std::lround(picture.height * scale))));
    box._viewport = {(dw - w) / 2, (dh - h) / 2, w, h};
    return box;
}

int Letterbox::glViewportY() const {
    // GL counts from the bottom; with 101 spare rows, 50 lie above and 51 below.
    return int(_drawable.height) - _viewport.y - _viewport.height;
}

// Divides by the viewport size, so callers check isEmpty first.
Vec2 Letterbox::map(Vec2 pixel, Size visible) const {
    float sx = visible.width / float(_viewport.width);
    float sy = visible.height / float(_viewport.height);
    return {(pixel.x - float(_viewport.x)) * sx,
            (float(_viewport.y + _viewport.height) - pixel.y) * sy};
}

std::optional<Vec2> Letterbox::toDesign(Vec2 pixel, Size visible) const {
    if (isEmpty()) return std::nullopt;
    // Right and bottom edges are exclusive, so neighbouring pixels aren't counted twice.
    if (pixel.x < float(_viewport.x) || pixel.y < float(_viewport.y) ||
        pixel.x >= float(_viewport.x + _viewport.width) ||
        pixel.y >= float(_viewport.y + _viewport.height))
        return std::nullopt;
    return map(pixel, visible);
}

Vec2 Letterbox::toDesignClamped(Vec2 pixel, Size visible) const {
    if (isEmpty()) return {};
    Vec2 p = map(pixel, visible);
    return {std::clamp(p.x, 0.0f, visible.width), std::clamp(p.y, 0.0f, visible.height)};
}

}  // namespace engine
