// CDS_List: positions, growth, marks, sorting and shuffling, and the list
// helpers by index.
#include "engine/stdlib/ds/ds_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/code/array_builtins.h"
#include "engine/core/error.h"
#include "engine/stdlib/ds/ds_gc_proxy.h"

int DS_SortAscending(const void* a, const void* b) {
    const int order = DS_Compare(static_cast<const RValue*>(a), static_cast<const RValue*>(b));
    return order == 2 ? 0 : order;
}

int DS_SortDescending(const void* a, const void* b) { return -DS_SortAscending(a, b); }

CDS_List::~CDS_List() {
    if (m_proxy == nullptr && !m_busy) {
        // Nothing collectable: release what needs it and follow the marks,
        // without rewriting slots that are about to go.
        m_busy = true;
        DsLock lock;
        const int32_t size = m_size;
        m_size = 0;
        for (int32_t i = 0; i < size; ++i) {
            RValue* slot = &m_slots.data[i];
            if ((slot->kind & (DS_MARK_MAP | DS_MARK_LIST)) != 0) DS_DestroyMarked(slot);
            RValue_FreeIfNeeded(slot);
        }
    } else {
        Clear();
    }
    // Slots past the size hold no references.
    m_slots.Discard();
}

bool CDS_List::GrowTo(int64_t capacity) {
    if (capacity <= m_slots.capacity) return true;
    if (!m_slots.Resize(capacity)) {
        ReportError("ds_list: out of memory growing a list to %lld elements", static_cast<long long>(capacity));
        return false;
    }
    return true;
}

void CDS_List::AddSlow(const RValue* value) {
    if (m_size >= m_slots.capacity) {
        const int64_t grown = m_slots.capacity < 128 ? int64_t(m_size) + 16 : int64_t(m_size) + m_slots.capacity / 8;
        if (!GrowTo(grown)) return;
    }
    RValue* slot = &m_slots.data[m_size];
    if (m_proxy == nullptr && DS_Collectable(value)) DS_EnsureProxy(&m_proxy, DS_KIND_LIST, this);
    DsGCContext context(m_proxy);
    DS_Store(slot, value);
    ++m_size;
}

void CDS_List::Insert(int32_t position, const RValue* value) {
    if (position < 0 || position > m_size) return;
    if (m_size >= m_slots.capacity && !GrowTo(int64_t(m_size) + 16)) return;
    if (m_proxy == nullptr && DS_Collectable(value)) DS_EnsureProxy(&m_proxy, DS_KIND_LIST, this);
    DsGCContext context(m_proxy);
    RValue copy;
    RValue_Copy(&copy, value);
    RValue* slots = m_slots.data;
    // The slot past the end is released before the block moves over it.
    RValue_FreeIfNeeded(&slots[m_size]);
    std::memmove(static_cast<void*>(slots + position + 1), slots + position,
                 static_cast<size_t>(m_size - position) * sizeof(RValue));
    slots[position] = copy;
    ++m_size;
}

void CDS_List::SetGrow(int32_t position, const RValue* value, RValue* out) {
    if (position < 0) {
        ReportError("DS_LIST index is negative (%d)\n", position);
        return;
    }
    const int64_t newSize = position >= m_size ? int64_t(position) + 1 : m_size;
    if (newSize >= m_slots.capacity && !GrowTo(newSize + 16)) return;
    m_size = static_cast<int32_t>(newSize);
    if (out != nullptr) DS_CopyOut(out, &m_slots.data[position]);
    if (m_proxy == nullptr && DS_Collectable(value)) DS_EnsureProxy(&m_proxy, DS_KIND_LIST, this);
    DsGCContext context(m_proxy);
    DS_Store(&m_slots.data[position], value);
}

void CDS_List::Replace(int32_t position, const RValue* value) {
    if (position < 0 || position >= m_size) {
        ReportError("ds_list_replace :: Trying to access an out-of-bounds index [| %d]", position);
        return;
    }
    if (m_proxy == nullptr && DS_Collectable(value)) DS_EnsureProxy(&m_proxy, DS_KIND_LIST, this);
    DsGCContext context(m_proxy);
    DS_Store(&m_slots.data[position], value);
}

void CDS_List::Delete(int32_t position) {
    if (position < 0 || position >= m_size) return;
    RValue* slots = m_slots.data;
    RValue_FreeIfNeeded(&slots[position]);
    std::memmove(static_cast<void*>(slots + position), slots + position + 1,
                 static_cast<size_t>(m_size - position - 1) * sizeof(RValue));
    --m_size;
    RValue_InitReal(&slots[m_size], 0.0);
}

