#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

namespace {
constexpr size_t kSpareFunctions = 32;
}  // namespace

Scheduler& Scheduler::shared() {
    // Never destroyed: nodes released during static teardown still find it.
    static Scheduler* scheduler = new Scheduler;
    return *scheduler;
}

Scheduler::Scheduler() {
    // Room for a busy screen's nodes, so a match never grows these lists mid-play.
    constexpr size_t kTargets = 256;
    _order.reserve(kTargets);
    _withCallbacks.reserve(kTargets);
    _freeEntries.reserve(kTargets);
    _toRelease.reserve(kTargets);
    // A few holders ready from the start: the first named callbacks a screen schedules in play
    // take one instead of making it.
    _spareFunctions.reserve(kSpareFunctions);
    for (size_t i = 0; i < kSpareFunctions / 4; ++i)
        _spareFunctions.push_back(std::make_shared<std::function<void(float)>>());
}

bool Scheduler::Target::hasLive() const {
    return std::any_of(actions.begin(), actions.end(), [](auto& a) { return a.live; }) ||
           std::any_of(callbacks.begin(), callbacks.end(), [](auto& c) { return c.live; });
}

Scheduler::Target* Scheduler::find(const Node* node) const {
    if (!node->_schedulerEntry) return nullptr;
    return const_cast<Target*>(&_entries[node->_schedulerEntry - 1]);
}

Scheduler::Target& Scheduler::targetFor(Node* node) {
    if (Target* t = find(node)) return *t;
    Target* t;
    if (!_freeEntries.empty()) {
        t = &_entries[_freeEntries.back()];
        _freeEntries.pop_back();
    } else {
        t = &_entries.emplace_back();
        t->entry = uint32_t(_entries.size());
        // A node usually runs a few actions at once (a move, a fade, a sequence) and one or two
        // callbacks: room for them now, kept when the entry is reused.
        t->actions.reserve(4);
        t->callbacks.reserve(2);
    }
    t->node = node;
    t->retained = false;
    t->gone = false;
    node->_schedulerEntry = t->entry;
    _order.push_back(t);
    return *t;
}

void Scheduler::keepAlive(Target& t) {
    if (!t.retained) {
        t.node->retain();
        t.retained = true;
    }
}

void Scheduler::update(float dt) {
    _updating = true;
    const uint64_t frame = _frame;
    // Index loops: callbacks and actions may add targets and entries.
    for (size_t i = 0; i < _withCallbacks.size(); ++i) {
        Target* t = _withCallbacks[i];
        if (t->gone || t->node->isPaused()) continue;
        for (size_t k = 0; k < t->callbacks.size(); ++k) {
            if (t->gone) break;
            if (!t->callbacks[k].live || t->callbacks[k].startFrame >= frame) continue;
            if (t->callbacks[k].key.empty()) {
                t->node->update(dt);
            } else {
                auto fn = t->callbacks[k].fn;  // the callback may unschedule itself
                (*fn)(dt);
            }
        }
    }
    for (size_t i = 0; i < _order.size(); ++i) {
        Target* t = _order[i];
        if (t->gone || t->node->isPaused()) continue;
        for (size_t k = 0; k < t->actions.size(); ++k) {
            // A reference would not survive an action that starts another on this node.
            const ActionSlot& slot = t->actions[k];
            if (!slot.live || slot.startFrame >= frame) continue;
            Action* action = slot.action;
            action->step(dt);
            if (t->gone) break;
            if (action->isDone() && t->actions[k].live) {
                retire(t->actions[k], false);
                _dead = true;
            }
        }
    }
    _updating = false;
    // Most frames nothing stops: skip the sweep over every target.
    if (_dead) compact();
}

