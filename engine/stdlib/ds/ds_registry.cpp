// The data-structure tables, lock, epsilon, value slots, collector proxy,
// nested destruction, shut-down release and the registry builtins.
#include "engine/stdlib/ds/ds_registry.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/object/frame_passes_internal.h"
#include "engine/stdlib/ds/ds_containers.h"
#include "engine/stdlib/ds/ds_gc_proxy.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/stdlib_state.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/operators.h"
#include "engine/value/value.h"

// Provides the common ground under the script data structures: their tables and lock, value
// comparison and storage, argument lookup, collector marking and destruction. A script argument
// becomes an index in DS_ArgIndex and an object in DS_ArgEntry, both driven by a kind that selects
// the table. Stored values may carry mark bits outside KIND_MASK that name a nested structure;
// they are stripped before a value is compared, marked for the collector or handed out, and
// followed by DS_DestroyMarked. A structure with a proxy is a collector root until DS_DetachProxy
// cuts the link, which must happen before the structure is freed.
const char DS_NO_STRUCTURE[] = "Data structure with index does not exist.";

namespace {

using DsRegistry = StdlibState::DataStructures;

DsRegistry& Registry() { return Stdlib_State().ds; }

}  // namespace

// These accessors take no lock. Callers hold a DsLock over both the lookup and the use of the
// entry, as the map builtins do.
DsTable<CDS_Map>& DS_Maps() { return Registry().maps; }
DsTable<CDS_List>& DS_Lists() { return Registry().lists; }
DsTable<CDS_Grid>& DS_Grids() { return Registry().grids; }
DsTable<CDS_Stack>& DS_Stacks() { return Registry().stacks; }
DsTable<CDS_Queue>& DS_Queues() { return Registry().queues; }
DsTable<CDS_Priority>& DS_Priorities() { return Registry().priorities; }
DsSpareMaps& DS_SpareMaps() { return Registry().spareMaps; }
DsSpareLists& DS_SpareLists() { return Registry().spareLists; }

// Kinds and tags are separate numberings: the kind selects a table, the tag is what a reference
// carries. An unknown kind gives 0.
int32_t DS_TagOf(int32_t kind) {
    switch (kind) {
        case DS_KIND_MAP: return DS_TAG_MAP;
        case DS_KIND_LIST: return DS_TAG_LIST;
        case DS_KIND_STACK: return DS_TAG_STACK;
        case DS_KIND_QUEUE: return DS_TAG_QUEUE;
        case DS_KIND_GRID: return DS_TAG_GRID;
        case DS_KIND_PRIORITY: return DS_TAG_PRIORITY;
        default: return 0;
    }
}

namespace {
int32_t UsedOf(int32_t kind) {
    switch (kind) {
        case DS_KIND_MAP: return DS_Maps().Used();
        case DS_KIND_LIST: return DS_Lists().Used();
        case DS_KIND_STACK: return DS_Stacks().Used();
        case DS_KIND_QUEUE: return DS_Queues().Used();
        case DS_KIND_GRID: return DS_Grids().Used();
        case DS_KIND_PRIORITY: return DS_Priorities().Used();
        // With -1 for an unknown kind, a test such as index < used fails for every index from 0
        // up, so callers need no separate check of the kind.
        default: return -1;
    }
}
// The table's entries as plain pointers (null: free).
const void* EntryOf(int32_t kind, int64_t index) {
    switch (kind) {
        case DS_KIND_MAP: return DS_Maps().Get(index);
        case DS_KIND_LIST: return DS_Lists().Get(index);
        case DS_KIND_STACK: return DS_Stacks().Get(index);
        case DS_KIND_QUEUE: return DS_Queues().Get(index);
        case DS_KIND_GRID: return DS_Grids().Get(index);
        case DS_KIND_PRIORITY: return DS_Priorities().Get(index);
        default: return nullptr;
    }
}
}  // namespace

bool DS_Exists(int32_t kind, int64_t index) { return EntryOf(kind, index) != nullptr; }

