// A node that shows one sprite frame (or a whole texture), tinted by its
// colour and opacity, optionally flipped. Anchor (0.5, 0.5); its content
// size is the frame's untrimmed size in points (pixels divided by the
// art scale).
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite: draws nothing until it gets a frame.
    static Sprite* create();
    // A whole picture file, through the search paths and the texture cache.
    static Sprite* fromFile(const std::string& file);
    static Sprite* fromTexture(Texture* texture);
    static Sprite* fromTexture(Texture* texture, Rect rectInPixels);
    static Sprite* fromFrame(SpriteFrame* frame);
    // A frame of the loaded sheets. When the frame is missing this logs
    // (the "atlas:" line of the frame cache) and returns an empty sprite, so
    // a missing picture shows as nothing rather than stopping the game.
    static Sprite* fromFrame(const std::string& name);

    bool init() override;
    bool initFromFrame(SpriteFrame* frame);
    // False when the frame is missing (for subclasses that want to fail).
    bool initFromFrame(const std::string& name);
    bool initFromTexture(Texture* texture, Rect rectInPixels);

    // Shows another frame; content size follows it. A missing name keeps
    // the current frame (after the cache's log line).
    void setFrame(SpriteFrame* frame);
    void setFrame(const std::string& name);
    SpriteFrame* getFrame() const { return _frame.get(); }
    Texture* getTexture() const { return _frame ? _frame->getTexture() : nullptr; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }
    void setBlendMode(BlendMode mode) { _blend = mode; }
    BlendMode getBlendMode() const { return _blend; }

    // The quad in node space, as drawn (for tests).
    Quad getLocalQuad() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Sprite() = default;
    Rect getDrawnBounds() const override;
    void updateQuad();

private:
    // The quad is made when drawn, from the rectangle below, the frame's corner coordinates
    // and the displayed colour: a scene of many sprites keeps 16 bytes a sprite for it
    // instead of a whole quad.
    void writeQuad(const AffineTransform& transform, Quad& out) const;

    // These three first: they fill the room the node leaves at its end.
    BlendMode _blend = BlendMode::Premultiplied;
    bool _flipX = false, _flipY = false;
    Ref<SpriteFrame> _frame;
    float _x0 = 0, _y0 = 0, _x1 = 0, _y1 = 0;  // the picture's rectangle in node space
};

}  // namespace engine
