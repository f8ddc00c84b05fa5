// Struct and variable builtins: globals, members by name and id, names,
// removal, struct_foreach, variable_get_hash, statics, the deep copy and
// their registration.
#include "engine/code/struct_builtins.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/function_table.h"
#include "engine/code/globals.h"
#include "engine/code/method.h"
#include "engine/code/script_value.h"
#include "engine/core/error.h"
#include "engine/memory/hash_map.h"
#include "engine/memory/value_slot_pool.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/var_removal.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Reads, writes, lists, removes and deep-copies variables of structs, instances and the global
// object for scripts. A member builtin sets its result first, checks the argument count, lets
// ResolveTarget find the object and turns the name into an id, after which the Variable_ routines
// do the access. Reads go through LookupId, so asking for an unknown name registers nothing, while
// writes go through CreateId. The clone routines recurse through CloneValue and share one
// CloneContext, whose memo keeps shared and cyclic references in shape.
// Misc_RegisterVariableBuiltins binds the builtins to their script names.
constexpr int32_t kTargetGlobal = -5;
// Instances that a with-walk skips: destroyed, deactivated, destroyed under rollback.
constexpr uint32_t kInstanceExcluded = 0x100003;
// Prototype chains longer than this are taken as broken (a cycle).
constexpr int kMaxPrototypeChain = 10000;
constexpr const char kDisposeName[] = "@@Dispose@@";

// The builtin's name for messages: the entry being run, else `fallback`.
const char* BuiltinName(const char* fallback) {
    // Several script names share one function, such as struct_get and variable_instance_get, so
    // the running entry tells which name the script used.
    const RFunction* entry = Function_CurrentBuiltin();
    return entry && entry->name ? entry->name : fallback;
}

// Calls may pass fewer arguments than registered: report and refuse.
bool HasArgs(int argc, int needed, const char* name) {
    if (argc >= needed) return true;
    // The report may return, so callers must leave on false before they read an argument past
    // argc.
    ReportError("%s :: takes %d arguments", BuiltinName(name), needed);
    return false;
}

// Builtin indexes and user ids share one number space, split at kVariableUserIdBase. The -1 of an
// unknown name is not a builtin index.
bool IsBuiltinIndex(int32_t id) { return id >= 0 && id < kVariableUserIdBase; }

// Lookup: the builtin index of a builtin variable's name, else the name
// map's id; -1 for a name never seen.
int32_t LookupId(const char* name) { return name ? Variable_FindMemberId(name) : -1; }

// Create: as lookup, but a new name gets a new id.
int32_t CreateId(const char* name) {
    if (!name) return -1;
    // The lookup comes first so that a builtin variable's name keeps its builtin index instead of
    // getting a user id of its own.
    const int32_t id = Variable_FindMemberId(name);
    return id >= 0 ? id : Variable_GetId(nullptr, name);
}

bool IsInstance(const ZMObjectBase* obj) { return obj && obj->m_kind == OBJECT_KIND_INSTANCE; }

bool TakesPart(ZMObjectBase* obj) {
    // One set bit of the mask is enough to leave an instance out. Structs and other objects have
    // no such flags and take part.
    return !IsInstance(obj) || (static_cast<CInstance*>(obj)->m_instanceFlags & kInstanceExcluded) == 0;
}

// The object a target argument names: a kind-6 value's object, the global
// object for -5, else the first object of the with-target.
ZMObjectBase* ResolveTarget(ZMObjectBase* self, ZMObjectBase* other, RValue* args, int position) {
    // An object value is returned as it is, even with a null pointer, so callers test the result
    // for null before using it.
    if (RValue_Kind(&args[position]) == VALUE_OBJECT) return args[position].obj;
    const int32_t id = Arg_GetInt32(args, position);
    if (id == kTargetGlobal) return GC_GetGlobalObject();
    return WithIterator_FirstTarget(self, other, id);
}

// A with-walk over a numeric target, ended on every path.
class WithWalk {
public:
    WithWalk(ZMObjectBase* self, ZMObjectBase* other, int32_t target) : m_self(self), m_other(other) {
        RValue value;
        RValue_InitReal(&value, target);
        // With_Begin and With_Next move the walk through pointers to these members, so the walk
        // works on its own copies and the builtin's self and other stay as they were.
        m_count = With_Begin(&m_state, &m_self, &m_other, &value);
    }
    ~WithWalk() { With_End(&m_state, &m_self, &m_other); }
    WithWalk(const WithWalk&) = delete;
    WithWalk& operator=(const WithWalk&) = delete;

