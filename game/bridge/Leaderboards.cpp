#include "game/bridge/Leaderboards.h"

#include <cstdlib>

#include "game/bridge/GameConfiguration.h"
#include "game/bridge/GooglePlayServices.h"

namespace VESPER {

std::vector<LeaderboardID*> Leaderboards::vLEADERBOARDS;

void Leaderboards::Setup() {
    // The records are the table's: they go when the process ends.
    static const bool freedAtExit = std::atexit(reset) == 0;
    (void)freedAtExit;
    std::string id = gameServicesIdentifier(kConfigLeaderboardScoreId, kDefaultLeaderboardScoreId);
    vLEADERBOARDS.push_back(new LeaderboardID(LB_SCORE, "MARROWDALE_LB", id));
}

void Leaderboards::postScores(LeaderboardName name, long score) {
    // The whole table is walked and the last entry of that name wins.
    const LeaderboardID* found = nullptr;
    for (const LeaderboardID* entry : vLEADERBOARDS)
        if (entry->name == name) found = entry;
    if (!found) return;
    GooglePlayServices::submitScore(found->googlePlayId.c_str(), score);
}

void Leaderboards::showLeaderboards() { GooglePlayServices::showLeaderboards(); }

void Leaderboards::reset() {
    for (LeaderboardID* entry : vLEADERBOARDS) delete entry;
    vLEADERBOARDS.clear();
}

}  // namespace VESPER