// One thread may lock this again while holding it: ds_map_destroy holds the lock and calls
// DsMap_DestroyByIndex, which takes it too. The mutex has to support that.
void DsMutex_Lock() { Registry().mutex.lock(); }
void DsMutex_Unlock() { Registry().mutex.unlock(); }

double DS_Epsilon() { return Registry().epsilon; }
// The sign is dropped, so -0.01 sets 0.01. A negative tolerance would make even two identical
// numbers differ in DS_Compare.
void DS_SetEpsilon(double epsilon) { Registry().epsilon = std::fabs(epsilon); }

// Returns 0 for equal, a negative number when a comes first, a positive one when b does, and 2
// when the general comparison finds no order. For strings only the sign counts, as strcmp promises
// no particular size.
int DS_Compare(const RValue* a, const RValue* b) {
    const uint32_t ka = RValue_Kind(a), kb = RValue_Kind(b);
    if (ka == VALUE_REAL && kb == VALUE_REAL) {
        const double d = a->real - b->real;
        // With an epsilon of 0.1, 1.0 and 1.05 are equal while 1.0 and 1.25 give -1. Equality of
        // this sort does not chain: 1.0 matches 1.08 and 1.08 matches 1.16, but 1.0 does not match
        // 1.16.
        if (std::fabs(d) <= Registry().epsilon) return 0;
        return d < 0 ? -1 : 1;
    }
    if (ka == VALUE_STRING && kb == VALUE_STRING) {
        return std::strcmp(RValue_GetStringOrEmpty(a), RValue_GetStringOrEmpty(b));
    }
    // Plain copies let the mark bits be removed without changing the stored values. They take no
    // reference, so they must not be released.
    RValue left = *a, right = *b;
    left.kind &= KIND_MASK;
    right.kind &= KIND_MASK;
    const int order = RValue_Compare(&left, &right, Registry().epsilon, false);
    // Turning the unordered result into 2 keeps it nonzero, so DS_Equal treats such a pair as
    // different.
    return order == COMPARE_UNORDERED ? 2 : order;
}

bool DS_Equal(const RValue* a, const RValue* b) { return DS_Compare(a, b) == 0; }

void ds_detail::StoreCounted(RValue* slot, const RValue* value) {
    RValue copy;
    if (RValue_NeedsRelease(value->kind)) {
        RValue_Copy(&copy, value);
    } else {
        copy = *value;  // a number, bool, undefined or pointer: nothing to retain
    }
    // The new value is retained before the old one is released. In the other order, storing a slot
    // into itself, or something only the old value kept alive, would read freed data.
    RValue_FreeIfNeeded(slot);
    *slot = copy;
}

void DS_ReleaseToZero(RValue* slot) {
    RValue_FreeIfNeeded(slot);
    // The slot is overwritten after its release, so a later release of the same slot finds a plain
    // number and does not free the old value twice.
    RValue_InitReal(slot, 0.0);
}

void DS_ReleaseToUndefined(RValue* slot) {
    RValue_FreeIfNeeded(slot);
    RValue_InitUndefined(slot);
}

void ds_detail::CopyOutCounted(RValue* result, const RValue* stored) {
    RValue copy = *stored;
    // Marks stay behind in the structure. A copy that carried one out would have a kind that plain
    // comparisons with VALUE_ constants do not recognise.
    copy.kind &= KIND_MASK;
    RValue fresh;
    if (RValue_NeedsRelease(copy.kind)) {
        RValue_Copy(&fresh, &copy);
    } else {
        fresh = copy;
    }
    // The result is released only now, because it may be what keeps the stored value alive.
    RValue_FreeIfNeeded(result);
    *result = fresh;
}

// Hands the stored value over without touching its reference count; the slot turns into a real 0
// so that the reference has one owner. This suits removals, where CopyOutCounted would retain and
// need a release afterwards.
void DS_MoveOut(RValue* result, RValue* stored) {
    RValue moved = *stored;
    moved.kind &= KIND_MASK;
    RValue_InitReal(stored, 0.0);
    RValue_FreeIfNeeded(result);
    *result = moved;
}

