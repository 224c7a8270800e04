/*
 * Builds a sock from two pictures whose frame names carry the same wear stage number, and swaps
 * both together when the stage changes.
 */
#include "game/match/Sock.h"

#include <string>

#include "engine/core/Random.h"
#include "game/progress/QMColorManager.h"

namespace {
std::string artFrame(int state) { return "sock_bg_" + std::to_string(state) + ".png"; }
std::string lineFrame(int state) { return "sock_ol_" + std::to_string(state) + ".png"; }
}  // namespace

Sock* Sock::createRandom() {
    // The draw is added to the first sock colour, so 2 gives QMCOLOR_SOCK_1 + 2; the three sock
    // colours must stay consecutive in the enum.
    auto color = static_cast<QMColor>(QMCOLOR_SOCK_1 + engine::Random::integer(0, 2));
    return createWithColor(QMColorManager::getColor4B(color));
}

Sock* Sock::createWithColor(engine::Color4B color) {
    return engine::makeFloating(new Sock, [&](Sock* s) { return s->initWithColor(color); });
}

bool Sock::initWithColor(engine::Color4B c) {
    state = SOCK_STATE_0;
    return initPictures(artFrame(0), lineFrame(0), c);
}

void Sock::setSockState(SockState s) {
    state = s;
    showPictures(artFrame(s), lineFrame(s));
}
