// The object model of script values: plain structs and their shared Object
// prototype, native function objects, property objects, the default member
// hooks and member access along the prototype chain.
//
// Members are variable slots keyed by variable id; a slot's flags word holds
// the member attributes (bit 0 enumerable, bit 1 configurable, bit 2
// writable). Operations that look for a hook use the hook of the first object
// of the prototype chain that has one. Main thread only.
#pragma once

#include <cstdint>

#include "engine/value/builtin_routine.h"
#include "engine/value/js_number.h"  // JS_STATUS_*

struct RValue;
class ZMObjectBase;

// Connects the object model to the rest of the engine: the objects the
// object base makes get the Object prototype, property objects and the
// default hooks from now on (JS_ObjectModelOn), and structs render and are
// disposed through their members. Call once at start-up (tests: per fixture).
void JS_InitObjectModel();
// True once JS_InitObjectModel has run. Off, objects are made bare: no
// prototype, no property objects, no member hooks (the collector's tests
// switch it off for their scope).
bool JS_ObjectModelOn();
void JS_SetObjectModelOn(bool on);
// The "toString" member of a struct (along the prototype chain), called with
// the object as self when callable, its result in `result`; and the same for
// its "dispose" member, the result dropped. The method provider's own answers
// (engine/value/method_provider.h).
void JS_CallToStringMember(ZMObjectBase* object, RValue* result);
void JS_CallDisposeMember(ZMObjectBase* object);
// The default member hooks when the model is on; none when it is off.
void JS_SetDefaultHooks(ZMObjectBase* object);

// --- construction ---------------------------------------------------------------
// The shared Object prototype (class "Object", kind 29, member "toString"),
// made on first use and kept as a collector root.
ZMObjectBase* JS_GetObjectPrototype();
// The shared prototype of native function objects.
ZMObjectBase* JS_GetFunctionPrototype();
// Makes `object` a plain struct: extensible, default hooks, class "Object",
// prototype the Object prototype.
void JS_InitObject(ZMObjectBase* object);
// `value` becomes a new plain struct (kind 6). `value` is overwritten, not released.
void JS_NewObject(RValue* value);
// Construct routine of native constructors: the result becomes a new plain struct.
BUILTIN(JS_NewObjectRoutine);
// A new function object around a native routine with member "length"; with
// `constructor` it constructs plain structs with `new`.
ZMObjectBase* JS_CreateNativeFunction(BuiltinRoutine routine, int32_t length, bool constructor);
// Has-instance hook of function objects: 0 not an instance, 1 an instance,
// 2 the function's prototype member (slot 0) is not an object.
int JS_FunctionHasInstance(ZMObjectBase* function, RValue* value);

// --- default hooks -----------------------------------------------------------------
void JS_DefaultGetOwnProperty(ZMObjectBase* obj, RValue* out, const char* name);
void JS_DefaultDeleteProperty(ZMObjectBase* obj, RValue* out, const char* name, bool strict);
bool JS_DefaultDefineOwnProperty(ZMObjectBase* obj, const char* name, RValue* value, bool throwOnError);
// Define status of JS_DefaultDefineOwnProperty: 1 defined; 0 or 2 (= throw x 2) rejected.
int JS_DefineOwnPropertyStatus(ZMObjectBase* obj, const char* name, RValue* value, bool throwOnError);

// --- member access -----------------------------------------------------------------
// `out` receives the member's 16 bytes without a reference (unset when absent).
void JS_GetOwnProperty(ZMObjectBase* obj, RValue* out, const char* name);
void JS_GetProperty(ZMObjectBase* obj, RValue* out, const char* name);
// JS_GetProperty with an accessor pair replaced by its getter's result (a
// value that must be released).
void JS_GetValueDeref(ZMObjectBase* obj, RValue* out, const char* name);
bool JS_HasProperty(ZMObjectBase* obj, const char* name);
bool JS_CanPut(ZMObjectBase* obj, const char* name);
void JS_Put(ZMObjectBase* obj, RValue* value, const char* name, bool throwOnError);
// Array-like objects (class "Array" and "Arguments") keep their elements in
// an array value in member slot 1.
bool JS_ArrayLikeGet(const RValue* value, const RValue* key, RValue* out);
void JS_ArgumentsGetOwnProperty(ZMObjectBase* obj, RValue* out, const char* name);
void JS_ArgumentsPut(ZMObjectBase* obj, RValue* value, const char* name);
void JS_ArrayPut(ZMObjectBase* obj, RValue* value, const char* name);

// A member slot found along the prototype chain by name, or null.
RValue* JS_FindMember(ZMObjectBase* obj, const char* name);
// True when every character of the name is a decimal digit (and there is one).
bool JS_IsIndexName(const char* name);
