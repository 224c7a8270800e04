/*
 * Gives each call an empty body, except that submitScore writes a fixed log line in which neither
 * id nor score appears.
 */
#include "game/bridge/AmazonGameCircle.h"

#include "engine/core/Log.h"

namespace VESPER {

void AmazonGameCircle::submitScore(const char*, long) { engine::log("AmazonGameCircle::submitScore"); }

void AmazonGameCircle::achievementUnlock(const char*) {}

void AmazonGameCircle::achievementIncrement(const char*, float) {}

void AmazonGameCircle::showLeaderboards() {}

void AmazonGameCircle::showAchievements() {}

}  // namespace VESPER
