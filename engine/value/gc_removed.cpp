// The release, at its removal, of a destroyed instance nothing can hold.
#include "engine/value/gc_internal.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/instance.h"

bool GC_FreeRemovedInstance(CInstance* instance) {
    // Held: a value, a method or another object may still read it. Grey or
    // in a table scan: an open cycle's lists still name it.
    constexpr uint32_t kKept = OBJECT_FLAG_HELD | OBJECT_FLAG_GREY | OBJECT_FLAG_TABLE_SCAN;
    if (instance->m_slot < 0 || (instance->m_flags & kKept) != 0 || !GC_InstanceInNoTable(instance)) return false;
    // What the sweep does with a dead instance: the tear-down, then the
    // values, the blocks and the record back to their pools.
    instance->PreFree();
    ZMObjectBase::Recycle(instance, true, true);
    return true;
}
