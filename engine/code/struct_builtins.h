// Struct and variable builtins: reaching variables and struct members by name
// or id (variable_instance_get, struct_set, variable_global_exists,
// struct_foreach and their family), statics (static_get, static_set) and the
// deep copy (variable_clone).
//
// Targets: argument 0 of kind 6 names its object directly; any other value is
// read as a number and taken as a with-target of the builtin's self and other
// (-1 self, -2 other, -3 all, an object index, an instance id, -5 global).
// The builtins that want one object take the first object of that target. A
// missing target is not an error: the builtin gives its empty answer.
//
// Member order (names arrays, struct_foreach) is the variable map's slot
// order, not creation order.
//
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/code/function_table.h"

struct RValue;
class ZMObjectBase;

// --- engine routines ------------------------------------------------------------
// The exists test on one object: an instance answers whether reading the
// variable gives a value that is not unset; any other object whether it or an
// object on its prototype chain has an own slot for the name (whatever the
// slot holds). A name never seen gives false.
bool ZMObjectBase_HasVariableNamed(ZMObjectBase* object, const char* name);

// Deep copy of `source` into `result` (an unset or undefined value the caller
// owns). Arrays and structs are copied down to `depth` levels; below that
// they are shared. A value met twice (or a cycle) is copied once. Methods
// bound to a copied struct are re-bound to its copy.
void Variable_CloneDeep(RValue* result, ZMObjectBase* self, ZMObjectBase* other, const RValue* source,
                        int32_t depth);

// A new method object like `method` (function, code, statics, own members)
// bound to `self` (instance creation with a struct of variables re-binds
// the struct's methods this way).
class CScriptRef;
ZMObjectBase* Method_Rebind(const CScriptRef* method, ZMObjectBase* self);

// struct_remove: args[0] the target, args[1] the member name.
void Struct_RemoveMember(ZMObjectBase* self, ZMObjectBase* other, RValue* args);

// Deepest nesting variable_clone copies, whatever depth a script asks for:
// beyond it values are shared, as at depth 0 (keeps the recursion within the
// stack).
constexpr int32_t kVariableCloneMaxDepth = 2048;

// --- builtins -------------------------------------------------------------------
BUILTIN(F_VariableGlobalExists);
BUILTIN(F_VariableGlobalGet);
BUILTIN(F_VariableGlobalSet);
BUILTIN(F_VariableInstanceExists);
BUILTIN(F_VariableInstanceGet);
BUILTIN(F_StructGetFromHash);
BUILTIN(F_VariableInstanceSet);
BUILTIN(F_StructSetFromHash);
BUILTIN(F_VariableStructSetPre);
BUILTIN(F_VariableStructSetPost);
BUILTIN(F_VariableInstanceGetNames);
BUILTIN(F_VariableInstanceNamesCount);
BUILTIN(F_VariableStructRemove);
BUILTIN(F_StructForeach);
BUILTIN(F_VariableGetHash);
BUILTIN(F_VariableClone);
BUILTIN(F_StaticGet);
BUILTIN(F_StaticSet);
// The group's registration, Misc_RegisterVariableBuiltins, is declared in
// engine/code/function_table.h.
