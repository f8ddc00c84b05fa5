// Fixed-size slot pools: pages, the free list, the slot checks and the
// per-thread slot caches.
#include "engine/memory/bucket.h"

#include <atomic>
#include <cstring>

#include "engine/core/console.h"
#include "engine/memory/memory_internal.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/memory_state.h"

// Serves fixed-size slots from pages carved into one linked free list per bucket, with a chain per
// thread in front of the list. What the inline Alloc and FreeSlotOfPage cannot settle comes to
// AllocSlow or FreeSlow. These move half a cache limit of slots at once through TakeBatch or
// GiveBatch, or fall back on the locked single-slot calls when the thread has no chain. Each
// bucket's lock covers its pages, list and counts; the shared cache lock covers the index table
// and the list of live thread caches. Code here lets go of one lock before it takes the other.
constinit thread_local bucket_cache::ThreadCache bucket_cache::t_cache;

namespace {

BucketCacheBooks& Caches() { return Memory_State().bucketCaches; }

// Constant-initialised, so constructors of other static objects can already use it. It has no
// thread cache and is unregistered: each Alloc and Free takes its lock, and a freed pointer is
// looked up in its own pages.
constinit CStackBucket g_stackBucket;

using Lock = std::lock_guard<std::recursive_mutex>;

using bucket_cache::Magazine;
using bucket_cache::ThreadCache;
using CacheState = bucket_cache::State;


// Gives the thread's cached slots back when the thread ends. It is built on
// the thread's first slow-path visit; thread_local objects built before it
// are destroyed after it, and their frees then go straight to the buckets.
struct ThreadCacheReaper {
    bool armed = false;
    ~ThreadCacheReaper();
};
thread_local ThreadCacheReaper t_reaper;

// The last slot of a chain of `count` slots (count >= 1).
void* ChainTail(void* head, uint32_t count) {
    // Follows count - 1 links, so the link in the returned slot is not read and may hold anything.
    void* tail = head;
    for (uint32_t i = 1; i < count; ++i) tail = Memory_LoadLink(tail);
    return tail;
}

void ReportDoubleFree(void* slot) {
    ReleaseConsole->Output("Free of %p ignored: the pool slot is already free\n", slot);
}

void FlushMagazines(ThreadCache& cache);

// The calling thread's magazine at `index`, ready for use; null once the
// thread's caches are torn down.
Magazine* ArmMagazine(int index, uint32_t limit) {
    ThreadCache& cache = bucket_cache::t_cache;
    // ThreadCache has no destructor work of its own, so its state can still be read by frees that
    // run after the reaper.
    if (cache.state == CacheState::kDead) return nullptr;
    if (cache.state == CacheState::kUnused) {
        t_reaper.armed = true;  // builds the reaper: the thread's end now flushes
        std::lock_guard<std::mutex> lock(Caches().lock);
        // New caches go in at the head and keep a null prev, by which the reaper later recognises
        // the first entry.
        cache.next = Caches().liveCaches;
        if (Caches().liveCaches) Caches().liveCaches->prev = &cache;
        Caches().liveCaches = &cache;
        cache.state = CacheState::kLive;
    }
    Magazine& m = cache.magazines[index];
    m.limit = limit;
    return &m;
}

ThreadCacheReaper::~ThreadCacheReaper() {
    ThreadCache& cache = bucket_cache::t_cache;
    // Must come before the cache lock is taken below: FlushMagazines takes that same lock, which
    // is not recursive.
    FlushMagazines(cache);
    // With a zero limit, a later free on this thread fails the inline test, reaches FreeSlow, gets
    // no magazine because of kDead, and ends in FreeLocked.
    for (Magazine& m : cache.magazines) m.limit = 0;
    cache.state = CacheState::kDead;
    // Moving the count and unlinking the cache under one hold of the lock lets
    // Bucket_AllocationTotal find these allocations in exactly one of the two places.
    std::lock_guard<std::mutex> lock(Caches().lock);
    // (From now on the thread counts its allocations in the shared count.)
    Memory_State().manager.allocations.fetch_add(cache.allocations.load(std::memory_order_relaxed),
                                                 std::memory_order_relaxed);
    cache.allocations.store(0, std::memory_order_relaxed);
    if (cache.prev)
        cache.prev->next = cache.next;
    else
        Caches().liveCaches = cache.next;
    if (cache.next) cache.next->prev = cache.prev;
    cache.next = cache.prev = nullptr;
}

}  // namespace

