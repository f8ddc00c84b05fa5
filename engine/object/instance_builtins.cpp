// Creating, copying, changing and destroying instances; finding, counting,
// nearest and furthest; and the registration of the instance builtins.
#include "engine/code/managed_lock_provider.h"
#include "engine/object/instance_builtins.h"

#include <cstdio>
#include <cstdlib>

#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/code/struct_builtins.h"
#include "engine/code/variable_access.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins_internal.h"
#include "engine/object/instance_lists.h"
#include "engine/object/instance_nearest_index.h"
#include "engine/object/instance_variables.h"
#include "engine/object/object.h"
#include "engine/object/object_builtins.h"
#include "engine/object/object_state.h"
#include "engine/object/room_provider.h"
#include "engine/object/with_iteration.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"
#include "platform/process/process.h"

namespace {

// Script calls that make, copy, change, destroy, find and count instances arrive here, are turned
// into plain arguments and handed to functions other engine code can call too. The three create
// functions check for a current room and an existing object, let the room provider make the
// instance, then share FinishCreation for the owner, the events and the struct variables. Searches
// and counts read the current room's active list or an object's own list, and skip instances that
// are destroyed, deactivated or awaiting destruction. Negative targets are special: -1 is self, -2
// other, -3 every instance and -4 noone.
constexpr int32_t kNoone = -4;
// FinishCreation sets these bits together when an owner is passed; 0x10000 and 0x800000 are the
// two INSTANCE_FLAG_MADE_BY_SEQUENCE flags.
constexpr uint32_t kMadeBySequence = 0x10000 | 0x20000 | 0x800000;
// Excluded from the object-list part of a count: destroyed, deactivated,
// object changed, destruction deferred (read by the debug build's check).
[[maybe_unused]] constexpr uint32_t kNotCounted = INSTANCE_NOT_LIVE_MASK | INSTANCE_FLAG_OBJECT_CHANGED;

// Null gives false, so self, other and iterator results can be tested without a check of their
// own.
bool IsInstance(const ZMObjectBase* object) { return object && object->m_kind == OBJECT_KIND_INSTANCE; }

// The kind test has to come first: structs are ZMObjectBase too, and the cast is valid only for a
// real instance.
bool LiveInstance(const ZMObjectBase* object) {
    return IsInstance(object) && Instance_IsLive(static_cast<const CInstance*>(object));
}

// An object argument: an object index or an object reference.
int32_t ObjectArg(RValue* args, int position) {
    return Arg_GetRef(args, position, kRefTypeObject, Object_Count(), nullptr, true);
}

// Releases whatever the result held before overwriting it, so a builtin may call this twice: once
// with no instance as a default, again with the outcome. Without an instance the result is still
// an instance reference, carrying `missing` as its id, unlike SetNoone, which stores a plain
// number.
void SetInstanceResult(RValue* result, const CInstance* instance, int32_t missing) {
    RValue_FreeIfNeeded(result);
    BuiltinVariable_SetRef(result, kRefTypeInstance, instance ? instance->m_id : missing);
}

void SetNoone(RValue* result) { RValue_AssignReal(result, kNoone); }

// An instance or noone.
void SetFoundResult(RValue* result, const CInstance* instance) {
    if (instance) {
        SetInstanceResult(result, instance, kNoone);
    } else {
        SetNoone(result);
    }
}

// Copies the struct's variables onto the instance. A method bound to the
// struct is bound to the instance instead, on both sides.
void TakeStructVariables(CInstance* instance, ZMObjectBase* variables) {
    CVarMap* map = variables->m_yyvarsMap;
    if (!map) return;
    // Each value is first written to the instance as it is; the steps after that apply only to
    // methods. If two names share one method object, the first entry rebinds it and redirects the
    // original, so the second entry fails the bound-to-struct test and leaves the instance holding
    // the original, by then bound to the instance as well.
    map->ForEach([&](const CVarMap::Element& entry) {
        RValue* value = entry.v;
        if (!value) return;
        Variable_SetOnObject(instance, entry.k, ARRAY_INDEX_NONE, value);
        if (RValue_Kind(value) != VALUE_OBJECT || !ZMObjectBase_IsMethod(value->obj)) return;
        auto* method = static_cast<CScriptRef*>(value->obj);
        // A method that is unbound, or bound to something other than this struct, keeps its
        // binding and is shared as it stands.
        if (RValue_Kind(&method->m_boundThis) != VALUE_OBJECT || method->m_boundThis.obj != variables) return;
        RValue rebound;
        rebound.obj = Method_Rebind(method, instance);
        rebound.flags = 0;
        rebound.kind = VALUE_OBJECT;
        {
            GCContextScope scope(instance);
            // Replaces the method written a few lines earlier with the rebound one. The lookup
            // comes after that write because the variable may not have existed on the instance
            // before it.
            if (RValue* own = instance->FindOwnVar(entry.k)) RValue_Assign(own, &rebound);
        }
        // The struct's own method now runs on the instance too. The collector is told at once,
        // since an existing object has gained a reference to the instance.
        method->m_boundThis.obj = instance;
        GC_WriteBarrier(method, instance);
    });
}

// Steps 4 to 7 of making an instance: owner, Pre-Create, struct, Create.
CInstance* FinishCreation(CInstance* instance, ZMObjectBase* owner, ZMObjectBase* variables) {
    // Lets callers pass the room provider's answer straight in: a failed creation runs no event
    // and stays null.
    if (!instance) return nullptr;
    if (owner) {
        // The owner is recorded before the first event, so a Pre-Create handler already sees the
        // flags and the owning sequence.
        instance->m_instanceFlags |= kMadeBySequence;
        instance->m_pSequenceInstance = owner;
        GC_WriteBarrier(instance, owner);
    }
    Event_Perform(instance, instance, EVENT_PRE_CREATE, 0);
    // The place between the two events matters: struct values overwrite what Pre-Create set, and
    // Create can already read them. With Pre-Create setting hp to 10 and a struct holding hp 50,
    // Create sees 50.
    if (variables) TakeStructVariables(instance, variables);
    Event_Perform(instance, instance, EVENT_CREATE, 0);
    // Set last, so the flag is not yet set by this function while Pre-Create and Create run. The
    // instance is returned even if one of those events marked it destroyed.
    instance->m_instanceFlags |= INSTANCE_FLAG_CREATED;
    return instance;
}

// True means the caller must stop; the error has then been reported here.
bool ObjectMissing(int32_t object) {
    if (Object_Exists(object)) return false;
    ReportError("Creating instance for non-existing object: %d", object);
    return true;
}

// Walks the candidates of nearest and furthest; `better` decides on a
// squared distance against the best so far.
template <class Better>
CInstance* ClosestBy(float x, float y, int32_t target, float start, Better better) {
    // An instance id is no valid target for a search by distance and finds nothing, as does a room
    // without an active list.
    const CInstanceList* active = InstanceLists_CurrentRoom().active;
    if (!active || target >= INSTANCE_ID_BASE) return nullptr;
    CInstance* best = nullptr;
    float bestDistance = start;
    auto consider = [&](CInstance* instance) {
        if (instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK) return;
        const float d = Instance_SquaredDistance(instance->m_x, instance->m_y, x, y);
        // Both callers pass a strict comparison, so of several instances at equal distance the
        // first one in list order wins. Comparing squared distances gives the same order as real
        // ones and saves the square root: offsets (3, 4) and (6, 0) compare as 25 and 36.
        if (better(d, bestDistance)) {
            bestDistance = d;
            best = instance;
        }
    };
    if (target == -3) {
        for (CInstance* instance = active->head; instance; instance = instance->m_pRoomNext) {
            consider(instance);
        }
        return best;
    }
    // Of the negative targets only -3 is handled, above; the others, such as -4, become a null
    // object and find nothing.
    const CObject* object = target >= 0 ? Object_GetByIndex(target) : nullptr;
    if (!object) return nullptr;
    // This list is relinked only when pending object changes are flushed, so until then a changed
    // instance is still considered under its former object.
    for (CObjectInstanceNode* node = object->m_instancesRecursive.first; node && node->instance; node = node->next) {
        consider(node->instance);
    }
    return best;
}

// Compares through the object the instance is bound to now, not through list membership, which is
// what makes it usable for instances whose lists lag behind.
bool MatchesObject(const CInstance* instance, int32_t object) {
    return instance->m_pObject && Object_IsSelfOrDescendant(instance->m_pObject, object);
}

// --- builtins ---------------------------------------------------------------------------

// The optional struct of the create builtins: only read when passed.
ZMObjectBase* StructArg(int argc, RValue* args) {
    // args[4] may be read only when five arguments were passed. A fifth argument that is not a
    // struct is reported and then treated as absent.
    if (argc < 5) return nullptr;
    const RValue* value = &args[4];
    if (RValue_Kind(value) == VALUE_OBJECT && value->obj && value->obj->m_kind == OBJECT_KIND_STRUCT) {
        return value->obj;
    }
    ReportError("argument 5 needs to be a struct");
    return nullptr;
}

// While a rollback game locks its managed objects (draw events, before the
// start event) a managed object is not created: reported, true.
bool RefuseManagedCreate(int32_t object) {
    IManagedLockProvider& lock = ManagedLock_Provider();
    const CObject* definition = Object_GetByIndex(object);
    // An unknown object is not refused here; the create functions report it through ObjectMissing.
    // A lock depth of 0 means no lock is held.
    if (!definition || !definition->IsManaged() || lock.ManagedLockDepth() == 0) return false;
    const char* reason = lock.ManagedLockReason();
    ReportError("Unable to create managed object during draw or destroy event and before the rollback start event. %s",
                reason ? reason : "");
    return true;
}

BUILTIN(F_InstanceCreateDepth) {
    // The default goes in first, so the early return for a refused managed object already leaves
    // an answer. It is -1 here, while the layer variant answers noone (-4).
    SetInstanceResult(result, nullptr, -1);
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    const int32_t depth = Arg_GetInt32(args, 2);
    const int32_t object = ObjectArg(args, 3);
    if (RefuseManagedCreate(object)) return;
    ZMObjectBase* variables = StructArg(argc, args);
    SetInstanceResult(result, Instance_CreateAtDepth(object, x, y, depth, nullptr, variables), -1);
}

BUILTIN(F_InstanceCreateLayer) {
    SetInstanceResult(result, nullptr, kNoone);
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    const int32_t object = ObjectArg(args, 3);
    if (RefuseManagedCreate(object)) return;
    ZMObjectBase* variables = StructArg(argc, args);
    CInstance* made;
    // Only a string is taken as a layer name; any other kind is converted to an integer layer id.
    if (RValue_Kind(&args[2]) == VALUE_STRING) {
        made = Instance_CreateOnLayerName(object, x, y, Arg_GetString(args, 2), nullptr, variables);
    } else {
        made = Instance_CreateOnLayerId(object, x, y, Arg_GetInt32(args, 2), nullptr, variables);
    }
    SetInstanceResult(result, made, kNoone);
}

BUILTIN(F_InstanceCopy) {
    const bool runEvents = Arg_GetBool(args, 0);
    // Without a room there is nowhere to add the copy, and a self that is not an instance has
    // nothing to copy; both answer the plain number -1.
    if (!InstanceLists_CurrentRoom().room || !IsInstance(self)) {
        RValue_AssignReal(result, -1);
        return;
    }
    auto* source = static_cast<CInstance*>(self);
    auto* copy = new CInstance(source->m_x, source->m_y, Instance_NextId(), source->m_objectIndex, true);
    // The new id is saved before the copy and put back after it, because copying the source's
    // state leaves keeping the id to the caller. Otherwise two instances could share one id.
    const int32_t id = copy->m_id;
    Instance_CopyFrom(copy, source, true);
    copy->m_id = id;
    // The copy has not been placed on a layer yet, so the source's on-layer mark must be gone
    // before the room takes the copy in.
    copy->m_instanceFlags &= ~INSTANCE_FLAG_ON_LAYER;
    Room_Provider().AddInstance(copy);
    if (runEvents) {
        Event_Perform(copy, copy, EVENT_PRE_CREATE, 0);
        Event_Perform(copy, copy, EVENT_CREATE, 0);
        copy->m_instanceFlags |= INSTANCE_FLAG_CREATED;
    }
    SetInstanceResult(result, copy, -1);
}

BUILTIN(F_InstanceChange) {
    const int32_t object = ObjectArg(args, 0);
    const bool runEvents = Arg_GetBool(args, 1);
    const auto* instance = IsInstance(self) ? static_cast<const CInstance*>(self) : nullptr;
    IManagedLockProvider& lock = ManagedLock_Provider();
    if (instance && instance->m_pObject && instance->m_pObject->IsManaged() && lock.ManagedLockDepth() != 0) {
        const char* reason = lock.ManagedLockReason();
        ReportError("Unable to change managed object: %s", reason && *reason ? reason : "No error");
    }
    Instance_Change(self, object, runEvents);
}

BUILTIN(F_InstanceDestroyBuiltin) {
    // Without arguments the caller destroys itself (-1) and its events run.
    const int32_t target = argc > 0 ? Arg_GetInt32(args, 0) : -1;
    const bool runEvents = argc > 1 ? Arg_GetBool(args, 1) : true;
    Instance_Destroy(self, other, target, runEvents, false);
}

BUILTIN(F_InstanceExistsBuiltin) {
    RValue_AssignReal(result, 0);
    const uint32_t kind = RValue_Kind(&args[0]);
    // Undefined and arrays answer false here, before the integer conversion is tried on them.
    if (kind == VALUE_UNDEFINED || kind == VALUE_ARRAY) return;
    const int32_t target = Arg_GetInt32(args, 0);
    // An object index, the usual argument: its list is read without a walk.
    if (target >= 0 && target < INSTANCE_ID_BASE) {
        if (WithIterator::AnyLiveTargetOfObject(target)) RValue_AssignReal(result, 1);
        return;
    }
    // Covers instance ids and the negative targets, which need self and other to resolve. One live
    // match is enough.
    for (WithIterator it(target, self, other, false); ZMObjectBase* t = it.Current(); it.Next()) {
        if (LiveInstance(t)) {
            RValue_AssignReal(result, 1);
            return;
        }
    }
}

BUILTIN(F_InstanceFind) {
    SetNoone(result);
    const int32_t target = Arg_GetInt32(args, 0), n = Arg_GetInt32(args, 1);
    // Starting at -1 makes n count from zero over live instances only: with the first target
    // deactivated, n = 0 gives the second. A negative n, or one past the last live target, leaves
    // noone.
    int32_t counter = -1;
    for (WithIterator it(target, self, other, false); ZMObjectBase* t = it.Current(); it.Next()) {
        if (!LiveInstance(t)) continue;
        if (++counter == n) {
            SetFoundResult(result, static_cast<CInstance*>(t));
            return;
        }
    }
}

BUILTIN(F_InstanceNumber) {
    const int32_t target = Arg_GetInt32(args, 0);
    int32_t count;
    // Self and other are resolved here because Instance_Number receives neither; passed on, -1 and
    // -2 would count as 0.
    if (target == -2) {
        count = LiveInstance(other) ? 1 : 0;
    } else if (target == -1) {
        count = LiveInstance(self) ? 1 : 0;
    } else {
        count = Instance_Number(target);
    }
    RValue_AssignReal(result, count);
}

BUILTIN(F_InstanceNearest) {
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    SetFoundResult(result, Instance_Nearest(x, y, Arg_GetInt32(args, 2)));
}

BUILTIN(F_InstanceFurthest) {
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    SetFoundResult(result, Instance_Furthest(x, y, Arg_GetInt32(args, 2)));
}

BUILTIN(F_InstanceIdGet) {
    const int32_t n = Arg_GetInt32(args, 0);
    RValue_AssignReal(result, kNoone);
    const CInstanceList* active = InstanceLists_CurrentRoom().active;
    if (!active || n < 0 || n >= active->count) return;
    const CInstance* instance = active->head;
    // Position n is reached by n steps from the head, so a loop over all positions costs quadratic
    // time. Liveness is not tested: n is a place in the active list, so the numbering can differ
    // from instance_find's.
    for (int32_t i = 0; i < n && instance; ++i) instance = instance->m_pRoomNext;
    if (instance) RValue_AssignReal(result, instance->m_id);
}

BUILTIN(F_PositionChange) {
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    const int32_t object = ObjectArg(args, 2);
    Instance_PositionChange(x, y, object, Arg_GetBool(args, 3));
}

BUILTIN(F_PositionDestroy) {
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    Instance_PositionDestroy(x, y);
}

// Both transition builtins answer -1 whatever their arguments.
BUILTIN(F_TransitionStub) { RValue_AssignReal(result, -1); }

}  // namespace

