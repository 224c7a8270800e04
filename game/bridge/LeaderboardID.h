// The game's one leaderboard and the record that ties it to the identifier registered for it
// with the game services. Records live on the heap, owned by VESPER::Leaderboards' table.
#pragma once

#include <string>

namespace VESPER {

enum LeaderboardName : int {
    LB_SCORE = 0,  // the best single-player score
};

struct LeaderboardID {
    LeaderboardID(LeaderboardName name, std::string key, std::string googlePlayId)
        : name(name), keyId(key), googlePlayId(std::move(googlePlayId)), altKeyId(std::move(key)) {}

    LeaderboardName name;
    std::string keyId;         // the game's key, "MARROWDALE_LB"
    std::string googlePlayId;  // the game-services identifier (configuration)
    std::string altKeyId;      // the key again; no other service uses it here
};

}  // namespace VESPER
