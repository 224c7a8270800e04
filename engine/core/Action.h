// Timed actions on nodes, and the rule for when they run.
//
// Timing rule (the same for actions and per-frame callbacks): anything
// started during frame N — in a task, a touch handler, a callback, another
// action, or between frames in a test — is first advanced in frame N + 1.
// A frame advances it by that frame's dt, so a 0.5 s action started in frame
// N completes in frame N + 30 at 60 frames a second: the frame in which 0.5 s
// have accumulated since it started. Times are compared with a tolerance of
// 1e-6 s, so 30 frames of 1/60 s make exactly 0.5 s.
//
// A finished step hands its unused time to the next step of a sequence (and
// to the next round of a repeat), so "move 0.2 s then fade 0.1 s" ends at
// 0.3 s whatever the frame rate, and instant steps (call back, show, hide)
// that follow a finished step run in the same frame.
//
// Ownership, and what may dangle:
// - An action has exactly one owner: the scheduler, for the node that runs it, or the
//   composite (sequence, together, repeat, forever, eased) that holds it as a step. Create it
//   with its create() and hand it over at once; keep no pointer to it beyond the frame, except
//   to stop it. Handing an action that already has an owner to a second node or composite is
//   refused with an "action:" log line (the first owner keeps it).
// - While a node has running actions or per-frame callbacks, the scheduler keeps the node
//   alive, so an action's own node (its target) is valid in every step, even one that removes
//   the node from its parent.
// - A call-back step that touches another node than the one it runs on names that node as its
//   owner (Call::create(owner, fn)): it holds only a weak handle to it, and does nothing once
//   the owner is gone.
#pragma once

#include <cstdint>

#include "engine/core/BlockPool.h"

namespace engine {

class Node;

class Action {
public:
    // Actions are made in the block pool: a turning sprite's Forever and RotateBy cost their
    // own 88 bytes and no heap headers.
    ENGINE_POOLED_OBJECTS
    static constexpr double kTimeEpsilon = 1e-6;

    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Binds to the target and resets progress; also used to restart.
    virtual void start(Node* target);
    // Advances by dt seconds. Returns the time left over once the action has
    // finished within this step (0 otherwise).
    virtual double step(double dt) = 0;
    virtual bool isDone() const { return _done; }

    Node* getTarget() const { return _target; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

    // Takes the action for a node or a composite. False (and an "action:" log line) when it has
    // an owner already: one action, one owner.
    bool claim();
    bool isClaimed() const { return _claimed; }
    // A kept action (Node::run with a shared pointer) is handed back when it stops or ends, so
    // its keeper can run it again without making a new one.
    void unclaim() { _claimed = false; }
    void markKept() { _kept = true; }
    bool isKept() const { return _kept; }

    // Set when the action is stopped from outside (stopAllActions and the
    // like) while it may be running; composites stop stepping at once.
    void markStopped() { _stopped = true; }
    bool wasStopped() const { return _stopped; }

protected:
    Action() = default;
    Node* _target = nullptr;
    bool _done = false;
    bool _stopped = false;
    bool _claimed = false;
    bool _kept = false;
    int _tag = -1;
};

// An action with a known duration (0 for instant ones).
class TimedAction : public Action {
public:
    double getDuration() const { return _duration; }

protected:
    explicit TimedAction(double duration) : _duration(duration < 0 ? 0 : duration) {}
    double _duration;
};

// Runs for its duration, mapping progress 0..1 to the target through update().
class Tween : public TimedAction {
public:
    void start(Node* target) override;
    double step(double dt) override;
    // progress: 0 at the start, 1 at the end (easing may overshoot).
    virtual void update(float progress) = 0;
    double getElapsed() const { return _elapsed; }
    // A kept tween (see Node::run) may be given another length before it starts again.
    void setDuration(double duration) { _duration = duration < 0 ? 0 : duration; }

protected:
    explicit Tween(double duration) : TimedAction(duration) {}
    double _elapsed = 0;
};

// Happens at once when reached; all of the step's time is left over.
class InstantAction : public TimedAction {
public:
    double step(double dt) override;

protected:
    InstantAction() : TimedAction(0) {}
    virtual void execute() = 0;
};

}  // namespace engine
