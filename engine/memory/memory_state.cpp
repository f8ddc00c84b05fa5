// The memory area's books.
#include "engine/memory/memory_state.h"

constinit MemoryState g_memoryState;