    // Calls fn(object) for each object until it returns true; true then.
    template <class F>
    bool Any(F&& fn) {
        if (m_count <= 0) return false;
        // With_Begin has already put the first object in m_self, so it is visited before With_Next
        // is asked for another.
        do {
            if (m_self && fn(m_self)) return true;
        } while (With_Next(&m_state, &m_self));
        return false;
    }

private:
    WithState m_state{};
    ZMObjectBase* m_self;
    ZMObjectBase* m_other;
    int32_t m_count = 0;
};

// An own slot for the id: a direct slot that holds something, else the map's.
RValue* OwnSlot(ZMObjectBase* obj, int32_t id) {
    // The sign test comes before the unsigned comparison with the capacity. A direct slot that is
    // unset does not end the search, as the id may still be in the map; the result is null when
    // FindOwnVar finds nothing either.
    if (obj->m_yyvars && id >= 0 && static_cast<uint32_t>(id) < obj->m_capacity &&
        RValue_Kind(&obj->m_yyvars[id]) != VALUE_UNSET) {
        return &obj->m_yyvars[id];
    }
    return obj->FindOwnVar(id);
}

// Reads variable `id` of `obj`; true when it gives a value that is not unset.
bool ReadsSet(ZMObjectBase* obj, int32_t id) {
    CValue value;
    const bool ok = Variable_GetOnObject(obj, id, ARRAY_INDEX_NONE, value.raw());
    // A variable that holds undefined counts as existing; a failed read or an unset value does
    // not.
    return ok && value.kind() != VALUE_UNSET;
}

void SetArrayResult(RValue* result, RefArray* array) {
    // The old value is released first, because the plain field writes below would overwrite it and
    // lose its reference.
    RValue_FreeIfNeeded(result);
    result->arr = array;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
}

void SetObjectResult(RValue* result, ZMObjectBase* obj) {
    RValue_FreeIfNeeded(result);
    // A null object becomes undefined, so scripts do not receive an object value with nothing
    // behind it.
    if (!obj) {
        RValue_InitUndefined(result);
        return;
    }
    result->obj = obj;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
    ZMObjectBase_NoteHeld(obj);
}

void UnsetToUndefined(RValue* result) {
    if (RValue_Kind(result) == VALUE_UNSET) RValue_InitUndefined(result);
}

// Reports internal names ("@@...") as the set builtins do; the write goes on
// when the report returns.
void CheckInternalName(const char* name) {
    if (name && name[0] == '@' && name[1] == '@') {
        ReportError("illegal to use internal names (names that start with @@)");
    }
}

bool IsPlainPathId(ZMObjectBase* target, int32_t id) {
    // For StoreMember, the global object and the ids up to the instance builtins' end are left to
    // Variable_SetOnObject; other members are written straight into their own slot.
    return target != GC_GetGlobalObject() && id > BuiltinVariable_GetInstanceEnd();
}

// True when `start` or an object on its prototype chain is `obj`.
bool ChainContains(ZMObjectBase* start, ZMObjectBase* obj) {
    int steps = 0;
    for (ZMObjectBase* p = start; p; p = p->m_prototype) {
        // A chain too long to follow counts as containing `obj`, so static_set refuses it and a
        // cycle cannot keep this loop running.
        if (p == obj || ++steps > kMaxPrototypeChain) return true;
    }
    return false;
}

// Ids of an object's variable map in slot order.
std::vector<int32_t> MapIds(const ZMObjectBase* obj) {
    // The ids are copied out so that callers can run scripts while they go through them. The map
    // may change meanwhile, so each id must be looked up again before its value is used.
    std::vector<int32_t> ids;
    const CVarMap* map = obj->m_yyvarsMap;
    if (!map) return ids;
    ids.reserve(static_cast<size_t>(map->Count()));
    map->ForEach([&ids](const CVarMap::Element& e) { ids.push_back(e.k); });
    return ids;
}

// Keeps an object a collector root for its lifetime (unless it already was one).
class RootScope {
public:
    explicit RootScope(ZMObjectBase* obj) : m_obj(obj) {
        GCObjectContainer* roots = GC_GetRootContainer();
        // The scope removes just the root it added itself. In a struct_foreach nested in another
        // over the same struct, the inner scope adds nothing, so its end does not take away the
        // outer one's protection.
        m_added = obj && !(roots && roots->Contains(obj));
        if (m_added) GC_AddRoot(obj);
    }
    ~RootScope() {
        if (m_added) GC_RemoveRoot(m_obj);
    }
    RootScope(const RootScope&) = delete;
    RootScope& operator=(const RootScope&) = delete;

private:
    ZMObjectBase* m_obj;
    bool m_added = false;
};

}  // namespace