// The thread caches' way into a bucket's batch calls.
struct BucketCacheAccess {
    static void Give(CBucketBase* bucket, void* head, void* tail, uint32_t count) {
        bucket->GiveBatch(head, tail, count);
    }
};

namespace {

// Empties each of this thread's chains into its bucket. The caller must not hold the cache lock,
// and the cache must belong to the calling thread, since head is not atomic.
void FlushMagazines(ThreadCache& cache) {
    for (int i = 0; i < kThreadCacheBuckets; ++i) {
        Magazine& m = cache.magazines[i];
        const uint32_t count = m.count.load(std::memory_order_relaxed);
        // Also skips indexes that no bucket has been given yet, whose table entry is still null,
        // and keeps ChainTail's count at 1 or more.
        if (count == 0) continue;
        CBucketBase* bucket;
        {
            // Held just long enough to read the pointer, so that it is free again before GiveBatch
            // takes the bucket's lock.
            std::lock_guard<std::mutex> lock(Caches().lock);
            bucket = Caches().cachedBuckets[i];
        }
        void* head = m.head;
        m.head = nullptr;
        m.count.store(0, std::memory_order_relaxed);
        BucketCacheAccess::Give(bucket, head, ChainTail(head, count), count);
    }
}

}  // namespace

CStackBucket& Bucket_Stack() { return g_stackBucket; }
int64_t Bucket_FreeListTally() { return Caches().freeListTally.load(); }
int Bucket_PoolError() { return Caches().poolError.load(); }

int64_t Bucket_AllocationTotal(const std::atomic<int64_t>& shared) {
    std::lock_guard<std::mutex> lock(Caches().lock);
    // Read inside the lock: if a thread ended between this load and the walk, its count would be
    // missing from both.
    int64_t total = shared.load(std::memory_order_relaxed);
    for (const ThreadCache* c = Caches().liveCaches; c; c = c->next)
        total += c->allocations.load(std::memory_order_relaxed);
    return total;
}

void Bucket_FlushThreadCache() {
    // An unused cache holds nothing and a dead one has already been flushed. A live one stays
    // armed, with its limits unchanged, and can be filled again at once.
    if (bucket_cache::t_cache.state == CacheState::kLive) FlushMagazines(bucket_cache::t_cache);
}

void CBucketBase::Init() {
    Lock lock(m_lock);
    if (m_pages) return;  // already serving slots: keep them
    m_freeList = nullptr;
    m_inUse = 0;
    m_free = 0;
}

int CBucketBase::CacheIndex() {
    int index = m_cacheIndex.load(std::memory_order_acquire);
    if (index != kCacheUnassigned) return index;
    // Two threads may both find the index unassigned; the second load, under the lock, makes sure
    // that just one of them hands out a number.
    std::lock_guard<std::mutex> lock(Caches().lock);
    index = m_cacheIndex.load(std::memory_order_relaxed);
    if (index == kCacheUnassigned) {
        // The first 16 buckets get 0 to 15. The next gets kCacheNone, which is stored as well, so
        // its later calls return at the first test without the lock.
        index = Caches().cachedBucketCount < kThreadCacheBuckets ? Caches().cachedBucketCount++ : kCacheNone;
        // FlushMagazines knows a chain only by its index and finds the bucket to give it back to
        // through this entry.
        if (index >= 0) Caches().cachedBuckets[index] = this;
        m_cacheIndex.store(index, std::memory_order_release);
    }
    return index;
}

