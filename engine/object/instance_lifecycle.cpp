// Binding an instance to an object and changing it, copying, activation,
// destruction and the unlinking before an instance is freed.
#include "engine/code/managed_lock_provider.h"
#include "engine/core/error.h"
#include "engine/core/frame_counters.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lists.h"
#include "engine/object/layer_switch.h"
#include "engine/object/object.h"
#include "engine/object/room_provider.h"
#include "engine/object/skeleton_provider.h"
#include "engine/object/with_iteration.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/physics_provider.h"
#include "engine/value/value.h"

namespace {

// Moves an instance through its life by editing its flags, object pointers and list memberships,
// leaving the move between room lists to a later flush. Binding takes an object's settings and
// lists at once; changing the object takes the settings at once but leaves the object lists to
// Instance_RelinkObjectLists, with m_pPreviousObject naming the old holder in between. Destruction
// and activation mark the instance, recount its live state and add to the room bookkeeping.
// Instance_Unlink comes last, before the instance is freed, and leaves it without an object.
bool IsInstance(const ZMObjectBase* self) { return self && self->m_kind == OBJECT_KIND_INSTANCE; }

void SetFlag(CInstance* instance, uint32_t bit, bool on) {
    if (on) {
        instance->m_instanceFlags |= bit;
    } else {
        instance->m_instanceFlags &= ~bit;
    }
}

// Solid, visible and persistent from the object (binding and changing).
void TakeObjectFlags(CInstance* instance, const CObject* object) {
    if (object->IsSolid()) {
        instance->m_instanceFlags |= INSTANCE_FLAG_SOLID | INSTANCE_FLAG_BBOX_DIRTY;
        Instance_QueueCollisionUpdate(instance);
    } else {
        instance->m_instanceFlags &= ~INSTANCE_FLAG_SOLID;
        // A non-solid instance leaves the tree only when nothing else keeps it there: the tree is
        // not holding everything, and the object has neither the collisions flag nor the
        // keep-in-tree flag.
        if (!CollisionTree_HoldsAll() && (object->m_flags & (OBJECT_COLLISIONS | OBJECT_KEEP_IN_TREE)) == 0) {
            CollisionTree_RemoveInstance(instance);
        }
    }
    SetFlag(instance, INSTANCE_FLAG_VISIBLE, object->IsVisible());
    SetFlag(instance, INSTANCE_FLAG_PERSISTENT, object->IsPersistent());
}

// The instance stays in its lists; only its flag and the pending count tell that it is to go. Each
// call adds one to that count, so callers first check that the instance was not marked before.
void MarkDestroyed(CInstance* instance) {
    instance->m_instanceFlags |= INSTANCE_FLAG_DESTROYED;
    Instance_RecountLive(instance);
    Room_AddPendingRemoval();
}

}  // namespace

// If objectIndex names no object, the instance ends up in no object list with a null m_pObject,
// and its mask, depth, sprite and flags stay as they were.
void Instance_SetObjectIndex(CInstance* instance, int32_t objectIndex, bool addToLists) {
    instance->m_objectIndex = objectIndex == -1 ? 0 : objectIndex;
    // Has to run before m_pObject is set: it finds the old holder through the object pointers and
    // then clears both of them.
    Instance_LeaveObjectLists(instance);
    CObject* object = Object_GetByIndex(objectIndex);
    if (!object) return;
    GC_NoteLinked(instance);
    instance->m_pObject = object;
    // Without addToLists the instance points at its object but is missing from the object's lists
    // until something such as Instance_RelinkObjectLists adds it.
    if (addToLists) object->AddInstance(instance);
    instance->m_maskIndex = object->m_maskIndex;
    instance->m_depth = static_cast<float>(object->m_depth);
    TakeObjectFlags(instance, object);
    Instance_SetSpriteIndex(instance, object->m_spriteIndex);
    SetFlag(instance, INSTANCE_FLAG_MANAGED, object->IsManaged());
    instance->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
    Instance_QueueCollisionUpdate(instance);
}

