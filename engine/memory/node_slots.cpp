// The sanitizer hooks of the node slots kept inside records (see node_slots.h).
#include "engine/memory/node_slots.h"

#include "engine/memory/memory_internal.h"

void NodeSlots_Poison(const void* slot, size_t size) { Memory_Poison(slot, size); }

void NodeSlots_Unpoison(const void* slot, size_t size) { Memory_Unpoison(slot, size); }
