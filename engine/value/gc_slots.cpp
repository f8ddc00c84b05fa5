// The collector's slot table: allocation and release of GC slots, and the
// compaction after a collection of generation 2 or older.
#include <algorithm>

#include "engine/core/timing.h"
#include "engine/value/gc_internal.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/instance.h"

namespace {
constexpr int32_t kInitialSlots = 128;

bool InCollectedRange(const GCState& s, int32_t index) {
    return s.cycleOpen && index >= s.rangeStart && index < s.rangeEnd;
}

// The part of an open compaction not yet compacted, where no object may be
// placed: [placement + 1, last].
bool InCompactionWindow(const GCState& s, int32_t index) {
    const GCCompaction& k = s.compaction;
    return k.open && index > k.placement && index <= k.last;
}

int32_t CompactionWindowSize(const GCState& s) {
    const GCCompaction& k = s.compaction;
    return k.open ? k.last - k.placement : 0;
}

void SetBit(std::vector<uint32_t>& bits, int32_t index, bool on) {
    const size_t word = static_cast<size_t>(index) >> 5;
    if (word >= bits.size()) return;
    const uint32_t mask = 1u << (index & 31);
    bits[word] = on ? bits[word] | mask : bits[word] & ~mask;
}

bool BitOf(const std::vector<uint32_t>& bits, int32_t index) {
    const size_t word = static_cast<size_t>(index) >> 5;
    return word < bits.size() && (bits[word] & (1u << (index & 31))) != 0;
}

void Grow(GCState& s, int32_t reserved) {
    const int32_t capacity = static_cast<int32_t>(s.table.size());
    const int32_t grown = static_cast<int32_t>((static_cast<int64_t>(reserved) + capacity) * 3 / 2);
    s.table.resize(static_cast<size_t>(grown), nullptr);
    s.freedAtOnce.resize((static_cast<size_t>(grown) + 31) / 32, 0u);
    s.arraySlots.resize((static_cast<size_t>(grown) + 31) / 32, 0u);
    s.greyEntry.resize(static_cast<size_t>(grown), GCState::kNoGreyEntry);
    for (int32_t i = grown - 1; i >= capacity; --i) s.freeStack.push_back(i);
}
// One index of the compaction window; false (nothing done) when the clock
// says the visits stop here.
bool VisitCompactionSlot(GCState& s, int c, int64_t deadline, int* visited, int64_t* lastRead) {
    GCCompaction& k = s.compaction;
    // Every visit is a likely cache miss on the object: the clock is read
    // every 16 of them, and the visits stop where the next 16, taking as
    // long as the last, would end past the deadline.
    if (deadline != INT64_MAX && (++*visited & 15) == 0) {
        const int64_t now = Timing_GetTimeUs();
        if (now > deadline - (now - *lastRead)) return false;
        *lastRead = now;
    }
    const int32_t m = k.next;
    ZMObjectBase* obj = s.table[static_cast<size_t>(m)];
    if (!obj) return true;
    if (obj->m_flags & OBJECT_FLAG_PROMOTED_EARLY) {
        obj->m_flags &= ~OBJECT_FLAG_PROMOTED_EARLY;
    } else if (m <= k.promoteLast && obj->m_GCgen < c - 1) {
        ++obj->m_GCgen;
    }
    // Everything between the previous placement and m is empty (moved
    // away, never used, and no new object is placed there), so the
    // first empty index is placement + 1.
    int32_t target = k.placement + 1;
    while (target < m && s.table[static_cast<size_t>(target)]) ++target;
    if (target < m) {
        s.table[static_cast<size_t>(target)] = obj;
        s.table[static_cast<size_t>(m)] = nullptr;
        SetBit(s.freedAtOnce, target, BitOf(s.freedAtOnce, m));
        SetBit(s.freedAtOnce, m, false);
        SetBit(s.arraySlots, target, BitOf(s.arraySlots, m));
        SetBit(s.arraySlots, m, false);
        s.greyEntry[static_cast<size_t>(target)] = s.greyEntry[static_cast<size_t>(m)];
        obj->m_slot = target;
    }
    k.placement = obj->m_slot;
    GC_UpdateSlotRange(obj->m_GCgen, obj->m_slot);
    return true;
}

}  // namespace

void GC_SlotsReset() { GC_SlotsReset(GC_State()); }

