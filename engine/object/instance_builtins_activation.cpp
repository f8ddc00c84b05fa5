// The activation snapshots and the (de)activation builtins: all, by target
// and by region; changing and destroying instances at a point.
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/code/sprite_facts_provider.h"
#include "engine/core/error.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/instance_builtins_internal.h"
#include "engine/object/instance_lists.h"
#include "engine/object/object.h"
#include "engine/object/object_state.h"
#include "engine/object/with_iteration.h"
#include "engine/value/value.h"

namespace {

// What a snapshot was built from. Instances are created and freed without
// touching the dirty flags (a new instance, the removal step, a room change),
// so the snapshot also rebuilds when the room or its lists changed: it never
// hands out an instance that has been freed since.
using SnapshotKey = ObjectState::ActivationSnapshot::Key;

// Builds the value that Begin compares with the key of the last build. With no room, the list
// fields keep their defaults, so two calls made without a room compare equal on them.
SnapshotKey CurrentKey() {
    SnapshotKey key;
    const CurrentRoomRecord& room = InstanceLists_CurrentRoom();
    key.room = room.room;
    if (room.room) {
        key.activeHead = room.active->head;
        key.activeTail = room.active->tail;
        key.inactiveHead = room.inactive->head;
        key.inactiveTail = room.inactive->tail;
        key.activeCount = room.active->count;
        key.inactiveCount = room.inactive->count;
    }
    // Catches what ends and counts can miss: if one instance is freed and another is created in
    // its place at the same address, heads, tails and counts can all match, but the last id has
    // moved on.
    key.lastId = Instance_GetLastId();
    return key;
}

using Snapshot = ObjectState::ActivationSnapshot;

// This file's part of the object area's state record.
Snapshot& ActiveSnapshot() { return Object_State().activeSnapshot; }
Snapshot& DeactivatedSnapshot() { return Object_State().deactivatedSnapshot; }

constexpr uint32_t kDeactivatedOnly = INSTANCE_FLAG_DEACTIVATED;

// Comparing the whole masked value, not testing one bit, rejects an instance that is deactivated
// and also carries another not-live flag, so the activation loops don't wake it.
bool DeactivatedOnly(const CInstance* instance) {
    return (instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK) == kDeactivatedOnly;
}

// A destruction that is still deferred counts as gone too. Being deactivated does not, so sleeping
// instances pass this test and can be woken.
bool Gone(const CInstance* instance) {
    return (instance->m_instanceFlags & (INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_DESTRUCTION_DEFERRED)) != 0;
}

bool IsInstance(const ZMObjectBase* object) { return object && object->m_kind == OBJECT_KIND_INSTANCE; }

bool SpriteExists(int32_t sprite) {
    InstanceSpriteInfo info;
    return sprite >= 0 && SpriteFacts_Provider().SpriteInfo(sprite, &info);
}

// The region of the region builtins (right and bottom included).
struct Region {
    float left, top, right, bottom;
    bool inside;
};

// True when box and region share no point. The comparisons are strict, so touching edges count as
// overlap: with a region right of 100, a box left of 100 is not outside, while 100.5 is.
bool BoxOutside(CInstance* instance, const Region& r) {
    // The box is brought up to date first; a stale one would place a moved instance at its old
    // position.
    if (instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) Compute_BoundingBox(instance, true);
    return instance->m_bboxTop > r.bottom || r.top > instance->m_bboxBottom || instance->m_bboxLeft > r.right ||
           r.left > instance->m_bboxRight;
}

void DeactivateInRegion(CInstance* instance, void* context) {
    const auto* r = static_cast<const Region*>(context);
    // One comparison serves both modes. With inside true, an overlapping box gives false != true
    // and is deactivated; with inside false, a box fully outside gives true != false and is
    // deactivated.
    if (BoxOutside(instance, *r) != r->inside) Instance_Deactivate(instance);
}

// Visitor for the deactivated snapshot. An instance with neither an existing sprite nor an
// existing mask is tested by its position, whereas DeactivateInRegion uses the box in both cases.
void ActivateInRegion(CInstance* instance, void* context) {
    const auto* r = static_cast<const Region*>(context);
    bool outside;
    if (SpriteExists(instance->m_spriteIndex) || SpriteExists(instance->m_maskIndex)) {
        outside = BoxOutside(instance, *r);
    } else {
        const float x = instance->m_x, y = instance->m_y;
        outside = y > r->bottom || r->top > y || x > r->right || x < r->left;
    }
    if (outside != r->inside && !Gone(instance) && (instance->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED)) {
        Instance_Activate(instance);
    }
}

// Turns position and size into edges: left 10 and width 50 give right 60. The edges are not
// reordered, so a negative width leaves right smaller than left.
Region ReadRegion(RValue* args) {
    const float left = Arg_GetFloat(args, 0), top = Arg_GetFloat(args, 1);
    const float width = Arg_GetFloat(args, 2), height = Arg_GetFloat(args, 3);
    const bool inside = Arg_GetBool(args, 4);
    return Region{left, top, left + width, top + height, inside};
}

// Activates self (or other) when it is an instance still there.
void ActivateIfThere(ZMObjectBase* object) {
    // The kind must be checked before the cast, since self and other may be objects that are not
    // instances.
    if (!IsInstance(object)) return;
    auto* instance = static_cast<CInstance*>(object);
    if (!Gone(instance)) Instance_Activate(instance);
}

BUILTIN(F_InstanceDeactivateAll) {
    const bool notMe = Arg_GetBool(args, 0);
    // Deactivation only dirties the snapshot; the list stays as it is.
    const std::vector<CInstance*>& live = Instance_GetActiveSnapshot(nullptr, nullptr);
    for (CInstance* instance : live) {
        if (Instance_IsLive(instance)) Instance_Deactivate(instance);
    }
    // Self is not skipped in the loop: it is deactivated with the rest and then woken here.
    if (notMe) ActivateIfThere(self);
}

BUILTIN(F_InstanceDeactivateObject) {
    const int32_t target = Arg_GetInt32(args, 0);
    for (WithIterator it(target, self, other, false); ZMObjectBase* t = it.Current(); it.Next()) {
        // Liveness is tested again at each step, so targets already deactivated or destroyed are
        // passed over.
        if (IsInstance(t) && Instance_IsLive(static_cast<CInstance*>(t))) Instance_Deactivate(static_cast<CInstance*>(t));
    }
}

BUILTIN(F_InstanceDeactivateRegion) {
    Region region = ReadRegion(args);
    const bool notMe = Arg_GetBool(args, 5);
    // Passing a visitor forces a rebuild, so the region test runs on the room's current instances
    // even when the cached list is still valid.
    Instance_GetActiveSnapshot(DeactivateInRegion, &region);
    if (notMe && IsInstance(self)) {
        auto* instance = static_cast<CInstance*>(self);
        if (!Gone(instance) && (instance->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED)) Instance_Activate(instance);
    }
}

void ActivateAllDeactivated() {
    const std::vector<CInstance*>& asleep = Instance_GetDeactivatedSnapshot(nullptr, nullptr);
    for (CInstance* instance : asleep) {
        // Flags are read again because the list records the state at build time, and an earlier
        // step of this loop may have changed an entry since.
        if (DeactivatedOnly(instance)) Instance_Activate(instance);
    }
}

BUILTIN(F_InstanceActivateAll) {
    const std::vector<CInstance*>& asleep = Instance_GetDeactivatedSnapshot(nullptr, nullptr);
    for (CInstance* instance : asleep) {
        if (!DeactivatedOnly(instance)) continue;
        // Unlike ActivateAllDeactivated, this builtin does not go through Instance_Activate: it
        // records the change with the room, then clears the flag itself.
        Room_AddActivationChange(instance);
        Instance_SetDeactivated(instance, false);
    }
}

BUILTIN(F_InstanceActivateObjectBuiltin) {
    F_InstanceActivateObject(self, other, Arg_GetInt32(args, 0));
}

BUILTIN(F_InstanceActivateRegion) {
    Region region = ReadRegion(args);
    Instance_GetDeactivatedSnapshot(ActivateInRegion, &region);
}

// Each instance of the active list, whatever its flags, whose mask holds the
// point; the next one is taken before the current one is handled.
template <class Fn>
void ForEachAtPoint(float x, float y, Fn fn) {
    const CInstanceList* active = InstanceLists_CurrentRoom().active;
    if (!active) return;
    for (CInstance* instance = active->head; instance;) {
        CInstance* next = instance->m_pRoomNext;
        if (Instance_CollisionPoint(instance, x, y, true)) fn(instance);
        instance = next;
    }
}

}  // namespace

