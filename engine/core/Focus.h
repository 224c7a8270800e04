// The keyboard's (and gamepad's) way round the screen: the buttons of each
// screen and pop-up, grouped in layers, and one focus that rests on a button
// of the top open layer. Arrows move it to the nearest button that way, Tab
// and Shift+Tab in reading order, Enter or Space presses it, Escape runs the
// layer's way back. Keys that reach the focus never go further: the top layer
// captures them, so nothing under an open pop-up hears a key.
//
// A press is a tap at the centre of the button through the running scene's
// touch listeners, so a key does exactly what a click there would. What the
// focus looks like is the game's business (setLook); it shows from the first
// key until the next touch.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Node;
class Scene;
class TouchDispatcher;

class Focus {
  public:
    enum class Direction { Left, Right, Up, Down };

    struct Item {
        Node* node = nullptr;          // what the look is drawn on
        Node* area = nullptr;          // whose own box is pressed and measured; node when null
        bool main = false;             // where the focus starts: the first usable main item
        std::function<bool()> usable;  // besides being shown; always when empty
        std::function<void()> press;   // a tap at the area's centre when empty
    };
    using Test = std::function<bool()>;
    // Keys a layer handles itself before the focus does; true when handled.
    using KeyHook = std::function<bool(const std::string& key)>;
    using Look = std::function<void(Node* node, bool focused)>;

    // Two rows count as one when their centres are this close (points).
    static constexpr float kRowTolerance = 8;

    Focus() = default;
    Focus(const Focus&) = delete;
    Focus& operator=(const Focus&) = delete;

    // A layer is open while its owner is part of the running scene and
    // isOpen() holds (always when empty). Of the open layers the one added
    // last is on top: pop-ups are added after the screen they cover.
    int addLayer(Node* owner, Test isOpen = {});
    void add(int layer, Item item);
    // What Escape does on the layer (nothing when never set).
    void setBack(int layer, std::function<void()> back);
    void setKeys(int layer, KeyHook keys);
    // The node is going: its layers and its items go with it.
    void forget(const Node* node);
    void clear();

    void setLook(Look look) { _look = std::move(look); }

    // -- Routing (the stage calls these) ---------------------------------------
    // Handles one key for the top open layer; false when no layer is open.
    bool handleKey(const std::string& key, Scene* scene, TouchDispatcher& touches);
    // Once a frame: follows the top layer and keeps the look on the focus.
    void update(Scene* scene);
    // A touch began: the look goes until the next key.
    void hideLook();

    // -- For key hooks and tests ------------------------------------------------
    // To the nearest usable item in that direction; with sameRow only along
    // the focused item's row. False when there is none.
    bool move(Direction direction, bool sameRow = false);
    // The next (or previous) usable item in reading order, wrapping round.
    bool step(bool forward);
    bool press();
    bool back();
    // A tap at the centre of area's box through the touch listeners (only
    // while a key is being handled).
    void tap(Node* area);

    Node* getFocused() const;
    bool isShown() const { return _shown; }
    // The id of the top open layer, 0 when none is open.
    int getTopLayer() const;
    // World centre of an item's area.
    static Vec2 centreOf(Node* area);

  private:
    struct Entry {
        Item item;
        bool dead = false;
    };
    struct Layer {
        int id = 0;
        Node* owner = nullptr;
        Test isOpen;
        std::function<void()> back;
        KeyHook keys;
        std::vector<std::unique_ptr<Entry>> entries;
        Entry* last = nullptr;  // the focus while this layer was on top
        bool dead = false;
    };

    Layer* findLayer(int id) const;
    bool isOpen(const Layer& layer, Scene* scene) const;
    bool isUsable(const Entry* entry) const;
    Entry* mainOf(const Layer& layer) const;
    void follow(Scene* scene);
    void applyLook();
    void compact();
    bool isNavigationKey(const std::string& key) const;

    // Heap-held, so that a layer or item stays where it is while its own
    // function runs, whatever that function adds.
    std::vector<std::unique_ptr<Layer>> _layers;
    int _nextId = 1;
    Layer* _top = nullptr;
    Entry* _focused = nullptr;
    Node* _looked = nullptr;  // where the look is drawn now
    bool _shown = false;
    Look _look;
    // Set while a key is handled, for tap().
    Scene* _scene = nullptr;
    TouchDispatcher* _touches = nullptr;
    int _busy = 0;  // removals wait while functions of ours run
    bool _needsCompact = false;
};

}  // namespace engine
