// CDS_Stack, CDS_Queue and CDS_Priority: growth, removal, compaction and copies.
#include "engine/stdlib/ds/ds_containers.h"

#include <cstring>

#include "engine/core/error.h"
#include "engine/stdlib/ds/ds_gc_proxy.h"

namespace {

// Grows the slots to size + 16 when full; false (reported) when that fails.
bool Room(DsSlots* slots, int32_t used) {
    // `used` is the next slot to write, so storage grows just when that slot would lie past the
    // end: from 0 to 16 slots on the first value, to 32 on the 17th.
    if (used < slots->capacity) return true;
    // The sum is made in 64 bits so that it cannot overflow int32.
    if (slots->Resize(int64_t(used) + 16)) return true;
    ReportError("data structure: out of memory");
    return false;
}

// Releases every slot and copies `count` slots of the source, storage sized
// to the source's capacity.
bool CopySlots(DsSlots* to, const DsSlots& from) {
    // The old values are released before the resize, so the destination's contents are gone even
    // when the resize fails.
    for (int32_t i = 0; i < to->capacity; ++i) DS_ReleaseToZero(&to->data[i]);
    if (!to->Resize(from.capacity)) {
        ReportError("data structure copy: out of memory");
        return false;
    }
    // The whole capacity is copied, not just the live values, so slot positions match the source
    // and its size, head and end can be taken over unchanged.
    for (int32_t i = 0; i < from.capacity; ++i) DS_Store(&to->data[i], &from.data[i]);
    return true;
}

}  // namespace

// --- stack -----------------------------------------------------------------------------

void CDS_Stack::Push(const RValue* value) {
    if (!Room(&m_slots, m_size)) return;
    // The proxy is made when the first collectable value arrives, and it must exist before the
    // context below is built from it.
    if (m_proxy == nullptr && DS_Collectable(value)) DS_EnsureProxy(&m_proxy, DS_KIND_STACK, this);
    DsGCContext context(m_proxy);
    DS_Store(&m_slots.data[m_size++], value);
}

void CDS_Stack::Pop(RValue* result) {
    // `result` must hold a valid value on entry, since it is freed first. It stays undefined when
    // the stack is empty.
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    if (m_size == 0) return;
    DS_MoveOut(result, &m_slots.data[--m_size]);
}

// The destructor calls this too, so deleting a stack releases its values and detaches its proxy.
void CDS_Stack::Clear() {
    m_slots.Free();
    m_size = 0;
    DS_DetachProxy(&m_proxy);
}

void CDS_Stack::CopyFrom(const CDS_Stack* source) {
    // Copying onto itself must stop here: CopySlots would release the very slots it is about to
    // read.
    if (source == this) return;
    if (source == nullptr) {
        Clear();
        return;
    }
    // A proxy on the source means that it may hold collectable values, so this stack gets one
    // before any are stored.
    if (m_proxy == nullptr && source->m_proxy != nullptr) DS_EnsureProxy(&m_proxy, DS_KIND_STACK, this);
    DsGCContext context(m_proxy);
    // The size drops to 0 first and is set again only after a full copy, so a failed copy leaves
    // an empty stack rather than a size over released slots.
    m_size = 0;
    if (CopySlots(&m_slots, source->m_slots)) m_size = source->m_size;
}

// --- queue -----------------------------------------------------------------------------

void CDS_Queue::Enqueue(const RValue* value) {
    // Room is tested against m_end, not the live count, so slots freed at the front are not reused
    // until Dequeue compacts.
    if (!Room(&m_slots, m_end)) return;
    if (m_proxy == nullptr && DS_Collectable(value)) DS_EnsureProxy(&m_proxy, DS_KIND_QUEUE, this);
    DsGCContext context(m_proxy);
    DS_Store(&m_slots.data[m_end++], value);
}

void CDS_Queue::Dequeue(RValue* result) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    if (m_head == m_end) return;
    DS_MoveOut(result, &m_slots.data[m_head++]);
    // Compacts once more than 16 slots, and more than half of those used, are dead. With 40 values
    // enqueued, the 21st dequeue makes m_head 21, and the 19 left move from slots 21-39 to 0-18.
    if (m_head > 16 && m_head > m_end / 2) {
        const int32_t live = m_end - m_head;
        RValue* slots = m_slots.data;
        std::memmove(static_cast<void*>(slots), slots + m_head, static_cast<size_t>(live) * sizeof(RValue));
        // The move copied raw bits, so the old slots still repeat values now owned by the front.
        // They are overwritten without a release, which would otherwise free those values twice.
        for (int32_t i = live; i < m_end; ++i) RValue_InitReal(&slots[i], 0.0);
        m_end = live;
        m_head = 0;
    }
}

