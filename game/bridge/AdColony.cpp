/*
 * Plays the rewarded zone through the shared ad kit without consulting AVAILABLE itself.
 */
#include "game/bridge/AdColony.h"

#include "engine/services/AdKit.h"

namespace VESPER {

bool AdColony::AVAILABLE = false;

void AdColony::showRewardedVideo() {
    engine::AdKit::shared().adColonyShowRewardedVideo(kRewardedZone);
}

}  // namespace VESPER
