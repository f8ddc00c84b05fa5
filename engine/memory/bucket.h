// CBucket: fixed-size slot pools. Pages are taken from the memory manager as
// ordinary heap blocks and kept for the life of the process; free slots form a
// singly linked list through their first word. The bucket's own lock
// ("BucketMutex") guards its pages, free list and counts. A registered bucket
// (flag 1) enters its pages in the memory manager's page table so
// MemoryManager::Free finds it; an unregistered one (flag 0) checks its own
// pages when a slot comes back.
//
// Thread cache (kThreadCache): each thread keeps a short chain of the bucket's
// free slots. Alloc and Free work on the calling thread's chain with no lock
// and no atomic read-modify-write; an empty chain is refilled, and half of a
// full one flushed, in one batch under the bucket lock. A slot freed on
// another thread joins that thread's chain: slots of one bucket are
// interchangeable. A thread's chains go back to their buckets when the thread
// ends (or on Bucket_FlushThreadCache). Cached slots are free slots: they stay
// poisoned under AddressSanitizer and count in SlotsFree and FreeBytes, not in
// SlotsInUse. A cached bucket is registered (the page table finds a freed
// slot's bucket) and lives as long as the process (a static object), since a
// thread may hold its slots until the thread ends. At most
// kThreadCacheBuckets buckets get a cache; any further one works uncached.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "engine/memory/memory_internal.h"

inline constexpr int kThreadCacheBuckets = 16;

// The per-thread slot caches (bucket.cpp); here for the inline fast paths.
namespace bucket_cache {

// One thread's chain of free slots of one cached bucket, linked through the
// slots' first words like the bucket's own list. Only the owning thread
// touches `head` and `limit`; `count` is written by the owner alone and read
// by other threads' statistics.
struct Magazine {
    void* head = nullptr;
    std::atomic<uint32_t> count{0};
    // The most slots the chain holds. 0 until the thread first takes the slow
    // path for this bucket, and again once the thread's caches are torn down,
    // so that the fast path of a free needs no other test.
    uint32_t limit = 0;
};

enum class State : uint8_t { kUnused, kLive, kDead };

struct ThreadCache {
    Magazine magazines[kThreadCacheBuckets];  // by the bucket's cache index
    // The memory manager's allocations this thread made while its cache is
    // live (MemoryManager_AllocationCount adds them up): written by the
    // owner alone, with a plain load and store, read under the cache lock.
    std::atomic<int64_t> allocations{0};
    ThreadCache* next = nullptr;              // the live caches, under the cache lock
    ThreadCache* prev = nullptr;
    State state = State::kUnused;
};

extern constinit thread_local ThreadCache t_cache;

}  // namespace bucket_cache

class CBucketBase {
public:
    virtual void Init();
    // Walks the free list; false (and the pool-error flag set) when an entry
    // lies outside every page of the bucket.
    virtual bool CheckFreeList();
    virtual int GetSlotSize() const { return static_cast<int>(m_slotSize); }
    // Takes a slot back; false when it is not a slot of this bucket.
    virtual bool Free(void* slot);
    // Takes back a slot that the page table placed in `page`, a page of this
    // bucket. Returns true once the pointer is dealt with (a pointer that is
    // not a slot start is reported and left alone).
    virtual bool FreeInPage(void* slot, uintptr_t page);

    void* Alloc(bool clear);
    // FreeInPage without the virtual call: for the memory manager's release
    // path, which has found the page (and so the bucket) in the page table.
    void FreeSlotOfPage(void* slot, uintptr_t page);

    // Slots handed out and not given back.
    uint32_t SlotsInUse();
    // Free slots: on the bucket's list or in a thread's cache.
    uint32_t SlotsFree();
    int64_t FreeBytes();
    // Free slots held in the threads' caches (0 for an uncached bucket).
    uint32_t SlotsCached();
    // The most slots one thread's cache holds (0 for an uncached bucket); a
    // refill brings half as many and a flush gives half back.
    uint32_t CacheLimit() const { return m_cacheLimit; }
    int PageCount();
    size_t PageSize() const { return m_pageSize; }
    // Slots a page holds.
    uint32_t SlotsPerPage() const { return m_slotsPerPage; }
    // First slot of a page of this bucket.
    uintptr_t FirstSlotOf(uintptr_t page) const { return (page + 16 + m_slotSize) & ~(uintptr_t{m_slotSize} - 1); }

    // Gives every page back to the memory manager and empties the bucket. Only
    // for owners of a bucket with a bounded life (tests); every slot dies.
    // The calling thread's cache of the bucket is dropped; every other thread
    // that used a cached bucket must have ended.
    void ReleasePages();

protected:
    constexpr CBucketBase(size_t slotSize, size_t pageSize, bool registered, bool threadCache)
        : m_cacheIndex(threadCache ? kCacheUnassigned : kCacheNone),
          m_slotSize(slotSize),
          m_pageSize(pageSize),
          m_slotsPerPage(static_cast<uint32_t>(pageSize / slotSize - 1)),
          m_cacheLimit(threadCache ? CacheLimitFor(slotSize) : 0),
          m_registered(registered) {}
    ~CBucketBase() = default;

private:
    friend struct BucketCacheAccess;
    static constexpr int kCacheUnassigned = -1;
    static constexpr int kCacheNone = -2;
    // Up to 32 KiB of slots per thread, but never fewer than 4 or more than 256.
    static constexpr uint32_t CacheLimitFor(size_t slotSize) {
        const size_t n = 32768 / slotSize;
        return static_cast<uint32_t>(n < 4 ? 4 : n > 256 ? 256 : n);
    }

