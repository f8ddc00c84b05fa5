// The per-thread slot caches in front of cached buckets, and page-table
// look-ups that run while pages are added.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/console.h"
#include "engine/memory/allocation_count.h"
#include "engine/memory/bucket.h"
#include "engine/memory/memory_internal.h"
#include "engine/memory/memory_manager.h"

namespace {

// Small pages (1,023 slots each) so that batches cross page boundaries. A
// cached bucket lives as long as the process; each test empties it again.
using TestBucket = CBucket<64, 65536, 1, true>;
TestBucket g_bucket;

class BucketCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        MemoryManager::Init();
        g_bucket.Init();
    }
    // Every thread but this one has ended, as ReleasePages requires.
    void TearDown() override { g_bucket.ReleasePages(); }

    static uint32_t Limit() { return g_bucket.CacheLimit(); }
    static uint32_t Batch() { return g_bucket.CacheLimit() / 2; }
    static uint32_t Capacity() { return static_cast<uint32_t>(g_bucket.PageCount()) * g_bucket.SlotsPerPage(); }

    // Every slot is either in use or free (on the list or in a cache), and the
    // list holds exactly the free slots no cache holds.
    static void ExpectBalanced(uint32_t inUse) {
        EXPECT_EQ(g_bucket.SlotsInUse(), inUse);
        EXPECT_EQ(g_bucket.SlotsFree() + g_bucket.SlotsInUse(), Capacity());
        const int64_t before = Bucket_FreeListTally();
        EXPECT_TRUE(g_bucket.CheckFreeList());
        EXPECT_EQ(Bucket_FreeListTally() - before, static_cast<int64_t>(g_bucket.SlotsFree() - g_bucket.SlotsCached()));
    }
};

TEST_F(BucketCacheTest, LimitsFollowTheSlotSize) {
    EXPECT_EQ(g_bucket.CacheLimit(), 256u);
    EXPECT_EQ((CBucket<16384, 262144, 1, true>().CacheLimit()), 4u);
    EXPECT_EQ((CBucket<512, 2097152, 1, true>().CacheLimit()), 64u);
    EXPECT_EQ((CBucket<64, 65536, 1>().CacheLimit()), 0u);  // uncached
}

