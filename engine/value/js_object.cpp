// Object model: shared prototypes, construction of structs and native
// function objects, and member reads along the prototype chain.
#include "engine/value/js_object.h"

#include <cstring>

#include "engine/value/gc.h"
#include "engine/value/gc_barrier_inline.h"
#include "engine/value/js_call.h"
#include "engine/value/object_base.h"
#include "engine/value/property.h"
#include "engine/value/text.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Longest prototype chain followed; a longer one is a cycle.
constexpr int kMaxChain = 100000;

// Class names are kept as pointers to static text, so objects do not own them. They are compared
// by content elsewhere, as in HasClass of the member-write code.
const char kObjectClass[] = "Object";
const char kFunctionClass[] = "Function";

ValueState::ObjectModel& Model() { return Value_State().objectModel; }

// A shared prototype is a collector root. GC_FreeAll (shut-down, tests) frees
// every root, so the pointer is trusted only while the root epoch is the one
// it was made in (slot compaction may move it meanwhile).
ZMObjectBase* RootGet(const ValueState::Root& root) {
    // A null result makes the getters below build a new prototype, which is how the model recovers
    // after the roots were freed.
    if (!root.object || root.epoch != GC_RootEpoch()) return nullptr;
    return root.object;
}
void RootSet(ValueState::Root* root, ZMObjectBase* obj) {
    root->object = obj;
    root->epoch = GC_RootEpoch();
}

// The native body behind the "toString" member of the object prototype.
BUILTIN(ObjectToStringRoutine) {
    F_JS_Object_ToString(result, self);
}

// Sets the three hooks whether or not the object model is on; JS_SetDefaultHooks is the variant
// that looks at the switch.
void SetDefaultHooks(ZMObjectBase* obj) {
    obj->m_getOwnProperty = JS_DefaultGetOwnProperty;
    obj->m_deleteProperty = JS_DefaultDeleteProperty;
    obj->m_defineOwnProperty = JS_DefaultDefineOwnProperty;
}

// Stores `value` (kind 6) as a member with the given flags.
void StoreObjectMember(ZMObjectBase* holder, const char* name, ZMObjectBase* value, uint32_t flags) {
    RValue* slot = holder->GetOwnVarRef(Variable_GetId(holder, name));
    // The slot may already hold a value, which is released before the pointer is overwritten.
    RValue_FreeIfNeeded(slot);
    slot->obj = value;
    slot->flags = flags;
    // The kind is written after the pointer and flags, so the slot is not marked as an object
    // before its pointer is in place.
    slot->kind = VALUE_OBJECT;
    // The collector is told about the new reference once the slot holds it.
    ZMObjectBase_NoteHeld(value);
    GC_WriteBarrier(holder, value);
}

ZMObjectBase* MakeObjectPrototype() {
    ZMObjectBase* proto = ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_NATIVE_PROTOTYPE, false);
    proto->m_class = kObjectClass;
    proto->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    // The object prototype ends the chain, so walks over m_prototype stop here.
    proto->m_prototype = nullptr;
    proto->m_getOwnProperty = JS_DefaultGetOwnProperty;
    proto->m_defineOwnProperty = JS_DefaultDefineOwnProperty;
    GC_AddRoot(proto);
    // This must come before the toString function is made. Creating a function asks for the
    // function prototype, which asks for the object prototype; without the record that request
    // would start building another one, without end.
    RootSet(&Model().objectPrototype, proto);
    ZMObjectBase* toString = JS_CreateNativeFunction(ObjectToStringRoutine, 0, false);
    StoreObjectMember(proto, "toString", toString, VALUE_FLAG_CONFIGURABLE | VALUE_FLAG_WRITABLE);
    return proto;
}

ZMObjectBase* MakeFunctionPrototype() {
    ZMObjectBase* proto = ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_NATIVE_PROTOTYPE, false);
    proto->m_class = kFunctionClass;
    proto->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    proto->m_getOwnProperty = JS_DefaultGetOwnProperty;
    GC_AddRoot(proto);
    // Recorded before the object prototype is requested, for the same reason: building that one
    // creates a native function, which needs this prototype and must find it already there.
    RootSet(&Model().functionPrototype, proto);
    // When the function prototype is asked for first, this call builds the object prototype, whose
    // toString function then links back to `proto`.
    proto->m_prototype = JS_GetObjectPrototype();
    GC_WriteBarrier(proto, proto->m_prototype);
    return proto;
}

// The nearest hook on the chain is used, so an object without one takes its prototype's. Null
// means that neither the object nor anything above it has a hook.
ObjectGetOwnPropertyHook GetOwnHookOf(ZMObjectBase* obj) {
    int depth = 0;
    for (ZMObjectBase* o = obj; o && depth < kMaxChain; o = o->m_prototype, ++depth)
        if (o->m_getOwnProperty) return o->m_getOwnProperty;
    return nullptr;
}

}  // namespace

