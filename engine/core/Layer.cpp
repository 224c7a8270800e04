/*
 * Sets up layers and draws the coloured kind. The create functions hand a new object and its init
 * step to makeFloating; ColorLayer's shorter init goes through the sized one, which builds on
 * Layer::init(). Drawing uses the displayed colour and opacity, so a cascading parent's share is
 * already in them.
 */
#include "engine/core/Layer.h"

#include "engine/core/Renderer.h"
#include "engine/core/Stage.h"

namespace engine {

Layer* Layer::create() {
    return makeFloating(new Layer, [](Layer* l) { return l->init(); });
}

bool Layer::init() {
    setPlacedByCorner(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Stage::shared().getVisibleSize());
    return true;
}

ColorLayer* ColorLayer::create(Color4B color) {
    return makeFloating(new ColorLayer, [&](ColorLayer* l) { return l->initWithColor(color); });
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    return makeFloating(new ColorLayer,
                        [&](ColorLayer* l) { return l->initWithColor(color, width, height); });
}

bool ColorLayer::initWithColor(Color4B color) {
    Size s = Stage::shared().getVisibleSize();
    return initWithColor(color, s.width, s.height);
}

bool ColorLayer::initWithColor(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    // Has to follow Layer::init(), which sets the visible size and would overwrite this one.
    setContentSize({width, height});
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

// Each channel is scaled by the opacity and rounded down: 200 at opacity 128 goes out as 200 * 128
// / 255 = 100.
void ColorLayer::draw(Renderer& renderer, const AffineTransform& t) {
    Color3B c = getDisplayedColor();
    uint8_t a = getDisplayedOpacity();
    if (a == 0) return;
    // Premultiplied alpha.
    auto pm = [a](uint8_t v) { return static_cast<uint8_t>(v * a / 255); };
    Size s = getContentSize();
    auto corner = [&](float x, float y) {
        Vec2 p = t.apply({x, y});
        return QuadVertex{p.x, p.y, 0, 0, pm(c.r), pm(c.g), pm(c.b), a};
    };
    Quad q{corner(0, 0), corner(s.width, 0), corner(0, s.height), corner(s.width, s.height)};
    renderer.drawQuads(nullptr, &q, 1, BlendMode::Premultiplied);
}

}  // namespace engine