CInstance* Instance_CreateAtDepth(int32_t object, float x, float y, int32_t depth, ZMObjectBase* owner,
                                  ZMObjectBase* variables) {
    // The room is tested first, so without one the call returns null silently and no
    // missing-object error is reported.
    if (!InstanceLists_CurrentRoom().room || ObjectMissing(object)) return nullptr;
    return FinishCreation(Room_Provider().CreateInstance(x, y, depth, object), owner, variables);
}

CInstance* Instance_CreateOnLayerId(int32_t object, float x, float y, int32_t layerId, ZMObjectBase* owner,
                                    ZMObjectBase* variables) {
    if (!InstanceLists_CurrentRoom().room || ObjectMissing(object)) return nullptr;
    CInstance* made = Room_Provider().CreateInstanceOnLayer(x, y, layerId, object);
    // A null from the provider is taken to mean an unknown layer. By id that is only a console
    // message; by name, below, it is a reported error.
    if (!made) {
        DebugConsole->Output("Specified layer does not exist\n");
        return nullptr;
    }
    return FinishCreation(made, owner, variables);
}

CInstance* Instance_CreateOnLayerName(int32_t object, float x, float y, const char* layerName,
                                      ZMObjectBase* owner, ZMObjectBase* variables) {
    if (!InstanceLists_CurrentRoom().room || ObjectMissing(object)) return nullptr;
    CInstance* made = Room_Provider().CreateInstanceOnNamedLayer(x, y, layerName ? layerName : "", object);
    if (!made) {
        ReportError("instance_create_layer :: specified layer \"%s\" does not exist", layerName ? layerName : "");
        return nullptr;
    }
    return FinishCreation(made, owner, variables);
}

