// CValue and CElementRef: the out-of-line parts (conversions, element access).
#include "engine/code/script_value.h"

#include "engine/value/convert.h"
#include "engine/value/gc.h"

CValue::CValue(const char* text) {
    RValue_InitUndefined(&m_v);
    if (text) RValue_SetString(&m_v, text);
}

CValue CValue::Object(ZMObjectBase* obj) noexcept {
    CValue out;
    if (obj) {
        out.m_v.obj = obj;
        out.m_v.kind = VALUE_OBJECT;
    }
    return out;
}

double CValue::real() const { return RValue_ToReal(&m_v); }
int32_t CValue::toInt() const { return RValue_ToInt32(&m_v); }
int64_t CValue::toInt64() const { return RValue_ToInt64(&m_v); }
bool CValue::truth() const { return RValue_ToBool(&m_v); }

int32_t CValue::length() const noexcept {
    return kind() == VALUE_ARRAY && m_v.arr ? m_v.arr->m_length : 0;
}

CValue CValue::operator[](int32_t index) const {
    // The read path takes the array's owner when it has none, so it needs a
    // writable record; the value itself is not changed.
    RValue* element = Array_ElementForRead(const_cast<RValue*>(&m_v), index);
    if (element == nullptr || element == &m_v) return CValue();
    return CValue::Copy(*element);
}

CValue operator-(const CValue& a) { return CValue::Adopt(RValue_IntSub(0, a.raw())); }

namespace {

bool IsIndexKind(uint32_t kind) { return kind == VALUE_INT32 || kind == VALUE_REF; }

// Two floats as the helpers order them: -1, 0 (within the epsilon) or 1.
int SingleOrder(float a, float b) {
    const double d = static_cast<double>(a - b);
    const double epsilon = Value_State().epsilon;
    if (d <= epsilon && d >= -epsilon) return 0;
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// A real against an int32 or a reference, for reals well inside the float
// range (no overflow to infinity, no NaN): the helpers compare the two as
// floats. 2 for any other pair.
int IndexOrder(const RValue& l, const RValue& r) {
    constexpr double kNarrowable = 1e30;
    if (l.kind == VALUE_REAL && IsIndexKind(r.kind) && l.real <= kNarrowable && l.real >= -kNarrowable)
        return SingleOrder(static_cast<float>(l.real), static_cast<float>(r.v32));
    if (r.kind == VALUE_REAL && IsIndexKind(l.kind) && r.real <= kNarrowable && r.real >= -kNarrowable)
        return SingleOrder(static_cast<float>(l.v32), static_cast<float>(r.real));
    return 2;
}

}  // namespace

bool CValue_CompareOther(const CValue& a, const CValue& b, CValueCompare op) {
    if (const int o = IndexOrder(*a.raw(), *b.raw()); o != 2) {
        switch (op) {
            case CValueCompare::kEqual: return o == 0;
            case CValueCompare::kNotEqual: return o != 0;
            case CValueCompare::kLess: return o < 0;
            case CValueCompare::kLessEqual: return o <= 0;
            case CValueCompare::kGreater: return o > 0;
            case CValueCompare::kGreaterEqual: return o >= 0;
        }
    }
    switch (op) {
        case CValueCompare::kEqual: return RValue_Equal(a.raw(), b.raw());
        case CValueCompare::kNotEqual: return RValue_NotEqual(a.raw(), b.raw());
        case CValueCompare::kLess: return RValue_Less(a.raw(), b.raw());
        case CValueCompare::kLessEqual: return RValue_LessEqual(a.raw(), b.raw());
        case CValueCompare::kGreater: return RValue_Greater(a.raw(), b.raw());
        case CValueCompare::kGreaterEqual: return RValue_GreaterEqual(a.raw(), b.raw());
    }
    return false;
}

CValue CElementRef::get() const { return static_cast<const CValue&>(CValue::View(*m_container))[m_index]; }

CElementRef& CElementRef::operator=(const CValue& v) {
    // The source may live inside the array being written (a[1] = a[0] was
    // already copied out by the caller), so a private copy is taken first.
    CValue source(v);
    if (m_holder == nullptr) {
        Array_SetIndexed(m_container, source.raw(), nullptr, m_index);
        return *this;
    }
    GCContextScope context(m_holder);
    Array_SetIndexed(m_container, source.raw(), m_holder, m_index);
    return *this;
}
