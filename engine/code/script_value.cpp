// CValue and CElementRef: the out-of-line parts (conversions, element access).
#include "engine/code/script_value.h"

#include <cstring>

#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/shared_text.h"

// Code names the same short texts over and over (constants, names it asks
// for): they share the record made the last time.
CValue::CValue(const char* text) {
    RValue_InitUndefined(&m_v);
    if (!text) return;
    m_v.str = SharedText_Record(text, std::strlen(text));
    m_v.kind = VALUE_STRING;
}

CValue CValue::Object(ZMObjectBase* obj) noexcept {
    CValue out;
    if (obj) {
        out.m_v.obj = obj;
        out.m_v.kind = VALUE_OBJECT;
        ZMObjectBase_NoteHeld(obj);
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
    // An element in range is read here, as the read path reads it (taking
    // the array's owner when it has none); a plain one by its bits.
    if (RValue_Kind(&m_v) == VALUE_ARRAY && m_v.arr != nullptr && index >= 0 && index < m_v.arr->m_length) {
        RefArray* a = m_v.arr;
        if (a->m_owner == 0) a->m_owner = ArrayOwner_Save();
        const RValue* element = &a->m_elements[index];
        if (RValue_NeedsRelease(element->kind)) return CValue::Copy(*element);
        CValue out;
        MoveBits(&out.m_v, element);
        return out;
    }
    // The read path takes the array's owner when it has none, so it needs a
    // writable record; the value itself is not changed.
    RValue* element = Array_ElementForRead(const_cast<RValue*>(&m_v), index);
    if (element == nullptr || element == &m_v) return CValue();
    return CValue::Copy(*element);
}

RValue CValue_NegateOther(RValue a) { return RValue_IntSub(0, &a); }

template <auto Helper>
auto CValue_Helper(RValue a, RValue b) -> decltype(Helper(nullptr, nullptr)) {
    return Helper(&a, &b);
}

template <auto Helper>
auto CValue_HelperNumber(RValue a, double b) -> decltype(Helper(nullptr, nullptr)) {
    RValue number;
    RValue_InitReal(&number, b);
    return Helper(&a, &number);
}

template <auto Helper>
void CValue_AssignNumber(CValue& a, double b) {
    const CValue number(b);
    Helper(a.raw(), number.raw());
}

// The helpers the operators call.
template RValue CValue_Helper<RValue_Add>(RValue, RValue);
template RValue CValue_Helper<RValue_Sub>(RValue, RValue);
template RValue CValue_Helper<RValue_Mul>(RValue, RValue);
template RValue CValue_Helper<RValue_Div>(RValue, RValue);
template RValue CValue_Helper<RValue_Mod>(RValue, RValue);
template bool CValue_Helper<RValue_Equal>(RValue, RValue);
template bool CValue_Helper<RValue_NotEqual>(RValue, RValue);
template bool CValue_Helper<RValue_Less>(RValue, RValue);
template bool CValue_Helper<RValue_LessEqual>(RValue, RValue);
template bool CValue_Helper<RValue_Greater>(RValue, RValue);
template bool CValue_Helper<RValue_GreaterEqual>(RValue, RValue);
template RValue CValue_HelperNumber<RValue_Add>(RValue, double);
template RValue CValue_HelperNumber<RValue_Sub>(RValue, double);
template RValue CValue_HelperNumber<RValue_Mul>(RValue, double);
template bool CValue_HelperNumber<RValue_Equal>(RValue, double);
template bool CValue_HelperNumber<RValue_NotEqual>(RValue, double);
template bool CValue_HelperNumber<RValue_Less>(RValue, double);
template bool CValue_HelperNumber<RValue_LessEqual>(RValue, double);
template bool CValue_HelperNumber<RValue_Greater>(RValue, double);
template bool CValue_HelperNumber<RValue_GreaterEqual>(RValue, double);
template void CValue_AssignNumber<RValue_AddAssign>(CValue&, double);
template void CValue_AssignNumber<RValue_SubAssign>(CValue&, double);
template void CValue_AssignNumber<RValue_MulAssign>(CValue&, double);

CValue CElementRef::get() const { return static_cast<const CValue&>(CValue::View(*m_container))[m_index]; }

CElementRef& CElementRef::operator=(const CValue& v) {
    // A plain value over a plain element of an array that needs no copy is
    // stored in place: no reference is made or dropped, so no collector
    // context is needed.
    if (RValue_Kind(m_container) == VALUE_ARRAY && m_container->arr != nullptr &&
        !Array_WriteSeparates(m_container->arr) && Array_SetPlainElement(m_container, v.raw(), m_index)) {
        return *this;
    }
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
