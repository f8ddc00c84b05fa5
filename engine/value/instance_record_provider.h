// The instance record's binding and teardown as engine/value reaches the
// objects: the update stamp and slot count of a new record, the object it is
// bound to, and the lists, collision tree, object and skeletal states it
// leaves. The object area installs its provider at start-up
// (InstanceRecord_InstallProvider, engine/object/instance_record_install.h);
// until then, and in tests that install none, the null object answers: the
// records bind no object and their teardown steps do nothing.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class CInstance;

class IInstanceRecordProvider {
public:
    // The engine's update counter, stamped on new instances.
    virtual int64_t UpdateCounter() = 0;
    // Variable-slot count of a new instance.
    virtual uint32_t VariableSlotCount() = 0;
    // Binds the object definition: definition link, mask, depth, flags,
    // sprite, the lists (the record has stored the index already).
    virtual void SetObjectIndex(CInstance* instance, int32_t objectIndex, bool addToObjectLists) = 0;
    // Teardown steps: this frame's pending lists and the room's lists, the
    // collision tree, the object's lists, the skeletal states (each frees
    // what it tears down and clears the field).
    virtual void Forget(CInstance* instance) = 0;
    virtual void RemoveFromCollisionTree(CInstance* instance) = 0;
    virtual void RemoveFromObject(CInstance* instance) = 0;
    virtual void DestroySkeletons(CInstance* instance) = 0;

protected:
    ~IInstanceRecordProvider() = default;
};

// No objects: nothing is bound and nothing is torn down.
class CNullInstanceRecordProvider : public IInstanceRecordProvider {
public:
    int64_t UpdateCounter() override { return 0; }
    uint32_t VariableSlotCount() override { return 0; }
    void SetObjectIndex(CInstance*, int32_t, bool) override {}
    void Forget(CInstance*) override {}
    void RemoveFromCollisionTree(CInstance*) override {}
    void RemoveFromObject(CInstance*) override {}
    void DestroySkeletons(CInstance*) override {}
};

// The installed provider (the null object until one is installed).
IInstanceRecordProvider& InstanceRecord_Provider();
// Installs a provider (null: the null object) and returns the one before.
IInstanceRecordProvider* InstanceRecord_SetProvider(IInstanceRecordProvider* provider);
// True while the null object answers.
bool InstanceRecord_ProviderIsNull();
