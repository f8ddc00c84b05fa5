// Write barrier, grey list, value marking and the sliced scan of arrays.
#include <algorithm>

#include "engine/value/gc_internal.h"

namespace {

// The three conditions of a target that the open cycle must still reach.
bool PendingInCycle(const GCState& s, const ZMObjectBase* target) {
    return s.cycleOpen && target->m_slot >= s.rangeStart && target->m_slot < s.rangeEnd &&
           target->m_visited != s.cycle && target->m_GCgen <= s.collecting;
}

}  // namespace

void GC_WriteBarrier(ZMObjectBase* holder, ZMObjectBase* target) {
    if (!holder || !target) return;
    GCState& s = GC_State();
    // A holder keeps the target's address: a destroyed instance it holds is
    // left to the collector. The root container lets go of an instance at
    // its removal.
    if (holder != s.rootContainer) target->m_flags |= OBJECT_FLAG_HELD;
    if (s.compaction.open) GC_PromoteBeforeCompaction(holder);
    bool queued = false;
    if (PendingInCycle(s, target)) {
        const bool holderOutside = holder->m_slot < s.rangeStart || holder->m_slot >= s.rangeEnd;
        if (holder->m_visited == s.cycle || holderOutside) {
            GC_PushGrey(target, true, holder);
            queued = true;
        }
    }
    if (target->m_GCgen < holder->m_GCgen) {
        GC_Remember(target->m_GCgen, target);
        if (!queued && PendingInCycle(s, target)) GC_PushGrey(target, true, holder);
        for (int g = target->m_GCgen + 1; g < holder->m_GCgen; ++g) GC_Remember(g, holder);
    }
}

void GC_PushGrey(ZMObjectBase* obj, bool force, ZMObjectBase*) {
    if (!obj) return;
    GCState& s = GC_State();
    if (obj->m_flags & OBJECT_FLAG_GREY) return;
    if (obj->m_visited == s.cycle) return;
    if (!force && obj->m_GCgen > s.generationLimit) return;
    obj->m_flags |= OBJECT_FLAG_GREY;
    const size_t pushedAs = s.grey.Dropped() + s.grey.size();
    s.grey.push_back(GCGreyEntry{obj, 0, 0, static_cast<uint8_t>(force ? 1 : 0), 0});
    const size_t slot = static_cast<size_t>(obj->m_slot);
    if (slot < s.greyEntry.size())
        s.greyEntry[slot] = pushedAs < GCState::kNoGreyEntry ? static_cast<uint32_t>(pushedAs) : GCState::kNoGreyEntry;
}

void GC_MarkValue(const RValue* value, ZMObjectBase* holder) {
    if (!value) return;
    switch (value->kind & KIND_MASK) {
        case VALUE_ARRAY:
            if (value->arr) GC_PushGrey(value->arr->m_wrapper, false, holder);
            break;
        case VALUE_OBJECT:
        case VALUE_ACCESSOR:
            GC_PushGrey(value->obj, false, holder);
            break;
        default:
            break;
    }
}

void GC_ForgetGrey(ZMObjectBase* obj) {
    GCState& s = GC_State();
    obj->m_flags &= ~OBJECT_FLAG_GREY;
    // A grey object has one entry of its own (slice entries are pushed for
    // arrays already marked, which are never grey), waiting at or after the
    // marking's place: an entry taken loses the flag once it is marked. Its
    // place was noted by its slot when it was pushed.
    const size_t slot = static_cast<size_t>(obj->m_slot);
    if (slot < s.greyEntry.size() && s.greyEntry[slot] != GCState::kNoGreyEntry) {
        const size_t pushedAs = s.greyEntry[slot];
        const size_t dropped = s.grey.Dropped();
        if (pushedAs >= dropped) {
            const size_t i = pushedAs - dropped;
            if (i >= s.resume && i < s.grey.size()) {
                GCGreyEntry& e = s.grey[i];
                if (e.ptr == obj && !e.isValue && !e.isSlice) {
                    e.ptr = nullptr;
                    return;
                }
            }
        }
    }
    // Not noted (an object without a slot when it was pushed): the entries
    // still waiting are searched.
    s.grey.ForEach(std::min(s.resume, s.grey.size()), [obj](GCGreyEntry& e) {
        if (e.ptr == obj && !e.isValue) e.ptr = nullptr;
    });
}

int32_t GC_MarkArraySlice(GCArrayThing* wrapper, int32_t from) {
    RefArray* array = wrapper->m_array;
    if (!array) return 0;
    // The length is read at every slice: the array may have been resized
    // since the previous one.
    const int32_t length = array->m_length;
    if (from == 0) GC_State().markedArrayBytes += static_cast<int64_t>(array->m_capacity) * sizeof(RValue);
    if (from >= length) return 0;
    const int32_t end = length - from > GC_ARRAY_SLICE ? from + GC_ARRAY_SLICE : length;
    // Pushing may grow the grey list but never touches the elements.
    int32_t i = from;
    int32_t references = 0;
    for (; i < end && references < GC_ARRAY_SLICE_REFERENCES; ++i) {
        const RValue* element = &array->m_elements[i];
        const uint32_t kind = element->kind & KIND_MASK;
        if (kind != VALUE_ARRAY && kind != VALUE_OBJECT && kind != VALUE_ACCESSOR) continue;
        ++references;
        GC_MarkValue(element, wrapper);
    }
    GCState& s = GC_State();
    if (i < length) s.grey.push_back(GCGreyEntry{wrapper, i, 0, 0, 1});
    s.lastSliceWork = references + (i - from - references) / 8;
    return s.lastSliceWork;
}

void GC_ArrayElementsMoved(RefArray* array) {
    if (!array || !array->m_wrapper) return;
    GCState& s = GC_State();
    GCArrayThing* wrapper = array->m_wrapper;
    // An array whose scan has not begun is scanned later from the start; with
    // the grey list drained every scan begun has finished, and what the
    // mutator stores from then on passes the barrier. Remembered members
    // still waiting to be pushed (the list may be drained while some wait)
    // are not marked yet: their arrays are scanned from the start when
    // their turn comes.
    if (!s.cycleOpen || wrapper->m_visited != s.cycle || s.resume >= s.grey.size()) return;
    s.grey.push_back(GCGreyEntry{wrapper, 0, 0, 0, 1});
}
