// Compound assignments of script values (+=, -=, *=, /=, %=, ++, --) and the
// report of an operand pair an operator does not accept.
#include "engine/value/operators.h"

#include <cmath>

#include "engine/code/error.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/convert.h"
#include "engine/value/integer_math.h"
#include "engine/value/text.h"

namespace {

using namespace IntegerMath;

// Kind changes keep the slot's bits above the kind.
void SetReal(RValue* v, double d) {
    v->real = d;
    v->kind = (v->kind & ~KIND_MASK) | VALUE_REAL;
}

void SetInt64(RValue* v, int64_t i) {
    v->v64 = i;
    v->kind = (v->kind & ~KIND_MASK) | VALUE_INT64;
}

// A string value that becomes a number: the text is released first.
void ReplaceStringWithReal(RValue* v, double d) {
    RValue_Free(v);
    SetReal(v, d);
}

void ConcatInto(RValue* left, const RValue* right) {
    char* text = Code_StrConcat(RValue_GetStringOrEmpty(left), RValue_GetStringOrEmpty(right));
    RValue_SetString(left, text);
    if (text) MemoryManager::Free(text);
}

bool IsNumberKindWord(uint32_t kindWord) {
    return kindWord == VALUE_REAL || kindWord == VALUE_INT32 || kindWord == VALUE_INT64 || kindWord == VALUE_BOOL;
}

// The real divisor of a remainder; zero is reported and still used, as the
// floating-point remainder by zero is NaN.
double ModDivisor(const RValue* right) {
    const double d = RValue_AsReal(right);
    if (d == 0.0) ReportError("unable to mod by 0");
    return d;
}

void ReportDivideByZero() { ReportError("divide by zero"); }
void ReportModByZero() { ReportError("unable to mod by 0"); }

}  // namespace

RValue* RValue_AddAssign(RValue* left, const RValue* right) {
    switch (RValue_Kind(left)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            left->real += RValue_AsReal(right);
            break;
        case VALUE_STRING:
            if (RValue_Kind(right) == VALUE_STRING)
                ConcatInto(left, right);
            else
                ReportError("unable to add a number to string");
            break;
        case VALUE_INT32:
            switch (RValue_Kind(right)) {
                case VALUE_REAL:
                    SetReal(left, static_cast<double>(left->v32) + right->real);
                    break;
                case VALUE_INT64:
                    SetInt64(left, Add64(left->v32, right->v64));
                    break;
                default: {
                    const int32_t r = RValue_ToInt32(right);
                    left->v32 = Add32(left->v32, r);
                    break;
                }
            }
            break;
        case VALUE_INT64:
            if (RValue_Kind(right) == VALUE_REAL) {
                SetReal(left, static_cast<double>(left->v64) + right->real);
            } else {
                const int64_t r = RValue_ToInt64(right);
                left->v64 = Add64(left->v64, r);
            }
            break;
        default:
            RValue_ReportInvalidOperands("+=", left, right);
            break;
    }
    return left;
}

RValue* RValue_SubAssign(RValue* left, const RValue* right) {
    switch (RValue_Kind(left)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            left->real -= RValue_AsReal(right);
            break;
        case VALUE_STRING: {
            // Both sides are read before the text is released: `s -= s` works.
            const double l = RValue_ToReal(left);
            const double r = RValue_AsReal(right);
            ReplaceStringWithReal(left, l - r);
            break;
        }
        case VALUE_INT32:
            switch (RValue_Kind(right)) {
                case VALUE_REAL:
                    SetReal(left, static_cast<double>(left->v32) - right->real);
                    break;
                case VALUE_INT64:
                    SetInt64(left, Sub64(left->v32, right->v64));
                    break;
                default: {
                    const int32_t r = RValue_ToInt32(right);
                    left->v32 = Sub32(left->v32, r);
                    break;
                }
            }
            break;
        case VALUE_INT64:
            if (RValue_Kind(right) == VALUE_REAL) {
                SetReal(left, static_cast<double>(left->v64) - right->real);
            } else {
                const int64_t r = RValue_ToInt64(right);
                left->v64 = Sub64(left->v64, r);
            }
            break;
        default:
            RValue_ReportInvalidOperands("-=", left, right);
            break;
    }
    return left;
}

