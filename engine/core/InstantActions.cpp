/*
 * Applies each instant action to its target, except Call, which runs a stored function instead.
 */
#include "engine/core/InstantActions.h"

#include "engine/core/Node.h"

namespace engine {

void Call::execute() {
    // wasSet() tells a call made without an owner, which still runs, from one whose owner has
    // died.
    if (_owner.wasSet() && !_owner) return;  // its owner is gone
    if (_fn) _fn();
}

void Show::execute() { _target->setVisible(true); }
void Hide::execute() { _target->setVisible(false); }
void ToggleVisibility::execute() { _target->setVisible(!_target->isVisible()); }
void RemoveSelf::execute() { _target->removeFromParent(true); }

}  // namespace engine