// Returns false when the cached list can be used as it is. On true the list is empty and the
// caller must fill it, because the key already marks it as built.
bool ObjectState::ActivationSnapshot::Begin(bool& dirty, bool forced) {
    const SnapshotKey now = CurrentKey();
    if (built && !dirty && !forced && now == key) return false;
    // Must be cleared before the walk, not after: a visitor that deactivates instances dirties the
    // snapshot while it is being filled, and that mark has to survive so the next call rebuilds.
    dirty = false;
    key = now;
    built = true;
    // Callers hold a reference to this same vector, so a rebuild during their loop would
    // invalidate it. Clearing keeps the storage for the next build.
    list.clear();
    if (list.capacity() < 32) list.reserve(32);
    return true;
}

// The instance is stored before the visitor runs, so it stays in the list even if the visitor
// changes its state.
void ObjectState::ActivationSnapshot::Add(CInstance* instance, InstanceVisitor visitor, void* context) {
    list.push_back(instance);
    if (visitor) visitor(instance, context);
}

const std::vector<CInstance*>& Instance_GetActiveSnapshot(InstanceVisitor visitor, void* context) {
    Snapshot& s = ActiveSnapshot();
    if (!s.Begin(Instance_SnapshotFlags().activeDirty, visitor != nullptr)) return s.list;
    const CurrentRoomRecord room = InstanceLists_CurrentRoom();
    if (!room.room) return s.list;
    // The next link is read after the visitor has run, so a visitor must not unlink or free the
    // instance it is given.
    for (CInstance* instance = room.active->head; instance; instance = instance->m_pRoomNext) {
        if (Instance_IsLive(instance)) s.Add(instance, visitor, context);
    }
    // An instance reactivated this frame can still sit in the inactive list with live flags. The
    // second walk is skipped when no change is pending.
    if (Room_HasActivationChanges()) {
        for (CInstance* instance = room.inactive->head; instance; instance = instance->m_pRoomNext) {
            if (Instance_IsLive(instance)) s.Add(instance, visitor, context);
        }
    }
    return s.list;
}

