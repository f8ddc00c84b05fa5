// The engine's allocator: small blocks from fixed-size buckets, the rest from
// the C runtime heap behind a 32-byte header that carries the size and two
// magic words (the largest in mappings of their own behind the same header,
// see memory_mapped.h). Every allocation names its caller's source file and
// line.
#pragma once

#include <cstddef>
#include <cstdint>

// Expands to the caller's file and line for the allocation calls below.
#define VANTOR_HERE __FILE__, __LINE__

class MemoryManager {
public:
    using StatsCallback = void (*)(void* user, const char* key, int64_t value);
    using FailureHandler = void (*)(const char* text, int flag);

    static void Init();
    static bool IsInitialised();

    static void* Alloc(size_t size, const char* file, int line, bool clear);
    static void* AllocAligned(size_t size, int alignment, const char* file, int line, bool clear);
    static void Free(void* block);
    // The bytes beyond the old size are zeroed unless `clear` is false (a
    // caller that tracks which bytes it uses, like an array's spare room,
    // leaves the untouched tail unwritten so its pages are not faulted in).
    static void* Realloc(void* block, size_t size, const char* file, int line, bool clear = true);
    static void* ReallocInto(void** block, size_t size, const char* file, int line, bool clear = true);
    static bool IsHeapBlock(const void* p);
    // True for a pointer inside a page of one of the manager's buckets.
    static bool IsBucketSlot(const void* p);

    static void ReportStats(StatsCallback callback, void* user, bool quiet);
    static void LogEvent(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void FrameTick();
    static int64_t FrameCount();

    // Bytes held in heap blocks now and at their peak.
    static int64_t HeapBytes();
    static int64_t PeakBytes();
    // Free bytes held by the buckets (the memory manager's and the stack bucket),
    // the slots in the threads' caches included.
    static int64_t GetBucketFreeBytes();
    // The report's figures: bytes of the runtime heap in use less the free
    // bytes inside the pools, those free bytes, and the recorded peak.
    static void GetFigures(int64_t* inUse, int64_t* poolFree, int64_t* peak);

    static void SetFailureHandler(FailureHandler handler);
};

// The string-release lock (reference-counted strings hold it while they die).
void MemoryManager_InitMutex();
void MemoryManager_Lock();
void MemoryManager_Unlock();

// Allocation hooks handed to libraries and to the value code.
void* Mem_AllocArray(size_t count, size_t size);
void* Mem_AllocUncleared(size_t size);
void* Mem_Realloc(void* block, size_t size);
char* Mem_Strdup(const char* text);
void* Mem_Alloc(uint32_t size);
void Mem_Free(void* block);

// Typed helpers most engine code uses.
template <typename T>
inline T* Mem_New(size_t count, const char* file, int line) {
    return static_cast<T*>(MemoryManager::Alloc(count * sizeof(T), file, line, true));
}
