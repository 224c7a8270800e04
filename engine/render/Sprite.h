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
    const Quad& getLocalQuad() const { return _quad; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Sprite() = default;
    void onDisplayedColorChanged() override;
    Rect getDrawnBounds() const override;
    void updateQuad();

private:
    Ref<SpriteFrame> _frame;
    Quad _quad{};
    bool _flipX = false, _flipY = false;
    BlendMode _blend = BlendMode::Premultiplied;
};

}  // namespace engine
