// Memory-manager blocks kept by size class: which class a size takes, blocks
// handed out again without a new allocation, the bound of each class, blocks
// given back on another thread, the first using thread's own lists taking
// over the shared ones, and blocks the memory manager frees itself.
#include "engine/memory/block_class_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/memory/allocation_count.h"
#include "engine/memory/memory_manager.h"

namespace {

class BlockClassPoolTest : public ::testing::Test {
protected:
    void SetUp() override { BlockClassPool_Trim(); }
    void TearDown() override { BlockClassPool_Trim(); }
};

TEST_F(BlockClassPoolTest, SizesTakeTheNextPowerOfTwoUpToTheLargestClass) {
    const struct {
        size_t size, classSize;
    } cases[] = {{0, 16},      {1, 16},       {16, 16},       {17, 32},      {160, 256},
                 {1024, 1024}, {1025, 2048},  {16384, 16384}, {16385, 16385}, {100000, 100000}};
    for (const auto& c : cases) EXPECT_EQ(BlockClassPool_ClassSize(c.size), c.classSize) << c.size;
}

TEST_F(BlockClassPoolTest, GivenBackBlocksServeTheirWholeClassWithoutAllocating) {
    std::vector<void*> blocks;
    for (int i = 0; i < 20; ++i) {
        void* block = BlockClassPool_Take(600);
        ASSERT_NE(block, nullptr);
        std::memset(block, i, 1024);  // the whole class size is usable
        blocks.push_back(block);
    }
    const std::set<void*> made(blocks.begin(), blocks.end());
    for (void* block : blocks) BlockClassPool_Give(block, 600);
    EXPECT_EQ(BlockClassPool_KeptCount(1000), 20u);
    EXPECT_EQ(BlockClassPool_KeptCount(600 / 2), 0u) << "another class";
    const int64_t before = MemoryManager_AllocationCount();
    for (size_t size : {513u, 1024u, 700u}) {
        void* block = BlockClassPool_Take(size);
        EXPECT_EQ(made.count(block), 1u) << size;
        BlockClassPool_Give(block, size);
    }
    EXPECT_EQ(MemoryManager_AllocationCount() - before, 0);
    // A block taken here may end in the memory manager, and one of a class's
    // size from the memory manager may be given back here.
    void* taken = BlockClassPool_Take(1024);
    MemoryManager::Free(taken);
    void* plain = MemoryManager::Alloc(1024, VANTOR_HERE, false);
    BlockClassPool_Give(plain, 1000);
    EXPECT_EQ(BlockClassPool_Take(1024), plain);
    BlockClassPool_Give(plain, 1024);
}

TEST_F(BlockClassPoolTest, EachClassKeepsItsBoundAndLargeBlocksAreNeverKept) {
    const size_t keep = BLOCK_CLASS_POOL_KEEP_BYTES / BLOCK_CLASS_POOL_MAX_SIZE;
    std::vector<void*> blocks;
    for (size_t i = 0; i < keep + 10; ++i) blocks.push_back(BlockClassPool_Take(BLOCK_CLASS_POOL_MAX_SIZE));
    for (void* block : blocks) BlockClassPool_Give(block, BLOCK_CLASS_POOL_MAX_SIZE);
    EXPECT_EQ(BlockClassPool_KeptCount(BLOCK_CLASS_POOL_MAX_SIZE), keep);
    void* large = BlockClassPool_Take(BLOCK_CLASS_POOL_MAX_SIZE + 1);
    ASSERT_NE(large, nullptr);
    BlockClassPool_Give(large, BLOCK_CLASS_POOL_MAX_SIZE + 1);
    EXPECT_EQ(BlockClassPool_KeptCount(BLOCK_CLASS_POOL_MAX_SIZE + 1), 0u);
}

// A small class keeps a collection's worth of blocks given back at once (the
// slot blocks of a few thousand dead instances), past its byte bound.
TEST_F(BlockClassPoolTest, SmallClassesKeepACollectionsBatch) {
    for (const size_t size : {size_t(512), BLOCK_CLASS_POOL_SMALL_SIZE}) {
        const size_t batch = BLOCK_CLASS_POOL_KEEP_SMALL_BLOCKS;
        ASSERT_GT(batch, BLOCK_CLASS_POOL_KEEP_BYTES / size) << size;
        std::vector<void*> blocks;
        for (size_t i = 0; i < batch + 5; ++i) blocks.push_back(BlockClassPool_Take(size));
        for (void* block : blocks) BlockClassPool_Give(block, size);
        EXPECT_EQ(BlockClassPool_KeptCount(size), batch) << size;
        std::set<void*> given(blocks.begin(), blocks.end());
        std::vector<void*> again;
        for (size_t i = 0; i < batch; ++i) again.push_back(BlockClassPool_Take(size));
        size_t reused = 0;
        for (void* block : again) reused += given.count(block);
        EXPECT_EQ(reused, batch) << size;
        EXPECT_EQ(BlockClassPool_KeptCount(size), 0u) << size;
        for (void* block : again) MemoryManager::Free(block);
    }
}

TEST_F(BlockClassPoolTest, BlocksGivenBackOnAnotherThreadServeThisOne) {
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i) blocks.push_back(BlockClassPool_Take(256));
    const std::set<void*> made(blocks.begin(), blocks.end());
    std::thread([&] {
        for (void* block : blocks) BlockClassPool_Give(block, 256);
    }).join();
    for (int i = 0; i < 64; ++i) EXPECT_EQ(made.count(BlockClassPool_Take(256)), 1u) << i;
    for (void* block : blocks) BlockClassPool_Give(block, 256);
}

