// Who owns an action and what a callback may touch: weak handles go null with their node, a
// call-back whose owner is gone does nothing, and one action object never gets two owners.
#include <gtest/gtest.h>

#include <string>

#include "StageFixture.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Easing.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

using ActionOwnership = StageTest;

constexpr const char* kRefused =
    "action: this action already has an owner (a node or a sequence); not taken twice";

TEST_F(ActionOwnership, AWeakHandleFollowsItsNodeAndNeverKeepsItAlive) {
    Weak<Node> empty;
    EXPECT_FALSE(empty);
    EXPECT_FALSE(empty.wasSet());

    Node* node = Node::create();
    scene->addChild(node);
    Weak<Node> weak(node), copy = weak;
    EXPECT_EQ(weak.get(), node);
    EXPECT_EQ(node->referenceCount(), 1 + 1);  // the scene, and the frame's release queue
    scene->removeChild(node);
    frames(1);  // the release queue lets go: the node is destroyed
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_TRUE(weak.wasSet());
}

// The hazard the owner guards against: a label fading on its own while the view that holds it
// (and whose `this` the call-back captures) has gone.
TEST_F(ActionOwnership, ACallBackWhoseOwnerIsGoneDoesNothingAndTheRestOfTheSequenceRuns) {
    Node* view = Node::create();
    view->retain();  // the test decides when it goes
    Node* label = Node::create();
    scene->addChild(label);
    int calls = 0;
    label->run(Sequence::create(Wait::create(0.1), Call::create(view, [&calls] { ++calls; }),
                                FadeOut::create(0.1)));
    Node* kept = Node::create();
    scene->addChild(kept);
    kept->run(Sequence::create(Wait::create(0.1), Call::create(kept, [&calls] { calls += 10; })));

    view->release();  // gone before the step is reached
    frames(13);
    EXPECT_EQ(calls, 10);  // only the call-back whose owner lives
    EXPECT_EQ(label->getOpacity(), 0);
}

TEST_F(ActionOwnership, OneActionIsNeverRunByTwoNodesOrTwiceByOne) {
    LogCapture log;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    Action* move = MoveBy::create(0.5, {30, 0});
    EXPECT_EQ(a->run(move), move);
    EXPECT_EQ(b->run(move), nullptr);
    EXPECT_EQ(a->run(move), nullptr);
    EXPECT_EQ(log.count(kRefused), 2);
    EXPECT_EQ(a->getActionCount(), 1u);
    EXPECT_EQ(b->getActionCount(), 0u);
    frames(31);
    EXPECT_FLOAT_EQ(a->getPositionX(), 30);  // moved once, not twice
    EXPECT_FLOAT_EQ(b->getPositionX(), 0);
}

TEST_F(ActionOwnership, CompositesRefuseAStepThatAlreadyHasAnOwner) {
    LogCapture log;
    Node* node = Node::create();
    scene->addChild(node);
    TimedAction* step = MoveBy::create(0.5, {10, 0});
    Sequence* first = Sequence::create(step, step);  // the second is the same object
    EXPECT_DOUBLE_EQ(first->getDuration(), 0.5);
    Node* other = Node::create();
    scene->addChild(other);
    Tween* running = MoveBy::create(0.5, {0, 10});
    other->run(running);
    // Each composite is refused the step a node (or another composite) owns.
    Repeat* repeat = Repeat::create(step, 2);
    Forever* forever = Forever::create(step);
    Eased* eased = sineInOut(running);
    EXPECT_EQ(log.count(kRefused), 4);
    EXPECT_DOUBLE_EQ(repeat->getDuration(), 0);
    EXPECT_DOUBLE_EQ(eased->getDuration(), 0);
    node->run(first);
    node->run(repeat);
    node->run(forever);
    node->run(eased);
    frames(40);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);  // the one step, once
    EXPECT_FLOAT_EQ(other->getPositionY(), 10);
    EXPECT_EQ(node->getActionCount(), 0u);  // the refused ones finish at once
}

}  // namespace

namespace {

// A kept action is one object run again and again: stopped mid-way and restarted in the same
// frame (as a hit restarts its flash), it starts from the beginning; once ended it can run again,
// with a new length for a wait inside; it outlives its keeper's share while it runs; and it is
// never also handed over as a plain action.
TEST_F(ActionOwnership, AKeptActionRunsAgainFromTheStartAndIsNeverTakenTwice) {
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    Wait* wait = Wait::create(0.1);
    std::shared_ptr<Action> flash(Sequence::create(wait, Call::create(node, [&calls] { ++calls; })));
    ASSERT_EQ(node->run(flash), flash.get());
    frames(4);
    node->stopAllActions();
    EXPECT_EQ(node->run(flash), flash.get());  // restarted at once, from the beginning
    frames(5);
    EXPECT_EQ(calls, 0);
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getActionCount(), 0u);

    wait->setDuration(0.2);
    ASSERT_EQ(node->run(flash), flash.get());
    EXPECT_EQ(node->run(flash), nullptr);  // already running: not twice
    frames(11);
    EXPECT_EQ(calls, 1);
    frames(2);
    EXPECT_EQ(calls, 2);

    Wait* plain = Wait::create(0.1);
    std::shared_ptr<Action> shared(plain);
    node->run(shared);
    EXPECT_EQ(node->run(static_cast<Action*>(plain)), nullptr);  // kept, so never owned as well
    shared.reset();  // the scheduler's share keeps it until it ends
    frames(8);
    EXPECT_EQ(node->getActionCount(), 0u);
}

}  // namespace