void GC_SlotsReset(GCState& s) {
    s.table.assign(kInitialSlots, nullptr);
    s.freeStack.clear();
    for (int32_t i = kInitialSlots - 1; i >= 0; --i) s.freeStack.push_back(i);
    s.live = 0;
    s.hint = 0;
    s.bitmap.assign((kInitialSlots + 31) / 32, 0u);
    s.freedAtOnce.assign((kInitialSlots + 31) / 32, 0u);
    s.arraySlots.assign((kInitialSlots + 31) / 32, 0u);
    s.greyEntry.assign(kInitialSlots, GCState::kNoGreyEntry);
    for (int64_t& us : s.sweepStartUs) us = 0;
    s.tearDownNs = 0;
}

void GC_SetFreeableLater(const ZMObjectBase* obj, bool later) {
    if (obj && obj->m_slot >= 0) SetBit(GC_State().freedAtOnce, obj->m_slot, !later);
}

bool GC_IsFreeableLater(int32_t slot) { return slot >= 0 && !BitOf(GC_State().freedAtOnce, slot); }

void GC_NoteArraySlot(const ZMObjectBase* obj) {
    if (obj && obj->m_slot >= 0) SetBit(GC_State().arraySlots, obj->m_slot, true);
}

bool GC_IsArraySlot(int32_t slot) { return slot >= 0 && BitOf(GC_State().arraySlots, slot); }

bool GC_InstanceInNoTable(const CInstance* instance) {
    for (const CInstanceLink& link : instance->m_links)
        if (link.owner != nullptr) return false;
    return !(instance->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE) && !instance->m_pObject &&
           !instance->m_pPreviousObject && !instance->m_pListHolder && !instance->m_pRoomList &&
           !instance->m_pPhysicsObject && instance->m_numWeakRefs == 0 && !instance->m_pWeakRefs;
}

void GC_MarkUnlinked(CInstance* instance) {
    if (instance->m_slot < 0 || !GC_InstanceInNoTable(instance)) return;
    instance->m_flags |= OBJECT_FLAG_UNLINKED;
    SetBit(GC_State().freedAtOnce, instance->m_slot, false);
}

void GC_ClearUnlinked(ZMObjectBase* obj) {
    obj->m_flags &= ~OBJECT_FLAG_UNLINKED;
    if (obj->m_slot >= 0) SetBit(GC_State().freedAtOnce, obj->m_slot, true);
}

int32_t GC_AllocSlot(ZMObjectBase* obj) { return GC_TakeSlot(GC_State(), obj, false); }

int32_t GC_TakeSlot(GCState& s, ZMObjectBase* obj, bool freeableLater) {
    const int32_t reserved = (s.cycleOpen ? s.rangeEnd - s.rangeStart : 0) + CompactionWindowSize(s);
    const int32_t capacity = static_cast<int32_t>(s.table.size());
    if (s.live >= capacity - reserved) Grow(s, reserved);
    int32_t index = -1;
    while (!s.freeStack.empty()) {
        const int32_t candidate = s.freeStack.back();
        s.freeStack.pop_back();
        if (!InCollectedRange(s, candidate) && !InCompactionWindow(s, candidate) &&
            !s.table[static_cast<size_t>(candidate)]) {
            index = candidate;
            break;
        }
    }
    if (index < 0) {
        // Search for an empty entry outside the collected range, from the
        // hint upward, wrapping to 0 at the capacity.
        const int32_t size = static_cast<int32_t>(s.table.size());
        int32_t i = std::clamp(s.hint, 0, size - 1);
        for (int32_t n = 0; n < size; ++n, i = (i + 1 == size) ? 0 : i + 1) {
            if (InCollectedRange(s, i)) {
                n += s.rangeEnd - 1 - i;
                i = s.rangeEnd - 1;
                continue;
            }
            if (InCompactionWindow(s, i)) {
                n += s.compaction.last - i;
                i = s.compaction.last;
                continue;
            }
            if (!s.table[static_cast<size_t>(i)]) {
                index = i;
                break;
            }
        }
    }
    if (index < 0) {
        // Unreachable while live < capacity - reserved; grow and take a new one.
        Grow(s, reserved);
        index = s.freeStack.back();
        s.freeStack.pop_back();
    }
    s.table[static_cast<size_t>(index)] = obj;
    SetBit(s.freedAtOnce, index, !freeableLater);
    SetBit(s.arraySlots, index, false);
    ++s.live;
    s.hint = index;
    if (obj) obj->m_slot = index;
    return index;
}

