// The desktop's stand-in for the game-services account behind the Java half: whether the player
// is signed in, which achievements are unlocked (and steps of incremental ones), and the best
// score submitted to each leaderboard, when each achievement was earned and this profile's best
// scores with their dates. Kept in the key/value store under "desktop.games." keys.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

// Reads and writes Prefs::shared() on every call (nothing cached), so what it reports
// is what a restart of the program would find. The player starts signed in, as the phone's
// Java half signs the player in by itself; only an explicit sign-out changes that.
class JavaHalfGameServices {
public:
    static constexpr const char* kSignedOutKey = "desktop.games.signed_out";
    static constexpr const char* kUnlockedKey = "desktop.games.unlocked";       // id per line
    static constexpr const char* kStepsKey = "desktop.games.steps";             // "id steps"
    static constexpr const char* kBestScoresKey = "desktop.games.best_scores";  // "id score"
    static constexpr const char* kUnlockedAtKey = "desktop.games.unlocked_at";  // "id seconds"
    static constexpr const char* kScoresKey = "desktop.games.scores";  // "id score seconds"
    static constexpr size_t kKeptScores = 10;  // per leaderboard, the best ones

    struct DatedScore {
        int64_t score = 0;
        int64_t when = 0;  // seconds since 1970
        bool operator==(const DatedScore&) const = default;
    };

    // Where the times of unlocks and scores come from: seconds since 1970. Null puts the
    // game's wall clock back. Tests set a fixed time.
    using Clock = int64_t (*)();
    static void setClock(Clock clock);
    static int64_t now();
    // "14 Mar 2026" in local time; "" for a time before 1970 or one the calendar cannot hold.
    static std::string dateText(int64_t seconds);

    // Identifiers are 1 to 64 letters, digits, '-', '_' or '.'; others are refused with a
    // "games:" log line (they would break the one-per-line records).
    static bool isValidId(const std::string& id);

    bool isSignedIn() const;
    void signIn();
    void signOut();

    // Each returns true when the store holds the result. While signed out nothing is recorded.
    bool unlockAchievement(const std::string& id);
    bool incrementAchievement(const std::string& id, int32_t steps);
    // Keeps the highest score submitted for the leaderboard.
    bool submitScore(const std::string& leaderboardId, int64_t score);

    std::vector<std::string> unlockedAchievements() const;  // in unlock order
    bool isUnlocked(const std::string& id) const;
    std::vector<std::pair<std::string, int64_t>> achievementSteps() const;
    std::vector<std::pair<std::string, int64_t>> bestScores() const;  // in first-submit order
    // False when nothing was submitted to that leaderboard.
    bool bestScore(const std::string& leaderboardId, int64_t& score) const;
    // False when the unlock was not timed (not unlocked, or unlocked before times were kept).
    bool unlockedAt(const std::string& id, int64_t& seconds) const;
    // The best kKeptScores submitted to the leaderboard, best first (the earlier of equal ones).
    std::vector<DatedScore> topScores(const std::string& leaderboardId) const;

private:
    bool acceptCall(const char* what, const std::string& id) const;
    static std::vector<std::pair<std::string, int64_t>> readPairs(const char* key);
    static std::vector<std::pair<std::string, DatedScore>> readScores();
    static void recordScore(const std::string& leaderboardId, int64_t score);
    static bool writePairs(const char* key, const std::vector<std::pair<std::string, int64_t>>& p);
};

}  // namespace desktop