// Sets the number of usable slots, which can be lower than the number allocated. A false return
// leaves the slots as they were: the range test comes first, and a failed realloc can only happen
// while growing, when no slot has been released.
bool DsSlots::Resize(int64_t newCapacity) {
    // The bound keeps the block's size in bytes within INT32_MAX, so the casts to int32_t below
    // cannot overflow.
    constexpr int64_t kMaxSlots = INT32_MAX / static_cast<int64_t>(sizeof(RValue));
    if (newCapacity < 0 || newCapacity > kMaxSlots) return false;
    if (newCapacity == capacity) return true;
    // Shrinking releases the dropped values but keeps the memory. Going from 10 slots to 4
    // releases slots 4 to 9 and leaves allocated at 10.
    for (int32_t i = static_cast<int32_t>(newCapacity); i < capacity; ++i) RValue_FreeIfNeeded(&data[i]);
    if (newCapacity == 0) {
        Discard();
        return true;
    }
    if (newCapacity > allocated) {
        // Exactly what is asked: the C library grows large blocks in place.
        void* grown = std::realloc(data, static_cast<size_t>(newCapacity) * sizeof(RValue));
        if (grown == nullptr) return false;
        data = static_cast<RValue*>(grown);
        allocated = static_cast<int32_t>(newCapacity);
    }
    // Slots gained are zeroed even when no memory was added, since they may hold the bytes of
    // released values. After 10 to 4, a resize to 8 skips realloc and clears slots 4 to 7.
    if (newCapacity > capacity) {
        std::memset(static_cast<void*>(data + capacity), 0,
                    static_cast<size_t>(newCapacity - capacity) * sizeof(RValue));
    }
    capacity = static_cast<int32_t>(newCapacity);
    return true;
}

void DsSlots::Free() { Resize(0); }

// Frees the block without releasing the values in it. Resize(0) releases them first; any other
// caller must have released or moved them out already.
void DsSlots::Discard() {
    std::free(data);
    data = nullptr;
    capacity = 0;
    allocated = 0;
}

// --- collector proxy ---------------------------------------------------------------

bool DS_GCProxy::Mark(uint32_t* bitmap, int32_t bitCount) {
    // When the base class returns false the contents are not walked.
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    DS_MarkStructure(this);
    return true;
}

void DS_MarkStructure(DS_GCProxy* proxy) {
    auto markRange = [proxy](const RValue* values, int64_t from, int64_t to) {
        for (int64_t i = from; i < to; ++i) {
            // Marking works on a stripped copy, as GC_MarkValue should see the plain kind; the
            // stored value keeps its mark.
            RValue plain = values[i];
            plain.kind &= KIND_MASK;
            GC_MarkValue(&plain, proxy);
        }
    };
    switch (proxy->m_dsKind) {
        case DS_KIND_MAP: {
            auto* map = static_cast<CDS_Map*>(proxy->m_structure);
            for (DsMapNode* n = map->First(); n != nullptr; n = map->Next(n)) {
                GC_MarkValue(&n->key, proxy);
                RValue plain = n->value;
                plain.kind &= KIND_MASK;
                GC_MarkValue(&plain, proxy);
            }
            break;
        }
        case DS_KIND_LIST: {
            auto* list = static_cast<CDS_List*>(proxy->m_structure);
            markRange(list->Slots(), 0, list->Size());
            break;
        }
        case DS_KIND_STACK: {
            auto* stack = static_cast<CDS_Stack*>(proxy->m_structure);
            markRange(stack->m_slots.data, 0, stack->m_size);
            break;
        }
        case DS_KIND_QUEUE: {
            auto* queue = static_cast<CDS_Queue*>(proxy->m_structure);
            // Live queue items lie from m_head up to m_end, so the walk does not start at slot 0.
            markRange(queue->m_slots.data, queue->m_head, queue->m_end);
            break;
        }
        case DS_KIND_GRID: {
            auto* grid = static_cast<CDS_Grid*>(proxy->m_structure);
            markRange(grid->m_cells, 0, grid->CellCount());
            break;
        }
        case DS_KIND_PRIORITY: {
            auto* priority = static_cast<CDS_Priority*>(proxy->m_structure);
            // Values and priorities are parallel arrays of script values, and both can hold
            // objects the collector must reach.
            markRange(priority->m_values.data, 0, priority->m_size);
            markRange(priority->m_priorities.data, 0, priority->m_size);
            break;
        }
        default: break;
    }
}

