#include "game/bridge/Achievements.h"

#include <cstdlib>

#include "game/bridge/GameConfiguration.h"
#include "game/bridge/GooglePlayServices.h"

namespace VESPER {

std::vector<AchievementID*> Achievements::vACHIEVEMENTS;

void Achievements::Setup() {
    // The records are the table's: they go when the process ends.
    static const bool freedAtExit = std::atexit(reset) == 0;
    (void)freedAtExit;
    static const char* const kKeys[kAchievementCount] = {
        "MARROWDALE_ACH_01", "MARROWDALE_ACH_02", "MARROWDALE_ACH_03",
        "MARROWDALE_ACH_04", "MARROWDALE_ACH_05", "MARROWDALE_ACH_06"};
    for (int i = 0; i < kAchievementCount; ++i) {
        std::string id = gameServicesIdentifier(kConfigAchievementIds[i], kDefaultAchievementIds[i]);
        vACHIEVEMENTS.push_back(new AchievementID(static_cast<AchievementName>(i), kKeys[i], id));
    }
}

void Achievements::unlockAchievement(AchievementName name) {
    // The whole table is walked and the last entry of that name wins.
    const AchievementID* found = nullptr;
    for (const AchievementID* entry : vACHIEVEMENTS)
        if (entry->name == name) found = entry;
    if (!found) return;
    GooglePlayServices::unlockAchievement(found->googlePlayId.c_str());
}

void Achievements::showAchievements() { GooglePlayServices::showAchievements(); }

void Achievements::reset() {
    for (AchievementID* entry : vACHIEVEMENTS) delete entry;
    vACHIEVEMENTS.clear();
}

}  // namespace VESPER
