#include "game/bridge/VideoAdRewards.h"

#include "engine/core/Log.h"

namespace Quillmoor {

// Until the pop-ups take their rewards, a paid reward is only logged.
void VideoAdRewards::giveReward(GamePlayReward reward) {
    engine::log("VideoAdRewards: reward %d has no receiver yet", static_cast<int>(reward));
}

}  // namespace Quillmoor
