#include "engine/render/ClipNode.h"

#include "engine/core/Renderer.h"

namespace engine {

ClipNode* ClipNode::create() {
    return makeFloating(new ClipNode, [](ClipNode* c) { return c->init(); });
}

ClipNode* ClipNode::create(Node* stencil) {
    ClipNode* c = create();
    if (c) c->setStencil(stencil);
    return c;
}

void ClipNode::setStencil(Node* stencil) { _stencil = stencil; }

void ClipNode::cleanup() {
    Node::cleanup();
    if (_stencil) _stencil->cleanup();
}

void ClipNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!_stencil) {
        Node::visit(renderer, parentTransform);
        return;
    }
    AffineTransform world = parentTransform * getParentTransform();
    // What shows is the content, and (not inverted) only inside the stencil: when either
    // misses the frame the clip is left out whole, mask and all.
    if (renderer.missesFrame(world, getSubtreeBounds())) return;
    if (!_inverted && (!_stencil->isVisible() ||
                       renderer.missesFrame(world * _stencil->getParentTransform(),
                                            _stencil->getSubtreeBounds())))
        return;
    renderer.beginClipMask(_alphaThreshold, _inverted);
    _stencil->visit(renderer, world);
    renderer.endClipMask();
    // The children in the usual order: negative z, this node, the rest.
    const auto& children = getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children.size(); ++i) children[i]->visit(renderer, world);
    renderer.popClip();
}

}  // namespace engine
