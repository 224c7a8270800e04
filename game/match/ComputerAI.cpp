/*
 * Draws how hard the computer kicks, then tells whether the swing has reached the angles for that
 * choice. The decision is not kept here, so the caller holds it and passes it back in.
 */
#include "game/match/ComputerAI.h"

#include "engine/core/Random.h"

ComputerAI* ComputerAI::_instance = nullptr;

ComputerAI* ComputerAI::getInstance() {
    if (!_instance) {
        auto* ai = new ComputerAI;
        ai->init();  // cannot fail; the singleton lives for the process
        _instance = ai;
    }
    return _instance;
}

int ComputerAI::getDecisionForRockType(RockType type) const {
    return decisionForDraw(type, engine::Random::integer(0, 99));
}

int ComputerAI::decisionForDraw(RockType type, int r) {
    int t = static_cast<int>(type);
    // For type 10, a is 80 and b is 96: draws 0 to 79 are safe, 80 to 95 medium, 96 to 98 strong.
    int a = t + 70;
    int b = t <= 10 ? 96 : (t <= 18 ? 97 : 98);
    if (r < a) return SAFE;
    if (r < b) return MEDIUM;
    if (r < 99) return STRONG;
    return SAFE;  // the top draw plays safe, whatever the rock
}

bool ComputerAI::isInKickWindow(int decision, RockType type, float rotation) {
    using engine::Random;
    float t = static_cast<float>(type);
    float r = rotation;
    switch (decision) {
        case SAFE:
            // For type 10 the window opens between 7 and 8 and closes between 16 and 18.
            return t * 0.5f + Random::real(2, 3) <= r && r <= 20 - Random::real(2, 4);
        case MEDIUM:
            return 20 + Random::real(1, 3) < r && r <= 40 - t * 0.5f - Random::real(1, 3);
        case STRONG:
            return 40 + Random::real(1, 3) < r && r <= 60 - t * 0.5f - Random::real(1, 3);
        default:
            return false;
    }
}
