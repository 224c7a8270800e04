/*
 * Registers each configuration key with its type, default and description, and reads game-services
 * identifiers back through a format check. declareGameConfiguration has to run before
 * gameServicesIdentifier, which otherwise gives the built-in value even if the configuration file
 * holds another.
 */
#include "game/bridge/GameConfiguration.h"

#include <string>

#include "engine/core/Configuration.h"
#include "engine/core/Log.h"

void declareGameConfiguration() {
    using engine::Configuration;
    Configuration& c = Configuration::shared();
    c.declare(kConfigFacebookLink, Configuration::Type::Url,
              "https://social.example.org/quillmoor", "the studio's page on the social network");
    c.declare(kConfigThisAppLink, Configuration::Type::String,
              "market://details?id=com.quillmoor.marrowdale", "the store's link to this game");
    c.declare(kConfigShareLink, Configuration::Type::Url,
              "https://store.example.org/apps/details?id=com.quillmoor.marrowdale",
              "this game's store web page, appended to shared texts");
    c.declare(kConfigPrivacyPolicyLink, Configuration::Type::Url,
              "https://quillmoor.example.org/privacy", "the privacy policy shown by the EU notice");
    // A web page: the desktop opens store links only as their details pages.
    c.declare(kConfigDeveloperPageLink, Configuration::Type::Url,
              "https://store.example.org/apps/developer?id=Quillmoor",
              "the studio's developer page in the store");
    // The final dot is part of the value: QMAdsHomeCove joins the promoted id straight on, so the
    // id "abc" gives "com.quillmoor.abc".
    c.declare(kConfigPackagePrefix, Configuration::Type::String, "com.quillmoor.",
              "package prefix of the studio's games (promoted game ids follow it)");
    // QMAdsHomeCove::requestUrl strips trailing slashes before adding its path, so a value ending
    // in '/' works too.
    c.declare(kConfigAdServer, Configuration::Type::Url, "http://127.0.0.1:8765",
              "scheme, host and port of the studio's promotion server");
    // Keys and defaults pair up by index, so both arrays must keep the same order: i = 0 ties
    // "games.achievement_01" to "mdw-achievement-01", described as achievement 1.
    for (int i = 0; i < kAchievementCount; ++i) {
        c.declare(kConfigAchievementIds[i], Configuration::Type::String,
                  kDefaultAchievementIds[i],
                  "game-services identifier of achievement " + std::to_string(i + 1));
    }
    c.declare(kConfigLeaderboardScoreId, Configuration::Type::String, kDefaultLeaderboardScoreId,
              "game-services identifier of the best-score leaderboard");
}

std::string gameServicesIdentifier(const char* key, const char* builtInDefault) {
    engine::Configuration& c = engine::Configuration::shared();
    if (!c.isDeclared(key)) {
        engine::log("config: %s was never declared; using the built-in identifier", key);
        return builtInDefault;
    }
    std::string id = c.getString(key);
    // An empty id would pass the loop below untouched, so it is refused here; 64 characters pass,
    // 65 do not.
    bool ok = !id.empty() && id.size() <= 64;
    // The ASCII ranges are spelled out, so the locale has no say and bytes of accented letters
    // fail. One bad character refuses the whole id: "mdw 01" fails at its space and is not
    // trimmed.
    for (char ch : id) {
        bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                     (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' || ch == '.';
        if (!plain) ok = false;
    }
    if (!ok) {
        engine::log(
            "config: %s: a game-services identifier is 1 to 64 letters, digits, '-', '_' or "
            "'.'; using the built-in identifier",
            key);
        return builtInDefault;
    }
    return id;
}
