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

const char* TextOf(const RValue* v) { return RValue_GetStringOrNull(v); }

// Number against text; `textOnLeft` gives the side of the text. A text that is
// no number is unequal (1).
int CompareRealText(double number, const RValue* text, bool textOnLeft, double epsilon, bool throwErrors) {
    bool failed = false;
    const double parsed = VM_StringToReal(TextOf(text), throwErrors, &failed);
    if (failed) return COMPARE_GREATER;
    return textOnLeft ? CompareReals(parsed, number, epsilon) : CompareReals(number, parsed, epsilon);
}

int CompareBoolText(double boolean, const RValue* text, bool textOnLeft, bool throwErrors) {
    bool failed = false;
    const int32_t parsed = VM_StringToBool(TextOf(text), throwErrors, &failed) ? 1 : 0;
    if (failed) return COMPARE_GREATER;
    const int32_t b = Double_TruncToInt32(boolean);
    return textOnLeft ? CompareInts(parsed, b) : CompareInts(b, parsed);
}

// Int32 or reference against text: the low 32 bits of the parsed int64.
int CompareInt32Text(int32_t i, const RValue* text, bool textOnLeft, bool throwErrors) {
    bool failed = false;
    const int32_t parsed = static_cast<int32_t>(VM_StringToInt64(TextOf(text), throwErrors, &failed));
    if (failed) return COMPARE_GREATER;
    return textOnLeft ? CompareInts(parsed, i) : CompareInts(i, parsed);
}

int CompareInt64Text(int64_t i, const RValue* text, bool textOnLeft, bool throwErrors) {
    bool failed = false;
    const int64_t parsed = VM_StringToInt64(TextOf(text), throwErrors, &failed);
    if (failed) return COMPARE_GREATER;
    return textOnLeft ? CompareInts(parsed, i) : CompareInts(i, parsed);
}

// Numbers, structs and references: the kinds an array is never ordered against
// and undefined is unordered with.
bool IsScalarOrObject(uint32_t kind) {
    switch (kind) {
        case VALUE_REAL:
        case VALUE_OBJECT:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_REF:
            return true;
        default:
            return false;
    }
}

bool IsUnsetComparable(uint32_t kind) { return kind == VALUE_ARRAY || kind == VALUE_UNSET || IsScalarOrObject(kind); }

int IllegalArrayUse(bool throwErrors) {
    if (throwErrors) ReportError("Illegal array use");
    return COMPARE_GREATER;
}

// Every pair without a rule of its own.
int OtherPair(uint32_t leftKind) { return leftKind == VALUE_REAL ? COMPARE_LESS : COMPARE_GREATER; }

int CompareRealLeft(const RValue* l, const RValue* r, uint32_t R, double eps, bool throwErrors) {
    switch (R) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return CompareReals(l->real, r->real, eps);
        case VALUE_INT32:
        case VALUE_REF:
            return CompareSingles(ToSingle(l->real), static_cast<float>(r->v32), eps);
        case VALUE_INT64:
            return CompareReals(l->real, static_cast<double>(r->v64), eps);
        case VALUE_STRING:
            return CompareRealText(l->real, r, false, eps, throwErrors);
        case VALUE_UNDEFINED:
            return COMPARE_UNORDERED;
        case VALUE_ARRAY:
            return IllegalArrayUse(throwErrors);
        default:
            return OtherPair(VALUE_REAL);
    }
}

int CompareBoolLeft(const RValue* l, const RValue* r, uint32_t R, double eps, bool throwErrors) {
    switch (R) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return CompareReals(l->real, r->real, eps);
        case VALUE_INT32:
        case VALUE_REF:
            return CompareInts(Double_TruncToInt32(l->real), r->v32);
        case VALUE_INT64:
            return CompareInts(Double_TruncToInt64(l->real), r->v64);
        case VALUE_STRING:
            return CompareBoolText(l->real, r, false, throwErrors);
        case VALUE_UNDEFINED:
            return COMPARE_UNORDERED;
        case VALUE_ARRAY:
            return IllegalArrayUse(throwErrors);
        default:
            return OtherPair(VALUE_BOOL);
    }
}

// Int32 (kind 7) or reference (kind 15) on the left.
int CompareInt32Left(const RValue* l, const RValue* r, uint32_t L, uint32_t R, double eps, bool throwErrors) {
    switch (R) {
        case VALUE_REAL:
            return CompareSingles(static_cast<float>(l->v32), ToSingle(r->real), eps);
        case VALUE_BOOL:
            return CompareInts(l->v32, Double_TruncToInt32(r->real));
        case VALUE_INT32:
            return L == VALUE_INT32 ? CompareInts(l->v32, r->v32) : OtherPair(L);
        case VALUE_REF:
            return L == VALUE_REF ? CompareInts(l->v64, r->v64) : OtherPair(L);
        case VALUE_INT64:
            return CompareInts(static_cast<int64_t>(l->v32), r->v64);
        case VALUE_STRING:
            return CompareInt32Text(l->v32, r, false, throwErrors);
        case VALUE_UNDEFINED:
            return COMPARE_UNORDERED;
        case VALUE_ARRAY:
            return IllegalArrayUse(throwErrors);
        default:
            return OtherPair(L);
    }
}

