// Comparison of two script values with the epsilon, and the truth-value
// wrappers compiled code calls for ==, !=, <, <=, > and >=.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/operators.h"
#include "engine/value/vm_parse.h"

namespace {

int Sign(double d) { return d < 0 ? COMPARE_LESS : (d > 0 ? COMPARE_GREATER : COMPARE_EQUAL); }

// Differences within epsilon are equal. Infinities of one sign are equal; a
// NaN operand is unequal and greater than anything.
int CompareReals(double a, double b, double epsilon) {
    const double d = a - b;
    if (std::isnan(d)) return std::isinf(a) && std::isinf(b) ? COMPARE_EQUAL : COMPARE_GREATER;
    if (std::fabs(d) <= epsilon) return COMPARE_EQUAL;
    return Sign(d);
}

int CompareSingles(float a, float b, double epsilon) {
    const float d = a - b;
    if (std::isnan(d)) return std::isinf(a) && std::isinf(b) ? COMPARE_EQUAL : COMPARE_GREATER;
    if (std::fabs(static_cast<double>(d)) <= epsilon) return COMPARE_EQUAL;
    return Sign(d);
}

// Narrows a double the way the processor does (round to nearest, ±infinity
// beyond the float range) without an out-of-range conversion.
float ToSingle(double d) {
    constexpr double kOverflow = static_cast<double>(FLT_MAX) + 0x1p103;  // FLT_MAX plus half an ulp
    if (d >= kOverflow) return HUGE_VALF;
    if (d <= -kOverflow) return -HUGE_VALF;
    return static_cast<float>(d);
}

template <typename T>
int CompareInts(T a, T b) {
    return a < b ? COMPARE_LESS : (a > b ? COMPARE_GREATER : COMPARE_EQUAL);
}

// Lower address first gives 1.
int ComparePointers(const void* a, const void* b) {
    if (a == b) return COMPARE_EQUAL;
    return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b) ? COMPARE_GREATER : COMPARE_LESS;
}

// A string without record or text counts as "no text", equal only to another
// such string or to the empty text; texts compare as unsigned bytes.
int CompareTexts(const RValue* l, const RValue* r) {
    const char* a = RValue_GetStringOrNull(l);
    const char* b = RValue_GetStringOrNull(r);
    if (!a && !b) return COMPARE_EQUAL;
    if (!a) return *b ? COMPARE_GREATER : COMPARE_EQUAL;
    if (!b) return *a ? COMPARE_GREATER : COMPARE_EQUAL;
    const int c = std::strcmp(a, b);  // compares as unsigned char
    return c < 0 ? COMPARE_LESS : (c > 0 ? COMPARE_GREATER : COMPARE_EQUAL);
}

// Numbers: reals, truth values, int32, int64 and references.
bool IsNumber(uint32_t kind) {
    switch (kind) {
        case VALUE_REAL:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_REF:
            return true;
        default:
            return false;
    }
}

// Numbers and structs: the kinds an array is never ordered against and
// undefined is unordered with.
bool IsScalarOrObject(uint32_t kind) { return IsNumber(kind) || kind == VALUE_OBJECT; }

bool IsUnsetComparable(uint32_t kind) { return kind == VALUE_ARRAY || kind == VALUE_UNSET || IsScalarOrObject(kind); }

int IllegalArrayUse(bool throwErrors) {
    if (throwErrors) ReportError("Illegal array use");
    return COMPARE_GREATER;
}

// Every pair without a rule of its own.
int OtherPair(uint32_t leftKind) { return leftKind == VALUE_REAL ? COMPARE_LESS : COMPARE_GREATER; }

// The rules of two numbers, by the left kind; `R` is a number kind.
int CompareRealWith(double a, const RValue* r, uint32_t R, double eps) {
    switch (R) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return CompareReals(a, r->real, eps);
        case VALUE_INT64:
            return CompareReals(a, static_cast<double>(r->v64), eps);
        default:  // int32 and references, in single precision
            return CompareSingles(ToSingle(a), static_cast<float>(r->v32), eps);
    }
}