// --- engine routines ------------------------------------------------------------

bool ZMObjectBase_HasVariableNamed(ZMObjectBase* object, const char* name) {
    if (!object) return false;
    const int32_t id = LookupId(name);
    if (id < 0) return false;
    // An instance is asked by reading the variable, so what counts is whether the read gives a
    // value. Other objects are searched for a slot, first their own and then those of their
    // prototypes, for at most kMaxPrototypeChain objects.
    if (IsInstance(object)) return ReadsSet(object, id);
    int steps = 0;
    for (ZMObjectBase* p = object; p && steps < kMaxPrototypeChain; p = p->m_prototype, ++steps) {
        if (OwnSlot(p, id)) return true;
    }
    return false;
}

void Struct_RemoveMember(ZMObjectBase* self, ZMObjectBase* other, RValue* args) {
    const char* name = Arg_GetString(args, 1);
    ZMObjectBase* target = ResolveTarget(self, other, args, 0);
    if (!target || !name) return;
    int32_t id = LookupId(name);
    if (id < 0) return;
    if (ZMObjectBase_RemoveVar(target, id)) return;
    // Nothing was removed under the general id, so the name is looked up once more with the target
    // at hand, and that id is tried if there is one.
    id = Variable_FindIdOf(target, name);
    if (id >= 0) ZMObjectBase_RemoveVar(target, id);
}

// --- globals ---------------------------------------------------------------------

BUILTIN(F_VariableGlobalExists) {
    RValue_InitBool(result, 0);
    if (!HasArgs(argc, 1, "variable_global_exists")) return;
    const int32_t id = LookupId(Arg_GetString(args, 0));
    ZMObjectBase* global = GC_GetGlobalObject();
    if (id < 0 || !global) return;
    // The variable is read rather than just looked for, so a global whose value is unset is
    // reported as missing.
    RValue_InitBool(result, ReadsSet(global, id) ? 1 : 0);
}

BUILTIN(F_VariableGlobalGet) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 1, "variable_global_get")) return;
    const int32_t id = LookupId(Arg_GetString(args, 0));
    ZMObjectBase* global = GC_GetGlobalObject();
    if (id < 0 || !global) return;
    // Instance builtins are not globals, so the result stays undefined for them. Game-wide
    // builtins, from the instance end upwards, are read below like other globals.
    if (IsBuiltinIndex(id) && id < BuiltinVariable_GetInstanceEnd()) return;
    Variable_GetOnObject(global, id, ARRAY_INDEX_NONE, result);
    UnsetToUndefined(result);
}

BUILTIN(F_VariableGlobalSet) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 2, "variable_global_set")) return;
    const char* name = Arg_GetString(args, 0);
    const int32_t found = LookupId(name);
    if (IsBuiltinIndex(found)) {
        // A builtin name: game-wide builtins are plain members of the global
        // object; instance builtins are not globals at all.
        ZMObjectBase* global = GC_GetGlobalObject();
        if (global && found >= BuiltinVariable_GetInstanceEnd()) {
            Variable_SetOnObject(global, found, ARRAY_INDEX_NONE, &args[1]);
        }
        return;
    }
    // Builtin names have returned by now, so `found` is a user id or -1. CreateId can still give
    // -1 for a null name, which the next test catches.
    const int32_t id = found >= 0 ? found : CreateId(name);
    if (id >= 0) Variable_SetGlobal(id, ARRAY_INDEX_NONE, &args[1]);
}

// --- members by name and id -------------------------------------------------------

BUILTIN(F_VariableInstanceExists) {
    RValue_InitBool(result, 0);
    if (!HasArgs(argc, 2, "variable_instance_exists")) return;
    const char* name = Arg_GetString(args, 1);
    bool found = false;
    if (RValue_Kind(&args[0]) == VALUE_OBJECT) {
        found = ZMObjectBase_HasVariableNamed(args[0].obj, name);
    } else {
        const int32_t target = Arg_GetInt32(args, 0);
        // The global object is not an instance to walk over, so it is picked out before the
        // with-walk starts.
        if (target == kTargetGlobal) {
            found = ZMObjectBase_HasVariableNamed(GC_GetGlobalObject(), name);
        } else {
            WithWalk walk(self, other, target);
            // One match is enough: if the second of three instances has the variable, the third is
            // not asked. Excluded instances are passed over before their variables are looked at.
            found = walk.Any([name](ZMObjectBase* obj) { return TakesPart(obj) && ZMObjectBase_HasVariableNamed(obj, name); });
        }
    }
    RValue_InitBool(result, found ? 1 : 0);
}