RValue* RValue_MulAssign(RValue* left, const RValue* right) {
    if (IsNumberKindWord(left->kind) && RValue_Kind(right) == VALUE_STRING) {
        RValue_RepeatString(left, right);
        return left;
    }
    switch (RValue_Kind(left)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            left->real *= RValue_AsReal(right);
            break;
        case VALUE_INT32:
            switch (RValue_Kind(right)) {
                case VALUE_INT32:
                    left->v32 = Mul32(left->v32, right->v32);
                    break;
                case VALUE_INT64:
                    SetInt64(left, Mul64(left->v32, right->v64));
                    break;
                default: {
                    const double r = RValue_AsReal(right);
                    SetReal(left, static_cast<double>(left->v32) * r);
                    break;
                }
            }
            break;
        case VALUE_INT64:
            switch (RValue_Kind(right)) {
                case VALUE_INT32:
                    left->v64 = Mul64(left->v64, right->v32);
                    break;
                case VALUE_INT64:
                    left->v64 = Mul64(left->v64, right->v64);
                    break;
                default: {
                    const double r = RValue_AsReal(right);
                    SetReal(left, static_cast<double>(left->v64) * r);
                    break;
                }
            }
            break;
        default:
            RValue_ReportInvalidOperands("*=", left, right);
            break;
    }
    return left;
}

RValue* RValue_DivAssign(RValue* left, const RValue* right) {
    switch (RValue_Kind(left)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            if (RValue_Kind(right) == VALUE_PTR)
                RValue_ReportInvalidOperands("/=", left, right);
            else
                left->real /= RValue_AsReal(right);
            break;
        case VALUE_STRING: {
            const double l = RValue_ToReal(left);
            const double r = RValue_AsReal(right);
            ReplaceStringWithReal(left, l / r);
            break;
        }
        case VALUE_INT32:
            switch (RValue_Kind(right)) {
                case VALUE_INT32:
                    if (right->v32 == 0)
                        ReportDivideByZero();
                    else
                        left->v32 = Div32(left->v32, right->v32);
                    break;
                case VALUE_INT64:
                    if (right->v64 == 0)
                        ReportDivideByZero();
                    else
                        SetInt64(left, Div64(left->v32, right->v64));
                    break;
                default: {
                    const double r = RValue_AsReal(right);
                    SetReal(left, static_cast<double>(left->v32) / r);
                    break;
                }
            }
            break;
        case VALUE_INT64:
            switch (RValue_Kind(right)) {
                case VALUE_PTR:
                    RValue_ReportInvalidOperands("/=", left, right);
                    break;
                case VALUE_INT32:
                case VALUE_INT64: {
                    const int64_t r = RValue_Kind(right) == VALUE_INT32 ? right->v32 : right->v64;
                    if (r == 0)
                        ReportDivideByZero();
                    else
                        left->v64 = Div64(left->v64, r);
                    break;
                }
                default: {
                    const double r = RValue_AsReal(right);
                    SetReal(left, static_cast<double>(left->v64) / r);
                    break;
                }
            }
            break;
        default:
            RValue_ReportInvalidOperands("/=", left, right);
            break;
    }
    return left;
}

RValue* RValue_ModAssign(RValue* left, const RValue* right) {
    switch (RValue_Kind(left)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            if (RValue_Kind(right) == VALUE_PTR) {
                RValue_ReportInvalidOperands("%=", left, right);
            } else {
                const double d = ModDivisor(right);
                left->real = std::fmod(left->real, d);
            }
            break;
        case VALUE_STRING: {
            const double d = ModDivisor(right);
            const double l = RValue_ToReal(left);
            ReplaceStringWithReal(left, std::fmod(l, d));
            break;
        }
        case VALUE_INT32:
            switch (RValue_Kind(right)) {
                case VALUE_PTR:
                    RValue_ReportInvalidOperands("%=", left, right);
                    break;
                case VALUE_INT32:
                    if (right->v32 == 0)
                        ReportModByZero();
                    else
                        left->v32 = Mod32(left->v32, right->v32);
                    break;
                case VALUE_INT64:
                    if (right->v64 == 0)
                        ReportModByZero();
                    else
                        SetInt64(left, Mod64(left->v32, right->v64));
                    break;
                default: {
                    const double d = ModDivisor(right);
                    SetReal(left, std::fmod(static_cast<double>(left->v32), d));
                    break;
                }
            }
            break;
        case VALUE_INT64:
            switch (RValue_Kind(right)) {
                case VALUE_PTR:
                    RValue_ReportInvalidOperands("%=", left, right);
                    break;
                case VALUE_INT32:
                case VALUE_INT64: {
                    const int64_t r = RValue_Kind(right) == VALUE_INT32 ? right->v32 : right->v64;
                    if (r == 0)
                        ReportModByZero();
                    else
                        left->v64 = Mod64(left->v64, r);
                    break;
                }
                default: {
                    const double d = ModDivisor(right);
                    SetReal(left, std::fmod(static_cast<double>(left->v64), d));
                    break;
                }
            }
            break;
        default:
            RValue_ReportInvalidOperands("%=", left, right);
            break;
    }
    return left;
}

