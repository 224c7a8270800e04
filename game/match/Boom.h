// The comic hit burst: a burst shape, its outline and a word, popping up for
// a moment whenever a leg or the rock takes a hit. Invisible between hits.
#pragma once

#include <memory>

#include "engine/core/IntervalActions.h"
#include "engine/render/Sprite.h"

class Boom : public engine::Sprite {
public:
    static Boom* create();
    bool init() override;

    // New random art, then the pop-up once (wait 0.05–0.1 s, pop in, hold,
    // pop out: under half a second). notMirrored is false inside the
    // mirrored right leg, so the two flips cancel on screen.
    void showRandom(bool notMirrored);

    engine::Sprite* outlineSprite = nullptr;
    engine::Sprite* textSprite = nullptr;

private:
    Boom() = default;

    // The pop-ups of the burst, its outline and its word, made at the first hit and run again
    // at every hit after it with a new delay.
    std::shared_ptr<engine::Action> _popUps[3];
    engine::Wait* _delays[3] = {};
};
