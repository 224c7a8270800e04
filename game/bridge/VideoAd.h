// Rewarded videos: which network plays the next one (the first that has a video, Chartboost,
// then AdColony, then Vungle), which reward it pays, and paying it when the network's listener
// reports the video watched. A video ends when its network reports it gone from the screen.
// From the ask to that report the scenes take no input and run no match rules, so the pop-up
// that asked is still there to take the reward. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "game/bridge/VideoAdName.h"
#include "game/bridge/VideoAdReward.h"

namespace VESPER {

class VideoAd {
  public:
    static VideoAdReward VIDEO_AD_REWARD;  // what the video being shown pays
    static bool IS_SHOWING_VIDEO;          // started, and its end not yet reported

    // The networks that can play a video now, always in the order Chartboost, AdColony, Vungle.
    static std::vector<VideoAdName> getAllAvailableVideoAdNetworks();
    static bool isAnyVideoAdNetworkAvailable();

    // Asks for a video that pays `reward`. Dropped while a video is showing: the running
    // video keeps the reward it was asked for.
    static void showVideoAd(VideoAdReward reward);
    // Plays a video from the first available network; with none, nothing happens.
    static void showVideoAd();
    static void endVideoAd();
    // A network could not show the video it was asked for: the video ends, but only when it is
    // that network's, so a late failure of another network leaves a playing video alone.
    static void videoAdFailed(VideoAdName network);
    static bool isShowingVideoAd() { return IS_SHOWING_VIDEO; }

    // A network reports the video watched: pays VIDEO_AD_REWARD once, then forgets it, so a
    // second report for the same video pays nothing. `networkName` is "chartboost",
    // "adcolony" or "vungle".
    static void giveReward(const std::string& networkName);

    // Idle again, as at start (tests).
    static void reset();

  private:
    static VideoAdName _showingNetwork;  // valid while IS_SHOWING_VIDEO
};

}  // namespace VESPER
