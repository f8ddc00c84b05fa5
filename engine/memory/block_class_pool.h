// Memory-manager blocks kept by size class: storage that comes and goes with
// short-lived records (the variable maps and slot blocks of instances made
// and destroyed every frame) is handed out again instead of asked of the heap.
//
// A class holds blocks of one power-of-two size from 16 bytes up to
// BLOCK_CLASS_POOL_MAX_SIZE. Every block is an ordinary memory-manager block,
// so a block taken here may also end in MemoryManager::Free, and a block of
// a class's size from MemoryManager::Alloc may be given back here. Each class
// keeps up to a bound (below), counting both its lists; a block past that is
// freed. Any thread: the thread that first used the pool (the main thread)
// keeps its own list of each class, used without a lock, which takes the
// whole shared list when it runs dry; other threads (the collector thread gives
// blocks back) use each class's shared list under its own lock. A kept block
// is poisoned for the address sanitizer but for its link word.
#pragma once

#include <cstddef>

// The largest class; a larger block comes from the memory manager and goes
// straight back to it.
constexpr size_t BLOCK_CLASS_POOL_MAX_SIZE = 16384;
// Bytes each class keeps at most...
constexpr size_t BLOCK_CLASS_POOL_KEEP_BYTES = size_t(1) << 20;
// ...but a class of blocks up to BLOCK_CLASS_POOL_SMALL_SIZE keeps up to
// this many blocks all the same: the collector gives back the slot blocks of
// a generation's dead instances at once, a couple of thousand in a busy stage.
constexpr size_t BLOCK_CLASS_POOL_SMALL_SIZE = 1024;
constexpr size_t BLOCK_CLASS_POOL_KEEP_SMALL_BLOCKS = 4096;

// The size of `size`'s class (the next power of two from 16), or `size`
// itself past BLOCK_CLASS_POOL_MAX_SIZE.
size_t BlockClassPool_ClassSize(size_t size);
// An uncleared block of BlockClassPool_ClassSize(size) bytes: a kept one, else
// a new one; null when out of memory.
void* BlockClassPool_Take(size_t size);
// Gives back a block of BlockClassPool_ClassSize(size) bytes or more from the
// memory manager (null: nothing): kept, or freed when its class is full.
void BlockClassPool_Give(void* block, size_t size);
// Blocks kept for `size`'s class.
size_t BlockClassPool_KeptCount(size_t size);
// Of those, the ones on the first using thread's own list.
size_t BlockClassPool_OwnKeptCount(size_t size);
// Frees every kept block of the shared lists, and on the first using thread
// those of its own lists too (tests).
void BlockClassPool_Trim();
