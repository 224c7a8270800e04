/*
 * Asks and plays under the same location, so the availability answer concerns the video that
 * showRewardedVideo requests.
 */
#include "game/bridge/Chartboost.h"

#include "engine/services/AdKit.h"

namespace VESPER {

void Chartboost::showRewardedVideo() {
    engine::AdKit::shared().chartboostShowRewardedVideo(kRewardedLocation);
}

bool Chartboost::isRewardedVideoAvailable() {
    return engine::AdKit::shared().chartboostHasRewardedVideo(kRewardedLocation);
}

}  // namespace VESPER
