// The memory area's books: the memory manager's locks, flags and counters,
// the mappings kept for reuse, the registry of the threads' slot caches,
// the value-slot pool's free list and the job ids. Internal to
// engine/memory. Every member is constant-initialised: the allocator serves
// the program's first `new`, before any initialiser runs.
//
// There is no reset: the books describe blocks that are still live. The
// pools themselves (the size-class buckets, the stack and value-slot
// buckets, the page table) stay beside their code, and the threads' own
// caches are thread-local.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "engine/memory/bucket.h"
#include "engine/memory/memory_manager.h"

// The memory manager: its locks ("MemoryManagerMutex" for heap blocks and
// the page table, the resize stripes, the string release), whether it and
// its buckets are ready, the failure handler the host installs, and the
// counters benchmarks and the debug overlay read.
struct MemoryManagerBooks {
    std::recursive_mutex mainLock;
    std::recursive_mutex stripeLocks[32];
    std::recursive_mutex stringLock;
    std::atomic<bool> initialised{false};
    std::atomic<bool> bucketsReady{false};
    std::atomic<MemoryManager::FailureHandler> failureHandler{nullptr};
    std::atomic<int64_t> frames{0};
    std::atomic<int64_t> allocations{0};
    int64_t bytesHeld = 0;  // under the main lock
    int64_t peakBytes = 0;  // under the main lock
    // The C runtime heap's data segment is under large-page advice up to
    // heapAdvisedEnd; blocks from heapForeignLow up lie outside it (a
    // thread's arena, a mapping of the runtime's own). Under the main lock.
    uintptr_t heapAdvisedEnd = 0;
    uintptr_t heapForeignLow = UINTPTR_MAX;
};

// Released mappings of the largest blocks, kept for reuse (under the main
// lock), and the bytes the live mappings hold.
struct MappedBlock {
    void* base;
    size_t bytes;
};
constexpr int kMappedCacheMax = 8;
struct MappedBooks {
    MappedBlock cached[kMappedCacheMax] = {};
    int cachedCount = 0;
    size_t cachedBytes = 0;
    size_t bytesInUse = 0;
};

// The threads' slot caches: the live caches and the buckets that have a
// cache slot, under `lock`; the free-slot tally of the last check and the
// first pool error.
struct BucketCacheBooks {
    std::mutex lock;
    bucket_cache::ThreadCache* liveCaches = nullptr;
    CBucketBase* cachedBuckets[kThreadCacheBuckets] = {};
    int cachedBucketCount = 0;
    std::atomic<int64_t> freeListTally{0};
    std::atomic<int> poolError{0};
};

// The value-slot pool's returned slots (main thread) and their count
// (raised by the collector thread too).
struct SlotPoolBooks {
    void* pooled = nullptr;
    // Slots taken from and given back to the pooled list (by the main
    // thread), and slots given back onto batches (by the collector thread, or
    // the main thread once a batch is handed back: one thread at a time, as
    // the collector's handover orders them). Each count has one writer at a
    // time, so each is moved with a plain load and store, no locked add; the
    // pool holds their sum.
    std::atomic<int64_t> pooledCount{0};
    std::atomic<int64_t> batchedCount{0};
};

struct MemoryState {
    MemoryManagerBooks manager;
    MappedBooks mapped;
    BucketCacheBooks bucketCaches;
    SlotPoolBooks slotPool;
    std::atomic<int64_t> nextJobId{0};
};

// The one object, defined in memory_state.cpp.
extern constinit MemoryState g_memoryState;
inline MemoryState& Memory_State() { return g_memoryState; }
