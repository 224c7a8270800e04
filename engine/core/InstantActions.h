// Actions that happen at once when reached: call back, show, hide, toggle
// visibility, and remove the target from its parent.
#pragma once

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

// Calls a function when reached. A function that touches a node other than the one the
// action runs on names that node as its owner: the step then does nothing once the owner is
// gone (the capture would dangle). Capture `this` only together with `owner == this`.
class Call : public InstantAction {
public:
    static Call* create(std::function<void()> fn) { return new Call(nullptr, std::move(fn)); }
    static Call* create(Node* owner, std::function<void()> fn) {
        return new Call(owner, std::move(fn));
    }

protected:
    void execute() override;

private:
    Call(Node* owner, std::function<void()> fn) : _owner(owner), _fn(std::move(fn)) {}
    Weak<Node> _owner;
    std::function<void()> _fn;
};

class Show : public InstantAction {
public:
    static Show* create() { return new Show; }

protected:
    void execute() override;
};

class Hide : public InstantAction {
public:
    static Hide* create() { return new Hide; }

protected:
    void execute() override;
};

class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create() { return new ToggleVisibility; }

protected:
    void execute() override;
};

// Removes the target (with clean-up) at the end of the frame's action pass.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create() { return new RemoveSelf; }

protected:
    void execute() override;
};

}  // namespace engine
