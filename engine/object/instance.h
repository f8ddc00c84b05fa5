// Instances: the operations on the CInstance record (engine/value/instance.h)
// that the objects subsystem owns: ids and the instance-id table, the setters
// of the builtin variables with their coupling rules, binding to an object and
// changing it, copying, activation, destruction and unlinking, the per-frame
// sprite animation step, and the physics fixture of a physics object.
//
// Conventions
// - Main thread only, inside the frame lock.
// - Instances are owned by the collector; a room roots the ones it holds. The
//   id table only indexes them; nothing here frees an instance except
//   Instance_DeleteAll at shut-down.
// - Sprites and skeletons live in subsystems built elsewhere and are reached
//   through SpriteFacts_Provider() and Skeleton_Provider(); sequences through
//   Sequence_Provider() and physics through Physics_Provider().
#pragma once

#include <cstdint>

#include "engine/code/sprite_facts_provider.h"
#include "engine/value/instance.h"

class CObject;
struct InstanceIdView;
class CRoom;

// --- flags (CInstance::m_instanceFlags) --------------------------------------------
// The bits engine/value/instance.h does not already name.
constexpr uint32_t INSTANCE_FLAG_DESTROYED = 0x1;
constexpr uint32_t INSTANCE_FLAG_DEACTIVATED = 0x2;
constexpr uint32_t INSTANCE_FLAG_CREATED = 0x4;
constexpr uint32_t INSTANCE_FLAG_DESTROY_EVENTS_RUN = 0x80;
constexpr uint32_t INSTANCE_FLAG_PRECISE = 0x200;
// 0x400 on a layer: INSTANCE_FLAG_ON_LAYER (engine/object/instance_variables.h).
constexpr uint32_t INSTANCE_FLAG_OUTSIDE_ROOM = 0x2000;
constexpr uint32_t INSTANCE_FLAG_SIMPLE_DRAW = 0x4000;
constexpr uint32_t INSTANCE_FLAG_MADE_BY_SEQUENCE = 0x10000;
constexpr uint32_t INSTANCE_FLAG_MADE_BY_SEQUENCE_2 = 0x800000;
constexpr uint32_t INSTANCE_FLAG_ON_INACTIVE_LIST = 0x80000;
constexpr uint32_t INSTANCE_FLAG_DESTRUCTION_DEFERRED = 0x100000;
constexpr uint32_t INSTANCE_FLAG_DEFERRED_WITH_EVENTS = 0x400000;
// Our own mark: a persistent instance carried from the ended room into the
// next one, set by the room end and cleared once the new room has placed it.
constexpr uint32_t INSTANCE_FLAG_CARRIED = 0x2000000;

// An instance takes part in passes, queries and drawing when none of these is
// set (Instance_IsLive, engine/object/event_dispatch.h).
constexpr uint32_t INSTANCE_NOT_LIVE_MASK = INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_DEACTIVATED |
                                            INSTANCE_FLAG_DESTRUCTION_DEFERRED;

// Instance ids start here (smaller target values are object indexes).
constexpr int32_t INSTANCE_ID_BASE = 100000;

// --- ids and the instance-id table ---------------------------------------------------
// The last id given out; a new instance takes it plus one. The general
// chunk's highest placed-instance id sets it at load; a saved game restores it.
int32_t Instance_GetLastId();
void Instance_SetLastId(int32_t id);
// lastInstanceId + 1, which becomes the last id.
int32_t Instance_NextId();

// Null for a negative id; else the instance of the first entry with that id.
CInstance* Instance_Find(int32_t id);
// The table's id index as with-targets read it (engine/value/instance_id_view.h).
const InstanceIdView* InstanceHash_IdView();
// Enters the instance under its id (the room's instance creation does it).
void InstanceHash_Add(CInstance* instance);
// Removes the first entry holding this instance under its id; nothing when absent.
void InstanceHash_Remove(CInstance* instance);
// True when an entry holds this very instance under its id (another instance
// with the same id does not count).
bool InstanceHash_Contains(const CInstance* instance);
int32_t InstanceHash_Count();
// Id table entries the calling thread keeps for the next instances entered.
size_t InstanceHash_KeptEntryCount();
// Keeps what `count` instances made at once take (their records, variable
// maps and id table entries), so that a burst of them allocates nothing.
void Instance_ReserveRecords(size_t count);
// Visits the table's instances (bucket order, each once) until the visitor
// returns false. The visitor must not change the table.
void InstanceHash_ForEach(bool (*visit)(CInstance* instance, void* context), void* context);
// Deletes every instance the table holds (shut-down) and empties it.
void Instance_DeleteAll();
// Every instance the collector still holds outside the id table (the hosts
// that layers, cameras, effects and extensions run scripts on, one parked in
// a persistent room left behind) forgets its object, so that freeing it later
// does not reach into the freed object table (shut-down, before Object_FreeAll).
void Instance_DetachAllFromObjects();

// --- module state --------------------------------------------------------------------
// Instances changed to another object whose object lists are not relinked yet
// (no duplicates). The activation list and the removal counters are in
// engine/object/instance_lists.h.
int32_t Instance_ObjectChangeCount();
// Adds to the list unless present.
void Instance_AddObjectChange(CInstance* instance);
CInstance* Instance_ObjectChangeAt(int32_t i);
// The flush: CInstance::RelinkObjectLists on each, object-changed cleared,
// the list emptied.
void Instance_ApplyObjectChanges();
// Drops the instance from the object-change list (before it is freed).
void Instance_ForgetPending(CInstance* instance);
// Brings the live counts of the objects whose lists hold the instance up to
// date after its destroyed, deactivated, deferred or object-changed state
// changed (CObject::m_liveCount).
void Instance_RecountLive(CInstance* instance);

