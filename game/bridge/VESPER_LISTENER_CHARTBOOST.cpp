/*
 * Maps Chartboost's callbacks onto the shared video state in VideoAd. Three of them have an
 * effect: a dismiss ends the video, a positive reward pays it, and a failure at the rewarded
 * location reports that the network could not play. The others just log, apart from the display
 * question, which is also answered. The one listener is created by getInstance on first use.
 */
#include "game/bridge/VESPER_LISTENER_CHARTBOOST.h"

#include <new>

#include "engine/core/Log.h"
#include "game/bridge/Chartboost.h"
#include "game/bridge/VideoAd.h"

namespace VESPER {

VESPER_LISTENER_CHARTBOOST* VESPER_LISTENER_CHARTBOOST::_instance = nullptr;

VESPER_LISTENER_CHARTBOOST* VESPER_LISTENER_CHARTBOOST::getInstance() {
    if (_instance) return _instance;
    auto* listener = new (std::nothrow) VESPER_LISTENER_CHARTBOOST();
    if (!listener) return nullptr;
    // The pointer is set before init so that deleting the listener after a failed init also clears
    // it; a later call then tries again from the start.
    _instance = listener;
    if (!listener->init()) {
        delete listener;  // the destructor clears _instance
        return nullptr;
    }
    return _instance;
}

VESPER_LISTENER_CHARTBOOST::~VESPER_LISTENER_CHARTBOOST() {
    if (_instance == this) _instance = nullptr;
}

bool VESPER_LISTENER_CHARTBOOST::init() {
    engine::log("VESPER_LISTENER_CHARTBOOST::init()");
    return true;
}

void VESPER_LISTENER_CHARTBOOST::onChartboostCached(const std::string& location) {
    engine::log("VESPER_LISTENER_CHARTBOOST::onChartboostCached = %s", location.c_str());
}

bool VESPER_LISTENER_CHARTBOOST::onChartboostShouldDisplay(const std::string& location) {
    engine::log("VESPER_LISTENER_CHARTBOOST::onChartboostShouldDisplay = %s", location.c_str());
    return true;
}

// Needs no state change: showVideoAd has already marked the video as showing before it asked the
// network.
void VESPER_LISTENER_CHARTBOOST::onChartboostDisplay(const std::string& location) {
    engine::log("VESPER_LISTENER_CHARTBOOST::onChartboostDisplay = %s", location.c_str());
}

void VESPER_LISTENER_CHARTBOOST::onChartboostDismiss(const std::string& location) {
    engine::log("VESPER_LISTENER_CHARTBOOST::onChartboostDismiss = %s", location.c_str());
    // This gives the scenes their input back. The pending reward is untouched, so a reward
    // callback may come before or after the dismiss.
    VideoAd::endVideoAd();
}

// Only logged, because the dismiss callback is the one that ends the video.
void VESPER_LISTENER_CHARTBOOST::onChartboostClose(const std::string& location) {
    engine::log("VESPER_LISTENER_CHARTBOOST::onChartboostClose = %s", location.c_str());
}

void VESPER_LISTENER_CHARTBOOST::onChartboostClick(const std::string& location) {
    engine::log("VESPER_LISTENER_CHARTBOOST::onChartboostClick = %s", location.c_str());
}

void VESPER_LISTENER_CHARTBOOST::onChartboostReward(const std::string& location, int reward) {
    engine::log("VESPER_LISTENER_CHARTBOOST::onChartboostReward = %s, reward = %d",
                location.c_str(), reward);
    // The amount decides only whether to pay: 0 or less pays nothing, while 1 and 50 both pay the
    // same pending reward, whose kind was fixed when the video was asked for.
    if (reward > 0) VideoAd::giveReward("chartboost");
}

// A failure at any other location is only logged. At the rewarded one, videoAdFailed still checks
// that Chartboost is the network being shown, so a failed load during an AdColony video changes
// nothing.
void VESPER_LISTENER_CHARTBOOST::onChartboostFailedToLoad(const std::string& location, int error) {
    engine::log("VESPER_LISTENER_CHARTBOOST::onChartboostFailedToLoad = %s, error = %d",
                location.c_str(), error);
    // Also the answer to a show that found nothing to play: no dismiss follows it.
    if (location == Chartboost::kRewardedLocation) VideoAd::videoAdFailed(CHARTBOOST);
}

void VESPER_LISTENER_CHARTBOOST::onChartboostFailToRecordClick(const std::string& location,
                                                               int error) {
    engine::log("VESPER_LISTENER_CHARTBOOST::onChartboostFailToRecordClick = %s, error = %d",
                location.c_str(), error);
}

void VESPER_LISTENER_CHARTBOOST::onChartboostConfirmation() {
    engine::log("VESPER_LISTENER_CHARTBOOST::onChartboostConfirmation");
}

void VESPER_LISTENER_CHARTBOOST::onChartboostCompleteStore() {
    engine::log("VESPER_LISTENER_CHARTBOOST::onChartboostCompleteStore");
}

}  // namespace VESPER
