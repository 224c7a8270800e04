// The game's main screens reached the way a player reaches them, for tests and benchmarks
// that look at a whole screen: the home menu, a single-player match under way, its pause
// pop-up, and the end-of-match pop-up after a won match. Each one is left standing still
// (opening slides over), so what it draws is what the player sees.
#pragma once

#include <string>
#include <vector>

#include "support/game/GameStage.h"

namespace testing_support {

enum class TourScreen { Home, Match, Pause, End };

struct TourStop {
    TourScreen screen;
    const char* name;  // "home", "match", "pause", "end"
};
const std::vector<TourStop>& tourStops();

// Builds the screen from the start on the stage (the scene of a development start, then
// the taps and keys that lead there) and steps until it is still. False, with the reason,
// when the screen did not come up.
bool openScreen(GameStage& stage, TourScreen screen, std::string& error);

}  // namespace testing_support
