// The game's calls to the Chartboost network through the ad kit: its rewarded videos play at
// the location "Rewarded", which the start-up caches together with "Default".
#pragma once

namespace VESPER {

class Chartboost {
  public:
    static constexpr const char* kDefaultLocation = "Default";
    static constexpr const char* kRewardedLocation = "Rewarded";

    static void showRewardedVideo();
    static bool isRewardedVideoAvailable();
};

}  // namespace VESPER
