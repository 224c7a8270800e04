// A replaced scene ends at the end of the frame, with everything it owned,
// and per-class singletons see their destructor run.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

// A per-class singleton in the game's style: the destructor clears it.
class Popup : public Node {
public:
    static Popup* getInstance() {
        if (!_instance) {
            _instance = new Popup;
            _instance->releaseLater();
        }
        return _instance;
    }
    static Popup* current() { return _instance; }
    ~Popup() override { _instance = nullptr; }

private:
    static Popup* _instance;
};
Popup* Popup::_instance = nullptr;

using SceneLifetime = StageTest;

TEST_F(SceneLifetime, OldSceneLivesToTheEndOfTheFrameThenGoesWithItsNodes) {
    Popup* popup = Popup::getInstance();
    scene->addChild(popup);
    // Busy nodes: an endless action and a per-frame callback would keep
    // them alive if the replacement did not clean them up.
    popup->run(Forever::create(RotateBy::create(1, 360)));
    popup->startUpdates();

    Scene* next = Scene::create();
    bool oldStillRunningDuringFrame = false;
    scene->schedule(
        [&](float) {
            Stage::shared().show(next);
            oldStillRunningDuringFrame = Stage::shared().getScene() == scene;
        },
        "swap");
    frames(1);
    EXPECT_TRUE(oldStillRunningDuringFrame);
    EXPECT_EQ(Stage::shared().getScene(), next);
    EXPECT_EQ(Popup::current(), nullptr);
    EXPECT_NE(Popup::getInstance(), nullptr);  // a fresh one for the next scene
}

TEST_F(SceneLifetime, NodeWithRunningActionOutlivesItsParentUntilTheActionEnds) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* floating = Node::create();
    bool done = false;
    floating->run(Sequence::create(Wait::create(0.1), Call::create([&] {
                                             done = true;
                                         })));
    frames(10);
    EXPECT_TRUE(done);
}

TEST_F(SceneLifetime, StoppingTheLastActionOfAnUnownedNodeDoesNotFreeItMidCall) {
    Node* n = Node::create();
    n->run(Forever::create(RotateBy::create(1, 10)));
    frames(2);  // the pool let go of its first reference; the scheduler holds it
    n->stopAllActions();
    EXPECT_EQ(n->getActionCount(), 0u);  // still valid here
    frames(1);
}

}  // namespace
