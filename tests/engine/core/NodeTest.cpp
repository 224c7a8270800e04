// Scene-graph rules: drawing order, transforms, hit tests, colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"

using namespace engine;

namespace {

// Records the order in which nodes draw.
class DrawOrderNode : public Node {
public:
    // New nodes start with one reference, which releaseLater hands to the pool, so a caller only
    // has to add the node to a parent. The log is borrowed and must outlive every visit that can
    // reach the node.
    static DrawOrderNode* create(std::string name, std::vector<std::string>* log) {
        auto* n = new DrawOrderNode;
        n->setName(std::move(name));
        n->_log = log;
        n->releaseLater();
        return n;
    }
    // Ignores both the renderer and the transform: a name in the log means just that the visit
    // reached this node, and its place there is the drawing order.
    void draw(Renderer&, const AffineTransform&) override { _log->push_back(getName()); }

private:
    // Null until create fills it in, and draw follows it without a check, so nodes of this class
    // have to come from create.
    std::vector<std::string>* _log = nullptr;
};

// Stands in for a real renderer without touching a graphics device. It sets no frame area, so a
// visit with it leaves nothing out for being off the frame.
class NullRenderer : public Renderer {
public:
    void drawQuads(const Texture*, const Quad* q, size_t n, BlendMode) override {
        // Quads pile up across calls and are not cleared here; texture and blend mode are dropped.
        quads.insert(quads.end(), q, q + n);
    }
    void beginClipMask(float, bool) override {}
    void endClipMask() override {}
    void popClip() override {}
    std::vector<Quad> quads;
};

using NodeTest = StageTest;

// A box that logs when it draws and says what it covers, as drawing nodes do.
class BoxNode : public DrawOrderNode {
public:
    // The base class's log pointer is private and stays null here, so the box keeps its own and
    // fills that instead.
    static BoxNode* create(std::string name, std::vector<std::string>* log, Size size) {
        auto* n = new BoxNode;
        n->setName(std::move(name));
        n->_boxLog = log;
        n->setContentSize(size);
        n->releaseLater();
        return n;
    }
    // Has to override the base version, which would write through the base's null log.
    void draw(Renderer&, const AffineTransform&) override { _boxLog->push_back(getName()); }

protected:
    // In the node's own space and worked out from the content size on each call, so a resize
    // changes what the box covers.
    Rect getDrawnBounds() const override {
        return {0, 0, getContentSize().width, getContentSize().height};
    }

private:
    std::vector<std::string>* _boxLog = nullptr;
};

// A renderer whose frame shows 100 x 100 points.
class FramedRenderer : public NullRenderer {
public:
    FramedRenderer() { setFrameArea({100, 100}); }
};

// What a subtree covers is cached and redone when anything under it moves, turns, scales,
// resizes, shows or hides, or gets or loses a child: every change here must bring the box
// back or take it away in the very next visit.
TEST_F(NodeTest, SubtreesWhollyOffTheFrameAreNotVisited) {
    std::vector<std::string> drawn;
    FramedRenderer r;
    // Clears the log first and returns a copy, so each expectation sees the names from one visit
    // only.
    auto visit = [&] {
        drawn.clear();
        scene->visit(r, AffineTransform::identity());
        return drawn;
    };
    using Names = std::vector<std::string>;
    Node* page = Node::create();  // a page of a pager: draws nothing itself
    page->setPosition(150, 0);
    scene->addChild(page);
    Node* row = Node::create();
    page->addChild(row);
    BoxNode* box = BoxNode::create("box", &drawn, {10, 10});
    row->addChild(box);
    // The box covers 150..160 across, wholly right of the frame's edge at 100.
    EXPECT_EQ(visit(), Names{});

    page->setPosition(95, 0);  // 95..105: a sliver shows
    EXPECT_EQ(visit(), Names{"box"});
    box->setPosition(10, 0);  // 105..115: off again by its own move
    EXPECT_EQ(visit(), Names{});
    box->setPosition(0, 0);
    page->setPosition(-30, 0);  // -30..-20
    EXPECT_EQ(visit(), Names{});
    box->setContentSize({40, 10});  // grown back onto the frame: -30..10
    EXPECT_EQ(visit(), Names{"box"});
    page->setScale(0);  // covers no pixel
    EXPECT_EQ(visit(), Names{});
    page->setScale(1);
    page->setPosition(150, 0);
    EXPECT_EQ(visit(), Names{});
    // Turned a quarter clockwise about its origin, the box hangs below it: 50..60 x 80..120.
    page->setRotation(90);
    // The box is 40 x 10 by now. Unturned it would cover 120..130 upwards and miss the frame, so
    // its being drawn shows that the turn reached the cached cover.
    page->setPosition(50, 120);
    EXPECT_EQ(visit(), Names{"box"});
    page->setRotation(0);
    page->setPosition(50, 50);
    // Hides the group between page and box, though the box at 50..90 x 50..60 is well inside the
    // frame: the change has to travel up from a node that draws nothing itself.
    row->setVisible(false);
    EXPECT_EQ(visit(), Names{});
    row->setVisible(true);
    EXPECT_EQ(visit(), Names{"box"});
    row->removeChild(box);
    EXPECT_EQ(visit(), Names{});
    BoxNode* other = BoxNode::create("other", &drawn, {5, 5});
    row->addChild(other);
    EXPECT_EQ(visit(), Names{"other"});
    // Without a frame area (a renderer that never said) nothing is left out.
    page->setPosition(500, 500);
    NullRenderer unframed;
    // Cleared by hand, because the visit lambda is tied to the framed renderer.
    drawn.clear();
    scene->visit(unframed, AffineTransform::identity());
    EXPECT_EQ(drawn, Names{"other"});
}

// Children with a negative order draw before their parent's own draw, the others after it.
// Insertion order settles ties, so a0 comes before d0 and b5 before e5.
TEST_F(NodeTest, ChildrenDrawInZOrderThenInsertionOrder) {
    std::vector<std::string> drawn;
    auto* root = DrawOrderNode::create("root", &drawn);
    scene->addChild(root);
    root->addChild(DrawOrderNode::create("a0", &drawn), 0);
    root->addChild(DrawOrderNode::create("b5", &drawn), 5);
    root->addChild(DrawOrderNode::create("c-1", &drawn), -1);
    root->addChild(DrawOrderNode::create("d0", &drawn), 0);
    auto* e = DrawOrderNode::create("e5", &drawn);
    root->addChild(e, 5);
    auto* hidden = DrawOrderNode::create("hidden", &drawn);
    root->addChild(hidden, 1);
    hidden->setVisible(false);
    // Visible in its own right, so its absence from the log shows that a hidden node takes its
    // whole subtree with it.
    hidden->addChild(DrawOrderNode::create("under-hidden", &drawn));
    NullRenderer r;
    scene->visit(r, AffineTransform::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"c-1", "root", "a0", "d0", "b5", "e5"}));

    drawn.clear();
    e->setZOrder(-2);  // reordering keeps insertion order among equals
    scene->visit(r, AffineTransform::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"e5", "c-1", "root", "a0", "d0", "b5"}));
}

