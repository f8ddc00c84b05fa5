// CValue: the script value as compiled game code holds it. One RValue and
// nothing else (16 bytes, layout-compatible, so an array of CValue is an array
// of RValue), with the value's reference counting done by construction, copy,
// assignment and destruction:
//   copy        RValue_CopyConstruct (retains strings, arrays, structs)
//   assignment  RValue_CopyAssign    (compiled code's assignment)
//   destruction RValue_FreeIfNeeded
//   move        steals the 16 bytes and leaves undefined behind
// Numbers, bools and undefined never allocate. Operators map to the engine's
// operator helpers, comparisons use the process-wide epsilon, and `[]` reads
// and writes array elements with copy-on-write under the current array owner.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/value/operators.h"
#include "engine/value/value.h"

class ZMObjectBase;
class CElementRef;
class CValue;

// A plain number operand (a literal, an asset index): the operators below
// answer as against CValue(n), without making that value. Bools are not
// numbers here (CValue(true) is a bool value).
template <class T>
concept CValueNumber = std::is_arithmetic_v<T> && !std::same_as<T, bool>;
// The out-of-line halves of CValue's copy, release, conversions and
// operators take and give values by their bits (two registers each way),
// not by address: a value the inline paths test then stays in registers
// around the call instead of being kept in memory for it.
// A retained copy of v's bits (RValue_CopyConstruct).
RValue CValue_CopyOf(RValue v) noexcept;
// Releases what the bits hold (RValue_Free); the bits are dead afterwards.
void CValue_Release(RValue v) noexcept;
// The bits `old` becomes when assigned src (RValue_CopyAssign of two
// different values).
RValue CValue_AssignOf(RValue old, RValue src) noexcept;
double CValue_RealOf(RValue v);
bool CValue_TruthOf(RValue v);
// The helpers' answer for two values given by their bits, Helper(&a, &b),
// and for a value and a plain number, Helper(&a, &CValue(b)); script_value.cpp
// makes one of each for every helper the operators below use.
template <auto Helper>
auto CValue_Helper(RValue a, RValue b) -> decltype(Helper(nullptr, nullptr));
template <auto Helper>
auto CValue_HelperNumber(RValue a, double b) -> decltype(Helper(nullptr, nullptr));
// `a op= CValue(b)` by the compound helper (RValue_AddAssign...), for a
// value that is not a real.
template <auto Helper>
void CValue_AssignNumber(CValue& a, double b);

class CValue {
public:
    CValue() noexcept { RValue_InitUndefined(&m_v); }
    CValue(double d) noexcept { RValue_InitReal(&m_v, d); }
    template <std::integral T>
    CValue(T i) noexcept {
        if constexpr (std::same_as<T, bool>) {
            RValue_InitBool(&m_v, i ? 1 : 0);
        } else {
            RValue_InitReal(&m_v, static_cast<double>(i));
        }
    }
    CValue(const char* text);  // a new string holding a copy (null: undefined)

    // Values without a reference (numbers, bools, undefined, pointers) are
    // copied inline; the engine's copy runs only for strings, arrays and
    // objects.
    CValue(const CValue& other) noexcept {
        if (RValue_NeedsRelease(other.m_v.kind)) {
            m_v = CValue_CopyOf(other.m_v);
        } else {
            MoveBits(&m_v, &other.m_v);
        }
    }
    CValue(CValue&& other) noexcept {
        MoveBits(&m_v, &other.m_v);
        RValue_InitUndefined(&other.m_v);
    }
    CValue& operator=(const CValue& other) {
        if (RValue_NeedsRelease(m_v.kind) || RValue_NeedsRelease(other.m_v.kind)) {
            if (this != &other) m_v = CValue_AssignOf(m_v, other.m_v);
        } else {
            MoveBits(&m_v, &other.m_v);
        }
        return *this;
    }
    CValue& operator=(CValue&& other) noexcept {
        if (this != &other) {
            if (RValue_NeedsRelease(m_v.kind)) CValue_Release(m_v);
            MoveBits(&m_v, &other.m_v);
            RValue_InitUndefined(&other.m_v);
        }
        return *this;
    }
    // A plain number, as `= CValue(n)` stores it.
    template <CValueNumber T>
    CValue& operator=(T n) noexcept {
        if (m_v.kind != VALUE_REAL && RValue_NeedsRelease(m_v.kind)) CValue_Release(m_v);
        RValue_InitReal(&m_v, static_cast<double>(n));
        return *this;
    }
    // A real, the usual value, is told apart by one compare before the
    // release test.
    ~CValue() {
        if (m_v.kind != VALUE_REAL && RValue_NeedsRelease(m_v.kind)) CValue_Release(m_v);
    }

