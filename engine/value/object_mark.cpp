// Marking of one object and of the object family's children.
//
// Arrays are marked in slices (GC_ARRAY_SLICE elements per grey entry).
// Variable maps and container sets are marked whole: their hash tables move
// entries on insertion and removal (robin-hood displacement, backward
// shift), so a scan resumed at a table index could miss an entry moved below
// it between two steps.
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

// GC_MarkValue for a value that holds an object or an array; nothing for the
// rest, which are most values, without the call.
inline void MarkIfReference(const RValue* v, ZMObjectBase* holder) {
    if (!v) return;
    const uint32_t kind = v->kind & KIND_MASK;
    if (kind == VALUE_ARRAY || kind == VALUE_OBJECT || kind == VALUE_ACCESSOR) GC_MarkValue(v, holder);
}

// Marks the values of a variable map in table order. Each value lives in a
// slot of its own, apart from the table, so a large map's walk is a cache
// miss a value: the slots of the first kPrefetchAhead entries are asked for
// up front, and then that of the entry kPrefetchAhead on while each is
// marked. (An empty entry's slot field may be stale or null; a prefetch of
// it reads nothing the walk relies on.) A map of at most kPrefetchAhead
// entries, an instance's or a small struct's, is walked plainly.
constexpr int32_t kPrefetchAhead = 64;
void MarkMapValues(const CVarMap& map, ZMObjectBase* holder) {
    const int32_t capacity = map.Capacity();
    if (capacity <= kPrefetchAhead) {
        map.ForEach([holder](CVarMap::Element& e) { MarkIfReference(e.v, holder); });
        return;
    }
    const CVarMap::Element* entries = map.Entries();
    for (int32_t i = 0; i < kPrefetchAhead; ++i) __builtin_prefetch(entries[i].v);
    for (int32_t i = 0; i < capacity; ++i) {
        if (i + kPrefetchAhead < capacity) __builtin_prefetch(entries[i + kPrefetchAhead].v);
        if (entries[i].hash != 0) MarkIfReference(entries[i].v, holder);
    }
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
    if (m_yyvarsMap) MarkMapValues(*m_yyvarsMap, this);
    if (m_yyvars)
        for (uint32_t i = 0; i < m_capacity; ++i) MarkIfReference(&m_yyvars[i], this);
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
    if (m_objects) m_objects->ForEach([this](CObjectSet::Element& e) { GC_PushGrey(e.v, false, this); });
    return true;
}
