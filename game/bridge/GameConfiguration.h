// The game's configuration keys (web links, game-services identifiers) with their built-in
// defaults. Declared before the configuration file is read so the file can set them.
#pragma once

#include <string>

inline constexpr const char* kConfigFacebookLink = "links.facebook";
inline constexpr const char* kConfigThisAppLink = "links.this_app";
inline constexpr const char* kConfigShareLink = "links.share";
inline constexpr const char* kConfigPrivacyPolicyLink = "links.privacy_policy";
inline constexpr const char* kConfigDeveloperPageLink = "links.developer_page";
inline constexpr const char* kConfigPackagePrefix = "app.package_prefix";
inline constexpr const char* kConfigAdServer = "ads.home_server";

// The identifiers the game-services account gave our six achievements (ACH_01 to ACH_06, in
// that order) and the score leaderboard. The built-in values are placeholders of the same
// 18-character shape as the account's.
inline constexpr int kAchievementCount = 6;
inline constexpr const char* kConfigAchievementIds[kAchievementCount] = {
    "games.achievement_01", "games.achievement_02", "games.achievement_03",
    "games.achievement_04", "games.achievement_05", "games.achievement_06"};
inline constexpr const char* kDefaultAchievementIds[kAchievementCount] = {
    "mdw-achievement-01", "mdw-achievement-02", "mdw-achievement-03",
    "mdw-achievement-04", "mdw-achievement-05", "mdw-achievement-06"};
inline constexpr const char* kConfigLeaderboardScoreId = "games.leaderboard_score";
inline constexpr const char* kDefaultLeaderboardScoreId = "mdw-leaderboard-01";

void declareGameConfiguration();

// The configured game-services identifier under `key`. The identifier travels to the Java half
// and into its records, so only 1 to 64 letters, digits, '-', '_' and '.' are taken; anything
// else (or a key nobody declared) logs a "config:" line and gives `builtInDefault`.
std::string gameServicesIdentifier(const char* key, const char* builtInDefault);
