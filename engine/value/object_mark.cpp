// Marking of one object and of the object family's children.
//
// Arrays are marked in slices (GC_ARRAY_SLICE elements per grey entry),
// large variable maps and container sets too (gc_table_scan.cpp).
#include "engine/memory/hash_map.h"
#include "engine/value/gc.h"
#include "engine/value/gc_internal.h"
#include "engine/value/object_base.h"

namespace {

void SetBit(uint32_t* bitmap, int32_t bitCount, int32_t slot) {
    if (bitmap && slot >= 0 && slot < bitCount) bitmap[slot >> 5] |= 1u << (slot & 31);
}

bool ValueHoldsObject(const RValue* v) {
    const uint32_t kind = v->kind & KIND_MASK;
    return (kind == VALUE_OBJECT || kind == VALUE_ACCESSOR) && v->obj;
}

}  // namespace

bool ZMObjectBase::Mark(uint32_t* bitmap, int32_t bitCount) {
    GCState& s = GC_State();
    if (!s.currentForce && m_GCgen > s.generationLimit) return false;
    s.currentForce = false;
    if (m_visited == s.cycle) return false;
    m_visited = s.cycle;
    ++s.touched;
    m_flags &= ~OBJECT_FLAG_DISPOSED;
    SetBit(bitmap, bitCount, m_slot);
    GC_PushGrey(m_prototype, false, this);
    if (m_yyvarsMap) GC_MarkTable(s, this, GCTable::Variables);
    if (m_yyvars)
        for (uint32_t i = 0; i < m_capacity; ++i) GC_MarkIfReference(&m_yyvars[i], this);
    for (uint32_t i = 0; i < m_numWeakRefs; ++i) GC_PushGrey(m_pWeakRefs[i], false, this);
    return true;
}

bool ZMObjectBase::MarkThis(uint32_t* bitmap, int32_t bitCount) {
    GCState& s = GC_State();
    if (m_visited == s.cycle) return false;
    m_visited = s.cycle;
    SetBit(bitmap, bitCount, m_slot);
    return true;
}

void ZMObjectBase::MarkChildren(uint32_t* bitmap, int32_t bitCount) {
    if (m_prototype) m_prototype->MarkThis(bitmap, bitCount);
    auto markValue = [bitmap, bitCount](RValue* v) {
        if (ValueHoldsObject(v)) v->obj->MarkThis(bitmap, bitCount);
    };
    if (m_yyvarsMap) m_yyvarsMap->ForEach([&](CVarMap::Element& e) { markValue(e.v); });
    if (m_yyvars)
        for (uint32_t i = 0; i < m_capacity; ++i) markValue(&m_yyvars[i]);
}

bool CScriptRef::Mark(uint32_t* bitmap, int32_t bitCount) {
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    GC_MarkValue(&m_scope, this);
    GC_MarkValue(&m_boundThis, this);
    GC_PushGrey(m_pStaticObject, false, this);
    GC_PushGrey(m_constructPrototype, false, this);
    GC_PushGrey(m_lastConstructed, false, this);
    return true;
}

// The first slice of the elements; the rest is queued as slice entries (see
// GC_MarkArraySlice), so a large array is spread over several steps.
bool GCArrayThing::Mark(uint32_t* bitmap, int32_t bitCount) {
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    GC_MarkArraySlice(this, 0);
    return true;
}

bool GCObjectContainer::Mark(uint32_t* bitmap, int32_t bitCount) {
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    if (m_objects) GC_MarkTable(GC_State(), this, GCTable::Members);
    return true;
}
