/*
 * Gives each call an empty body that reads none of its arguments, so any id, null included, is
 * accepted without effect.
 */
#include "game/bridge/AppleGameCenter.h"

namespace VESPER {

void AppleGameCenter::signIn() {}

void AppleGameCenter::showLeaderboards() {}

void AppleGameCenter::showAchievements() {}

void AppleGameCenter::submitScore(int, const char*) {}

void AppleGameCenter::unlockAchievement(const char*) {}

void AppleGameCenter::unlockAchievement(const char*, float) {}

void AppleGameCenter::resetPlayerAchievements() {}

}  // namespace VESPER
