// MemoryManager: small blocks from the buckets, the rest as heap blocks from
// the C runtime heap (the largest from mappings of their own) behind a
// 32-byte header, and the release and resize paths.
#include "engine/memory/memory_manager.h"
#include "engine/memory/allocation_count.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/console.h"
#include "engine/memory/bucket.h"
#include "engine/memory/memory_internal.h"
#include "engine/memory/memory_mapped.h"
#include "engine/memory/value_slot_pool.h"
#include "engine/memory/memory_state.h"
#include "platform/memory/page_map.h"

namespace {

MemoryManagerBooks& Books() { return Memory_State().manager; }

// Heap block header: 64-bit zero, size (low 32 bits), two magic words, then
// 12 bytes of which the first 4 keep the size's high 32 bits. A block with a
// mapping of its own marks the next 4 and keeps the mapping's size, in 4 KiB
// units, in the last 4 (zeros in a block from the C runtime heap).
constexpr size_t kHeaderSize = 32;
constexpr uint32_t kMagicHead = 0xDEADC0DEu;
constexpr uint32_t kMagicTail = 0xBAADB00Bu;
constexpr uint32_t kAlignedMarker = 0x1234ABCDu;
constexpr uint32_t kAlignedDistanceBit = 0x80000000u;
constexpr uint32_t kMappedMarker = 0x4D415050u;
constexpr unsigned kMapUnitShift = 12;

struct HeapHeader {
    uint64_t zero;
    uint32_t size;
    uint32_t magicHead;
    uint32_t magicTail;
    uint32_t sizeHigh;
    uint32_t mapMarker;
    uint32_t mapUnits;
};
static_assert(sizeof(HeapHeader) == kHeaderSize);

using Lock = std::lock_guard<std::recursive_mutex>;



// (A thread with a live slot cache counts in it, with no locked add.)
void CountAllocation() { Bucket_CountAllocation(Books().allocations); }

// Each size class keeps a per-thread cache of free slots (see bucket.h).
constinit CBucket<8, 131072, 1, true> g_bucket8;
constinit CBucket<16, 262144, 1, true> g_bucket16;
constinit CBucket<32, 262144, 1, true> g_bucket32;
constinit CBucket<64, 524288, 1, true> g_bucket64;
constinit CBucket<128, 524288, 1, true> g_bucket128;
constinit CBucket<256, 1048576, 1, true> g_bucket256;
constinit CBucket<512, 2097152, 1, true> g_bucket512;
constinit CBucket<16384, 262144, 1, true> g_bucket16384;

CBucketBase* const g_buckets[] = {&g_bucket8,   &g_bucket16,  &g_bucket32,  &g_bucket64,
                                  &g_bucket128, &g_bucket256, &g_bucket512, &g_bucket16384};

// The bucket serving a size, or null for a heap block.
CBucketBase* BucketForSize(size_t size) {
    if (size <= 8) return &g_bucket8;
    if (size <= 16) return &g_bucket16;
    if (size <= 32) return &g_bucket32;
    if (size <= 64) return &g_bucket64;
    if (size <= 128) return &g_bucket128;
    if (size <= 256) return &g_bucket256;
    if (size <= 512) return &g_bucket512;
    if (size == 16384) return &g_bucket16384;
    return nullptr;
}

bool SetUpBuckets() {
    if (Books().bucketsReady.load(std::memory_order_acquire)) return true;
    Lock lock(Books().mainLock);
    if (Books().bucketsReady.load(std::memory_order_relaxed)) return true;
    if (!PageTable_Init()) return false;
    for (CBucketBase* bucket : g_buckets) bucket->Init();
    Books().bucketsReady.store(true, std::memory_order_release);
    return true;
}

std::recursive_mutex& StripeLock(const void* block) {
    const uint32_t a = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block));
    return Books().stripeLocks[(((a >> 8) ^ a) * 7u) & 31u];
}

bool PlausibleAddress(uintptr_t a) { return a >= 4096 + kHeaderSize; }

HeapHeader* HeaderOf(uintptr_t block) { return reinterpret_cast<HeapHeader*>(block - kHeaderSize); }

// Magic words 20 and 16 bytes before the pointer.
bool HasHeapMagic(uintptr_t block) {
    return PlausibleAddress(block) && Memory_LoadWord(block - 20) == kMagicHead &&
           Memory_LoadWord(block - 16) == kMagicTail;
}

