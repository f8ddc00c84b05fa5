// Instances by id, the current room's and the objects' instance lists, the
// deferred lists and the object hierarchy, as the object area answers them.
#include "engine/object/instance_lookup_install.h"

#include "engine/code/instance_lookup_provider.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lists.h"
#include "engine/object/object.h"

namespace {

// Answers instance and object questions for code that knows only the provider interface, by
// forwarding to the object area or walking its lists. The walks hand each instance to a visitor
// together with the caller's context, and a visitor that returns false ends the walk. The provider
// has no state of its own, so one shared object serves every caller.
class CInstanceLookupProvider final : public IInstanceLookupProvider {
public:
    CInstance* Find(int32_t id) override { return Instance_Find(id); }
    bool RoomExists() override { return InstanceLists_CurrentRoom().room != nullptr; }
    void ForEachRoomInstance(VariableInstanceVisitor visit, void* context) override {
        const CurrentRoomRecord& current = InstanceLists_CurrentRoom();
        if (current.room == nullptr || current.active == nullptr) return;
        for (CInstance* instance = current.active->head; instance;) {
            // Read before the visit, because unlinking the visited instance clears its
            // m_pRoomNext. The saved instance itself has to stay linked, or the walk ends early
            // after it.
            CInstance* next = instance->m_pRoomNext;
            if (!visit(instance, context)) return;
            instance = next;
        }
    }
    void ForEachObjectInstance(int32_t objectIndex, VariableInstanceVisitor visit, void* context) override {
        CObject* object = Object_GetByIndex(objectIndex);
        if (!object) return;
        for (CObjectInstanceNode* node = object->m_instancesRecursive.first; node;) {
            CObjectInstanceNode* next = node->next;
            // A node without an instance is skipped and does not end the walk.
            if (node->instance && !visit(node->instance, context)) return;
            node = next;
        }
    }
    void ForEachObjectChangePending(VariableInstanceVisitor visit, void* context) override {
        // The count is read anew on each pass, so changes recorded by the visitor are visited too.
        for (int32_t i = 0; i < Instance_ObjectChangeCount(); ++i) {
            if (!visit(Instance_ObjectChangeAt(i), context)) return;
        }
    }
    // Reactivated this frame and still in the room's deactivated list.
    void ForEachActivationPending(VariableInstanceVisitor visit, void* context) override {
        for (int32_t i = 0; i < Room_ActivationChangeCount(); ++i) {
            CInstance* instance = Room_ActivationChangeAt(i);
            // The queue holds switches in both directions. An instance just deactivated is not yet
            // on the inactive list, so it is passed over here.
            if (instance && (instance->m_instanceFlags & INSTANCE_FLAG_ON_INACTIVE_LIST) && !visit(instance, context))
                return;
        }
    }
    bool ObjectIsA(int32_t objectIndex, int32_t ancestor) override {
        // An object counts as its own ancestor, and equal indices pass without a check that the
        // object exists.
        return objectIndex == ancestor || Object_IsAncestor(objectIndex, ancestor);
    }
    const char* ObjectName(int32_t objectIndex) override {
        const CObject* object = Object_GetByIndex(objectIndex);
        // The name belongs to the object, so the pointer must not outlive it.
        return object ? object->m_name : nullptr;
    }
    void PerformEventAll(int32_t type, int32_t number) override { Event_PerformAll(type, number); }
};

CInstanceLookupProvider g_provider;

}  // namespace

IInstanceLookupProvider& InstanceLookup_EngineProvider() { return g_provider; }

void InstanceLookup_InstallProvider() { InstanceLookup_SetProvider(&g_provider); }
