/*
 * Shows one frame as a single quad. Changes of frame or flip go through updateQuad(), which stores
 * just the picture's rectangle in node space. Each draw then has writeQuad() build the whole quad
 * from that rectangle, the frame's corner coordinates and the displayed colour, so a change of
 * colour or opacity needs no update here.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Stage.h"
#include "engine/render/QuadMath.h"
#include "engine/render/Sheets.h"
#include "engine/render/Textures.h"

namespace engine {

Sprite* Sprite::create() {
    return makeFloating(new Sprite, [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::fromFile(const std::string& file) {
    Texture* texture = Textures::shared().load(file);
    return texture ? fromTexture(texture) : create();
}

Sprite* Sprite::fromTexture(Texture* texture) {
    if (!texture) return create();
    Size px = texture->getPixelSize();
    return fromTexture(texture, {0, 0, px.width, px.height});
}

Sprite* Sprite::fromTexture(Texture* texture, Rect rect) {
    return makeFloating(new Sprite, [&](Sprite* s) { return s->initFromTexture(texture, rect); });
}

Sprite* Sprite::fromFrame(SpriteFrame* frame) {
    return makeFloating(new Sprite, [&](Sprite* s) { return s->initFromFrame(frame); });
}

Sprite* Sprite::fromFrame(const std::string& name) {
    SpriteFrame* frame = Sheets::shared().find(name);
    return frame ? fromFrame(frame) : create();
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initFromFrame(SpriteFrame* frame) {
    // The qualified call bypasses a subclass's init(), which may itself call initFromFrame() and
    // would otherwise recurse.
    if (!Sprite::init()) return false;
    setFrame(frame);
    return true;
}

bool Sprite::initFromFrame(const std::string& name) {
    SpriteFrame* frame = Sheets::shared().find(name);
    if (!frame) return false;
    return initFromFrame(frame);
}

bool Sprite::initFromTexture(Texture* texture, Rect rect) {
    if (!Sprite::init()) return false;
    // A null texture still succeeds and leaves the sprite empty.
    if (texture) setFrame(SpriteFrame::create(texture, rect));
    return true;
}

void Sprite::setFrame(SpriteFrame* frame) {
    _frame = frame;
    // The untrimmed size keeps the layout steady when the frames of an animation are trimmed
    // differently.
    setContentSize(frame ? frame->getOriginalSize() : Size{});
    // The rectangle comes from the frame and not from the content size, so setting another content
    // size does not stretch the picture.
    updateQuad();
}

void Sprite::setFrame(const std::string& name) {
    SpriteFrame* frame = Sheets::shared().find(name);
    if (frame) setFrame(frame);
}

void Sprite::setFlippedX(bool flipped) {
    if (flipped == _flipX) return;
    _flipX = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (flipped == _flipY) return;
    _flipY = flipped;
    updateQuad();
}

Rect Sprite::getDrawnBounds() const {
    if (!_frame) return Node::getDrawnBounds();
    // The quad is an upright rectangle in node space, flipped or not.
    float x0 = std::min(_x0, _x1), x1 = std::max(_x0, _x1);
    float y0 = std::min(_y0, _y1), y1 = std::max(_y0, _y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

Quad Sprite::getLocalQuad() const {
    Quad q{};
    // Only the texture coordinates and colours are kept from this call; setRect() then overwrites
    // the positions.
    writeQuad(AffineTransform{}, q);
    QuadMath::setRect(q, _x0, _y0, _x1, _y1);
    return q;
}

void Sprite::writeQuad(const AffineTransform& t, Quad& out) const {
    // An upright rectangle: two corners and two edges are enough.
    QuadMath::placeRect(t, _x0, _y0, _x1, _y1, out);
    // Flips swap which corner of the picture each quad corner shows.
    static const float kNone[8] = {};
    const float* uv = _frame ? _frame->cornerUvs() : kNone;
    // Corners are numbered bl 0, br 1, tl 2, tr 3, so bit 0 means right and bit 1 means top. XOR
    // with the flip bits picks the mirrored corner: flipped in x, bl takes the coordinates of
    // corner 1; flipped both ways, those of corner 3.
    const unsigned flip = (_flipX ? 1u : 0u) | (_flipY ? 2u : 0u);
    out.bl.u = uv[2 * (0 ^ flip)];
    out.bl.v = uv[2 * (0 ^ flip) + 1];
    out.br.u = uv[2 * (1 ^ flip)];
    out.br.v = uv[2 * (1 ^ flip) + 1];
    out.tl.u = uv[2 * (2 ^ flip)];
    out.tl.v = uv[2 * (2 ^ flip) + 1];
    out.tr.u = uv[2 * (3 ^ flip)];
    out.tr.v = uv[2 * (3 ^ flip) + 1];
    // Premultiplied, the same rounding as QuadMath::setColor, made once for the four corners.
    const Color3B c = getDisplayedColor();
    const unsigned a = getDisplayedOpacity();
    // A channel of 200 at opacity 128 gives (25600 + 127) / 255 = 100.
    const uint8_t rgba[4] = {uint8_t((c.r * a + 127) / 255), uint8_t((c.g * a + 127) / 255),
                             uint8_t((c.b * a + 127) / 255), uint8_t(a)};
    // Copies four bytes from r on, so r, g, b and a must lie next to each other in that order in
    // QuadVertex.
    std::memcpy(&out.bl.r, rgba, 4);
    std::memcpy(&out.br.r, rgba, 4);
    std::memcpy(&out.tl.r, rgba, 4);
    std::memcpy(&out.tr.r, rgba, 4);
}

void Sprite::updateQuad() {
    drawnBoundsChanged();
    if (!_frame) {
        _x0 = _y0 = _x1 = _y1 = 0;
        return;
    }
    float k = Stage::shared().getArtScale();
    if (k <= 0) k = 1;
    Rect r = _frame->getRectInPixels();
    Size orig = _frame->getOriginalSizeInPixels();
    // The offset is measured from the centre of the untrimmed picture. With a 100x80 original, a
    // 60x40 rectangle, offset (5, -10) and k = 2, the result is x from 12.5 to 42.5 and y from 5
    // to 25.
    Vec2 off = _frame->getOffsetInPixels();
    // The trimmed rectangle inside the untrimmed picture, in points.
    float x0 = ((orig.width - r.size.width) * 0.5f + off.x) / k;
    float y0 = ((orig.height - r.size.height) * 0.5f + off.y) / k;
    float x1 = x0 + r.size.width / k, y1 = y0 + r.size.height / k;
    // Mirrors within the untrimmed width, so the trimmed margin changes sides too: 12.5 to 42.5 in
    // a width of 50 becomes 7.5 to 37.5. The new left edge waits in nx0 because x1 still needs the
    // old x0.
    if (_flipX) {
        float w = orig.width / k;
        float nx0 = w - x1;
        x1 = w - x0;
        x0 = nx0;
    }
    if (_flipY) {
        float h = orig.height / k;
        float ny0 = h - y1;
        y1 = h - y0;
        y0 = ny0;
    }
    _x0 = x0;
    _y0 = y0;
    _x1 = x1;
    _y1 = y1;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!_frame || getDisplayedOpacity() == 0) return;
    // The quad is written straight into the renderer's room when it offers some; otherwise a local
    // one is passed to drawQuads().
    if (Quad* out = renderer.appendQuads(_frame->getTexture(), 1, _blend)) {
        writeQuad(transform, *out);
        return;
    }
    Quad world;
    writeQuad(transform, world);
    renderer.drawQuads(_frame->getTexture(), &world, 1, _blend);
}

}  // namespace engine
