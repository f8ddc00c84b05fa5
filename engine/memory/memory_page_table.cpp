// The bucket page table: where every registered bucket page starts and ends,
// so that a freed pointer finds its bucket with one halving search.
//
// Readers take no lock. The table is an immutable sorted snapshot published
// through an atomic pointer; a change (under the main lock) builds a new
// snapshot and publishes it. A reader may still be searching an old snapshot,
// so old snapshots are never freed: each new one links to the one it replaces.
// Pages are added rarely (each holds hundreds of kilobytes of slots) and are
// removed only by the test-only ReleasePages, so the retired snapshots stay
// small.
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "engine/memory/memory_internal.h"

namespace {

struct PagePair {
    uintptr_t first;
    uintptr_t last;
};

struct PageSnapshot {
    size_t count;
    const PageSnapshot* previous;  // the snapshot this one replaced, kept alive
    const PagePair* Pairs() const { return reinterpret_cast<const PagePair*>(this + 1); }
    PagePair* Pairs() { return reinterpret_cast<PagePair*>(this + 1); }
};
static_assert(sizeof(PageSnapshot) % alignof(PagePair) == 0);

std::atomic<const PageSnapshot*> g_current{nullptr};

PageSnapshot* NewSnapshot(size_t count, const PageSnapshot* previous) {
    auto* s = static_cast<PageSnapshot*>(std::malloc(sizeof(PageSnapshot) + sizeof(PagePair) * count));
    if (!s) return nullptr;
    s->count = count;
    s->previous = previous;
    return s;
}

// Index of the first pair whose first byte lies above the address (so the
// pair before it is the only one that can hold the address).
size_t UpperBound(const PageSnapshot* s, uintptr_t address) {
    const PagePair* pairs = s->Pairs();
    size_t lo = 0;
    size_t n = s->count;
    while (n > 0) {
        const size_t half = n / 2;
        if (pairs[lo + half].first <= address) {
            lo += half + 1;
            n -= half + 1;
        } else {
            n = half;
        }
    }
    return lo;
}

}  // namespace

bool PageTable_Init() {
    std::lock_guard<std::recursive_mutex> lock(MemoryManager_MainLock());
    if (g_current.load(std::memory_order_relaxed)) return true;
    PageSnapshot* empty = NewSnapshot(0, nullptr);
    if (!empty) return false;
    g_current.store(empty, std::memory_order_release);
    return true;
}

bool PageTable_Add(uintptr_t first, uintptr_t last) {
    std::lock_guard<std::recursive_mutex> lock(MemoryManager_MainLock());
    if (!g_current.load(std::memory_order_relaxed) && !PageTable_Init()) return false;
    const PageSnapshot* old = g_current.load(std::memory_order_relaxed);
    PageSnapshot* grown = NewSnapshot(old->count + 1, old);
    if (!grown) return false;
    const size_t at = UpperBound(old, first);
    std::memcpy(grown->Pairs(), old->Pairs(), sizeof(PagePair) * at);
    grown->Pairs()[at] = PagePair{first, last};
    std::memcpy(grown->Pairs() + at + 1, old->Pairs() + at, sizeof(PagePair) * (old->count - at));
    g_current.store(grown, std::memory_order_release);
    return true;
}

void PageTable_Remove(uintptr_t first) {
    std::lock_guard<std::recursive_mutex> lock(MemoryManager_MainLock());
    const PageSnapshot* old = g_current.load(std::memory_order_relaxed);
    if (!old) return;
    const size_t after = UpperBound(old, first);
    if (after == 0 || old->Pairs()[after - 1].first != first) return;
    PageSnapshot* shrunk = NewSnapshot(old->count - 1, old);
    if (!shrunk) return;  // out of memory: the page stays listed
    std::memcpy(shrunk->Pairs(), old->Pairs(), sizeof(PagePair) * (after - 1));
    std::memcpy(shrunk->Pairs() + after - 1, old->Pairs() + after, sizeof(PagePair) * (old->count - after));
    g_current.store(shrunk, std::memory_order_release);
}

namespace {
// The page the calling thread found last, with the snapshot it was found in:
// frees of one kind of block mostly fall in the page of the one before. A
// snapshot is never freed, so one that is still current is the very one
// the pair was found in (every change publishes a new one).
struct LastPage {
    const PageSnapshot* snapshot;
    uintptr_t first;
    uintptr_t last;
};
constinit thread_local LastPage t_lastPage{nullptr, 0, 0};
}  // namespace

uintptr_t PageTable_Find(uintptr_t address) {
    const PageSnapshot* s = g_current.load(std::memory_order_acquire);
    if (!s) return 0;
    LastPage& seen = t_lastPage;
    if (seen.snapshot == s && address >= seen.first && address <= seen.last) return seen.first;
    const size_t after = UpperBound(s, address);
    if (after == 0) return 0;
    const PagePair& pair = s->Pairs()[after - 1];
    if (address > pair.last) return 0;
    seen = LastPage{s, pair.first, pair.last};
    return pair.first;
}

int PageTable_Count() {
    const PageSnapshot* s = g_current.load(std::memory_order_acquire);
    return s ? static_cast<int>(s->count) : 0;
}