BUILTIN(F_VariableInstanceGet) {
    // The result starts as unset and is turned to undefined at the end, so missing arguments, a
    // missing target, an unknown name and an unset variable all give the script the same answer.
    RValue_InitUnset(result);
    if (HasArgs(argc, 2, "variable_instance_get")) {
        const char* name = Arg_GetString(args, 1);
        if (ZMObjectBase* target = ResolveTarget(self, other, args, 0)) {
            const int32_t id = LookupId(name);
            if (id >= 0) Variable_GetOnObject(target, id, ARRAY_INDEX_NONE, result);
        }
    }
    UnsetToUndefined(result);
}

BUILTIN(F_StructGetFromHash) {
    RValue_InitUnset(result);
    if (HasArgs(argc, 2, "struct_get_from_hash")) {
        ZMObjectBase* target = ResolveTarget(self, other, args, 0);
        // The id is used as it comes, normally from variable_get_hash, so no name lookup takes
        // place here.
        const int32_t id = Arg_GetInt32(args, 1);
        // A failed read may have left something in the result, so it is released before undefined
        // is written over it.
        if (target && !Variable_GetOnObject(target, id, ARRAY_INDEX_NONE, result)) {
            RValue_FreeIfNeeded(result);
            RValue_InitUndefined(result);
        }
    }
    UnsetToUndefined(result);
}

BUILTIN(F_VariableInstanceSet) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 3, "variable_instance_set")) return;
    const char* name = Arg_GetString(args, 1);
    ZMObjectBase* target = ResolveTarget(self, other, args, 0);
    // The name is checked before the target, so an internal name is reported even when there is no
    // object to write to.
    CheckInternalName(name);
    if (!target) return;
    const int32_t id = CreateId(name);
    if (id >= 0) Variable_SetOnObject(target, id, ARRAY_INDEX_NONE, &args[2]);
}

BUILTIN(F_StructSetFromHash) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 3, "struct_set_from_hash")) return;
    ZMObjectBase* target = ResolveTarget(self, other, args, 0);
    const int32_t id = Arg_GetInt32(args, 1);
    // Unlike variable_instance_set, this takes the id without a name and so makes no check for
    // internal names.
    if (target) Variable_SetOnObject(target, id, ARRAY_INDEX_NONE, &args[2]);
}

namespace {

// variable_struct_set_pre / _post: the store, with the value before it in
// `before` when asked for. False without a target.
bool StoreMember(ZMObjectBase* self, ZMObjectBase* other, RValue* args, RValue* before) {
    const char* name = Arg_GetString(args, 1);
    ZMObjectBase* target = ResolveTarget(self, other, args, 0);
    CheckInternalName(name);
    if (!target) return false;
    const int32_t id = CreateId(name);
    if (id < 0) return false;
    if (IsPlainPathId(target, id)) {
        // Own slot only: no prototype, no setter.
        GCContextScope context(target);
        RValue* slot = target->GetOwnVarRef(id);
        if (!slot) return false;
        // The old value has to be copied out here, since the store on the next line replaces it in
        // the same slot.
        if (before) RValue_Copy(before, slot);
        Array_SetIndexed(slot, &args[2], target, ARRAY_INDEX_NONE);
        return true;
    }
    // The read's outcome is not tested: if it fails, the caller's `before` normally keeps the
    // unset value it was given. It must come ahead of the store to see the old value.
    if (before) Variable_GetOnObject(target, id, ARRAY_INDEX_NONE, before);
    Variable_SetOnObject(target, id, ARRAY_INDEX_NONE, &args[2]);
    return true;
}

}  // namespace

BUILTIN(F_VariableStructSetPre) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 3, "variable_struct_set_pre")) return;
    // The result is the value just stored, as with ++x: for a member that holds 5 and is set to 6,
    // this gives 6 and variable_struct_set_post gives 5.
    if (StoreMember(self, other, args, nullptr)) RValue_Copy(result, &args[2]);
}

BUILTIN(F_VariableStructSetPost) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 3, "variable_struct_set_post")) return;
    CValue before;
    RValue_InitUnset(before.raw());
    // The old value is handed to the result after a store; with no target or no id the result
    // stays undefined.
    if (StoreMember(self, other, args, before.raw())) before.releaseInto(result);
}

// --- names ---------------------------------------------------------------------------

