// The pool of 16-byte value slots used by objects' variable maps: slots given
// back by objects are kept on a pooled list in front of a 16-byte bucket.
// The pooled list belongs to the main thread; the collector thread gathers the
// slots it frees in a batch that the main thread splices in.
#pragma once

#include <cstdint>

struct RValueSlotBatch {
    void* head = nullptr;
    void* tail = nullptr;
};

// A 16-byte slot, not cleared (the caller sets its kind); null when out of memory.
void* RValueSlot_Alloc();
// Gives a slot back: onto the batch when one is given, else onto the pooled list.
void RValueSlot_Release(void* slot, RValueSlotBatch* batch);
// Splices a batch in front of the pooled list and empties it (main thread).
void RValueSlot_ReclaimBatch(RValueSlotBatch* batch);
// Free bytes of the pool: (free bucket slots + pooled slots) x 16.
int64_t RValueSlot_FreeBytes();
// Slots on the pooled list and in unreclaimed batches.
int64_t RValueSlot_PooledCount();