void Scheduler::compact() {
    if (_updating) {
        _dead = true;  // swept at the end of the update
        return;
    }
    _dead = false;
    std::vector<Node*>& toRelease = _toRelease;
    toRelease.clear();
    for (Target* t : _order) {
        auto& a = t->actions;
        size_t kept = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].live)
                a[kept++] = a[i];
            else
                bury(a[i]);
        }
        a.resize(kept);
        auto& c = t->callbacks;
        for (Callback& k : c)
            // Nobody is running it: its holder is kept, emptied, for the next named callback.
            if (!k.live && k.fn && k.fn.use_count() == 1 &&
                _spareFunctions.size() < kSpareFunctions) {
                auto fn = std::move(k.fn);
                *fn = nullptr;
                _spareFunctions.push_back(std::move(fn));
            }
        c.erase(std::remove_if(c.begin(), c.end(), [](auto& s) { return !s.live; }), c.end());
    }
    auto& order = _order;
    order.erase(std::remove_if(order.begin(), order.end(),
                               [&](Target* t) {
                                   if (!t->actions.empty() || !t->callbacks.empty()) return false;
                                   if (!t->gone) {
                                       t->node->_schedulerEntry = 0;
                                       if (t->retained) toRelease.push_back(t->node);
                                   }
                                   t->node = nullptr;
                                   _freeEntries.push_back(t->entry - 1);
                                   return true;
                               }),
                order.end());
    _withCallbacks.clear();
    for (Target* t : _order)
        if (!t->callbacks.empty()) _withCallbacks.push_back(t);
    // Only now, with the lists in order again: an action's end may let go of nodes, whose
    // end comes back here. The outermost sweep deletes what the inner ones add.
    if (!_burying) {
        _burying = true;
        for (size_t i = 0; i < _buried.size(); ++i) delete _buried[i];
        _buried.clear();
        for (size_t i = 0; i < _buriedKept.size(); ++i) _buriedKept[i].reset();
        _buriedKept.clear();
        _burying = false;
    }
    // The pool lets go at the end of the frame: a node whose last owner was
    // the scheduler must not vanish inside the call that stopped its action.
    for (Node* n : toRelease) n->releaseLater();
    toRelease.clear();
}

void Scheduler::bury(ActionSlot& slot) {
    if (slot.kept == kNotKept) {
        _buried.push_back(slot.action);
    } else {
        _buriedKept.push_back(std::move(_kept[slot.kept]));
        _freeKept.push_back(slot.kept);
    }
}

void Scheduler::retire(ActionSlot& slot, bool stopped) {
    slot.live = false;
    if (stopped) slot.action->markStopped();
    if (slot.kept != kNotKept) slot.action->unclaim();
}

bool Scheduler::addAction(Action* action, Node* target) {
    assert(action && target && "addAction needs an action and a node");
    if (action->isKept()) {
        log("action: a kept action is run through its shared pointer; not taken");
        return false;
    }
    if (!action->claim()) return false;
    return addSlot(action, nullptr, target);
}

bool Scheduler::addAction(std::shared_ptr<Action> action, Node* target) {
    assert(action && target && "addAction needs an action and a node");
    if (!action->isKept() && action->isClaimed()) {
        log("action: this action already has an owner; not kept as well");
        return false;
    }
    action->markKept();
    if (!action->claim()) return false;
    Action* raw = action.get();
    return addSlot(raw, std::move(action), target);
}

bool Scheduler::addSlot(Action* action, std::shared_ptr<Action> kept, Node* target) {
    uint32_t keptAt = kNotKept;
    if (kept) {
        if (_freeKept.empty()) {
            keptAt = uint32_t(_kept.size());
            _kept.push_back(std::move(kept));
        } else {
            keptAt = _freeKept.back();
            _freeKept.pop_back();
            _kept[keptAt] = std::move(kept);
        }
    }
    Target& t = targetFor(target);
    keepAlive(t);
    t.actions.push_back({action, _frame, keptAt, true});
    action->start(target);
    return true;
}

void Scheduler::removeAction(Action* action) {
    for (Target* t : _order)
        for (auto& s : t->actions)
            if (s.action == action && s.live) retire(s, true);
    compact();
}

