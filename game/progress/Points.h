// The score of the running match and the best score ever, which is stored.
#pragma once

namespace Quillmoor {

class Points {
public:
    static int BEST;
    static int GAME_SESSION_POINTS;

    // When a match starts or restarts: best re-read, score back to 0.
    static void initNewGameSession();
    static void addPoints(int points) { GAME_SESSION_POINTS += points; }
    static int getPoints() { return GAME_SESSION_POINTS; }
    // True (after storing it) when this match beat the best; a tie is not.
    static bool isNewBest();
    static int getBest();

    static constexpr const char* kBestKey = "QMSettings_BestPoinst";
};

}  // namespace Quillmoor