// One placement of a node and a point in its own space, with the world point expected once the
// node's and the parent's transforms have both been applied.
struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    Vec2 local, expectedWorld;
};

class NodeTransform : public StageTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransform, MapsLocalPointsToWorldAndBack) {
    const auto& c = GetParam();
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    scene->addChild(parent);
    Node* n = Node::create();
    parent->addChild(n);
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    // When set, the position places the node's corner rather than its anchor, yet scaling still
    // pivots on the anchor.
    n->setPlacedByCorner(c.ignoreAnchor);
    Vec2 world = n->toWorld(c.local);
    EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-3) << c.name;
    EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-3) << c.name;
    // The way back must undo the whole chain, parent included, so no case here may use a zero
    // scale.
    Vec2 back = n->toLocal(world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
    EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;
}

// Take "scale about anchor": the anchor lies at (20, 10), so the local origin is (-20, -10) from
// it, scaled to (-40, -30). Adding the position (100, 50) gives (60, 20), and the parent makes it
// (70, 40). In "layer scales about centre" the corner stands at (110, 70) and the centre at (130,
// 80); halving about the centre moves the corner to (120, 75).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(
        // parent at (10, 20) in every case
        TransformCase{"plain", {100, 50}, {0, 0}, {40, 20}, 1, 1, 0, false, {0, 0}, {110, 70}},
        TransformCase{"centre anchor", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, false, {20, 10},
                      {110, 70}},
        TransformCase{"anchor corner", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, false, {0, 0},
                      {90, 60}},
        TransformCase{"scale about anchor", {100, 50}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, false,
                      {0, 0}, {70, 40}},
        TransformCase{"rotate 90 clockwise", {100, 50}, {0, 0}, {40, 20}, 1, 1, 90, false, {10, 0},
                      {110, 60}},
        TransformCase{"knee pivot", {0, 0}, {0.1f, 0.95f}, {20, 100}, 1, 1, -90, false, {2, 0},
                      {10 + 95, 20}},
        TransformCase{"layer ignores anchor", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, true,
                      {0, 0}, {110, 70}},
        TransformCase{"layer scales about centre", {100, 50}, {0.5f, 0.5f}, {40, 20}, 0.5f, 0.5f, 0,
                      true, {0, 0}, {120, 75}}),
    [](const auto& info) {
        // Test names may not hold spaces, so "centre anchor" becomes centre_anchor. Names must
        // also stay distinct after this change.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(StageTest, BoundingBoxIsInParentSpaceAndHitTestsUseNodeSpace) {
    Node* button = Node::create();
    scene->addChild(button);
    button->setContentSize({48, 48});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(100, 100);
    // The anchor is the middle, so the box starts at 100 - 24 = 76; at half scale it starts at 100
    // - 12 = 88.
    EXPECT_EQ(button->getBoundingBox(), Rect(76, 76, 48, 48));
    button->setScale(0.5f);
    EXPECT_EQ(button->getBoundingBox(), Rect(88, 88, 24, 24));
    button->setRotation(45);
    Rect r = button->getBoundingBox();
    // A square of side 24 turned by 45 degrees spans 24 times the root of two, about 33.9, so the
    // box reaches from about 83 to 117.
    EXPECT_NEAR(r.size.width, 24 * 1.41421f, 1e-3);
    // A corner of the turned button's box lies outside the button itself.
    EXPECT_TRUE(r.containsPoint({114, 114}));
    // The point is about 19.8 from the centre along one of the button's own axes. Undoing the half
    // scale makes that 39.6, so the local point is near (24, 63.6), past the edge at 48.
    Vec2 local = button->toLocal({114, 114});
    EXPECT_FALSE(Rect(0, 0, 48, 48).containsPoint(local));
    local = button->toLocal({100 + 8, 100});
    EXPECT_TRUE(Rect(0, 0, 48, 48).containsPoint(local));
}

