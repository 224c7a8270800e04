/*
 * Keeps life points and their maximum; the clamp to exactly 0 in hitLife is what lets giveLife
 * recognise a beaten object.
 */
#include "game/match/Hittable.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void Hittable::setLife(float life) {
    _life = life;
    _maxLife = life;
}

void Hittable::hitLife(float damage) {
    engine::log("Hittable::hitLife");
    _life -= damage;
    if (_life < 0) _life = 0;
}

float Hittable::getPercentLifeLeft() const { return _life / (_maxLife / 100); }

void Hittable::giveLife() {
    if (_life == 0) _life = engine::Random::real(20, 50);
}
