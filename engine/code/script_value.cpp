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

double CValue::realOther() const { return RValue_ToReal(&m_v); }
int32_t CValue::toInt() const { return RValue_ToInt32(&m_v); }
int64_t CValue::toInt64() const { return RValue_ToInt64(&m_v); }
bool CValue::truthOther() const { return RValue_ToBool(&m_v); }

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

CValue CValue_NegateOther(const CValue& a) { return CValue::Adopt(RValue_IntSub(0, a.raw())); }

bool CValue_CompareOther(const CValue& a, const CValue& b, CValueCompare op) {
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

bool CValue_CompareNumber(const CValue& a, double b, CValueCompare op) { return CValue_CompareOther(a, CValue(b), op); }

CValue CValue_ArithmeticNumber(const CValue& a, double b, CValueArithmetic op) {
    const CValue number(b);
    switch (op) {
        case CValueArithmetic::kAdd: return a + number;
        case CValueArithmetic::kSub: return a - number;
        case CValueArithmetic::kMul: return a * number;
    }
    return CValue();
}

void CValue_ArithmeticAssignNumber(CValue& a, double b, CValueArithmetic op) {
    const CValue number(b);
    switch (op) {
        case CValueArithmetic::kAdd: RValue_AddAssign(a.raw(), number.raw()); return;
        case CValueArithmetic::kSub: RValue_SubAssign(a.raw(), number.raw()); return;
        case CValueArithmetic::kMul: RValue_MulAssign(a.raw(), number.raw()); return;
    }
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
