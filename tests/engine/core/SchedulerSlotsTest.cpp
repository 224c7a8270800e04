// The scheduler keeps every node's actions and callbacks in shared pools of slots that stopped
// work hands on: a reused slot must run in the order its work was started, work stopped or
// started from inside a step must not disturb the walk, and a reset from inside a step ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

using namespace engine;

namespace {

class SchedulerSlots : public StageTest {
protected:
    // A forever action that notes its name each frame it runs.
    Action* noting(const std::string& name, int tag = -1) {
        Action* a = Forever::create(Call::create([this, name] { calls.push_back(name); }));
        a->setTag(tag);
        return a;
    }
    std::vector<std::string> lastFrame() {
        calls.clear();
        frames(1);
        return calls;
    }
    std::vector<std::string> calls;
};

TEST_F(SchedulerSlots, AReusedSlotRunsInTheOrderItsActionWasStarted) {
    Node* a = child();
    Node* b = child();
    a->run(noting("a1", 1));
    a->run(noting("a2", 2));
    b->run(noting("b1", 1));
    a->run(noting("a3", 3));
    frames(1);
    // a2's slot goes free and is the first one taken again: by b's new action and then a's.
    a->stopActionByTag(2);
    b->run(noting("b2"));
    a->run(noting("a4"));
    EXPECT_EQ(lastFrame(), (std::vector<std::string>{"a1", "a3", "a4", "b1", "b2"}));
    EXPECT_EQ(a->getActionCount(), 3u);
    EXPECT_EQ(b->getActionCount(), 2u);
    // Everything stopped and started again, many times: still one slot's worth each.
    for (int round = 0; round < 50; ++round) {
        a->stopAllActions();
        b->stopAllActions();
        b->run(noting("b"));
        a->run(noting("a"));
    }
    // Nodes keep the order in which they first had work, even once all of it was swapped.
    EXPECT_EQ(lastFrame(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(SchedulerSlots, StoppingAndStartingFromInsideAStepKeepsTheWalkWhole) {
    Node* n = child();
    Node* other = child();
    n->run(noting("first", 1));
    // Its step stops the action before it, itself and the one after it, and starts two more.
    Action* middle = Forever::create(Call::create([this, n] {
        calls.push_back("middle");
        n->stopActionByTag(1);
        n->stopActionByTag(3);
        n->run(noting("late"));
        n->stopActionByTag(2);
        n->run(noting("later"));
    }));
    middle->setTag(2);
    n->run(middle);
    n->run(noting("last", 3));
    other->run(noting("other"));
    // This frame: the one before ran, the middle one ran and stopped the rest; the others'
    // work goes on.
    EXPECT_EQ(lastFrame(), (std::vector<std::string>{"first", "middle", "other"}));
    EXPECT_EQ(lastFrame(), (std::vector<std::string>{"late", "later", "other"}));
    EXPECT_EQ(n->getActionCount(), 2u);
}

TEST_F(SchedulerSlots, ANodeLetGoOfWhileItsActionRunsLivesToItsEnd) {
    Node* n = child();
    bool ended = false;
    n->run(Sequence::create(Wait::create(2.0 / 60), Call::create([&] { ended = true; })));
    n->removeFromParent(false);  // no clean-up: the action goes on, the scheduler keeps n
    frames(1);
    EXPECT_EQ(n->getActionCount(), 1u);
    frames(2);
    EXPECT_TRUE(ended);
    // Its entry and slot are free again and serve the next node.
    Node* next = child();
    next->run(noting("next"));
    EXPECT_EQ(lastFrame(), (std::vector<std::string>{"next"}));
}

TEST_F(SchedulerSlots, UpdateCallbacksRunBeforeNamedOnesWhateverTheOrderTheyCame) {
    struct Updating : Node {
        std::vector<std::string>* calls;
        void update(float) override { calls->push_back("update"); }
    };
    auto* n = new Updating;
    n->calls = &calls;
    n->releaseLater();
    scene->addChild(n);
    n->schedule([this](float) { calls.push_back("x"); }, "x");
    n->schedule([this](float) { calls.push_back("y"); }, "y");
    n->startUpdates();
    n->unschedule("x");
    n->schedule([this](float) { calls.push_back("x2"); }, "x");  // into x's free slot
    EXPECT_EQ(lastFrame(), (std::vector<std::string>{"update", "y", "x2"}));
    n->stopUpdates();
    EXPECT_EQ(lastFrame(), (std::vector<std::string>{"y", "x2"}));
}

TEST_F(SchedulerSlots, AResetFromInsideAStepEndsTheFrameAndLeavesNothingRunning) {
    Node* a = child();
    Node* b = child();
    a->schedule([this](float) { calls.push_back("callback"); }, "c");
    a->run(Forever::create(Call::create([this] {
        calls.push_back("reset");
        Scheduler::shared().reset();
    })));
    b->run(noting("b"));
    EXPECT_EQ(lastFrame(), (std::vector<std::string>{"callback", "reset"}));
    EXPECT_EQ(a->getActionCount(), 0u);
    EXPECT_EQ(b->getActionCount(), 0u);
    EXPECT_FALSE(a->isScheduled("c"));
    // The freed slots serve new work as usual.
    b->run(noting("again"));
    EXPECT_EQ(lastFrame(), (std::vector<std::string>{"again"}));
}

}  // namespace
