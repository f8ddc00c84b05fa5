// Method objects (CScriptRef, object kind 3): construction and release
//.
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/runner_provider.h"

namespace {

// The serial the next method takes (CScriptRef::m_serial); counts on for
// the whole process, through every reset of the value area.
uint64_t g_nextMethodSerial = 1;

}  // namespace

CScriptRef::CScriptRef(uint32_t slotCount, uint32_t defaultKind)
    : ZMObjectBase(slotCount, defaultKind), m_serial(g_nextMethodSerial++) {
    m_kind = OBJECT_KIND_METHOD;
    RValue_InitUnset(&m_scope);
    RValue_InitUnset(&m_boundThis);
    m_prototype = Runner_Provider().MethodPrototype();
    TakeGCSlot();
    GC_WriteBarrier(this, m_prototype);
}

CScriptRef::~CScriptRef() {
    // The two values are released here so a string or array they hold is
    // not leaked. The collector's threaded path releases them on the main thread
    // before the thread deletes the object (GC_PrepareThreadFree).
    RValue_FreeIfNeeded(&m_scope);
    RValue_FreeIfNeeded(&m_boundThis);
}

void CScriptRef::Free(bool keepMap) { ZMObjectBase_PreFreeAndDelete(this, keepMap); }

void CScriptRef::ThreadFree(bool keepMap, GCFreeBatch* batch) { ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch); }

CScriptRef* CScriptRef_Create(uint32_t slotCount, uint32_t defaultKind) { return new CScriptRef(slotCount, defaultKind); }
