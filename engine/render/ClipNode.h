// Shows its children only where its stencil (a separate node tree, drawn
// with the clipping node's transform but never shown) covers the screen, or
// only where it does not when inverted. Stencil fragments whose alpha is at
// or below the alpha threshold do not count; a threshold of 1 (the default)
// uses the stencil's quads whole. Clipping nodes nest. Without a stencil the
// children draw unclipped. A clip whose content or (not inverted) stencil lies
// off the frame draws nothing at all, not even its mask.
#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {

class ClipNode : public Node {
public:
    static ClipNode* create();
    static ClipNode* create(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil.get(); }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    // The stencil's actions and callbacks stop with the node's.
    void cleanup() override;

protected:
    ClipNode() = default;

private:
    Ref<Node> _stencil;
    float _alphaThreshold = 1;
    bool _inverted = false;
};

}  // namespace engine