// The heap block an aligned block was carved from, or 0 when `block` carries
// no aligned-block marker.
uintptr_t AlignedBase(uintptr_t block) {
    if (!PlausibleAddress(block) || Memory_LoadWord(block - 8) != kAlignedMarker) return 0;
    const uint32_t word = Memory_LoadWord(block - 4);
    if ((word & kAlignedDistanceBit) == 0) return 0;
    const uint32_t distance = word & ~kAlignedDistanceBit;
    if (distance == 0 || distance >= (1u << 30) || distance > block) return 0;
    const uintptr_t base = block - distance;
    return HasHeapMagic(base) ? base : 0;
}

size_t HeapSizeOf(uintptr_t block) {
    const HeapHeader* h = HeaderOf(block);
    return static_cast<size_t>(h->size) | (static_cast<size_t>(h->sizeHigh) << 32);
}

bool IsMappedBlock(uintptr_t block) { return HeaderOf(block)->mapMarker == kMappedMarker; }

size_t MappedBytesOf(uintptr_t block) { return static_cast<size_t>(HeaderOf(block)->mapUnits) << kMapUnitShift; }

void SetSize(HeapHeader* h, size_t size) {
    h->size = static_cast<uint32_t>(size);
    h->sizeHigh = static_cast<uint32_t>(static_cast<uint64_t>(size) >> 32);
}

// Blocks this large (once the manager is set up) get a mapping of their own.
bool WantsMapping(size_t size) {
    return size >= MEMORY_MAPPED_BLOCK_MIN && Books().initialised.load(std::memory_order_acquire);
}

// Keeps the C runtime heap's data segment under large-page advice as it
// grows (called under the main lock with each block it hands out). The
// records a room makes by the thousand (instances, their variable blocks and
// maps) are then reached through a few large-page translations instead of a
// small page each, whose misses a frame that walks them would otherwise pay
// again and again. One system call per growth of the heap (it grows by the
// top pad at least); a block outside the segment is remembered by the lowest
// such address so that blocks there ask nothing. A segment trimmed and grown
// again below the old end goes without the advice there.
void AdviseHeapAround(uintptr_t block, size_t size) {
    MemoryManagerBooks& books = Books();
    const uintptr_t end = block + size;
    if (end <= books.heapAdvisedEnd || block >= books.heapForeignLow) return;
    const uintptr_t from = books.heapAdvisedEnd != 0 ? books.heapAdvisedEnd : block;
    const uintptr_t top = SystemHeap_AdviseLargePages(from);
    if (top == 0) {
        books.heapForeignLow = 0;  // no segment to advise: never ask again
        return;
    }
    if (top > from) books.heapAdvisedEnd = top;  // [from, top) is advised now
    if (end > top) books.heapForeignLow = block;
}

// A new heap block: from the C runtime heap, or a mapping of its own when
// `mayMap` and the size asks for one. *zeroed tells whether its bytes are
// known to be zero.
void* AllocHeapBlock(size_t size, bool mayMap = false, bool* zeroed = nullptr) {
    Lock lock(Books().mainLock);
    if (zeroed) *zeroed = false;
    if (size > SIZE_MAX - kHeaderSize) return nullptr;
    HeapHeader* h = nullptr;
    if (mayMap && WantsMapping(size)) {
        size_t mapped = 0;
        bool fresh = false;
        h = static_cast<HeapHeader*>(MemoryMap_Take(size + kHeaderSize, &mapped, &fresh));
        if (!h) return nullptr;
        std::memset(h, 0, sizeof(HeapHeader));
        h->mapMarker = kMappedMarker;
        h->mapUnits = static_cast<uint32_t>(mapped >> kMapUnitShift);
        if (zeroed) *zeroed = fresh;
    } else {
        h = static_cast<HeapHeader*>(std::malloc(size + kHeaderSize));
        if (!h) return nullptr;
        AdviseHeapAround(reinterpret_cast<uintptr_t>(h), size + kHeaderSize);
        std::memset(h, 0, sizeof(HeapHeader));
    }
    SetSize(h, size);
    h->magicHead = kMagicHead;
    h->magicTail = kMagicTail;
    Books().bytesHeld += static_cast<int64_t>(size);
    Books().peakBytes = std::max(Books().peakBytes, Books().bytesHeld);
    return reinterpret_cast<char*>(h) + kHeaderSize;
}

// Under the main lock: releases a heap block (header checked by the caller).
void ReleaseHeapBlock(uintptr_t block) {
    HeapHeader* h = HeaderOf(block);
    Books().bytesHeld -= static_cast<int64_t>(HeapSizeOf(block));
    h->magicHead = 0;
    h->magicTail = 0;
    if (IsMappedBlock(block)) {
        const size_t mapped = MappedBytesOf(block);
        h->mapMarker = 0;
        MemoryMap_Give(h, mapped);
        return;
    }
    std::free(h);
}

