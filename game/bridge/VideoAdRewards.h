// Who pays a watched rewarded video. The bridge knows only the kinds of reward; whoever can pay
// one (the continue pop-up's extra life, the end-of-match pop-up's coins, the prize manager's
// skipped wait) sets itself as that reward's receiver while it lives, so the bridge never
// reaches up into the pop-ups or the player's progress.
#pragma once

#include <functional>

#include "game/bridge/VideoAdReward.h"

namespace Quillmoor {

enum GamePlayReward : int {
    CONTINUE_GAME = 1,
    GIVE_COINS = 2,
};

class VideoAdRewards {
  public:
    // The rewards that belong to a match; any other value does nothing. Main thread only.
    static void giveReward(GamePlayReward reward);

    // Sets `owner` as the one receiver of `reward` (replacing any other); `pay` runs when such a
    // video has been watched. An owner removes itself before it goes.
    static void setReceiver(VESPER::VideoAdReward reward, const void* owner,
                            std::function<void()> pay);
    static void removeReceiver(const void* owner);
    // Pays through the receiver; false (and a log line) when nobody takes this reward now.
    static bool pay(VESPER::VideoAdReward reward);
};

}  // namespace Quillmoor
