// Mappings for the memory manager's largest heap blocks (memory manager
// files only). A block that grows a step at a time (a long array) is resized
// by moving its pages, never by copying them into a fresh block, so the
// bytes it holds are touched once; released mappings are kept for reuse up
// to a bound. Mappings in use are announced to the leak checker (the pointers
// a large block holds keep their blocks alive). Every call takes the main lock.
#pragma once

#include <cstddef>

// Heap blocks of this many bytes or more get a mapping of their own.
constexpr size_t MEMORY_MAPPED_BLOCK_MIN = size_t{1} << 20;

// A mapping of at least `bytes` (whole large pages; the size in *mappedBytes):
// the smallest kept one that fits, whole (*zeroed false: it holds old bytes),
// or a fresh one (*zeroed true). Null when the system refuses.
void* MemoryMap_Take(size_t bytes, size_t* mappedBytes, bool* zeroed);
// Releases a mapping from MemoryMap_Take or MemoryMap_Resize: kept for
// reuse while the kept ones stay within their bound, else unmapped.
void MemoryMap_Give(void* base, size_t mappedBytes);
// Resizes a mapping to hold `bytes` (whole large pages; the size in
// *newMappedBytes), in place or moved; the bytes it keeps stay, new ones are
// zero. Null (the old mapping untouched) when the system refuses.
void* MemoryMap_Resize(void* base, size_t mappedBytes, size_t bytes, size_t* newMappedBytes);
// Bytes of mappings handed out, and kept for reuse.
size_t MemoryMap_BytesInUse();
size_t MemoryMap_CachedBytes();
// Unmaps every kept mapping.
void MemoryMap_ReleaseCached();