int32_t CDS_List::FindIndex(const RValue* value) const {
    for (int32_t i = 0; i < m_size; ++i)
        if (DS_Equal(&m_slots.data[i], value)) return i;
    return -1;
}

void CDS_List::Clear() {
    DsLock lock;
    const bool wasBusy = m_busy;
    m_busy = true;
    // The size drops first, so the list is empty while marked structures go.
    const int32_t size = m_size;
    m_size = 0;
    for (int32_t i = 0; i < size; ++i) {
        RValue* slot = &m_slots.data[i];
        if ((slot->kind & (DS_MARK_MAP | DS_MARK_LIST)) != 0) DS_DestroyMarked(slot);
        slot->kind &= KIND_MASK;
        RValue_FreeIfNeeded(slot);
        RValue_InitUndefined(slot);
    }
    DS_DetachProxy(&m_proxy);
    m_busy = wasBusy;
}

void CDS_List::CopyFrom(const CDS_List* source) {
    if (source == this) return;
    if (source == nullptr) {
        Clear();
        return;
    }
    // Released first, so a failed allocation leaves an empty list.
    for (int32_t i = 0; i < m_slots.capacity; ++i) DS_ReleaseToZero(&m_slots.data[i]);
    m_size = 0;
    if (!m_slots.Resize(source->m_slots.capacity)) {
        ReportError("ds_list_copy: out of memory");
        return;
    }
    if (m_proxy == nullptr && source->m_proxy != nullptr) DS_EnsureProxy(&m_proxy, DS_KIND_LIST, this);
    DsGCContext context(m_proxy);
    for (int32_t i = 0; i < source->m_slots.capacity; ++i) {
        // Marks are not copied: the copy holds the plain index, so the named
        // structure still has one owner and is destroyed once.
        RValue plain = source->m_slots.data[i];
        plain.kind &= KIND_MASK;
        DS_Store(&m_slots.data[i], &plain);
    }
    m_size = source->m_size;
}

void CDS_List::Sort(bool ascending) {
    RValue* slots = m_slots.data;
    if (m_size < 2) return;
    // The C library's sort tolerates the epsilon comparison, which is not a
    // strict order.
    std::qsort(slots, static_cast<size_t>(m_size), sizeof(RValue),
               ascending ? DS_SortAscending : DS_SortDescending);
}

void CDS_List::Shuffle() {
    if (m_size <= 0) return;
    for (int64_t round = 0; round < int64_t(m_size) * 8; ++round) {
        const int32_t a = ArrayBuiltins_RandomBelow(m_size);
        const int32_t b = ArrayBuiltins_RandomBelow(m_size);
        std::swap(m_slots.data[a], m_slots.data[b]);
    }
}

bool CDS_List::ResetTo(int32_t count) {
    Clear();
    for (int32_t i = 0; i < m_slots.capacity; ++i) DS_ReleaseToZero(&m_slots.data[i]);
    if (!m_slots.Resize(count)) return false;
    m_size = count;
    return true;
}

// --- helpers by index --------------------------------------------------------------

namespace {

// The most slots a kept list's storage may hold (16 KB).
constexpr int32_t kSpareSlots = 1024;

}  // namespace

bool CDS_List::MakeSpare() {
    if (m_size != 0 || m_proxy != nullptr || m_slots.allocated > kSpareSlots) return false;
    // Slots past the size hold no references; the next growth zero-fills
    // them as a new list's are.
    m_slots.Empty();
    m_busy = false;
    return true;
}

int32_t DsList_Create() {
    DsLock lock;
    DsSpareLists& spares = DS_SpareLists();
    if (spares.count == 0) return DS_Lists().Add(new CDS_List());
    return DS_Lists().Add(spares.lists[--spares.count]);
}

CDS_List* DS_GetList(int32_t index) {
    CDS_List* list = DS_Lists().Get(index);
    if (list == nullptr) ReportError("%s", DS_NO_STRUCTURE);
    return list;
}

void DsList_DestroyByIndex(int32_t index) {
    DsLock lock;
    CDS_List* list = DS_Lists().Get(index);
    if (list == nullptr || list->m_busy) return;
    list->m_busy = true;
    list->Clear();
    DS_Lists().Take(index);
    // An emptied list is a new one but for the storage it keeps.
    DsSpareLists& spares = DS_SpareLists();
    if (spares.count < DsSpareLists::kCapacity && list->MakeSpare()) {
        spares.lists[spares.count++] = list;
        return;
    }
    delete list;
}
