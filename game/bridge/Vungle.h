// The game's calls to the Vungle network through the ad kit: rewarded videos play for the
// placement "reward" once the network has an ad cached.
#pragma once

namespace VESPER {

class Vungle {
  public:
    static constexpr const char* kRewardedPlacement = "reward";

    static void showRewardedVideo();
    static bool isRewardedVideoAvailable();
};

}  // namespace VESPER
