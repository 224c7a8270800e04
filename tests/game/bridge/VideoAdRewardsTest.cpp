// Rewards reach whoever can pay them through receivers the bridge owns: the one set now pays,
// a receiver that is gone pays nothing, and a reward nobody takes says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bridge/VideoAdRewards.h"
#include "support/GameTestEnvironment.h"

using Quillmoor::VideoAdRewards;

namespace {

// The two counters serve twice: their addresses are the owner keys the receivers are stored under,
// and their values tell which receiver was paid.
class VideoAdRewardsTest : public ::testing::Test {
  protected:
    // Receivers live in static storage and their lambdas reach into this fixture, so one left
    // behind would write to a destroyed object in a later test. Removing an owner that holds
    // nothing is allowed.
    void TearDown() override {
        for (const void* owner : {static_cast<const void*>(&first), static_cast<const void*>(&second)})
            VideoAdRewards::removeReceiver(owner);
    }
    testing_support::GameTestEnvironment env;
    int first = 0, second = 0;
};

TEST_F(VideoAdRewardsTest, TheLatestReceiverOfAKindPaysAndOnlyForItsKind) {
    VideoAdRewards::setReceiver(VESPER::GIVE_COINS, &first, [&] { ++first; });
    VideoAdRewards::setReceiver(VESPER::GIVE_COINS, &second, [&] { ++second; });
    VideoAdRewards::giveReward(Quillmoor::GIVE_COINS);
    VideoAdRewards::giveReward(Quillmoor::CONTINUE_GAME);  // nobody takes this one
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(env.log().contains("VideoAdRewards: nobody takes reward 2 now"));
}

TEST_F(VideoAdRewardsTest, AReceiverThatRemovedItselfPaysNothing) {
    VideoAdRewards::setReceiver(VESPER::CONTINUE_GAME, &first, [&] { ++first; });
    // Adds 10 rather than 1, so a wrong payment can be told from the total: 1, 10 or 11. The
    // single removal below must drop both kinds.
    VideoAdRewards::setReceiver(VESPER::SKIPP_PRIZE, &first, [&] { first += 10; });
    VideoAdRewards::removeReceiver(&first);
    EXPECT_FALSE(VideoAdRewards::pay(VESPER::CONTINUE_GAME));
    EXPECT_FALSE(VideoAdRewards::pay(VESPER::SKIPP_PRIZE));
    EXPECT_EQ(first, 0);
}

TEST_F(VideoAdRewardsTest, OutOfRangeKindsAreNeitherStoredNorPaid) {
    for (int kind : {0, 4, -1, 99}) {
        VideoAdRewards::setReceiver(static_cast<VESPER::VideoAdReward>(kind), &first, [&] { ++first; });
        EXPECT_FALSE(VideoAdRewards::pay(static_cast<VESPER::VideoAdReward>(kind))) << kind;
    }
    VideoAdRewards::giveReward(static_cast<Quillmoor::GamePlayReward>(7));
    EXPECT_EQ(first, 0);
}

TEST_F(VideoAdRewardsTest, APayingReceiverMayReplaceItself) {
    VideoAdRewards::setReceiver(VESPER::GIVE_COINS, &first, [&] {
        ++first;
        // Replaces the receiver of the same kind while that receiver is still running, so pay()
        // must cope with its entry changing during the call. The first pay() counts in first, the
        // second reaches the new receiver.
        VideoAdRewards::setReceiver(VESPER::GIVE_COINS, &second, [&] { ++second; });
    });
    EXPECT_TRUE(VideoAdRewards::pay(VESPER::GIVE_COINS));
    EXPECT_TRUE(VideoAdRewards::pay(VESPER::GIVE_COINS));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
