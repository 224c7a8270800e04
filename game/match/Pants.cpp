/*
 * Makes trousers whose model number picks the picture names and, for random ones, the colour
 * range.
 */
#include "game/match/Pants.h"

#include <string>

#include "engine/core/Random.h"
#include "game/progress/QMColorManager.h"

Pants* Pants::createRandom() {
    int type = engine::Random::integer(0, 4);
    // Ten numbers apart per model: type 3 with a roll of 2 gives 1232.
    auto color = static_cast<QMColor>(1200 + 10 * type + engine::Random::integer(0, 2));
    return createWithTypeAndColor(static_cast<PantsType>(type), QMColorManager::getColor4B(color));
}

Pants* Pants::createWithTypeAndColor(PantsType type, engine::Color4B color) {
    return engine::makeFloating(new Pants,
                                [&](Pants* p) { return p->initWithTypeAndColor(type, color); });
}

bool Pants::initWithTypeAndColor(PantsType t, engine::Color4B c) {
    type = t;
    // The enum converts to its number: type 2 loads pants_2_bg.png and pants_2_ol.png.
    std::string base = "pants_" + std::to_string(t);
    return initPictures(base + "_bg.png", base + "_ol.png", c);
}
