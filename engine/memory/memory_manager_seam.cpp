// Temporary malloc-backed allocator; replaced by the bucketed memory manager.
#include "engine/memory/memory_manager.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {
// Hands the engine's allocation requests to the C runtime heap and ignores the caller's file and
// line. Cleared, uncleared and aligned blocks all come from that heap, so Free takes any of them,
// and the Mem_ hooks go through the same MemoryManager calls. No sizes are recorded, so the byte
// figures read zero whatever is live.
bool g_initialised = false;
// Recursive, so a thread that holds it may take it again, with one unlock for each lock.
std::recursive_mutex g_stringLock;
MemoryManager::FailureHandler g_failureHandler = nullptr;
int64_t g_frames = 0;
}  // namespace

void MemoryManager::Init() { g_initialised = true; }
bool MemoryManager::IsInitialised() { return g_initialised; }

void* MemoryManager::Alloc(size_t size, const char*, int, bool clear) {
    if (size == 0) return nullptr;
    return clear ? std::calloc(1, size) : std::malloc(size);
}
void* MemoryManager::AllocAligned(size_t size, int alignment, const char*, int, bool clear) {
    if (size == 0) return nullptr;
    // aligned_alloc is given a whole multiple of the alignment: 20 bytes at alignment 16 become
    // 32. The clearing covers just the 20 asked for.
    void* p = std::aligned_alloc(static_cast<size_t>(alignment), (size + alignment - 1) / alignment * alignment);
    if (p && clear) std::memset(p, 0, size);
    return p;
}
void MemoryManager::Free(void* block) { std::free(block); }
void* MemoryManager::Realloc(void* block, size_t size, const char*, int) {
    // Size zero frees the block and yields null, in line with Alloc, which gives no block for zero
    // bytes.
    if (size == 0) { std::free(block); return nullptr; }
    return std::realloc(block, size);
}
void* MemoryManager::ReallocInto(void** block, size_t size, const char* file, int line) {
    *block = Realloc(*block, size, file, line);
    return *block;
}
bool MemoryManager::IsHeapBlock(const void*) { return false; }
void MemoryManager::ReportStats(StatsCallback, void*, bool) {}
void MemoryManager::LogEvent(const char*, ...) {}
void MemoryManager::FrameTick() { ++g_frames; }
int64_t MemoryManager::FrameCount() { return g_frames; }
int64_t MemoryManager::HeapBytes() { return 0; }
int64_t MemoryManager::PeakBytes() { return 0; }
int64_t MemoryManager::GetBucketFreeBytes() { return 0; }
void MemoryManager::SetFailureHandler(FailureHandler handler) { g_failureHandler = handler; }

void MemoryManager_InitMutex() {}
void MemoryManager_Lock() { g_stringLock.lock(); }
void MemoryManager_Unlock() { g_stringLock.unlock(); }

void* Mem_AllocArray(size_t count, size_t size) { return MemoryManager::Alloc(count * size, VANTOR_HERE, true); }
void* Mem_AllocUncleared(size_t size) { return MemoryManager::Alloc(size, VANTOR_HERE, false); }
void* Mem_Realloc(void* block, size_t size) { return MemoryManager::Realloc(block, size, VANTOR_HERE); }
// The terminator is copied too, so an empty text still gets a one-byte block. The text must not be
// null.
char* Mem_Strdup(const char* text) {
    size_t n = std::strlen(text);
    char* copy = static_cast<char*>(MemoryManager::Alloc(n + 1, VANTOR_HERE, true));
    if (copy) std::memcpy(copy, text, n + 1);
    return copy;
}
void* Mem_Alloc(uint32_t size) { return MemoryManager::Alloc(size, VANTOR_HERE, false); }
void Mem_Free(void* block) { MemoryManager::Free(block); }