void JS_CallToStringMember(ZMObjectBase* object, RValue* result) {
    RValue member;
    // This lookup runs getters and gives a retained value, so `member` is released at the end
    // whatever its kind.
    JS_GetValueDeref(object, &member, "toString");
    // When there is no callable toString, `result` is left as it was, so the caller must have
    // initialised it.
    if ((member.kind & KIND_MASK) == VALUE_OBJECT && ZMObjectBase_IsMethod(member.obj))
        JS_CallMethod(object, object, result, member.obj, 0, nullptr);
    RValue_FreeIfNeeded(&member);
}

void JS_CallDisposeMember(ZMObjectBase* obj) {
    RValue member;
    JS_GetValueDeref(obj, &member, "dispose");
    if ((member.kind & KIND_MASK) == VALUE_OBJECT && ZMObjectBase_IsMethod(member.obj)) {
        // The return value of dispose is not used, but it may own something and has to be
        // released. An object without a callable dispose is left alone.
        RValue result;
        RValue_InitUndefined(&result);
        JS_CallMethod(obj, obj, &result, member.obj, 0, nullptr);
        RValue_FreeIfNeeded(&result);
    }
    RValue_FreeIfNeeded(&member);
}

void JS_InitObjectModel() { Model().on = true; }

bool JS_ObjectModelOn() { return Model().on; }
void JS_SetObjectModelOn(bool on) { Model().on = on; }

// With the model off the hooks are cleared to null, so hooks the object had before do not remain.
void JS_SetDefaultHooks(ZMObjectBase* object) {
    const bool on = Model().on;
    object->m_getOwnProperty = on ? JS_DefaultGetOwnProperty : nullptr;
    object->m_deleteProperty = on ? JS_DefaultDeleteProperty : nullptr;
    object->m_defineOwnProperty = on ? JS_DefaultDefineOwnProperty : nullptr;
}

ZMObjectBase* JS_GetObjectPrototype() {
    // The prototype is made on first use and reused while its root epoch is still current.
    if (ZMObjectBase* proto = RootGet(Model().objectPrototype)) return proto;
    return MakeObjectPrototype();
}

ZMObjectBase* JS_GetFunctionPrototype() {
    if (ZMObjectBase* proto = RootGet(Model().functionPrototype)) return proto;
    return MakeFunctionPrototype();
}

void JS_InitObject(ZMObjectBase* object) {
    if (!object) return;
    object->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    // The hooks are set even with the model switched off, since this calls the local helper.
    SetDefaultHooks(object);
    object->m_class = kObjectClass;
    ZMObjectBase* const prototype = JS_GetObjectPrototype();
    object->m_prototype = prototype;
    // The new reference from the object to the shared prototype is reported to the collector after
    // it is stored.
    if (prototype != nullptr) GC_WriteBarrierInline(object, prototype);
}

void JS_NewObject(RValue* value) {
    ZMObjectBase* obj = ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    JS_InitObject(obj);
    // What `value` held is overwritten without a release; JS_NewObjectRoutine frees its result
    // first for that reason.
    value->obj = obj;
    value->flags = 0;
    value->kind = VALUE_OBJECT;
}

BUILTIN(JS_NewObjectRoutine) {
    RValue_FreeIfNeeded(result);
    JS_NewObject(result);
}

ZMObjectBase* JS_CreateNativeFunction(BuiltinRoutine routine, int32_t length, bool constructor) {
    // Fetched before the function object is allocated, so any building of the shared prototypes is
    // finished by then.
    ZMObjectBase* functionPrototype = JS_GetFunctionPrototype();
    CScriptRef* fn = CScriptRef_Create();
    fn->m_prototype = functionPrototype;
    GC_WriteBarrier(fn, functionPrototype);
    fn->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    if (constructor) fn->m_flags |= OBJECT_FLAG_CONSTRUCTOR;
    fn->m_class = kFunctionClass;
    SetDefaultHooks(fn);
    fn->m_callCpp = routine;
    fn->m_hasInstance = JS_FunctionHasInstance;
    // A native constructor builds a plain struct; other native functions get no construct routine.
    fn->m_construct = constructor ? JS_NewObjectRoutine : nullptr;
    // Flags of 0 make "length" read-only, not enumerable and not configurable.
    fn->AddInt("length", length, 0);
    return fn;
}

