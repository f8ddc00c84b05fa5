// Compound assignments of script values (+=, -=, *=, /=, %=, ++, --) and the
// report of an operand pair an operator does not accept. One functor per
// operator says how it combines numbers and what it does with a text on the
// left; one template walks the kind pairs for all of them.
#include "engine/value/operators.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/error.h"
#include "engine/core/real_mod.h"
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

bool IsNumberKindWord(uint32_t kindWord) {
    return kindWord == VALUE_REAL || kindWord == VALUE_INT32 || kindWord == VALUE_INT64 || kindWord == VALUE_BOOL;
}

// A text on the left read as a number; both sides are read before the text
// is released, so `s -= s` works.
template <class Op>
void TextAsNumber(RValue* left, const RValue* right) {
    const double l = RValue_ToReal(left);
    const double r = Op::RealOf(right);
    ReplaceStringWithReal(left, Op::Real(l, r));
}

// What each operator member means:
//   name, stepName     operator text in reports
//   readsIntegers      an integer left reads any right but a real (or an int64
//                      under an int32) as an integer; otherwise only int32 and
//                      int64 rights stay integer and the rest are reals
//   integerZeroFails   an integer right of 0 is reported and the left kept
//   RejectsPointer     a pointer right under this left kind is an invalid pair
//   RealOf             the right value read as a real
//   Real, Int32, Int64 the arithmetic per number kind
//   Text               a text on the left
struct AddOp {
    static constexpr const char* name = "+=";
    static constexpr const char* stepName = "++";
    static constexpr bool readsIntegers = true;
    static constexpr bool integerZeroFails = false;
    static bool RejectsPointer(uint32_t) { return false; }
    static double RealOf(const RValue* r) { return RValue_AsReal(r); }
    static double Real(double l, double r) { return l + r; }
    static int32_t Int32(int32_t l, int32_t r) { return Add32(l, r); }
    static int64_t Int64(int64_t l, int64_t r) { return Add64(l, r); }
    static void Text(RValue* left, const RValue* right) {
        if (RValue_Kind(right) != VALUE_STRING) {
            ReportError("unable to add a number to string");
            return;
        }
        // Joined straight into the new record (the left text is read before
        // the old value, which may be the right one too, is released).
        const char* a = RValue_GetStringOrEmpty(left);
        const char* b = RValue_GetStringOrEmpty(right);
        const size_t aLength = std::strlen(a), bLength = std::strlen(b);
        RefString* joined = RefString::Join(a, aLength, b, bLength);
        // Out of memory for the text leaves a record without one, as a text
        // made from no text does.
        if (!joined && aLength + bLength <= size_t(INT32_MAX)) joined = RefString::Create(nullptr);
        RValue_FreeIfNeeded(left);
        RValue_InitUndefined(left);
        left->str = joined;
        left->kind = VALUE_STRING;
    }
};

struct SubOp {
    static constexpr const char* name = "-=";
    static constexpr const char* stepName = "--";
    static constexpr bool readsIntegers = true;
    static constexpr bool integerZeroFails = false;
    static bool RejectsPointer(uint32_t) { return false; }
    static double RealOf(const RValue* r) { return RValue_AsReal(r); }
    static double Real(double l, double r) { return l - r; }
    static int32_t Int32(int32_t l, int32_t r) { return Sub32(l, r); }
    static int64_t Int64(int64_t l, int64_t r) { return Sub64(l, r); }
    static void Text(RValue* left, const RValue* right) { TextAsNumber<SubOp>(left, right); }
};

// A number times a text repeats the text; that pair is taken before this table.
struct MulOp {
    static constexpr const char* name = "*=";
    static constexpr bool readsIntegers = false;
    static constexpr bool integerZeroFails = false;
    static bool RejectsPointer(uint32_t) { return false; }
    static double RealOf(const RValue* r) { return RValue_AsReal(r); }
    static double Real(double l, double r) { return l * r; }
    static int32_t Int32(int32_t l, int32_t r) { return Mul32(l, r); }
    static int64_t Int64(int64_t l, int64_t r) { return Mul64(l, r); }
    static void Text(RValue* left, const RValue* right) { RValue_ReportInvalidOperands(name, left, right); }
};

// Real division by zero gives an infinity or NaN without a report.
struct DivOp {
    static constexpr const char* name = "/=";
    static constexpr bool readsIntegers = false;
    static constexpr bool integerZeroFails = true;
    static void ReportZero() { ReportError("divide by zero"); }
    // Under an int32 or a text a pointer is read as a number.
    static bool RejectsPointer(uint32_t leftKind) { return leftKind != VALUE_INT32 && leftKind != VALUE_STRING; }
    static double RealOf(const RValue* r) { return RValue_AsReal(r); }
    static double Real(double l, double r) { return l / r; }
    static int32_t Int32(int32_t l, int32_t r) { return Div32(l, r); }
    static int64_t Int64(int64_t l, int64_t r) { return Div64(l, r); }
    static void Text(RValue* left, const RValue* right) { TextAsNumber<DivOp>(left, right); }
};

