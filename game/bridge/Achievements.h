// The achievement table: maps the game's achievement names to their game-services identifiers
// and forwards unlocks and the achievements screen to VESPER::GooglePlayServices. Empty until
// Setup runs at launch; nothing about unlocks is remembered on the device.
#pragma once

#include <vector>

#include "game/bridge/AchievementID.h"

namespace VESPER {

class Achievements {
public:
    // Owned by the table for the life of the process.
    static std::vector<AchievementID*> vACHIEVEMENTS;

    // Appends the six records, ACH_01 to ACH_06, with identifiers from the configuration.
    static void Setup();
    // Unlocks through the game services; a name not in the table does nothing.
    static void unlockAchievement(AchievementName name);
    static void showAchievements();

    // Empties the table as before launch (tests).
    static void reset();
};

}  // namespace VESPER