    // A retained copy of an engine value.
    static CValue Copy(const RValue& v) noexcept {
        CValue out;
        RValue_CopyConstruct(&out.m_v, &v);
        return out;
    }
    // Takes over a value the caller owns (an operator helper's result).
    static CValue Adopt(const RValue& v) noexcept {
        CValue out;
        MoveBits(&out.m_v, &v);
        return out;
    }
    // Takes over a result a call gave back in registers (a compiled
    // script's): its flags and kind arrive as one word and stay one.
    static CValue AdoptReturned(RValue v) noexcept {
        CValue out;
        MoveWords(&out.m_v, &v);
        return out;
    }
    // An object value (kind 6) holding `obj`; undefined for null.
    static CValue Object(ZMObjectBase* obj) noexcept;
    // A reinterpretation of an engine value that the caller keeps owning.
    static const CValue& View(const RValue& v) noexcept { return reinterpret_cast<const CValue&>(v); }
    static CValue& View(RValue& v) noexcept { return reinterpret_cast<CValue&>(v); }

    RValue* raw() noexcept { return &m_v; }
    const RValue* raw() const noexcept { return &m_v; }
    // Gives up ownership: the caller now owns the 16 bytes; this becomes undefined.
    RValue release() noexcept {
        RValue out;
        MoveBits(&out, &m_v);
        RValue_InitUndefined(&m_v);
        return out;
    }
    // The same for a temporary about to be returned in registers (a
    // script's result): the flags and the kind are moved as one word, so a
    // result that came back from a call in registers goes on as it came. A
    // temporary in memory whose flags and kind were just stored apart (a
    // builtin's result slot) is read by one load that waits for both
    // stores; scripts return those far less often than call and operator
    // results.
    RValue releaseReturned() noexcept {
        RValue out;
        MoveWords(&out, &m_v);
        RValue_InitUndefined(&m_v);
        return out;
    }
    // Moves the value into `dst` (whose old content the caller has released)
    // and leaves this undefined.
    void releaseInto(RValue* dst) noexcept {
        MoveBits(dst, &m_v);
        RValue_InitUndefined(&m_v);
    }

    // Copies the value field by field: the payload as one 8-byte word, then
    // the flags and the kind, the same pieces every other access reads, so a
    // local value can live in registers. A value has usually just been built
    // by separate stores of those pieces; a 16-byte load over them cannot be
    // forwarded from the stores and stalls.
    static void MoveBits(RValue* dst, const RValue* src) noexcept {
        int64_t payload = src->v64;
        uint32_t flags = src->flags;
        uint32_t kind = src->kind;
#if defined(__GNUC__)
        // Keeps the compiler from merging the loads into one 16-byte load,
        // or the flags and the kind into one 8-byte load (or joining them in
        // a vector register for one store).
        // Constant pieces (a value just made) are left to the compiler:
        // they are stored as immediates, with no load to merge.
        if (!(__builtin_constant_p(flags) && __builtin_constant_p(kind)))
            __asm__("" : "+r"(payload), "+r"(flags), "+r"(kind));
#endif
        dst->v64 = payload;
        dst->flags = flags;
        dst->kind = kind;
    }
    // Copies the value as two 8-byte words (the payload, then the flags and
    // the kind together), for values that travel in registers: a result in
    // the two return registers is passed on without being split and joined
    // again. Reading a value in memory built by separate stores of the
    // flags and the kind this way stalls, so only results take it.
    static void MoveWords(RValue* dst, const RValue* src) noexcept {
        int64_t payload = src->v64;
        uint64_t flagsAndKind;
        std::memcpy(&flagsAndKind, &src->flags, sizeof flagsAndKind);
#if defined(__GNUC__)
        if (!__builtin_constant_p(flagsAndKind)) __asm__("" : "+r"(payload), "+r"(flagsAndKind));
#endif
        dst->v64 = payload;
        std::memcpy(&dst->flags, &flagsAndKind, sizeof flagsAndKind);
    }

