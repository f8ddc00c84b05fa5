// CBucket pools and the value-slot pool.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/memory/bucket.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/value_slot_pool.h"

namespace {

// A pool of the test's own; its pages go back when the test ends.
template <typename Bucket>
class OwnBucket : public ::testing::Test {
protected:
    // Runs before each test of this fixture, so tests sharing one process call MemoryManager::Init
    // again and again; it has to tolerate repeats.
    void SetUp() override {
        MemoryManager::Init();
        bucket.Init();
    }
    // Tests here may end with slots still allocated, as the first one does with both of its slots;
    // the pages go back regardless.
    void TearDown() override { bucket.ReleasePages(); }
    Bucket bucket;
};

using BucketRegistered512 = OwnBucket<CBucket<512, 2097152, 1>>;
using BucketUnregistered16 = OwnBucket<CBucket<16, 1048576, 0>>;

// A 2097152-byte page divided by 512 would give 4096 slots, yet 4095 are expected: one slot's
// worth of each page is never handed out. Slots then go out downwards, so the second lies 512
// bytes below the first.
TEST_F(BucketRegistered512, FirstPageHandsOutItsHighestSlotFirst) {
    auto* first = static_cast<char*>(bucket.Alloc(false));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(bucket.PageCount(), 1);
    EXPECT_EQ(bucket.SlotsPerPage(), 4095u);
    EXPECT_EQ(bucket.SlotsInUse(), 1u);
    EXPECT_EQ(bucket.SlotsFree(), 4094u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 512, 0u);
    auto* second = static_cast<char*>(bucket.Alloc(false));
    EXPECT_EQ(second, first - 512);
    EXPECT_EQ(second[100], 'x');  // never-written memory shows the page fill
    // The slot above the highest is past the page's slots.
    EXPECT_TRUE(MemoryManager::IsBucketSlot(first));
    EXPECT_EQ(bucket.GetSlotSize(), 512);
}

TEST_F(BucketRegistered512, FreedSlotComesBackFirstAndThroughTheManager) {
    // Fresh page memory reads as 'x', so the zeros checked below can only come from passing true,
    // which clears the slot.
    void* a = bucket.Alloc(true);
    for (int i = 0; i < 512; ++i) ASSERT_EQ(static_cast<char*>(a)[i], 0);
    EXPECT_TRUE(bucket.Free(a));
    // The free list works last in, first out: the slot just freed is the next one handed out,
    // whether it was freed here or through the manager.
    EXPECT_EQ(bucket.Alloc(false), a);
    MemoryManager::Free(a);  // the page table names this bucket
    EXPECT_EQ(bucket.SlotsInUse(), 0u);
    EXPECT_EQ(bucket.Alloc(false), a);
    int local = 0;
    EXPECT_FALSE(bucket.Free(&local));
}

TEST_F(BucketRegistered512, NewPagesFollowWhenOneIsUsedUp) {
    void* last = nullptr;
    // The bound is inclusive, which makes 4096 allocations: the first 4095 use up page one and the
    // last one forces page two.
    for (uint32_t i = 0; i <= bucket.SlotsPerPage(); ++i) last = bucket.Alloc(false);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(bucket.PageCount(), 2);
    EXPECT_TRUE(bucket.CheckFreeList());
    // Only the second page has room left: 4095 - 1 = 4094 slots, or 2096128 bytes.
    EXPECT_EQ(bucket.FreeBytes(), static_cast<int64_t>(bucket.SlotsPerPage() - 1) * 512);
}

TEST_F(BucketUnregistered16, FreeRefusesPointersOutsideItsPages) {
    void* a = bucket.Alloc(false);
    // Taken after the allocation, so the three refused frees below can be shown to leave the
    // counts alone.
    const uint32_t freeBefore = bucket.SlotsFree();
    int local[4] = {};
    EXPECT_FALSE(bucket.Free(local));
    EXPECT_FALSE(bucket.Free(static_cast<char*>(a) + 4));  // inside, but not a slot start
    void* heap = MemoryManager::Alloc(600, VANTOR_HERE, false);
    EXPECT_FALSE(bucket.Free(heap));
    MemoryManager::Free(heap);
    EXPECT_EQ(bucket.SlotsFree(), freeBefore);
    EXPECT_EQ(bucket.SlotsInUse(), 1u);
    EXPECT_TRUE(bucket.Free(a));
    EXPECT_EQ(bucket.SlotsInUse(), 0u);
    // 1048576 / 16 is 65536, less the one slot a page keeps back.
    EXPECT_EQ(bucket.SlotsPerPage(), 65535u);
}

TEST_F(BucketUnregistered16, CheckFreeListCountsEveryFreeSlot) {
    bucket.Alloc(false);
    // The tally is a running total outside the bucket, so the test compares the difference across
    // one CheckFreeList call: 65535 - 1 = 65534 free slots.
    const int64_t before = Bucket_FreeListTally();
    EXPECT_TRUE(bucket.CheckFreeList());
    EXPECT_EQ(Bucket_FreeListTally() - before, static_cast<int64_t>(bucket.SlotsFree()));
    EXPECT_EQ(Bucket_PoolError(), 0);
}

TEST(BucketTest, StackBucketHoldsThirtyOneBlocksPerPage) {
    MemoryManager::Init();
    // Unlike the fixtures' buckets this one is shared, reached by reference, so the test gives its
    // block back itself.
    CStackBucket& stack = Bucket_Stack();
    stack.Init();
    EXPECT_EQ(stack.SlotsPerPage(), 31u);
    const int64_t before = MemoryManager::GetBucketFreeBytes();
    void* block = stack.Alloc(false);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(stack.GetSlotSize(), 32768);
    EXPECT_TRUE(stack.Free(block));
    // The first figure dates from before the Alloc, which may have added a page, so this asks only
    // that the total has not dropped.
    EXPECT_GE(MemoryManager::GetBucketFreeBytes(), before);
    EXPECT_FALSE(MemoryManager::IsBucketSlot(block));  // not one of the manager's
}

TEST(BucketTest, ManagerBucketFreeBytesFollowReleases) {
    MemoryManager::Init();
    void* p = MemoryManager::Alloc(200, VANTOR_HERE, false);
    // Read after the allocation, so a page added to serve it is already counted and the difference
    // is the one slot: 200 bytes occupy a 256-byte slot.
    const int64_t held = MemoryManager::GetBucketFreeBytes();
    MemoryManager::Free(p);
    EXPECT_EQ(MemoryManager::GetBucketFreeBytes(), held + 256);
}

TEST(PoolTest, ReleasedValueSlotIsReusedBeforeTheBucket) {
    void* a = RValueSlot_Alloc();
    ASSERT_NE(a, nullptr);
    const int64_t freeBytes = RValueSlot_FreeBytes();
    // With no batch given, the slot goes straight to the pooled list, adding its 16 bytes to the
    // free figure.
    RValueSlot_Release(a, nullptr);
    EXPECT_EQ(RValueSlot_FreeBytes(), freeBytes + 16);
    EXPECT_EQ(RValueSlot_Alloc(), a);
    EXPECT_EQ(RValueSlot_FreeBytes(), freeBytes);  // the bucket was not touched
    RValueSlot_Release(a, nullptr);
}

TEST(PoolTest, BatchIsSplicedInFrontOfThePooledList) {
    void* slots[3] = {RValueSlot_Alloc(), RValueSlot_Alloc(), RValueSlot_Alloc()};
    const int64_t pooled = RValueSlot_PooledCount();
    RValueSlotBatch batch;
    // Each release pushes at the batch's head, so the first slot released stays the tail and the
    // last becomes the head.
    for (void* s : slots) RValueSlot_Release(s, &batch);
    EXPECT_EQ(batch.tail, slots[0]);
    EXPECT_EQ(batch.head, slots[2]);
    // Slots still waiting in a batch already count as pooled, before the batch is reclaimed.
    EXPECT_EQ(RValueSlot_PooledCount(), pooled + 3);
    RValueSlot_ReclaimBatch(&batch);
    EXPECT_EQ(batch.head, nullptr);
    // Splicing puts the batch's head first in the pool, so the slots come back in reverse order of
    // release: 2, 1, 0.
    EXPECT_EQ(RValueSlot_Alloc(), slots[2]);
    EXPECT_EQ(RValueSlot_Alloc(), slots[1]);
    EXPECT_EQ(RValueSlot_Alloc(), slots[0]);
    EXPECT_EQ(RValueSlot_PooledCount(), pooled);
    for (void* s : slots) RValueSlot_Release(s, nullptr);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer words its report this way for memory marked unusable by hand, as opposed to
// heap-use-after-free for a block returned to malloc. The write runs in the death test's child
// process, so the parent carries on.
TEST(BucketDeathTest, UseOfAFreedSlotIsCaughtBySanitizer) {
    MemoryManager::Init();
    char* p = static_cast<char*>(MemoryManager::Alloc(48, VANTOR_HERE, false));
    MemoryManager::Free(p);
    EXPECT_DEATH({ p[20] = 1; }, "use-after-poison");
}
#endif

}  // namespace
