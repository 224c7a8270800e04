/*
 * Puts the engine's shared singletons into a known state for one test and points them at a
 * temporary folder. Construction, restart and destruction keep one rule: the installed Prefs
 * pointer is null or the store that _store owns.
 */
#include "support/GameTestEnvironment.h"

#include "engine/assets/Files.h"
#include "engine/core/Configuration.h"
#include "engine/core/Random.h"
#include "engine/core/Stage.h"
#include "engine/core/WallClock.h"

namespace testing_support {

GameTestEnvironment::GameTestEnvironment(unsigned long long seed) {
    engine::Log::setStderrEnabled(false);
    engine::Stage::shared().reset();
    engine::Random::seed(seed);
    engine::Files::shared().setDataDir(_dir.path());
    engine::Configuration::shared().resetToDefaults();
    _store = std::make_unique<engine::Prefs>(_dir.file(engine::Prefs::kDefaultFileName));
    engine::Prefs::install(_store.get());
}

GameTestEnvironment::~GameTestEnvironment() {
    engine::Stage::shared().reset();
    engine::Prefs::install(nullptr);
    _store.reset();
    engine::WallClock::clearOverride();
    engine::Log::setStderrEnabled(true);
}

void GameTestEnvironment::restart() {
    engine::Prefs::install(nullptr);
    // Destroyed before make_unique runs; a plain assignment would open the new store on the same
    // path while the old one still existed.
    _store.reset();
    _store = std::make_unique<engine::Prefs>(_dir.file(engine::Prefs::kDefaultFileName));
    engine::Prefs::install(_store.get());
}

}  // namespace testing_support