    uint32_t kind() const noexcept { return RValue_Kind(&m_v); }
    bool isUndefined() const noexcept { return kind() == VALUE_UNDEFINED; }
    bool isString() const noexcept { return kind() == VALUE_STRING; }
    bool isArray() const noexcept { return kind() == VALUE_ARRAY; }
    bool isObject() const noexcept { return kind() == VALUE_OBJECT; }
    ZMObjectBase* object() const noexcept { return isObject() ? m_v.obj : nullptr; }

    // A real answers inline; every other value goes to the helpers.
    double real() const { return m_v.kind == VALUE_REAL ? m_v.real : CValue_RealOf(m_v); }
    int32_t toInt() const;
    int64_t toInt64() const;
    bool truth() const { return m_v.kind == VALUE_REAL ? m_v.real > 0.5 : CValue_TruthOf(m_v); }
    explicit operator bool() const { return truth(); }
    // The text of a string value, else "" (no conversion).
    const char* text() const noexcept { return RValue_GetStringOrEmpty(&m_v); }
    // Length of an array value, else 0.
    int32_t length() const noexcept;

    // Element access; see CElementRef.
    CElementRef operator[](int32_t index);
    CValue operator[](int32_t index) const;

    // Two reals take an inline path with the helpers' exact result; two
    // texts joining into one of up to SHARED_SUBSTRING_MAX bytes take its
    // shared record.
    CValue& operator+=(const CValue& r) {
        if ((m_v.kind | r.m_v.kind) == VALUE_REAL) {
            m_v.real += r.m_v.real;
        } else if (!RValue_AppendSharedText(&m_v, &r.m_v)) {
            RValue_AddAssign(&m_v, &r.m_v);
        }
        return *this;
    }
    CValue& operator-=(const CValue& r) {
        if ((m_v.kind | r.m_v.kind) == VALUE_REAL) {
            m_v.real -= r.m_v.real;
        } else {
            RValue_SubAssign(&m_v, &r.m_v);
        }
        return *this;
    }
    CValue& operator*=(const CValue& r) {
        if ((m_v.kind | r.m_v.kind) == VALUE_REAL) {
            m_v.real *= r.m_v.real;
        } else {
            RValue_MulAssign(&m_v, &r.m_v);
        }
        return *this;
    }
    // A real and a plain number: the same inline path, without making the
    // number a value first.
    template <CValueNumber T>
    CValue& operator+=(T r) {
        if (m_v.kind == VALUE_REAL) {
            m_v.real += static_cast<double>(r);
        } else {
            CValue_AssignNumber<RValue_AddAssign>(*this, static_cast<double>(r));
        }
        return *this;
    }
    template <CValueNumber T>
    CValue& operator-=(T r) {
        if (m_v.kind == VALUE_REAL) {
            m_v.real -= static_cast<double>(r);
        } else {
            CValue_AssignNumber<RValue_SubAssign>(*this, static_cast<double>(r));
        }
        return *this;
    }
    template <CValueNumber T>
    CValue& operator*=(T r) {
        if (m_v.kind == VALUE_REAL) {
            m_v.real *= static_cast<double>(r);
        } else {
            CValue_AssignNumber<RValue_MulAssign>(*this, static_cast<double>(r));
        }
        return *this;
    }
    CValue& operator/=(const CValue& r) { RValue_DivAssign(&m_v, &r.m_v); return *this; }
    CValue& operator%=(const CValue& r) { RValue_ModAssign(&m_v, &r.m_v); return *this; }
    CValue& operator++() { RValue_Increment(&m_v); return *this; }
    CValue& operator--() { RValue_Decrement(&m_v); return *this; }
    CValue operator++(int) { CValue old(*this); RValue_Increment(&m_v); return old; }
    CValue operator--(int) { CValue old(*this); RValue_Decrement(&m_v); return old; }

private:
    // Mutable: a const local value (const CValue x = ...) is then not a
    // read-only object to the compiler, which otherwise keeps it in memory.
    mutable RValue m_v;
};
static_assert(sizeof(CValue) == sizeof(RValue), "CValue must stay a bare RValue");

