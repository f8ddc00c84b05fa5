// Taking instances into a live room's lists and out of them, the per-flush
// removal of destroyed instances and the moves between the lists when
// instances are (de)activated.
#include "engine/room/room_instances.h"

#include "engine/code/code.h"
#include "engine/code/stack_trace.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/frame_counters.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_internal.h"
#include "engine/value/gc.h"
#include "engine/value/gc_unlinked.h"

namespace {

// More removals than this at once drop the collision tree and rebuild it after.
constexpr int32_t kTreeRebuildThreshold = 250;

CInstance* NewInstance(float x, float y, int32_t object) {
    return new CInstance(x, y, Instance_NextId(), object, true);
}

// Steps 5 to 8 of taking an instance in: root, list, id table, layer, queried
// mark, collision tree.
void TakeIn(CRoom* room, CInstance* instance, CLayer* layer) {
    GC_AddRoot(instance);
    InstanceList_Append(room->activeInstances, instance);
    InstanceHash_Add(instance);
    if (layer != nullptr) {
        Layer_AddInstanceToLayer(room, layer, instance);
    } else {
        Layer_AddInstance(room, instance);
    }
    Room_InheritQueriedMark(instance);
    CollisionTree_AddInstance(instance);
}

// True when no event handler, compiled script or interpreted code runs: no
// frame can hold an instance's address then.
bool NoCodeRunning() {
    return Event_DispatchDepth() == 0 && StackTrace_Innermost() == nullptr && VM_CurrentFrame() == nullptr;
}

// Takes a destroyed instance out during the removal step. Out of every
// table, it is freed at once when nothing can hold it (`freeNow`: no code
// runs); otherwise it is marked for the collector: once dead, it is torn
// down where the sweep frees it.
void RemoveDestroyed(CRoom* room, CInstance* instance, bool freeNow) {
    Layer_ForgetInstance(instance);
    Layer_RemoveInstance(room, instance);
    InstanceHash_Remove(instance);
    // The unlink's forgetting takes an instance on a room list off it and out
    // of the roots; one on none leaves the roots here.
    const bool listed = instance->m_pRoomList != nullptr;
    Instance_Unlink(instance);
    if (!listed) GC_RemoveRoot(instance);
    if (instance->m_pRoomList != nullptr) InstanceList_Unlink(instance);
    if (freeNow && GC_FreeRemovedInstance(instance)) return;
    GC_MarkUnlinked(instance);
}

}  // namespace

// --- into a room ---------------------------------------------------------------------------

CInstance* Room_CreateInstance(CRoom* room, float x, float y, int32_t object) {
    CInstance* instance = NewInstance(x, y, object);
    Instance_CreatePhysicsFixture(instance, room);
    TakeIn(room, instance, nullptr);
    return instance;
}

CInstance* Room_CreateInstanceAtDepth(CRoom* room, float x, float y, int32_t depth, int32_t object) {
    CInstance* instance = NewInstance(x, y, object);
    instance->m_depth = static_cast<float>(depth);
    Instance_CreatePhysicsFixture(instance, room);
    TakeIn(room, instance, nullptr);
    return instance;
}

CInstance* Room_CreateInstanceOnLayer(CRoom* room, float x, float y, CLayer* layer, int32_t object) {
    if (layer == nullptr) return nullptr;
    CInstance* instance = NewInstance(x, y, object);
    instance->m_depth = static_cast<float>(layer->depth);
    Instance_CreatePhysicsFixture(instance, room);
    TakeIn(room, instance, layer);
    return instance;
}

void Room_AddInstance(CRoom* room, CInstance* instance) { TakeIn(room, instance, nullptr); }

void Room_InheritQueriedMark(CInstance* instance) {
    CObject* object = instance->m_pObject;
    if (object == nullptr) return;
    constexpr uint32_t kMarks = OBJECT_COLLISIONS | OBJECT_KEEP_IN_TREE;
    if ((object->m_flags & kMarks) != 0) return;
    for (CObject* ancestor = object->m_parent; ancestor != nullptr && ancestor != object;
         ancestor = ancestor->m_parent) {
        if ((ancestor->m_flags & kMarks) != 0) {
            object->m_flags |= OBJECT_KEEP_IN_TREE;
            return;
        }
    }
}

// --- out of a room ----------------------------------------------------------------------------

void Room_RemoveInstance(CRoom* room, CInstance* instance, bool removeRoot) {
    Layer_RemoveInstance(room, instance);
    InstanceHash_Remove(instance);
    Instance_Unlink(instance);
    if (removeRoot) GC_RemoveRoot(instance);
    InstanceList_Unlink(instance);
}

void Room_DetachPersistentInstance(CRoom* room, CInstance* instance) {
    // Out of the room without losing the root or the object link: out of the
    // list first, so that the unlink leaves the root alone.
    Layer_RemoveInstance(room, instance);
    InstanceHash_Remove(instance);
    InstanceList_Unlink(instance);
    CObject* object = instance->m_pObject;
    Instance_Unlink(instance);
    GC_NoteLinked(instance);
    instance->m_pObject = object;
}

void Room_UnlinkInstance(CRoom*, CInstance* instance) {
    InstanceList_Unlink(instance);
    GC_RemoveRoot(instance);
}

