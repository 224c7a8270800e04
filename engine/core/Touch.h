// One-touch-at-a-time input. A scene (or any node) registers a listener;
// when a touch begins, listeners are asked from the topmost node down (the
// reverse of drawing order) until one claims it by returning true. Only the
// claiming listener hears that touch move and end. While a touch is down, a
// second one is ignored.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Node;
class Scene;

struct Touch {
    int id = 0;
    Vec2 location;          // world (design) points
    Vec2 previousLocation;  // where the last event of this touch was
    Vec2 startLocation;     // where it began
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

struct TouchListener {
    std::function<bool(const Touch&)> began;  // true claims the touch
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    // The listener lives as long as its node (or until removed).
    int addListener(Node* owner, TouchListener listener);
    void removeListener(int id);
    void removeListenersOf(const Node* owner);
    void clear();

    // Delivers one event to the running scene's listeners.
    void dispatch(Scene* runningScene, TouchPhase phase, Vec2 location);
    bool isTouchActive() const { return _activeListener != 0; }

private:
    struct Entry {
        int id;
        Node* owner;
        TouchListener listener;
    };
    const Entry* findEntry(int id) const;
    std::vector<Entry> _entries;
    int _nextId = 1;
    int _activeListener = 0;  // id of the claiming listener, 0 when no touch
    int _nextTouchId = 1;
    Touch _touch;
};

}  // namespace engine
