// The number of allocations the memory manager has made: benchmarks read it
// before and after a steady frame to show the frame allocates nothing.
#pragma once

#include <cstdint>

// Every Alloc and AllocAligned of a block, and every Realloc that changes a
// block's size, since the process started (all threads).
int64_t MemoryManager_AllocationCount();
