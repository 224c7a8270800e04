/*
 * Draws a node and its children through a mask made from a separate stencil tree, by recording
 * mask, content and pop in that order on the renderer.
 */
#include "engine/render/ClippingNode.h"

#include "engine/core/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return makeFloating(new ClippingNode, [](ClippingNode* c) { return c->init(); });
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* c = create();
    if (c) c->setStencil(stencil);
    return c;
}

void ClippingNode::setStencil(Node* stencil) { _stencil = stencil; }

void ClippingNode::cleanup() {
    Node::cleanup();
    // The stencil is held apart from the children, so the base cleanup does not reach it.
    if (_stencil) _stencil->cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!_stencil) {
        Node::visit(renderer, parentTransform);
        return;
    }
    AffineTransform world = parentTransform * getNodeToParentTransform();
    renderer.beginClipMask(_alphaThreshold, _inverted);
    // Takes this node's world transform, so the stencil moves with the content it cuts.
    _stencil->visit(renderer, world);
    renderer.endClipMask();
    // The children in the usual order: negative z, this node, the rest.
    const auto& children = getChildren();
    size_t i = 0;
    // Relies on children sorted by z: with -1, 0 and 2, it stops at index 1 and the second loop
    // resumes there.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children.size(); ++i) children[i]->visit(renderer, world);
    // Must follow the last child, since draws recorded after it use the enclosing clip again.
    renderer.popClip();
}

}  // namespace engine