// Bytes in use in the C runtime heap: the stand-in for a heap walk.
int64_t RuntimeHeapBytesInUse() {
    return static_cast<int64_t>(SystemHeap_BytesInUse() + MemoryMap_BytesInUse());
}

struct MemoryFigures {
    int64_t totalUsed;
    int64_t free;
    int64_t peak;
};

// The report's figures. The bucket counts are read before the main lock is
// taken: a bucket taking a page holds its own lock while it waits for the main
// lock, so the main lock must never wait for a bucket lock.
MemoryFigures TakeFigures() {
    const int64_t poolFree = MemoryManager::GetBucketFreeBytes() + RValueSlot_FreeBytes();
    Lock lock(Books().mainLock);
    return MemoryFigures{std::max<int64_t>(RuntimeHeapBytesInUse() - poolFree, 0), poolFree, Books().peakBytes};
}

void PrintFigure(const char* format, int64_t value) {
    const double mb = static_cast<float>(static_cast<double>(value) / 1024.0 / 1024.0);
    ReleaseConsole->Output(format, static_cast<long long>(value), static_cast<unsigned long long>(value), mb);
}

void PrintFigures(const MemoryFigures& f) {
    if (f.totalUsed) PrintFigure("Total memory used = %lld (0x%08llx) bytes %.2fMB\n", f.totalUsed);
    if (f.free) PrintFigure("Free memory = %lld (0x%08llx) bytes %.2fMB\n", f.free);
    if (f.peak) PrintFigure("Peak memory used = %lld (0x%08llx) bytes %.2fMB\n", f.peak);
}

void ReportFailure(size_t size) {
    MemoryManager::FailureHandler handler = Books().failureHandler.load();
    if (!handler) return;
    PrintFigures(TakeFigures());
    char text[1024];
    std::snprintf(text, sizeof text, "Memory allocation failed: Attempting to allocate %llu bytes\n",
                  static_cast<unsigned long long>(size));
    handler(text, 1);
}

// The size a block can be resized from: its slot size, its heap size, or -1
// for an aligned block with a marker (its size is not recorded) and -2 for a
// pointer the manager did not hand out.
int64_t OldSizeOf(uintptr_t block) {
    if (const uintptr_t page = PageTable_Find(block))
        return (*reinterpret_cast<CBucketBase**>(page + sizeof(void*)))->GetSlotSize();
    Lock lock(Books().mainLock);
    if (AlignedBase(block)) return -1;
    if (HasHeapMagic(block)) return static_cast<int64_t>(HeapSizeOf(block));
    return -2;
}

// A heap block that stays a heap block is resized in place where it can be
// (arrays grow one element at a time): by the C runtime for a block from its
// heap, by moving the pages of a block with a mapping of its own. A block
// that crosses the mapping size moves once into a new block. The bytes
// beyond the old size are zeroed when `clear` is set, as for a new block; on
// failure the old block stays valid.
void* ResizeHeapBlock(uintptr_t block, size_t oldSize, size_t size, bool clear) {
    Lock lock(Books().mainLock);
    if (size > SIZE_MAX - kHeaderSize) return nullptr;
    const bool mapped = IsMappedBlock(block);
    HeapHeader* h = nullptr;
    if (mapped != WantsMapping(size)) {
        bool zeroed = false;
        void* moved = AllocHeapBlock(size, true, &zeroed);
        if (!moved) return nullptr;
        const size_t kept = std::min(oldSize, size);
        std::memcpy(moved, reinterpret_cast<void*>(block), kept);
        if (clear && !zeroed && size > kept) std::memset(static_cast<char*>(moved) + kept, 0, size - kept);
        ReleaseHeapBlock(block);
        return moved;
    }
    if (mapped) {
        // Growth within the mapping's room needs nothing from the system; a
        // shrink to half of it or less gives the rest back.
        const size_t mappedBytes = MappedBytesOf(block);
        const bool fits = size + kHeaderSize <= mappedBytes;
        const bool givesBack = size < oldSize && size + kHeaderSize <= mappedBytes / 2;
        h = HeaderOf(block);
        if (!fits || givesBack) {
            size_t newMapped = 0;
            void* raw = MemoryMap_Resize(h, mappedBytes, size + kHeaderSize, &newMapped);
            if (!raw) return nullptr;
            h = static_cast<HeapHeader*>(raw);
            h->mapUnits = static_cast<uint32_t>(newMapped >> kMapUnitShift);
        }
    } else {
        void* raw = std::realloc(HeaderOf(block), size + kHeaderSize);
        if (!raw) return nullptr;
        AdviseHeapAround(reinterpret_cast<uintptr_t>(raw), size + kHeaderSize);
        h = static_cast<HeapHeader*>(raw);
    }
    SetSize(h, size);
    Books().bytesHeld += static_cast<int64_t>(size) - static_cast<int64_t>(oldSize);
    Books().peakBytes = std::max(Books().peakBytes, Books().bytesHeld);
    char* data = reinterpret_cast<char*>(h) + kHeaderSize;
    if (clear && size > oldSize) std::memset(data + oldSize, 0, size - oldSize);
    return data;
}

}  // namespace

