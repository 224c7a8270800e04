// The game-services wrapper: each call goes to the Java half's static method of the same role on
// "com/quillmoor/vesper/Vesper". Sign-in is the Java half's business; none of the game's flows
// start it. Without the Java half every call does nothing (isSignedIn gives false).
#pragma once

namespace VESPER {

class GooglePlayServices {
public:
    static bool isSignedIn();
    static void signIn();
    static void signOut();
    // The score reaches Java widened to its 64-bit long, sign kept.
    static void submitScore(const char* id, long score);
    static void unlockAchievement(const char* id);
    static void incrementAchievement(const char* id, int steps);
    static void showAchievements();
    static void showLeaderboards();
    static void showLeaderboard(const char* id);
};

}  // namespace VESPER
