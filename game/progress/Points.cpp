#include "game/progress/Points.h"

#include "engine/services/KeyValueStore.h"

namespace Quillmoor {

int Points::BEST = 0;
int Points::GAME_SESSION_POINTS = 0;

void Points::initNewGameSession() {
    BEST = engine::KeyValueStore::shared().getIntegerForKey(kBestKey, 0);
    GAME_SESSION_POINTS = 0;
}

bool Points::isNewBest() {
    if (BEST >= GAME_SESSION_POINTS) return false;
    BEST = GAME_SESSION_POINTS;
    engine::KeyValueStore::shared().setIntegerForKey(kBestKey, BEST);
    return true;
}

int Points::getBest() {
    BEST = engine::KeyValueStore::shared().getIntegerForKey(kBestKey, 0);
    return BEST;
}

}  // namespace Quillmoor
