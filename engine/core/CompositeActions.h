// Actions made of actions: sequence, spawn (side by side), repeat N times and
// repeat forever. Each owns its steps and passes unused time on (Action.h).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

class Sequence : public TimedAction {
public:
    // Sequence::create(a, b, c); null steps are skipped.
    template <typename... Steps>
    static Sequence* create(Steps*... steps) {
        return new Sequence(std::vector<TimedAction*>{steps...});
    }
    static Sequence* fromList(std::vector<TimedAction*> steps) {
        return new Sequence(std::move(steps));
    }
    void start(Node* target) override;
    double step(double dt) override;

private:
    explicit Sequence(std::vector<TimedAction*> steps);
    std::vector<std::unique_ptr<TimedAction>> _steps;
    size_t _current = 0;
};

class Together : public TimedAction {
public:
    template <typename... Steps>
    static Together* create(Steps*... steps) {
        return new Together(std::vector<TimedAction*>{steps...});
    }
    void start(Node* target) override;
    double step(double dt) override;

private:
    explicit Together(std::vector<TimedAction*> steps);
    std::vector<std::unique_ptr<TimedAction>> _steps;
    double _elapsed = 0;
};

class Repeat : public TimedAction {
public:
    static Repeat* create(TimedAction* inner, unsigned times) { return new Repeat(inner, times); }
    void start(Node* target) override;
    double step(double dt) override;

private:
    Repeat(TimedAction* inner, unsigned times);
    std::unique_ptr<TimedAction> _inner;
    unsigned _times, _count = 0;
};

// Never done. A round of zero length runs at most once a frame.
class Forever : public Action {
public:
    static Forever* create(TimedAction* inner) { return new Forever(inner); }
    void start(Node* target) override;
    double step(double dt) override;
    // Never, unless it was refused its step.
    bool isDone() const override { return !_inner; }

private:
    explicit Forever(TimedAction* inner);
    std::unique_ptr<TimedAction> _inner;
};

}  // namespace engine
