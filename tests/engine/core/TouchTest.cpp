// Touch claim rules: topmost listener first, only a claimed touch moves and
// ends, one touch at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

// Sends touches through the shared stage's queue and dispatcher, checks what the listeners logged,
// then checks how a frame size becomes design points and a picture. A queued touch is delivered
// when a frame is stepped, so the touch helper queues one phase and runs one frame. Listeners
// append to a list owned by the fixture or the test, and the order of that list is the result
// compared. The last two tests need no touches and set the design and frame sizes on the stage
// directly.
class TouchTest : public StageTest {
protected:
    // A listener on `owner` that logs "<name>:<phase>" and claims when told.
    void listen(Node* owner, const std::string& name, bool claims) {
        TouchListener l;
        // Name and claim flag are copied into the closure because they are gone once listen()
        // returns; the log is reached through the fixture, which outlives the stage reset in
        // TearDown.
        l.began = [=, this](const Touch&) {
            events.push_back(name + ":began");
            return claims;
        };
        l.moved = [=, this](const Touch& t) {
            events.push_back(name + ":moved");
            lastDelta = t.getDelta();
        };
        l.ended = [=, this](const Touch&) { events.push_back(name + ":ended"); };
        Stage::shared().touchDispatcher().addListener(owner, l);
    }
    void touch(TouchPhase phase, Vec2 p) {
        Stage::shared().queueTouch(phase, p);
        frames(1);
    }
    std::vector<std::string> events;
    Vec2 lastDelta;
};

TEST_F(TouchTest, TopmostListenerIsAskedFirstAndAClaimStopsTheSearch) {
    Node* bottom = Node::create();
    Node* top = Node::create();
    // The top node is added to the scene first and registered last, so only its z-order of 10
    // against 1 can put it ahead.
    scene->addChild(top, 10);
    scene->addChild(bottom, 1);
    listen(bottom, "bottom", true);
    listen(top, "top", true);
    touch(TouchPhase::Began, {5, 5});
    touch(TouchPhase::Moved, {8, 9});
    touch(TouchPhase::Ended, {8, 9});
    EXPECT_EQ(events, (std::vector<std::string>{"top:began", "top:moved", "top:ended"}));
    // The delta is measured from the touch's last point: (8, 9) less (5, 5) is (3, 4).
    EXPECT_EQ(lastDelta, Vec2(3, 4));
}

TEST_F(TouchTest, UnclaimedTouchNeverMovesOrEnds) {
    Node* a = Node::create();
    scene->addChild(a);
    listen(a, "a", false);
    // Both listeners refuse, so the search runs on from the child to the scene behind it, and the
    // later phases reach neither.
    listen(scene, "scene", false);
    touch(TouchPhase::Began, {1, 1});
    touch(TouchPhase::Moved, {2, 2});
    touch(TouchPhase::Ended, {2, 2});
    EXPECT_EQ(events, (std::vector<std::string>{"a:began", "scene:began"}));
}

TEST_F(TouchTest, SecondTouchIsIgnoredWhileOneIsDown) {
    listen(scene, "scene", true);
    touch(TouchPhase::Began, {1, 1});
    touch(TouchPhase::Began, {50, 50});
    touch(TouchPhase::Ended, {1, 1});
    touch(TouchPhase::Began, {3, 3});
    EXPECT_EQ(events, (std::vector<std::string>{"scene:began", "scene:ended", "scene:began"}));
}

TEST_F(TouchTest, ListenersOutsideTheRunningSceneAndOfDeadNodesAreSkipped) {
    // The Ref keeps this node alive outside the scene, so it covers a live but unshown owner,
    // while the doomed node covers a destroyed one.
    Ref<Node> offstage(Node::create());
    listen(offstage.get(), "offstage", true);
    {
        Node* doomed = Node::create();
        scene->addChild(doomed);
        listen(doomed, "doomed", true);
        doomed->removeFromParent();
        frames(1);  // the release queue lets go of it
    }
    listen(scene, "scene", true);
    touch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"scene:began"}));
}

