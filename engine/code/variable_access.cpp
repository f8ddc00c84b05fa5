// Variable access by target id or target value: which instances a target
// selects, which of them take part, and the messages when nothing is found.
#include "engine/code/variable_access.h"

#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/code_state.h"
#include "engine/code/globals.h"
#include "engine/code/instance_lookup_provider.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

constexpr int32_t kObjectIndexEnd = VARIABLE_TARGET_INSTANCE_BASE;

// The two tests split the non-negative numbers without a gap: 99999 is an object index and 100000
// an instance id. Negative numbers satisfy neither, so the named targets such as -3 or -5 need
// their own comparison.
bool IsObjectIndex(int32_t target) { return target >= 0 && target < kObjectIndexEnd; }
bool IsInstanceId(int32_t target) { return target >= VARIABLE_TARGET_INSTANCE_BASE; }

// Null is accepted and gives false, so a lookup result can be passed in untested. A deactivated
// instance (flags 0x2) shows how the two tests differ: 0x2 & 0x100003 is non-zero and drops it
// here, while 0x2 & 0x100001 is zero and keeps it in TakesPartById.
bool TakesPart(const CInstance* instance) {
    return instance != nullptr && (instance->m_instanceFlags & VARIABLE_EXCLUDE_MASK) == 0;
}
bool TakesPartById(const CInstance* instance) {
    return instance != nullptr && (instance->m_instanceFlags & VARIABLE_EXCLUDE_MASK_BY_ID) == 0;
}

// Numbers that name a target: real, int32, int64, bool, reference.
bool IsNumberLike(const RValue* v) {
    // Strings, arrays, undefined and objects fall to the default. Callers use this to refuse such
    // a target instead of letting RValue_ToInt32 make a number of it.
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_REF: return true;
        default: return false;
    }
}

// --- walking the instance lists --------------------------------------------------------

template <class F>
bool Trampoline(CInstance* instance, void* context) {
    // The context is the address of a callable on the stack of Walk or WalkObject, so a visitor
    // call is valid only while that walk is still running.
    return (*static_cast<F*>(context))(instance);
}

using ListWalker = void (IInstanceLookupProvider::*)(VariableInstanceVisitor visit, void* context);

// Calls f(instance) for each non-null instance of a list until f returns false.
template <class F>
void Walk(ListWalker walker, F&& f) {
    // A null entry answers true, which means "go on", so a hole in the list neither ends the walk
    // nor reaches f. Callbacks can therefore read the instance without a null test of their own.
    auto skipNull = [&f](CInstance* instance) { return instance == nullptr || f(instance); };
    (InstanceLookup_Provider().*walker)(&Trampoline<decltype(skipNull)>, &skipNull);
}

// Same contract as Walk. It is separate because the per-object walk takes an object index as well
// and so does not fit the ListWalker signature.
template <class F>
void WalkObject(int32_t objectIndex, F&& f) {
    auto skipNull = [&f](CInstance* instance) { return instance == nullptr || f(instance); };
    InstanceLookup_Provider().ForEachObjectInstance(objectIndex, &Trampoline<decltype(skipNull)>, &skipNull);
}

bool RoomExists() { return InstanceLookup_Provider().RoomExists(); }

CInstance* FindInstance(int32_t id) { return InstanceLookup_Provider().Find(id); }

// An instance on a deferred list belongs to an object index when its object
// or one of that object's ancestors has the index.
bool PendingMatches(const CInstance* instance, int32_t objectIndex) {
    return InstanceLookup_Provider().ObjectIsA(instance->m_objectIndex, objectIndex);
}

CInstance* FirstInRoom() {
    CInstance* found = nullptr;
    Walk(&IInstanceLookupProvider::ForEachRoomInstance, [&found](CInstance* instance) {
        // True skips this instance and carries on; the false below ends the walk at the first
        // match. If nothing takes part, the result stays null.
        if (!TakesPart(instance)) return true;
        found = instance;
        return false;
    });
    return found;
}

