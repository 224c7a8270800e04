#include "support/GameTestEnvironment.h"

#include "engine/assets/FileUtils.h"
#include "engine/core/Configuration.h"
#include "engine/core/Random.h"
#include "engine/core/Stage.h"
#include "engine/core/WallClock.h"

namespace testing_support {

GameTestEnvironment::GameTestEnvironment(unsigned long long seed) {
    engine::Log::setStderrEnabled(false);
    engine::Stage::instance().reset();
    engine::Random::seed(seed);
    engine::FileUtils::getInstance().setWritablePath(_dir.path());
    engine::Configuration::instance().resetToDefaults();
    _store = std::make_unique<engine::KeyValueStore>(_dir.file(engine::KeyValueStore::kDefaultFileName));
    engine::KeyValueStore::install(_store.get());
}

GameTestEnvironment::~GameTestEnvironment() {
    engine::Stage::instance().reset();
    engine::KeyValueStore::install(nullptr);
    _store.reset();
    engine::WallClock::clearOverride();
    engine::Log::setStderrEnabled(true);
}

void GameTestEnvironment::restart() {
    engine::KeyValueStore::install(nullptr);
    _store.reset();
    _store = std::make_unique<engine::KeyValueStore>(_dir.file(engine::KeyValueStore::kDefaultFileName));
    engine::KeyValueStore::install(_store.get());
}

}  // namespace testing_support