// Takes on the new object's settings but leaves the object lists alone, so a walk over them is not
// disturbed. The instance is recorded as changed, and Instance_RelinkObjectLists moves it between
// the lists.
void Instance_ChangeObjectIndex(CInstance* instance, int32_t objectIndex) {
    Instance_AddObjectChange(instance);
    instance->m_instanceFlags |= INSTANCE_FLAG_OBJECT_CHANGED;
    Instance_RecountLive(instance);
    instance->m_objectIndex = objectIndex;
    // Only the first change before a relink is remembered, because that object's lists are the
    // ones still holding the instance. Going from A to B to C keeps A here; the relink then
    // removes it from A and adds it to C, and B never lists it.
    if (!instance->m_pPreviousObject) instance->m_pPreviousObject = instance->m_pObject;
    CObject* object = Object_GetByIndex(objectIndex);
    if (!object) {
        instance->m_pObject = nullptr;
        return;
    }
    instance->m_pObject = object;
    instance->m_maskIndex = object->m_maskIndex;
    const bool layers = Layer_SystemOn();
    // With the layer system on, the instance keeps its present depth and no depth change is
    // queued.
    if (!layers) instance->m_depth = static_cast<float>(object->m_depth);
    TakeObjectFlags(instance, object);
    Instance_SetSpriteIndex(instance, object->m_spriteIndex);
    if (!layers) Room_Provider().QueueDepthChange(instance);
    // The old body goes before a new fixture is made, so a change to an object without physics
    // leaves the instance with no body.
    if (instance->m_pPhysicsObject) {
        Physics_Provider().FreeBody(instance);
        instance->m_pPhysicsObject = nullptr;
    }
    if (object->m_usesPhysics) Instance_CreatePhysicsFixture(instance, InstanceLists_CurrentRoom().room);
    instance->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
    Instance_QueueCollisionUpdate(instance);
}

// After a change not yet relinked, the lists of the previous object still hold the instance, so
// that object is preferred over m_pObject. Both pointers are null afterwards; a caller that still
// needs the object must read it first.
void Instance_LeaveObjectLists(CInstance* instance) {
    CObject* holder = instance->m_pPreviousObject ? instance->m_pPreviousObject : instance->m_pObject;
    instance->m_pPreviousObject = nullptr;
    instance->m_pObject = nullptr;
    if (holder) holder->RemoveInstance(instance);
    // Nodes its holder does not account for (lists kept after the object was let go).
    if (instance->m_pObjectNodes != nullptr) Object_RemoveFromEveryList(instance);
}

// Second half of a change of object. With no previous object nothing is removed, and with a null
// m_pObject nothing is added. Clearing m_pPreviousObject lets the next change record its own
// starting object.
void Instance_RelinkObjectLists(CInstance* instance) {
    if (CObject* previous = instance->m_pPreviousObject) {
        instance->m_pPreviousObject = nullptr;
        previous->RemoveInstance(instance);
    }
    if (instance->m_pObject) instance->m_pObject->AddInstance(instance);
}

void Instance_Change(ZMObjectBase* self, int32_t objectIndex, bool runEvents) {
    if (!Object_Exists(objectIndex)) {
        ReportError("Asking to change into non-existing object: %d", objectIndex);
        return;
    }
    if (!IsInstance(self)) {
        ReportError("not an instance");
        return;
    }
    auto* instance = static_cast<CInstance*>(self);
    // Changing into the same object does nothing at all: no events run, and no settings are taken
    // again.
    if (objectIndex == instance->m_objectIndex) return;
    // Instance_DestroyOne sets this flag before its events, so an instance that changes object
    // from inside its own destroy event comes through the else branch. It does not get destroy and
    // clean-up a second time, but with runEvents it still gets the creation events below.
    if (runEvents && !(instance->m_instanceFlags & INSTANCE_FLAG_DESTROY_EVENTS_RUN)) {
        // These two run while the instance is still bound to the old object; the creation events
        // follow once it is bound to the new one.
        Event_Perform(instance, instance, EVENT_DESTROY, 0);
        Event_Perform(instance, instance, EVENT_CLEANUP, 0);
        Instance_ChangeObjectIndex(instance, objectIndex);
    } else {
        Instance_ChangeObjectIndex(instance, objectIndex);
        if (!runEvents) return;
    }
    Event_Perform(instance, instance, EVENT_PRE_CREATE, 0);
    Event_Perform(instance, instance, EVENT_CREATE, 0);
}

