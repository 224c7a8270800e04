// The stage's key routing and its focus: key listeners first, then the top
// open layer takes every key; arrows go to the nearest button that way, Tab
// in reading order, Enter taps the focused button through the touch
// listeners, Escape runs the layer's way back; the look shows from the first
// key until a touch. Keys come in by queueKey and arrive in the next frame,
// as from the window or a script.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/core/Focus.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

class FocusTest : public StageTest {
  protected:
    Focus& focus() { return Stage::shared().focus(); }

    // A 40 x 20 button centred on (x, y), named for the messages.
    Node* button(Node* parent, const std::string& name, float x, float y) {
        Node* n = Node::create();
        n->setName(name);
        n->setContentSize({40, 20});
        n->setPosition(x - 20, y - 10);
        parent->addChild(n);
        return n;
    }
    void key(const std::string& name) {
        Stage::shared().queueKey(name);
        frames(1);
    }
    std::string focused() {
        Node* n = focus().getFocused();
        return n ? n->getName() : "";
    }
    // Records the taps that reach the scene, by where they landed.
    void listenForTaps() {
        TouchListener l;
        l.began = [this](const Touch& t) {
            taps.push_back(t.getLocation());
            return true;
        };
        Stage::shared().touchDispatcher().addListener(scene, l);
    }
    void recordLook() {
        focus().setLook(
            [this](Node* n, bool on) { looks.push_back(n->getName() + (on ? "+" : "-")); });
    }

    std::vector<Vec2> taps;
    std::vector<std::string> looks;
};

// A screen of five buttons: a row of three, one above the middle, one far
// up on the right.
class GridTest : public FocusTest {
  protected:
    void SetUp() override {
        FocusTest::SetUp();
        layer = focus().addLayer(scene);
        for (auto [name, x, y] : {std::tuple{"left", 60.f, 50.f},
                                  {"middle", 160.f, 52.f},
                                  {"right", 260.f, 50.f},
                                  {"play", 160.f, 120.f},
                                  {"gift", 290.f, 390.f}}) {
            Focus::Item item;
            item.node = button(scene, name, x, y);
            item.main = std::string(name) == "play";
            focus().add(layer, item);
            nodes[name] = item.node;
        }
        frames(1);
    }
    int layer = 0;
    std::map<std::string, Node*> nodes;
};

TEST_F(GridTest, ArrowsGoToTheNearestButtonThatWayAndTheFirstOnlyShowsTheFocus) {
    EXPECT_EQ(focused(), "play");  // the main button, before any key
    EXPECT_FALSE(focus().isShown());
    key("down");
    EXPECT_EQ(focused(), "play") << "the first arrow shows where the focus is";
    EXPECT_TRUE(focus().isShown());
    struct Step {
        const char* key;
        const char* to;
    } steps[] = {
        {"down", "middle"},  {"left", "left"},   {"left", "left"},  // nothing further left
        {"right", "middle"}, {"right", "right"}, {"up", "play"},    // back up to the middle
        {"up", "gift"},      {"down", "right"},  {"left", "middle"},
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(focused(), s.to) << "after " << s.key;
    }
}

TEST_F(GridTest, TabGoesInReadingOrderAndWrapsAroundBothWays) {
    key("tab");  // shows
    std::vector<std::string> forward, backward;
    for (int i = 0; i < 5; ++i) {
        key("tab");
        forward.push_back(focused());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"left", "middle", "right", "gift", "play"}));
    for (int i = 0; i < 5; ++i) {
        key("shift+tab");
        backward.push_back(focused());
    }
    EXPECT_EQ(backward, (std::vector<std::string>{"gift", "right", "middle", "left", "play"}));
}

TEST_F(GridTest, HiddenButtonsArePassedByAndAFocusedOneThatHidesGivesWayToTheMain) {
    nodes["middle"]->setVisible(false);
    key("down");
    key("down");
    EXPECT_EQ(focused(), "left") << "the nearer middle one is hidden";
    key("right");
    EXPECT_EQ(focused(), "right");
    nodes["right"]->setVisible(false);
    frames(1);
    EXPECT_EQ(focused(), "play");
    // A hidden parent hides the button too.
    Node* holder = Node::create();
    scene->addChild(holder);
    Focus::Item item;
    item.node = button(holder, "held", 160, 200);
    focus().add(layer, item);
    holder->setVisible(false);
    key("up");
    EXPECT_EQ(focused(), "gift");
}

TEST_F(GridTest, EnterTapsTheMiddleOfTheFocusedButtonThroughTheTouchListeners) {
    listenForTaps();
    key("return");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_FLOAT_EQ(taps[0].x, 160);
    EXPECT_FLOAT_EQ(taps[0].y, 120);
    key("down");
    key("space");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_FLOAT_EQ(taps[1].y, 52);
    // An item with its own press runs that instead.
    int pressed = 0;
    Focus::Item item;
    item.node = button(scene, "own", 160, 300);
    item.main = true;
    item.press = [&] { ++pressed; };
    int top = focus().addLayer(scene);
    focus().add(top, item);
    key("return");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(taps.size(), 2u);
}

