/*
 * Keeps one process-wide pointer to the installed ad kit and gives the kit and its listener bases
 * their do-nothing bodies. shared() reads the pointer and falls back to a plain AdKit, install()
 * replaces it, and a kit's destructor takes itself out. The pointer is atomic but does not keep
 * the kit alive: a reference from shared() is good only while that kit exists.
 */
#include "engine/services/AdKit.h"

#include <atomic>

namespace engine {

namespace {

// The slot is a local static, so it is ready on first use even when install() runs during another
// file's static initialisation.
std::atomic<AdKit*>& installedKit() {
    static std::atomic<AdKit*> slot{nullptr};
    return slot;
}

}  // namespace

// The bases answer nothing, so a listener overrides only what it cares about.
AdKit::ChartboostListener::~ChartboostListener() = default;
void AdKit::ChartboostListener::onChartboostCached(const std::string&) {}
// True lets the ad go ahead, so a listener that does not override this blocks nothing.
bool AdKit::ChartboostListener::onChartboostShouldDisplay(const std::string&) {
    return true;
}
void AdKit::ChartboostListener::onChartboostDisplay(const std::string&) {}
void AdKit::ChartboostListener::onChartboostDismiss(const std::string&) {}
void AdKit::ChartboostListener::onChartboostClose(const std::string&) {}
void AdKit::ChartboostListener::onChartboostClick(const std::string&) {}
void AdKit::ChartboostListener::onChartboostReward(const std::string&, int) {}
void AdKit::ChartboostListener::onChartboostFailedToLoad(const std::string&, int) {}
void AdKit::ChartboostListener::onChartboostFailToRecordClick(const std::string&, int) {}
void AdKit::ChartboostListener::onChartboostConfirmation() {}
void AdKit::ChartboostListener::onChartboostCompleteStore() {}

AdKit::AdColonyListener::~AdColonyListener() = default;
void AdKit::AdColonyListener::onAdColonyChange(const AdColonyInfo&, bool) {}
void AdKit::AdColonyListener::onAdColonyReward(const AdColonyInfo&, const std::string&, int, bool) {
}
void AdKit::AdColonyListener::onAdColonyStarted(const AdColonyInfo&) {}
void AdKit::AdColonyListener::onAdColonyFinished(const AdColonyInfo&) {}

AdKit::VungleListener::~VungleListener() = default;
void AdKit::VungleListener::onVungleCacheAvailable() {}
void AdKit::VungleListener::onVungleStarted() {}
void AdKit::VungleListener::onVungleFinished() {}
void AdKit::VungleListener::onVungleAdViewed(bool) {}
void AdKit::VungleListener::onVungleAdReward(const std::string&) {}

// The null kit: the base class itself. Nothing is ever cached, so nothing is ever shown.
AdKit::~AdKit() {
    AdKit* self = this;
    // Clears the slot only if it still holds this kit: with A installed, then B, destroying A
    // leaves B in place. A failed exchange writes the slot's value into its first argument, hence
    // the local copy of `this`.
    installedKit().compare_exchange_strong(self, nullptr);
}

void AdKit::chartboostStart() {}
void AdKit::chartboostSetListener(ChartboostListener*) {}
void AdKit::chartboostSetPrefetchVideoContent(bool) {}
void AdKit::chartboostSetAutoCacheAds(bool) {}
void AdKit::chartboostCacheLocation(const std::string&) {}
bool AdKit::chartboostHasRewardedVideo(const std::string&) {
    return false;
}
void AdKit::chartboostShowRewardedVideo(const std::string&) {}

void AdKit::adColonyStart() {}
void AdKit::adColonySetListener(AdColonyListener*) {}
void AdKit::adColonyShowRewardedVideo(const std::string&) {}

void AdKit::vungleStart() {}
void AdKit::vungleSetListener(VungleListener*) {}
void AdKit::vungleSetDebug(bool) {}
bool AdKit::vungleIsAdCached() {
    return false;
}
void AdKit::vunglePlayAd(const std::string&) {}

AdKit& AdKit::shared() {
    if (AdKit* kit = installedKit().load()) return *kit;
    static AdKit nullKit;
    return nullKit;
}

void AdKit::install(AdKit* kit) {
    // Null brings the null kit back. The kit replaced is not deleted, and listeners set on it are
    // not carried over to the new one.
    installedKit().store(kit);
}

}  // namespace engine