bool CBucketBase::TakePage() {
    // For the 32768-byte stack slots this is 1048576 + 32768 + 16 = 1081360 bytes. The first slot
    // starts at most 32784 bytes in, so the 31 slots end within the first 1048592. The caller
    // holds the bucket lock.
    const size_t bytes = m_pageSize + m_slotSize + 16;
    char* page = static_cast<char*>(MemoryManager::Alloc(bytes, "Platform\\MemoryManager", 72, false));
    if (!page) return false;
    const uintptr_t start = reinterpret_cast<uintptr_t>(page);
    void** words = reinterpret_cast<void**>(page);
    // The page's header: word 0 links to the previous page, word 1 names the owning bucket. Both
    // are written before PageTable_Add, because a lookup may read the owner as soon as the page
    // can be found.
    words[0] = m_pages;
    words[1] = m_registered ? static_cast<void*>(this) : nullptr;
    if (m_registered && !PageTable_Add(start, start + bytes - 1)) {
        MemoryManager::Free(page);
        return false;
    }
    // The page joins the bucket only once registration has succeeded, so the failure path above
    // has nothing to undo in the list.
    m_pages = page;
    std::memset(page + 16, 'x', bytes - 16);

    // With 64-byte slots and a page at 0x1000, this is 0x1050 rounded down to 0x1040: aligned to
    // the slot size and clear of the 16-byte header.
    const uintptr_t first = FirstSlotOf(start);
    const uint32_t count = SlotsPerPage();
    for (uint32_t i = 0; i < count; ++i) {
        void* slot = reinterpret_cast<void*>(first + i * m_slotSize);
        Memory_StoreLink(slot, m_freeList);
        // Each slot goes in front of the one before, so the page's highest slot is handed out
        // first.
        m_freeList = slot;
    }
    m_free += count;
    Memory_Poison(reinterpret_cast<void*>(first), count * m_slotSize);
    return true;
}

// An empty (or no) thread cache: refill it with a batch and hand out the
// batch's first slot.
void* CBucketBase::AllocSlow() {
    const int index = CacheIndex();
    Magazine* m = index >= 0 ? ArmMagazine(index, m_cacheLimit) : nullptr;
    if (!m) return AllocLocked();
    void* head = nullptr;
    // For 64-byte slots the limit is 256, so up to 128 come over: one goes to the caller and 127
    // stay in the chain. A failed page allocation can leave fewer.
    const uint32_t got = TakeBatch(&head, m_cacheLimit / 2);
    if (got == 0) return nullptr;
    // Overwriting the head loses nothing, because Alloc comes here only when this thread's chain
    // is empty.
    m->head = Memory_LoadLink(head);
    m->count.store(got - 1, std::memory_order_relaxed);
    Memory_Unpoison(head, m_slotSize);
    return head;
}

void* CBucketBase::AllocLocked() {
    Lock lock(m_lock);
    if (!m_freeList && !TakePage()) return nullptr;
    void* slot = m_freeList;
    m_freeList = Memory_LoadLink(slot);
    ++m_inUse;
    --m_free;
    Memory_Unpoison(slot, m_slotSize);
    return slot;
}

uint32_t CBucketBase::TakeBatch(void** head, uint32_t want) {
    Lock lock(m_lock);
    void* first = nullptr;
    void* last = nullptr;
    uint32_t got = 0;
    while (got < want) {
        // If no page can be had, the slots gathered so far are still returned; the caller sees a
        // failure only when there are none.
        if (!m_freeList && !TakePage()) break;
        // Cut the longest run the list can give off its front.
        const uint32_t run = want - got < m_free ? want - got : m_free;
        void* runHead = m_freeList;
        // With want at 128 and 100 slots on the list, the first run takes 100; the next round adds
        // a page and takes the other 28.
        void* runTail = ChainTail(runHead, run);
        m_freeList = Memory_LoadLink(runTail);
        m_free -= run;
        if (last)
            Memory_StoreLink(last, runHead);
        else
            first = runHead;
        last = runTail;
        got += run;
    }
    if (last) Memory_StoreLink(last, nullptr);
    m_inUse += got;
    *head = first;
    return got;
}

