/*
 * Keeps the scene tree: placing nodes, owning and ordering children, passing colour down and
 * drawing. Setters change a field and mark what depends on it as stale; the sorted child order and
 * the subtree bounds are redone when next needed, while displayed colours are pushed down at once.
 * A parent holds one reference to each child, and the child points back without owning. Drawing
 * goes from the root down, each node multiplying its own transform onto its parent's. Actions and
 * callbacks are passed on to the shared Scheduler.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Stage.h"

namespace engine {

namespace {
// 32 bits: four billion children added in one run before the count wraps.
uint32_t g_nextOrderOfArrival = 1;
// Shared empties, so that childList() and getName() can return a reference for a node without an
// Extra.
const std::vector<Node*> kNoChildren;
const std::string kNoName;

// 255 is neutral, other values round down: 128 * 128 / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

// Tests for less than zero, so an empty but real rectangle of width 0 still counts as something.
bool isNothing(const Rect& r) { return r.size.width < 0; }

// Only a may be nothing; the caller filters b. {0, 0, 10, 10} with {5, -5, 10, 10} gives {0, -5,
// 15, 15}.
Rect unite(const Rect& a, const Rect& b) {
    if (isNothing(a)) return b;
    float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Node* Node::create() {
    return makeFloating(new Node, [](Node* n) { return n->init(); });
}

Node::Node() = default;

Node::~Node() {
    if (_extra) {
        // Cleared before the children go, so weak handles already read null while their
        // destructors run.
        if (_extra->life) *_extra->life = nullptr;
        // A child someone else still holds outlives this node, so its parent pointer is cleared
        // before the reference is dropped.
        for (Node* child : _extra->children) {
            child->_parent = nullptr;
            child->release();
        }
        _extra->children.clear();
    }
    // These hold entries for this node by address; each has to drop them before the memory goes.
    Scheduler::shared().forgetTarget(this);
    Stage::shared().touchDispatcher().removeListenersOf(this);
    Stage::shared().removeKeyListenersOf(this);
    Stage::shared().focus().forget(this);
}

// -- Transform --------------------------------------------------------------------

void Node::markTransformDirty() {
    // Only the parent's bounds go stale: a node's own are kept in its own space, before its
    // transform.
    if (_parent) _parent->invalidateBounds();
    onTransformChanged();
}

void Node::setPosition(Vec2 position) {
    if (position == _position) return;
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (anchor == _anchor) return;
    _anchor = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchor.x * _contentSize.width, _anchor.y * _contentSize.height};
}

void Node::setPlacedByCorner(bool ignore) {
    if (ignore == _ignoreAnchorForPosition) return;
    _ignoreAnchorForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    if (size == _contentSize) return;
    _contentSize = size;
    // Unlike a move, a new size can change what the node itself draws, so its own bounds go stale
    // as well.
    invalidateBounds();
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }
void Node::setScaleX(float sx) { setScale(sx, _scaleY); }
void Node::setScaleY(float sy) { setScale(_scaleX, sy); }

void Node::setScale(float sx, float sy) {
    if (sx == _scaleX && sy == _scaleY) return;
    _scaleX = sx;
    _scaleY = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (degrees == _rotation) return;
    _rotation = degrees;
    markTransformDirty();
}

AffineTransform Node::getParentTransform() const { return localTransform(); }

AffineTransform Node::localTransform() const {
    // translate(origin) * rotate * scale * translate(-anchor), multiplied out: the same
    // products and sums in the same order as the four matrices give, so the result is
    // identical, without the multiplications by 0 and 1 (this runs for every moving node
    // every frame). No rotation: cos 0 and sin 0 are exactly 1 and 0.
    Vec2 anchor = getAnchorPointInPoints();
    // Adding the anchor puts the unscaled corner at the position. Size 100 x 50, anchor (0.5,
    // 0.5), position (10, 20): origin is (60, 45), and at scale 1 without rotation tx = -50 + 60 =
    // 10 and ty = -25 + 45 = 20. At scale 2 the centre stays at (60, 45) and the corner moves out
    // to (-40, -5).
    Vec2 origin = _ignoreAnchorForPosition ? _position + anchor : _position;
    float cs = 1, sn = 0;
    if (_rotation != 0) {
        AffineTransform r = AffineTransform::rotation(_rotation);
        cs = r.a;
        sn = r.c;
    }
    AffineTransform t;
    t.a = cs * _scaleX;
    t.b = -sn * _scaleX;
    t.c = sn * _scaleY;
    t.d = cs * _scaleY;
    t.tx = (t.a * -anchor.x + t.c * -anchor.y) + origin.x;
    t.ty = (t.b * -anchor.x + t.d * -anchor.y) + origin.y;
    return t;
}

AffineTransform Node::getWorldTransform() const {
    AffineTransform t = getParentTransform();
    // Each ancestor is multiplied on the left, so its transform applies after those below it.
    // Nothing is cached: the cost grows with the depth.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getParentTransform() * t;
    return t;
}

AffineTransform Node::getInverseWorldTransform() const {
    return getWorldTransform().inverse();
}

Node::Extra& Node::extra() {
    if (!_extra) {
        _extra = std::make_unique<Extra>();
        // From here on this node keeps bounds of its own; until now its parent's covered it.
        _boundsValid = false;
        // Needed because invalidateBounds() now starts at this node and stops at once if it is
        // invalid; a parent left valid would then keep old bounds.
        if (_parent) _parent->invalidateBounds();
    }
    return *_extra;
}

const std::vector<Node*>& Node::childList() const {
    return _extra ? _extra->children : kNoChildren;
}

void Node::setName(std::string name) {
    if (name.empty() && !_extra) return;
    extra().name = std::move(name);
}

const std::string& Node::getName() const { return _extra ? _extra->name : kNoName; }

void Node::setTag(int tag) {
    // -1 is what getTag() reports without an Extra, so storing it would only cost memory.
    // addChild() relies on this: adding an untagged leaf allocates no Extra for it.
    if (tag == -1 && !_extra) return;
    extra().tag = tag;
}

// Leaves without an Extra are asked afresh; the others answer from the cache while it is valid.
// Otherwise the visible children's bounds are worked out first, then moved into this node's space
// and joined.
Rect Node::getSubtreeBounds() const {
    if (!_extra) return getDrawnBounds();
    if (_boundsValid) return _extra->subtreeBounds;
    Rect bounds = getDrawnBounds();
    for (const Node* c : _extra->children) {
        if (!c->_visible) continue;
        Rect inner = c->getSubtreeBounds();
        // A child that draws nothing must be skipped, as its negative size is a marker and not a
        // box to transform.
        if (!isNothing(inner)) bounds = unite(bounds, c->localTransform().applyToRect(inner));
    }
    _extra->subtreeBounds = bounds;
    _boundsValid = true;
    return bounds;
}

Rect Node::getBoundingBox() const {
    return getParentTransform().applyToRect(
        {0, 0, _contentSize.width, _contentSize.height});
}

Vec2 Node::toLocal(Vec2 worldPoint) const {
    return getInverseWorldTransform().apply(worldPoint);
}

Vec2 Node::toWorld(Vec2 nodePoint) const {
    return getWorldTransform().apply(nodePoint);
}

// -- Order ------------------------------------------------------------------------

void Node::setZOrder(int z) {
    if (z == _zOrder) return;
    _zOrder = z;
    // Sorting waits for the next visit() or getChildren(), so many changes in a frame cost one
    // sort.
    if (_parent) _parent->_childrenDirty = true;
}

void Node::reorderChild(Node* child, int zOrder) {
    assert(child && child->_parent == this && "reorderChild: not a child of this node");
    child->setZOrder(zOrder);
}

void Node::sortChildrenIfNeeded() const {
    if (!_childrenDirty) return;
    _childrenDirty = false;
    if (!_extra) return;
    // Every child has its own order of arrival, so the order is total and a plain sort gives
    // what a stable one would, without the buffer a stable sort takes from the heap each time.
    std::sort(_extra->children.begin(), _extra->children.end(), [](const Node* a, const Node* b) {
        if (a->_zOrder != b->_zOrder) return a->_zOrder < b->_zOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
}

// Returns the live list, not a copy: adding or removing children while looping over it breaks the
// loop.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return childList();
}

// -- Colour -----------------------------------------------------------------------

void Node::setColor(Color3B color) {
    _color = color;
    // White, like 255 for opacity, leaves the node's own colour as it is when there is no parent
    // or it does not cascade.
    updateDisplayedColor(_parent && _parent->_cascadeColor ? _parent->_displayedColor
                                                           : Color3B::white());
}

void Node::setOpacity(uint8_t opacity) {
    _opacity = opacity;
    updateDisplayedOpacity(_parent && _parent->_cascadeOpacity ? _parent->_displayedOpacity : 255);
}

void Node::updateDisplayedColor(Color3B parent) {
    Color3B shown{multiply(_color.r, parent.r), multiply(_color.g, parent.g),
                  multiply(_color.b, parent.b)};
    bool changed = !(shown == _displayedColor);
    _displayedColor = shown;
    if (_cascadeColor)
        for (Node* c : childList()) c->updateDisplayedColor(_displayedColor);
    // Comes after the children's update, so the hook sees the whole subtree already refreshed.
    if (changed) onDisplayedColorChanged();
}

void Node::updateDisplayedOpacity(uint8_t parent) {
    uint8_t shown = multiply(_opacity, parent);
    bool changed = shown != _displayedOpacity;
    _displayedOpacity = shown;
    if (_cascadeOpacity)
        for (Node* c : childList()) c->updateDisplayedOpacity(_displayedOpacity);
    if (changed) onDisplayedColorChanged();
}

void Node::setCascadeColor(bool enabled) {
    _cascadeColor = enabled;
    // Switching off gives the children white as their parent colour, which brings back their own;
    // switching on tints them at once.
    for (Node* c : childList())
        c->updateDisplayedColor(enabled ? _displayedColor : Color3B::white());
}

void Node::setCascadeOpacity(bool enabled) {
    _cascadeOpacity = enabled;
    for (Node* c : childList()) c->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

// -- Children ---------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_zOrder : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->getTag() : -1); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("node: addChild of a null child to '%s' ignored", getName().c_str());
        return;
    }
    assert(child != this && "a node cannot be its own child");
    assert(!child->_parent && "addChild: the node already has a parent; remove it first");
    // Where asserts are compiled out, a node that already has a parent is left where it is.
    if (child->_parent) return;
    child->retain();
    child->_parent = this;
    child->_zOrder = zOrder;
    child->setTag(tag);
    // Taken anew on every add, so a child removed and added again draws after its equals in
    // z-order.
    child->_orderOfArrival = g_nextOrderOfArrival++;
    extra().children.push_back(child);
    _childrenDirty = true;
    invalidateBounds();
    // The child may come with colours worked out under another parent or none, so both are redone
    // for this one.
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::white());
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
}

// Ignores a pointer that is not a child. Erasing keeps the remaining order, so no sort is due. The
// release comes last because it may destroy the child.
void Node::removeChild(Node* child, bool cleanup) {
    if (!_extra) return;
    std::vector<Node*>& children = _extra->children;
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) return;
    children.erase(it);
    invalidateBounds();
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    child->release();
}

// May destroy this node, when the parent held the last reference; don't touch it afterwards
// without one of your own.
void Node::removeFromParent(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> children;
    // The list is emptied before any child is cleaned up or released, so code run by those steps
    // finds no children here and cannot disturb the loop.
    if (_extra) children.swap(_extra->children);
    invalidateBounds();
    for (Node* child : children) {
        if (cleanup) child->cleanup();
        child->_parent = nullptr;
        child->release();
    }
}

// Looks at direct children only, in stored order without sorting first. -1 finds the first
// untagged child.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : childList())
        if (c->getTag() == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : childList())
        if (c->getName() == name) return c;
    return nullptr;
}

// -- Actions and callbacks --------------------------------------------------------

const std::shared_ptr<Node*>& Node::lifeToken() {
    Extra& e = extra();
    if (!e.life) e.life = std::make_shared<Node*>(this);
    return e.life;
}

Action* Node::run(Action* action) {
    if (!action) return nullptr;
    // Null also when the scheduler does not take the action, so check the result before using it.
    return Scheduler::shared().addAction(action, this) ? action : nullptr;
}

Action* Node::run(const std::shared_ptr<Action>& action) {
    if (!action) return nullptr;
    return Scheduler::shared().addAction(action, this) ? action.get() : nullptr;
}

void Node::stopAllActions() { Scheduler::shared().removeAllActions(this); }
void Node::stopAction(Action* action) { Scheduler::shared().removeAction(action); }
void Node::stopActionByTag(int tag) { Scheduler::shared().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Scheduler::shared().getActionByTag(tag, this); }
size_t Node::getActionCount() const {
    return Scheduler::shared().runningActionCount(this);
}

void Node::startUpdates() { Scheduler::shared().startUpdates(this); }
void Node::stopUpdates() { Scheduler::shared().stopUpdates(this); }
bool Node::isUpdating() const { return Scheduler::shared().isUpdating(this); }

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    assert(!key.empty() && "schedule needs a non-empty key (update() has its own call)");
    Scheduler::shared().schedule(this, key, std::move(callback));
}

void Node::unschedule(const std::string& key) { Scheduler::shared().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const {
    return Scheduler::shared().isScheduled(this, key);
}
void Node::unscheduleAll() { Scheduler::shared().unscheduleAll(this); }

void Node::pause() { _paused = true; }
void Node::resume() { _paused = false; }

// Loops over the live child list, so an override of cleanup() must not add or remove children of
// its parent.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (Node* c : childList()) c->cleanup();
}

// -- Drawing ----------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!_visible) return;
    AffineTransform world = parentTransform * localTransform();
    if (!_extra || _extra->children.empty()) {
        draw(renderer, world);  // a leaf costs no more to draw than to test
        return;
    }
    // The two loops below need ascending z-order: the first stops at the first child that is not
    // negative.
    if (_childrenDirty) sortChildrenIfNeeded();
    // The root is always drawn.
    if (_parent && renderer.missesFrame(world, getSubtreeBounds())) return;
    const std::vector<Node*>& children = _extra->children;
    // With children at z -1, 0 and 2, the one at -1 is drawn behind this node and the other two
    // over it. The list must not change during the visit.
    size_t i = 0;
    for (; i < children.size() && children[i]->_zOrder < 0; ++i)
        children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children.size(); ++i) children[i]->visit(renderer, world);
}

}  // namespace engine
