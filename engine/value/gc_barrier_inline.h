// The write barrier's quiet case taken inline: no cycle and no compaction open.
#pragma once

#include "engine/value/gc.h"
#include "engine/value/gc_internal.h"
#include "engine/value/object_base.h"

// GC_WriteBarrier(holder, target) for non-null holder and target. While the
// state is built, no cycle and no compaction is open, the holder is not the
// root container and the target is no younger than the holder, the barrier
// only marks the target held: that is done here without the call. Every
// other case takes the whole barrier.
inline void GC_WriteBarrierInline(ZMObjectBase* holder, ZMObjectBase* target) {
    const GCState* s = gc_detail::g_state;
    if (s != nullptr && !s->cycleOpen && !s->compaction.open && holder != s->rootContainer &&
        target->m_GCgen >= holder->m_GCgen) [[likely]] {
        target->m_flags |= OBJECT_FLAG_HELD;
        return;
    }
    GC_WriteBarrier(holder, target);
}