// The proxy is made on first need and registered as a root, so a structure that never needs one
// costs the collector nothing. Later calls return at once, which keeps the root from being added
// twice.
void DS_EnsureProxy(DS_GCProxy** proxy, int32_t kind, void* structure) {
    if (*proxy != nullptr) return;
    *proxy = new DS_GCProxy(kind, structure);
    GC_AddRoot(*proxy);
}

// The proxy object is not deleted here. Its kind and structure pointer are cleared first, so a
// later mark of it falls through the switch in DS_MarkStructure and does not reach the dead
// structure.
void DS_DetachProxy(DS_GCProxy** proxy) {
    if (*proxy == nullptr) return;
    (*proxy)->m_dsKind = -1;
    (*proxy)->m_structure = nullptr;
    GC_RemoveRoot(*proxy);
    *proxy = nullptr;
}

// The push is remembered in m_pushed so that the destructor pops exactly when something was
// pushed; a null proxy does neither.
DsGCContext::DsGCContext(DS_GCProxy* proxy) : m_pushed(proxy != nullptr) {
    if (m_pushed) GC_PushContext(proxy);
}
DsGCContext::~DsGCContext() {
    if (m_pushed) GC_PopContext(1);
}

// --- nested destruction ------------------------------------------------------------

void DS_DestroyMarked(const RValue* value) {
    if ((value->kind & (DS_MARK_MAP | DS_MARK_LIST)) == 0) return;
    RValue plain = *value;
    plain.kind &= KIND_MASK;
    const int32_t index = RValue_ToInt32(&plain);
    DsLock lock;
    if ((value->kind & DS_MARK_MAP) != 0) {
        CDS_Map* map = DS_Maps().Get(index);
        // A structure being cleared is busy and is left alone. If map A holds B and B holds A,
        // destroying A reaches B, and B's mark back to A stops here.
        if (map != nullptr && !map->m_busy) DsMap_DestroyByIndex(index);
    } else {
        CDS_List* list = DS_Lists().Get(index);
        if (list != nullptr && !list->m_busy) DsList_DestroyByIndex(index);
    }
}

// --- shut-down ------------------------------------------------------------------------

void DS_FreeAll() {
    // Maps and lists go through their own destroy functions, which may already have taken out
    // later entries through marks. For the other tables, delete accepts the null that an empty
    // slot gives.
    DsLock lock;
    for (int32_t i = 0; i < DS_Maps().Used(); ++i) DsMap_DestroyByIndex(i);
    for (int32_t i = 0; i < DS_Lists().Used(); ++i) DsList_DestroyByIndex(i);
    for (int32_t i = 0; i < DS_Stacks().Used(); ++i) delete DS_Stacks().Take(i);
    for (int32_t i = 0; i < DS_Queues().Used(); ++i) delete DS_Queues().Take(i);
    for (int32_t i = 0; i < DS_Grids().Used(); ++i) delete DS_Grids().Take(i);
    for (int32_t i = 0; i < DS_Priorities().Used(); ++i) delete DS_Priorities().Take(i);
    // Spares come after the tables, because destroying a map can put it among the spares for
    // reuse.
    DsSpareMaps& spares = DS_SpareMaps();
    while (spares.count > 0) delete spares.maps[--spares.count];
    DsSpareLists& spareLists = DS_SpareLists();
    while (spareLists.count > 0) delete spareLists.lists[--spareLists.count];
    FramePass_ResetAsync();
}

