/*
 * Chooses a boot's model and colour and builds the picture names that show its wear stage;
 * setBootState records the stage and swaps both pictures together.
 */
#include "game/match/Boot.h"

#include <string>

#include "engine/core/Random.h"
#include "game/progress/QMColorManager.h"

namespace {
std::string frame(int type, const char* part, int state) {
    return "boot_" + std::to_string(type) + "_" + part + "_" + std::to_string(state) + ".png";
}
}  // namespace

Boot* Boot::createRandom() {
    int type = engine::Random::integer(0, 4);
    // Colour numbers run in tens per model from 1020, with three used in each ten: model 3 draws
    // 1050, 1051 or 1052.
    auto color = static_cast<QMColor>(1020 + 10 * type + engine::Random::integer(0, 2));
    return createWithTypeAndColor(static_cast<BootType>(type), QMColorManager::getColor4B(color));
}

Boot* Boot::createWithTypeAndColor(BootType type, engine::Color4B color) {
    return engine::makeFloating(new Boot,
                                [&](Boot* b) { return b->initWithTypeAndColor(type, color); });
}

bool Boot::initWithTypeAndColor(BootType t, engine::Color4B c) {
    state = BOOT_STATE_0;
    type = t;
    return initPictures(frame(t, "bg", 0), frame(t, "ol", 0), c);
}

void Boot::setBootState(BootState s) {
    state = s;
    showPictures(frame(type, "bg", s), frame(type, "ol", s));
}