void Scheduler::removeActionByTag(int tag, Node* target) {
    Target* t = find(target);
    if (!t) return;
    for (auto& s : t->actions)
        if (s.live && s.action->getTag() == tag) {
            retire(s, true);
            break;
        }
    compact();
}

void Scheduler::removeAllActions(Node* target) {
    Target* t = find(target);
    if (!t) return;
    for (auto& s : t->actions)
        if (s.live) retire(s, true);
    compact();
}

Action* Scheduler::getActionByTag(int tag, const Node* target) const {
    Target* t = find(target);
    if (!t) return nullptr;
    for (auto& s : t->actions)
        if (s.live && s.action->getTag() == tag) return s.action;
    return nullptr;
}

size_t Scheduler::runningActionCount(const Node* target) const {
    Target* t = find(target);
    if (!t) return 0;
    return static_cast<size_t>(
        std::count_if(t->actions.begin(), t->actions.end(), [](auto& s) { return s.live; }));
}

void Scheduler::startUpdates(Node* target) { schedule(target, std::string(), nullptr); }

void Scheduler::stopUpdates(Node* target) { unschedule(target, std::string()); }

bool Scheduler::isUpdating(const Node* target) const {
    return isScheduled(target, std::string());
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn) {
    Target& t = targetFor(target);
    keepAlive(t);
    for (auto& c : t.callbacks)
        if (c.live && c.key == key) {
            // Scheduling the same key again replaces the callback.
            c.live = false;
        }
    std::shared_ptr<std::function<void(float)>> shared;
    if (!key.empty() && !_spareFunctions.empty()) {
        shared = std::move(_spareFunctions.back());
        _spareFunctions.pop_back();
        *shared = std::move(fn);
    } else if (!key.empty()) {
        shared = std::make_shared<std::function<void(float)>>(std::move(fn));
    }
    t.callbacks.push_back({key, std::move(shared), _frame, true});
    // update() runs before named callbacks.
    if (key.empty() && !_updating) {
        auto isUpdate = [](const Callback& c) { return c.key.empty(); };
        auto last = t.callbacks.end() - 1;
        // Usually the rest is in order already: a rotate moves the new one in place without the
        // buffer a stable partition takes.
        if (std::is_partitioned(t.callbacks.begin(), last, isUpdate))
            std::rotate(std::partition_point(t.callbacks.begin(), last, isUpdate), last,
                        t.callbacks.end());
        else
            std::stable_partition(t.callbacks.begin(), t.callbacks.end(), isUpdate);
    }
    compact();
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    Target* t = find(target);
    if (!t) return;
    for (auto& c : t->callbacks)
        if (c.live && c.key == key) c.live = false;
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    Target* t = find(target);
    if (!t) return false;
    return std::any_of(t->callbacks.begin(), t->callbacks.end(),
                       [&](auto& c) { return c.live && c.key == key; });
}

void Scheduler::unscheduleAll(Node* target) {
    Target* t = find(target);
    if (!t) return;
    for (auto& c : t->callbacks) c.live = false;
    compact();
}

void Scheduler::forgetTarget(Node* target) {
    Target* t = find(target);
    if (!t) return;
    // Only reachable when a node dies while the scheduler still lists it,
    // which its reference should prevent; make the entry inert either way.
    for (auto& s : t->actions)
        if (s.live) retire(s, true);
    for (auto& c : t->callbacks) c.live = false;
    t->retained = false;
    t->gone = true;
    target->_schedulerEntry = 0;
    compact();
}

void Scheduler::reset() {
    for (Target* t : _order) {
        for (auto& s : t->actions)
            if (s.live) retire(s, true);
        for (auto& c : t->callbacks) c.live = false;
    }
    bool wasUpdating = _updating;
    _updating = false;
    compact();
    _updating = wasUpdating;
    _frame = 0;
}

}  // namespace engine

