// Memory-manager blocks kept by size class: which class a size takes, blocks
// handed out again without a new allocation, the bound of each class, blocks
// given back on another thread, and blocks the memory manager frees itself.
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

}  // namespace