// The first taking-part instance of an object index: its instance list, then
// the object-change list, then the reactivation list.
CInstance* FirstOfObject(int32_t objectIndex) {
    CInstance* found = nullptr;
    WalkObject(objectIndex, [&found](CInstance* instance) {
        if (!TakesPart(instance)) return true;
        found = instance;
        return false;
    });
    // The deferred lists hold instances of various objects, so membership has to be tested here;
    // the object's own list is already selected by index.
    auto pending = [&found, objectIndex](CInstance* instance) {
        if (!TakesPart(instance) || !PendingMatches(instance, objectIndex)) return true;
        found = instance;
        return false;
    };
    // Each deferred list is walked only while nothing is found. Without the null test a later list
    // would overwrite an instance from an earlier place and change which one counts as first.
    if (found == nullptr) Walk(&IInstanceLookupProvider::ForEachObjectChangePending, pending);
    if (found == nullptr) Walk(&IInstanceLookupProvider::ForEachActivationPending, pending);
    return found;
}

// Taking-part instances of the room, in list order.
std::vector<CInstance*> CollectRoom() {
    // Gathering into a vector first separates the walk from the stores: Variable_SetOnObject runs
    // only after the provider's list has been left.
    std::vector<CInstance*> out;
    Walk(&IInstanceLookupProvider::ForEachRoomInstance, [&out](CInstance* instance) {
        if (TakesPart(instance)) out.push_back(instance);
        return true;
    });
    return out;
}

// Taking-part instances of an object index in the three places (an instance
// met twice is taken once). Returns whether any instance was found: a
// taking-part one of the object's list, or any matching one of the deferred
// lists.
bool CollectObject(int32_t objectIndex, std::vector<CInstance*>* out) {
    // "Found" and "collected" can differ. If the only match is a deactivated instance on a
    // deferred list, the result is true with `out` empty, and Variable_SetByTarget then returns
    // false without a message. The same instance on the object's own list does not count as found,
    // so there the message is given.
    bool found = false;
    WalkObject(objectIndex, [&](CInstance* instance) {
        if (TakesPart(instance)) {
            out->push_back(instance);
            found = true;
        }
        return true;
    });
    auto pending = [&](CInstance* instance) {
        if (!PendingMatches(instance, objectIndex)) return true;
        found = true;
        if (!TakesPart(instance)) return true;
        // An instance can be on the object's list and on a deferred list at once; without this
        // search it would be stored to twice.
        for (const CInstance* taken : *out)
            if (taken == instance) return true;
        out->push_back(instance);
        return true;
    };
    Walk(&IInstanceLookupProvider::ForEachObjectChangePending, pending);
    Walk(&IInstanceLookupProvider::ForEachActivationPending, pending);
    return found;
}

// --- messages ----------------------------------------------------------------------------

const char* ObjectNameOr(int32_t objectIndex, const char* none) {
    const char* name = InstanceLookup_Provider().ObjectName(objectIndex);
    return name != nullptr ? name : none;
}

ZMObjectBase* InterpreterSelf() { return VM_CurrentSelf(); }

// Gives -1 both when no self is running and when self is not an instance, for example a struct, so
// Instance_GetId is reached only with an instance.
int32_t InterpreterSelfId() {
    ZMObjectBase* self = InterpreterSelf();
    return self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? Instance_GetId(self) : -1;
}

// Forgets what an earlier access left, so that a message speaks of this one.
void ClearErrorState() {
    Value_State().indexError.set = false;
    Code_State().noInstance = false;
}

// Reports an out-of-range index when one is pending; true when it did.
bool ReportIndexError(int32_t shown, int32_t id, int32_t arrayIndex) {
    // For index 5 into length 3, shown target 12, variable id 40 and array index 5, the text reads
    // "Variable Index [5] out of range [3] - 12.40(40,5)".
    PendingIndexError& pending = Value_State().indexError;
    if (!pending.set) return false;
    // Cleared before reporting because ReportError may throw; otherwise the flag would survive and
    // be blamed on a later access.
    pending.set = false;
    ReportError("Variable Index [%d] out of range [%d] - %d.%d(%d,%d)", pending.index, pending.length, shown, id, id,
                arrayIndex);
    return true;
}

