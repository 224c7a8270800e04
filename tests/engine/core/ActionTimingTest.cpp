// When actions finish, in frames of 1/60 s, and what they leave behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Easing.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

// Measures actions by stepping the stage a counted number of frames and then comparing frame
// numbers or node state. The table drives one parameterised test, which puts a callback behind the
// action under test and notes the frame it fires in. The other tests step by hand through end
// values, easing, stopping, pausing, looping, tags and scheduled callbacks. Nodes join the scene
// before time advances, and the callbacks write to locals of the test by reference, so those
// locals must outlive the stepping.
struct TimingCase {
    const char* name;
    // A factory instead of a ready action: the table is built when the tests are registered,
    // before a fixture exists, and the action is made inside the running test.
    std::function<TimedAction*(std::function<void()> done)> make;
    int framesToFinish;  // counted from the frame after the one it started in
};

class ActionTiming : public StageTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTiming, CallbackAtTheEndFiresInTheExpectedFrame) {
    Node* node = Node::create();
    scene->addChild(node);
    // Stays -1 if the callback never fires, which no expected count can equal.
    int firedAt = -1;
    uint64_t start = frameCount();
    node->run(Sequence::create(
        GetParam().make([] {}),
        Call::create([&] { firedAt = static_cast<int>(frameCount() - start); })));
    // Five spare frames let a late callback still record its frame, so a failure shows how late it
    // was.
    frames(GetParam().framesToFinish + 5);
    EXPECT_EQ(firedAt, GetParam().framesToFinish) << GetParam().name;
}

