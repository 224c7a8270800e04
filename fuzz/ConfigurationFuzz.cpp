// Fuzzes the configuration file reader with the desktop program's real keys:
// any bytes as marrowdale.conf. Every value that is kept must be one its key's
// type allows, and the values the game reads from it stay usable.
#include <cstddef>
#include <cstdint>
#include <string>

#include "desktop/DesktopConfiguration.h"
#include "desktop/SimulatedAdKit.h"
#include "engine/core/Configuration.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"
#include "game/bridge/GameConfiguration.h"

using fuzz::check;

namespace {

// Every key here must hold an http(s) address after any input, whether the value came from the
// file or is the default.
const char* const kUrlKeys[] = {kConfigFacebookLink,      kConfigShareLink,
                                kConfigPrivacyPolicyLink, kConfigDeveloperPageLink,
                                kConfigAdServer,          "links.store_web_template"};
const char* const kBoolKeys[] = {desktop::SimulatedAdKit::kChartboostAvailableKey,
                                 desktop::SimulatedAdKit::kAdColonyAvailableKey,
                                 desktop::SimulatedAdKit::kVungleAvailableKey};

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned. A string shorter than the prefix gives false.
bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

// libFuzzer runs this once, before the first input. The keys are declared here because the
// configuration is one shared object that all inputs reuse.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderrEnabled(false);
    desktop::declareDesktopConfiguration();
    declareGameConfiguration();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Configuration& config = engine::Configuration::shared();
    // Values from the previous input would otherwise remain in the shared object, and a failure
    // might then not repeat from its saved input alone.
    config.resetToDefaults();
    std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& problem : config.loadText(text, "fuzz.conf"))
        check(startsWith(problem, "fuzz.conf:"), "a problem names the file and line");

    for (const char* key : kUrlKeys) {
        std::string v = config.getString(key);
        check(startsWith(v, "http://") || startsWith(v, "https://"),
              "an address key holds an http(s) address");
        // The cast matters where char is signed: byte 0xC3 would compare as -61 and fail the test,
        // though only bytes up to 0x20, 0x7f and the listed characters are forbidden.
        for (char c : v)
            check(static_cast<unsigned char>(c) > 0x20 && c != 0x7f && c != '"' && c != '\'' &&
                      c != '<' && c != '>' && c != '\\' && c != '`',
                  "an address holds no spaces, control bytes, quotes or backslashes");
    }
    // The raw string is compared exactly, so "TRUE" or an empty value stored under one of these
    // keys would abort the run.
    for (const char* key : kBoolKeys) {
        std::string v = config.getString(key);
        check(v == "true" || v == "false" || v == "1" || v == "0" || v == "yes" || v == "no",
              "a flag key holds a flag");
        (void)config.getBool(key);
    }
    // The two arrays run in parallel: entry i of one is the key, entry i of the other its default
    // identifier.
    for (int i = 0; i < kAchievementCount; ++i) {
        std::string id =
            gameServicesIdentifier(kConfigAchievementIds[i], kDefaultAchievementIds[i]);
        check(!id.empty() && id.size() <= 64, "a game-services identifier is 1 to 64 bytes");
    }
    (void)gameServicesIdentifier(kConfigLeaderboardScoreId, kDefaultLeaderboardScoreId);
    (void)config.describe();
    return 0;
}
