/*
 * Starts the three video ad networks and then fills the achievement and leaderboard tables; Share
 * stands apart and goes straight to the Java half.
 */
#include "game/bridge/SYSTEM.h"

#include "engine/core/Log.h"
#include "engine/services/AdKit.h"
#include "game/bridge/Achievements.h"
#include "game/bridge/Chartboost.h"
#include "game/bridge/Leaderboards.h"
#include "game/bridge/VESPER_HELPER_JNI.h"
#include "game/bridge/VESPER_LISTENER_ADCOLONY.h"
#include "game/bridge/VESPER_LISTENER_CHARTBOOST.h"
#include "game/bridge/VESPER_LISTENER_VUNGLE.h"

namespace VESPER {

void SYSTEM::Launch() {
    launchVideoAdNetworks();
    // Both Setup calls read identifiers from the configuration, so the keys must be declared by
    // now. They also append: a second Launch would double the records.
    Achievements::Setup();
    Leaderboards::Setup();
}

void SYSTEM::launchVideoAdNetworks() {
    engine::AdKit& kit = engine::AdKit::shared();

    kit.chartboostStart();
    kit.chartboostSetListener(VESPER_LISTENER_CHARTBOOST::getInstance());
    kit.chartboostSetPrefetchVideoContent(true);
    kit.chartboostSetAutoCacheAds(true);
    kit.chartboostCacheLocation(Chartboost::kDefaultLocation);
    // Chartboost::showRewardedVideo plays from this location.
    kit.chartboostCacheLocation(Chartboost::kRewardedLocation);

    kit.adColonyStart();
    // AdColony::AVAILABLE stays false until this listener hears a report.
    kit.adColonySetListener(VESPER_LISTENER_ADCOLONY::getInstance());

    kit.vungleStart();
    kit.vungleSetListener(VESPER_LISTENER_VUNGLE::getInstance());
    kit.vungleSetDebug(true);
}

void SYSTEM::Share(const std::string& text, const std::string& imagePath) {
    engine::log("SYSTEM::Share() - inside android");
    VESPER_HELPER_JNI::jniCommonVoidCall("Share", kJavaClassPath, text.c_str(), imagePath.c_str());
}

}  // namespace VESPER