// Expected counts are seconds times 60, but at least 1: a wait of 0 and an instant call end in the
// first frame after the start, just like a wait of 1/60.
INSTANTIATE_TEST_SUITE_P(
    Durations, ActionTiming,
    ::testing::Values(
        TimingCase{"wait 0.5", [](auto) { return Wait::create(0.5); }, 30},
        TimingCase{"wait 1/60", [](auto) { return Wait::create(1.0 / 60); }, 1},
        TimingCase{"wait 0", [](auto) { return Wait::create(0); }, 1},
        TimingCase{"instant call", [](auto) { return Call::create([] {}); }, 1},
        TimingCase{"move 0.2 then fade 0.1",
                   [](auto) {
                       return Sequence::create(MoveBy::create(0.2, {10, 0}), FadeOut::create(0.1));
                   },
                   18},
        TimingCase{"two waits of 0.25",
                   [](auto) {
                       return Sequence::create(Wait::create(0.25), Wait::create(0.25));
                   },
                   30},
        TimingCase{"spawn of 0.1 and 0.3",
                   [](auto) {
                       // Both run side by side, so the longer one decides: 0.3 s is 18 frames,
                       // though the shorter wait is over after 6.
                       return Together::create(Wait::create(0.1), Wait::create(0.3));
                   },
                   18},
        TimingCase{"repeat 3 × 0.1", [](auto) { return Repeat::create(Wait::create(0.1), 3); },
                   18},
        // Leftover time is carried: 0.01 s steps do not each round up to a frame.
        TimingCase{"ten waits of 0.01",
                   [](auto) {
                       // Ten steps make 0.1 s, which is 6 frames; one frame for each step would
                       // make it 10.
                       std::vector<TimedAction*> steps;
                       for (int i = 0; i < 10; ++i) steps.push_back(Wait::create(0.01));
                       return Sequence::fromList(steps);
                   },
                   6}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, and they must be
        // unique within the suite. "wait 0.5" becomes wait_0_5. The cast is needed because isalnum
        // is undefined for negative char values, which the bytes of a non-ASCII sign can be.
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

using ActionTest = StageTest;

TEST_F(ActionTest, StartedInsideAFrameRunsFromTheNextFrame) {
    // A kick started by a touch in frame N lands 30 frames later.
    Node* node = Node::create();
    scene->addChild(node);
    uint64_t landed = 0, tapped = 0;
    node->schedule(
        [&](float) {
            // Zero means not tapped yet, so the sequence starts once although this callback runs
            // in every frame.
            if (tapped == 0) {
                tapped = frameCount();
                node->run(Sequence::create(Wait::create(0.5),
                                                 Call::create([&] { landed = frameCount(); })));
            }
        },
        "tap");
    frames(40);
    ASSERT_GT(tapped, 0u);
    EXPECT_EQ(landed - tapped, 30u);
}

TEST_F(ActionTest, EndValuesAreExact) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setPosition(5, 5);
    // Starts at neither end of the range, so the fade has real distance to cover before it reaches
    // 255.
    n->setOpacity(10);
    n->run(Together::create(MoveTo::create(0.3, {100, -20}), ScaleTo::create(0.3, 2.0f, 0.5f),
                               RotateBy::create(0.3, 70), FadeIn::create(0.3),
                               TintTo::create(0.3, 10, 20, 30)));
    // Ten frames are 0.167 s of 0.3 s, so the move must be strictly under way; the next ten pass
    // its end at frame 18.
    frames(10);
    EXPECT_GT(n->getPositionX(), 5);
    EXPECT_LT(n->getPositionX(), 100);
    frames(10);
    EXPECT_EQ(n->getPosition(), Vec2(100, -20));
    EXPECT_FLOAT_EQ(n->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(n->getRotation(), 70);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(n->getActionCount(), 0u);
}

TEST_F(ActionTest, EasedMoveEndsOnTargetAndBounceOutStaysWithinRange) {
    for (auto type : {EaseType::BounceOut, EaseType::SineOut, EaseType::SineInOut, EaseType::In,
                      EaseType::Out, EaseType::InOut, EaseType::ExponentialOut, EaseType::BackOut,
                      EaseType::ElasticOut, EaseType::BounceIn, EaseType::BounceInOut}) {
        // The end points are what all curves share. Back and elastic curves overshoot 1 on the
        // way, so the range is sampled below for BounceOut alone.
        EXPECT_FLOAT_EQ(ease(type, 0), 0) << static_cast<int>(type);
        EXPECT_FLOAT_EQ(ease(type, 1), 1) << static_cast<int>(type);
    }
    for (float t = 0; t <= 1; t += 0.01f) {
        float v = ease(EaseType::BounceOut, t);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1.0001f);
    }
    Node* rock = Node::create();
    scene->addChild(rock);
    rock->setPosition(160, 426);
    rock->run(bounceOut(MoveTo::create(1.0, {160, 106})));
    // Exactly the 1.0 s of the move with no spare frame, so the target has to be met in the last
    // one.
    frames(60);
    EXPECT_EQ(rock->getPosition(), Vec2(160, 106));
}

TEST_F(ActionTest, StopAllMidSequenceStopsTheRestAndKeepsProgress) {
    Node* n = Node::create();
    scene->addChild(n);
    bool fired = false;
    n->run(Sequence::create(MoveBy::create(0.5, {60, 0}),
                                  Call::create([&] { fired = true; })));
    // 15 frames are 0.25 s, half of the move, hence about 30 of the 60 units.
    frames(15);
    n->stopAllActions();
    float x = n->getPositionX();
    EXPECT_NEAR(x, 30, 0.01);
    // Twice what the sequence still needed, so a callback that survived the stop would have fired
    // by now.
    frames(30);
    EXPECT_FALSE(fired);
    EXPECT_EQ(n->getPositionX(), x);
}

TEST_F(ActionTest, CallbackThatStopsAllActionsEndsItsOwnSequence) {
    Node* n = Node::create();
    scene->addChild(n);
    int after = 0;
    // The stop comes from inside the sequence being stepped. The second call takes no time and
    // would follow in the same update unless the sequence notices that it was stopped.
    n->run(Sequence::create(Call::create([&] { n->stopAllActions(); }),
                                  Call::create([&] { ++after; })));
    frames(3);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTest, PauseHoldsActionsAndCallbacksAndResumeContinues) {
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "count");
    n->run(MoveBy::create(0.5, {30, 0}));
    frames(10);
    n->pause();
    // Far longer than the 0.5 s move, so any time leaking through the pause would finish it. Ten
    // frames had covered 10/60 s, a third of the way, which is 10 of 30 units.
    frames(100);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(n->getPositionX(), 10, 0.01);
    n->resume();
    // The 20 frames still missing from the move's 30; a jump on resume would also show in the tick
    // count.
    frames(20);
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(n->getPositionX(), 30, 0.001);
}

