// Pieces shared by the memory manager's own files (not for other engine code):
// the main lock, the bucket page table and the AddressSanitizer hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

// "MemoryManagerMutex": heap-block bookkeeping, the page table and the report.
std::recursive_mutex& MemoryManager_MainLock();

// Bucket page table: sorted {first byte, last byte} pairs of the registered
// bucket pages, kept in the C runtime heap. Changes take the main lock; the
// look-ups (Find, Count) take no lock and may run while pages are added.
bool PageTable_Init();
bool PageTable_Add(uintptr_t first, uintptr_t last);
void PageTable_Remove(uintptr_t first);
// The first byte of the page holding `address`, or 0 when it lies in none.
uintptr_t PageTable_Find(uintptr_t address);
int PageTable_Count();

#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_ASAN 1
#endif
#endif

#ifdef VANTOR_ASAN
#include <sanitizer/asan_interface.h>
#define VANTOR_NO_ASAN __attribute__((no_sanitize("address")))
inline void Memory_Poison(const void* p, size_t n) { ASAN_POISON_MEMORY_REGION(p, n); }
inline void Memory_Unpoison(const void* p, size_t n) { ASAN_UNPOISON_MEMORY_REGION(p, n); }
inline bool Memory_IsPoisoned(const void* p) { return __asan_address_is_poisoned(p) != 0; }
#else
#define VANTOR_NO_ASAN
inline void Memory_Poison(const void*, size_t) {}
inline void Memory_Unpoison(const void*, size_t) {}
inline bool Memory_IsPoisoned(const void*) { return false; }
#endif

// Reads and writes of the link word in a free slot, which is poisoned while
// the slot is free.
VANTOR_NO_ASAN inline void* Memory_LoadLink(const void* slot) { return *static_cast<void* const*>(slot); }
VANTOR_NO_ASAN inline void Memory_StoreLink(void* slot, void* next) { *static_cast<void**>(slot) = next; }

// The free lists of kept blocks (node pool, block classes): a kept block of
// `size` bytes holds the link to the next one in its last pointer-sized word
// and is poisoned before it: the leak checker follows no pointer out of
// poisoned memory (the kept blocks are reachable only along their links), and
// a stale pointer's reads at the front of the block (its virtual table) still
// stop at the poison.
inline size_t Memory_KeptLinkOffset(size_t size) { return (size - sizeof(void*)) & ~(alignof(void*) - 1); }
// Puts `block` of `size` bytes at the front of the list at `head`.
inline void Memory_KeepBlock(void*& head, void* block, size_t size) {
    Memory_StoreLink(static_cast<char*>(block) + Memory_KeptLinkOffset(size), head);
    Memory_Poison(block, Memory_KeptLinkOffset(size));
    head = block;
}
// Takes the front block of the list at `head`, unpoisoned; null when it is empty.
inline void* Memory_TakeKeptBlock(void*& head, size_t size) {
    void* block = head;
    if (block == nullptr) return nullptr;
    head = Memory_LoadLink(static_cast<char*>(block) + Memory_KeptLinkOffset(size));
    Memory_Unpoison(block, size);
    return block;
}
// A 32-bit word read at a possibly foreign address (block headers and markers).
VANTOR_NO_ASAN inline uint32_t Memory_LoadWord(uintptr_t address) {
    return *reinterpret_cast<const volatile uint32_t*>(address);
}