int CompareInt64Left(const RValue* l, const RValue* r, uint32_t R, double eps, bool throwErrors) {
    switch (R) {
        case VALUE_REAL:
            return CompareReals(static_cast<double>(l->v64), r->real, eps);
        case VALUE_BOOL:
            return CompareInts(l->v64, Double_TruncToInt64(r->real));
        case VALUE_INT32:
        case VALUE_REF:
            return CompareInts(l->v64, static_cast<int64_t>(r->v32));
        case VALUE_INT64:
            return CompareInts(l->v64, r->v64);
        case VALUE_STRING:
            return CompareInt64Text(l->v64, r, false, throwErrors);
        case VALUE_UNDEFINED:
            return COMPARE_UNORDERED;
        case VALUE_ARRAY:
            return IllegalArrayUse(throwErrors);
        default:
            return OtherPair(VALUE_INT64);
    }
}

int CompareStringLeft(const RValue* l, const RValue* r, uint32_t R, double eps, bool throwErrors) {
    switch (R) {
        case VALUE_STRING:
            return CompareTexts(l, r);
        case VALUE_REAL:
            return CompareRealText(r->real, l, true, eps, throwErrors);
        case VALUE_BOOL:
            return CompareBoolText(r->real, l, true, throwErrors);
        case VALUE_INT32:
        case VALUE_REF:
            return CompareInt32Text(r->v32, l, true, throwErrors);
        case VALUE_INT64:
            return CompareInt64Text(r->v64, l, true, throwErrors);
        default:
            return OtherPair(VALUE_STRING);
    }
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
    switch (R) {
        case VALUE_OBJECT:
            return ComparePointers(l->obj, r->obj);
        case VALUE_UNDEFINED:
            return COMPARE_UNORDERED;
        case VALUE_ARRAY:
            return IllegalArrayUse(throwErrors);
        default:
            return OtherPair(VALUE_OBJECT);
    }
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
            return CompareRealLeft(l, r, R, epsilon, throwErrors);
        case VALUE_BOOL:
            return CompareBoolLeft(l, r, R, epsilon, throwErrors);
        case VALUE_INT32:
        case VALUE_REF:
            return CompareInt32Left(l, r, L, R, epsilon, throwErrors);
        case VALUE_INT64:
            return CompareInt64Left(l, r, R, epsilon, throwErrors);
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

}  // namespace

bool RValue_Equal(const RValue* l, const RValue* r) { return Equality(l, r) == COMPARE_EQUAL; }
bool RValue_NotEqual(const RValue* l, const RValue* r) { return Equality(l, r) != COMPARE_EQUAL; }
bool RValue_Less(const RValue* l, const RValue* r) { return IsLess(Ordering(l, r)); }
bool RValue_LessEqual(const RValue* l, const RValue* r) { return IsLessEqual(Ordering(l, r)); }
bool RValue_Greater(const RValue* l, const RValue* r) { return IsGreater(Ordering(l, r)); }
bool RValue_GreaterEqual(const RValue* l, const RValue* r) { return IsGreaterEqual(Ordering(l, r)); }

bool RValue_EqualInt(const RValue* l, int r) {
    const RValue n = Number(r);
    return Equality(l, &n) == COMPARE_EQUAL;
}
bool RValue_EqualReal(const RValue* l, double r) {
    const RValue n = Number(r);
    return Equality(l, &n) == COMPARE_EQUAL;
}
bool RValue_NotEqualInt(const RValue* l, int r) {
    const RValue n = Number(r);
    return Equality(l, &n) != COMPARE_EQUAL;
}
bool RValue_NotEqualReal(const RValue* l, double r) {
    const RValue n = Number(r);
    return Equality(l, &n) != COMPARE_EQUAL;
}
bool RValue_LessInt(const RValue* l, int r) {
    const RValue n = Number(r);
    return IsLess(Ordering(l, &n));
}
bool RValue_LessReal(const RValue* l, double r) {
    const RValue n = Number(r);
    return IsLess(Ordering(l, &n));
}
bool RValue_IntLess(int l, const RValue* r) {
    const RValue n = Number(l);
    return IsLess(Ordering(&n, r));
}
bool RValue_LessEqualInt(const RValue* l, int r) {
    const RValue n = Number(r);
    return IsLessEqual(Ordering(l, &n));
}
bool RValue_LessEqualReal(const RValue* l, double r) {
    const RValue n = Number(r);
    return IsLessEqual(Ordering(l, &n));
}
bool RValue_GreaterInt(const RValue* l, int r) {
    const RValue n = Number(r);
    return IsGreater(Ordering(l, &n));
}
bool RValue_GreaterReal(const RValue* l, double r) {
    const RValue n = Number(r);
    return IsGreater(Ordering(l, &n));
}
bool RValue_GreaterEqualInt(const RValue* l, int r) {
    const RValue n = Number(r);
    return IsGreaterEqual(Ordering(l, &n));
}
bool RValue_GreaterEqualReal(const RValue* l, double r) {
    const RValue n = Number(r);
    return IsGreaterEqual(Ordering(l, &n));
}
