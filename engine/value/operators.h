// Arithmetic and comparison of script values as compiled code calls them.
//
// Kind rules: integers stay integers (32-bit and 64-bit arithmetic wraps),
// reals win over integers, a bool on the left stays a bool, strings
// concatenate (+), repeat (number * string) or are parsed as numbers.
//
// Conventions
// - Compound assignments (`+=` ...) change the left value in place and return
//   it. The right value is only read; it may be the left value itself.
// - Two-operand forms (`RValue_Add` ...) leave their operands alone and return
//   a new value by value (16 bytes, returned in two registers). The caller owns
//   it: move it into a slot or release it with RValue_FreeIfNeeded. If a report
//   throws, the partly built result is released before the exception leaves.
// - Errors go through ReportError. When errors are captured and ReportError
//   returns, the left value keeps what the operation left in it: unchanged for
//   an invalid kind pair, for a string + number and for an integer division or
//   remainder by zero.
// - INT_MIN / -1 wraps to INT_MIN and INT_MIN % -1 is 0 (32 and 64 bits).
// - Comparisons give COMPARE_LESS, COMPARE_EQUAL, COMPARE_GREATER (also "not
//   equal" for unordered kinds such as two different structs) or
//   COMPARE_UNORDERED (undefined against a number, struct or reference). The
//   truth-value wrappers use the process-wide epsilon (Value_State().epsilon);
//   equality tests never report, ordering tests report bad texts and arrays.
#pragma once

#include <cstdint>

#include "engine/value/value.h"

// --- Compound assignments ---------------------------------------------------

RValue* RValue_AddAssign(RValue* left, const RValue* right);  // +=
RValue* RValue_SubAssign(RValue* left, const RValue* right);  // -=
RValue* RValue_MulAssign(RValue* left, const RValue* right);  // *=
RValue* RValue_DivAssign(RValue* left, const RValue* right);  // /=
RValue* RValue_ModAssign(RValue* left, const RValue* right);  // %=
RValue* RValue_Increment(RValue* value);                      // ++
RValue* RValue_Decrement(RValue* value);                      // --
RValue* RValue_AddAssignReal(RValue* left, double right);
RValue* RValue_AddAssignInt(RValue* left, int right);
// `left += right` of two texts as compiled code runs it: a joined text of up
// to SHARED_SUBSTRING_MAX bytes takes the shared record of its bytes, so a
// text built again from the same pieces every frame (a panel's lines)
// allocates nothing. False, with nothing changed, when either is not a text
// or the joined text is longer: RValue_AddAssign then joins them.
bool RValue_AppendSharedText(RValue* left, const RValue* right);

// --- Two-operand forms --------------------------------------------------------

RValue RValue_Add(const RValue* left, const RValue* right);
RValue RValue_Sub(const RValue* left, const RValue* right);
RValue RValue_Mul(const RValue* left, const RValue* right);
RValue RValue_Div(const RValue* left, const RValue* right);
RValue RValue_Mod(const RValue* left, const RValue* right);

RValue RValue_AddInt(const RValue* left, int right);  // an int32 left stays int32
RValue RValue_AddReal(const RValue* left, double right);
RValue RValue_AddFloat(const RValue* left, float right);
// The right scalar is a number (kind 0): an int32 left becomes a real.
RValue RValue_SubInt(const RValue* left, int right);
RValue RValue_MulInt(const RValue* left, int right);
RValue RValue_SubReal(const RValue* left, double right);
RValue RValue_MulReal(const RValue* left, double right);
RValue RValue_DivReal(const RValue* left, double right);

// The left scalar is a number (kind 0): 3 * "ab" is "ababab".
RValue RValue_IntAdd(int left, const RValue* right);
RValue RValue_IntSub(int left, const RValue* right);
RValue RValue_IntMul(int left, const RValue* right);
RValue RValue_RealAdd(double left, const RValue* right);
RValue RValue_RealSub(double left, const RValue* right);
RValue RValue_RealMul(double left, const RValue* right);
RValue RValue_RealDiv(double left, const RValue* right);
RValue RValue_FloatMul(float left, const RValue* right);

// --- Comparison ---------------------------------------------------------------

constexpr int COMPARE_LESS = -1;
constexpr int COMPARE_EQUAL = 0;
constexpr int COMPARE_GREATER = 1;
constexpr int COMPARE_UNORDERED = -2;

// Compares two values; `throwErrors` enables the reports of unparsable texts
// and of arrays ordered against numbers ("Cannot compare unset variables" is
// reported either way).
int RValue_Compare(const RValue* left, const RValue* right, double epsilon, bool throwErrors);

bool RValue_Equal(const RValue* left, const RValue* right);
bool RValue_EqualInt(const RValue* left, int right);
bool RValue_EqualReal(const RValue* left, double right);
bool RValue_NotEqual(const RValue* left, const RValue* right);
bool RValue_NotEqualInt(const RValue* left, int right);
bool RValue_NotEqualReal(const RValue* left, double right);
bool RValue_Less(const RValue* left, const RValue* right);
bool RValue_LessInt(const RValue* left, int right);
bool RValue_LessReal(const RValue* left, double right);
bool RValue_IntLess(int left, const RValue* right);
bool RValue_LessEqual(const RValue* left, const RValue* right);
bool RValue_LessEqualInt(const RValue* left, int right);
bool RValue_LessEqualReal(const RValue* left, double right);
bool RValue_Greater(const RValue* left, const RValue* right);
bool RValue_GreaterInt(const RValue* left, int right);
bool RValue_GreaterReal(const RValue* left, double right);
bool RValue_GreaterEqual(const RValue* left, const RValue* right);
bool RValue_GreaterEqualInt(const RValue* left, int right);
bool RValue_GreaterEqualReal(const RValue* left, double right);

// Reports "invalid type for <op> lhs=<text> (type=<kind>), rhs=<text> (type=<kind>)".
void RValue_ReportInvalidOperands(const char* op, const RValue* left, const RValue* right);
