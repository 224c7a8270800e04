#include "game/bridge/VideoAdRewards.h"

#include "engine/core/Log.h"
#include "game/popups/PopUpEndGame.h"
#include "game/popups/PopUpGiveSomeLife.h"

namespace Quillmoor {

// The pop-up that asked for the video takes the reward: the continue pop-up
// switches to its "CONTINUE" look, the end-of-match pop-up pays its coin
// offer. Both live in the match scene, which takes no input while a video
// is up, so the pop-up is still on screen when its reward arrives. A reward
// is never handed to a pop-up built afresh for it, where nobody would see it.
void VideoAdRewards::giveReward(GamePlayReward reward) {
    switch (reward) {
        case CONTINUE_GAME:
            if (PopUpGiveSomeLife* popUp = PopUpGiveSomeLife::existingInstance())
                popUp->rewardGranted();
            else
                engine::log("video reward: no continue pop-up is open to take the extra life");
            break;
        case GIVE_COINS:
            if (PopUpEndGame* popUp = PopUpEndGame::existingInstance())
                popUp->rewardGranted();
            else
                engine::log("video reward: no end-of-match pop-up is open to take the coins");
            break;
        default:
            break;
    }
}

}  // namespace Quillmoor