std::recursive_mutex& MemoryManager_MainLock() { return Books().mainLock; }

void MemoryManager::Init() {
    Lock lock(Books().mainLock);
    // Large blocks freed at the top of the heap stay for reuse instead of
    // going back to the system at every free (a script growing a long
    // string otherwise pays a break shrink and a page fault per step).
    SystemHeap_SetTrimThreshold(size_t{64} << 20);
    SystemHeap_SetTopPad(size_t{16} << 20);
    // Blocks below this come from the heap and are reused after a free
    // instead of being mapped afresh (and page-faulted in again) each time.
    // 32 MiB is the largest value the C runtime accepts on 64-bit targets; a
    // larger one is refused and leaves the 128 KiB default in force.
    SystemHeap_SetMapThreshold(std::min<size_t>(32u << 20, 4u * 1024 * 1024 * sizeof(long)));
    Books().initialised.store(true, std::memory_order_release);
}

bool MemoryManager::IsInitialised() { return Books().initialised.load(std::memory_order_acquire); }

int64_t MemoryManager_AllocationCount() { return Bucket_AllocationTotal(Books().allocations); }

void* MemoryManager::Alloc(size_t size, const char* /*file*/, int /*line*/, bool clear) {
    if (size == 0) return nullptr;
    CountAllocation();
    void* block = nullptr;
    CBucketBase* bucket = Books().initialised.load(std::memory_order_acquire) ? BucketForSize(size) : nullptr;
    if (bucket && SetUpBuckets()) {
        block = bucket->Alloc(false);
        if (!block) return nullptr;  // the page allocation has reported the failure
    } else {
        bool zeroed = false;
        block = AllocHeapBlock(size, true, &zeroed);
        if (!block) {
            ReportFailure(size);
            return nullptr;
        }
        if (zeroed) return block;
    }
    if (clear) std::memset(block, 0, size);
    return block;
}

void* MemoryManager::AllocAligned(size_t size, int alignment, const char* /*file*/, int /*line*/, bool clear) {
    if (size == 0 || alignment <= 0 || (alignment & (alignment - 1)) != 0) return nullptr;
    const size_t extra = static_cast<size_t>(alignment) - 1;
    if (size > SIZE_MAX - kHeaderSize - extra) return nullptr;
    CountAllocation();
    void* heap = AllocHeapBlock(size + extra);
    if (!heap) return nullptr;
    const uintptr_t base = reinterpret_cast<uintptr_t>(heap);
    const uintptr_t aligned = (base + extra) & ~static_cast<uintptr_t>(extra);
    if (aligned != base) {
        // Clear the words where a header would stand, so no stale magic words
        // make the block look like a heap block of its own.
        std::memset(reinterpret_cast<void*>(aligned - std::min<uintptr_t>(aligned - base, 24)), 0,
                    std::min<uintptr_t>(aligned - base, 24));
        uint32_t* words = reinterpret_cast<uint32_t*>(aligned);
        words[-2] = kAlignedMarker;
        words[-1] = static_cast<uint32_t>(aligned - base) | kAlignedDistanceBit;
    }
    if (clear) std::memset(reinterpret_cast<void*>(aligned), 0, size);
    return reinterpret_cast<void*>(aligned);
}

void MemoryManager::Free(void* block) {
    if (!block) return;
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    // Any registered bucket's page, including one taken before the manager's
    // own buckets were set up. A slot needs no stripe lock: its bucket (or the
    // thread's cache of it) takes it back whole.
    if (const uintptr_t page = PageTable_Find(address)) {
        CBucketBase* owner = *reinterpret_cast<CBucketBase**>(page + sizeof(void*));
        owner->FreeSlotOfPage(block, page);
        return;
    }
    Lock stripe(StripeLock(block));
    {
        Lock lock(Books().mainLock);
        // An aligned block's marker is checked first: a heap block always has
        // zeros where the marker would stand.
        if (const uintptr_t base = AlignedBase(address)) {
            ReleaseHeapBlock(base);
            return;
        }
        if (HasHeapMagic(address)) {
            ReleaseHeapBlock(address);
            return;
        }
    }
    std::free(block);
}

