/*
 * Gives each touch to a single listener. A Began is offered to the listeners whose owners are in
 * the scene, topmost first, until one returns true; its id then stays in _activeListener, and
 * later phases go to it alone until the touch ends or is cancelled. An id of 0 means that nobody
 * holds a touch.
 */
#include "engine/core/Touch.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Drawing order of every node under root: later means drawn on top.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by z order, as this loop stops at the first one that is
    // not negative. With next at 5 and childless children at z -1, 0 and 2, the first gets 5, the
    // node itself 6 and the others 7 and 8.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        numberInDrawOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}
}  // namespace

int TouchDispatcher::addListener(Node* owner, TouchListener listener) {
    int id = _nextId++;
    _entries.push_back({id, owner, std::move(listener)});
    return id;
}

void TouchDispatcher::removeListener(int id) {
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [id](const Entry& e) { return e.id == id; }),
                   _entries.end());
    if (_activeListener == id) _activeListener = 0;
}

void TouchDispatcher::removeListenersOf(const Node* owner) {
    // Must run before the erase, while the entries can still be matched to their owner. The touch
    // is dropped without a call to ended or cancelled.
    for (const Entry& e : _entries)
        if (e.owner == owner && e.id == _activeListener) _activeListener = 0;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [owner](const Entry& e) { return e.owner == owner; }),
                   _entries.end());
}

void TouchDispatcher::clear() {
    _entries.clear();
    _activeListener = 0;
}

const TouchDispatcher::Entry* TouchDispatcher::findEntry(int id) const {
    for (const Entry& e : _entries)
        if (e.id == id) return &e;
    return nullptr;
}

void TouchDispatcher::dispatch(Scene* scene, TouchPhase phase, Vec2 location) {
    if (phase == TouchPhase::Began) {
        if (_activeListener != 0 || !scene) return;  // one touch at a time
        _touch = Touch{_nextTouchId++, location, location, location};
        std::unordered_map<const Node*, int> order;
        int next = 0;
        numberInDrawOrder(scene, order, next);
        // Holds ids, not pointers, because a handler may add or remove listeners and so move the
        // entries.
        std::vector<std::pair<int, int>> candidates;  // (draw order, listener id)
        for (const Entry& e : _entries) {
            auto it = order.find(e.owner);
            if (it != order.end()) candidates.push_back({it->second, e.id});
        }
        // Topmost first; among listeners of one node, the first added first.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](auto& a, auto& b) { return a.first > b.first; });
        for (auto& [drawOrder, id] : candidates) {
            const Entry* e = findEntry(id);  // an earlier handler may have removed it
            if (!e || !e->listener.began) continue;
            // A copy, so the function outlives its entry if the handler removes its own listener.
            auto began = e->listener.began;
            if (began(_touch)) {
                _activeListener = id;
                return;
            }
        }
        return;
    }
    if (_activeListener == 0) return;
    const Entry* e = findEntry(_activeListener);
    // Reached when began() removed its own listener and still returned true: the claimed id has no
    // entry left.
    if (!e) {
        _activeListener = 0;
        return;
    }
    _touch.previousLocation = _touch.location;
    _touch.location = location;
    TouchListener listener = e->listener;  // the handler may remove itself
    Touch touch = _touch;
    switch (phase) {
        case TouchPhase::Moved:
            if (listener.moved) listener.moved(touch);
            break;
        case TouchPhase::Ended:
            // Let go before the handler runs, so a Began dispatched from inside it can be claimed.
            _activeListener = 0;
            if (listener.ended) listener.ended(touch);
            break;
        case TouchPhase::Cancelled:
            _activeListener = 0;
            if (listener.cancelled) listener.cancelled(touch);
            break;
        case TouchPhase::Began: break;
    }
}

}  // namespace engine
