// The release, at its removal, of a destroyed instance nothing can hold.
#include "engine/value/gc_internal.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/instance.h"

bool GC_FreeRemovedInstance(CInstance* instance) {
    // Held: a value, a method or another object may still read it.
    if (instance->m_slot < 0 || (instance->m_flags & OBJECT_FLAG_HELD) != 0 || !GC_InstanceInNoTable(instance))
        return false;
    // What the sweep does with a dead instance: the tear-down, then the
    // values, the blocks and the record back to their pools. An open cycle
    // that queued it for marking (its room's roots were scanned) or scans its
    // table forgets it there first (ZMObjectBase::Recycle), and one that
    // still has it waiting as a remembered member passes over it once it has
    // left its set. The removal took it off every pending list just before,
    // and no code ran since: the tear-down and the destructor skip that.
    instance->m_instanceFlags |= INSTANCE_FLAG_FORGOTTEN;
    instance->PreFree();
    ZMObjectBase::Recycle(instance, true, true);
    return true;
}
