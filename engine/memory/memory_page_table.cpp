// The bucket page table: where every registered bucket page starts and ends,
// so that a freed pointer finds its bucket with one halving search.
#include <cstdlib>
#include <cstring>

#include "engine/memory/memory_internal.h"

namespace {

struct PagePair {
    uintptr_t first;
    uintptr_t last;
};

PagePair* g_pairs = nullptr;
int g_count = 0;
int g_capacity = 0;

constexpr int kInitialPairs = 16;

// Index of the first recorded word (first and last bytes in order) not below
// the address; odd means the address lies inside the pair before it.
size_t LowerBoundWord(uintptr_t address) {
    const uintptr_t* words = reinterpret_cast<const uintptr_t*>(g_pairs);
    size_t lo = 0;
    size_t hi = static_cast<size_t>(g_count) * 2;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (words[mid] < address)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace

bool PageTable_Init() {
    std::lock_guard<std::recursive_mutex> lock(MemoryManager_MainLock());
    if (g_pairs) return true;
    g_pairs = static_cast<PagePair*>(std::malloc(sizeof(PagePair) * kInitialPairs));
    if (!g_pairs) return false;
    g_capacity = kInitialPairs;
    g_count = 0;
    return true;
}

bool PageTable_Add(uintptr_t first, uintptr_t last) {
    std::lock_guard<std::recursive_mutex> lock(MemoryManager_MainLock());
    if (!g_pairs && !PageTable_Init()) return false;
    if (g_count + 1 >= g_capacity) {
        const int capacity = g_capacity * 3 / 2;
        void* grown = std::realloc(g_pairs, sizeof(PagePair) * static_cast<size_t>(capacity));
        if (!grown) return false;
        g_pairs = static_cast<PagePair*>(grown);
        g_capacity = capacity;
    }
    const size_t at = LowerBoundWord(first) / 2;
    std::memmove(g_pairs + at + 1, g_pairs + at, sizeof(PagePair) * (static_cast<size_t>(g_count) - at));
    g_pairs[at] = PagePair{first, last};
    ++g_count;
    return true;
}

void PageTable_Remove(uintptr_t first) {
    std::lock_guard<std::recursive_mutex> lock(MemoryManager_MainLock());
    if (!g_pairs) return;
    const size_t word = LowerBoundWord(first);
    const size_t at = word / 2;
    if ((word & 1) != 0 || at >= static_cast<size_t>(g_count) || g_pairs[at].first != first) return;
    std::memmove(g_pairs + at, g_pairs + at + 1, sizeof(PagePair) * (static_cast<size_t>(g_count) - at - 1));
    --g_count;
}

uintptr_t PageTable_Find(uintptr_t address) {
    std::lock_guard<std::recursive_mutex> lock(MemoryManager_MainLock());
    if (!g_pairs) return 0;
    const size_t word = LowerBoundWord(address);
    if ((word & 1) == 0) return 0;
    return g_pairs[word / 2].first;
}

int PageTable_Count() {
    std::lock_guard<std::recursive_mutex> lock(MemoryManager_MainLock());
    return g_count;
}
