#include "game/bridge/VideoAd.h"

#include "engine/core/Log.h"
#include "game/bridge/AdColony.h"
#include "game/bridge/Chartboost.h"
#include "game/bridge/VideoAdRewards.h"
#include "game/bridge/Vungle.h"

namespace VESPER {

VideoAdReward VideoAd::VIDEO_AD_REWARD = NONE;
bool VideoAd::IS_SHOWING_VIDEO = false;
VideoAdName VideoAd::_showingNetwork = CHARTBOOST;

std::vector<VideoAdName> VideoAd::getAllAvailableVideoAdNetworks() {
    std::vector<VideoAdName> networks;
    if (Chartboost::isRewardedVideoAvailable()) networks.push_back(CHARTBOOST);
    if (AdColony::isRewardedVideoAvailable()) networks.push_back(ADCOLONY);
    if (Vungle::isRewardedVideoAvailable()) networks.push_back(VUNGLE);
    return networks;
}

bool VideoAd::isAnyVideoAdNetworkAvailable() {
    return !getAllAvailableVideoAdNetworks().empty();
}

void VideoAd::showVideoAd(VideoAdReward reward) {
    if (IS_SHOWING_VIDEO) return;  // the running video keeps its reward
    VIDEO_AD_REWARD = reward;
    showVideoAd();
}

void VideoAd::showVideoAd() {
    std::vector<VideoAdName> networks = getAllAvailableVideoAdNetworks();
    for (VideoAdName network : networks) {
        switch (network) {
            case CHARTBOOST:
                engine::log("chartboost available");
                break;
            case ADCOLONY:
                engine::log("adcolony available");
                break;
            case VUNGLE:
                engine::log("vungle available");
                break;
        }
    }
    if (networks.empty()) return;
    // Marked as showing before the network is asked, so an end reported from inside the show
    // call is not overwritten afterwards (which would drop every later request).
    IS_SHOWING_VIDEO = true;
    _showingNetwork = networks.front();
    switch (networks.front()) {
        case CHARTBOOST:
            Chartboost::showRewardedVideo();
            break;
        case ADCOLONY:
            AdColony::showRewardedVideo();
            break;
        case VUNGLE:
            Vungle::showRewardedVideo();
            break;
    }
}

void VideoAd::endVideoAd() {
    IS_SHOWING_VIDEO = false;
}

void VideoAd::videoAdFailed(VideoAdName network) {
    // Without this a video that never came up would hold the game's input for good.
    if (IS_SHOWING_VIDEO && _showingNetwork == network) endVideoAd();
}

void VideoAd::giveReward(const std::string& networkName) {
    engine::log("VIDEO AD WATCHED!!! REWARD RECEIVED!!! %s", networkName.c_str());
    // Forgotten before it is paid, whatever it was: a second report for the same video pays
    // nothing, even one that arrives while the reward's own effect runs.
    VideoAdReward reward = VIDEO_AD_REWARD;
    VIDEO_AD_REWARD = NONE;
    switch (reward) {
        case NONE:
            engine::log("VideoAdReward: None");
            break;
        case SKIPP_PRIZE:
            engine::log("VideoAdReward: Skipp Prize");
            Quillmoor::VideoAdRewards::pay(SKIPP_PRIZE);
            break;
        case CONTINUE_GAME:
            engine::log("VideoAdReward: Continue Game");
            Quillmoor::VideoAdRewards::giveReward(Quillmoor::CONTINUE_GAME);
            break;
        case GIVE_COINS:
            engine::log("VideoAdReward: Give Coins");
            Quillmoor::VideoAdRewards::giveReward(Quillmoor::GIVE_COINS);
            break;
    }
}

void VideoAd::reset() {
    VIDEO_AD_REWARD = NONE;
    IS_SHOWING_VIDEO = false;
    AdColony::AVAILABLE = false;
}

}  // namespace VESPER