// Set whenever an instance's deactivated or destroyed state changes: the
// cached active and deactivated snapshots must be rebuilt.
struct InstanceSnapshotFlags {
    bool activeDirty = false;
    bool deactivatedDirty = false;
};
InstanceSnapshotFlags& Instance_SnapshotFlags();


// --- setters and getters -----------------------------------------------------------------
void Instance_SetPosition(CInstance* instance, float x, float y);
// Every write of m_x / m_y outside Instance_SetPosition calls this after it,
// so that the position indexes of the instance's object lists see the move.
void Instance_NoteMoved(CInstance* instance);
// The same for a box recomputed to other values or marked for recomputation
// (the box grids of the lists see it; the nearest-instance grids do not).
void Instance_NoteBoxChanged(CInstance* instance);
void Instance_SetSpeed(CInstance* instance, float value);
void Instance_SetDirection(CInstance* instance, float value);
void Instance_SetHSpeed(CInstance* instance, float value);
void Instance_SetVSpeed(CInstance* instance, float value);
void Instance_ComputeHVSpeed(CInstance* instance);
void Instance_ComputeSpeedDirection(CInstance* instance);
void Instance_SetImageXScale(CInstance* instance, float value);
void Instance_SetImageYScale(CInstance* instance, float value);
void Instance_SetImageAngle(CInstance* instance, float value);
void Instance_SetImageAlpha(CInstance* instance, float value);
void Instance_SetImageBlend(CInstance* instance, uint32_t value);
void Instance_UpdateSimpleDrawFlag(CInstance* instance);
void Instance_SetSpriteIndex(CInstance* instance, int32_t sprite);
void Instance_SetMaskIndex(CInstance* instance, int32_t sprite);
// The sprite's skeleton state (made on first use for a skeletal sprite);
// ValidateSkeleton frees a state whose sprite is no longer skeletal.
CSkeletonInstance* Instance_GetSkeletonAnimation(CInstance* instance);
bool Instance_ValidateSkeleton(CInstance* instance);
// Keeps the mask's skeleton state (m_pSkeletonSecond) in step with a mask
// sprite that collides by skeleton: made when missing, dropped when the mask
// changed; either change dirties the box and queues the collision update.
CSkeletonInstance* Instance_GetMaskSkeleton(CInstance* instance);
// image_index after the skeletal rescale; 0 for a null instance.
float Instance_GetImageIndex(CInstance* instance);
// Instance_GetImageIndex, read in place for an instance without a skeleton
// (most of them), whose index is its field as it is.
inline float Instance_GetImageIndexInPlace(CInstance* instance) {
    return instance->m_pSkeletonAnimation != nullptr || instance->m_kind != OBJECT_KIND_INSTANCE
               ? Instance_GetImageIndex(instance)
               : instance->m_imageIndex;
}
// Frame count of the sprite (0 without one).
float Instance_GetImageNumber(CInstance* instance);
float Instance_GetMaskImageIndex(CInstance* instance);
// Alarm 0..11; -1 (read) or nothing (write) for any other index.
int32_t Instance_GetAlarm(const CInstance* instance, int32_t index);
void Instance_SetAlarm(CInstance* instance, int32_t index, int32_t value);
// Solid on: bbox dirty and collision update; off: out of the collision tree
// unless the tree holds every instance or the object takes part in collisions.
void Instance_SetSolid(CInstance* instance, bool solid);
// Path and timeline fields: the state record is made on first write.
CPathAndTimeline* Instance_PathState(CInstance* instance);
void Instance_SetPathPosition(CInstance* instance, float value);          // clamped to [0, 1]
void Instance_SetPathPositionPrevious(CInstance* instance, float value);  // clamped to [0, 1]

// --- object binding, activation and lifetime --------------------------------------------
// Binds the instance to an object at once (also the record's constructor path).
void Instance_SetObjectIndex(CInstance* instance, int32_t objectIndex, bool addToLists);
// Binds to another object; the object lists follow at the next flush.
void Instance_ChangeObjectIndex(CInstance* instance, int32_t objectIndex);
void Instance_RelinkObjectLists(CInstance* instance);
// Leaves the lists that hold the instance (the previous object's while a
// change waits for the flush, else the bound object's, and any other node
// still left) and lets go of both objects.
void Instance_LeaveObjectLists(CInstance* instance);
// The instance_change worker.
void Instance_Change(ZMObjectBase* self, int32_t objectIndex, bool runEvents);
// Copies the source's state (the caller keeps the new id itself).
void Instance_CopyFrom(CInstance* instance, const CInstance* source, bool addToLists);
void Instance_SetDeactivated(CInstance* instance, bool deactivated);
void Instance_Activate(CInstance* instance);
void Instance_Deactivate(CInstance* instance);
// The destroy worker: Destroy and Clean Up once, then marked destroyed.
void Instance_DestroyOne(ZMObjectBase* self);
// Destroys the targets of a with-statement (instance_destroy).
void Instance_Destroy(ZMObjectBase* self, ZMObjectBase* other, int32_t target, bool runEvents, bool force);
// Before an instance is freed: pending lists, collision tree, object lists.
void Instance_Unlink(CInstance* instance);
// The pending-list part of it (Run_ForgetInstance): object changes, the
// room's activation list and lists, the layer moves.
void Instance_Forget(CInstance* instance);
void Instance_CreatePhysicsFixture(CInstance* instance, CRoom* room);
void Instance_RebuildPhysics(CInstance* instance, CRoom* room);
// One frame of sprite animation (with Animation End on a wrap).
void Instance_AdvanceAnimation(CInstance* instance);

// The general chunk's highest id is taken from here.
void Instance_Install();
