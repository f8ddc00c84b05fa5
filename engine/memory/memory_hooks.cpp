// Allocation hooks handed to libraries and to the value code, each tagged with
// the source name and line its callers have always used.
#include <cstring>

#include "engine/memory/memory_manager.h"

void* Mem_AllocArray(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    return MemoryManager::Alloc(count * size, "Platform\\MemoryManager", 72, true);
}

void* Mem_AllocUncleared(size_t size) { return MemoryManager::Alloc(size, "Platform\\MemoryManager", 1012, false); }

void* Mem_Realloc(void* block, size_t size) {
    return MemoryManager::Realloc(block, size, "Platform\\MemoryManager", 76);
}

char* Mem_Strdup(const char* text) {
    if (!text) return nullptr;
    const size_t n = std::strlen(text);
    char* copy = static_cast<char*>(MemoryManager::Alloc(n + 1, "Platform\\MemoryManager", 72, true));
    if (copy) std::memcpy(copy, text, n + 1);
    return copy;
}

void* Mem_Alloc(uint32_t size) { return MemoryManager::Alloc(size, "Files\\Code\\Code_Main", 2183, false); }

void Mem_Free(void* block) { MemoryManager::Free(block); }
