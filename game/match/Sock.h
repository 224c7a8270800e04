// A leg's sock: one of three colours, three wear stages.
#pragma once

#include "game/match/Outfit.h"
#include "game/match/OutfitPiece.h"

class Sock : public OutfitPiece {
public:
    static Sock* createRandom();
    static Sock* createWithColor(engine::Color4B color);
    virtual bool initWithColor(engine::Color4B color);

    engine::Color4B getSockColor() const { return color; }
    SockState getSockState() const { return state; }
    void setSockState(SockState s);

    SockState state = SOCK_STATE_0;

private:
    Sock() = default;
};
