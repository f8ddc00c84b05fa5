// Calls and exceptions as the object model sees them: calling a method object,
// the accessor pair's getter and setter, and the pending script exception.
//
// Method objects are called through Method_Provider()
// (engine/value/method_provider.h); until the code layer installs its
// provider, native and compiled methods are called directly. A thrown value
// only becomes the pending exception until the runner searches handlers.
#pragma once

#include <cstdint>

struct RValue;
class ZMObjectBase;

// --- method calls ------------------------------------------------------------
// Calls a method object: its bound self replaces self when it has one; 1 when
// `method` is not one, else 0, or 2 when a script exception is pending after
// the call. A method that carries neither a native routine nor a compiled
// function (a bytecode method) needs the code layer's provider; without it
// its result stays undefined.
int JS_CallMethod(ZMObjectBase* self, ZMObjectBase* other, RValue* result, ZMObjectBase* method, int argc,
                  RValue* args);
// The same without the provider: native and compiled methods only.
int JS_CallMethodDirect(ZMObjectBase* self, ZMObjectBase* other, RValue* result, ZMObjectBase* method, int argc,
                        RValue* args);
// The same for a value: 1 when it is not a method object.
int JS_CallMethodValue(ZMObjectBase* self, ZMObjectBase* other, RValue* result, const RValue* callee, int argc,
                       RValue* args);

// Accessor pair (object kind 2): slot 0 the getter, slot 1 the setter, each a
// method. The getter's result goes to `out` (undefined when the getter is
// unset); a missing setter makes the assignment do nothing.
void JS_AccessorGet(ZMObjectBase* self, RValue* out, const RValue* accessor);
void JS_AccessorSet(ZMObjectBase* self, RValue* value, const RValue* accessor);
// A kind-6 value holding an accessor pair.
bool JS_IsAccessorValue(const RValue* v);
// A new accessor pair with the given getter and setter values (either may be
// null for none).
ZMObjectBase* JS_NewAccessorPair(const RValue* getter, const RValue* setter);
// A new plain struct with the text members "name" and "message".
ZMObjectBase* JS_NewPlainError(const char* name, const char* message);

// --- pending exception ---------------------------------------------------------
// The handler search and the error objects of thrown errors come from the
// script runner above (Runner_Provider(), engine/value/runner_provider.h).

// The pending value (unset when none) and flag.
bool JS_ExceptionPending();
const RValue* JS_PendingException();
// The value becomes the pending exception (a retained copy; the previous one
// is released), the flag is set and the handler search runs.
void JS_Throw(const RValue* value);
// As JS_Throw, without the handler search.
void JS_SetPendingException(const RValue* value);
// Clears the flag and releases the pending value.
void JS_ClearException();
// Throws an error object named "ReferenceError" with the message (made by
// Runner_Provider().CreateError).
void JS_ThrowReferenceError(const char* message);
// Throws an error object named "TypeError" with the message (a value that
// cannot be converted as an operator needs).
void JS_ThrowTypeError(const char* message);
// ReportError with up to three arguments, then 0.
int ReportErrorPassThrough(const char* format, ...) __attribute__((format(printf, 1, 2)));