CInstance* Instance_Nearest(float x, float y, int32_t target) {
    if (target >= 0 && target < INSTANCE_ID_BASE && InstanceLists_CurrentRoom().active) {
        const CObject* object = Object_GetByIndex(target);
        CInstance* found = nullptr;
        // Once the index has answered, its result stands even when it is null. False means it gave
        // no answer, and the plain walk below does the work.
        if (object && InstanceNearest_Query(object, x, y, &found)) return found;
    }
    // Starts from the largest finite float, so any smaller squared distance is accepted as the
    // first best.
    return ClosestBy(x, y, target, 3.4028235e38f, [](float d, float best) { return d < best; });
}

CInstance* Instance_Furthest(float x, float y, int32_t target) {
    // Squared distances are never negative, so starting at -1 lets even an instance exactly at the
    // point, with distance 0, be found.
    return ClosestBy(x, y, target, -1.0f, [](float d, float best) { return d > best; });
}

int32_t Instance_Number(int32_t target) {
    const CInstanceList* active = InstanceLists_CurrentRoom().active;
    if (!active) return 0;
    int32_t count = 0;
    if (target == -3) {
        for (const CInstance* i = active->head; i; i = i->m_pRoomNext) count += Instance_IsLive(i);
        return count;
    }
    if (target >= INSTANCE_ID_BASE) {
        const CInstance* instance = Instance_Find(target);
        return instance && Instance_IsLive(instance) ? 1 : 0;
    }
    const CObject* object = target >= 0 ? Object_GetByIndex(target) : nullptr;
    if (!object) return 0;
    // The kept count leaves out instances with a pending object change, and the first loop below
    // adds them under their new object. If one of three live instances of object 5 changes to the
    // unrelated object 7, 5 counts 2 at once and 7 counts one more, before any list is relinked.
    count = object->m_liveCount;
#ifndef NDEBUG
    // The kept count must be what a walk of the lists finds. Short lists are
    // walked on every call; long ones on one call in 64, so a loop that
    // counts while it creates thousands of instances stays linear.
    uint32_t& calls = Object_State().instanceNumberChecks;
    // The call counter advances only for counts above 64, because the first test short-circuits
    // the second.
    if (count <= 64 || (++calls & 63u) == 0) {
        int32_t walked = 0;
        for (CObjectInstanceNode* node = object->m_instancesRecursive.first; node && node->instance;
             node = node->next) {
            if (!(node->instance->m_instanceFlags & kNotCounted)) ++walked;
        }
        if (walked != count) {
            Process_PrintStandardError("instance_number(%d): kept count %d, lists hold %d\n", target, count,
                                       walked);
            std::abort();
        }
    }
#endif
    for (int32_t i = 0; i < Instance_ObjectChangeCount(); ++i) {
        const CInstance* changed = Instance_ObjectChangeAt(i);
        if (changed && Instance_IsLive(changed) && MatchesObject(changed, target)) ++count;
    }
    for (int32_t i = 0; i < Room_ActivationChangeCount(); ++i) {
        // Of the instances awaiting an activation change, only those live again but still marked
        // as on the inactive list are added; the others add nothing here.
        const CInstance* back = Room_ActivationChangeAt(i);
        if (back && Instance_IsLive(back) && (back->m_instanceFlags & INSTANCE_FLAG_ON_INACTIVE_LIST) &&
            MatchesObject(back, target)) {
            ++count;
        }
    }
    return count;
}

