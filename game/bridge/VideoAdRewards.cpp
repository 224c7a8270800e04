#include "game/bridge/VideoAdRewards.h"

#include <array>

#include "engine/core/Log.h"

namespace Quillmoor {

namespace {

struct Receiver {
    const void* owner = nullptr;
    std::function<void()> pay;
};

// One slot per VESPER::VideoAdReward value.
std::array<Receiver, 4>& receivers() {
    static std::array<Receiver, 4> slots;
    return slots;
}

bool inRange(VESPER::VideoAdReward reward) {
    return reward > VESPER::NONE && static_cast<size_t>(reward) < receivers().size();
}

}  // namespace

void VideoAdRewards::setReceiver(VESPER::VideoAdReward reward, const void* owner,
                                 std::function<void()> pay) {
    if (!inRange(reward)) return;
    receivers()[reward] = {owner, std::move(pay)};
}

void VideoAdRewards::removeReceiver(const void* owner) {
    for (Receiver& r : receivers())
        if (r.owner == owner) r = {};
}

bool VideoAdRewards::pay(VESPER::VideoAdReward reward) {
    if (!inRange(reward) || !receivers()[reward].pay) {
        engine::log("VideoAdRewards: nobody takes reward %d now", static_cast<int>(reward));
        return false;
    }
    // A copy: paying may replace or remove the receiver.
    std::function<void()> pay = receivers()[reward].pay;
    pay();
    return true;
}

// The continue pop-up switches to its "CONTINUE" look, the end-of-match pop-up pays its coin
// offer: each is the receiver while the match scene holds it.
void VideoAdRewards::giveReward(GamePlayReward reward) {
    switch (reward) {
        case CONTINUE_GAME:
            pay(VESPER::CONTINUE_GAME);
            break;
        case GIVE_COINS:
            pay(VESPER::GIVE_COINS);
            break;
        default:
            break;
    }
}

}  // namespace Quillmoor