struct ModOp {
    static constexpr const char* name = "%=";
    static constexpr bool readsIntegers = false;
    static constexpr bool integerZeroFails = true;
    static void ReportZero() { ReportError("unable to mod by 0"); }
    static bool RejectsPointer(uint32_t leftKind) { return leftKind != VALUE_STRING; }
    // A real divisor of zero is reported and still used: the remainder is NaN.
    static double RealOf(const RValue* r) {
        const double d = RValue_AsReal(r);
        if (d == 0.0) ReportZero();
        return d;
    }
    static double Real(double l, double r) { return Real_Mod(l, r); }
    static int32_t Int32(int32_t l, int32_t r) { return Mod32(l, r); }
    static int64_t Int64(int64_t l, int64_t r) { return Mod64(l, r); }
    // The divisor is read (and a zero reported) before the text.
    static void Text(RValue* left, const RValue* right) {
        const double d = RealOf(right);
        const double l = RValue_ToReal(left);
        ReplaceStringWithReal(left, Real_Mod(l, d));
    }
};

// Stores an integer result unless the operator refuses a zero right.
template <class Op, typename Int>
bool IntegerRightAccepted(Int right) {
    if constexpr (Op::integerZeroFails) {
        if (right == 0) {
            Op::ReportZero();
            return false;
        }
    }
    return true;
}

template <class Op>
RValue* CompoundAssign(RValue* left, const RValue* right) {
    const uint32_t rightKind = RValue_Kind(right);
    if constexpr (std::is_same_v<Op, MulOp>) {
        if (IsNumberKindWord(left->kind) && rightKind == VALUE_STRING) {
            RValue_RepeatString(left, right);
            return left;
        }
    }
    const uint32_t leftKind = RValue_Kind(left);
    if (rightKind == VALUE_PTR && Op::RejectsPointer(leftKind)) {
        RValue_ReportInvalidOperands(Op::name, left, right);
        return left;
    }
    switch (leftKind) {
        case VALUE_REAL:
        case VALUE_BOOL:  // a bool stays a bool
            left->real = Op::Real(left->real, Op::RealOf(right));
            return left;
        case VALUE_STRING:
            Op::Text(left, right);
            return left;
        case VALUE_INT32:
            if (rightKind == VALUE_INT64) {
                if (IntegerRightAccepted<Op>(right->v64)) SetInt64(left, Op::Int64(left->v32, right->v64));
            } else if (rightKind == VALUE_INT32 || (Op::readsIntegers && rightKind != VALUE_REAL)) {
                const int32_t r = Op::readsIntegers ? RValue_ToInt32(right) : right->v32;
                if (IntegerRightAccepted<Op>(r)) left->v32 = Op::Int32(left->v32, r);
            } else {
                const double r = Op::RealOf(right);
                SetReal(left, Op::Real(static_cast<double>(left->v32), r));
            }
            return left;
        case VALUE_INT64:
            if (rightKind == VALUE_INT32 || rightKind == VALUE_INT64 ||
                (Op::readsIntegers && rightKind != VALUE_REAL)) {
                const int64_t r = Op::readsIntegers          ? RValue_ToInt64(right)
                                  : rightKind == VALUE_INT32 ? right->v32
                                                             : right->v64;
                if (IntegerRightAccepted<Op>(r)) left->v64 = Op::Int64(left->v64, r);
            } else {
                const double r = Op::RealOf(right);
                SetReal(left, Op::Real(static_cast<double>(left->v64), r));
            }
            return left;
        default:
            RValue_ReportInvalidOperands(Op::name, left, right);
            return left;
    }
}

// ++ and --: a text becomes its number plus or minus one; ++ makes a bool a
// number, -- keeps the bool kind.
template <class Op, bool boolBecomesNumber>
RValue* Step(RValue* value) {
    switch (RValue_Kind(value)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            if constexpr (boolBecomesNumber)
                SetReal(value, Op::Real(value->real, 1.0));
            else
                value->real = Op::Real(value->real, 1.0);
            break;
        case VALUE_STRING:
            ReplaceStringWithReal(value, Op::Real(RValue_ToReal(value), 1.0));
            break;
        case VALUE_INT32:
            value->v32 = Op::Int32(value->v32, 1);
            break;
        case VALUE_INT64:
            value->v64 = Op::Int64(value->v64, 1);
            break;
        default:
            RValue_ReportInvalidOperands(Op::stepName, value, value);
            break;
    }
    return value;
}

}  // namespace

RValue* RValue_AddAssign(RValue* left, const RValue* right) { return CompoundAssign<AddOp>(left, right); }
RValue* RValue_SubAssign(RValue* left, const RValue* right) { return CompoundAssign<SubOp>(left, right); }
RValue* RValue_MulAssign(RValue* left, const RValue* right) { return CompoundAssign<MulOp>(left, right); }
RValue* RValue_DivAssign(RValue* left, const RValue* right) { return CompoundAssign<DivOp>(left, right); }
RValue* RValue_ModAssign(RValue* left, const RValue* right) { return CompoundAssign<ModOp>(left, right); }
RValue* RValue_Increment(RValue* value) { return Step<AddOp, true>(value); }
RValue* RValue_Decrement(RValue* value) { return Step<SubOp, false>(value); }

RValue* RValue_AddAssignReal(RValue* left, double right) {
    const uint32_t kind = RValue_Kind(left);
    if (kind == VALUE_REAL || kind == VALUE_BOOL) {
        left->real += right;
        return left;
    }
    switch (kind) {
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
    const uint32_t kind = RValue_Kind(left);
    if (kind == VALUE_REAL || kind == VALUE_BOOL) {
        left->real += static_cast<double>(right);
        return left;
    }
    switch (kind) {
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