void* MemoryManager::Realloc(void* block, size_t size, const char* file, int line, bool clear) {
    if (!block) return Alloc(size, file, line, clear);
    Lock stripe(StripeLock(block));
    const int64_t oldSize = OldSizeOf(reinterpret_cast<uintptr_t>(block));
    if (oldSize == -2) {
        DebugConsole->Output("Why are we reallocing a block that we didn't alloc?!\n");
        return nullptr;
    }
    if (oldSize == -1) {
        DebugConsole->Output("Cannot resize an aligned block (%p)\n", block);
        return nullptr;
    }
    if (static_cast<size_t>(oldSize) == size) return block;
    if (size == 0) {
        Free(block);
        return nullptr;
    }
    const uintptr_t address = reinterpret_cast<uintptr_t>(block);
    const bool fromHeap = PageTable_Find(address) == 0;
    const bool toHeap = !Books().initialised.load(std::memory_order_acquire) || BucketForSize(size) == nullptr;
    // A resize in place counts as an allocation; a move counts in Alloc.
    if (fromHeap && toHeap) {
        CountAllocation();
        return ResizeHeapBlock(address, static_cast<size_t>(oldSize), size, clear);
    }
    void* resized = Alloc(size, file, line, false);
    if (!resized) return nullptr;
    const size_t kept = std::min(static_cast<size_t>(oldSize), size);
    std::memcpy(resized, block, kept);
    if (clear && size > kept) std::memset(static_cast<char*>(resized) + kept, 0, size - kept);
    Free(block);
    return resized;
}

void* MemoryManager::ReallocInto(void** block, size_t size, const char* file, int line, bool clear) {
    if (!block) return nullptr;
    void* resized = Realloc(*block, size, file, line, clear);
    // A failed resize leaves the old block in place (and valid).
    if (resized || size == 0) *block = resized;
    return resized;
}

bool MemoryManager::IsHeapBlock(const void* p) {
    if (!p) return false;
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    if (IsBucketSlot(p)) return false;
    Lock lock(Books().mainLock);
    return AlignedBase(address) != 0 || HasHeapMagic(address);
}

bool MemoryManager::IsBucketSlot(const void* p) {
    return p && PageTable_Find(reinterpret_cast<uintptr_t>(p)) != 0;
}

void MemoryManager::ReportStats(StatsCallback callback, void* user, bool quiet) {
    const MemoryFigures f = TakeFigures();
    if (callback) {
        if (f.totalUsed) callback(user, "totalUsed", f.totalUsed);
        if (f.free) callback(user, "free", f.free);
        if (f.peak) callback(user, "peakUsage", f.peak);
    }
    if (!quiet) PrintFigures(f);
}

// No memory event log is ever opened in this build, so events go nowhere.
void MemoryManager::LogEvent(const char* /*format*/, ...) {}

void MemoryManager::FrameTick() { Books().frames.fetch_add(1, std::memory_order_relaxed); }
int64_t MemoryManager::FrameCount() { return Books().frames.load(std::memory_order_relaxed); }

int64_t MemoryManager::HeapBytes() {
    Lock lock(Books().mainLock);
    return Books().bytesHeld;
}

int64_t MemoryManager::PeakBytes() {
    Lock lock(Books().mainLock);
    return Books().peakBytes;
}

int64_t MemoryManager::GetBucketFreeBytes() {
    int64_t bytes = Bucket_Stack().FreeBytes();
    for (CBucketBase* bucket : g_buckets) bytes += bucket->FreeBytes();
    return bytes;
}

void MemoryManager::GetFigures(int64_t* inUse, int64_t* poolFree, int64_t* peak) {
    const MemoryFigures f = TakeFigures();
    *inUse = f.totalUsed;
    *poolFree = f.free;
    *peak = f.peak;
}

void MemoryManager::SetFailureHandler(FailureHandler handler) { Books().failureHandler.store(handler); }

void MemoryManager_InitMutex() {}  // the lock needs no run-time creation
void MemoryManager_Lock() { Books().stringLock.lock(); }
void MemoryManager_Unlock() { Books().stringLock.unlock(); }
