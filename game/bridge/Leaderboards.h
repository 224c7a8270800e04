// The leaderboard table: maps the game's leaderboard names to their game-services identifiers
// and forwards scores and the leaderboards screen to VESPER::GooglePlayServices. Empty until
// Setup runs at launch.
#pragma once

#include <vector>

#include "game/bridge/LeaderboardID.h"

namespace VESPER {

class Leaderboards {
public:
    // Owned by the table for the life of the process.
    static std::vector<LeaderboardID*> vLEADERBOARDS;

    // Appends the LB_SCORE record with its identifier from the configuration.
    static void Setup();
    // Submits the score unchanged; a name not in the table does nothing.
    static void postScores(LeaderboardName name, long score);
    static void showLeaderboards();

    // Empties the table as before launch (tests).
    static void reset();
};

}  // namespace VESPER