BUILTIN(F_VariableInstanceGetNames) {
    RefArray* array = Array_Create();
    // The array goes into the result before anything can return early, so the script gets an empty
    // array when the argument or the target is missing.
    SetArrayResult(result, array);
    if (argc < 1) return;
    ZMObjectBase* target = ResolveTarget(self, other, args, 0);
    if (!target) return;
    std::vector<const char*> names;
    for (int32_t id : MapIds(target)) {
        const char* name = Variable_GetName(nullptr, id);
        // Some ids are left out here, so the names are gathered in a vector first and the array is
        // sized once their number is known.
        if (name && !(name[0] == '<' && name[1] == 'u')) names.push_back(name);
    }
    Array_Resize(array, static_cast<int32_t>(names.size()));
    for (int32_t i = 0; i < array->m_length; ++i) {
        RValue_InitUndefined(&array->m_elements[i]);
        RValue_SetString(&array->m_elements[i], names[static_cast<size_t>(i)]);
    }
}

BUILTIN(F_VariableInstanceNamesCount) {
    RValue_InitReal(result, -1);
    if (!HasArgs(argc, 1, "variable_instance_names_count")) return;
    ZMObjectBase* target = ResolveTarget(self, other, args, 0);
    if (!target) return;
    // An object without a variable map has 0 names, while the -1 set above remains when there is
    // no target.
    RValue_InitReal(result, target->m_yyvarsMap ? target->m_yyvarsMap->Count() : 0);
}

BUILTIN(F_VariableStructRemove) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 2, "variable_struct_remove")) return;
    Struct_RemoveMember(self, other, args);
}

// struct_foreach walks the members present when it starts, in slot order. A
// member the callback removes before its turn is skipped; members the
// callback adds are not visited. Each call gets the member's name and a
// retained copy of its value, and the struct stays a collector root until the
// walk ends.
BUILTIN(F_StructForeach) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 2, "struct_foreach")) return;
    if (RValue_Kind(&args[0]) != VALUE_OBJECT) {
        ReportError("struct_foreach :: argument 0 should be of type struct");
        return;
    }
    ZMObjectBase* target = args[0].obj;
    const RValue* made = Arg_GetMethod(args, 1, self, other);
    if (!made || !target) return;
    // The callback may drop the script's own references to the method or the struct, so the walk
    // holds a copy of both values until it ends.
    const CValue method = CValue::Copy(*made);
    const CValue keepTarget = CValue::Copy(args[0]);
    RootScope root(target);
    for (int32_t id : MapIds(target)) {
        // The slot is found anew for each id, because the previous callback may have removed the
        // member or changed the map.
        RValue** slot = VarMap_Find(target->m_yyvarsMap, id);
        if (!slot || !*slot) continue;
        CValue call[2] = {CValue(Variable_GetName(nullptr, id)), CValue::Copy(**slot)};
        CValue ignored;
        Method_CallValue(self, other, ignored.raw(), method.raw(), 2, call[0].raw());
    }
}

BUILTIN(F_VariableGetHash) {
    RValue_InitReal(result, -1);
    if (!HasArgs(argc, 1, "variable_get_hash")) return;
    const char* name = Arg_GetString(args, 0);
    // A null name and the dispose name keep the -1 set above, and no id is made for either.
    if (!name || std::strcmp(name, kDisposeName) == 0) return;
    // A name not seen before gets its id here, so a script can fetch the hash first and create the
    // member later with struct_set_from_hash.
    RValue_InitReal(result, Variable_GetId(nullptr, name));
}

// --- statics -----------------------------------------------------------------------

BUILTIN(F_StaticGet) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 1, "static_get")) return;
    ZMObjectBase* statics = nullptr;
    ZMObjectBase* obj = RValue_Kind(&args[0]) == VALUE_OBJECT ? args[0].obj : nullptr;
    // An object value with a null pointer ends here with undefined; without this case it would
    // fall through to the last branch and be read as a number.
    if (RValue_Kind(&args[0]) == VALUE_OBJECT && !obj) {
        statics = nullptr;
    } else if (ZMObjectBase_IsMethod(obj)) {
        // A method's statics are its function's, not its "[[Method]]" prototype.
        statics = static_cast<CScriptRef*>(obj)->m_pStaticObject;
    } else if (obj && !IsInstance(obj)) {
        statics = obj->m_prototype;
    } else {
        // Numbers and instances arrive here: the argument is read as an integer and taken as the
        // index whose statics are wanted.
        statics = Code_GetStatics(Arg_GetInt32(args, 0));
    }
    SetObjectResult(result, statics);
}