// The shared undefined value that stands for arguments a caller did not pass.
inline const RValue g_CValueUndefined = {{0.0}, 0, VALUE_UNDEFINED};
inline const CValue& CValue_Undefined() { return CValue::View(g_CValueUndefined); }

// Binary operators (namespace scope, so proxies that convert to CValue take
// part too). The result is a new value the caller owns.
// Two reals take an inline path with the helpers' exact result.
inline bool CValue_BothReal(const CValue& a, const CValue& b) {
    return (a.raw()->kind | b.raw()->kind) == VALUE_REAL;
}
inline CValue operator+(const CValue& a, const CValue& b) {
    if (CValue_BothReal(a, b)) return CValue(a.raw()->real + b.raw()->real);
    return CValue::AdoptReturned(CValue_Helper<RValue_Add>(*a.raw(), *b.raw()));
}
inline CValue operator-(const CValue& a, const CValue& b) {
    if (CValue_BothReal(a, b)) return CValue(a.raw()->real - b.raw()->real);
    return CValue::AdoptReturned(CValue_Helper<RValue_Sub>(*a.raw(), *b.raw()));
}
inline CValue operator*(const CValue& a, const CValue& b) {
    if (CValue_BothReal(a, b)) return CValue(a.raw()->real * b.raw()->real);
    return CValue::AdoptReturned(CValue_Helper<RValue_Mul>(*a.raw(), *b.raw()));
}
inline CValue operator/(const CValue& a, const CValue& b) {
    return CValue::AdoptReturned(CValue_Helper<RValue_Div>(*a.raw(), *b.raw()));
}
inline CValue operator%(const CValue& a, const CValue& b) {
    return CValue::AdoptReturned(CValue_Helper<RValue_Mod>(*a.raw(), *b.raw()));
}
// Negation is 0 - a: a real gives the helpers' 0.0 - a (so -0 is +0).
RValue CValue_NegateOther(RValue a);
inline CValue operator-(const CValue& a) {
    if (a.raw()->kind == VALUE_REAL) return CValue(0.0 - a.raw()->real);
    return CValue::AdoptReturned(CValue_NegateOther(*a.raw()));
}

