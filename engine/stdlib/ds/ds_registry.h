// The data-structure registry: kinds and reference tags, the six tables, the
// "DsMutex" lock, the comparison epsilon, value marks, slot storage, the
// collector proxy hooks and the destruction of marked (nested) structures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/value/value.h"

class CDS_Map;
class CDS_List;
class CDS_Grid;
class CDS_Stack;
class CDS_Queue;
class CDS_Priority;
class DS_GCProxy;

enum DsKind : int32_t {
    DS_KIND_MAP = 1,
    DS_KIND_LIST = 2,
    DS_KIND_STACK = 3,
    DS_KIND_QUEUE = 4,
    DS_KIND_GRID = 5,
    DS_KIND_PRIORITY = 6,
};

// Reference tags (the upper 32 bits of a reference payload).
constexpr int32_t DS_TAG_LIST = 0x2000001;
constexpr int32_t DS_TAG_MAP = 0x2000002;
constexpr int32_t DS_TAG_GRID = 0x2000004;
constexpr int32_t DS_TAG_QUEUE = 0x2000008;
constexpr int32_t DS_TAG_STACK = 0x2000010;
constexpr int32_t DS_TAG_PRIORITY = 0x2000020;
int32_t DS_TagOf(int32_t kind);  // 0 for an unknown kind

// Marks in the kind word of a stored list element or map value.
constexpr uint32_t DS_MARK_MAP = 0x80000000u;
constexpr uint32_t DS_MARK_LIST = 0x40000000u;
constexpr uint32_t DS_MARK_BITS = 0xFF000000u;

// One table of structures: a null entry is a free slot; the lowest free index
// is handed out first and the table grows 16 entries at a time.
template <class T>
class DsTable {
public:
    int32_t Add(T* item) {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i] == nullptr) {
                m_items[i] = item;
                return static_cast<int32_t>(i);
            }
        }
        if (m_items.size() == m_items.capacity()) m_items.reserve(m_items.size() + 16);
        m_items.push_back(item);
        return static_cast<int32_t>(m_items.size() - 1);
    }
    T* Get(int64_t index) const {
        return index >= 0 && index < static_cast<int64_t>(m_items.size()) ? m_items[static_cast<size_t>(index)]
                                                                          : nullptr;
    }
    // Empties the slot and gives back what it held.
    T* Take(int64_t index) {
        T* item = Get(index);
        if (item != nullptr) m_items[static_cast<size_t>(index)] = nullptr;
        return item;
    }
    int32_t Used() const { return static_cast<int32_t>(m_items.size()); }
    T* const* Items() const { return m_items.data(); }

private:
    std::vector<T*> m_items;
};

DsTable<CDS_Map>& DS_Maps();
DsTable<CDS_List>& DS_Lists();
DsTable<CDS_Grid>& DS_Grids();
DsTable<CDS_Stack>& DS_Stacks();
DsTable<CDS_Queue>& DS_Queues();
DsTable<CDS_Priority>& DS_Priorities();
// Destroyed maps kept for reuse (ds_map.cpp), under the lock.
struct DsSpareMaps {
    static constexpr size_t kCapacity = 8;
    CDS_Map* maps[kCapacity] = {};
    size_t count = 0;
};
DsSpareMaps& DS_SpareMaps();
// Destroyed lists kept emptied, with their slot storage, for reuse
// (ds_list.cpp), under the lock.
struct DsSpareLists {
    static constexpr size_t kCapacity = 8;
    CDS_List* lists[kCapacity] = {};
    size_t count = 0;
};
DsSpareLists& DS_SpareLists();
// True when a live structure of the kind has this index.
bool DS_Exists(int32_t kind, int64_t index);

// The re-entrant lock around the map and list tables and their contents.
void DsMutex_Lock();
void DsMutex_Unlock();
class DsLock {
public:
    DsLock() { DsMutex_Lock(); }
    ~DsLock() { DsMutex_Unlock(); }
    DsLock(const DsLock&) = delete;
    DsLock& operator=(const DsLock&) = delete;
};

// The epsilon of every comparison inside the structures.
double DS_Epsilon();
void DS_SetEpsilon(double epsilon);
// The engine's value comparison with that epsilon: <0, 0 or >0 (unordered
// pairs compare as unequal).
int DS_Compare(const RValue* a, const RValue* b);
bool DS_Equal(const RValue* a, const RValue* b);
// qsort comparators of RValue elements by that comparison.
int DS_SortAscending(const void* a, const void* b);
int DS_SortDescending(const void* a, const void* b);