// Every path returns false, so a reader can end with `return ReportReadFailure(...)`. The order
// runs from the most specific cause to the least: a pending index error, then the no-instance
// flag, then the general message.
bool ReportReadFailure(int32_t target, int32_t id, int32_t arrayIndex) {
    if (ReportIndexError(target, id, arrayIndex)) return false;
    if (Code_State().noInstance) {
        ReportError("Unable to find any instance for object index '%d' name '%s'", target,
                    ObjectNameOr(target, "<undefined>"));
        return false;
    }
    // A self target is shown as the running instance's id, which says more than -1. Other targets
    // are shown as they came in.
    const int32_t shown = target == VARIABLE_TARGET_SELF && InterpreterSelf() != nullptr ? InterpreterSelfId() : target;
    ReportError("Variable Get %d (%d, %d)", shown, id, arrayIndex);
    return false;
}

// Raw store into an instance's own slot: no builtin setter, no prototype.
void RawStore(CInstance* instance, int32_t id, int32_t arrayIndex, RValue* value) {
    GCContextScope context(instance);
    // Creates the slot when the instance lacks the variable. If no slot comes back, the value is
    // dropped without a message.
    RValue* slot = instance->GetOrCreateVar(id);
    if (slot != nullptr) Array_SetIndexed(slot, value, instance, arrayIndex);
}

}  // namespace

// --- the calling interface's view -----------------------------------------------------------

bool Variable_GetForCalls(int32_t target, int32_t id, int32_t arrayIndex, RValue* out) {
    if (target == VARIABLE_TARGET_GLOBAL) {
        // The global path does not go through the routine that resets this flag, so it is reset
        // here; otherwise Variable_NoInstanceFlag could still answer for an earlier access.
        Code_State().noInstance = false;
        // Preset so that the kind test below has a defined value to look at even when the global
        // read writes nothing.
        RValue_InitUnset(out);
        // A global that was never set is a failed read, reported by the caller.
        return Variable_GetGlobal(id, arrayIndex, out) && RValue_Kind(out) != VALUE_UNSET;
    }
    return Variable_GetByTargetNoError(target, id, arrayIndex, out);
}

// True when the target is one this layer handles (it stored, or reported, or
// had nothing to do by its rules); false leaves the report to the caller.
bool Variable_SetForCalls(int32_t target, int32_t id, int32_t arrayIndex, const RValue* value) {
    auto* source = const_cast<RValue*>(value);
    if (target == VARIABLE_TARGET_GLOBAL) return Variable_SetGlobal(id, arrayIndex, source);
    const bool stored = Variable_SetByTarget(target, id, arrayIndex, source);
    // A false from Variable_SetByTarget is not passed on for these targets, since it has already
    // reported or skipped the instance by rule. A store to 100005 when that instance is destroyed
    // thus answers true, while -1, -2 and -4 answer false and are left to the caller to report.
    return stored || target == VARIABLE_TARGET_ALL || target >= 0;
}

const char* Variable_ObjectName(int32_t objectIndex) { return ObjectNameOr(objectIndex, nullptr); }
int32_t Variable_InterpreterSelfId() { return InterpreterSelfId(); }

bool Variable_NoInstanceFlag() { return Code_State().noInstance; }
void Variable_SetNoInstanceFlag(bool set) { Code_State().noInstance = set; }

// --- reads ---------------------------------------------------------------------------------

bool Variable_GetByTargetNoError(int32_t target, int32_t id, int32_t arrayIndex, RValue* result, bool prepareWrite,
                                 bool grow) {
    Code_State().noInstance = false;
    // Stays null for self, other, noone and global, which this routine does not resolve; they end
    // at the flag below like an instance that was not found.
    CInstance* instance = nullptr;
    if (target == VARIABLE_TARGET_ALL) {
        instance = FirstInRoom();
    } else if (IsObjectIndex(target)) {
        return Variable_GetFirstOfObject(target, id, arrayIndex, result, prepareWrite, grow);
    } else if (IsInstanceId(target)) {
        instance = FindInstance(target);
        if (!TakesPartById(instance)) instance = nullptr;
    }
    // A false from here leaves the no-instance flag clear, unless the object read sets it itself.
    // That is how a caller tells a failed read on a found instance from a missing instance.
    if (instance != nullptr) return Variable_GetOnObject(instance, id, arrayIndex, result, prepareWrite, grow);
    Code_State().noInstance = true;
    return false;
}

