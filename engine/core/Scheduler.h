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
    void beginFrame() { ++_frame; }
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
    static constexpr uint32_t kNotKept = ~0u;
    // 24 bytes: a scene of thousands of turning sprites has one per sprite.
    struct ActionSlot {
        Action* action;
        uint64_t startFrame;
        uint32_t kept;  // the index of its share in _kept, or kNotKept: the slot owns it
        bool live;
    };
    struct Callback {
        std::string key;  // empty for update()
        // Shared, so a running callback survives being unscheduled or replaced, without
        // copying the function (which allocates for larger captures) every frame.
        std::shared_ptr<std::function<void(float)>> fn;
        uint64_t startFrame;
        bool live;
    };
    struct Target {
        Node* node;
        uint32_t entry;  // its place in _entries, plus one (what the node keeps)
        bool retained = false;
        bool gone = false;  // the node was destroyed; skip and drop
        std::vector<ActionSlot> actions;
        std::vector<Callback> callbacks;
        bool hasLive() const;
    };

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

    uint64_t _frame = 0;
    bool _updating = false;
    bool _dead = false;  // an entry stopped since the last sweep
    // Every node with work has an entry; the node keeps its place (no lookup by address).
    // A deque, so entries stay where they are as others are added.
    std::deque<Target> _entries;
    std::vector<uint32_t> _freeEntries;  // places of entries whose node stopped, with their room
    std::vector<Target*> _order;         // insertion order, for determinism
    // The targets of _order that have callbacks, in the same order; rebuilt by every sweep.
    // Callbacks scheduled since then only run from the next frame on, so it is never short.
    std::vector<Target*> _withCallbacks;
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