TEST_F(GridTest, TheLookShowsFromTheFirstKeyAndGoesWithATouch) {
    recordLook();
    frames(1);
    EXPECT_TRUE(looks.empty()) << "nothing shows before a key";
    key("right");
    key("down");
    EXPECT_EQ(looks, (std::vector<std::string>{"play+", "play-", "middle+"}));
    Stage::shared().queueTouch(TouchPhase::Began, {5, 5});
    Stage::shared().queueTouch(TouchPhase::Ended, {5, 5});
    frames(1);
    EXPECT_EQ(looks.back(), "middle-");
    EXPECT_FALSE(focus().isShown());
    key("escape");  // any key brings it back where it was
    EXPECT_EQ(looks.back(), "middle+");
}

TEST_F(FocusTest, TheTopOpenLayerTakesEveryKeyAndGivesTheFocusBackWhenItCloses) {
    bool popUpShows = false;
    std::vector<std::string> heard;
    int page = focus().addLayer(scene);
    focus().setKeys(page, [&](const std::string& k) {
        heard.push_back("page " + k);
        return false;
    });
    Focus::Item a, b, ok;
    a.node = button(scene, "a", 60, 50);
    b.node = button(scene, "b", 160, 50);
    focus().add(page, a);
    focus().add(page, b);
    int popUp = focus().addLayer(scene, [&] { return popUpShows; });
    ok.node = button(scene, "ok", 160, 200);
    focus().add(popUp, ok);
    int backs = 0;
    focus().setBack(popUp, [&] { ++backs; });
    focus().setKeys(popUp, [&](const std::string& k) {
        heard.push_back("pop-up " + k);
        return false;
    });

    key("right");  // shows the focus on a, unheard by the page
    key("right");
    EXPECT_EQ(focused(), "b");
    popUpShows = true;
    frames(1);
    EXPECT_EQ(focused(), "ok");
    EXPECT_EQ(focus().getTopLayer(), popUp);
    key("left");
    key("escape");
    EXPECT_EQ(focused(), "ok");
    EXPECT_EQ(backs, 1);
    popUpShows = false;
    frames(1);
    EXPECT_EQ(focused(), "b") << "back where it was before the pop-up";
    EXPECT_EQ(heard, (std::vector<std::string>{"page right", "pop-up left", "pop-up escape"}));
}

TEST_F(FocusTest, LayersOfNodesOffTheRunningSceneAreClosedAndGoWithTheirNode) {
    Node* elsewhere = Node::create();  // never added to the scene
    elsewhere->retain();
    int ghost = focus().addLayer(elsewhere);
    int heardGhost = 0;
    focus().setKeys(ghost, [&](const std::string&) { return ++heardGhost, true; });
    key("return");
    EXPECT_EQ(heardGhost, 0);
    EXPECT_EQ(focus().getTopLayer(), 0);
    elsewhere->release();

    // A layer whose press takes its own node and layer away mid-press.
    Node* holder = Node::create();
    scene->addChild(holder);
    int layer = focus().addLayer(holder);
    Focus::Item item;
    item.node = button(holder, "self", 160, 100);
    item.press = [holder] { holder->removeFromParent(); };
    focus().add(layer, item);
    key("return");
    EXPECT_EQ(focus().getTopLayer(), 0);
    EXPECT_EQ(focus().getFocused(), nullptr);
    key("return");  // nothing left to press
}

TEST_F(FocusTest, KeyListenersHearKeysFirstAndAClaimKeepsThemFromTheFocus) {
    std::vector<std::string> order;
    int layer = focus().addLayer(scene);
    focus().setKeys(layer, [&](const std::string& k) {
        order.push_back("focus " + k);
        return true;
    });
    Node* overlay = Node::create();
    scene->addChild(overlay);
    Stage::shared().addKeyListener(overlay, [&](const std::string& k) {
        order.push_back("overlay " + k);
        // A listener added while keys are handled hears only later keys.
        Stage::shared().addKeyListener(overlay, [&](const std::string& k2) {
            order.push_back("late " + k2);
            return false;
        });
        return k == "escape";
    });
    key("Escape");  // names arrive in lower case
    key("space");
    EXPECT_EQ(order, (std::vector<std::string>{"overlay escape", "late space", "overlay space",
                                               "focus space"}));
    order.clear();
    overlay->removeFromParent();
    key("space");
    EXPECT_EQ(order, (std::vector<std::string>{"focus space"}));
}

TEST_F(FocusTest, WhileATouchIsDownKeysGoNowhereAndCtrlQAsksToQuit) {
    int heard = 0;
    int layer = focus().addLayer(scene);
    focus().setKeys(layer, [&](const std::string&) { return ++heard, true; });
    TouchListener l;
    l.began = [](const Touch&) { return true; };
    Stage::shared().touchDispatcher().addListener(scene, l);
    Stage::shared().queueTouch(TouchPhase::Began, {10, 10});
    key("return");
    EXPECT_EQ(heard, 0);
    Stage::shared().queueTouch(TouchPhase::Ended, {10, 10});
    key("return");
    EXPECT_EQ(heard, 1);

    EXPECT_FALSE(Stage::shared().isQuitRequested());
    key("ctrl+q");
    EXPECT_TRUE(Stage::shared().isQuitRequested());
    EXPECT_EQ(heard, 1) << "quitting is no key for the game";
}

}  // namespace