const std::vector<CInstance*>& Instance_GetDeactivatedSnapshot(InstanceVisitor visitor, void* context) {
    Snapshot& s = DeactivatedSnapshot();
    if (!s.Begin(Instance_SnapshotFlags().deactivatedDirty, visitor != nullptr)) return s.list;
    const CurrentRoomRecord room = InstanceLists_CurrentRoom();
    if (!room.room) return s.list;
    // The mirror case: instances put to sleep this frame may still be in the active list, and they
    // come first in the result.
    if (Room_HasActivationChanges()) {
        for (CInstance* instance = room.active->head; instance; instance = instance->m_pRoomNext) {
            if (DeactivatedOnly(instance)) s.Add(instance, visitor, context);
        }
    }
    for (CInstance* instance = room.inactive->head; instance; instance = instance->m_pRoomNext) {
        if (DeactivatedOnly(instance)) s.Add(instance, visitor, context);
    }
    return s.list;
}

void F_InstanceActivateObject(ZMObjectBase* self, ZMObjectBase* other, int32_t target) {
    if (target == -1 || target == -2) {
        ActivateIfThere(target == -1 ? self : other);
        return;
    }
    if (target == -3) {
        ActivateAllDeactivated();
        return;
    }
    // Self, other and all were handled above, so what remains splits at the id base: ids look up
    // one instance, lower values search by object.
    if (target >= INSTANCE_ID_BASE) {
        CInstance* instance = Instance_Find(target);
        // An instance that is already awake is left alone, as is an id that finds nothing.
        if (instance && !Gone(instance) && (instance->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED)) {
            Instance_Activate(instance);
        }
        return;
    }
    const std::vector<CInstance*>& asleep = Instance_GetDeactivatedSnapshot(nullptr, nullptr);
    for (CInstance* instance : asleep) {
        if (DeactivatedOnly(instance) && instance->m_pObject &&
            Object_IsSelfOrDescendant(instance->m_pObject, target)) {
            Instance_Activate(instance);
        }
    }
}

void Instance_PositionChange(float x, float y, int32_t object, bool runEvents) {
    // Without a room the call ends silently, before the object is checked, so no error is reported
    // then.
    if (!InstanceLists_CurrentRoom().room) return;
    if (!Object_Exists(object)) {
        ReportError("Asking to change into non-existing object: %d", object);
        return;
    }
    ForEachAtPoint(x, y, [&](CInstance* instance) {
        // Instances that already are of this object are skipped, so they go through no change and
        // no events.
        if (object != instance->m_objectIndex) Instance_Change(instance, object, runEvents);
    });
}

void Instance_PositionDestroy(float x, float y) {
    ForEachAtPoint(x, y, [](CInstance* instance) { Instance_DestroyOne(instance); });
}

void InstanceActivation_RegisterBuiltins() {
    // The last number is the argument count and must cover the highest index read: the
    // deactivating region builtin reads index 5 for its extra flag and takes 6, the activating one
    // stops at index 4 and takes 5.
    static const BuiltinEntry kEntries[] = {
        {"instance_deactivate_all", F_InstanceDeactivateAll, 1},
        {"instance_deactivate_object", F_InstanceDeactivateObject, 1},
        {"instance_deactivate_region", F_InstanceDeactivateRegion, 6},
        {"instance_activate_all", F_InstanceActivateAll, 0},
        {"instance_activate_object", F_InstanceActivateObjectBuiltin, 1},
        {"instance_activate_region", F_InstanceActivateRegion, 5},
    };
    RegisterBuiltins(kEntries);
}
