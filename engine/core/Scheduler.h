// Runs every node's per-frame callbacks and actions, once a frame: first all
// callbacks (update() before named ones, in the order they were scheduled),
// then all actions (in the order they were started). A node with running
// actions or callbacks is kept alive by the scheduler until they stop.
// See Action.h for the rule that anything started in frame N first runs in
// frame N + 1.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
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
    struct ActionSlot {
        Action* action;
        std::unique_ptr<Action> owned;  // one of the two holds it
        std::shared_ptr<Action> kept;
        uint64_t startFrame;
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
    bool addSlot(ActionSlot slot, Node* target);
    // Ends a slot's run; a kept action is handed back at once, so it can be run again.
    static void retire(ActionSlot& slot, bool stopped);

    uint64_t _frame = 0;
    bool _updating = false;
    bool _dead = false;  // an entry stopped since the last sweep
    std::unordered_map<const Node*, std::unique_ptr<Target>> _targets;
    std::vector<Target*> _order;  // insertion order, for determinism
    // The targets of _order that have callbacks, in the same order; rebuilt by every sweep.
    // Callbacks scheduled since then only run from the next frame on, so it is never short.
    std::vector<Target*> _withCallbacks;
    // Entries of targets that stopped, with their room, for the next node that starts something.
    std::vector<decltype(_targets)::node_type> _spare;
    std::vector<Node*> _toRelease;
    // The function holders of named callbacks that stopped, emptied, for the next one scheduled.
    std::vector<std::shared_ptr<std::function<void(float)>>> _spareFunctions;
};

}  // namespace engine