int CompareBoolWith(double a, const RValue* r, uint32_t R, double eps) {
    switch (R) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return CompareReals(a, r->real, eps);
        case VALUE_INT64:
            return CompareInts(Double_TruncToInt64(a), r->v64);
        default:  // int32 and references
            return CompareInts(Double_TruncToInt32(a), r->v32);
    }
}

// Int32 (kind 7) or reference (kind 15) on the left: an int32 and a reference
// have no rule for each other; two references compare their whole payloads.
int CompareInt32With(const RValue* l, uint32_t L, const RValue* r, uint32_t R, double eps) {
    switch (R) {
        case VALUE_REAL:
            return CompareSingles(static_cast<float>(l->v32), ToSingle(r->real), eps);
        case VALUE_BOOL:
            return CompareInts(l->v32, Double_TruncToInt32(r->real));
        case VALUE_INT64:
            return CompareInts(static_cast<int64_t>(l->v32), r->v64);
        case VALUE_INT32:
            return L == VALUE_INT32 ? CompareInts(l->v32, r->v32) : OtherPair(L);
        default:  // references
            return L == VALUE_REF ? CompareInts(l->v64, r->v64) : OtherPair(L);
    }
}

int CompareInt64With(int64_t a, const RValue* r, uint32_t R, double eps) {
    switch (R) {
        case VALUE_REAL:
            return CompareReals(static_cast<double>(a), r->real, eps);
        case VALUE_BOOL:
            return CompareInts(a, Double_TruncToInt64(r->real));
        case VALUE_INT64:
            return CompareInts(a, r->v64);
        default:  // int32 and references
            return CompareInts(a, static_cast<int64_t>(r->v32));
    }
}

int CompareNumbers(const RValue* l, uint32_t L, const RValue* r, uint32_t R, double eps) {
    switch (L) {
        case VALUE_REAL:
            return CompareRealWith(l->real, r, R, eps);
        case VALUE_BOOL:
            return CompareBoolWith(l->real, r, R, eps);
        case VALUE_INT64:
            return CompareInt64With(l->v64, r, R, eps);
        default:  // int32 and references
            return CompareInt32With(l, L, r, R, eps);
    }
}

// `own` against `parsed` by `compare`, the parsed text on the side it came from.
template <typename T, typename Compare>
int Sided(T own, T parsed, bool textOnLeft, Compare compare) {
    return textOnLeft ? compare(parsed, own) : compare(own, parsed);
}

// A number against text, `textOnLeft` giving the side of the text. The text is
// read as the number's kind reads it and the two compare as two numbers of
// that kind do: a real against a real; a truth value, truncated, against the
// int32 0 or 1; an int64 against an int64; int32 and references by their low
// 32 bits against the low 32 bits of an int64. A text that is no number is
// unequal (1).
int CompareNumberText(const RValue* number, uint32_t kind, const RValue* text, bool textOnLeft, double eps,
                      bool throwErrors) {
    const char* chars = RValue_GetStringOrNull(text);
    bool failed = false;
    int order = COMPARE_GREATER;
    switch (kind) {
        case VALUE_REAL:
            order = Sided(number->real, VM_StringToReal(chars, throwErrors, &failed), textOnLeft,
                          [eps](double a, double b) { return CompareReals(a, b, eps); });
            break;
        case VALUE_BOOL:
            order = Sided(Double_TruncToInt32(number->real), VM_StringToBool(chars, throwErrors, &failed) ? 1 : 0,
                          textOnLeft, CompareInts<int32_t>);
            break;
        case VALUE_INT64:
            order = Sided(number->v64, VM_StringToInt64(chars, throwErrors, &failed), textOnLeft, CompareInts<int64_t>);
            break;
        default:  // int32 and references
            order = Sided(number->v32, static_cast<int32_t>(VM_StringToInt64(chars, throwErrors, &failed)), textOnLeft,
                          CompareInts<int32_t>);
            break;
    }
    return failed ? COMPARE_GREATER : order;
}