    // The bucket's place in the thread caches, given on first use; negative
    // when it has none.
    int CacheIndex();
    void ReportBadSlot(void* slot);
    void* AllocSlow();
    void* AllocLocked();
    void FreeSlow(void* slot);
    void FreeLocked(void* slot);
    // Under the bucket lock (taken here): moves up to `want` free slots (taking pages as needed) to
    // a chain; returns how many.
    uint32_t TakeBatch(void** head, uint32_t want);
    // Under the bucket lock (taken here): puts back a chain of `count` slots ending at `tail`.
    void GiveBatch(void* head, void* tail, uint32_t count);
    bool TakePage();
    bool IsSlotOfPage(uintptr_t slot, uintptr_t page) const;
    bool OwnsSlot(uintptr_t slot) const;
    void PushFree(void* slot);

    void* m_pages = nullptr;     // most recent page; each links to the one before
    void* m_freeList = nullptr;  // next slot to hand out
    uint32_t m_inUse = 0;  // slots off the free list: handed out or in a thread's cache
    uint32_t m_free = 0;   // slots on the free list
    std::atomic<int> m_cacheIndex;
    std::recursive_mutex m_lock;  // "BucketMutex"
    const size_t m_slotSize;
    const size_t m_pageSize;
    const uint32_t m_slotsPerPage;
    const uint32_t m_cacheLimit;
    const bool m_registered;
};

template <int kSlotSize, int kPageSize, int kFlag, bool kThreadCache = false>
class CBucket final : public CBucketBase {
    static_assert(kSlotSize >= 8 && (kSlotSize & (kSlotSize - 1)) == 0, "slot size is a power of two");
    static_assert(kPageSize / kSlotSize >= 2, "a page holds at least one slot");
    static_assert(!kThreadCache || kFlag != 0, "a cached bucket is registered: frees find it by the page table");

public:
    constexpr CBucket() : CBucketBase(kSlotSize, kPageSize, kFlag != 0, kThreadCache) {}
    int GetSlotSize() const override { return kSlotSize; }
};

// The interpreter's 32 KiB stack blocks (31 per page).
using CStackBucket = CBucket<32768, 1048576, 0>;
CStackBucket& Bucket_Stack();

// Gives the calling thread's cached slots back to their buckets.
void Bucket_FlushThreadCache();

// Counts one allocation of the memory manager for the calling thread: in its
// cache while that is live, else in the books' shared count.
inline void Bucket_CountAllocation(std::atomic<int64_t>& shared) {
    bucket_cache::ThreadCache& cache = bucket_cache::t_cache;
    if (cache.state == bucket_cache::State::kLive) {
        cache.allocations.store(cache.allocations.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return;
    }
    shared.fetch_add(1, std::memory_order_relaxed);
}
// The shared count plus every live cache's (a cache that ends adds its count
// to the shared one).
int64_t Bucket_AllocationTotal(const std::atomic<int64_t>& shared);

// Entries counted by every CheckFreeList walk, and the pool-error flag.
int64_t Bucket_FreeListTally();
int Bucket_PoolError();

inline void* CBucketBase::Alloc(bool clear) {
    void* slot = nullptr;
    const int index = m_cacheIndex.load(std::memory_order_relaxed);
    if (index >= 0) {
        bucket_cache::Magazine& m = bucket_cache::t_cache.magazines[index];
        slot = m.head;
        if (slot) {
            m.head = Memory_LoadLink(slot);
            m.count.store(m.count.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
            Memory_Unpoison(slot, m_slotSize);
        }
    }
    if (!slot) {
        slot = AllocSlow();
        if (!slot) return nullptr;  // the page allocation has reported the failure
    }
    if (clear) std::memset(slot, 0, m_slotSize);
    return slot;
}

inline bool CBucketBase::IsSlotOfPage(uintptr_t slot, uintptr_t page) const {
    const uintptr_t first = FirstSlotOf(page);
    if (slot < first) return false;
    const uintptr_t offset = slot - first;
    // The slot size is a power of two.
    return (offset & (m_slotSize - 1)) == 0 && offset < uintptr_t{m_slotsPerPage} * m_slotSize;
}

inline void CBucketBase::FreeSlotOfPage(void* slot, uintptr_t page) {
    if (!IsSlotOfPage(reinterpret_cast<uintptr_t>(slot), page)) {
        ReportBadSlot(slot);
        return;
    }
    const int index = m_cacheIndex.load(std::memory_order_relaxed);
    if (index >= 0) {
        bucket_cache::Magazine& m = bucket_cache::t_cache.magazines[index];
        const uint32_t count = m.count.load(std::memory_order_relaxed);
        // A slot already poisoned is free: a double free takes the slow path,
        // which reports it.
        if (count < m.limit && !Memory_IsPoisoned(slot)) {
            Memory_StoreLink(slot, m.head);
            m.head = slot;
            m.count.store(count + 1, std::memory_order_relaxed);
            Memory_Poison(slot, m_slotSize);
            return;
        }
    }
    FreeSlow(slot);
}
