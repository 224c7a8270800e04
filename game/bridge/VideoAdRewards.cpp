#include "game/bridge/VideoAdRewards.h"

#include "game/popups/PopUpEndGame.h"
#include "game/popups/PopUpGiveSomeLife.h"

namespace Quillmoor {

// The pop-up that asked for the video takes the reward: the continue pop-up
// switches to its "CONTINUE" look, the end-of-match pop-up pays its coin
// offer. Both are fetched through their singletons, which the match scene
// holds while it runs.
void VideoAdRewards::giveReward(GamePlayReward reward) {
    switch (reward) {
        case CONTINUE_GAME:
            if (PopUpGiveSomeLife* popUp = PopUpGiveSomeLife::getInstance()) popUp->rewardGranted();
            break;
        case GIVE_COINS:
            if (PopUpEndGame* popUp = PopUpEndGame::getInstance()) popUp->rewardGranted();
            break;
        default:
            break;
    }
}

}  // namespace Quillmoor
