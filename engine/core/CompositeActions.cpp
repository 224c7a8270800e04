#include "engine/core/CompositeActions.h"

#include <algorithm>

namespace engine {

namespace {
double totalDuration(const std::vector<std::unique_ptr<TimedAction>>& steps) {
    double d = 0;
    for (auto& s : steps) d += s->getDuration();
    return d;
}
double longestDuration(const std::vector<std::unique_ptr<TimedAction>>& steps) {
    double d = 0;
    for (auto& s : steps) d = std::max(d, s->getDuration());
    return d;
}
template <typename T>
std::vector<std::unique_ptr<T>> own(const std::vector<T*>& raw) {
    std::vector<std::unique_ptr<T>> out;
    for (auto* p : raw)
        if (p && p->claim()) out.emplace_back(p);
    return out;
}
// The one inner step of a repeat or an eased step, or null when it has an owner already.
template <typename T>
T* take(T* inner) {
    return inner && inner->claim() ? inner : nullptr;
}
}  // namespace

// -- Sequence -------------------------------------------------------------------

Sequence::Sequence(std::vector<TimedAction*> steps) : TimedAction(0), _steps(own(steps)) {
    _duration = totalDuration(_steps);
}

void Sequence::start(Node* target) {
    Action::start(target);
    _duration = totalDuration(_steps);  // a kept wait inside may have a new length
    _current = 0;
    if (_steps.empty()) return;
    _steps[0]->start(target);
}

double Sequence::step(double dt) {
    if (_done) return dt;
    if (_steps.empty()) {
        _done = true;
        return dt;
    }
    double remaining = dt;
    while (true) {
        TimedAction* current = _steps[_current].get();
        double left = current->step(remaining);
        // A step may stop this very action (a call back that stops all
        // actions of the node): go no further.
        if (_stopped) return 0;
        if (!current->isDone()) return 0;
        remaining = left;
        if (++_current == _steps.size()) {
            _done = true;
            return remaining;
        }
        _steps[_current]->start(_target);
    }
}

// -- Together ----------------------------------------------------------------------

Together::Together(std::vector<TimedAction*> steps) : TimedAction(0), _steps(own(steps)) {
    _duration = longestDuration(_steps);
}

void Together::start(Node* target) {
    Action::start(target);
    _elapsed = 0;
    for (auto& s : _steps) s->start(target);
}

double Together::step(double dt) {
    if (_done) return dt;
    _elapsed += dt;
    bool all = true;
    for (auto& s : _steps) {
        if (!s->isDone()) s->step(dt);
        if (_stopped) return 0;
        all = all && s->isDone();
    }
    if (!all) return 0;
    _done = true;
    return std::max(0.0, _elapsed - _duration);
}

// -- Repeat ---------------------------------------------------------------------

Repeat::Repeat(TimedAction* inner, unsigned times)
    : TimedAction(inner && !inner->isClaimed() ? inner->getDuration() * times : 0),
      _inner(take(inner)),
      _times(_inner ? times : 0) {}

void Repeat::start(Node* target) {
    Action::start(target);
    _count = 0;
    if (_inner) _inner->start(target);
    if (_times == 0) _done = true;
}

double Repeat::step(double dt) {
    if (_done) return dt;
    double remaining = dt;
    while (true) {
        double left = _inner->step(remaining);
        if (_stopped) return 0;
        if (!_inner->isDone()) return 0;
        remaining = left;
        if (++_count == _times) {
            _done = true;
            return remaining;
        }
        _inner->start(_target);
        // Go on with what is left, even nothing: a round that opens with an
        // instant step runs it in this frame. Zero-length rounds wait.
        if (_inner->getDuration() <= kTimeEpsilon) return 0;
    }
}

// -- Forever --------------------------------------------------------------

Forever::Forever(TimedAction* inner) : _inner(take(inner)) {}

void Forever::start(Node* target) {
    Action::start(target);
    if (_inner) _inner->start(target);
}

double Forever::step(double dt) {
    if (!_inner) {  // refused its step: nothing to repeat
        _done = true;
        return dt;
    }
    double remaining = dt;
    // A zero-length round would loop without end; allow one per frame.
    bool zeroLength = _inner->getDuration() <= kTimeEpsilon;
    for (int rounds = 0; rounds < 10000; ++rounds) {
        double left = _inner->step(remaining);
        if (_stopped) return 0;
        if (!_inner->isDone()) return 0;
        remaining = left;
        _inner->start(_target);
        if (zeroLength) return 0;
    }
    return 0;
}

}  // namespace engine
