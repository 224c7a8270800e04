// The block pool nodes and actions are made in: freed blocks are handed out again, live blocks
// never overlap (across slabs too), big objects go to the heap, and the objects themselves
// come and go through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "StageFixture.h"
#include "engine/core/BlockPool.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

TEST(BlockPool, AFreedBlockIsHandedOutAgainForItsOwnSizeOnly) {
    if (!BlockPool::pools()) GTEST_SKIP() << "every object goes to the heap in this build";
    void* a = BlockPool::allocate(40);
    void* b = BlockPool::allocate(40);
    BlockPool::free(a, 40);
    // Another size does not get it; the same size (rounded to 8 bytes alike) does.
    void* other = BlockPool::allocate(48);
    EXPECT_NE(other, a);
    void* again = BlockPool::allocate(37);
    EXPECT_EQ(again, a);
    BlockPool::free(again, 37);
    BlockPool::free(b, 40);
    BlockPool::free(other, 48);
}

TEST(BlockPool, LiveBlocksNeverOverlapAcrossSlabs) {
    // Enough 120-byte blocks for several slabs, each filled with its own pattern.
    constexpr size_t kSize = 120;
    const size_t count = 4 * BlockPool::kSlabBytes / kSize;
    const size_t slabsBefore = BlockPool::slabCount();
    std::vector<unsigned char*> blocks;
    for (size_t i = 0; i < count; ++i) {
        auto* p = static_cast<unsigned char*>(BlockPool::allocate(kSize));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
        std::memset(p, int(i & 0xFF), kSize);
        blocks.push_back(p);
    }
    if (BlockPool::pools()) {
        EXPECT_GE(BlockPool::slabCount(), slabsBefore + 3);
    }
    for (size_t i = 0; i < count; ++i)
        ASSERT_TRUE(std::all_of(blocks[i], blocks[i] + kSize,
                                [&](unsigned char c) { return c == (i & 0xFF); }))
            << "block " << i << " was written over";
    // Freed and taken again, they make no new slab.
    for (unsigned char* p : blocks) BlockPool::free(p, kSize);
    const size_t slabsNow = BlockPool::slabCount();
    for (unsigned char*& p : blocks) p = static_cast<unsigned char*>(BlockPool::allocate(kSize));
    EXPECT_EQ(BlockPool::slabCount(), slabsNow);
    std::vector<unsigned char*> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (unsigned char* p : blocks) BlockPool::free(p, kSize);
}

TEST(BlockPool, BigObjectsGoToTheHeap) {
    const size_t slabsBefore = BlockPool::slabCount();
    void* big = BlockPool::allocate(BlockPool::kLargest + 1);
    std::memset(big, 1, BlockPool::kLargest + 1);
    BlockPool::free(big, BlockPool::kLargest + 1);
    EXPECT_EQ(BlockPool::slabCount(), slabsBefore);
    BlockPool::free(nullptr, 16);  // nothing to let go of
}

using PooledObjects = StageTest;

TEST_F(PooledObjects, ANodeAndItsActionsLiveInTheBlocksOfThoseBefore) {
    if (!BlockPool::pools()) GTEST_SKIP() << "every object goes to the heap in this build";
    Node* first = Node::create();
    first->retain();
    first->run(Forever::create(RotateBy::create(1, 90)));
    frames(2);
    EXPECT_FLOAT_EQ(first->getRotation(), 3);
    const void* place = first;
    const uint64_t handedOut = BlockPool::blocksHandedOut();
    first->stopAllActions();
    first->release();  // gone: its block goes back
    frames(1);
    Node* second = Node::create();
    scene->addChild(second);
    EXPECT_EQ(static_cast<const void*>(second), place);
    // The turn of the new node runs in the freed actions' blocks, from the start.
    second->run(Forever::create(RotateBy::create(1, 90)));
    EXPECT_EQ(BlockPool::blocksHandedOut(), handedOut + 3);
    frames(2);
    EXPECT_FLOAT_EQ(second->getRotation(), 3);
}

}  // namespace
