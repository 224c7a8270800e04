// Rewards of a rewarded video that belong to a match: handed to the pop-up that asked for the
// video (the continue pop-up's extra life, the end-of-match pop-up's coins).
#pragma once

namespace Quillmoor {

enum GamePlayReward : int {
    CONTINUE_GAME = 1,
    GIVE_COINS = 2,
};

class VideoAdRewards {
  public:
    // Any other value does nothing. Main thread only.
    static void giveReward(GamePlayReward reward);
};

}  // namespace Quillmoor