// For callers in engine code: the same defaults as the builtin, with no result to fill.
void F_InstanceDestroy(ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args) {
    const int32_t target = argc > 0 ? RValue_ToInt32(&args[0]) : -1;
    const bool runEvents = argc > 1 ? RValue_ToBool(&args[1]) : true;
    Instance_Destroy(self, other, target, runEvents, false);
}

// Takes an already converted target, and unlike the builtin it decides by counting, so pending
// object and activation changes are included.
bool F_InstanceExists(ZMObjectBase* self, ZMObjectBase* other, int32_t target) {
    if (target == -2) return LiveInstance(other);
    if (target == -1) return LiveInstance(self);
    return Instance_Number(target) != 0;
}

void Instance_RegisterBuiltins() {
    // instance_destroy accepts any number of arguments because both of its own are optional; its
    // handler checks argc and fills in the defaults.
    static const BuiltinEntry kEntries[] = {
        {"instance_find", F_InstanceFind, 2},
        {"instance_exists", F_InstanceExistsBuiltin, 1},
        {"instance_number", F_InstanceNumber, 1},
        {"instance_nearest", F_InstanceNearest, 3},
        {"instance_furthest", F_InstanceFurthest, 3},
        {"instance_create_depth", F_InstanceCreateDepth, 4},
        {"instance_create_layer", F_InstanceCreateLayer, 4},
        {"instance_copy", F_InstanceCopy, 1},
        {"instance_change", F_InstanceChange, 2},
        {"instance_destroy", F_InstanceDestroyBuiltin, FUNCTION_ARGS_ANY},
        {"position_destroy", F_PositionDestroy, 2},
        {"position_change", F_PositionChange, 4},
        {"instance_id_get", F_InstanceIdGet, 1},
    };
    RegisterBuiltins(kEntries);
    InstanceActivation_RegisterBuiltins();
    static const BuiltinEntry kEntries2[] = {
        {"transition_define", F_TransitionStub, 2},
        {"transition_exists", F_TransitionStub, 1},
    };
    RegisterBuiltins(kEntries2);
}