// A value of a kind the collector must see through a structure (array,
// struct or method, accessor).
inline bool DS_Collectable(const RValue* value) {
    const uint32_t kind = RValue_Kind(value);
    return kind <= 11 && ((0x844u >> kind) & 1u) != 0;
}
// The copies of values that hold references (ds_registry.cpp).
namespace ds_detail {
void StoreCounted(RValue* slot, const RValue* value);
void CopyOutCounted(RValue* result, const RValue* stored);
}  // namespace ds_detail

// Stores a copy of `value` (retained, marks kept as given) into `slot`,
// releasing what the slot held.
inline void DS_Store(RValue* slot, const RValue* value) {
    if (RValue_NeedsRelease(slot->kind) || RValue_NeedsRelease(value->kind)) {
        ds_detail::StoreCounted(slot, value);
        return;
    }
    *slot = *value;  // a number, bool, undefined or pointer: nothing to retain or release
}
// Releases the slot's value and makes it the real 0 or undefined.
void DS_ReleaseToZero(RValue* slot);
void DS_ReleaseToUndefined(RValue* slot);
// A copy of a stored value for a script: retained, marks cleared.
inline void DS_CopyOut(RValue* result, const RValue* stored) {
    if (RValue_NeedsRelease(result->kind) || RValue_NeedsRelease(stored->kind)) {
        ds_detail::CopyOutCounted(result, stored);
        return;
    }
    *result = *stored;
    result->kind &= KIND_MASK;
}
// Moves a stored value out to the caller (no retain): marks cleared.
void DS_MoveOut(RValue* result, RValue* stored);

// Slot storage shared by lists, stacks, queues and priority queues: new slots
// are zero-filled (the real 0). Sizes are checked against overflow; a failed
// growth leaves the storage as it was and returns false.
struct DsSlots {
    RValue* data = nullptr;
    int32_t capacity = 0;
    // Slots the block has room for (kept when the capacity shrinks).
    int32_t allocated = 0;

    bool Resize(int64_t newCapacity);
    // Capacity 0 with the block kept for the next growth: the slots were
    // released (they hold no references).
    void Empty() { capacity = 0; }
    // Releases every slot up to the capacity and frees the storage.
    void Free();
    // Frees the storage of slots that hold no references.
    void Discard();
};

// The collector proxy of one structure: created on the first collectable
// store, detached when the structure is cleared or destroyed.
void DS_EnsureProxy(DS_GCProxy** proxy, int32_t kind, void* structure);
void DS_DetachProxy(DS_GCProxy** proxy);
// Pushes the proxy (or null) as the collector context for the scope.
// A structure without a proxy holds nothing collectable: nothing is pushed.
class DsGCContext {
public:
    explicit DsGCContext(DS_GCProxy* proxy);
    ~DsGCContext();
    DsGCContext(const DsGCContext&) = delete;
    DsGCContext& operator=(const DsGCContext&) = delete;

private:
    bool m_pushed;
};

// Nested destruction: the structure a marked value names is destroyed as its
// destroy builtin does it, unless it is already being cleared or destroyed
// higher up the same chain.
void DS_DestroyMarked(const RValue* value);

// Destroys every structure (shut-down) and sets async_load to -1.
void DS_FreeAll();

// A reference value of the kind's tag and the index.
void DS_MakeRef(RValue* result, int32_t kind, int32_t index);
// The table index an argument names: a reference of the kind (checked, with
// the engine's argument reports) or a plain number.
int32_t DS_ArgIndex(RValue* args, int position, int32_t kind);

// ds_exists and ds_set_precision.
void DsRegistry_RegisterBuiltins();

// The runtime error of an index that names no live structure.
extern const char DS_NO_STRUCTURE[];
// The live structure an argument names, or null after the report: a
// reference is checked by the engine's reference reader, a plain number
// naming nothing reports DS_NO_STRUCTURE. `index` receives the index.
void* DS_ArgEntry(RValue* args, int position, int32_t kind, int32_t* index = nullptr);
// The live structure of `table` that a reference of `tag` names, its index in
// `index` (when given); null for any other argument, which DS_ArgEntry then
// reads (numbers, other references and the reports). The builtins look their
// usual argument up here, inline.
template <class T>
inline T* DS_LiveRefEntry(const RValue* arg, int32_t tag, const DsTable<T>& table, int32_t* index) {
    if (arg->kind != VALUE_REF || Ref_Type(arg->v64) != tag) return nullptr;
    const int32_t at = Ref_Index(arg->v64);
    T* entry = table.Get(at);
    if (entry != nullptr && index != nullptr) *index = at;
    return entry;
}