void CBucketBase::GiveBatch(void* head, void* tail, uint32_t count) {
    Lock lock(m_lock);
    // Overwrites the tail's link, so a caller that keeps the rest of its chain must read that link
    // first. The slots were poisoned when they became free and stay so.
    Memory_StoreLink(tail, m_freeList);
    m_freeList = head;
    m_free += count;
    m_inUse -= count;
}

// The caller holds the lock and has ruled out a slot that is already free; pushing one twice would
// close the list into a loop.
void CBucketBase::PushFree(void* slot) {
    Memory_StoreLink(slot, m_freeList);
    m_freeList = slot;
    ++m_free;
    --m_inUse;
    Memory_Poison(slot, m_slotSize);
}

bool CBucketBase::OwnsSlot(uintptr_t slot) const {
    // A linear walk over the pages, under the lock. The range test only picks the page;
    // IsSlotOfPage then rejects the header, the padding and addresses inside a slot.
    for (void* page = m_pages; page; page = *static_cast<void**>(page)) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(page);
        if (slot >= start + 16 && slot < start + 16 + m_pageSize) return IsSlotOfPage(slot, start);
    }
    return false;
}

void CBucketBase::ReportBadSlot(void* slot) {
    ReleaseConsole->Output("Free of %p ignored: not the start of a %d-byte pool slot\n", slot, GetSlotSize());
}

bool CBucketBase::FreeInPage(void* slot, uintptr_t page) {
    FreeSlotOfPage(slot, page);
    return true;
}

// A full (or no) thread cache: give half of it back in one batch, then keep
// the slot.
void CBucketBase::FreeSlow(void* slot) {
    const int index = CacheIndex();
    Magazine* m = index >= 0 ? ArmMagazine(index, m_cacheLimit) : nullptr;
    if (!m) {
        FreeLocked(slot);
        return;
    }
    if (Memory_IsPoisoned(slot)) {
        ReportDoubleFree(slot);
        return;
    }
    uint32_t count = m->count.load(std::memory_order_relaxed);
    if (count >= m->limit) {
        // With a limit of 256, a full chain gives 128 away and holds 129 once the new slot is in.
        // The slots given are those at the head, the most recently freed.
        const uint32_t give = m->limit / 2;
        void* head = m->head;
        void* tail = ChainTail(head, give);
        // Has to happen before GiveBatch, which relinks the tail to the bucket's list.
        m->head = Memory_LoadLink(tail);
        count -= give;
        m->count.store(count, std::memory_order_relaxed);
        GiveBatch(head, tail, give);
    }
    Memory_StoreLink(slot, m->head);
    m->head = slot;
    m->count.store(count + 1, std::memory_order_relaxed);
    Memory_Poison(slot, m_slotSize);
}

void CBucketBase::FreeLocked(void* slot) {
    bool doubleFree = false;
    {
        Lock lock(m_lock);
        if (Memory_IsPoisoned(slot))
            doubleFree = true;
        else
            PushFree(slot);
    }
    // Reported after the lock is released, so console output does not hold up other threads.
    if (doubleFree) ReportDoubleFree(slot);
}