BUILTIN(F_StaticSet) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 2, "static_set")) return;
    ZMObjectBase* obj = Arg_GetStruct(args, 0);
    ZMObjectBase* statics = Arg_GetStruct(args, 1);
    if (!obj || !statics) return;
    // The search starts at the new statics, since a loop closes if their chain leads back to
    // `obj`. If a's prototype is b, static_set(b, a) finds b on a's chain and is refused.
    if (ChainContains(statics, obj)) {
        ReportError("static_set :: a struct cannot have itself as its static struct");
        return;
    }
    obj->m_prototype = statics;
    // The collector is told of the reference just stored; other places here that store an object
    // in an object's field do the same.
    GC_WriteBarrier(obj, statics);
}

// --- deep copy ---------------------------------------------------------------------

namespace {

// One variable_clone call: the builtin's self and other, and the memo from a
// source array record or object to the copy made for it (the copy's bytes,
// held by the copy being built).
struct CloneContext {
    ZMObjectBase* self;
    ZMObjectBase* other;
    std::unordered_map<const void*, RValue> memo;
};

void CloneValue(CloneContext& context, RValue* result, const RValue* source, int32_t depth);

// Unlike SetObjectResult, this releases nothing, so `v` must not hold a value that needs freeing,
// and `obj` must not be null.
void SetObjectValue(RValue* v, ZMObjectBase* obj) {
    v->obj = obj;
    v->flags = 0;
    v->kind = VALUE_OBJECT;
    ZMObjectBase_NoteHeld(obj);
}

bool IsMethodValue(const RValue* v) { return RValue_Kind(v) == VALUE_OBJECT && ZMObjectBase_IsMethod(v->obj); }

bool IsBoundTo(const CScriptRef* method, const ZMObjectBase* obj) {
    // The objects are compared by identity: a method bound to some other struct, even one with
    // equal members, does not match.
    return RValue_Kind(&method->m_boundThis) == VALUE_OBJECT && method->m_boundThis.obj == obj;
}

// A new method object like `method` (function, code, name, flags, statics,
// construction settings and own members) bound to `self`.
ZMObjectBase* RebindMethod(const CScriptRef* method, ZMObjectBase* self) {
    CScriptRef* fresh = CScriptRef_Create();
    GCContextScope context(fresh);
    fresh->m_class = method->m_class;
    // The method's own flags; the collector's bookkeeping stays the new object's.
    fresh->m_flags = (fresh->m_flags & OBJECT_FLAGS_COLLECTOR) | (method->m_flags & ~OBJECT_FLAGS_COLLECTOR);
    fresh->m_getOwnProperty = method->m_getOwnProperty;
    fresh->m_deleteProperty = method->m_deleteProperty;
    fresh->m_defineOwnProperty = method->m_defineOwnProperty;
    fresh->m_prototype = method->m_prototype;
    // The prototype, the statics, the construction prototype and the bound object are each
    // reported to the collector after the store. An object field added to this copy needs the same
    // step.
    GC_WriteBarrier(fresh, fresh->m_prototype);
    fresh->m_callScript = method->m_callScript;
    fresh->m_callCpp = method->m_callCpp;
    fresh->m_callYYC = method->m_callYYC;
    RValue_Copy(&fresh->m_scope, &method->m_scope);
    fresh->m_pStaticObject = method->m_pStaticObject;
    GC_WriteBarrier(fresh, fresh->m_pStaticObject);
    fresh->m_tag = method->m_tag;
    fresh->m_hasInstance = method->m_hasInstance;
    fresh->m_construct = method->m_construct;
    fresh->m_constructPrototype = method->m_constructPrototype;
    GC_WriteBarrier(fresh, fresh->m_constructPrototype);
    if (const CVarMap* members = method->m_yyvarsMap) {
        members->ForEach([fresh](const CVarMap::Element& e) {
            // Members are copied one level deep with RValue_Copy and not cloned, so a struct held
            // by the method is not duplicated.
            if (RValue* slot = fresh->GetOwnVarRef(e.k)) RValue_Copy(slot, e.v);
        });
    }
    // The source's binding is deliberately not carried over: `self` takes its place, which makes
    // calls through the new method act on the new object.
    SetObjectValue(&fresh->m_boundThis, self);
    GC_WriteBarrier(fresh, self);
    return fresh;
}

void CloneArray(CloneContext& context, RValue* result, const RValue* source, int32_t depth) {
    RefArray* from = source->arr;
    // At depth 0 no new array is made. With depth 1, [[1], [2]] gets a new outer array, while its
    // two inner arrays arrive here with depth 0 and go through RValue_Copy.
    if (depth <= 0 || !from) {
        RValue_Copy(result, source);
        return;
    }
    RefArray* copy = Array_Create();
    copy->m_owner = ArrayOwner_Save();
    SetArrayResult(result, copy);
    // The copy is entered before its elements are cloned. For an array whose element 0 is the
    // array itself, the recursion then finds this entry and puts the copy in its own element 0.
    context.memo.emplace(from, *result);
    // Going from the last index to the first lets the first store bring the copy to its full
    // length, so later stores fall inside it. Three elements are stored in the order 2, 1, 0.
    for (int32_t i = from->m_length - 1; i >= 0; --i) {
        // Scripts run by property setters may shrink the source meanwhile.
        if (i >= from->m_length) continue;
        // The element is held by a copy of its own, since a script run during the recursion may
        // overwrite or drop it in the source.
        const CValue element = CValue::Copy(from->m_elements[i]);
        CValue cloned;
        RValue_InitUnset(cloned.raw());
        CloneValue(context, cloned.raw(), element.raw(), depth - 1);
        Array_SetElement(result, cloned.raw(), context.self, i);
    }
}

void CloneObject(CloneContext& context, RValue* result, const RValue* source, int32_t depth) {
    ZMObjectBase* from = source->obj;
    if (!from) {
        RValue_Copy(result, source);
        return;
    }
    if (from->m_kind == OBJECT_KIND_NATIVE_PROTOTYPE) ReportError("Unable to clone a static structure");
    if (depth <= 0) {
        RValue_Copy(result, source);
        return;
    }
    // The copy is made as a struct whatever kind the source has. Its class and prototype are the
    // source's own, not clones, so both objects share the same statics; the members of the
    // variable map follow below.
    ZMObjectBase* copy = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    JS_InitObject(copy);
    copy->m_class = from->m_class;
    copy->m_prototype = from->m_prototype;
    GC_WriteBarrier(copy, copy->m_prototype);
    SetObjectValue(result, copy);
    // As with arrays, the entry must exist before the members are visited: a child that points
    // back to its parent then receives the new parent instead of starting another copy of it.
    context.memo.emplace(from, *result);
    for (int32_t id : MapIds(from)) {
        // Storing a member may run a setter, which can remove others from the source, so each id
        // is checked again when its turn comes.
        RValue** slot = VarMap_Find(from->m_yyvarsMap, id);
        if (!slot || !*slot) continue;
        CValue member = CValue::Copy(**slot);
        // Methods are not cloned like other objects. The member is first stored as it is; if the
        // method was bound to the source, the slot then gets a new method bound to the copy, so
        // that it does not act on the original. A method bound elsewhere stays unchanged.
        if (IsMethodValue(member.raw())) {
            auto* method = static_cast<CScriptRef*>(member.object());
            if (Variable_SetOnObject(copy, id, ARRAY_INDEX_NONE, member.raw()) &&
                IsBoundTo(method, from)) {
                CValue rebound;
                SetObjectValue(rebound.raw(), RebindMethod(method, copy));
                GCContextScope scope(copy);
                if (RValue* own = copy->FindOwnVar(id)) RValue_Assign(own, rebound.raw());
            }
            continue;
        }
        CValue cloned;
        RValue_InitUnset(cloned.raw());
        // Each array or struct uses up one level, so its members are cloned with one less than the
        // depth it was given.
        CloneValue(context, cloned.raw(), member.raw(), depth - 1);
        Variable_SetOnObject(copy, id, ARRAY_INDEX_NONE, cloned.raw());
    }
}

void CloneValue(CloneContext& context, RValue* result, const RValue* source, int32_t depth) {
    const uint32_t kind = RValue_Kind(source);
    if (kind == VALUE_ARRAY || kind == VALUE_OBJECT) {
        // Arrays and objects are recognised by address, so two members that share one array also
        // share one copy. The memo is asked before the depth is tested: even at depth 0, a
        // reference to something already copied leads to the copy. Null pointers are not looked
        // up.
        const void* key = kind == VALUE_ARRAY ? static_cast<const void*>(source->arr) : source->obj;
        auto found = key ? context.memo.find(key) : context.memo.end();
        if (found != context.memo.end()) {
            RValue_Copy(result, &found->second);
            return;
        }
    }
    switch (kind) {
        case VALUE_UNSET:
            ReportError("STRING argument is unset");
            return;
        case VALUE_REAL:
        case VALUE_STRING:
        case VALUE_PTR:
        case VALUE_UNDEFINED:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_REF:
            // These kinds have no members to go through, so the depth plays no part for them.
            RValue_Copy(result, source);
            return;
        case VALUE_ARRAY:
            CloneArray(context, result, source, depth);
            return;
        case VALUE_OBJECT:
            CloneObject(context, result, source, depth);
            return;
        default:
            return;
    }
}

}  // namespace

