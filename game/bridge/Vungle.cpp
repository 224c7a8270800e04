/*
 * Forwards the game's two Vungle requests, play and availability, to the shared ad kit.
 */
#include "game/bridge/Vungle.h"

#include "engine/services/AdKit.h"

namespace VESPER {

void Vungle::showRewardedVideo() {
    engine::AdKit::shared().vunglePlayAd(kRewardedPlacement);
}

bool Vungle::isRewardedVideoAvailable() {
    return engine::AdKit::shared().vungleIsAdCached();
}

}  // namespace VESPER
