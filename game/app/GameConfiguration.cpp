/*
 * Registers the game's link, package prefix and promotion server keys with the shared
 * Configuration, each with a type, a built-in default and a help text.
 */
#include "game/app/GameConfiguration.h"

#include "engine/core/Configuration.h"

void declareGameConfiguration() {
    using engine::Configuration;
    Configuration& c = Configuration::instance();
    c.declare(kConfigFacebookLink, Configuration::Type::Url,
              "https://social.example.org/quillmoor", "the studio's page on the social network");
    c.declare(kConfigThisAppLink, Configuration::Type::String,
              "market://details?id=com.quillmoor.marrowdale", "the store's link to this game");
    c.declare(kConfigShareLink, Configuration::Type::Url,
              "https://store.example.org/apps/details?id=com.quillmoor.marrowdale",
              "this game's store web page, appended to shared texts");
    c.declare(kConfigPrivacyPolicyLink, Configuration::Type::Url,
              "https://quillmoor.example.org/privacy", "the privacy policy shown by the EU notice");
    c.declare(kConfigDeveloperPageLink, Configuration::Type::String,
              "market://dev?id=Quillmoor", "the studio's developer page in the store");
    // The closing dot belongs to the value: a game id is the prefix with a name put straight after
    // it, as "com.quillmoor." and "marrowdale" give this game's id.
    c.declare(kConfigPackagePrefix, Configuration::Type::String, "com.quillmoor.",
              "package prefix of the studio's games (promoted game ids follow it)");
    c.declare(kConfigAdServer, Configuration::Type::Url, "http://127.0.0.1:8765",
              "scheme, host and port of the studio's promotion server");
}