void Variable_CloneDeep(RValue* result, ZMObjectBase* self, ZMObjectBase* other, const RValue* source,
                        int32_t depth) {
    // Without a result or a source nothing is touched.
    if (!result || !source) return;
    CloneContext context{self, other, {}};
    // The limit bounds the recursion, since each nested array or struct takes further calls. A
    // negative depth becomes 0, which leaves an array or object to RValue_Copy.
    const int32_t limited = std::clamp(depth, 0, kVariableCloneMaxDepth);
    // The memo never needs more room up front than a few levels' worth.
    context.memo.reserve(static_cast<size_t>(std::min(limited, 1024)));
    CloneValue(context, result, source, limited);
}

BUILTIN(F_VariableClone) {
    RValue_InitUndefined(result);
    if (!HasArgs(argc, 1, "variable_clone")) return;
    // A fractional depth copies as many levels as the next whole number.
    int32_t depth = 128;
    if (argc > 1) {
        const double wanted = Arg_GetReal(args, 1);
        // The range is settled before the cast, because converting NaN or a number too large for
        // int32_t is undefined in C++. A depth of 2.3 becomes 3 and 0.2 becomes 1, while NaN, 0
        // and negative numbers give 0.
        depth = std::isnan(wanted) || wanted <= 0 ? 0
                : wanted >= kVariableCloneMaxDepth ? kVariableCloneMaxDepth
                                                   : static_cast<int32_t>(std::ceil(wanted));
    }
    // The copy is built aside: a report thrown half-way leaves the result alone.
    CValue copy;
    Variable_CloneDeep(copy.raw(), self, other, &args[0], depth);
    copy.releaseInto(result);
}

