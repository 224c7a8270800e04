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
    constexpr size_t kTargets = 256, kActions = 1024, kCallbacks = 256;
    _order.reserve(kTargets);
    _withCallbacks.reserve(kTargets);
    _freeEntries.reserve(kTargets);
    _toRelease.reserve(kTargets);
    _actionSlots.reserve(kActions);
    _freeActionSlots.reserve(kActions);
    _freshActionSlots.reserve(kActions);
    _callbackSlots.reserve(kCallbacks);
    _freeCallbackSlots.reserve(kCallbacks);
    _buried.reserve(kTargets);
    // A few holders ready from the start: the first named callbacks a screen schedules in play
    // take one instead of making it.
    _spareFunctions.reserve(kSpareFunctions);
    for (size_t i = 0; i < kSpareFunctions / 4; ++i)
        _spareFunctions.push_back(std::make_shared<std::function<void(float)>>());
}

void Scheduler::beginFrame() {
    ++_frame;
    // What was started before this frame runs in it.
    for (uint32_t k : _freshActionSlots) _actionSlots[k].fresh = false;
    _freshActionSlots.clear();
    // A scene of many turning sprites starts them all at once: the list keeps a busy frame's
    // room, not that scene's.
    constexpr size_t kKeep = 4096;
    if (_freshActionSlots.capacity() > 2 * kKeep) {
        std::vector<uint32_t>().swap(_freshActionSlots);
        _freshActionSlots.reserve(kKeep);
    }
}

template <typename Slot>
uint32_t Scheduler::append(std::vector<Slot>& pool, std::vector<uint32_t>& free, Chain& chain) {
    uint32_t k;
    if (!free.empty()) {
        k = free.back();
        free.pop_back();
    } else {
        k = uint32_t(pool.size());
        pool.emplace_back();
    }
    pool[k].next = kNone;
    uint32_t* link = &chain.first;
    while (*link != kNone) link = &pool[*link].next;
    *link = k;
    return k;
}

template <typename Slot, typename Drop>
void Scheduler::sweep(std::vector<Slot>& pool, std::vector<uint32_t>& free, Chain& chain,
                      Drop&& drop) {
    uint32_t previous = kNone;
    for (uint32_t k = chain.first; k != kNone;) {
        Slot& slot = pool[k];
        const uint32_t next = slot.next;
        if (slot.live) {
            previous = k;
        } else {
            (previous == kNone ? chain.first : pool[previous].next) = next;
            drop(slot);
            // A loop still walking this chain (a reset inside a step) ends here.
            slot.next = kNone;
            free.push_back(k);
        }
        k = next;
    }
}

void Scheduler::updateFirst(Chain& chain) {
    // Two chains, update() callbacks and named ones, joined again: a stable partition.
    uint32_t updates = kNone, named = kNone;
    uint32_t *updatesEnd = &updates, *namedEnd = &named;
    for (uint32_t k = chain.first; k != kNone;) {
        const uint32_t next = _callbackSlots[k].next;
        uint32_t*& end = _callbackSlots[k].key.empty() ? updatesEnd : namedEnd;
        *end = k;
        end = &_callbackSlots[k].next;
        _callbackSlots[k].next = kNone;
        k = next;
    }
    *updatesEnd = named;
    chain.first = updates;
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
    }
    t->node = node;
    t->actions = {};
    t->callbacks = {};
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
    runAll(dt);
    _updating = false;
    // Most frames nothing stops: skip the sweep over every target.
    if (_dead) compact();
}

void Scheduler::runAll(float dt) {
    const uint64_t frame = _frame, sweeps = _sweeps;
    // Index loops: callbacks and actions may add targets and slots (the pools may move).
    for (size_t i = 0; i < _withCallbacks.size(); ++i) {
        Target* t = _withCallbacks[i];
        if (t->gone || t->node->isPaused()) continue;
        for (uint32_t k = t->callbacks.first; k != kNone; k = _callbackSlots[k].next) {
            const Callback& c = _callbackSlots[k];
            if (!c.live || c.startFrame >= frame) continue;
            if (c.key.empty()) {
                t->node->update(dt);
            } else {
                auto fn = c.fn;  // the callback may unschedule itself
                (*fn)(dt);
            }
            if (_sweeps != sweeps) return;  // reset from inside: nothing is left to run
            if (t->gone) break;
        }
    }
    for (size_t i = 0; i < _order.size(); ++i) {
        Target* t = _order[i];
        if (t->gone || t->node->isPaused()) continue;
        for (uint32_t k = t->actions.first; k != kNone; k = _actionSlots[k].next) {
            // A reference would not survive an action that starts another.
            const ActionSlot& slot = _actionSlots[k];
            if (!slot.live || slot.fresh) continue;
            Action* action = slot.action;
            action->step(dt);
            if (_sweeps != sweeps) return;
            if (t->gone) break;
            if (action->isDone() && _actionSlots[k].live) {
                retire(_actionSlots[k], false);
                _dead = true;
            }
        }
    }
}