// Every instance of the room's active (below: deactivated, managed) list goes
// out of the room and the roots, and is marked for the collector as a
// destroyed one is by the removal step: once dead, it is torn down where the
// sweep frees it.
void Room_FreeActiveInstances(CRoom* room) {
    while (CInstance* instance = room->activeInstances.head) {
        Layer_ForgetInstance(instance);
        Instance_ForgetPending(instance);
        Room_DropActivationChange(instance);
        Room_RemoveInstance(room, instance, true);
        // Whatever the unlink left, the instance leaves this list.
        if (instance->m_pRoomList == &room->activeInstances) InstanceList_Unlink(instance);
        GC_MarkUnlinked(instance);
    }
}

void Room_FreeInactiveInstances(CRoom* room) {
    while (CInstance* instance = room->inactiveInstances.head) {
        Room_RemoveInstance(room, instance, true);
        if (instance->m_pRoomList == &room->inactiveInstances) InstanceList_Unlink(instance);
        GC_MarkUnlinked(instance);
    }
}

void Room_FreeManagedInstances(CRoom* room) {
    CInstance* next = nullptr;
    for (CInstance* instance = room->activeInstances.head; instance != nullptr; instance = next) {
        next = instance->m_pRoomNext;
        if ((instance->m_instanceFlags & INSTANCE_FLAG_MANAGED) == 0) continue;
        instance->m_instanceFlags &= ~INSTANCE_FLAG_PERSISTENT;
        Room_RemoveInstance(room, instance, true);
        GC_MarkUnlinked(instance);
    }
}

// --- per-frame upkeep ----------------------------------------------------------------------------

void Room_RemoveDestroyedInstances(CRoom* room, bool afterRollbackStep) {
    if (room == nullptr) return;
    InstanceListState& s = InstanceLists_State();
    if (s.deferredDestroy > 0) {
        const int64_t limit = afterRollbackStep ? Run_GetRollbackFrame() + 1 : Run_GetRollbackSettledFrame();
        CInstance* next = nullptr;
        for (CInstance* instance = room->activeInstances.head; instance != nullptr; instance = next) {
            next = instance->m_pRoomNext;
            if ((instance->m_instanceFlags & INSTANCE_FLAG_DESTRUCTION_DEFERRED) == 0) continue;
            if (instance->m_rollbackFrame >= limit) continue;
            instance->m_instanceFlags &= ~INSTANCE_FLAG_DESTRUCTION_DEFERRED;
            Instance_RecountLive(instance);
            if (instance->m_instanceFlags & INSTANCE_FLAG_DEFERRED_WITH_EVENTS) {
                Instance_DestroyOne(instance);
            } else {
                Event_Perform(instance, instance, EVENT_CLEANUP, 0);
                instance->m_instanceFlags |= INSTANCE_FLAG_DESTROYED;
                Instance_RecountLive(instance);
                ++s.pendingRemoval;
            }
            --s.deferredDestroy;
        }
    }
    const bool dropTree = s.pendingRemoval > kTreeRebuildThreshold;
    if (dropTree) CollisionTree_Reset();
    if (s.pendingRemoval > 0) {
        const bool freeNow = NoCodeRunning();
        CInstance* next = nullptr;
        for (CInstance* instance = room->activeInstances.head; instance != nullptr; instance = next) {
            next = instance->m_pRoomNext;
            if ((instance->m_instanceFlags & INSTANCE_FLAG_DESTROYED) == 0) continue;
            RemoveDestroyed(room, instance, freeNow);
            --s.pendingRemoval;
        }
        for (CInstance* instance = room->inactiveInstances.head; instance != nullptr && s.pendingRemoval > 0;
             instance = next) {
            next = instance->m_pRoomNext;
            if ((instance->m_instanceFlags & INSTANCE_FLAG_DESTROYED) == 0) continue;
            RemoveDestroyed(room, instance, freeNow);
            --s.pendingRemoval;
        }
    }
    if (dropTree) CollisionTree_Rebuild(false);
    s.pendingRemoval = 0;
}

void Room_ApplyActivation(CRoom* room) {
    if (room == nullptr) return;
    CInstance* next = nullptr;
    for (CInstance* instance = room->inactiveInstances.head; instance != nullptr; instance = next) {
        next = instance->m_pRoomNext;
        if (instance->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED) continue;
        InstanceList_Append(room->activeInstances, instance);
        instance->m_instanceFlags &= ~INSTANCE_FLAG_ON_INACTIVE_LIST;
        if (instance->m_pObject != nullptr) instance->m_pObject->AddInstance(instance);
        Layer_RepositionInstanceElement(room, instance);
    }
    // Only the members that were active before this call are looked at.
    const int32_t count = room->activeInstances.count;
    int32_t seen = 0;
    for (CInstance* instance = room->activeInstances.head; instance != nullptr && seen < count; instance = next) {
        next = instance->m_pRoomNext;
        ++seen;
        if ((instance->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED) == 0) continue;
        InstanceList_Append(room->inactiveInstances, instance);
        if (instance->m_pObject != nullptr) instance->m_pObject->RemoveInstance(instance);
        instance->m_instanceFlags |= INSTANCE_FLAG_ON_INACTIVE_LIST;
        Layer_RepositionInstanceElement(room, instance);
    }
}

void Room_CleanUpPersistentInstances(CRoom* room) {
    if (room == nullptr) return;
    CInstance* next = nullptr;
    for (CInstance* instance = room->activeInstances.head; instance != nullptr; instance = next) {
        next = instance->m_pRoomNext;
        if (instance->m_instanceFlags & INSTANCE_FLAG_PERSISTENT) Event_Perform(instance, instance, EVENT_CLEANUP, 0);
    }
}
