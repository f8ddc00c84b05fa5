// Shared pieces of the interpreter's operator, comparison and conversion handlers.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/code/bytecode.h"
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

// A real divisor of mod smaller than this in magnitude is a divide by zero.
inline constexpr double kModZeroDivisor = 1e-10;

// Truncates towards zero; NaN and values outside the 64-bit range give INT64_MIN.
int64_t VM_TruncToInt64(double d);
// x / y with INT64_MIN / -1 wrapping (y must not be 0).
int64_t VM_DivInt64(int64_t x, int64_t y);
// Pushes a result: a variable when an operand was one, else a raw item. A
// string result's reference moves onto the stack.
void VM_PushOperand(VMExecFrame* frame, const VMOperand& result);

// Comparison kinds of `set` that follow the script-language rules.
constexpr uint32_t VM_CMP_SCRIPT_LT = 7;
constexpr uint32_t VM_CMP_SCRIPT_GT = 8;
constexpr uint32_t VM_CMP_SCRIPT_LE = 9;
constexpr uint32_t VM_CMP_SCRIPT_GE = 10;
constexpr uint32_t VM_CMP_SCRIPT_IN = 11;
constexpr uint32_t VM_CMP_SCRIPT_EQ = 12;
constexpr uint32_t VM_CMP_SCRIPT_NE = 13;
constexpr uint32_t VM_CMP_SCRIPT_STRICT_EQ = 14;
constexpr uint32_t VM_CMP_SCRIPT_STRICT_NE = 15;

// The script-language rules of the operator instructions, for words whose
// mode bits choose them (vm_ops_script.cpp: two-operand operators, neg and
// not; vm_ops_script_compare.cpp: set kinds 7-15, conv with mode bit 8 or 9).
// Pop the operands and push the result; false when the run stopped (an
// error was reported or thrown).
bool VM_ScriptBinary(uint32_t word, VMExecFrame* frame);
bool VM_ScriptUnary(uint32_t word, VMExecFrame* frame);
bool VM_ScriptSet(uint32_t word, VMExecFrame* frame);
bool VM_ScriptConv(uint32_t word, VMExecFrame* frame);

// Whether a difference d passes comparison `kind` (VM_CMP_*) within eps.
inline bool VM_TestDifference(uint32_t kind, double d, double eps) {
    switch (kind) {
        case VM_CMP_LT: return d < -eps;
        case VM_CMP_LE: return d <= eps;
        case VM_CMP_EQ: return -eps <= d && d <= eps;
        case VM_CMP_NE: return d < -eps || d > eps;
        case VM_CMP_GE: return d >= -eps;
        case VM_CMP_GT: return d > eps;
        default: return false;
    }
}

// Two reals compared as `set` compares them: equal infinities are equal and
// two NaNs are apart by more than eps.
inline bool VM_CompareReals(uint32_t kind, double x, double y, double eps) {
    double d = x - y;
    if (std::isnan(d)) {
        if (std::isinf(x) && std::isinf(y)) d = 0;
        else if (std::isnan(x) && std::isnan(y)) d = 2 * eps;
    }
    return VM_TestDifference(kind, d, eps);
}