// Sets the no-instance flag but does not clear it. A caller that comes here directly and wants to
// read the flag must clear it first, as Variable_GetByTargetNoError does.
bool Variable_GetFirstOfObject(int32_t objectIndex, int32_t id, int32_t arrayIndex, RValue* result,
                               bool prepareWrite, bool grow) {
    if (CInstance* instance = FirstOfObject(objectIndex))
        return Variable_GetOnObject(instance, id, arrayIndex, result, prepareWrite, grow);
    Code_State().noInstance = true;
    return false;
}

bool Variable_GetFirstOfObjectOrNone(int32_t objectIndex, int32_t id, int32_t arrayIndex, RValue* result,
                                     bool prepareWrite, bool grow) {
    if (CInstance* instance = FirstOfObject(objectIndex))
        return Variable_GetOnObject(instance, id, arrayIndex, result, prepareWrite, grow);
    // True means there is nothing to report, not that a value was read. The caller has to
    // initialise result beforehand, or it will read whatever was there.
    return true;
}

// Branches that succeed return at once; a failed read falls out of the chain to the shared report
// at the end. Self (-1) and other (-2) match no branch and go straight to that report, so they
// must be resolved to an id before the call.
bool Variable_GetByTarget(int32_t target, int32_t id, int32_t arrayIndex, RValue* result, bool prepareWrite,
                          bool grow) {
    ClearErrorState();
    if (target == VARIABLE_TARGET_ALL) {
        // Without a room the read fails silently; with a room but no taking-part instance it falls
        // through to the report.
        if (!RoomExists()) return false;
        if (CInstance* instance = FirstInRoom())
            return Variable_GetOnObject(instance, id, arrayIndex, result, prepareWrite, grow);
    } else if (target == VARIABLE_TARGET_GLOBAL) {
        ZMObjectBase* global = GC_GetGlobalObject();
        if (global != nullptr && Variable_GetOnObject(global, id, arrayIndex, result, prepareWrite, grow)) return true;
    } else if (IsObjectIndex(target)) {
        if (Variable_GetFirstOfObjectOrNone(target, id, arrayIndex, result, prepareWrite, grow)) return true;
    } else if (IsInstanceId(target)) {
        CInstance* instance = FindInstance(target);
        // An unknown id and a destroyed instance are both treated as nothing to read, not as an
        // error.
        if (!TakesPartById(instance)) return true;
        if (Variable_GetOnObject(instance, id, arrayIndex, result, prepareWrite, grow)) return true;
    } else if (target == VARIABLE_TARGET_NOONE) {
        RValue_InitUndefined(result);
        return true;
    }
    return ReportReadFailure(target, id, arrayIndex);
}

bool Variable_GetByValue(const RValue* target, int32_t id, int32_t arrayIndex, RValue* result, bool prepareWrite,
                         bool grow) {
    ClearErrorState();
    int32_t shown = -1;
    ZMObjectBase* object = nullptr;
    if (RValue_Kind(target) == VALUE_OBJECT) {
        object = target->obj;
        // An instance is shown in messages by its object index; a struct keeps the -1.
        if (object != nullptr && object->m_kind == OBJECT_KIND_INSTANCE)
            shown = static_cast<CInstance*>(object)->m_objectIndex;
        if (Variable_GetOnObject(object, id, arrayIndex, result, prepareWrite, grow)) return true;
    } else {
        shown = RValue_ToInt32(target);
        // The nested call clears the error state again and normally reports its own failure. It
        // also returns false without a message when the target is all and there is no room; the
        // code below then supplies one.
        if (Variable_GetByTarget(shown, id, arrayIndex, result, prepareWrite, grow)) return true;
    }
    if (ReportIndexError(shown, id, arrayIndex)) return false;
    if (Code_State().noInstance) {
        ReportError("Unable to find any instance for object index '%d' name '%s'", shown,
                    ObjectNameOr(shown, "<undefined>"));
        return false;
    }
    const void* shownObject = object != nullptr ? object : static_cast<const void*>(InterpreterSelf());
    ReportError("Unable to get variable %s from object %p\n", Variable_GetName(nullptr, id), shownObject);
    return false;
}