// --- references and arguments ------------------------------------------------------

void DS_MakeRef(RValue* result, int32_t kind, int32_t index) {
    // The previous value is released first, so the result must hold a valid value on entry.
    RValue_FreeIfNeeded(result);
    result->v64 = Ref_Make(DS_TagOf(kind), index);
    result->flags = 0;
    result->kind = VALUE_REF;
}

namespace {
// The table's entries as untyped pointers (null: a free slot).
void* const* ItemsOf(int32_t kind) {
    switch (kind) {
        case DS_KIND_MAP: return reinterpret_cast<void* const*>(DS_Maps().Items());
        case DS_KIND_LIST: return reinterpret_cast<void* const*>(DS_Lists().Items());
        case DS_KIND_STACK: return reinterpret_cast<void* const*>(DS_Stacks().Items());
        case DS_KIND_QUEUE: return reinterpret_cast<void* const*>(DS_Queues().Items());
        case DS_KIND_GRID: return reinterpret_cast<void* const*>(DS_Grids().Items());
        case DS_KIND_PRIORITY: return reinterpret_cast<void* const*>(DS_Priorities().Items());
        default: return nullptr;
    }
}
}  // namespace

int32_t DS_ArgIndex(RValue* args, int position, int32_t kind) {
    // A plain number is taken as the index with no check against the table; references go through
    // Arg_GetRef with the tag, size and entries of the kind.
    if (RValue_Kind(&args[position]) != VALUE_REF) return Arg_GetInt32(args, position);
    return Arg_GetRef(args, position, DS_TagOf(kind), UsedOf(kind), ItemsOf(kind), false);
}

void* DS_ArgEntry(RValue* args, int position, int32_t kind, int32_t* index) {
    const bool isRef = RValue_Kind(&args[position]) == VALUE_REF;
    const int32_t at = DS_ArgIndex(args, position, kind);
    if (index != nullptr) *index = at;
    // The tag is checked before the table is read, otherwise a reference to list 3 could pick up
    // map 3.
    if (isRef && Ref_Type(args[position].v64) != DS_TagOf(kind)) return nullptr;
    void* entry = const_cast<void*>(EntryOf(kind, at));
    // Only plain numbers are reported here; a reference that leads nowhere just returns null.
    if (entry == nullptr && !isRef) ReportError("%s", DS_NO_STRUCTURE);
    return entry;
}

// --- registry builtins ------------------------------------------------------------

namespace {

BUILTIN(F_DsSetPrecision) {
    RValue_InitUndefined(result);
    DS_SetEpsilon(Arg_GetReal(args, 0));
}

BUILTIN(F_DsExists) {
    RValue_InitBool(result, 0);
    if (argc < 2) return;
    DsLock lock;
    const int32_t kind = RValue_ToInt32(&args[1]);
    const int32_t used = UsedOf(kind);
    if (RValue_Kind(&args[0]) == VALUE_REF) {
        const int64_t payload = args[0].v64;
        const int32_t index = Ref_Index(payload);
        // The test of used comes first: an unknown kind has tag 0 and size -1, so a tag match
        // alone could not be relied on.
        const bool live = used > 0 && Ref_Type(payload) == DS_TagOf(kind) && index >= 0 && index < used &&
                          EntryOf(kind, index) != nullptr;
        RValue_InitBool(result, live ? 1 : 0);
        return;
    }
    const int32_t index = RValue_ToInt32(&args[0]);
    // For a negative index or an unknown kind the range test fails before the table is read.
    RValue_InitBool(result, index >= 0 && index < used && EntryOf(kind, index) != nullptr ? 1 : 0);
}

}  // namespace

void DsRegistry_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"ds_set_precision", F_DsSetPrecision, 1},
        {"ds_exists", F_DsExists, 2},
    };
    RegisterBuiltins(kEntries);
}
