#include "game/bridge/SYSTEM.h"

#include "engine/core/Log.h"
#include "game/bridge/Achievements.h"
#include "game/bridge/Leaderboards.h"
#include "game/bridge/VESPER_HELPER_JNI.h"

namespace VESPER {

void SYSTEM::Launch() {
    launchVideoAdNetworks();
    Achievements::Setup();
    Leaderboards::Setup();
}

void SYSTEM::launchVideoAdNetworks() {
    // VIDEO AD NETWORKS START HERE, in this order, before the game-service tables:
    //   1. Chartboost: initialise; VESPER_LISTENER_CHARTBOOST as listener; prefetch video
    //      content; automatic caching; cache "Default", then "Rewarded".
    //   2. AdColony: initialise; VESPER_LISTENER_ADCOLONY as listener.
    //   3. Vungle: initialise; VESPER_LISTENER_VUNGLE as listener; debug mode on.
    // Filled in together with the rewarded-video code.
}

void SYSTEM::Share(const std::string& text, const std::string& imagePath) {
    engine::log("SYSTEM::Share() - inside android");
    VESPER_HELPER_JNI::jniCommonVoidCall("Share", kJavaClassPath, text.c_str(), imagePath.c_str());
}

}  // namespace VESPER