void GC_FreeSlot(ZMObjectBase* obj) {
    if (!obj || obj->m_slot < 0) return;
    GCState& s = GC_State();
    const int32_t index = obj->m_slot;
    obj->m_slot = -1;
    if (index >= static_cast<int32_t>(s.table.size()) || s.table[static_cast<size_t>(index)] != obj) return;
    s.table[static_cast<size_t>(index)] = nullptr;
    SetBit(s.freedAtOnce, index, false);
    SetBit(s.arraySlots, index, false);
    s.freeStack.push_back(index);
    s.hint = std::min(s.hint, index);
    --s.live;
}

int32_t GC_SlotCapacity() { return static_cast<int32_t>(GC_State().table.size()); }
int32_t GC_LiveCount() { return GC_State().live; }
ZMObjectBase* GC_SlotObject(int32_t index) {
    GCState& s = GC_State();
    return index >= 0 && index < static_cast<int32_t>(s.table.size()) ? s.table[static_cast<size_t>(index)] : nullptr;
}

// Promotion and compaction (the collection of generation c >= 2 closed):
// each object of the range gets one generation older when below c - 1 and
// moves to the first empty index above the previous placement. A forced
// collection does it whole; a budgeted one spreads it over the next steps.
void GC_CompactSlots(int c) {
    GC_BeginCompaction(c);
    GC_ContinueCompaction(INT64_MAX);
}

void GC_BeginCompaction(int c) {
    GCState& s = GC_State();
    GCCompaction& k = s.compaction;
    if (k.open) GC_ContinueCompaction(INT64_MAX);
    int32_t first = INT32_MAX;
    int32_t last = -1;
    for (int g = 0; g <= c && g < GC_NUM_GENERATIONS; ++g) {
        first = std::min(first, s.generations[g].slotLow);
        last = std::max(last, s.generations[g].slotHigh);
        k.low[g] = INT32_MAX;
        k.high[g] = k.madeHigh[g] = -1;
    }
    s.freeStack.clear();
    last = std::min(last, static_cast<int32_t>(s.table.size()) - 1);
    if (last < 0) {
        for (int g = 0; g <= c && g < GC_NUM_GENERATIONS; ++g) {
            s.generations[g].slotLow = INT32_MAX;
            s.generations[g].slotHigh = -1;
        }
        return;
    }
    k.open = true;
    k.collected = std::min(c, GC_NUM_GENERATIONS - 1);
    k.next = first;
    k.last = k.promoteLast = last;
    k.placement = first - 1;
    // New objects take slots above the window while it is open.
    s.hint = last + 1;
}

bool GC_ContinueCompaction(int64_t deadline) {
    GCState& s = GC_State();
    GCCompaction& k = s.compaction;
    if (!k.open) return true;
    // The remembered sets still moving go in before the slots are visited.
    if (!GC_ContinueSetMoves(deadline)) return false;
    const int c = k.collected;
    int visited = 0;
    int64_t lastRead = deadline != INT64_MAX ? Timing_GetTimeUs() : 0;
    for (;;) {
        for (; k.next <= k.last; ++k.next) {
            if (!VisitCompactionSlot(s, c, deadline, &visited, &lastRead)) return false;
        }
        // The objects made above the window while it was open: the window
        // grows over them, and new objects go above it again.
        int32_t made = -1;
        for (int g = 0; g <= c; ++g) {
            made = std::max(made, k.madeHigh[g]);
            k.madeHigh[g] = -1;
        }
        made = std::min(made, static_cast<int32_t>(s.table.size()) - 1);
        if (made <= k.last) break;
        k.last = made;
        s.hint = std::max(s.hint, made + 1);
    }
    // The visited objects and the new ones made meanwhile are all in the new
    // ranges; those replace the old ones.
    for (int g = 0; g <= c; ++g) {
        s.generations[g].slotLow = k.low[g];
        s.generations[g].slotHigh = k.high[g];
    }
    k.open = false;
    s.hint = std::min(s.hint, k.placement + 1);
    return true;
}

void GC_PromoteBeforeCompaction(ZMObjectBase* obj) {
    GCState& s = GC_State();
    GCCompaction& k = s.compaction;
    if (!k.open || obj->m_slot < k.next || obj->m_slot > k.promoteLast) return;
    if ((obj->m_flags & OBJECT_FLAG_PROMOTED_EARLY) || obj->m_GCgen >= k.collected - 1) return;
    ++obj->m_GCgen;
    obj->m_flags |= OBJECT_FLAG_PROMOTED_EARLY;
    GC_UpdateSlotRange(obj->m_GCgen, obj->m_slot);
}
