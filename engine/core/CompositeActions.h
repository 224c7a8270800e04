// Actions made of actions: sequence, spawn (side by side), repeat N times and
// repeat forever. Each owns its steps and passes unused time on (Action.h).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

class Sequence : public FiniteTimeAction {
public:
    // Sequence::create(a, b, c); null steps are skipped.
    template <typename... Steps>
    static Sequence* create(Steps*... steps) {
        return new Sequence(std::vector<FiniteTimeAction*>{steps...});
    }
    static Sequence* createWithVector(std::vector<FiniteTimeAction*> steps) {
        return new Sequence(std::move(steps));
    }
    void startWithTarget(Node* target) override;
    double step(double dt) override;

private:
    explicit Sequence(std::vector<FiniteTimeAction*> steps);
    std::vector<std::unique_ptr<FiniteTimeAction>> _steps;
    size_t _current = 0;
};

class Spawn : public FiniteTimeAction {
public:
    template <typename... Steps>
    static Spawn* create(Steps*... steps) {
        return new Spawn(std::vector<FiniteTimeAction*>{steps...});
    }
    void startWithTarget(Node* target) override;
    double step(double dt) override;

private:
    explicit Spawn(std::vector<FiniteTimeAction*> steps);
    std::vector<std::unique_ptr<FiniteTimeAction>> _steps;
    double _elapsed = 0;
};

class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* inner, unsigned times) { return new Repeat(inner, times); }
    void startWithTarget(Node* target) override;
    double step(double dt) override;

private:
    Repeat(FiniteTimeAction* inner, unsigned times);
    std::unique_ptr<FiniteTimeAction> _inner;
    unsigned _times, _count = 0;
};

// Never done. A round of zero length runs at most once a frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* inner) { return new RepeatForever(inner); }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(FiniteTimeAction* inner) : _inner(inner) {}
    std::unique_ptr<FiniteTimeAction> _inner;
};

}  // namespace engine
