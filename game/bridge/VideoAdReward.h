// What the next watched rewarded video pays.
#pragma once

namespace VESPER {

enum VideoAdReward : int {
    NONE = 0,
    SKIPP_PRIZE = 1,    // the prize wait ends at once
    CONTINUE_GAME = 2,  // the beaten leg gets life to go on (the continue pop-up)
    GIVE_COINS = 3,     // the end-of-match pop-up's extra coins
};

}  // namespace VESPER
