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

RValue CValue_CopyOf(RValue v) noexcept {
    RValue out;
    RValue_CopyConstruct(&out, &v);
    return out;
}
void CValue_Release(RValue v) noexcept { RValue_Free(&v); }
RValue CValue_AssignOf(RValue old, RValue src) noexcept {
    RValue_CopyAssign(&old, &src);
    return old;
}
double CValue_RealOf(RValue v) { return RValue_ToReal(&v); }
bool CValue_TruthOf(RValue v) { return RValue_ToBool(&v); }
int32_t CValue::toInt() const { return RValue_ToInt32(&m_v); }
int64_t CValue::toInt64() const { return RValue_ToInt64(&m_v); }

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

RValue CValue_NegateOther(RValue a) { return RValue_IntSub(0, &a); }

RValue CValue_BinaryOther(RValue a, RValue b, CValueBinary op) {
    switch (op) {
        case CValueBinary::kAdd: return RValue_Add(&a, &b);
        case CValueBinary::kSub: return RValue_Sub(&a, &b);
        case CValueBinary::kMul: return RValue_Mul(&a, &b);
        case CValueBinary::kDiv: return RValue_Div(&a, &b);
        case CValueBinary::kMod: return RValue_Mod(&a, &b);
    }
    RValue out;
    RValue_InitUndefined(&out);
    return out;
}

bool CValue_CompareOther(RValue a, RValue b, CValueCompare op) {
    switch (op) {
        case CValueCompare::kEqual: return RValue_Equal(&a, &b);
        case CValueCompare::kNotEqual: return RValue_NotEqual(&a, &b);
        case CValueCompare::kLess: return RValue_Less(&a, &b);
        case CValueCompare::kLessEqual: return RValue_LessEqual(&a, &b);
        case CValueCompare::kGreater: return RValue_Greater(&a, &b);
        case CValueCompare::kGreaterEqual: return RValue_GreaterEqual(&a, &b);
    }
    return false;
}

bool CValue_CompareNumber(RValue a, double b, CValueCompare op) {
    RValue number;
    RValue_InitReal(&number, b);
    return CValue_CompareOther(a, number, op);
}

RValue CValue_ArithmeticNumber(RValue a, double b, CValueArithmetic op) {
    RValue number;
    RValue_InitReal(&number, b);
    switch (op) {
        case CValueArithmetic::kAdd: return CValue_BinaryOther(a, number, CValueBinary::kAdd);
        case CValueArithmetic::kSub: return CValue_BinaryOther(a, number, CValueBinary::kSub);
        case CValueArithmetic::kMul: return CValue_BinaryOther(a, number, CValueBinary::kMul);
    }
    RValue out;
    RValue_InitUndefined(&out);
    return out;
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