// Comparisons of two reals take an inline path too: -1, 0 or 1 as the
// helpers order them (equal within the epsilon: -epsilon <= d <= epsilon,
// which is |d| <= epsilon for every d and epsilon, NaN and negatives too),
// or 2 for a difference that is not a number, which the helpers decide.
inline int CValue_RealOrderOf(double a, double b) {
    const double d = a - b;
    if (__builtin_fabs(d) <= Value_State().epsilon) return 0;
    if (d < 0) return -1;
    if (d > 0) return 1;
    return 2;
}
inline int CValue_RealOrder(const CValue& a, const CValue& b) {
    return CValue_RealOrderOf(a.raw()->real, b.raw()->real);
}
// A real against an int32 or a reference (an asset, room or instance index,
// as sprite_index, room and the collision builtins give them), for reals
// well inside the float range (no overflow to infinity, no NaN): the helpers
// compare the two as floats, and so does this; -1, 0 or 1, or 2 for any
// other pair. Int32 and reference kinds are 7 and 15: `kind | 8` is 15 for
// both and for nothing else.
inline int CValue_FloatOrder(float a, float b) {
    const double d = static_cast<double>(a - b);
    if (__builtin_fabs(d) <= Value_State().epsilon) return 0;
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}
inline bool CValue_Narrowable(double real) {
    constexpr double kNarrowable = 1e30;
    return real <= kNarrowable && real >= -kNarrowable;
}
// An int32 or reference payload is read as the low half of the 8-byte word,
// the one width every access of a value's payload uses.
inline int CValue_IndexOrder(const RValue& l, const RValue& r) {
    if (l.kind == VALUE_REAL && (r.kind | 8u) == VALUE_REF) {
        if (!CValue_Narrowable(l.real)) return 2;
        return CValue_FloatOrder(static_cast<float>(l.real), static_cast<float>(static_cast<int32_t>(r.v64)));
    }
    if (r.kind == VALUE_REAL && (l.kind | 8u) == VALUE_REF) {
        if (!CValue_Narrowable(r.real)) return 2;
        return CValue_FloatOrder(static_cast<float>(static_cast<int32_t>(l.v64)), static_cast<float>(r.real));
    }
    return 2;
}
// Two reals, or a real and an index value, ordered inline; 2 for every
// other pair, which the helpers' own wrappers decide (script_value.cpp).
inline int CValue_QuickOrder(const CValue& a, const CValue& b) {
    return CValue_BothReal(a, b) ? CValue_RealOrder(a, b) : CValue_IndexOrder(*a.raw(), *b.raw());
}
// Equality as the order above decides it: 0 for equal, 1 for a difference
// below or above zero, 2 for the helpers. One unordered compare tells a
// difference from zero and NaN (which the order leaves to the helpers).
inline int CValue_RealEqualityOf(double a, double b) {
    const double d = a - b;
    if (__builtin_fabs(d) <= Value_State().epsilon) return 0;
    return __builtin_islessgreater(d, 0.0) ? 1 : 2;
}
inline int CValue_QuickEquality(const CValue& a, const CValue& b) {
    if (CValue_BothReal(a, b)) return CValue_RealEqualityOf(a.raw()->real, b.raw()->real);
    const int o = CValue_IndexOrder(*a.raw(), *b.raw());
    return o == 2 ? 2 : (o != 0 ? 1 : 0);
}
inline bool operator==(const CValue& a, const CValue& b) {
    if (const int o = CValue_QuickEquality(a, b); o != 2) return o == 0;
    return CValue_Helper<RValue_Equal>(*a.raw(), *b.raw());
}
inline bool operator!=(const CValue& a, const CValue& b) {
    if (const int o = CValue_QuickEquality(a, b); o != 2) return o != 0;
    return CValue_Helper<RValue_NotEqual>(*a.raw(), *b.raw());
}
inline bool operator<(const CValue& a, const CValue& b) {
    if (const int o = CValue_QuickOrder(a, b); o != 2) return o < 0;
    return CValue_Helper<RValue_Less>(*a.raw(), *b.raw());
}
inline bool operator<=(const CValue& a, const CValue& b) {
    if (const int o = CValue_QuickOrder(a, b); o != 2) return o <= 0;
    return CValue_Helper<RValue_LessEqual>(*a.raw(), *b.raw());
}
inline bool operator>(const CValue& a, const CValue& b) {
    if (const int o = CValue_QuickOrder(a, b); o != 2) return o > 0;
    return CValue_Helper<RValue_Greater>(*a.raw(), *b.raw());
}
inline bool operator>=(const CValue& a, const CValue& b) {
    if (const int o = CValue_QuickOrder(a, b); o != 2) return o >= 0;
    return CValue_Helper<RValue_GreaterEqual>(*a.raw(), *b.raw());
}
// A value against a plain number (a literal, an asset index): the answers of
// the same operator against CValue(n), without making that value. A real, or
// an int32 or reference against a number inside the float range, is decided
// inline; every other value goes to the helpers with CValue(n).
inline int CValue_NumberOrder(const CValue& a, double b) {
    const RValue& l = *a.raw();
    if (l.kind == VALUE_REAL) return CValue_RealOrderOf(l.real, b);
    if ((l.kind | 8u) == VALUE_REF && CValue_Narrowable(b))
        return CValue_FloatOrder(static_cast<float>(static_cast<int32_t>(l.v64)), static_cast<float>(b));
    return 2;
}
inline int CValue_NumberEquality(const CValue& a, double b) {
    const RValue& l = *a.raw();
    if (l.kind == VALUE_REAL) return CValue_RealEqualityOf(l.real, b);
    const int o = CValue_NumberOrder(a, b);
    return o == 2 ? 2 : (o != 0 ? 1 : 0);
}
template <CValueNumber T>
inline bool operator==(const CValue& a, T b) {
    if (const int o = CValue_NumberEquality(a, static_cast<double>(b)); o != 2) return o == 0;
    return CValue_HelperNumber<RValue_Equal>(*a.raw(), static_cast<double>(b));
}
template <CValueNumber T>
inline bool operator!=(const CValue& a, T b) {
    if (const int o = CValue_NumberEquality(a, static_cast<double>(b)); o != 2) return o != 0;
    return CValue_HelperNumber<RValue_NotEqual>(*a.raw(), static_cast<double>(b));
}
template <CValueNumber T>
inline bool operator<(const CValue& a, T b) {
    if (const int o = CValue_NumberOrder(a, static_cast<double>(b)); o != 2) return o < 0;
    return CValue_HelperNumber<RValue_Less>(*a.raw(), static_cast<double>(b));
}
template <CValueNumber T>
inline bool operator<=(const CValue& a, T b) {
    if (const int o = CValue_NumberOrder(a, static_cast<double>(b)); o != 2) return o <= 0;
    return CValue_HelperNumber<RValue_LessEqual>(*a.raw(), static_cast<double>(b));
}
template <CValueNumber T>
inline bool operator>(const CValue& a, T b) {
    if (const int o = CValue_NumberOrder(a, static_cast<double>(b)); o != 2) return o > 0;
    return CValue_HelperNumber<RValue_Greater>(*a.raw(), static_cast<double>(b));
}
template <CValueNumber T>
inline bool operator>=(const CValue& a, T b) {
    if (const int o = CValue_NumberOrder(a, static_cast<double>(b)); o != 2) return o >= 0;
    return CValue_HelperNumber<RValue_GreaterEqual>(*a.raw(), static_cast<double>(b));
}
// Arithmetic with a plain number: a real takes the inline path with the
// helpers' exact result; any other value goes to the helpers with CValue(n).
template <CValueNumber T>
inline CValue operator+(const CValue& a, T b) {
    if (a.raw()->kind == VALUE_REAL) return CValue(a.raw()->real + static_cast<double>(b));
    return CValue::AdoptReturned(CValue_HelperNumber<RValue_Add>(*a.raw(), static_cast<double>(b)));
}
template <CValueNumber T>
inline CValue operator-(const CValue& a, T b) {
    if (a.raw()->kind == VALUE_REAL) return CValue(a.raw()->real - static_cast<double>(b));
    return CValue::AdoptReturned(CValue_HelperNumber<RValue_Sub>(*a.raw(), static_cast<double>(b)));
}
template <CValueNumber T>
inline CValue operator*(const CValue& a, T b) {
    if (a.raw()->kind == VALUE_REAL) return CValue(a.raw()->real * static_cast<double>(b));
    return CValue::AdoptReturned(CValue_HelperNumber<RValue_Mul>(*a.raw(), static_cast<double>(b)));
}

