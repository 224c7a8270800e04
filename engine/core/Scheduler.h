// Runs every node's per-frame callbacks and actions, once a frame: first all
// callbacks (update() before named ones, in the order they were scheduled),
// then all actions (in the order they were started). A node with running
// actions or callbacks is kept alive by the scheduler until they stop.
// See Action.h for the rule that anything started in frame N first runs in
// frame N + 1.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class Node;

class Scheduler {
public:
    static Scheduler& shared();
    Scheduler();

    // Starts a new frame; things started from here on wait for the next one.
    void beginFrame();
    // Runs this frame's callbacks, then its actions.
    void update(float dt);
    uint64_t frame() const { return _frame; }

    // False when the action already has an owner (see Action.h); it is then left alone.
    bool addAction(Action* action, Node* target);
    // A kept action: the caller keeps a share and may run it again once it has stopped or ended.
    bool addAction(std::shared_ptr<Action> action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t runningActionCount(const Node* target) const;

    void startUpdates(Node* target);
    void stopUpdates(Node* target);
    bool isUpdating(const Node* target) const;
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAll(Node* target);

    // Called by a node's destructor.
    void forgetTarget(Node* target);
    // Drops everything (tests and shutdown); nodes are let go of.
    void reset();

private:
    static constexpr uint32_t kNotKept = (1u << 30) - 1;
    static constexpr uint32_t kNone = ~0u;  // the end of a chain
    // A node's actions and callbacks are chains through two shared pools of slots, not lists
    // of their own: a node that turns costs its entry and one 24-byte slot, and a stopped slot
    // is reused by whichever node starts something next, so play never grows a list.
    struct ActionSlot {  // 16 bytes
        Action* action;
        uint32_t next;  // the node's next action, or kNone
        uint32_t kept : 30;  // the index of its share in _kept, or kNotKept: the slot owns it
        uint32_t live : 1;
        uint32_t fresh : 1;  // started since the frame began: first runs in the next frame
    };
    struct Callback {
        std::string key;  // empty for update()
        // Shared, so a running callback survives being unscheduled or replaced, without
        // copying the function (which allocates for larger captures) every frame.
        std::shared_ptr<std::function<void(float)>> fn;
        uint64_t startFrame;
        uint32_t next;
        bool live;
    };
    // A node's chain in one of the pools, in the order its slots were added: its first slot
    // (a node has a few, so adding one walks to the end rather than keeping the last).
    struct Chain {
        uint32_t first = kNone;
        bool empty() const { return first == kNone; }
    };
    struct Target {  // 24 bytes
        Node* node;
        uint32_t entry;  // its place in _entries, plus one (what the node keeps)
        Chain actions, callbacks;
        bool retained = false;
        bool gone = false;  // the node was destroyed; skip and drop
    };

    // This frame's callbacks, then its actions (update() around it).
    void runAll(float dt);
    Target& targetFor(Node* node);
    Target* find(const Node* node) const;
    void keepAlive(Target& t);
    void compact();
    bool addSlot(Action* action, std::shared_ptr<Action> kept, Node* target);
    // Ends a slot's run; a kept action is handed back at once, so it can be run again.
    static void retire(ActionSlot& slot, bool stopped);
    // Lets go of what a slot holds once it is swept: deletes the action it owns, or drops
    // the share of a kept one. Done after the sweep, as an action's end may release nodes.
    void bury(ActionSlot& slot);
    // A free slot of the pool (its room kept from the last use), put at the end of `chain`.
    template <typename Slot>
    static uint32_t append(std::vector<Slot>& pool, std::vector<uint32_t>& free, Chain& chain);
    // Takes the slots that are no longer live out of `chain` (in order), hands each to `drop`
    // and puts it back among the free ones.
    template <typename Slot, typename Drop>
    static void sweep(std::vector<Slot>& pool, std::vector<uint32_t>& free, Chain& chain,
                      Drop&& drop);
    // Moves a node's update() callbacks before its named ones, each kind in its own order.
    void updateFirst(Chain& chain);

    uint64_t _frame = 0;
    uint64_t _sweeps = 0;  // sweeps done; one inside update (a reset) ends that update
    bool _updating = false;
    bool _dead = false;  // an entry stopped since the last sweep
    // Every node with work has an entry; the node keeps its place (no lookup by address).
    // A deque, so entries stay where they are as others are added.
    std::deque<Target> _entries;
    std::vector<uint32_t> _freeEntries;  // places of entries whose node stopped
    std::vector<Target*> _order;         // insertion order, for determinism
    // The targets of _order that have callbacks, in the same order; rebuilt by every sweep.
    // Callbacks scheduled since then only run from the next frame on, so it is never short.
    std::vector<Target*> _withCallbacks;
    // The pools the chains run through, and their free slots.
    std::vector<ActionSlot> _actionSlots;
    std::vector<uint32_t> _freeActionSlots;
    std::vector<uint32_t> _freshActionSlots;  // the slots started since the frame began
    std::vector<Callback> _callbackSlots;
    std::vector<uint32_t> _freeCallbackSlots;
    // The shares of kept actions that are running, and the free places among them.
    std::vector<std::shared_ptr<Action>> _kept;
    std::vector<uint32_t> _freeKept;
    // What the sweep let go of, deleted after it.
    std::vector<Action*> _buried;
    std::vector<std::shared_ptr<Action>> _buriedKept;
    bool _burying = false;
    std::vector<Node*> _toRelease;
    // The function holders of named callbacks that stopped, emptied, for the next one scheduled.
    std::vector<std::shared_ptr<std::function<void(float)>>> _spareFunctions;
};

}  // namespace engine
