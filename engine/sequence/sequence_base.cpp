// Change stamps of sequence objects and the native-class prototype holder.
#include "engine/sequence/sequence_base.h"

#include <algorithm>

#include "engine/core/error.h"

#include "engine/sequence/sequence_state.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

// Gives sequence objects their change stamps, looks after the shared prototypes of native classes
// and moves objects between script arrays and native lists. Constructing or marking an object
// takes the next stamp from the shared sequence state, and HasChangedSince judges against that
// stamp after letting a container refresh itself through UpdateStamp. ReadObjects first turns the
// index argument into whole-property or element access and accepts an array only as a whole.
int32_t SequenceStamp_Counter() { return Sequence_State().stampCounter; }

int32_t SequenceStamp_Take() { return Sequence_State().stampCounter++; }

CSequenceBaseClass::CSequenceBaseClass(int32_t kind) : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET) {
    TakeGCSlot();
    m_kind = kind;
    m_changeStamp = SequenceStamp_Take();
    // The counter is already one ahead of the check stamp here, so the first HasChangedSince still
    // runs UpdateStamp: with the counter at 7, both stamps become 7 and the counter 8.
    m_checkStamp = m_changeStamp;
}

void CSequenceBaseClass::Free(bool keepMap) { ZMObjectBase_PreFreeAndDelete(this, keepMap); }

void CSequenceBaseClass::ThreadFree(bool keepMap, GCFreeBatch* batch) {
    ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch);
}

bool CSequenceBaseClass::HasChangedSince(int32_t stamp) {
    if (m_checkStamp < Sequence_State().stampCounter) {
        UpdateStamp();
        m_checkStamp = Sequence_State().stampCounter;
    }
    // The comparison is strict: a cache built at change stamp 7 stays valid while the object's
    // stamp is 7 and is stale once it is 8 or more.
    return stamp < m_changeStamp;
}

int32_t CSequenceBaseClass::MarkChanged() {
    m_changeStamp = SequenceStamp_Take();
    return Sequence_State().stampCounter;
}

// The prototype is a root that is never removed: it lives until the
// collector lets go of every root, whatever slot compaction moves it to.
ZMObjectBase** SequencePrototypeHolder::Get() {
    // A root epoch other than the remembered one means the pointer may name a freed object, so it
    // is dropped before the holder's address goes to the caller.
    if (object != nullptr && epoch != GC_RootEpoch()) Reset();
    return &object;
}

void SequencePrototypeHolder::Remember(bool made) {
    if (made && object != nullptr) epoch = GC_RootEpoch();
}

int64_t SequenceProperty_Index(const RValue* index) {
    if (index == nullptr) return ARRAY_INDEX_NONE;
    switch (RValue_Kind(index)) {
        case VALUE_INT64: return index->v64;
        case VALUE_INT32: return index->v32;
        case VALUE_REAL: return static_cast<int64_t>(index->real);
        default: return ARRAY_INDEX_NONE;
    }
}

void SequenceProperty_StoreObject(RefArray* array, int32_t i, ZMObjectBase* object) {
    RValue* element = &array->m_elements[i];
    if (object == nullptr) {
        RValue_InitUndefined(element);
        return;
    }
    element->obj = object;
    element->flags = 0;
    element->kind = VALUE_OBJECT;
    GC_WriteBarrier(array->m_wrapper, object);
}

bool SequenceProperty_ReadObjects(RValue* args, int32_t kind, const char* property, const char* entryText,
                                  std::vector<ZMObjectBase*>* out) {
    if (!SequenceProperty_IsWhole(SequenceProperty_Index(&args[1]))) {
        ReportError("Can't currently set an individual element of the %s property", property);
        return false;
    }
    const RValue* value = &args[0];
    if (RValue_Kind(value) != VALUE_ARRAY || value->arr == nullptr) return false;
    const RefArray* array = value->arr;
    if (array->m_length > 0 && array->m_elements == nullptr) {
        if (entryText != nullptr) ReportError("Invalid array passed to %s property", property);
        return false;
    }
    // Entries gather in a local list, so a bad entry leaves the caller's list as it was; an empty
    // array succeeds and yields an empty list.
    std::vector<ZMObjectBase*> objects;
    objects.reserve(static_cast<size_t>(std::max(array->m_length, 0)));
    for (int32_t i = 0; i < array->m_length; ++i) {
        const RValue* element = &array->m_elements[i];
        if (RValue_Kind(element) != VALUE_OBJECT || element->obj == nullptr || element->obj->m_kind != kind) {
            if (entryText != nullptr) {
                ReportError("Entry %d in array passed to %s property is %s", i, property, entryText);
            } else {
                ReportError("Invalid value found in keyframe array passed to keyframes property");
            }
            return false;
        }
        objects.push_back(element->obj);
    }
    *out = std::move(objects);
    return true;
}
