// A game-services wrapper kept for the game's builds for another store. It has no service behind
// it here: every call does nothing (a submitted score only logs that it arrived).
#pragma once

namespace VESPER {

class AmazonGameCircle {
public:
    static void submitScore(const char* id, long score);
    static void achievementUnlock(const char* id);
    static void achievementIncrement(const char* id, float percent);
    static void showLeaderboards();
    static void showAchievements();
};

}  // namespace VESPER
