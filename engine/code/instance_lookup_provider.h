// The instances as variable access, the error texts and the game-wide
// variables reach them: an instance by id, the current room's active list,
// an object's instance list, this frame's deferred lists, the object
// hierarchy and names, and the events performed on every instance. The
// object area installs its provider at start-up
// (InstanceLookup_InstallProvider, engine/object/instance_lookup_install.h);
// until then, and in tests that install none, the null object answers: no
// object or room exists, no instance is found and every list is empty.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class CInstance;

// Visits one instance of a walk; false stops the walk.
using VariableInstanceVisitor = bool (*)(CInstance* instance, void* context);

class IInstanceLookupProvider {
public:
    // Instance by id (the instance-id map); may return a destroyed instance.
    virtual CInstance* Find(int32_t id) = 0;
    // A current room exists; its active list in list order.
    virtual bool RoomExists() = 0;
    virtual void ForEachRoomInstance(VariableInstanceVisitor visit, void* context) = 0;
    // The object's instance list, which holds its descendants' instances too.
    virtual void ForEachObjectInstance(int32_t objectIndex, VariableInstanceVisitor visit, void* context) = 0;
    // This frame's deferred lists: instances whose object changed and that are
    // not filed under their new object yet; instances reactivated and not yet
    // back in the active list.
    virtual void ForEachObjectChangePending(VariableInstanceVisitor visit, void* context) = 0;
    virtual void ForEachActivationPending(VariableInstanceVisitor visit, void* context) = 0;
    // objectIndex is `ancestor` or descends from it.
    virtual bool ObjectIsA(int32_t objectIndex, int32_t ancestor) = 0;
    // Name of the object definition; null when no object has the index.
    virtual const char* ObjectName(int32_t objectIndex) = 0;
    // Performs the event on every instance (Event_PerformAll), for the
    // game-wide variables' no-more-lives and no-more-health events.
    virtual void PerformEventAll(int32_t type, int32_t number) = 0;

protected:
    ~IInstanceLookupProvider() = default;
};

// No objects or room: nothing is found and nothing happens.
class CNullInstanceLookupProvider : public IInstanceLookupProvider {
public:
    CInstance* Find(int32_t) override { return nullptr; }
    bool RoomExists() override { return false; }
    void ForEachRoomInstance(VariableInstanceVisitor, void*) override {}
    void ForEachObjectInstance(int32_t, VariableInstanceVisitor, void*) override {}
    void ForEachObjectChangePending(VariableInstanceVisitor, void*) override {}
    void ForEachActivationPending(VariableInstanceVisitor, void*) override {}
    bool ObjectIsA(int32_t objectIndex, int32_t ancestor) override { return objectIndex == ancestor; }
    const char* ObjectName(int32_t) override { return nullptr; }
    void PerformEventAll(int32_t, int32_t) override {}
};

// The installed provider (the null object until one is installed).
IInstanceLookupProvider& InstanceLookup_Provider();
// Installs a provider (null: the null object) and returns the one before.
IInstanceLookupProvider* InstanceLookup_SetProvider(IInstanceLookupProvider* provider);
// True while the null object answers.
bool InstanceLookup_ProviderIsNull();
