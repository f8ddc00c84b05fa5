// mmap, mremap and mallopt behind the page-mapping layer.
#include "platform/memory/page_map.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <vector>

// Wraps the system's page calls and the C library heap's tuning calls, and keeps no state of its
// own. A range starts in PageMap_MapAligned, may be resized in place or moved onto another
// mapping, and ends in PageMap_Unmap. The residency check and the heap functions stand apart from
// that cycle.
void* PageMap_MapAligned(size_t bytes, size_t alignment) {
    if (bytes == 0 || alignment == 0 || (alignment & (alignment - 1)) != 0 || bytes > SIZE_MAX - alignment)
        return nullptr;
    void* raw = mmap(nullptr, bytes + alignment, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    // Rounds up to the alignment: start 0x7000 with alignment 0x4000 gives 0x8000. For 0x4000
    // bytes, the head 0x7000-0x8000 and the tail 0xC000-0xF000 are then unmapped.
    const uintptr_t aligned = (start + alignment - 1) & ~(alignment - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const uintptr_t end = start + bytes + alignment;
    if (end > aligned + bytes) munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
    return reinterpret_cast<void*>(aligned);
}

void PageMap_Unmap(void* base, size_t bytes) {
    if (base != nullptr && bytes > 0) munmap(base, bytes);
}

void* PageMap_ResizeInPlace(void* base, size_t oldBytes, size_t newBytes) {
    if (base == nullptr || oldBytes == 0 || newBytes == 0) return nullptr;
    // Without MREMAP_MAYMOVE the system fails rather than relocating the block, so pointers into
    // it stay valid.
    void* resized = mremap(base, oldBytes, newBytes, 0);
    return resized == MAP_FAILED ? nullptr : resized;
}

void* PageMap_MoveTo(void* base, size_t bytes, void* target) {
    if (base == nullptr || target == nullptr || bytes == 0) return nullptr;
    // MREMAP_FIXED discards what was mapped at target. After success the old range is gone and
    // must not be unmapped again.
    void* moved = mremap(base, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED, target);
    return moved == MAP_FAILED ? nullptr : moved;
}

bool PageMap_AllResident(const void* start, size_t bytes) {
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (start == nullptr || pageSize <= 0) return false;
    const uintptr_t page = static_cast<uintptr_t>(pageSize);
    const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + page - 1) & ~(page - 1);
    // The start rounds up and the end down: with 4096-byte pages, start 5000 and 10000 bytes leave
    // only 8192-12288 to check.
    const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(page - 1);
    if (end <= first) return true;
    std::vector<unsigned char> resident((end - first) / page);
    if (mincore(reinterpret_cast<void*>(first), end - first, resident.data()) != 0) return false;
    // Only the lowest bit of each mincore byte has a defined meaning.
    for (const unsigned char r : resident)
        if ((r & 1u) == 0) return false;
    return true;
}

// mallopt takes an int, so larger sizes are clamped instead of turning negative.
void SystemHeap_SetTrimThreshold(size_t bytes) { mallopt(M_TRIM_THRESHOLD, bytes > INT_MAX ? INT_MAX : int(bytes)); }

void SystemHeap_SetTopPad(size_t bytes) { mallopt(M_TOP_PAD, bytes > INT_MAX ? INT_MAX : int(bytes)); }

bool SystemHeap_SetMapThreshold(size_t bytes) {
    return mallopt(M_MMAP_THRESHOLD, bytes > INT_MAX ? INT_MAX : int(bytes)) == 1;
}

uintptr_t SystemHeap_AdviseLargePages(uintptr_t from) {
    void* top = sbrk(0);
    if (top == reinterpret_cast<void*>(-1)) return 0;
    const uintptr_t end = reinterpret_cast<uintptr_t>(top);
    const long pageSize = sysconf(_SC_PAGESIZE);
    const uintptr_t page = pageSize > 0 ? static_cast<uintptr_t>(pageSize) : 4096;
    // madvise needs a page-aligned start, so this rounds down and may include bytes before from.
    const uintptr_t start = from & ~(page - 1);
#ifdef MADV_HUGEPAGE
    // A range with holes is still advised where it is mapped.
    if (start < end) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
    return end;
}

size_t SystemHeap_BytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
