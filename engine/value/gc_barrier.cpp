// Write barrier, grey list and value marking.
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
    s.grey.push_back(GCGreyEntry{obj, 0, static_cast<uint8_t>(force ? 1 : 0)});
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
    for (GCGreyEntry& e : s.grey)
        if (e.ptr == obj && !e.isValue) e.ptr = nullptr;
    obj->m_flags &= ~OBJECT_FLAG_GREY;
}
