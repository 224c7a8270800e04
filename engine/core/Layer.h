// Plain and coloured layers. A layer fills the visible size, rotates and
// scales about its centre, but is placed by its bottom-left corner (the
// anchor is ignored for position) unless told otherwise.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

// A layer drawn as one solid rectangle of its colour and opacity.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4B color);
    static ColorLayer* create(Color4B color, float width, float height);
    bool initWithColor(Color4B color);
    bool initWithColor(Color4B color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    ColorLayer() = default;
    Rect getDrawnBounds() const override {
        return {0, 0, getContentSize().width, getContentSize().height};
    }
};

}  // namespace engine
