// The value-slot pool: a pooled list of returned slots over a 16-byte bucket.
#include "engine/memory/value_slot_pool.h"

#include <atomic>

#include "engine/memory/bucket.h"
#include "engine/memory/memory_internal.h"
#include "engine/memory/memory_state.h"

namespace {

// Hands out 16-byte slots, taking a returned one from the pooled list before asking the bucket.
// The list is threaded through the free slots themselves, so it needs no memory of its own. A slot
// released with a batch stays out of reach of RValueSlot_Alloc until RValueSlot_ReclaimBatch
// splices that batch in.
SlotPoolBooks& Pool() { return Memory_State().slotPool; }

constexpr size_t kSlotSize = 16;

constinit CBucket<16, 1048576, 0> g_slotBucket;

// Moves a count of one writer at a time (memory_state.h) by `change`.
void MoveCount(std::atomic<int64_t>& count, int64_t change) {
    count.store(count.load(std::memory_order_relaxed) + change, std::memory_order_relaxed);
}

}  // namespace

void* RValueSlot_Alloc() {
    if (void* slot = Pool().pooled) {
        // The link lies inside the poisoned slot, so the slot is unpoisoned before the link is
        // read.
        Memory_Unpoison(slot, kSlotSize);
        Pool().pooled = Memory_LoadLink(slot);
        MoveCount(Pool().pooledCount, -1);
        return slot;
    }
    return g_slotBucket.Alloc(false);
}

void RValueSlot_Release(void* slot, RValueSlotBatch* batch) {
    if (!slot) return;
    if (batch) {
        Memory_StoreLink(slot, batch->head);
        if (!batch->head) batch->tail = slot;
        batch->head = slot;
        MoveCount(Pool().batchedCount, 1);
    } else {
        Memory_StoreLink(slot, Pool().pooled);
        Pool().pooled = slot;
        MoveCount(Pool().pooledCount, 1);
    }
    Memory_Poison(slot, kSlotSize);
}

void RValueSlot_ReclaimBatch(RValueSlotBatch* batch) {
    if (!batch || !batch->head) return;
    Memory_StoreLink(batch->tail, Pool().pooled);
    // The counts stay put, so only their sum means anything: three batched releases, a reclaim and
    // one alloc leave batched 3, pooled -1, sum 2.
    Pool().pooled = batch->head;
    batch->head = nullptr;
    batch->tail = nullptr;
}

int64_t RValueSlot_PooledCount() {
    return Pool().pooledCount.load(std::memory_order_relaxed) + Pool().batchedCount.load(std::memory_order_relaxed);
}

int64_t RValueSlot_FreeBytes() {
    return (static_cast<int64_t>(g_slotBucket.SlotsFree()) + RValueSlot_PooledCount()) * static_cast<int64_t>(kSlotSize);
}
