// A leg's trousers: five models, each with three colours of its own.
#pragma once

#include "game/match/Outfit.h"
#include "game/match/OutfitPiece.h"

class Pants : public OutfitPiece {
public:
    static Pants* createRandom();
    static Pants* createWithTypeAndColor(PantsType type, engine::Color4B color);
    virtual bool initWithTypeAndColor(PantsType type, engine::Color4B color);

    PantsType getPantsType() const { return type; }
    engine::Color4B getPantsColor() const { return color; }

    PantsType type = PANTS_TYPE_0;

private:
    Pants() = default;
};
