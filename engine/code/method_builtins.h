// Method, typeof and weak-reference builtins: making function values from
// scripts, builtins and methods (method), calling one with arguments from an
// array (method_call), taking one apart (method_get_index, method_get_self),
// naming a value's kind (typeof) and weak references (weak_ref_create,
// weak_ref_alive, weak_ref_any_alive). All belong to the "Math.." category.
//
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/code/function_table.h"

struct RValue;
class ZMObjectBase;

// --- registration (called by Math_RegisterBuiltins) -------------------------------
// Registers method, method_call, method_get_index, method_get_self, typeof
// and zmAsm, and installs `method` where the argument readers and the
// calling interface make methods from function indices.
void Method_RegisterBuiltins();
// Registers weak_ref_create, weak_ref_alive and weak_ref_any_alive.
void WeakRef_RegisterBuiltins();

// dest := what method(undefined, index) gives: the cached unbound method of
// a script index, a new function object around a builtin, or undefined.
// dest is overwritten, not released.
void Method_MakeUnbound(RValue* dest, int32_t index);

// --- builtins ----------------------------------------------------------------------
BUILTIN(F_Method);
BUILTIN(F_MethodCall);
BUILTIN(F_MethodGetIndex);
BUILTIN(F_MethodGetSelf);
BUILTIN(F_Typeof);
BUILTIN(F_ZmAsm);
BUILTIN(F_WeakRefCreate);
BUILTIN(F_WeakRefAlive);
BUILTIN(F_WeakRefAnyAlive);
