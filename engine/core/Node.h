// The scene-graph node: transform, size, colour, children, actions and
// per-frame callbacks. Everything the player sees is a node in the running
// scene's tree.
//
// Transform: translate(position) · rotate · scale about the anchor point. The
// anchor is a fraction of the content size (default (0, 0)). Nodes that
// "ignore the anchor for position" (layers) are placed by their bottom-left
// corner but still rotate and scale about their anchor.
// Children are drawn in z-order, then in the order they were added.
// Colour and opacity apply to the node itself; a parent passes its own on to
// its children only when cascading is switched on.
// Drawing leaves out whole subtrees whose bounds miss the frame (a pager's hidden
// pages, a list's rows scrolled away); the bounds are cached and redone only when
// something under the node moves, resizes, shows, hides or changes what it draws.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Renderer;

class Node : public RefCounted {
public:
    // Nodes (sprites above all) are made in the block pool: no heap header per node.
    ENGINE_POOLED_OBJECTS
    static Node* create();
    ~Node() override;

    // The token weak handles share: it points at this node until the node is destroyed, then
    // at null. Made on first use, so nodes nobody watches pay nothing for it.
    const std::shared_ptr<Node*>& lifeToken();

    virtual bool init() { return true; }

    // -- Transform and geometry ------------------------------------------------
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition({x, _position.y}); }
    void setPositionY(float y) { setPosition({_position.x, y}); }

    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return _anchor; }
    Vec2 getAnchorPointInPoints() const;
    void setPlacedByCorner(bool ignore);
    bool isPlacedByCorner() const { return _ignoreAnchorForPosition; }

    virtual void setContentSize(Size size);
    Size getContentSize() const { return _contentSize; }

    void setScale(float scale);
    void setScaleX(float sx);
    void setScaleY(float sy);
    void setScale(float sx, float sy);
    float getScale() const { return _scaleX; }  // the x scale when they differ
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, positive clockwise.
    void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    // Parent-space transform and box.
    AffineTransform getParentTransform() const;
    AffineTransform getWorldTransform() const;
    AffineTransform getInverseWorldTransform() const;
    Rect getBoundingBox() const;
    Vec2 toLocal(Vec2 worldPoint) const;
    Vec2 toWorld(Vec2 nodePoint) const;

    // -- Visibility, order, identity --------------------------------------------
    void setVisible(bool visible) {
        if (visible == isVisible()) return;
        _visible = visible;
        if (_parent) _parent->invalidateBounds();
    }
    bool isVisible() const { return _visible; }
    void setZOrder(int z);
    int getZOrder() const { return _zOrder; }
    void setTag(int tag);
    int getTag() const { return _extra ? _extra->tag : -1; }
    void setName(std::string name);
    const std::string& getName() const;

    // -- Colour ------------------------------------------------------------------
    void setColor(Color3B color);
    Color3B getColor() const { return _color; }
    void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    // What is drawn: own colour, times the parent's when the parent cascades.
    Color3B getDisplayedColor() const { return _displayedColor; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    void setCascadeColor(bool enabled);
    void setCascadeOpacity(bool enabled);
    bool cascadesColor() const { return _cascadeColor; }
    bool cascadesOpacity() const { return _cascadeOpacity; }

    // -- Children ----------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // Removing with clean-up stops the child's (and its subtree's) actions
    // and per-frame callbacks before letting go of it.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParent(true); }
    void removeFromParent(bool cleanup);
    void removeAllChildren() { removeAllChildren(true); }
    void removeAllChildren(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In drawing order (z-order, then insertion).
    const std::vector<Node*>& getChildren() const;
    size_t getChildCount() const { return _extra ? _extra->children.size() : 0; }
    Node* getParent() const { return _parent; }
    // Changes the drawing order of an existing child.
    void reorderChild(Node* child, int zOrder);

    // -- Actions -----------------------------------------------------------------
    // Takes ownership of the action and starts it on this node. An action
    // started in frame N is first advanced in frame N + 1 (see Action.h).
    Action* run(Action* action);
    // Runs an action the caller keeps and runs again (a hit's flash, a burst): nothing is made
    // anew each time. Stop it (or let it end) before running it again.
    Action* run(const std::shared_ptr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getActionCount() const;

    // -- Per-frame callbacks -----------------------------------------------------
    // Calls update(dt) every frame, from the frame after this call on.
    void startUpdates();
    void stopUpdates();
    bool isUpdating() const;
    virtual void update(float dt) { (void)dt; }
    // A named per-frame callback; scheduling the same key again replaces it.
    void schedule(std::function<void(float)> callback, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();

    // Pausing holds this node's actions and callbacks (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // Stops actions and callbacks of this node and its whole subtree.
    virtual void cleanup();

    // -- Drawing -----------------------------------------------------------------
    // Draws this node and its children under parentTransform. Subclasses
    // that draw override draw() and getDrawnBounds(); clipping nodes override visit().
    // A node with children whose subtree bounds miss the renderer's frame is not
    // visited at all.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer& renderer, const AffineTransform& transform) {
        (void)renderer;
        (void)transform;
    }

    // What this node and its visible children draw, in this node's own space (before its
    // own transform); a negative width when they draw nothing.
    Rect getSubtreeBounds() const;

protected:
    Node();
    // The rectangle draw() covers, in node space; nothing (a negative width) for nodes
    // that draw nothing themselves.
    virtual Rect getDrawnBounds() const { return {0, 0, -1, -1}; }
    // What draw() covers changed without a change of content size (new text, say).
    void drawnBoundsChanged() { invalidateBounds(); }
    // The colour-refresh hook: runs whenever the displayed colour or
    // opacity changes.
    virtual void onDisplayedColorChanged() {}
    // Runs after position, scale, rotation, anchor or size changed.
    virtual void onTransformChanged() {}

    void sortChildrenIfNeeded() const;
    void updateDisplayedColor(Color3B parentColor);
    void updateDisplayedOpacity(uint8_t parentOpacity);

private:
    void markTransformDirty();
    // This node's cached subtree bounds and its ancestors' are stale. An invalid node's
    // ancestors are always invalid too, so the walk stops at the first invalid one. Nodes
    // without the extra part (no children) keep no bounds: the walk starts at their parent.
    void invalidateBounds() {
        Node* n = _extra ? this : _parent;
        for (; n && n->_boundsValid; n = n->_parent) n->_boundsValid = false;
    }
    // The parent-space transform, worked out where it is needed rather than kept: a node
    // that turns needs it anew each frame anyway, and one that does not turn costs a few
    // multiplications (a scene of many sprites saves 24 bytes a sprite).
    AffineTransform localTransform() const;

    // What most nodes never use (a name, a tag, children, a weak-handle token, the
    // children's cached bounds) lives apart, made on first use: a scene of many sprites pays a pointer
    // for it, not the parts.
    struct Extra {
        std::string name;
        std::vector<Node*> children;
        std::shared_ptr<Node*> life;
        Rect subtreeBounds;
        int tag = -1;
    };
    Extra& extra();
    // The children, or an empty list for a node that has none (for reading only).
    const std::vector<Node*>& childList() const;

    // Packed: the fields every node uses each frame first, the flags in the room at the end
    // (a sprite's own fields follow in the rest of the last eight bytes).
    int _zOrder = 0;
    Vec2 _position;
    Vec2 _anchor;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    // Where the scheduler keeps this node's actions and callbacks (its own bookkeeping).
    friend class Scheduler;
    uint32_t _schedulerEntry = 0;
    Node* _parent = nullptr;
    std::unique_ptr<Extra> _extra;
    // When it was added to its parent, among equal z-orders (a process-wide count).
    uint32_t _orderOfArrival = 0;
    Color3B _color;
    uint8_t _opacity = 255;
    Color3B _displayedColor;
    uint8_t _displayedOpacity = 255;
    bool _ignoreAnchorForPosition : 1 = false;
    bool _visible : 1 = true;
    bool _cascadeColor : 1 = false;
    bool _cascadeOpacity : 1 = false;
    bool _paused : 1 = false;
    mutable bool _childrenDirty : 1 = false;
    mutable bool _boundsValid : 1 = false;
};

// A weak handle to a node: get() is the node while it lives and null once it is destroyed.
// It never keeps the node alive. Main thread only, like the nodes themselves.
template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(T* node) : _life(node ? node->lifeToken() : nullptr) {}  // NOLINT: implicit on purpose
    T* get() const { return _life && *_life ? static_cast<T*>(*_life) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True for a handle made from a node, whether or not that node still lives.
    bool wasSet() const { return _life != nullptr; }

private:
    std::shared_ptr<Node*> _life;
};

}  // namespace engine
