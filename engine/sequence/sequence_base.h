// The object base of every sequence object (sequences, their instances,
// tracks, keyframes, keys, animation curves, curve channels and points):
// a script-visible struct (ZMObjectBase) with a change stamp and a check
// stamp, and the process-wide change counter that evaluation caches compare
// against. Also the holder of a native class's shared prototype, which the
// collector may free with every other object (tests, restart).
//
// Change stamps: constructing an object or marking it changed takes the
// counter's value and advances the counter, so a stamp taken later is always
// greater. A cache remembers the stamp it was built at and asks
// HasChangedSince before reuse; a container asks its parts at most once per
// counter value (UpdateStamp). Stamps are signed 32-bit and not guarded
// against wrapping.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/value/object_base.h"

// The counter's current value (the stamp the next change takes).
int32_t SequenceStamp_Counter();
// Takes the current value and advances the counter.
int32_t SequenceStamp_Take();

class CSequenceBaseClass : public ZMObjectBase {
public:
    // A collector-owned object of the kind; its change stamp is taken now.
    explicit CSequenceBaseClass(int32_t kind);
    ~CSequenceBaseClass() override = default;
    // The collector's frees end with deleting the whole object.
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;

    // Raises the change stamp to that of the parts changed since it (nothing
    // for plain objects).
    virtual void UpdateStamp() {}
    // True when the object (after UpdateStamp, at most once per counter
    // value) changed after `stamp`.
    bool HasChangedSince(int32_t stamp);
    // The change stamp becomes the counter, which advances; returns the new
    // counter value.
    int32_t MarkChanged();

    int32_t m_changeStamp = 0;
    int32_t m_checkStamp = 0;
};

// The shared prototype of a native struct class, a collector root. The
// collector may free it with every other object (GC_FreeAll); Get then
// answers a holder emptied for a new one.
struct SequencePrototypeHolder {
    ZMObjectBase* object = nullptr;
    uint32_t epoch = 0;  // GC_RootEpoch when it was made

    ZMObjectBase** Get();
    // After ZMObjectBase::InitNativeClass made it: remember the root epoch.
    void Remember(bool made);
    void Reset() { object = nullptr, epoch = 0; }
};

// The element index a property accessor received: ARRAY_INDEX_NONE for the
// whole property.
int64_t SequenceProperty_Index(const RValue* index);
inline bool SequenceProperty_IsWhole(int64_t index) { return index == ARRAY_INDEX_NONE || index == 0x80000000LL; }
// Element i of a new array := a struct value for `object` (undefined for null).
void SequenceProperty_StoreObject(RefArray* array, int32_t i, ZMObjectBase* object);
// Reads a whole array of structs of `kind` for the setter of `property`;
// false when it is unusable. With `entryText` ("not a track") a missing
// element block is "Invalid array passed to %s property" and a wrong element
// "Entry %d in array passed to %s property is %s"; without it (keyframe
// arrays) a wrong element is the keyframe-array message.
bool SequenceProperty_ReadObjects(RValue* args, int32_t kind, const char* property, const char* entryText,
                                  std::vector<ZMObjectBase*>* out);