TEST_F(StageTest, ZeroScaleNeverHits) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setContentSize({10, 10});
    // A zero scale has no inverse, and dividing by it would give infinite or undefined
    // coordinates.
    n->setScale(0);
    Vec2 p = n->toLocal({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Counts colour refreshes.
class ColorWatcher : public Node {
public:
    static ColorWatcher* create() {
        auto* n = new ColorWatcher;
        n->releaseLater();
        return n;
    }
    int refreshes = 0;

protected:
    // Colour and opacity changes both land here, so the count covers the two together.
    void onDisplayedColorChanged() override { ++refreshes; }
};

TEST_F(StageTest, ColourAndOpacityApplyToTheNodeAndCascadeOnlyWhenAsked) {
    Node* parent = Node::create();
    scene->addChild(parent);
    auto* child = ColorWatcher::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    EXPECT_EQ(child->refreshes, 0);

    // Switching the cascade on refreshes the child at once, without waiting for the parent's next
    // change.
    parent->setCascadeOpacity(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->refreshes, 1);
    parent->setCascadeColor(true);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
    child->setOpacity(128);
    // The two opacities multiply: 128 * 128 / 255 is about 64. The child's own value stays 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(child->refreshes, 3);
}

TEST_F(StageTest, ColorLayerFillsTheVisibleSizeWithPremultipliedColour) {
    Stage::shared().setFrameSize({640, 1136});
    auto* layer = ColorLayer::create({200, 100, 50, 128});
    scene->addChild(layer);
    // The 640 x 1136 frame is 320 x 568 in points, two pixels to a point.
    EXPECT_EQ(layer->getContentSize(), Size(320, 568));
    NullRenderer r;
    scene->visit(r, AffineTransform::identity());
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_EQ(r.quads[0].tr.x, 320);
    EXPECT_EQ(r.quads[0].tr.y, 568);
    // Red is multiplied by the opacity: 200 * 128 / 255 is about 100. Alpha itself stays 128.
    EXPECT_EQ(r.quads[0].bl.r, 100);
    EXPECT_EQ(r.quads[0].bl.a, 128);
}

TEST_F(StageTest, ChildrenAddedAndRemovedKeepParentLinksAndTags) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* child = Node::create();
    parent->addChild(child, 3, 42);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(child->getZOrder(), 3);
    // Holds a reference across the removal, since the parent's is dropped there and the child is
    // still read afterwards.
    Ref<Node> keep(child);
    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildCount(), 0u);
    parent->addChild(nullptr);  // logged and ignored
    EXPECT_EQ(parent->getChildCount(), 0u);
}

}  // namespace
