// What a game test needs before it touches the game's state: its own data
// folder with a real key/value store installed, a fixed seed, a fresh stage
// with the default 640 × 852 frame, and the game's statics back at start.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "support/TempDir.h"

namespace testing_support {

class GameTestEnvironment {
public:
    explicit GameTestEnvironment(unsigned long long seed = 1);
    ~GameTestEnvironment();

    const std::string& dataDir() const { return _dir.path(); }
    engine::Prefs& store() { return *_store; }
    // Closes and reopens the store, as a restart of the program would.
    void restart();
    engine::LogCapture& log() { return _log; }

private:
    TempDir _dir;
    std::unique_ptr<engine::Prefs> _store;
    engine::LogCapture _log;
};

}  // namespace testing_support