// --- registration ----------------------------------------------------------------

void Misc_RegisterVariableBuiltins() {
    // The variable_instance_, variable_struct_ and struct_ names share functions, so a change to
    // one function shows under each of its names. The counts should agree with the HasArgs checks;
    // variable_clone accepts a varying number because its depth is optional.
    static const BuiltinEntry kEntries[] = {
        {"variable_global_exists", F_VariableGlobalExists, 1},
        {"variable_global_get", F_VariableGlobalGet, 1},
        {"variable_global_set", F_VariableGlobalSet, 2},
        {"variable_instance_exists", F_VariableInstanceExists, 2},
        {"variable_instance_get", F_VariableInstanceGet, 2},
        {"variable_instance_set", F_VariableInstanceSet, 3},
        {"variable_instance_get_names", F_VariableInstanceGetNames, 1},
        {"variable_instance_names_count", F_VariableInstanceNamesCount, 1},
        {"variable_struct_exists", F_VariableInstanceExists, 2},
        {"variable_struct_get", F_VariableInstanceGet, 2},
        {"variable_struct_set", F_VariableInstanceSet, 3},
        {"variable_struct_set_pre", F_VariableStructSetPre, 3},
        {"variable_struct_set_post", F_VariableStructSetPost, 3},
        {"variable_struct_get_names", F_VariableInstanceGetNames, 1},
        {"variable_struct_names_count", F_VariableInstanceNamesCount, 1},
        {"variable_struct_remove", F_VariableStructRemove, 2},
        {"variable_clone", F_VariableClone, FUNCTION_ARGS_ANY},
        {"variable_get_hash", F_VariableGetHash, 1},
        {"struct_exists", F_VariableInstanceExists, 2},
        {"struct_get", F_VariableInstanceGet, 2},
        {"struct_get_from_hash", F_StructGetFromHash, 2},
        {"struct_set", F_VariableInstanceSet, 3},
        {"struct_set_from_hash", F_StructSetFromHash, 3},
        {"struct_get_names", F_VariableInstanceGetNames, 1},
        {"struct_names_count", F_VariableInstanceNamesCount, 1},
        {"struct_remove", F_VariableStructRemove, 2},
        {"struct_foreach", F_StructForeach, 2},
        {"static_get", F_StaticGet, 1},
        {"static_set", F_StaticSet, 2},
    };
    RegisterBuiltins(kEntries);
}

// Gives code outside this file the same rebinding that variable_clone uses; `method` itself is
// left unchanged.
ZMObjectBase* Method_Rebind(const CScriptRef* method, ZMObjectBase* self) { return RebindMethod(method, self); }
