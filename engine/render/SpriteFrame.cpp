/*
 * Describes one picture inside a texture page and turns points of it into texture coordinates.
 * create stores the geometry and then runs uvAt on the four corners, so these are fixed from then
 * on, while getOriginalSize reads the stage's art scale on every call.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/core/Stage.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    auto* f = new SpriteFrame;
    f->_texture = texture;
    f->_rect = rect;
    f->_rotated = rotated;
    f->_offset = offset;
    f->_originalSize =
        (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    float w = rect.size.width, h = rect.size.height;  // pixels from the top-left, y down
    // uvAt reads the texture, rectangle and rotation, so those are set first. With y down, h is
    // the bottom edge.
    f->uvAt(0, h, f->_cornerUvs[0], f->_cornerUvs[1]);
    f->uvAt(w, h, f->_cornerUvs[2], f->_cornerUvs[3]);
    f->uvAt(0, 0, f->_cornerUvs[4], f->_cornerUvs[5]);
    f->uvAt(w, 0, f->_cornerUvs[6], f->_cornerUvs[7]);
    f->releaseLater();
    return f;
}

SpriteFrame* SpriteFrame::create(Texture* texture) {
    Size px = texture ? texture->getPixelSize() : Size{};
    return create(texture, {0, 0, px.width, px.height});
}

Size SpriteFrame::getOriginalSize() const {
    float k = Stage::shared().getArtScale();
    if (k <= 0) k = 1;
    return {_originalSize.width / k, _originalSize.height / k};
}

void SpriteFrame::uvAt(float px, float py, float& u, float& v) const {
    float tw = 1, th = 1;
    if (_texture) {
        tw = float(_texture->getPixelWidth());
        th = float(_texture->getPixelHeight());
    }
    float x, y;
    if (_rotated) {
        // Turned 90 degrees clockwise: the picture's left edge is the top of
        // its place in the page, its top edge the right side.
        x = _rect.origin.x + (_rect.size.height - py);
        // Rotated, 30x50 at (10, 20): the picture's top-left (0, 0) lands on (60, 20), its
        // bottom-right (30, 50) on (10, 50).
        y = _rect.origin.y + px;
    } else {
        x = _rect.origin.x + px;
        y = _rect.origin.y + py;
    }
    u = x / tw;
    v = y / th;
}

}  // namespace engine
