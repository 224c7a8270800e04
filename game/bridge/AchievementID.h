// The game's six achievements and the record that ties each to the identifier registered for it
// with the game services. Records live on the heap, owned by VESPER::Achievements' table.
#pragma once

#include <string>

namespace VESPER {

enum AchievementName : int {
    ACH_01 = 0,  // a leg left with more than 40 % and at most 60 % of its life
    ACH_02 = 1,  // a leg left with more than 5 % and at most 15 %
    ACH_03 = 2,  // a leg with no life left
    ACH_04 = 3,  // more than 4 rocks unlocked
    ACH_05 = 4,  // more than 14 rocks unlocked
    ACH_06 = 5,  // all 25 rocks unlocked
};

struct AchievementID {
    AchievementID(AchievementName name, std::string key, std::string googlePlayId)
        : name(name), keyId(key), googlePlayId(std::move(googlePlayId)), altKeyId(std::move(key)) {}

    AchievementName name;
    std::string keyId;         // the game's key, "MARROWDALE_ACH_01" ...
    std::string googlePlayId;  // the game-services identifier (configuration)
    std::string altKeyId;      // the key again; no other service uses it here
};

}  // namespace VESPER