void CDS_Queue::Clear() {
    m_slots.Free();
    m_head = m_end = 0;
    DS_DetachProxy(&m_proxy);
}

void CDS_Queue::CopyFrom(const CDS_Queue* source) {
    if (source == this) return;
    if (source == nullptr) {
        Clear();
        return;
    }
    if (m_proxy == nullptr && source->m_proxy != nullptr) DS_EnsureProxy(&m_proxy, DS_KIND_QUEUE, this);
    DsGCContext context(m_proxy);
    m_head = m_end = 0;
    if (CopySlots(&m_slots, source->m_slots)) {
        // Head and end carry over as they are because CopySlots kept every value in its source
        // slot.
        m_head = source->m_head;
        m_end = source->m_end;
    }
}

// --- priority queue -------------------------------------------------------------------

void CDS_Priority::Add(const RValue* value, const RValue* priority) {
    // Both arrays must have room before either is written, so a failure adds nothing and a value
    // never lacks its priority.
    if (!Room(&m_values, m_size) || !Room(&m_priorities, m_size)) return;
    if (m_proxy == nullptr && (DS_Collectable(value) || DS_Collectable(priority)))
        DS_EnsureProxy(&m_proxy, DS_KIND_PRIORITY, this);
    DsGCContext context(m_proxy);
    DS_Store(&m_values.data[m_size], value);
    DS_Store(&m_priorities.data[m_size], priority);
    ++m_size;
}

int32_t CDS_Priority::Select(bool largest) const {
    if (m_size == 0) return -1;
    int32_t choice = 0;
    for (int32_t i = 1; i < m_size; ++i) {
        const int order = DS_Compare(&m_priorities.data[i], &m_priorities.data[choice]);
        // A result of 2 is skipped, as it would otherwise pass for greater. The strict tests keep
        // the first of equals: priorities 5, 2, 9, 2 give entry 1 as smallest and 2 as largest.
        if (order != 2 && (largest ? order > 0 : order < 0)) choice = i;
    }
    return choice;
}

// Linear search for the first equal value. Remove reorders entries, so the first match need not be
// the oldest, and the entry returned holds only until the next removal.
int32_t CDS_Priority::FindValue(const RValue* value) const {
    for (int32_t i = 0; i < m_size; ++i)
        if (DS_Equal(&m_values.data[i], value)) return i;
    return -1;
}

void CDS_Priority::Remove(int32_t entry, RValue* result) {
    if (entry < 0 || entry >= m_size) return;
    if (result != nullptr) {
        DS_MoveOut(result, &m_values.data[entry]);
    } else {
        DS_ReleaseToZero(&m_values.data[entry]);
    }
    DS_ReleaseToZero(&m_priorities.data[entry]);
    const int32_t last = m_size - 1;
    if (entry != last) {
        // The last entry fills the gap as raw bits, so its old slot is reset without a release.
        // Removing entry 1 of A, B, C, D leaves A, D, C.
        m_values.data[entry] = m_values.data[last];
        m_priorities.data[entry] = m_priorities.data[last];
        RValue_InitReal(&m_values.data[last], 0.0);
        RValue_InitReal(&m_priorities.data[last], 0.0);
    }
    m_size = last;
}

void CDS_Priority::Clear() {
    m_values.Free();
    m_priorities.Free();
    m_size = 0;
    DS_DetachProxy(&m_proxy);
}

void CDS_Priority::CopyFrom(const CDS_Priority* source) {
    if (source == this) return;
    if (source == nullptr) {
        Clear();
        return;
    }
    if (m_proxy == nullptr && source->m_proxy != nullptr) DS_EnsureProxy(&m_proxy, DS_KIND_PRIORITY, this);
    DsGCContext context(m_proxy);
    m_size = 0;
    // The size is set only when both arrays were copied, since each entry needs its value and its
    // priority.
    if (CopySlots(&m_values, source->m_values) && CopySlots(&m_priorities, source->m_priorities))
        m_size = source->m_size;
}
