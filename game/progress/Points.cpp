/*
 * Counts the session's score in memory and writes to the store only when the best is beaten.
 */
#include "game/progress/Points.h"

#include "engine/services/Prefs.h"
#include "game/progress/SaveWarning.h"

namespace Quillmoor {

int Points::BEST = 0;
int Points::GAME_SESSION_POINTS = 0;

void Points::initNewGameSession() {
    BEST = engine::Prefs::shared().getInt(kBestKey, 0);
    GAME_SESSION_POINTS = 0;
}

bool Points::isNewBest() {
    // With a best of 40, a session of 40 stops here, while 41 is stored.
    if (BEST >= GAME_SESSION_POINTS) return false;
    BEST = GAME_SESSION_POINTS;
    if (!engine::Prefs::shared().setInt(kBestKey, BEST)) SaveWarning::saveFailed();
    return true;
}

int Points::getBest() {
    BEST = engine::Prefs::shared().getInt(kBestKey, 0);
    return BEST;
}

}  // namespace Quillmoor