bool Variable_GetByValueSelfOther(const RValue* target, int32_t id, int32_t arrayIndex, RValue* result,
                                  ZMObjectBase* self, ZMObjectBase* other) {
    if (IsNumberLike(target)) {
        // Self and other are replaced by their instance ids because the routines that take a
        // target id do not know the caller's pair. With other's id 100004, a target of -2 is read
        // as 100004.
        int32_t t = RValue_ToInt32(target);
        if (t == VARIABLE_TARGET_SELF) {
            t = Instance_GetId(self);
        } else if (t == VARIABLE_TARGET_OTHER) {
            t = Instance_GetId(other);
        }
        return Variable_GetOrReport(t, id, arrayIndex, result);
    }
    // A failed read on an object value is returned as plain false; only the numeric path goes
    // through Variable_GetOrReport.
    if (RValue_Kind(target) == VALUE_OBJECT) return Variable_GetOnObject(target->obj, id, arrayIndex, result, false, false);
    return false;
}

// --- writes ----------------------------------------------------------------------------------

bool Variable_SetByTarget(int32_t target, int32_t id, int32_t arrayIndex, RValue* value) {
    // Only the last store decides the result. If the first of three instances refuses the value
    // and the third accepts it, the answer is true.
    bool last = false;
    if (target == VARIABLE_TARGET_ALL) {
        if (!RoomExists()) return false;
        const std::vector<CInstance*> targets = CollectRoom();
        if (targets.empty()) {
            ReportError("Unable to find any instance for object index '%d'", VARIABLE_TARGET_ALL);
            return false;
        }
        for (CInstance* instance : targets) last = Variable_SetOnObject(instance, id, arrayIndex, value);
        return last;
    }
    if (IsInstanceId(target)) {
        CInstance* instance = FindInstance(target);
        if (instance == nullptr) {
            ReportError("Unable to find any instance for object index '%d'", target);
            return false;
        }
        // The instance exists but is destroyed, so the store is skipped silently; only an id that
        // finds nothing is reported.
        if (!TakesPartById(instance)) return false;
        return Variable_SetOnObject(instance, id, arrayIndex, value);
    }
    if (IsObjectIndex(target)) {
        std::vector<CInstance*> targets;
        const bool found = CollectObject(target, &targets);
        // Stores come before the report, but the two do not mix: when found is false, targets is
        // empty and this loop does nothing.
        for (CInstance* instance : targets) last = Variable_SetOnObject(instance, id, arrayIndex, value);
        if (!found)
            ReportError("Unable to find any instance for object index '%d' name '%s'", target,
                        ObjectNameOr(target, "(null)"));
        return last;
    }
    // Self, other, noone and global end here unreported. Global stores have to be routed to
    // Variable_SetGlobal beforehand, as Variable_SetForCalls does.
    return false;
}

bool Variable_SetByValue(const RValue* target, int32_t id, int32_t arrayIndex, RValue* value) {
    if (IsNumberLike(target)) return Variable_SetByTarget(RValue_ToInt32(target), id, arrayIndex, value);
    if (RValue_Kind(target) == VALUE_OBJECT) return Variable_SetOnObject(target->obj, id, arrayIndex, value);
    return false;
}

// True says that the kind of target is handled, not that anything was stored: an empty room or an
// unknown id gives true as well.
bool Variable_SetByTargetNoError(int32_t target, int32_t id, int32_t arrayIndex, RValue* value) {
    if (target == VARIABLE_TARGET_ALL) {
        for (CInstance* instance : CollectRoom()) RawStore(instance, id, arrayIndex, value);
        return true;
    }
    if (IsInstanceId(target)) {
        CInstance* instance = FindInstance(target);
        if (TakesPartById(instance)) RawStore(instance, id, arrayIndex, value);
        return true;
    }
    if (IsObjectIndex(target)) {
        std::vector<CInstance*> targets;
        // The found result is ignored since no message is given here; an empty vector simply
        // stores nothing.
        CollectObject(target, &targets);
        for (CInstance* instance : targets) RawStore(instance, id, arrayIndex, value);
        return true;
    }
    return false;
}

// Unlike Variable_SetByValue there is no IsNumberLike test: whatever is not an object goes through
// RValue_ToInt32. The two paths also store differently, as only the object path goes through
// Variable_SetOnObject.
bool Variable_SetByValueNoError(const RValue* target, int32_t id, int32_t arrayIndex, RValue* value) {
    if (RValue_Kind(target) == VALUE_OBJECT) return Variable_SetOnObject(target->obj, id, arrayIndex, value);
    return Variable_SetByTargetNoError(RValue_ToInt32(target), id, arrayIndex, value);
}
