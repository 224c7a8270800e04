// A sprite frame stretched to any size by nine slices: the corners keep their
// size, the edges stretch one way and the centre both. The insets (the centre
// slice) default to the frame's middle third. When the size is smaller than
// the two corners together, the corners shrink in proportion. The slices are
// taken from the frame's stored rectangle (a trimmed frame's transparent
// margin is not part of it).
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class NineSliceSprite : public Node {
public:
    // A missing frame is logged and gives a node that draws nothing.
    static NineSliceSprite* fromFrame(const std::string& name);
    static NineSliceSprite* fromFrame(SpriteFrame* frame);
    // insets: the centre slice in the frame's pixels, origin top left.
    static NineSliceSprite* fromFrame(SpriteFrame* frame, Rect insets);
    bool initFromFrame(SpriteFrame* frame, Rect insets);

    void setFrame(SpriteFrame* frame);
    SpriteFrame* getFrame() const { return _frame.get(); }
    void setInsets(Rect insets);
    Rect getInsets() const { return _insets; }
    void setContentSize(Size size) override;
    void setBlendMode(BlendMode mode) { _blend = mode; }

    // The slices that have an area, in node space (for tests).
    int getSliceCount() const { return _count; }
    const Quad& getSlice(int i) const { return _slices[i]; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    NineSliceSprite() = default;
    void onDisplayedColorChanged() override;
    Rect getDrawnBounds() const override;
    void rebuild();

private:
    Ref<SpriteFrame> _frame;
    Rect _insets;
    bool _defaultInsets = true;
    Quad _slices[9]{};
    int _count = 0;
    BlendMode _blend = BlendMode::Premultiplied;
};

}  // namespace engine
