// Property objects: creation and the getter and setter calls.
#include "engine/value/property.h"

#include "engine/core/error.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Builds property objects and runs the routines they hold. Property_Create stores the bound self,
// getter and setter as raw pointers in three variable slots, and both call functions read them
// back through SlotPointer. A call checks the object's kind, then the routine, then picks the
// self, and returns false at the first check that fails. Only the getter hands a result back; the
// setter's is freed.
const char kPropertyClass[] = "Property";
constexpr int32_t kSlotSelf = 0, kSlotGetter = 1, kSlotSetter = 2;

// Null stands for an absent slot, a value of another kind or a stored null pointer; callers treat
// the three alike.
void* SlotPointer(ZMObjectBase* property, int32_t slot) {
    RValue* v = property->FindOwnVar(slot);
    return (v && (v->kind & KIND_MASK) == VALUE_PTR) ? v->ptr : nullptr;
}

// The self a call runs with, or null after the report.
ZMObjectBase* CallSelf(ZMObjectBase* property, ZMObjectBase* self) {
    auto* bound = static_cast<ZMObjectBase*>(SlotPointer(property, kSlotSelf));
    if (bound) return bound;
    if (!self) ReportError("Dynamically bound property called with NULL self");
    return self;
}

void BarrierResult(ZMObjectBase* self, const RValue* result) {
    const uint32_t kind = result->kind & KIND_MASK;
    if (kind == VALUE_OBJECT || kind == VALUE_ACCESSOR) {
        if (result->obj) GC_WriteBarrier(self, result->obj);
    } else if (kind == VALUE_ARRAY && result->arr) {
        // The barrier is given the array's m_wrapper, not the array; results of other kinds, such
        // as numbers, pass without a barrier.
        GC_WriteBarrier(self, result->arr->m_wrapper);
    }
}

}  // namespace

ZMObjectBase* Property_Create(ZMObjectBase* boundSelf, BuiltinRoutine getter, BuiltinRoutine setter) {
    ZMObjectBase* property = ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_PROPERTY, false);
    property->m_class = kPropertyClass;
    property->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    property->m_prototype = nullptr;
    property->m_getOwnProperty = JS_DefaultGetOwnProperty;
    property->m_deleteProperty = JS_DefaultDeleteProperty;
    property->m_defineOwnProperty = JS_DefaultDefineOwnProperty;
    // The order must match kSlotSelf, kSlotGetter and kSlotSetter, since the loop index is the
    // slot number.
    void* parts[3] = {boundSelf, reinterpret_cast<void*>(getter), reinterpret_cast<void*>(setter)};
    for (int32_t i = 0; i < 3; ++i) RValue_InitPtr(property->GetOwnVarRef(i), parts[i]);
    return property;
}

bool Property_Is(const ZMObjectBase* obj) { return obj && obj->m_kind == OBJECT_KIND_PROPERTY; }

bool Property_CallGetter(ZMObjectBase* property, ZMObjectBase* self, int64_t index, RValue* out) {
    if (!Property_Is(property)) return false;
    auto getter = reinterpret_cast<BuiltinRoutine>(SlotPointer(property, kSlotGetter));
    // The old value is released here, so `out` must be initialized on entry. A property without a
    // getter leaves it undefined; a non-property leaves it untouched.
    RValue_FreeIfNeeded(out);
    RValue_InitUndefined(out);
    if (!getter) {
        ReportError("Unable to get property");
        return false;
    }
    ZMObjectBase* callSelf = CallSelf(property, self);
    if (!callSelf || callSelf->m_kind == OBJECT_KIND_NATIVE_PROTOTYPE) return false;
    RValue argument;
    RValue_InitInt64(&argument, index);
    getter(out, callSelf, callSelf, 1, &argument);
    BarrierResult(callSelf, out);
    return true;
}

bool Property_CallSetter(ZMObjectBase* property, ZMObjectBase* self, int64_t index, RValue* value) {
    if (!Property_Is(property)) return false;
    auto setter = reinterpret_cast<BuiltinRoutine>(SlotPointer(property, kSlotSetter));
    if (!setter) {
        ReportError("Unable to set property");
        return false;
    }
    ZMObjectBase* callSelf = CallSelf(property, self);
    // A native prototype fails without a report; a missing self was already reported by CallSelf.
    if (!callSelf || callSelf->m_kind == OBJECT_KIND_NATIVE_PROTOTYPE) return false;
    RValue arguments[2];
    arguments[0] = *value;  // the caller keeps its reference
    RValue_InitInt64(&arguments[1], index);
    RValue discarded;
    RValue_InitUndefined(&discarded);
    setter(&discarded, callSelf, callSelf, 1, arguments);
    // The routine may have left an owned value here, such as a string, which would leak if merely
    // dropped.
    RValue_FreeIfNeeded(&discarded);
    return true;
}