RValue* RValue_Increment(RValue* value) {
    switch (RValue_Kind(value)) {
        case VALUE_REAL:
        case VALUE_BOOL:  // a bool becomes a number
            SetReal(value, value->real + 1.0);
            break;
        case VALUE_STRING:
            ReplaceStringWithReal(value, RValue_ToReal(value) + 1.0);
            break;
        case VALUE_INT32:
            value->v32 = Add32(value->v32, 1);
            break;
        case VALUE_INT64:
            value->v64 = Add64(value->v64, 1);
            break;
        default:
            RValue_ReportInvalidOperands("++", value, value);
            break;
    }
    return value;
}

RValue* RValue_Decrement(RValue* value) {
    switch (RValue_Kind(value)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            value->real -= 1.0;  // a bool stays a bool
            break;
        case VALUE_STRING:
            ReplaceStringWithReal(value, RValue_ToReal(value) - 1.0);
            break;
        case VALUE_INT32:
            value->v32 = Sub32(value->v32, 1);
            break;
        case VALUE_INT64:
            value->v64 = Sub64(value->v64, 1);
            break;
        default:
            RValue_ReportInvalidOperands("--", value, value);
            break;
    }
    return value;
}

RValue* RValue_AddAssignReal(RValue* left, double right) {
    if (left->kind == VALUE_REAL || left->kind == VALUE_BOOL) {
        left->real += right;
        return left;
    }
    switch (RValue_Kind(left)) {
        case VALUE_INT32:
            SetReal(left, static_cast<double>(left->v32) + right);
            break;
        case VALUE_INT64:
            SetReal(left, static_cast<double>(left->v64) + right);
            break;
        case VALUE_STRING:
            ReportError("unable to add a number to string");
            break;
        default: {
            RValue number;
            RValue_InitReal(&number, right);
            RValue_ReportInvalidOperands("+=", left, &number);
            break;
        }
    }
    return left;
}

RValue* RValue_AddAssignInt(RValue* left, int right) {
    if (left->kind == VALUE_REAL || left->kind == VALUE_BOOL) {
        left->real += static_cast<double>(right);
        return left;
    }
    switch (RValue_Kind(left)) {
        case VALUE_INT32:
            left->v32 = Add32(left->v32, right);
            break;
        case VALUE_INT64:
            left->v64 = Add64(left->v64, right);
            break;
        case VALUE_STRING:
            ReportError("unable to add a number to string");
            break;
        default: {
            RValue number;
            RValue_InitInt(&number, right);
            RValue_ReportInvalidOperands("+=", left, &number);
            break;
        }
    }
    return left;
}

void RValue_ReportInvalidOperands(const char* op, const RValue* left, const RValue* right) {
    // The texts are freed even when the report throws.
    struct Text {
        StringBuilder builder;
        ~Text() { builder.Free(); }
    } lhs, rhs;
    // An unset operand renders as nothing, like the value-to-text rule, but
    // without that rule's own "unset" report, which would replace this one.
    if (RValue_Kind(left) != VALUE_UNSET) lhs.builder.AppendValue(left);
    if (RValue_Kind(right) != VALUE_UNSET) rhs.builder.AppendValue(right);
    ReportError("invalid type for %s lhs=%s (type=%d), rhs=%s (type=%d)", op ? op : "", lhs.builder.Text(),
                static_cast<int>(RValue_Kind(left)), rhs.builder.Text(), static_cast<int>(RValue_Kind(right)));
}
