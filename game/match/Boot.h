// A leg's boot: five models, each with three colours of its own, and three
// wear stages.
#pragma once

#include "game/match/Outfit.h"
#include "game/match/OutfitPiece.h"

class Boot : public OutfitPiece {
public:
    static Boot* createRandom();
    static Boot* createWithTypeAndColor(BootType type, engine::Color4B color);
    virtual bool initWithTypeAndColor(BootType type, engine::Color4B color);

    BootType getBootType() const { return type; }
    engine::Color4B getBootColor() const { return color; }
    BootState getBootState() const { return state; }
    void setBootState(BootState s);

    BootState state = BOOT_STATE_0;
    BootType type = BOOT_TYPE_0;

private:
    Boot() = default;
};
