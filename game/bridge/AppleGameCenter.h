// A game-services wrapper kept for the game's builds for another platform. It has no service
// behind it here: every call does nothing.
#pragma once

namespace VESPER {

class AppleGameCenter {
public:
    static void signIn();
    static void showLeaderboards();
    static void showAchievements();
    static void submitScore(int score, const char* id);
    static void unlockAchievement(const char* id);
    static void unlockAchievement(const char* id, float percent);
    static void resetPlayerAchievements();
};

}  // namespace VESPER
