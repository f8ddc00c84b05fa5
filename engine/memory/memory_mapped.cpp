// Mappings of their own for the largest heap blocks: taken from the system
// (or from a short list of released ones kept for reuse), grown and shrunk in
// place or moved by the system without copying. Fresh mappings take the
// system's own page size: a block that lives on (arrays a script keeps, or
// that no collection frees) costs a small fault per page it fills, where a
// large page taken fresh from a virtual machine's host costs several times
// the clearing of the same bytes.
#include "engine/memory/memory_mapped.h"

#include <cstdint>

#include "engine/memory/memory_internal.h"
#include "engine/memory/memory_state.h"
#include "platform/memory/leak_roots.h"
#include "platform/memory/page_map.h"

namespace {

MappedBooks& Books() { return Memory_State().mapped; }

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr size_t kLargePage = size_t{2} << 20;
// Released mappings kept for reuse: at most kMappedCacheMax of them, of at
// most this many bytes together (the C runtime heap keeps as much at its top
// before it gives memory back).
constexpr size_t kCachedBytesMax = size_t{64} << 20;

// `bytes` rounded up to whole large pages; 0 when that would overflow.
// Mappings are made of whole large pages that start on a large-page
// boundary, so every part of them can be filled a large page at a time.
size_t RoundToLargePages(size_t bytes) {
    if (bytes > SIZE_MAX - kLargePage) return 0;
    return (bytes + kLargePage - 1) & ~(kLargePage - 1);
}

// A fresh zero-filled mapping of `bytes` (whole large pages), starting on a
// large page boundary. It is not asked for large pages (see the top of the
// file); where the system gives them to every mapping, it still can.
void* MapFresh(size_t bytes) { return PageMap_MapAligned(bytes, kLargePage); }

}  // namespace

void* MemoryMap_Take(size_t bytes, size_t* mappedBytes, bool* zeroed) {
    const size_t wanted = RoundToLargePages(bytes);
    if (wanted == 0) return nullptr;
    Lock lock(MemoryManager_MainLock());
    // The smallest kept mapping that fits.
    int best = -1;
    for (int i = 0; i < Books().cachedCount; ++i)
        if (Books().cached[i].bytes >= wanted && (best < 0 || Books().cached[i].bytes < Books().cached[best].bytes)) best = i;
    if (best >= 0) {
        // Taken whole: a block that grows on into its room finds pages
        // already there (the kept ones are bounded, so is what this holds).
        const MappedBlock taken = Books().cached[best];
        Books().cached[best] = Books().cached[--Books().cachedCount];
        Books().cachedBytes -= taken.bytes;
        Books().bytesInUse += taken.bytes;
        *mappedBytes = taken.bytes;
        *zeroed = false;
        LeakRoots_Add(taken.base, taken.bytes);
        return taken.base;
    }
    void* base = MapFresh(wanted);
    if (base == nullptr) return nullptr;
    Books().bytesInUse += wanted;
    *mappedBytes = wanted;
    *zeroed = true;
    LeakRoots_Add(base, wanted);
    return base;
}

void MemoryMap_Give(void* base, size_t mappedBytes) {
    if (base == nullptr) return;
    Lock lock(MemoryManager_MainLock());
    LeakRoots_Remove(base, mappedBytes);
    Books().bytesInUse -= mappedBytes;
    if (mappedBytes > kCachedBytesMax) {
        PageMap_Unmap(base, mappedBytes);
        return;
    }
    // Room for it: the oldest kept mappings go first.
    while (Books().cachedCount > 0 && (Books().cachedCount == kMappedCacheMax || Books().cachedBytes + mappedBytes > kCachedBytesMax)) {
        PageMap_Unmap(Books().cached[0].base, Books().cached[0].bytes);
        Books().cachedBytes -= Books().cached[0].bytes;
        for (int i = 1; i < Books().cachedCount; ++i) Books().cached[i - 1] = Books().cached[i];
        --Books().cachedCount;
    }
    Books().cached[Books().cachedCount++] = MappedBlock{base, mappedBytes};
    Books().cachedBytes += mappedBytes;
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
    Books().bytesInUse = Books().bytesInUse - mappedBytes + wanted;
    *newMappedBytes = wanted;
    LeakRoots_Remove(base, mappedBytes);
    LeakRoots_Add(resized, wanted);
    return resized;
}

size_t MemoryMap_BytesInUse() {
    Lock lock(MemoryManager_MainLock());
    return Books().bytesInUse;
}

size_t MemoryMap_CachedBytes() {
    Lock lock(MemoryManager_MainLock());
    return Books().cachedBytes;
}

void MemoryMap_ReleaseCached() {
    Lock lock(MemoryManager_MainLock());
    for (int i = 0; i < Books().cachedCount; ++i) PageMap_Unmap(Books().cached[i].base, Books().cached[i].bytes);
    Books().cachedCount = 0;
    Books().cachedBytes = 0;
}
