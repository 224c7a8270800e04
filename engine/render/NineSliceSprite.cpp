/*
 * Cuts a frame into at most nine quads in node space and keeps them between draws. Changes of
 * frame, insets or content size end in rebuild(), which lays out positions, texture coordinates
 * and colours afresh, while a change of colour alone only repaints the stored quads. draw() does
 * no layout: it moves the stored quads through the node's transform and hands them to the
 * renderer.
 */
#include "engine/render/NineSliceSprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/QuadMath.h"
#include "engine/render/Sheets.h"

namespace engine {

NineSliceSprite* NineSliceSprite::fromFrame(const std::string& name) {
    // A missing frame still gives a node (after the cache's log line).
    return fromFrame(Sheets::shared().find(name));
}

NineSliceSprite* NineSliceSprite::fromFrame(SpriteFrame* frame) {
    return makeFloating(new NineSliceSprite,
                        [&](NineSliceSprite* n) { return n->initFromFrame(frame, {}); });
}

NineSliceSprite* NineSliceSprite::fromFrame(SpriteFrame* frame, Rect insets) {
    return makeFloating(new NineSliceSprite, [&](NineSliceSprite* n) {
        // The order matters: initFromFrame() ignores its rectangle and fills in the default
        // thirds, and setInsets() then replaces them and turns the default off for later frames.
        if (!n->initFromFrame(frame, insets)) return false;
        n->setInsets(insets);
        return true;
    });
}

bool NineSliceSprite::initFromFrame(SpriteFrame* frame, Rect) {
    setAnchorPoint({0.5f, 0.5f});
    setFrame(frame);
    return true;
}

void NineSliceSprite::setFrame(SpriteFrame* frame) {
    _frame = frame;
    // Slices are cut from the frame's own edges: a picture packed without its transparent
    // border would stretch the wrong parts (the sheet packer keeps nine-slices whole).
    if (frame && frame->isTrimmed())
        warn("nine-slice: frame '%s' was packed trimmed; pack it whole (--whole)",
             frame->getName().c_str());
    // A 30x60 frame gets a centre slice at (10, 20) of size 10x20. After setInsets() a new frame
    // keeps the old pixel insets, which rebuild() clamps to the new picture.
    if (_defaultInsets && frame) {
        Size s = frame->getRectInPixels().size;
        _insets = {s.width / 3, s.height / 3, s.width / 3, s.height / 3};
    }
    Size size = frame ? frame->getRectInPixels().size : Size{};
    float k = Stage::shared().getArtScale();
    if (k <= 0) k = 1;
    // The base setter is called directly so that rebuild() runs once, below. A new frame also
    // resets the size, so a custom size must be set after it.
    Node::setContentSize({size.width / k, size.height / k});
    rebuild();
}

void NineSliceSprite::setInsets(Rect insets) {
    _defaultInsets = false;
    _insets = insets;
    rebuild();
}

void NineSliceSprite::setContentSize(Size size) {
    Node::setContentSize(size);
    rebuild();
}

void NineSliceSprite::onDisplayedColorChanged() {
    for (int i = 0; i < _count; ++i)
        QuadMath::setColor(_slices[i], getDisplayedColor(), getDisplayedOpacity());
}

Rect NineSliceSprite::getDrawnBounds() const { return QuadMath::bounds(_slices, size_t(_count)); }

void NineSliceSprite::rebuild() {
    drawnBoundsChanged();
    // With no frame the count stays 0, and draw() relies on that before it dereferences _frame.
    _count = 0;
    if (!_frame) return;
    float k = Stage::shared().getArtScale();
    if (k <= 0) k = 1;
    Size px = _frame->getRectInPixels().size;
    // The insets, kept inside the picture.
    float ix = std::clamp(_insets.origin.x, 0.0f, px.width);
    float iy = std::clamp(_insets.origin.y, 0.0f, px.height);
    // Limited by what the origin leaves, so ix + iw cannot pass the right edge.
    float iw = std::clamp(_insets.size.width, 0.0f, px.width - ix);
    float ih = std::clamp(_insets.size.height, 0.0f, px.height - iy);
    // Picture edges in pixels from the top left, and slice edges in points.
    float fx[4] = {0, ix, ix + iw, px.width};
    float fy[4] = {0, iy, iy + ih, px.height};
    float left = ix / k, right = (px.width - ix - iw) / k;
    float top = iy / k, bottom = (px.height - iy - ih) / k;
    Size size = getContentSize();
    float w = std::max(size.width, 0.0f), h = std::max(size.height, 0.0f);
    // Insets of 10 on each side in a width of 15 give s = 0.75, so both become 7.5 and the middle
    // column has no width left.
    if (left + right > w && left + right > 0) {
        float s = w / (left + right);
        left *= s;
        right *= s;
    }
    if (top + bottom > h && top + bottom > 0) {
        float s = h / (top + bottom);
        top *= s;
        bottom *= s;
    }
    float x[4] = {0, left, w - right, w};
    // Node space has y going up while picture rows count down, so row 0 is the top strip, from h -
    // top to h.
    float y[4] = {h, h - top, bottom, 0};  // from the top edge down, as fy
    Color3B color = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            float x0 = x[col], x1 = x[col + 1], y1 = y[row], y0 = y[row + 1];
            // Slices without area are left out and the rest packed together, so an index into
            // _slices is not a grid position.
            if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;
            Quad& q = _slices[_count++];
            QuadMath::setRect(q, x0, y0, x1, y1);
            _frame->uvAt(fx[col], fy[row + 1], q.bl.u, q.bl.v);
            _frame->uvAt(fx[col + 1], fy[row + 1], q.br.u, q.br.v);
            _frame->uvAt(fx[col], fy[row], q.tl.u, q.tl.v);
            _frame->uvAt(fx[col + 1], fy[row], q.tr.u, q.tr.v);
            QuadMath::setColor(q, color, opacity);
        }
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (_count == 0 || getDisplayedOpacity() == 0) return;
    // The renderer may give room to write into directly; on null the quads are built on the stack
    // and passed to drawQuads().
    if (Quad* out = renderer.appendQuads(_frame->getTexture(), size_t(_count), _blend)) {
        for (int i = 0; i < _count; ++i) QuadMath::transformRect(_slices[i], transform, out[i]);
        return;
    }
    Quad world[9];
    for (int i = 0; i < _count; ++i) QuadMath::transformRect(_slices[i], transform, world[i]);
    renderer.drawQuads(_frame->getTexture(), world, size_t(_count), _blend);
}

}  // namespace engine
