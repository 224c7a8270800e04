// Who won a two-player match: one of the players, or the rock when both
// legs are beaten before it breaks.
#pragma once

enum WINNER : int {
    PLAYER1 = 0,
    PLAYER2 = 1,
    ROCK = 2,
};