// Makes the instance a double of the source, m_id included. Its old object lists are left first,
// while its own object pointers still tell which lists those are.
void Instance_CopyFrom(CInstance* instance, const CInstance* source, bool addToLists) {
    GC_NoteLinked(instance);
    Instance_LeaveObjectLists(instance);
    instance->m_skeletonFrameCount = -1.0f;
    instance->m_id = source->m_id;
    instance->m_spriteIndex = source->m_spriteIndex;
    instance->m_sequenceHead = source->m_sequenceHead;
    instance->m_sequenceHeadPrevious = source->m_sequenceHeadPrevious;
    instance->m_sequenceHeadSpeed = source->m_sequenceHeadSpeed;
    instance->m_imageIndex = source->m_imageIndex;
    instance->m_imageSpeed = source->m_imageSpeed;
    instance->m_imageXScale = source->m_imageXScale;
    instance->m_imageYScale = source->m_imageYScale;
    instance->m_imageAngle = source->m_imageAngle;
    instance->m_imageAlpha = source->m_imageAlpha;
    instance->m_imageBlend = source->m_imageBlend;
    instance->m_maskIndex = source->m_maskIndex;
    instance->m_depth = source->m_depth;
    instance->m_x = source->m_x;
    instance->m_y = source->m_y;
    Instance_NoteMoved(instance);
    instance->m_xstart = source->m_xstart;
    instance->m_ystart = source->m_ystart;
    instance->m_xprevious = source->m_xprevious;
    instance->m_yprevious = source->m_yprevious;
    instance->m_direction = source->m_direction;
    instance->m_speed = source->m_speed;
    instance->m_friction = source->m_friction;
    instance->m_gravityDirection = source->m_gravityDirection;
    instance->m_gravity = source->m_gravity;
    instance->m_hspeed = source->m_hspeed;
    instance->m_vspeed = source->m_vspeed;
    // The box is taken over together with its state: a dirty source queues the copy for an update
    // of its own, while otherwise the four values copied below count as current.
    if (source->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) {
        instance->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
        Instance_QueueCollisionUpdate(instance);
    } else {
        instance->m_instanceFlags &= ~INSTANCE_FLAG_BBOX_DIRTY;
    }
    instance->m_bboxLeft = source->m_bboxLeft;
    instance->m_bboxTop = source->m_bboxTop;
    instance->m_bboxRight = source->m_bboxRight;
    instance->m_bboxBottom = source->m_bboxBottom;
    instance->m_objectIndex = source->m_objectIndex;
    instance->m_pObject = source->m_pObject;
    if (addToLists && instance->m_pObject) instance->m_pObject->AddInstance(instance);
    for (int i = 0; i < INSTANCE_ALARM_COUNT; ++i) instance->m_alarm[i] = source->m_alarm[i];
    // Variables are copied one at a time into the instance's own slots, each freed first so that
    // its old value is released. Variables that the source lacks keep their values.
    if (source->m_yyvarsMap) {
        source->m_yyvarsMap->ForEach([&](const CVarMap::Element& entry) {
            RValue* slot = instance->GetOwnVarRef(entry.k);
            if (!slot) return;
            RValue_Free(slot);
            RValue_Copy(slot, entry.v);
        });
    }
    // The collision-tree membership is the instance's own, not the source's.
    const uint32_t ownTreeBit = instance->m_instanceFlags & INSTANCE_FLAG_IN_COLLISION_TREE;
    instance->m_instanceFlags = (source->m_instanceFlags & ~INSTANCE_FLAG_IN_COLLISION_TREE) | ownTreeBit;
    // The whole flag word but the tree bit has just been replaced, deactivated and destroyed bits
    // included, so whether the instance counts as live may have changed.
    Instance_RecountLive(instance);
    // A source without path state leaves whatever path state the instance has untouched.
    if (const CPathAndTimeline* path = source->m_pPathAndTimeline) {
        CPathAndTimeline* own = Instance_PathState(instance);
        own->pathIndex = path->pathIndex;
        Instance_SetPathPosition(instance, path->pathPosition);
        own->pathSpeed = path->pathSpeed;
        own->pathScale = path->pathScale;
        own->pathOrientation = path->pathOrientation;
        own->pathEndAction = path->pathEndAction;
        Instance_SetPathPositionPrevious(instance, path->pathPositionPrevious);
        own->timelineIndex = path->timelineIndex;
        own->timelinePrevious = path->timelinePrevious;
        own->timelinePosition = path->timelinePosition;
        own->timelineSpeed = path->timelineSpeed;
    }
    ISkeletonProvider& skeletons = Skeleton_Provider();
    // Takes the member by reference, so the old skeleton is freed and the pointer overwritten in
    // one step. The instance gets a copy and does not share the source's skeleton.
    auto replace = [&skeletons](CSkeletonInstance*& own, const CSkeletonInstance* from) {
        if (own) skeletons.FreeSkeleton(own);
        own = from ? skeletons.CopySkeleton(from) : nullptr;
    };
    if (source->m_pSkeletonAnimation) replace(instance->m_pSkeletonAnimation, source->m_pSkeletonAnimation);
    replace(instance->m_pSkeletonSecond, source->m_pSkeletonSecond);
    instance->m_layerId = source->m_layerId;
    instance->m_pCreationCode = source->m_pCreationCode;
    instance->m_pPreCreateCode = source->m_pPreCreateCode;
}

