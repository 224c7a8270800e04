// Actions that happen at once when reached: call back, show, hide, toggle
// visibility, and remove the target from its parent.
#pragma once

#include <functional>

#include "engine/core/Action.h"

namespace engine {

class Call : public InstantAction {
public:
    static Call* create(std::function<void()> fn) { return new Call(std::move(fn)); }

protected:
    void execute() override;

private:
    explicit Call(std::function<void()> fn) : _fn(std::move(fn)) {}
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