// A write/read handle on one element of an array held in a value slot (a
// CValue, or a variable of an object). Reading converts to a CValue (an out
// of range read is reported); assigning stores with copy-on-write under the
// current array owner, making the slot an array when it was not one. The
// holder, when given, is the collector context of the store.
class CElementRef {
public:
    CElementRef(RValue* container, ZMObjectBase* holder, int32_t index) noexcept
        : m_container(container), m_holder(holder), m_index(index) {}

    operator CValue() const { return get(); }
    CValue get() const;
    explicit operator bool() const { return get().truth(); }
    CElementRef& operator=(const CValue& v);
    CElementRef& operator=(const CElementRef& other) { return *this = other.get(); }
    CElementRef& operator+=(const CValue& v) { return *this = get() + v; }
    CElementRef& operator-=(const CValue& v) { return *this = get() - v; }
    CElementRef& operator*=(const CValue& v) { return *this = get() * v; }
    template <CValueNumber T>
    CElementRef& operator+=(T n) { return *this = get() + n; }
    template <CValueNumber T>
    CElementRef& operator-=(T n) { return *this = get() - n; }
    template <CValueNumber T>
    CElementRef& operator*=(T n) { return *this = get() * n; }
    CElementRef& operator/=(const CValue& v) { return *this = get() / v; }

private:
    RValue* m_container;
    ZMObjectBase* m_holder;
    int32_t m_index;
};

inline CElementRef CValue::operator[](int32_t index) { return CElementRef(&m_v, nullptr, index); }
