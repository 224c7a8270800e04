// Per-frame callbacks: the order they run in across nodes, callbacks scheduled while a frame
// runs, a callback that replaces itself while it runs, and work asked for after the next frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

class SchedulerOrder : public StageTest {
  protected:
    std::vector<std::string> calls;
};

TEST_F(SchedulerOrder, CallbacksRunInTheOrderTheirNodesFirstHadWorkScheduled) {
    Node* a = child();
    Node* b = child();
    a->run(Wait::create(10));  // a is known to the scheduler before b
    b->schedule([this](float) { calls.push_back("b"); }, "b");
    a->schedule([this](float) { calls.push_back("a"); }, "a");
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(SchedulerOrder, ACallbackScheduledDuringAFrameRunsFromTheNextOneInOrder) {
    Node* a = child();
    Node* late = child();
    a->schedule(
        [this, late](float) {
            calls.push_back("a");
            if (!late->isScheduled("late"))
                late->schedule([this](float) { calls.push_back("late"); }, "late");
        },
        "a");
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late", "a", "late"}));
}

TEST_F(SchedulerOrder, ACallbackThatReplacesItselfFinishesAndTheNewOneStartsNextFrame) {
    Node* n = child();
    std::string tag = "first";  // captured by value: lives in the running callback
    n->schedule(
        [this, n, tag](float) {
            n->schedule([this](float) { calls.push_back("second"); }, "k");
            calls.push_back(tag);  // still safe after the replacement
        },
        "k");
    frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_TRUE(n->isScheduled("k"));
}

TEST_F(SchedulerOrder, WorkAfterTheNextFrameWaitsForThatFrameAndRunsOnceBeforeTheOneAfter) {
    Stage& stage = Stage::shared();
    Node* n = child();
    n->schedule([this](float) { calls.push_back("update"); }, "u");
    // Asked for between frames: the next frame is drawn first.
    stage.afterNextFrame([this, &stage] {
        calls.push_back("after 1");
        // Asked for while a frame runs: after that frame.
        stage.afterNextFrame([this] { calls.push_back("after 2"); });
    });
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"update"}));
    frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "after 1", "update", "after 2", "update",
                                               "update"}));
    // A reset stage forgets what was waiting.
    stage.afterNextFrame([this] { calls.push_back("dropped"); });
    stage.reset();
    stage.show(Scene::create());
    frames(3);
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(SchedulerOrder, APausedNodesCallbacksWaitAndOthersGoOn) {
    Node* a = child();
    Node* b = child();
    a->schedule([this](float) { calls.push_back("a"); }, "a");
    b->schedule([this](float) { calls.push_back("b"); }, "b");
    a->pause();
    frames(1);
    a->resume();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "b"}));
}

TEST_F(SchedulerOrder, AStoppedCallbackLetsGoOfWhatItHeldAndItsRoomServesTheNextOne) {
    Node* a = child();
    Node* b = child();
    auto held = std::make_shared<int>(1);
    a->schedule([this, held](float) { calls.push_back("old"); }, "k");
    frames(1);
    a->unschedule("k");
    frames(1);
    // The stopped callback's captures are gone even though its holder is kept for reuse.
    EXPECT_EQ(held.use_count(), 1);
    a->schedule([this](float) { calls.push_back("a"); }, "k");
    b->schedule([this](float) { calls.push_back("b"); }, "other");
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"old", "a", "b", "a", "b"}));
}

}  // namespace
