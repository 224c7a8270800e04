// The game's calls to the AdColony network through the ad kit: rewarded videos play in the
// zone "v4vc". The network has no availability query; its listener keeps the last
// availability it reported in AVAILABLE, so it counts as unavailable until the first report.
#pragma once

namespace VESPER {

class AdColony {
  public:
    static constexpr const char* kRewardedZone = "v4vc";

    static bool AVAILABLE;

    static void showRewardedVideo();
    static bool isRewardedVideoAvailable() { return AVAILABLE; }
};

}  // namespace VESPER