// Returns 1 for an instance, 0 for none and 2 when the function has no object in slot 0 to compare
// with.
int JS_FunctionHasInstance(ZMObjectBase* function, RValue* value) {
    if (!value || (value->kind & KIND_MASK) != VALUE_OBJECT || !value->obj) return 0;
    RValue* proto = nullptr;
    if (function->m_yyvars && function->m_nvars > 0)
        proto = &function->m_yyvars[0];
    else
        proto = function->FindOwnVar(0);
    if (!proto || (proto->kind & KIND_MASK) != VALUE_OBJECT || !proto->obj) return 2;
    int depth = 0;
    // The walk starts at the value's prototype, not at the value, so an object is not an instance
    // through being that prototype itself.
    for (ZMObjectBase* o = value->obj->m_prototype; o && depth < kMaxChain; o = o->m_prototype, ++depth)
        if (o == proto->obj) return 1;
    return 0;
}

// --- member reads ---------------------------------------------------------------

RValue* JS_FindMember(ZMObjectBase* obj, const char* name) {
    const int32_t id = Variable_FindMemberId(name);
    // A name without a member id cannot match a slot, and the lookup does not create an id for it.
    if (id < 0) return nullptr;
    int depth = 0;
    for (ZMObjectBase* o = obj; o && depth < kMaxChain; o = o->m_prototype, ++depth)
        if (RValue* slot = o->FindOwnVar(id)) return slot;
    return nullptr;
}

void JS_DefaultGetOwnProperty(ZMObjectBase* obj, RValue* out, const char* name) {
    RValue_InitUnset(out);
    if (!obj || !name || !obj->m_yyvarsMap) return;
    const int32_t id = Variable_FindMemberId(name);
    if (id < 0) return;
    // A plain copy with no reference taken: the caller must not free it, and should retain it
    // before doing anything that could change the slot.
    if (RValue* slot = obj->FindOwnVar(id)) *out = *slot;
}

void JS_GetOwnProperty(ZMObjectBase* obj, RValue* out, const char* name) {
    RValue_InitUnset(out);
    if (!obj) return;
    // The hook may come from a prototype but is called with `obj`, so it still looks at the
    // object's own members.
    if (ObjectGetOwnPropertyHook hook = GetOwnHookOf(obj)) hook(obj, out, name);
}

void JS_GetProperty(ZMObjectBase* obj, RValue* out, const char* name) {
    RValue_InitUnset(out);
    int depth = 0;
    for (ZMObjectBase* o = obj; o && depth < kMaxChain; o = o->m_prototype, ++depth) {
        ObjectGetOwnPropertyHook hook = GetOwnHookOf(o);
        // GetOwnHookOf has already searched everything above `o`, so no later object can have a
        // hook either.
        if (!hook) break;
        hook(o, out, name);
        // Undefined is a value and ends the walk; unset alone moves on to the next prototype.
        if ((out->kind & KIND_MASK) != VALUE_UNSET) return;
    }
    RValue_InitUnset(out);
}

void JS_GetValueDeref(ZMObjectBase* obj, RValue* out, const char* name) {
    RValue found;
    JS_GetProperty(obj, &found, name);
    const uint32_t kind = found.kind & KIND_MASK;
    // These two kinds own nothing, so a plain copy is enough.
    if (kind == VALUE_UNSET || kind == VALUE_UNDEFINED) {
        *out = found;
        return;
    }
    if (JS_IsAccessorValue(&found)) {
        // An accessor without a getter reads as undefined.
        RValue_InitUndefined(out);
        RValue* getter = found.obj->FindOwnVar(0);
        // The getter in slot 0 is run with `obj`, the object being read, and not with the
        // prototype that may hold the accessor.
        if (getter && (getter->kind & KIND_MASK) != VALUE_UNSET && (getter->kind & KIND_MASK) != VALUE_UNDEFINED)
            JS_AccessorGet(obj, out, &found);
        return;
    }
    RValue_InitUndefined(out);
    // Takes a reference, unlike JS_GetProperty, so the caller must release `out`.
    RValue_Assign(out, &found);
}

bool JS_HasProperty(ZMObjectBase* obj, const char* name) {
    if (!obj) return false;
    RValue v;
    JS_GetOwnProperty(obj, &v, name);
    // A member holding undefined exists; unset alone means missing.
    if ((v.kind & KIND_MASK) != VALUE_UNSET) return true;
    JS_GetProperty(obj->m_prototype, &v, name);
    return (v.kind & KIND_MASK) != VALUE_UNSET;
}

// Digits only, with no limit on the size: "007" and a thirty-digit name pass, while "", "-1" and
// "1.5" do not. Callers that need an int32 check the range themselves.
bool JS_IsIndexName(const char* name) {
    if (!name || !*name) return false;
    for (const char* c = name; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    return true;
}
