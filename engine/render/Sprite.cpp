#include "engine/render/Sprite.h"

#include <algorithm>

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
    QuadMath::setColor(_quad, getDisplayedColor(), getDisplayedOpacity());
    return true;
}

bool Sprite::initFromFrame(SpriteFrame* frame) {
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
    if (texture) setFrame(SpriteFrame::create(texture, rect));
    return true;
}

void Sprite::setFrame(SpriteFrame* frame) {
    _frame = frame;
    setContentSize(frame ? frame->getOriginalSize() : Size{});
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

void Sprite::onDisplayedColorChanged() {
    QuadMath::setColor(_quad, getDisplayedColor(), getDisplayedOpacity());
}

Rect Sprite::getDrawnBounds() const {
    if (!_frame) return Node::getDrawnBounds();
    // The quad is an upright rectangle in node space, flipped or not.
    float x0 = std::min(_quad.bl.x, _quad.tr.x), x1 = std::max(_quad.bl.x, _quad.tr.x);
    float y0 = std::min(_quad.bl.y, _quad.tr.y), y1 = std::max(_quad.bl.y, _quad.tr.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Sprite::updateQuad() {
    drawnBoundsChanged();
    if (!_frame) {
        QuadMath::setRect(_quad, 0, 0, 0, 0);
        return;
    }
    float k = Stage::shared().getArtScale();
    if (k <= 0) k = 1;
    Rect r = _frame->getRectInPixels();
    Size orig = _frame->getOriginalSizeInPixels();
    Vec2 off = _frame->getOffsetInPixels();
    // The trimmed rectangle inside the untrimmed picture, in points.
    float x0 = ((orig.width - r.size.width) * 0.5f + off.x) / k;
    float y0 = ((orig.height - r.size.height) * 0.5f + off.y) / k;
    float x1 = x0 + r.size.width / k, y1 = y0 + r.size.height / k;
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
    QuadMath::setRect(_quad, x0, y0, x1, y1);
    // Picture corners, pixels from its top-left; flips swap which corner
    // each quad corner shows.
    float w = r.size.width, h = r.size.height;
    float left = _flipX ? w : 0, right = _flipX ? 0 : w;
    float bottom = _flipY ? 0 : h, top = _flipY ? h : 0;
    _frame->uvAt(left, bottom, _quad.bl.u, _quad.bl.v);
    _frame->uvAt(right, bottom, _quad.br.u, _quad.br.v);
    _frame->uvAt(left, top, _quad.tl.u, _quad.tl.v);
    _frame->uvAt(right, top, _quad.tr.u, _quad.tr.v);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!_frame || getDisplayedOpacity() == 0) return;
    if (Quad* out = renderer.appendQuads(_frame->getTexture(), 1, _blend)) {
        QuadMath::transformRect(_quad, transform, *out);
        return;
    }
    Quad world;
    QuadMath::transformRect(_quad, transform, world);
    renderer.drawQuads(_frame->getTexture(), &world, 1, _blend);
}

}  // namespace engine
