/*
 * Each action records the target's current value in start() and has update() work out the value
 * for fraction t from that record, not from the previous frame. Errors therefore do not build up,
 * but start() must come before update().
 */
#include "engine/core/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Rounds, then clamps, because an overshooting ease can pass the ends: 270 becomes 255 instead of
// wrapping to 14.
uint8_t channel(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

void MoveTo::start(Node* target) {
    Tween::start(target);
    _start = target->getPosition();
    _delta = _relative ? _value : _value - _start;
}

void MoveTo::update(float t) { _target->setPosition(_start + _delta * t); }

void ScaleTo::start(Node* target) {
    Tween::start(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    // Relative ends are factors, resolved here against the scale found at the start.
    _toX = _relative ? _startX * _endX : _endX;
    _toY = _relative ? _startY * _endY : _endY;
}

void ScaleTo::update(float t) {
    _target->setScale(lerp(_startX, _toX, t), lerp(_startY, _toY, t));
}

void RotateTo::start(Node* target) {
    Tween::start(target);
    _start = target->getRotation();
    _delta = _relative ? _value : _value - _start;
}

void RotateTo::update(float t) { _target->setRotation(_start + _delta * t); }

void FadeTo::start(Node* target) {
    Tween::start(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) { _target->setOpacity(channel(lerp(_from, _to, t))); }

void TintTo::start(Node* target) {
    Tween::start(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    _target->setColor({channel(lerp(_from.r, _to.r, t)), channel(lerp(_from.g, _to.g, t)),
                       channel(lerp(_from.b, _to.b, t))});
}

void TintBy::start(Node* target) {
    Tween::start(target);
    _from = target->getColor();
}

void TintBy::update(float t) {
    // From 60 with an amount of -100, t = 0.5 gives 10 and t = 1 gives 0.
    _target->setColor({channel(_from.r + _dr * t), channel(_from.g + _dg * t),
                       channel(_from.b + _db * t)});
}

}  // namespace engine
