// The collector's mark of an instance taken out of every table that finds it without a strong reference.
#pragma once

#include <cstdint>

#include "engine/value/object_base.h"

class CInstance;

// An instance the room's removal step took out of every such table (object
// lists, room lists, the collision tree and its lists, the pending lists,
// the with-list, physics) is marked: once found dead, nothing can find it
// but other dead objects, so it is torn down where the sweep frees it, in a
// later step, rather than in the step that ends the marking. The mark is its
// slot's freedAtOnce bit left clear (what the sweep reads) and this m_flags
// bit (what every table insertion tests, on a record it is writing anyway).
constexpr uint32_t OBJECT_FLAG_UNLINKED = 1u << 8;

// True when the record shows the instance in none of those tables and
// without weak references.
bool GC_InstanceInNoTable(const CInstance* instance);
// Marks the instance when GC_InstanceInNoTable holds (the removal step,
// right after the unlink).
void GC_MarkUnlinked(CInstance* instance);
void GC_ClearUnlinked(ZMObjectBase* obj);

// Frees a destroyed instance the removal step took out of every table, with
// no code running, at once when nothing can hold it any more: it is in no
// table (GC_InstanceInNoTable), its address never went into a value or
// another object (OBJECT_FLAG_HELD); an open cycle that queued it for
// marking or scans its table lets go of it. Its variable map, slot block and
// record go back to their pools now, not when a collection finds it dead.
// False, with nothing done, otherwise: the caller marks it (GC_MarkUnlinked)
// and the collector frees it. The caller has just taken it off every pending
// list (Instance_Forget): the free does not look there again.
bool GC_FreeRemovedInstance(CInstance* instance);

// The one call every table insertion of an instance makes before it links
// the instance: a marked instance loses its mark, and is torn down in the
// step that ends the marking again.
inline void GC_NoteLinked(ZMObjectBase* obj) {
    if (obj->m_flags & OBJECT_FLAG_UNLINKED) GC_ClearUnlinked(obj);
}