void Instance_SetDeactivated(CInstance* instance, bool deactivated) {
    const bool was = (instance->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED) != 0;
    if (!deactivated && was) Instance_QueueCollisionUpdate(instance);
    SetFlag(instance, INSTANCE_FLAG_DEACTIVATED, deactivated);
    Instance_RecountLive(instance);
    // A real switch takes the instance out of one snapshot and into the other, so both go stale;
    // setting the same state again spares them.
    if (was != deactivated) {
        Instance_SnapshotFlags().activeDirty = true;
        Instance_SnapshotFlags().deactivatedDirty = true;
    }
}

// INSTANCE_FLAG_ON_INACTIVE_LIST tells where the instance is, INSTANCE_FLAG_DEACTIVATED where it
// should be. A change is recorded only when the two will disagree. Deactivating and reactivating
// between two flushes records one entry at the first step and none at the second; the entry stays,
// though no move is needed any more.
void Instance_Activate(CInstance* instance) {
    if (instance->m_instanceFlags & INSTANCE_FLAG_ON_INACTIVE_LIST) Room_AddActivationChange(instance);
    Instance_SetDeactivated(instance, false);
}

void Instance_Deactivate(CInstance* instance) {
    if (!(instance->m_instanceFlags & INSTANCE_FLAG_ON_INACTIVE_LIST)) Room_AddActivationChange(instance);
    Instance_SetDeactivated(instance, true);
}

void Instance_DestroyOne(ZMObjectBase* self) {
    if (!IsInstance(self)) {
        ReportError("not an instance");
        return;
    }
    auto* instance = static_cast<CInstance*>(self);
    if (instance->m_instanceFlags & INSTANCE_FLAG_DESTROY_EVENTS_RUN) return;
    // Set before the events run, so a destroy event that destroys its own instance again returns
    // at once instead of recursing.
    instance->m_instanceFlags |= INSTANCE_FLAG_DESTROY_EVENTS_RUN;
    Event_Perform(instance, instance, EVENT_DESTROY, 0);
    Event_Perform(instance, instance, EVENT_CLEANUP, 0);
    MarkDestroyed(instance);
    // The destroyed instance stands in just one of the two snapshots, so only that one is marked
    // stale.
    if (instance->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED) {
        Instance_SnapshotFlags().deactivatedDirty = true;
    } else {
        Instance_SnapshotFlags().activeDirty = true;
    }
}

void Instance_Destroy(ZMObjectBase* self, ZMObjectBase* other, int32_t target, bool runEvents, bool force) {
    IManagedLockProvider& lock = ManagedLock_Provider();
    for (WithIterator it(target, self, other, false); ZMObjectBase* current = it.Current(); it.Next()) {
        if (!IsInstance(current)) continue;
        auto* instance = static_cast<CInstance*>(current);
        const bool managed = instance->m_pObject && instance->m_pObject->IsManaged();
        if (managed && lock.ManagedLockDepth() != 0) {
            ReportError(
                "Unable to destroy managed object during draw or destroy event and before the rollback start "
                "event.");
        }
        // Already destroyed and deactivated targets are passed over, so one call cannot count an
        // instance twice for removal.
        if (instance->m_instanceFlags & (INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_DEACTIVATED)) continue;
        // While rollback is active, a managed instance is only marked, unless forced. The first
        // request wins: deferred at frame 120 with events and asked again at frame 122 without, it
        // keeps frame 120 and its events, and is counted once.
        if (!force && managed && Run_IsRollbackActive()) {
            if (!(instance->m_instanceFlags & INSTANCE_FLAG_DESTRUCTION_DEFERRED)) {
                instance->m_instanceFlags |= INSTANCE_FLAG_DESTRUCTION_DEFERRED;
                Instance_RecountLive(instance);
                Room_AddDeferredDestroy();
                instance->m_rollbackFrame = Run_GetRollbackFrame();
                SetFlag(instance, INSTANCE_FLAG_DEFERRED_WITH_EVENTS, runEvents);
            }
            continue;
        }
        if (runEvents) {
            Instance_DestroyOne(instance);
        } else {
            // Clean-up runs even when events are off; only the destroy event is left out.
            Event_Perform(instance, instance, EVENT_CLEANUP, 0);
            MarkDestroyed(instance);
        }
    }
}

// Run_ForgetInstance: every pending list that may still name the instance.
void Instance_Forget(CInstance* instance) {
    Instance_ForgetPending(instance);
    Room_ForgetInstance(instance);
    Room_Provider().ForgetInstance(instance);
}

// The pending lists and the room list go first, then the collision tree, then the object lists.
// m_pObject is null afterwards, so work that needs the object belongs before this call.
void Instance_Unlink(CInstance* instance) {
    Instance_Forget(instance);
    CollisionTree_RemoveInstance(instance);
    Instance_LeaveObjectLists(instance);
}