void Scheduler::compact() {
    if (_updating) {
        _dead = true;  // swept at the end of the update
        return;
    }
    _dead = false;
    ++_sweeps;
    std::vector<Node*>& toRelease = _toRelease;
    toRelease.clear();
    for (Target* t : _order) {
        sweep(_actionSlots, _freeActionSlots, t->actions, [this](ActionSlot& s) {
            bury(s);
            s.action = nullptr;
        });
        sweep(_callbackSlots, _freeCallbackSlots, t->callbacks, [this](Callback& c) {
            // Nobody is running it: its holder is kept, emptied, for the next named callback.
            if (c.fn && c.fn.use_count() == 1 && _spareFunctions.size() < kSpareFunctions) {
                *c.fn = nullptr;
                _spareFunctions.push_back(std::move(c.fn));
            }
            c.fn.reset();
            c.key.clear();
        });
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
    const uint32_t k = append(_actionSlots, _freeActionSlots, t.actions);
    ActionSlot& slot = _actionSlots[k];
    slot.action = action;
    slot.live = true;
    slot.fresh = true;
    slot.kept = keptAt;
    _freshActionSlots.push_back(k);
    action->start(target);
    return true;
}

void Scheduler::removeAction(Action* action) {
    for (Target* t : _order)
        for (uint32_t k = t->actions.first; k != kNone; k = _actionSlots[k].next)
            if (_actionSlots[k].action == action && _actionSlots[k].live)
                retire(_actionSlots[k], true);
    compact();
}

void Scheduler::removeActionByTag(int tag, Node* target) {
    Target* t = find(target);
    if (!t) return;
    for (uint32_t k = t->actions.first; k != kNone; k = _actionSlots[k].next) {
        ActionSlot& s = _actionSlots[k];
        if (s.live && s.action->getTag() == tag) {
            retire(s, true);
            break;
        }
    }
    compact();
}

void Scheduler::removeAllActions(Node* target) {
    Target* t = find(target);
    if (!t) return;
    for (uint32_t k = t->actions.first; k != kNone; k = _actionSlots[k].next)
        if (_actionSlots[k].live) retire(_actionSlots[k], true);
    compact();
}

Action* Scheduler::getActionByTag(int tag, const Node* target) const {
    Target* t = find(target);
    if (!t) return nullptr;
    for (uint32_t k = t->actions.first; k != kNone; k = _actionSlots[k].next) {
        const ActionSlot& s = _actionSlots[k];
        if (s.live && s.action->getTag() == tag) return s.action;
    }
    return nullptr;
}

size_t Scheduler::runningActionCount(const Node* target) const {
    Target* t = find(target);
    if (!t) return 0;
    size_t count = 0;
    for (uint32_t k = t->actions.first; k != kNone; k = _actionSlots[k].next)
        count += _actionSlots[k].live;
    return count;
}

void Scheduler::startUpdates(Node* target) { schedule(target, std::string(), nullptr); }

void Scheduler::stopUpdates(Node* target) { unschedule(target, std::string()); }

bool Scheduler::isUpdating(const Node* target) const {
    return isScheduled(target, std::string());
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn) {
    Target& t = targetFor(target);
    keepAlive(t);
    for (uint32_t k = t.callbacks.first; k != kNone; k = _callbackSlots[k].next) {
        Callback& c = _callbackSlots[k];
        // Scheduling the same key again replaces the callback.
        if (c.live && c.key == key) c.live = false;
    }
    std::shared_ptr<std::function<void(float)>> shared;
    if (!key.empty() && !_spareFunctions.empty()) {
        shared = std::move(_spareFunctions.back());
        _spareFunctions.pop_back();
        *shared = std::move(fn);
    } else if (!key.empty()) {
        shared = std::make_shared<std::function<void(float)>>(std::move(fn));
    }
    Callback& c = _callbackSlots[append(_callbackSlots, _freeCallbackSlots, t.callbacks)];
    c.key = key;  // into the slot's own string, whose room a reused slot keeps
    c.fn = std::move(shared);
    c.startFrame = _frame;
    c.live = true;
    // update() runs before named callbacks (one scheduled while a frame runs waits for the
    // next change of the node's callbacks to move up).
    if (key.empty() && !_updating) updateFirst(t.callbacks);
    compact();
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    Target* t = find(target);
    if (!t) return;
    for (uint32_t k = t->callbacks.first; k != kNone; k = _callbackSlots[k].next) {
        Callback& c = _callbackSlots[k];
        if (c.live && c.key == key) c.live = false;
    }
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    Target* t = find(target);
    if (!t) return false;
    for (uint32_t k = t->callbacks.first; k != kNone; k = _callbackSlots[k].next) {
        const Callback& c = _callbackSlots[k];
        if (c.live && c.key == key) return true;
    }
    return false;
}

void Scheduler::unscheduleAll(Node* target) {
    Target* t = find(target);
    if (!t) return;
    for (uint32_t k = t->callbacks.first; k != kNone; k = _callbackSlots[k].next)
        _callbackSlots[k].live = false;
    compact();
}

void Scheduler::forgetTarget(Node* target) {
    Target* t = find(target);
    if (!t) return;
    // Only reachable when a node dies while the scheduler still lists it,
    // which its reference should prevent; make the entry inert either way.
    for (uint32_t k = t->actions.first; k != kNone; k = _actionSlots[k].next)
        if (_actionSlots[k].live) retire(_actionSlots[k], true);
    for (uint32_t k = t->callbacks.first; k != kNone; k = _callbackSlots[k].next)
        _callbackSlots[k].live = false;
    t->retained = false;
    t->gone = true;
    target->_schedulerEntry = 0;
    compact();
}

void Scheduler::reset() {
    for (Target* t : _order) {
        for (uint32_t k = t->actions.first; k != kNone; k = _actionSlots[k].next)
            if (_actionSlots[k].live) retire(_actionSlots[k], true);
        for (uint32_t k = t->callbacks.first; k != kNone; k = _callbackSlots[k].next)
            _callbackSlots[k].live = false;
    }
    bool wasUpdating = _updating;
    _updating = false;
    compact();
    _updating = wasUpdating;
    _frame = 0;
}

}  // namespace engine