bool CBucketBase::Free(void* slot) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(slot);
    if (m_registered) {
        const uintptr_t page = PageTable_Find(address);
        // Reads the owner that TakePage stored in the page's second word; a page of another bucket
        // is refused and left untouched.
        if (!page || *reinterpret_cast<CBucketBase**>(page + sizeof(void*)) != this) return false;
        FreeSlotOfPage(slot, page);
        return true;
    }
    bool doubleFree = false;
    {
        Lock lock(m_lock);
        if (!OwnsSlot(address)) return false;
        if (Memory_IsPoisoned(slot))
            doubleFree = true;
        else
            PushFree(slot);
    }
    if (doubleFree) ReportDoubleFree(slot);
    return true;
}

bool CBucketBase::CheckFreeList() {
    bool foreign = false;
    void* bad = nullptr;
    {
        Lock lock(m_lock);
        int64_t counted = 0;
        for (void* slot = m_freeList; slot; slot = Memory_LoadLink(slot)) {
            // The count bound ends the walk on a list that loops back on itself, where each entry
            // would pass OwnsSlot.
            if (!OwnsSlot(reinterpret_cast<uintptr_t>(slot)) || counted > static_cast<int64_t>(m_free)) {
                foreign = true;
                bad = slot;
                break;
            }
            ++counted;
        }
        Caches().freeListTally += counted;
    }
    if (!foreign) return true;
    int expected = 0;
    // Sets the flag only while it is 0, so a value already there is kept.
    Caches().poolError.compare_exchange_strong(expected, 1);
    ReleaseConsole->Output("Pool free list of %d-byte slots is corrupt at %p\n", GetSlotSize(), bad);
    return false;
}

uint32_t CBucketBase::SlotsCached() {
    const int index = m_cacheIndex.load(std::memory_order_acquire);
    if (index < 0) return 0;
    uint32_t cached = 0;
    std::lock_guard<std::mutex> lock(Caches().lock);
    // The lock keeps threads from unlinking their caches during the walk, but their counts go on
    // changing, so the sum is a momentary figure.
    for (const ThreadCache* c = Caches().liveCaches; c; c = c->next)
        cached += c->magazines[index].count.load(std::memory_order_relaxed);
    return cached;
}

uint32_t CBucketBase::SlotsInUse() {
    const uint32_t cached = SlotsCached();
    Lock lock(m_lock);
    // A batch moving between a cache and the list may be counted on both sides
    // for a moment.
    return m_inUse > cached ? m_inUse - cached : 0;
}

uint32_t CBucketBase::SlotsFree() {
    const uint32_t cached = SlotsCached();
    Lock lock(m_lock);
    return m_free + cached;
}

int64_t CBucketBase::FreeBytes() { return static_cast<int64_t>(SlotsFree()) * static_cast<int64_t>(m_slotSize); }

int CBucketBase::PageCount() {
    Lock lock(m_lock);
    int n = 0;
    for (void* page = m_pages; page; page = *static_cast<void**>(page)) ++n;
    return n;
}

void CBucketBase::ReleasePages() {
    const int index = m_cacheIndex.load(std::memory_order_acquire);
    if (index >= 0) {
        // The calling thread's cached slots die with their pages.
        Magazine& m = bucket_cache::t_cache.magazines[index];
        m.head = nullptr;
        m.count.store(0, std::memory_order_relaxed);
    }
    Lock lock(m_lock);
    while (m_pages) {
        char* page = static_cast<char*>(m_pages);
        // The link lies inside the page, so it is read before the page is freed.
        m_pages = *reinterpret_cast<void**>(page);
        const uintptr_t first = FirstSlotOf(reinterpret_cast<uintptr_t>(page));
        Memory_Unpoison(reinterpret_cast<void*>(first), SlotsPerPage() * m_slotSize);
        // Comes before the free, so that a lookup cannot find this page once the heap may have
        // reused its memory.
        if (m_registered) PageTable_Remove(reinterpret_cast<uintptr_t>(page));
        MemoryManager::Free(page);
    }
    // The cache index is kept, so the bucket can serve again: the next request finds the list
    // empty and takes a new page.
    m_freeList = nullptr;
    m_inUse = 0;
    m_free = 0;
}