TEST_F(BucketCacheTest, FirstAllocRefillsOneBatchAndLaterAllocsTakeNoMore) {
    void* first = g_bucket.Alloc(false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(g_bucket.SlotsCached(), Batch() - 1);
    ExpectBalanced(1);
    std::vector<void*> held{first};
    for (uint32_t i = 1; i < Batch(); ++i) held.push_back(g_bucket.Alloc(false));
    EXPECT_EQ(g_bucket.SlotsCached(), 0u);  // used up, no new refill yet
    held.push_back(g_bucket.Alloc(false));
    EXPECT_EQ(g_bucket.SlotsCached(), Batch() - 1);
    ExpectBalanced(Batch() + 1);
    for (void* p : held) EXPECT_TRUE(g_bucket.Free(p));
    ExpectBalanced(0);
}

TEST_F(BucketCacheTest, FreedSlotComesBackFirstFromTheCache) {
    void* a = g_bucket.Alloc(false);
    void* b = g_bucket.Alloc(false);
    EXPECT_TRUE(g_bucket.Free(a));
    EXPECT_EQ(g_bucket.Alloc(false), a);
    EXPECT_TRUE(g_bucket.Free(b));
    MemoryManager::Free(a);  // the manager's release path reaches the same cache
    EXPECT_EQ(g_bucket.Alloc(false), a);
    EXPECT_EQ(g_bucket.Alloc(false), b);
    g_bucket.Free(a);
    g_bucket.Free(b);
    ExpectBalanced(0);
}

// Batches that span pages, and a full cache giving half back, at sizes around
// the batch and limit boundaries.
TEST_F(BucketCacheTest, FullCacheFlushesHalfAndEverySlotStaysAccounted) {
    const uint32_t counts[] = {Batch() - 1, Batch(), Batch() + 1, Limit(), Limit() + 1, 3 * Limit() + 7, 2500};
    for (uint32_t n : counts) {
        std::vector<void*> held;
        for (uint32_t i = 0; i < n; ++i) {
            auto* p = static_cast<unsigned char*>(g_bucket.Alloc(false));
            ASSERT_NE(p, nullptr) << n;
            p[0] = static_cast<unsigned char>(i);
            p[63] = static_cast<unsigned char>(i);
            held.push_back(p);
        }
        ExpectBalanced(n);
        for (uint32_t i = 0; i < n; ++i) {
            auto* p = static_cast<unsigned char*>(held[i]);
            ASSERT_EQ(p[0], static_cast<unsigned char>(i)) << n;  // no slot handed out twice
            ASSERT_EQ(p[63], static_cast<unsigned char>(i)) << n;
            ASSERT_TRUE(g_bucket.Free(p));
            ASSERT_LE(g_bucket.SlotsCached(), Limit());
        }
        ExpectBalanced(0);
        Bucket_FlushThreadCache();
        EXPECT_EQ(g_bucket.SlotsCached(), 0u) << n;
        ExpectBalanced(0);
    }
}

TEST_F(BucketCacheTest, SlotFreedOnAnotherThreadJoinsThatThreadsCache) {
    std::vector<void*> slots;
    for (int i = 0; i < 10; ++i) slots.push_back(g_bucket.Alloc(false));
    std::latch freed(1);
    std::latch checked(1);
    void* reused = nullptr;
    std::thread other([&] {
        for (void* p : slots) EXPECT_TRUE(g_bucket.Free(p));
        freed.count_down();
        checked.wait();
        reused = g_bucket.Alloc(false);  // the last slot this thread freed
        g_bucket.Free(reused);
    });
    freed.wait();
    EXPECT_EQ(g_bucket.SlotsInUse(), 0u);
    EXPECT_GE(g_bucket.SlotsCached(), 10u);  // ours (a refill's rest) and the other thread's ten
    checked.count_down();
    other.join();
    EXPECT_EQ(reused, slots.back());
    ExpectBalanced(0);
}

TEST_F(BucketCacheTest, EndingThreadGivesItsCacheBack) {
    std::latch filled(1);
    std::latch release(1);
    std::thread worker([&] {
        std::vector<void*> held;
        for (uint32_t i = 0; i < Limit() + 5; ++i) held.push_back(g_bucket.Alloc(false));
        for (void* p : held) g_bucket.Free(p);
        filled.count_down();
        release.wait();
    });
    filled.wait();
    const uint32_t cachedWhileRunning = g_bucket.SlotsCached();
    EXPECT_GE(cachedWhileRunning, Batch());
    EXPECT_EQ(g_bucket.SlotsInUse(), 0u);
    release.count_down();
    worker.join();
    EXPECT_EQ(g_bucket.SlotsCached(), 0u);
    ExpectBalanced(0);
}

// A thread_local object built before the thread's cache is destroyed after
// it: its frees and allocations go straight to the bucket, and none is lost.
struct LateHolder {
    void* slot = nullptr;
    ~LateHolder() {
        if (slot) g_bucket.Free(slot);
        void* again = g_bucket.Alloc(false);
        if (again) g_bucket.Free(again);
    }
};
thread_local LateHolder t_lateHolder;

TEST_F(BucketCacheTest, FreesAfterTheThreadsCacheIsGoneReachTheBucket) {
    std::thread worker([] {
        LateHolder& holder = t_lateHolder;  // built first, so destroyed last
        holder.slot = g_bucket.Alloc(false);
        void* spare = g_bucket.Alloc(false);
        g_bucket.Free(spare);
    });
    worker.join();
    EXPECT_EQ(g_bucket.SlotsCached(), 0u);
    ExpectBalanced(0);
}

TEST_F(BucketCacheTest, ProducerAndConsumerThreadsLoseNoSlot) {
    constexpr int kRounds = 20;
    constexpr int kPerRound = 300;
    std::vector<void*> handoff(kPerRound);
    std::atomic<int> round{0};     // rounds handed to the consumer
    std::atomic<int> consumed{0};  // rounds the consumer has freed
    std::thread producer([&] {
        for (int r = 0; r < kRounds; ++r) {
            while (consumed.load() != r) std::this_thread::yield();
            for (void*& p : handoff) {
                p = g_bucket.Alloc(false);
                *static_cast<int*>(p) = r;
            }
            round.store(r + 1);
        }
    });
    std::atomic<int> wrong{0};
    std::thread consumer([&] {
        for (int r = 0; r < kRounds; ++r) {
            while (round.load() != r + 1) std::this_thread::yield();
            for (void* p : handoff) {
                if (*static_cast<int*>(p) != r) ++wrong;
                g_bucket.Free(p);
            }
            consumed.store(r + 1);
        }
    });
    producer.join();
    consumer.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(g_bucket.SlotsCached(), 0u);
    ExpectBalanced(0);
}

TEST_F(BucketCacheTest, BadAndRepeatedFreesAreReportedNotCached) {
    ConsoleCapture cap(ReleaseConsole);
    auto* p = static_cast<char*>(g_bucket.Alloc(false));
    EXPECT_TRUE(g_bucket.Free(p + 8));
    EXPECT_NE(cap.Text().find("not the start of a 64-byte pool slot"), std::string::npos);
    EXPECT_EQ(g_bucket.SlotsInUse(), 1u);
    EXPECT_TRUE(g_bucket.Free(p));
#ifdef VANTOR_ASAN
    // A cached slot is poisoned, so a second free is seen and refused.
    EXPECT_TRUE(Memory_IsPoisoned(p));
    EXPECT_TRUE(g_bucket.Free(p));
    EXPECT_NE(cap.Text().find("the pool slot is already free"), std::string::npos);
    void* a = g_bucket.Alloc(false);
    void* b = g_bucket.Alloc(false);
    EXPECT_NE(a, b);
    g_bucket.Free(a);
    g_bucket.Free(b);
#endif
    ExpectBalanced(0);
}

#ifdef VANTOR_ASAN
TEST_F(BucketCacheTest, SlotsWaitingInACacheArePoisoned) {
    char* a = static_cast<char*>(g_bucket.Alloc(false));
    char* next = a - 64;  // a fresh page hands out its slots from the top down
    EXPECT_TRUE(Memory_IsPoisoned(next));
    EXPECT_EQ(g_bucket.Alloc(false), next);
    EXPECT_FALSE(Memory_IsPoisoned(next));
    g_bucket.Free(next);
    EXPECT_TRUE(Memory_IsPoisoned(next));
    EXPECT_DEATH({ next[10] = 1; }, "use-after-poison");
    g_bucket.Free(a);
}
#endif

TEST(BucketCacheManagerTest, CachedSlotsCountAsFreeBytes) {
    MemoryManager::Init();
    void* p = MemoryManager::Alloc(100, VANTOR_HERE, false);
    const int64_t held = MemoryManager::GetBucketFreeBytes();
    MemoryManager::Free(p);  // into this thread's cache of the 128-byte class
    EXPECT_EQ(MemoryManager::GetBucketFreeBytes(), held + 128);
    Bucket_FlushThreadCache();
    EXPECT_EQ(MemoryManager::GetBucketFreeBytes(), held + 128);
}

// The allocation count covers every thread: a thread counts in its own cache
// while that is live, and its count stays in the total once it has ended,
// neither lost nor counted twice; a thread whose cache is gone counts in the
// shared count.
TEST(BucketCacheManagerTest, AllocationsOfEveryThreadAreCountedOnce) {
    MemoryManager::Init();
    constexpr int kBlocks = 50;
    std::latch counted(1);
    std::latch release(1);
    const int64_t before = MemoryManager_AllocationCount();
    std::thread worker([&] {
        for (int i = 0; i < kBlocks; ++i) MemoryManager::Free(MemoryManager::Alloc(40, VANTOR_HERE, false));
        counted.count_down();
        release.wait();
    });
    counted.wait();
    const int64_t whileRunning = MemoryManager_AllocationCount();
    EXPECT_GE(whileRunning - before, kBlocks);
    release.count_down();
    worker.join();
    const int64_t afterEnd = MemoryManager_AllocationCount();
    EXPECT_GE(afterEnd, whileRunning);
    EXPECT_LT(afterEnd - whileRunning, kBlocks) << "the ended thread's count is not added again";
    // Allocations made while the thread's cache is torn down (a late
    // thread_local's) reach the shared count.
    std::thread late([] {
        static thread_local struct Late {
            ~Late() { MemoryManager::Free(MemoryManager::Alloc(40, VANTOR_HERE, false)); }
        } holder;
        (void)holder;
        MemoryManager::Free(MemoryManager::Alloc(40, VANTOR_HERE, false));
    });
    late.join();
    EXPECT_GE(MemoryManager_AllocationCount() - afterEnd, 2);
}

// Look-ups of pages already listed never fail while another thread adds and
// removes pages around them; addresses of no page are never found.
TEST(PageTableTest, LookUpsRunWhileAnotherThreadChangesTheTable) {
    MemoryManager::Init();
    ASSERT_TRUE(PageTable_Init());
    // Addresses no real pointer can have (above the user half of the address
    // space), so a concurrent test's free can never land in these pages.
    constexpr uintptr_t kBase = uintptr_t{0x9} << 60;
    constexpr uintptr_t kStep = 0x100000;
    constexpr int kFixed = 64;
    constexpr int kAdded = 1500;
    const int before = PageTable_Count();
    // Fixed pages at even steps; the writer fills odd steps in from both ends.
    for (int i = 0; i < kFixed; ++i) ASSERT_TRUE(PageTable_Add(kBase + 2 * i * kStep, kBase + 2 * i * kStep + 0xFFFF));
    std::atomic<bool> done{false};
    std::atomic<int> misses{0};
    std::atomic<int> strays{0};
    std::thread reader([&] {
        while (!done.load()) {
            for (int i = 0; i < kFixed; ++i) {
                const uintptr_t first = kBase + 2 * i * kStep;
                if (PageTable_Find(first + 0x1234) != first) ++misses;
                if (PageTable_Find(first + 0x10000) != 0) ++strays;  // just past the page
            }
            if (PageTable_Count() < before + kFixed) ++misses;
        }
    });
    for (int k = 0; k < kAdded; ++k) {
        const int i = (k % 2 == 0) ? k / 2 : kAdded - 1 - k / 2;
        const uintptr_t first = kBase + (2 * static_cast<uintptr_t>(kFixed) + 2 * i + 1) * kStep;
        ASSERT_TRUE(PageTable_Add(first, first + 0xFF));
        ASSERT_EQ(PageTable_Find(first + 0x80), first);
    }
    EXPECT_EQ(PageTable_Count(), before + kFixed + kAdded);
    for (int i = 0; i < kAdded; ++i)
        PageTable_Remove(kBase + (2 * static_cast<uintptr_t>(kFixed) + 2 * i + 1) * kStep);
    done.store(true);
    reader.join();
    EXPECT_EQ(misses.load(), 0);
    EXPECT_EQ(strays.load(), 0);
    for (int i = 0; i < kFixed; ++i) PageTable_Remove(kBase + 2 * i * kStep);
    EXPECT_EQ(PageTable_Count(), before);
    EXPECT_EQ(PageTable_Find(kBase + 0x10), 0u);
}

// Pages a bucket takes on one thread are found by another thread's frees.
// The page a thread found last is found again at once, and never once the
// page has left the table or while another page is asked for: a look-up
// after a removal, and addresses around the page, find what the table holds.
TEST(PageTableTest, ThePageFoundLastIsNeverFoundOnceRemoved) {
    MemoryManager::Init();
    ASSERT_TRUE(PageTable_Init());
    constexpr uintptr_t kFirst = uintptr_t{0xA} << 60;  // (no real pointer lies there)
    constexpr uintptr_t kLast = kFirst + 0xFFFF;
    ASSERT_TRUE(PageTable_Add(kFirst, kLast));
    ASSERT_TRUE(PageTable_Add(kLast + 0x10000, kLast + 0x1FFFF));
    struct Look {
        uintptr_t address;
        uintptr_t page;
    };
    const Look looks[] = {{kFirst + 8, kFirst},  {kFirst + 16, kFirst}, {kFirst - 1, 0}, {kLast + 1, 0},
                          {kLast, kFirst},       {kFirst, kFirst},      {kLast + 0x10000, kLast + 0x10000},
                          {kFirst + 24, kFirst}};
    for (const Look& look : looks) EXPECT_EQ(PageTable_Find(look.address), look.page) << std::hex << look.address;
    PageTable_Remove(kFirst);
    EXPECT_EQ(PageTable_Find(kFirst + 24), 0u);
    EXPECT_EQ(PageTable_Find(kLast + 0x10008), kLast + 0x10000);
    PageTable_Remove(kLast + 0x10000);
    EXPECT_EQ(PageTable_Find(kLast + 0x10008), 0u);
}

TEST(PageTableTest, SlotsOfNewPagesAreFoundFromOtherThreads) {
    MemoryManager::Init();
    std::vector<void*> slots;
    std::atomic<int> published{0};
    std::atomic<int> notFound{0};
    constexpr int kSlots = 5000;  // about five pages of the test bucket
    slots.resize(kSlots);
    std::thread checker([&] {
        for (int seen = 0; seen < kSlots;) {
            const int upTo = published.load();
            for (; seen < upTo; ++seen)
                if (!MemoryManager::IsBucketSlot(slots[static_cast<size_t>(seen)])) ++notFound;
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < kSlots; ++i) {
        slots[static_cast<size_t>(i)] = g_bucket.Alloc(false);
        published.store(i + 1);
    }
    checker.join();
    EXPECT_EQ(notFound.load(), 0);
    for (void* p : slots) g_bucket.Free(p);
    g_bucket.ReleasePages();
}

}  // namespace
