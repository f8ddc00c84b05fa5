// The object_* builtins and the re-parenting they share with the engine.
#pragma once

#include <cstdint>

// Reference type of object values (object_add answers one).
constexpr int32_t kRefTypeObject = 0x1000000;

// object_set_parent: -1 (or below) clears the parent; a missing parent or a
// cycle is reported and leaves the old parent in force.
void Object_SetParent(int32_t index, int32_t parentIndex);

// Registers the object_* builtins (part of the "Resource.." category).
void Object_RegisterBuiltins();