TEST_F(TouchTest, TouchesAreDispatchedAfterTasksAndBeforeCallbacks) {
    std::vector<std::string> order;
    Stage::shared().post([&] { order.push_back("task"); });
    Stage::shared().touchDispatcher().addListener(scene, {[&](const Touch&) {
                                                                order.push_back("touch");
                                                                return true;
                                                            },
                                                            nullptr, nullptr, nullptr});
    scene->schedule([&](float) { order.push_back("callback"); }, "cb");
    // Queued last yet expected second: the order comes from the stages of a frame, not from the
    // order of these calls.
    Stage::shared().queueTouch(TouchPhase::Began, {1, 1});
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"task", "touch", "callback"}));
}

TEST_F(StageTest, DesignPointsFollowTheFrameWidth) {
    // The width is held at 320 points and the height follows as 320 * h / w, so 321 x 480 gives
    // 478.5047. The widths 320/321 and 768/769 sit on either side of the art class borders.
    struct Case {
        float w, h;
        Size visible;
        const char* folder;
        float factor;
    } cases[] = {
        {320, 480, {320, 480}, "Scale1", 1},   {321, 480, {320, 478.5047f}, "Scale2", 2},
        {640, 852, {320, 426}, "Scale2", 2},   {768, 1024, {320, 426.6667f}, "Scale2", 2},
        {769, 1024, {320, 426.1118f}, "Scale4", 4}, {1536, 2048, {320, 426.6667f}, "Scale4", 4},
    };
    auto& stage = Stage::shared();
    stage.setDesignSize(320, 426);
    for (const auto& c : cases) {
        stage.setFrameSize({c.w, c.h});
        EXPECT_FLOAT_EQ(stage.getVisibleSize().width, c.visible.width);
        EXPECT_NEAR(stage.getVisibleSize().height, c.visible.height, 1e-3) << c.w;
        ScreenClass sc = ScreenClass::forFrameWidth(c.w);
        EXPECT_STREQ(sc.folder, c.folder) << c.w;
        EXPECT_EQ(sc.artScale, c.factor) << c.w;
    }
    stage.setFrameSize({640, 852});
    // Frame pixels count down from the top left and design points up from the bottom left, so y
    // flips; at 640 wide, two pixels make a point.
    EXPECT_EQ(stage.framePixelsToDesign({0, 0}), Vec2(0, 426));
    EXPECT_EQ(stage.framePixelsToDesign({640, 852}), Vec2(320, 0));
}

TEST_F(StageTest, AWideFrameShowsTheWholeDesignHeightBetweenBars) {
    // Wider than 320 x 426 allows: the picture is the frame's centre, just
    // narrow enough (whole pixels) for 426 points to show.
    struct Case {
        Size frame, picture;
    } cases[] = {
        {{1280, 720}, {540, 720}},   {{1920, 1080}, {811, 1080}}, {{320, 180}, {135, 180}},
        {{640, 852}, {640, 852}},    {{640, 851}, {639, 851}},    {{720, 1280}, {720, 1280}},
        {{100000, 64}, {48, 64}},
    };
    auto& stage = Stage::shared();
    stage.setDesignSize(320, 426);
    for (const auto& c : cases) {
        // The picture's width is height * 320 / 426 rounded down, at most the frame's own width.
        // For 1280 x 720 that is 540.8, so 540, which shows 426.67 points; 541 would show 425.9
        // and cut the design.
        EXPECT_EQ(Stage::pictureFor(c.frame, {320, 426}), c.picture) << c.frame.width;
        stage.setFrameSize(c.frame);
        EXPECT_EQ(stage.getFrameSize(), c.picture);
        EXPECT_EQ(stage.getVisibleSize().width, 320);
        EXPECT_GE(stage.getVisibleSize().height, 426) << c.frame.width << "x" << c.frame.height;
        // Tall frames are left out because they rightly show more: 720 x 1280 gives about 569
        // points.
        if (c.frame.width > c.frame.height) {
            EXPECT_LT(stage.getVisibleSize().height, 427.5f) << c.frame.width;
        }
    }
    // The art follows the picture's width: a 1280 x 720 launch draws the 2x art.
    stage.setFrameSize({1280, 720});
    // The picture is 540 wide, which falls in the 2x class; the raw 1280 would have picked Scale4.
    EXPECT_STREQ(ScreenClass::forFrameWidth(stage.getFrameSize().width).folder, "Scale2");
    stage.setFrameSize({640, 852});
}

}  // namespace
