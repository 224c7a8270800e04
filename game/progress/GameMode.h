// Who plays the right leg: the computer, or a second player on the same
// device.
#pragma once

enum GAMEMODE : int {
    SINGLE = 0,
    TWO = 1,
};
