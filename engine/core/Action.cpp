/*
 * Tracks an action's progress. start() resets the flags, and step() spends time and returns what
 * is left; once done, step() hands back its whole dt.
 */
#include "engine/core/Action.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

bool Action::claim() {
    if (_claimed) {
        log("action: this action already has an owner (a node or a sequence); not taken twice");
        return false;
    }
    _claimed = true;
    return true;
}

void Action::start(Node* target) {
    _target = target;
    _done = false;
    _stopped = false;  // a kept action runs again after being stopped
}

void Tween::start(Node* target) {
    Action::start(target);
    _elapsed = 0;
}

double Tween::step(double dt) {
    if (_done) return dt;
    _elapsed += dt;
    // A zero duration ends here too, so the division below never sees 0.
    if (_elapsed >= _duration - kTimeEpsilon) {
        update(1.0f);
        _done = true;
        return std::max(0.0, _elapsed - _duration);
    }
    update(static_cast<float>(_elapsed / _duration));
    return 0;
}

double InstantAction::step(double dt) {
    if (_done) return dt;
    // Set before execute(), so a nested step returns without running it twice.
    _done = true;
    execute();
    return dt;
}

}  // namespace engine
