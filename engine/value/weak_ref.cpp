// Weak references (object kind 6): a target pointer that the target's free
// clears, and the "ref" property getter.
#include "engine/core/error.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/property.h"

namespace {

// Leaves the target's weak list: the entry is replaced by the last one.
void LeaveTarget(CWeakRef* ref) {
    ZMObjectBase* target = ref->m_pWeakRef;
    if (!target) return;
    for (uint32_t i = 0; i < target->m_numWeakRefs; ++i) {
        if (target->m_pWeakRefs[i] != ref) continue;
        target->m_pWeakRefs[i] = target->m_pWeakRefs[target->m_numWeakRefs - 1];
        --target->m_numWeakRefs;
        break;
    }
    ref->m_pWeakRef = nullptr;
}

}  // namespace

CWeakRef::CWeakRef() : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET) {
    TakeGCSlot();
    m_kind = OBJECT_KIND_WEAKREF;
    // What JS_InitObject gives, while the object model is on.
    m_flags |= OBJECT_FLAG_EXTENSIBLE;
    m_class = "WeakRef";
    JS_SetDefaultHooks(this);
    if (!JS_ObjectModelOn()) return;
    m_prototype = JS_GetObjectPrototype();
    GC_WriteBarrier(this, m_prototype);
    if (ZMObjectBase* property = Property_Create(nullptr, CWeakRef_GetRef, nullptr)) AddObject("ref", property, 0);
}

CWeakRef::CWeakRef(ZMObjectBase* target) : CWeakRef() {
    m_pWeakRef = target;
    if (target) target->AddWeakRef(this);
}

CWeakRef::~CWeakRef() { LeaveTarget(this); }

void CWeakRef::Free(bool keepMap) { ZMObjectBase_PreFreeAndDelete(this, keepMap); }

void CWeakRef::ThreadFree(bool keepMap, GCFreeBatch* batch) { ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch); }

void CWeakRef::PreFree() {
    LeaveTarget(this);
    ZMObjectBase::PreFree();
}

CWeakRef* CWeakRef_Create(ZMObjectBase* target) { return new CWeakRef(target); }

BUILTIN(CWeakRef_GetRef) {
    // The index arrives as argument 0 (Property_CallGetter); "no index" is
    // 0x80000000 read either as a signed or as an unsigned 32-bit number.
    if (argc > 0 && args) {
        const int64_t index = (args[0].kind & KIND_MASK) == VALUE_INT64 ? args[0].v64
                              : (args[0].kind & KIND_MASK) == VALUE_INT32 ? args[0].v32
                                                                          : static_cast<int64_t>(args[0].real);
        if (index != ARRAY_INDEX_NONE && index != 0x80000000LL) {
            ReportError("trying to index a property which is not an array");
            return;
        }
    }
    auto* ref = self && self->m_kind == OBJECT_KIND_WEAKREF ? static_cast<CWeakRef*>(self) : nullptr;
    if (ref && ref->m_pWeakRef) {
        result->obj = ref->m_pWeakRef;
        result->flags = 0;
        result->kind = VALUE_OBJECT;
        ZMObjectBase_NoteHeld(ref->m_pWeakRef);
    } else {
        RValue_InitUndefined(result);
    }
}