// A number or struct on the left against a kind it has no rule with:
// unordered with undefined, an illegal use of an array.
int CompareScalarWithOther(uint32_t L, uint32_t R, bool throwErrors) {
    if (R == VALUE_UNDEFINED) return COMPARE_UNORDERED;
    if (R == VALUE_ARRAY) return IllegalArrayUse(throwErrors);
    return OtherPair(L);
}

int CompareNumberLeft(const RValue* l, uint32_t L, const RValue* r, uint32_t R, double eps, bool throwErrors) {
    if (IsNumber(R)) return CompareNumbers(l, L, r, R, eps);
    if (R == VALUE_STRING) return CompareNumberText(l, L, r, false, eps, throwErrors);
    return CompareScalarWithOther(L, R, throwErrors);
}

int CompareStringLeft(const RValue* l, const RValue* r, uint32_t R, double eps, bool throwErrors) {
    if (R == VALUE_STRING) return CompareTexts(l, r);
    if (IsNumber(R)) return CompareNumberText(r, R, l, true, eps, throwErrors);
    return OtherPair(VALUE_STRING);
}

int CompareArrayLeft(const RValue* l, const RValue* r, uint32_t R, bool throwErrors) {
    if (R == VALUE_ARRAY) return l->arr && l->arr == r->arr ? COMPARE_EQUAL : COMPARE_GREATER;
    if (R == VALUE_UNDEFINED) return l->arr ? COMPARE_GREATER : COMPARE_EQUAL;
    if (IsScalarOrObject(R)) return IllegalArrayUse(throwErrors);
    return OtherPair(VALUE_ARRAY);
}

int CompareUndefinedLeft(const RValue* r, uint32_t R) {
    if (R == VALUE_UNDEFINED) return COMPARE_EQUAL;
    if (R == VALUE_ARRAY) return r->arr ? COMPARE_GREATER : COMPARE_EQUAL;
    if (IsScalarOrObject(R)) return COMPARE_UNORDERED;
    return OtherPair(VALUE_UNDEFINED);
}

int CompareObjectLeft(const RValue* l, const RValue* r, uint32_t R, bool throwErrors) {
    if (R == VALUE_OBJECT) return ComparePointers(l->obj, r->obj);
    return CompareScalarWithOther(VALUE_OBJECT, R, throwErrors);
}

}  // namespace

int RValue_Compare(const RValue* l, const RValue* r, double epsilon, bool throwErrors) {
    const uint32_t L = RValue_Kind(l);
    const uint32_t R = RValue_Kind(r);
    if (L == VALUE_UNSET || R == VALUE_UNSET) {
        if (IsUnsetComparable(L == VALUE_UNSET ? R : L)) {
            ReportError("Cannot compare unset variables");
            return COMPARE_EQUAL;
        }
        return OtherPair(L);
    }
    switch (L) {
        case VALUE_REAL:
        case VALUE_BOOL:
        case VALUE_INT32:
        case VALUE_REF:
        case VALUE_INT64:
            return CompareNumberLeft(l, L, r, R, epsilon, throwErrors);
        case VALUE_STRING:
            return CompareStringLeft(l, r, R, epsilon, throwErrors);
        case VALUE_ARRAY:
            return CompareArrayLeft(l, r, R, throwErrors);
        case VALUE_UNDEFINED:
            return CompareUndefinedLeft(r, R);
        case VALUE_OBJECT:
            return CompareObjectLeft(l, r, R, throwErrors);
        case VALUE_PTR:
            return R == VALUE_PTR ? ComparePointers(l->ptr, r->ptr) : OtherPair(L);
        default:
            return OtherPair(L);
    }
}