// The test thread made the pools: its gives stay on its own list and come back
// last first, another thread neither takes them nor adds to them, and its takes
// move what other threads gave back to the own list once it is empty.
TEST_F(BlockClassPoolTest, TheFirstUsingThreadKeepsItsOwnListAndRefillsItFromTheSharedOne) {
    constexpr size_t kSize = 128;
    std::vector<void*> blocks;
    for (size_t i = 0; i < 96; ++i) blocks.push_back(BlockClassPool_Take(kSize));
    BlockClassPool_Give(blocks[0], kSize);
    BlockClassPool_Give(blocks[1], kSize);
    ASSERT_EQ(BlockClassPool_OwnKeptCount(kSize), 2u);
    void* elsewhere = nullptr;
    std::thread([&] { elsewhere = BlockClassPool_Take(kSize); }).join();
    EXPECT_NE(elsewhere, blocks[0]);
    EXPECT_NE(elsewhere, blocks[1]);
    EXPECT_EQ(BlockClassPool_Take(kSize), blocks[1]);
    EXPECT_EQ(BlockClassPool_Take(kSize), blocks[0]);
    blocks.push_back(elsewhere);

    std::thread([&] {
        for (void* block : blocks) BlockClassPool_Give(block, kSize);
    }).join();
    EXPECT_EQ(BlockClassPool_OwnKeptCount(kSize), 0u);
    EXPECT_EQ(BlockClassPool_KeptCount(kSize), blocks.size());
    const std::set<void*> kept(blocks.begin(), blocks.end());
    std::vector<void*> again{BlockClassPool_Take(kSize)};
    EXPECT_EQ(BlockClassPool_OwnKeptCount(kSize), blocks.size() - 1);
    EXPECT_EQ(BlockClassPool_KeptCount(kSize), blocks.size() - 1);
    while (BlockClassPool_KeptCount(kSize) > 0) again.push_back(BlockClassPool_Take(kSize));
    for (void* block : again) {
        EXPECT_EQ(kept.count(block), 1u);
        std::memset(block, 0x3C, kSize);
    }
    EXPECT_EQ(std::set<void*>(again.begin(), again.end()).size(), blocks.size()) << "no block handed out twice";
    for (void* block : again) BlockClassPool_Give(block, kSize);
    EXPECT_EQ(BlockClassPool_OwnKeptCount(kSize), blocks.size());
}

// The bound counts both lists: with the own list full, another thread's
// blocks go back to the memory manager, and the other way round.
TEST_F(BlockClassPoolTest, TheBoundCountsTheOwnAndTheSharedList) {
    const size_t keep = BLOCK_CLASS_POOL_KEEP_BYTES / BLOCK_CLASS_POOL_MAX_SIZE;
    std::vector<void*> blocks;
    for (size_t i = 0; i < keep + 10; ++i) blocks.push_back(BlockClassPool_Take(BLOCK_CLASS_POOL_MAX_SIZE));
    const size_t own = keep / 2;
    for (size_t i = 0; i < own; ++i) BlockClassPool_Give(blocks[i], BLOCK_CLASS_POOL_MAX_SIZE);
    std::thread([&] {
        for (size_t i = own; i < blocks.size(); ++i) BlockClassPool_Give(blocks[i], BLOCK_CLASS_POOL_MAX_SIZE);
    }).join();
    EXPECT_EQ(BlockClassPool_OwnKeptCount(BLOCK_CLASS_POOL_MAX_SIZE), own);
    EXPECT_EQ(BlockClassPool_KeptCount(BLOCK_CLASS_POOL_MAX_SIZE), keep);
    void* more = BlockClassPool_Take(BLOCK_CLASS_POOL_MAX_SIZE);
    EXPECT_EQ(BlockClassPool_KeptCount(BLOCK_CLASS_POOL_MAX_SIZE), keep - 1);
    BlockClassPool_Give(more, BLOCK_CLASS_POOL_MAX_SIZE);
    void* extra = MemoryManager::Alloc(BLOCK_CLASS_POOL_MAX_SIZE, VANTOR_HERE, false);
    BlockClassPool_Give(extra, BLOCK_CLASS_POOL_MAX_SIZE);
    EXPECT_EQ(BlockClassPool_KeptCount(BLOCK_CLASS_POOL_MAX_SIZE), keep) << "freed, not kept";
}

}  // namespace