TEST_F(ActionTest, RepeatForeverKeepsItsPeriod) {
    // A double bounce every 1.3 s, as a button's attention animation.
    Node* icon = Node::create();
    scene->addChild(icon);
    std::vector<uint64_t> starts;
    uint64_t first = frameCount();
    icon->run(Forever::create(Sequence::create(
        Call::create([&] { starts.push_back(frameCount() - first); }),
        ScaleTo::create(0.05, 1.2f), ScaleTo::create(0.05, 1.0f), Wait::create(0.1),
        ScaleTo::create(0.05, 1.2f), ScaleTo::create(0.05, 1.0f), Wait::create(1.0))));
    frames(60 * 4);
    ASSERT_GE(starts.size(), 3u);
    EXPECT_EQ(starts[0], 1u);
    // A round starts in the frame in which the previous one has used up its
    // 1.3 s (78 frames); the first one started at time 0, in frame 1.
    EXPECT_EQ(starts[1], 78u);
    EXPECT_EQ(starts[2], 156u);
    // Frame 240 is 4.0 s, 0.1 s into the fourth round, which began at 3.9 s. That is where the
    // first bounce has just come back down. Another frame count could land in mid-bounce: 237
    // would be at its 1.2 peak.
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
}

TEST_F(ActionTest, ShowHideAndRemoveSelf) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setVisible(false);
    n->run(Sequence::create(Show::create(), Wait::create(0.1), Hide::create()));
    frames(1);
    EXPECT_TRUE(n->isVisible());
    // The wait ends in frame 6, counted from the start, and this steps to frame 7.
    frames(6);
    EXPECT_FALSE(n->isVisible());

    Node* gone = Node::create();
    scene->addChild(gone);
    gone->run(Sequence::create(Wait::create(0.1), RemoveSelf::create()));
    frames(7);
    // The hidden node is still a child; only the one that removed itself has left.
    EXPECT_EQ(scene->getChildCount(), 1u);
}

TEST_F(ActionTest, ActionTagsFindAndStopOneAction) {
    Node* n = Node::create();
    scene->addChild(n);
    // The node hands back the action it was given, so it can be tagged after it has started.
    Action* a = n->run(MoveBy::create(1, {10, 0}));
    a->setTag(7);
    n->run(RotateBy::create(1, 90));
    EXPECT_EQ(n->getActionByTag(7), a);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    EXPECT_EQ(n->getActionCount(), 1u);
}

TEST_F(ActionTest, PerFrameCallbacksStartNextFrameAndCanStopThemselves) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<uint64_t> calls;
    n->schedule(
        [&](float dt) {
            EXPECT_FLOAT_EQ(dt, 1.0f / 60);
            calls.push_back(frameCount());
            // Unschedules itself while it is being called; the seven frames left over would expose
            // a fourth call.
            if (calls.size() == 3) n->unschedule("cb");
        },
        "cb");
    uint64_t start = frameCount();
    frames(10);
    ASSERT_EQ(calls.size(), 3u);
    // Scheduling happened in frame start, so no call may come before the frame after it.
    EXPECT_EQ(calls[0], start + 1);
    EXPECT_FALSE(n->isScheduled("cb"));
}

}  // namespace
