// Mappings of their own for the largest heap blocks: taken from the system
// (or from a short list of released ones kept for reuse), grown and shrunk in
// place or moved by the system without copying, and asked for large pages.
#include "engine/memory/memory_mapped.h"

#include <cstdint>

#include "engine/memory/memory_internal.h"
#include "platform/memory/leak_roots.h"
#include "platform/memory/page_map.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr size_t kLargePage = size_t{2} << 20;
// Released mappings kept for reuse: at most this many, of at most this many
// bytes together (the C runtime heap keeps as much at its top before it
// gives memory back).
constexpr int kCachedMax = 8;
constexpr size_t kCachedBytesMax = size_t{64} << 20;

struct Cached {
    void* base;
    size_t bytes;
};

Cached g_cached[kCachedMax];
int g_cachedCount = 0;        // under the main lock
size_t g_cachedBytes = 0;     // under the main lock
size_t g_bytesInUse = 0;      // under the main lock

// `bytes` rounded up to whole large pages; 0 when that would overflow.
// Mappings are made of whole large pages that start on a large-page
// boundary, so every part of them can be filled a large page at a time.
size_t RoundToLargePages(size_t bytes) {
    if (bytes > SIZE_MAX - kLargePage) return 0;
    return (bytes + kLargePage - 1) & ~(kLargePage - 1);
}

// A fresh zero-filled mapping of `bytes` (whole large pages), starting on a
// large page boundary and offered large pages: filling it faults once per
// large page instead of once per small one.
void* MapFresh(size_t bytes) {
    void* base = PageMap_MapAligned(bytes, kLargePage);
    if (base == nullptr) return nullptr;
    PageMap_AdviseLargePages(base, bytes);  // advice only: refused, the block still works
    return base;
}

}  // namespace

void* MemoryMap_Take(size_t bytes, size_t* mappedBytes, bool* zeroed) {
    const size_t wanted = RoundToLargePages(bytes);
    if (wanted == 0) return nullptr;
    Lock lock(MemoryManager_MainLock());
    // The smallest kept mapping that fits.
    int best = -1;
    for (int i = 0; i < g_cachedCount; ++i)
        if (g_cached[i].bytes >= wanted && (best < 0 || g_cached[i].bytes < g_cached[best].bytes)) best = i;
    if (best >= 0) {
        // Taken whole: a block that grows on into its room finds pages
        // already there (the kept ones are bounded, so is what this holds).
        const Cached taken = g_cached[best];
        g_cached[best] = g_cached[--g_cachedCount];
        g_cachedBytes -= taken.bytes;
        g_bytesInUse += taken.bytes;
        *mappedBytes = taken.bytes;
        *zeroed = false;
        LeakRoots_Add(taken.base, taken.bytes);
        return taken.base;
    }
    void* base = MapFresh(wanted);
    if (base == nullptr) return nullptr;
    g_bytesInUse += wanted;
    *mappedBytes = wanted;
    *zeroed = true;
    LeakRoots_Add(base, wanted);
    return base;
}

void MemoryMap_Give(void* base, size_t mappedBytes) {
    if (base == nullptr) return;
    Lock lock(MemoryManager_MainLock());
    LeakRoots_Remove(base, mappedBytes);
    g_bytesInUse -= mappedBytes;
    if (mappedBytes > kCachedBytesMax) {
        PageMap_Unmap(base, mappedBytes);
        return;
    }
    // Room for it: the oldest kept mappings go first.
    while (g_cachedCount > 0 && (g_cachedCount == kCachedMax || g_cachedBytes + mappedBytes > kCachedBytesMax)) {
        PageMap_Unmap(g_cached[0].base, g_cached[0].bytes);
        g_cachedBytes -= g_cached[0].bytes;
        for (int i = 1; i < g_cachedCount; ++i) g_cached[i - 1] = g_cached[i];
        --g_cachedCount;
    }
    g_cached[g_cachedCount++] = Cached{base, mappedBytes};
    g_cachedBytes += mappedBytes;
}

void* MemoryMap_Resize(void* base, size_t mappedBytes, size_t bytes, size_t* newMappedBytes) {
    const size_t wanted = RoundToLargePages(bytes);
    if (wanted == 0) return nullptr;
    Lock lock(MemoryManager_MainLock());
    if (wanted == mappedBytes) {
        *newMappedBytes = mappedBytes;
        return base;
    }
    // Shrinking stays in place; growing extends in place when the addresses
    // after the mapping are free, else the pages move (no copy) to the start
    // of a fresh mapping of the new size.
    void* resized = PageMap_ResizeInPlace(base, mappedBytes, wanted);
    if (resized == nullptr) {
        if (wanted < mappedBytes) return nullptr;
        void* fresh = MapFresh(wanted);
        if (fresh == nullptr) return nullptr;
        resized = PageMap_MoveTo(base, mappedBytes, fresh);
        if (resized == nullptr) {
            PageMap_Unmap(fresh, wanted);
            return nullptr;
        }
    }
    g_bytesInUse = g_bytesInUse - mappedBytes + wanted;
    *newMappedBytes = wanted;
    LeakRoots_Remove(base, mappedBytes);
    LeakRoots_Add(resized, wanted);
    return resized;
}

size_t MemoryMap_BytesInUse() {
    Lock lock(MemoryManager_MainLock());
    return g_bytesInUse;
}

size_t MemoryMap_CachedBytes() {
    Lock lock(MemoryManager_MainLock());
    return g_cachedBytes;
}

void MemoryMap_ReleaseCached() {
    Lock lock(MemoryManager_MainLock());
    for (int i = 0; i < g_cachedCount; ++i) PageMap_Unmap(g_cached[i].base, g_cached[i].bytes);
    g_cachedCount = 0;
    g_cachedBytes = 0;
}