// --- Truth-value wrappers ----------------------------------------------------

namespace {

double Epsilon() { return Value_State().epsilon; }

RValue Number(double d) {
    RValue v;
    RValue_InitReal(&v, d);
    return v;
}

// Two plain reals (the common case of compiled code) skip the kind dispatch.
bool BothReal(const RValue* l, const RValue* r) { return (l->kind | r->kind) == VALUE_REAL; }

int Equality(const RValue* l, const RValue* r) {
    if (BothReal(l, r)) return CompareReals(l->real, r->real, Epsilon());
    return RValue_Compare(l, r, Epsilon(), false);
}
int Ordering(const RValue* l, const RValue* r) {
    if (BothReal(l, r)) return CompareReals(l->real, r->real, Epsilon());
    return RValue_Compare(l, r, Epsilon(), true);
}

bool IsLess(int c) { return c == COMPARE_LESS; }
bool IsLessEqual(int c) { return c == COMPARE_LESS || c == COMPARE_EQUAL; }
bool IsGreater(int c) { return c == COMPARE_GREATER; }
bool IsGreaterEqual(int c) { return c == COMPARE_EQUAL || c == COMPARE_GREATER; }

// A value against a number that compiled code passes as an int or a double.
int EqualityWith(const RValue* l, double r) {
    const RValue n = Number(r);
    return Equality(l, &n);
}
int OrderingWith(const RValue* l, double r) {
    const RValue n = Number(r);
    return Ordering(l, &n);
}

}  // namespace

bool RValue_Equal(const RValue* l, const RValue* r) { return Equality(l, r) == COMPARE_EQUAL; }
bool RValue_NotEqual(const RValue* l, const RValue* r) { return Equality(l, r) != COMPARE_EQUAL; }
bool RValue_Less(const RValue* l, const RValue* r) { return IsLess(Ordering(l, r)); }
bool RValue_LessEqual(const RValue* l, const RValue* r) { return IsLessEqual(Ordering(l, r)); }
bool RValue_Greater(const RValue* l, const RValue* r) { return IsGreater(Ordering(l, r)); }
bool RValue_GreaterEqual(const RValue* l, const RValue* r) { return IsGreaterEqual(Ordering(l, r)); }

bool RValue_EqualInt(const RValue* l, int r) { return EqualityWith(l, r) == COMPARE_EQUAL; }
bool RValue_EqualReal(const RValue* l, double r) { return EqualityWith(l, r) == COMPARE_EQUAL; }
bool RValue_NotEqualInt(const RValue* l, int r) { return EqualityWith(l, r) != COMPARE_EQUAL; }
bool RValue_NotEqualReal(const RValue* l, double r) { return EqualityWith(l, r) != COMPARE_EQUAL; }
bool RValue_LessInt(const RValue* l, int r) { return IsLess(OrderingWith(l, r)); }
bool RValue_LessReal(const RValue* l, double r) { return IsLess(OrderingWith(l, r)); }
bool RValue_IntLess(int l, const RValue* r) {
    const RValue n = Number(l);
    return IsLess(Ordering(&n, r));
}
bool RValue_LessEqualInt(const RValue* l, int r) { return IsLessEqual(OrderingWith(l, r)); }
bool RValue_LessEqualReal(const RValue* l, double r) { return IsLessEqual(OrderingWith(l, r)); }
bool RValue_GreaterInt(const RValue* l, int r) { return IsGreater(OrderingWith(l, r)); }
bool RValue_GreaterReal(const RValue* l, double r) { return IsGreater(OrderingWith(l, r)); }
bool RValue_GreaterEqualInt(const RValue* l, int r) { return IsGreaterEqual(OrderingWith(l, r)); }
bool RValue_GreaterEqualReal(const RValue* l, double r) { return IsGreaterEqual(OrderingWith(l, r)); }
