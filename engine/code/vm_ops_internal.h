// Shared pieces of the interpreter's operator, comparison and conversion handlers.
#pragma once

#include <cstdint>

#include "engine/value/value.h"

struct VMExecFrame;

// Working type of an operand.
enum class VMWork { Real, Int, Long, Bool, String };

struct VMOperand {
    VMWork kind = VMWork::Real;
    bool fromVariable = false;
    double r = 0;
    int32_t i = 0;
    int64_t l = 0;
    const RefString* s = nullptr;  // borrowed operand text
    RefString* owned = nullptr;    // a result text (one reference)
};

// Truncates towards zero; NaN and values outside the 64-bit range give INT64_MIN.
int64_t VM_TruncToInt64(double d);
// x / y with INT64_MIN / -1 wrapping (y must not be 0).
int64_t VM_DivInt64(int64_t x, int64_t y);
// Pushes a result: a variable when an operand was one, else a raw item. A
// string result's reference moves onto the stack.
void VM_PushOperand(VMExecFrame* frame, const VMOperand& result);
// Passes an instruction in a script-rule mode to its hook (or reports it).
bool VM_RunScriptRule(uint32_t word, VMExecFrame* frame, const char* name);
