// The interpreter's variable instructions: push of a variable reference,
// push.l / push.g / push.b, pop / popv and dup. Variables are addressed by an
// instance code (from the word, or popped) and a variable id from the
// variable-reference operand; reads and writes go through the variable
// access layers (self, other, global, builtin, target ids and values,
// arguments).
//
// Main thread only.
#pragma once

#include <cstdint>

struct VMExecFrame;
struct RValue;

// Instance codes of a variable reference.
constexpr int32_t VM_INSTANCE_SELF = -1;
constexpr int32_t VM_INSTANCE_OTHER = -2;
constexpr int32_t VM_INSTANCE_ALL = -3;
constexpr int32_t VM_INSTANCE_NOONE = -4;
constexpr int32_t VM_INSTANCE_GLOBAL = -5;
constexpr int32_t VM_INSTANCE_BUILTIN = -6;
constexpr int32_t VM_INSTANCE_LOCAL = -7;
constexpr int32_t VM_INSTANCE_SELF_OR_LOCAL = -8;
constexpr int32_t VM_INSTANCE_STACKTOP = -9;
constexpr int32_t VM_INSTANCE_CONTAINER = -10;
constexpr int32_t VM_INSTANCE_ARGSCOPE = -13;
constexpr int32_t VM_INSTANCE_UNSET = -14;
constexpr int32_t VM_INSTANCE_ARGUMENTS = -15;
constexpr int32_t VM_INSTANCE_STATIC = -16;

// The handler of the interpreter's `variable` hook.
bool VM_DoVariable(uint32_t word, const uint8_t* operand, VMExecFrame* frame);

// push.v / pop.v.v of element `index` of local `id` with the index already
// popped (the interpreter's compact form): the same reads, stores and
// reports as the instructions. The store takes over `value` (left
// undefined). False when an error stopped the run.
bool VM_PushLocalElement(VMExecFrame* frame, int32_t id, int32_t index);
bool VM_StoreLocalElement(VMExecFrame* frame, int32_t id, int32_t index, RValue* value);

// The array, reference and statics sub-operations of the 0xFF family (the
// interpreter's `breakFamily` hook).
bool VM_DoBreakFamily(uint32_t word, const uint8_t* operand, VMExecFrame* frame);

