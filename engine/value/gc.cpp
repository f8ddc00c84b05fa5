// Collector state, context stack, roots, generation records, settings and
// the whole-heap free.
#include "engine/value/gc.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <typeinfo>
#include <unordered_set>

#include "engine/memory/hash_map.h"
#include "engine/value/gc_internal.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"
#include "engine/value/physics_provider.h"
#include "engine/value/placed_shape.h"

namespace {
constexpr uint32_t kBookkeepingFlags = OBJECT_FLAG_GREY | OBJECT_FLAG_REMEMBERED | OBJECT_FLAG_PROMOTED_EARLY |
                                       OBJECT_FLAG_TORN_DOWN | OBJECT_FLAG_UNLINKED | OBJECT_FLAG_TABLE_SCAN |
                                       OBJECT_FLAG_HELD;
static_assert((OBJECT_FLAGS_COLLECTOR & kBookkeepingFlags) == kBookkeepingFlags,
              "every bookkeeping bit of the collector is in OBJECT_FLAGS_COLLECTOR");
}  // namespace

GCState::GCState() {
    for (int g = 0; g < GC_NUM_GENERATIONS; ++g) {
        GCGeneration_Init(&generations[g]);
        generations[g].number = g;
    }
    GC_SlotsReset(*this);
    mainThread = std::this_thread::get_id();
    GC_ResetInFrameCredit(*this);
}

GCState& gc_detail::BuildState() {
    // Built on first use: other static constructors may make objects.
    static GCState state;
    g_state = &state;
    return state;
}


void GCGeneration_Init(GCGeneration* g) {
    const int32_t number = g->number;
    g->objects.Init(16);
    g->roots.clear();
    g->number = number;
    g->slotLow = INT32_MAX;
    g->slotHigh = -1;
    g->lastFrame = -1;
    g->refTouched = g->refFreed = 0;
    g->touched = g->freed = 0;
    g->refRatio = 4096.0f;
    g->prevMaxAge = g->maxAge = 0;
    g->refGeneration = 0;
    g->durationUs = 0;
    g->sparseStarts = 0;
    g->shrinkAfter = GC_SET_SHRINK_AFTER_FIRST;
    g->shrunkTo = 0;
}

void GCGeneration_Destroy(GCGeneration* g) {
    g->objects.Init(1);
    g->roots.clear();
    g->roots.shrink_to_fit();
}

// --- Context stack ------------------------------------------------------------

void GC_PushContext(ZMObjectBase* holder) { GC_State().contexts.push_back(holder); }

int GC_PopContext(int n) {
    std::vector<ZMObjectBase*>& contexts = GC_State().contexts;
    if (n < 0) n = 0;
    const size_t remove = std::min(contexts.size(), static_cast<size_t>(n));
    contexts.resize(contexts.size() - remove);
    return static_cast<int>(contexts.size());
}

ZMObjectBase* GC_GetContext() {
    std::vector<ZMObjectBase*>& contexts = GC_State().contexts;
    return contexts.empty() ? nullptr : contexts.back();
}

int GC_ContextDepth() { return static_cast<int>(GC_State().contexts.size()); }

std::vector<ZMObjectBase*>& GC_ContextStack() { return GC_State().contexts; }

// --- Generations ----------------------------------------------------------------

int GC_GetCurrentGeneration() { return GC_State().allocationGeneration; }
void GC_SetCurrentGeneration(int generation) {
    GC_State().allocationGeneration = std::clamp(generation, 0, GC_NUM_GENERATIONS - 1);
}
uint32_t GC_GetCycleCounter() { return GC_State().cycle; }

namespace {

// Places the set's entries, in table order, into a table of `capacity`
// entries: in the set's own block when `keepBlock` and it is large enough,
// else in a new block of `storage` entries.
void RebuildSet(CObjectSet& set, int32_t capacity, int32_t storage, bool keepBlock) {
    std::vector<CObjectSet::Element>& gathered = GC_State().setScratch;
    gathered.clear();
    set.ForEach([&gathered](const CObjectSet::Element& e) { gathered.push_back(e); });
    if (keepBlock && capacity <= set.StorageCapacity()) {
        int32_t kept = 0;
        CObjectSet::Element* block = set.Surrender(&kept);
        std::memset(static_cast<void*>(block), 0, sizeof(CObjectSet::Element) * static_cast<size_t>(capacity));
        set.Adopt(block, capacity, kept);
    } else {
        set.Init(capacity, storage);
    }
    for (const CObjectSet::Element& e : gathered) set.Insert(e.k, e.v);
    gathered.clear();
}

}  // namespace

void GC_SetInsert(CObjectSet& set, ZMObjectBase* obj) {
    // The table doubles where its own insertion would double it.
    if (set.Entries() && set.Count() > set.GrowLimit() && set.Capacity() < CObjectSet::kMaxCapacity) {
        const int32_t capacity = set.Capacity() * 2;
        const int32_t storage = capacity < CObjectSet::kMaxCapacity ? capacity * 2 : capacity;
        RebuildSet(set, capacity, storage, true);
    }
    set.Insert(obj, obj);
}

bool GC_SetShrink(CObjectSet& set, int32_t minCapacity, bool keepBlock) {
    if (!set.Entries()) return false;
    int32_t capacity = 1;
    while (capacity < minCapacity) capacity *= 2;
    while (capacity < set.Capacity() && set.Count() > CObjectSet::GrowLimitOf(capacity)) capacity *= 2;
    if (keepBlock ? capacity >= set.Capacity() : capacity >= set.StorageCapacity()) return false;
    RebuildSet(set, capacity, capacity, keepBlock);
    return true;
}

void GC_Remember(int generation, ZMObjectBase* obj) {
    if (!obj || generation < 0 || generation >= GC_NUM_GENERATIONS) return;
    obj->m_flags |= OBJECT_FLAG_REMEMBERED;
    GC_SetInsert(GC_State().generations[generation].objects, obj);
}

void GC_Forget(int generation, ZMObjectBase* obj) {
    if (!obj || generation < 0 || generation >= GC_NUM_GENERATIONS) return;
    GC_PushIfWaiting(obj);
    GCState& s = GC_State();
    s.generations[generation].objects.Remove(obj);
    if (generation == s.movingInto) s.moving.Remove(obj);
}

bool GC_IsRemembered(int generation, const ZMObjectBase* obj) {
    if (!obj || generation < 0 || generation >= GC_NUM_GENERATIONS) return false;
    return GC_State().generations[generation].objects.Find(obj) != nullptr || GC_InMovingSet(generation, obj);
}

int32_t GC_RememberedCount(int generation) {
    if (generation < 0 || generation >= GC_NUM_GENERATIONS) return 0;
    GCState& s = GC_State();
    return s.generations[generation].objects.Count() + (generation == s.movingInto ? GC_MovingOnlyCount() : 0);
}

void GC_RemoveFromGenerations(ZMObjectBase* obj) {
    if (!obj) return;
    // Every set, not only those up to the object's own generation: promotion
    // moves set members, and a stale entry would dangle.
    GCState& s = GC_State();
    for (int g = 0; g < GC_NUM_GENERATIONS; ++g) s.generations[g].objects.Remove(obj);
    if (s.movingInto >= 0) s.moving.Remove(obj);
    obj->m_flags &= ~OBJECT_FLAG_REMEMBERED;
}

void GC_UpdateSlotRange(int generation, int32_t index) {
    if (generation < 0 || generation >= GC_NUM_GENERATIONS || index < 0) return;
    GCState& s = GC_State();
    GCGeneration& g = s.generations[generation];
    g.slotLow = std::min(g.slotLow, index);
    g.slotHigh = std::max(g.slotHigh, index);
    // An open compaction gathers the ranges that replace these when it ends:
    // those of the objects it placed, apart from those of the objects made
    // above its window, which it moves down later.
    GCCompaction& k = s.compaction;
    if (k.open && generation <= k.collected) {
        if (index > k.last) {
            k.madeHigh[generation] = std::max(k.madeHigh[generation], index);
        } else {
            k.low[generation] = std::min(k.low[generation], index);
            k.high[generation] = std::max(k.high[generation], index);
        }
    }
}

void GC_GetSlotRange(int generation, int32_t* lowest, int32_t* highest) {
    const GCGeneration& g = GC_State().generations[std::clamp(generation, 0, GC_NUM_GENERATIONS - 1)];
    if (lowest) *lowest = g.slotLow;
    if (highest) *highest = g.slotHigh;
}

void GC_Track(ZMObjectBase* obj) { GC_Track(obj, false); }

void GC_Track(ZMObjectBase* obj, bool freeableLater) {
    if (!obj || obj->m_slot >= 0) return;
    GC_TrackInline(GC_State(), obj, freeableLater);
}

long GC_TrackedCount() { return GC_State().live; }

// --- Settings -----------------------------------------------------------------

void GC_SetEnabled(bool on) { GC_State().automatic = on; }
bool GC_IsEnabled() { return GC_State().automatic; }
void GC_SetHeadless(bool on) { GC_State().headless = on; }
bool GC_IsHeadless() { return GC_State().headless; }
void GC_SetThreadedRelease(bool on) { GC_State().threadedReleaseSetting = on; }
bool GC_GetThreadedRelease() { return GC_State().threadedReleaseSetting; }
void GC_SetTargetFrameTime(int64_t us) { GC_State().targetFrameTimeUs = us < 0 ? 0 : us; }
int64_t GC_GetTargetFrameTime() { return GC_State().targetFrameTimeUs; }
void GC_RequestCollection() {
    GCState& s = GC_State();
    s.requested = true;
    s.scheduled = 3;
}
// A cycle is in progress until the compaction that closes it is done.
bool GC_CycleInProgress() { return GC_State().cycleOpen || GC_State().compaction.open; }
int GC_GetScheduledGeneration() { return GC_State().scheduled; }
void GC_SetScheduledGeneration(int generation) { GC_State().scheduled = generation; }

// --- Roots ----------------------------------------------------------------------

GCObjectContainer* GC_GetRootContainer() { return GC_State().rootContainer; }

namespace {
// The root container, made on first use: roots added before the global object
// exists (tests, early prototypes) are kept alive by it, as it sits in
// generation 4's set until the global object takes it over.
GCObjectContainer* EnsureRootContainer() {
    GCState& s = GC_State();
    if (!s.rootContainer) {
        auto* container = new GCObjectContainer(0);
        container->m_GCgen = GC_NUM_GENERATIONS - 1;
        GC_UpdateSlotRange(container->m_GCgen, container->m_slot);
        GC_Remember(GC_NUM_GENERATIONS - 1, container);
        s.rootContainer = container;
    }
    return s.rootContainer;
}
}  // namespace

ZMObjectBase* GC_CreateRoots(uint32_t slotCount) {
    if (gc_detail::g_globalObject) return gc_detail::g_globalObject;
    ZMObjectBase* global = ZMObjectBase_Alloc(slotCount, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, slotCount > 0);
    // The global object is never pooled or swept: it stays in generation 4's
    // set, and is given generation 4 whatever the allocation generation.
    global->m_GCgen = GC_NUM_GENERATIONS - 1;
    GC_UpdateSlotRange(global->m_GCgen, global->m_slot);
    gc_detail::g_globalObject = global;
    GCObjectContainer* container = EnsureRootContainer();
    global->AddObject("ObjectContainer", container, 0);
    GC_Remember(GC_NUM_GENERATIONS - 1, global);
    return global;
}

void GC_AddRoot(ZMObjectBase* obj) {
    if (!obj) return;
    EnsureRootContainer()->Add(obj);
}

void GC_RemoveRoot(ZMObjectBase* obj) {
    GCState& s = GC_State();
    if (!obj || !s.rootContainer) return;
    if (obj->m_kind == OBJECT_KIND_INSTANCE && static_cast<CInstance*>(obj)->m_pPhysicsObject != nullptr)
        Physics_Provider().FreeBody(static_cast<CInstance*>(obj));
    GCObjectContainer* container = s.rootContainer;
    container->Remove(obj);
    CObjectSet* set = container->m_objects;
    if (set->Count() * 4 < set->Capacity() && set->Shrink(8))
        GC_TableChanged(container, GCTable::Members, GCTableChange::Rebuilt);
}

uint32_t GC_RootEpoch() { return GC_State().rootEpoch; }

void GC_ClearRoots() {
    GCState& s = GC_State();
    GC_WaitForThread();
    ++s.rootEpoch;
    // Both live on: a cycle that still has them waiting as remembered
    // members marks them, as it marks every member it began with.
    GC_PushIfWaiting(gc_detail::g_globalObject);
    GC_PushIfWaiting(s.rootContainer);
    if (gc_detail::g_globalObject) GC_RemoveFromGenerations(gc_detail::g_globalObject);
    if (s.rootContainer) GC_RemoveFromGenerations(s.rootContainer);
    gc_detail::g_globalObject = nullptr;
    s.rootContainer = nullptr;
}

void GC_ClearGenerations() {
    GCState& s = GC_State();
    GC_WaitForThread();
    GC_ContinueCompaction(INT64_MAX);
    s.scheduled = 0;
    s.gcFrame = 0;
    GC_PushWaiting();
    for (int g = 0; g < GC_NUM_GENERATIONS; ++g) {
        s.generations[g].objects.ForEach([](CObjectSet::Element& e) { e.v->m_flags &= ~OBJECT_FLAG_REMEMBERED; });
        GCGeneration_Init(&s.generations[g]);
    }
}

// --- Whole-heap free --------------------------------------------------------------

namespace {

// Releases what a value owns outside the collector (strings, owned pointers)
// and leaves it undefined; array and object values are not touched, as their
// targets are freed in the same pass in no particular order.
void DropValue(RValue* v) {
    const uint32_t kind = v->kind & KIND_MASK;
    if (kind == VALUE_STRING || kind == VALUE_PTR) RValue_Free(v);
    RValue_InitUndefined(v);
}

void DropReferences(ZMObjectBase* obj) {
    if (obj->m_yyvarsMap) obj->m_yyvarsMap->ForEach([](CVarMap::Element& e) { DropValue(e.v); });
    if (obj->m_yyvars)
        for (uint32_t i = 0; i < obj->m_capacity; ++i) DropValue(&obj->m_yyvars[i]);
    if (obj->m_kind == OBJECT_KIND_METHOD && typeid(*obj) == typeid(CScriptRef)) {
        auto* method = static_cast<CScriptRef*>(obj);
        DropValue(&method->m_scope);
        DropValue(&method->m_boundThis);
    }
    if (obj->m_kind == OBJECT_KIND_ARRAY && typeid(*obj) == typeid(GCArrayThing)) {
        RefArray* array = static_cast<GCArrayThing*>(obj)->m_array;
        if (array)
            for (int32_t i = 0; i < array->m_length; ++i) DropValue(&array->m_elements[i]);
    }
    obj->m_prototype = nullptr;
}

}  // namespace

void GC_FreeAll() {
    GCState& s = GC_State();
    GC_StopThread();
    // Close any cycle.
    s.grey.ForEach(0, [](const GCGreyEntry& e) {
        if (e.ptr && !e.isValue) static_cast<ZMObjectBase*>(e.ptr)->m_flags &= ~OBJECT_FLAG_GREY;
    });
    s.grey.clear();
    GC_ResetTableScans(s);
    s.remembered.clear();
    s.rememberedNext = 0;
    s.cycleOpen = false;
    s.rangeStart = s.rangeEnd = 0;
    s.compaction.open = false;
    GC_DropSetMoves(s);
    s.moving.Init(16);
    // A sweep in progress: the objects it already took out of the table for
    // the collector thread are deleted with the rest, and the array records
    // it held back are released (their wrappers are gone).
    s.sweeping = false;
    // The structs it freed itself go with the pools below.
    ZMObjectBase_PoolSplice(OBJECT_KIND_STRUCT, s.sweptFreeHead, s.sweptFreeTail);
    s.sweptFreeHead = s.sweptFreeTail = nullptr;
    s.deferArrayFrees = false;
    for (RefArray* array : s.deferredArrays) GC_FreeArrayRecord(array);
    s.deferredArrays.clear();
    // Take every object out of the collector's tables, then drop references,
    // then delete.
    std::vector<ZMObjectBase*> objects;
    objects.swap(s.sweepDead);
    objects.reserve(objects.size() + static_cast<size_t>(s.live));
    for (ZMObjectBase* obj : s.table) {
        if (!obj) continue;
        obj->m_slot = -1;
        obj->m_flags &= ~(OBJECT_FLAG_REMEMBERED | OBJECT_FLAG_GREY);
        objects.push_back(obj);
    }
    GC_SlotsReset();
    for (int g = 0; g < GC_NUM_GENERATIONS; ++g) GCGeneration_Init(&s.generations[g]);
    for (ZMObjectBase* obj : objects) DropReferences(obj);
    for (ZMObjectBase* obj : objects) delete obj;
    ZMObjectBase_FreePools();
    gc_detail::g_globalObject = nullptr;
    s.rootContainer = nullptr;
    ++s.rootEpoch;
    s.contexts.clear();
    // Cycle state and settings back to their start values.
    s.collecting = 0;
    s.resume = 0;
    s.touched = 0;
    s.generationLimit = 5;
    s.currentForce = false;
    s.scheduled = 0;
    s.gcFrame = 0;
    s.generationCollected = 0;
    s.statsValid = false;
    s.requested = false;
    s.quota = 0.0f;
    s.previousLive = -1;
    s.cycleMaxAge = 0;
    s.automatic = true;
    s.threadedReleaseSetting = true;
    s.threadedRelease = true;
    s.targetFrameTimeUs = 100;
    s.thread.collectionTimeUs = 0;
    s.inFrameThreshold = GC_IN_FRAME_THRESHOLD_DEFAULT;
    s.inFrameCollecting = false;
    s.markedArrayBytes = 0;
    s.cycleUsPerSlot = 0.0;
    s.allocatedBeforeStep = 0;
    GC_ResetInFrameCredit(s);
}

// --- Heap invariants (tests, debug builds) -------------------------------------

namespace {
// A map a struct keeps aside (ZMObjectBase::m_keptMap): the struct has no
// map and no member of its own, and the kept map lists its shape's members
// at the block slots they were placed in, each unset.
std::string CheckKeptMap(const ZMObjectBase* obj) {
    const CVarMap* kept = obj->m_keptMap;
    if (kept == nullptr) {
        // A struct with its shape's number has its map as the placement
        // made it (every change to the map takes the number away).
        const CVarMap* map = obj->m_yyvarsMap;
        const int32_t members = PlacedShape_Members(obj->m_placedShape);
        if (obj->m_placedShape != 0 &&
            (map == nullptr || members == 0 || map->Count() != members ||
             map->Capacity() != PlacedShape_Capacity(obj->m_placedShape) ||
             static_cast<int32_t>(obj->m_memberSlotsUsed) != members))
            return "a struct with a placed shape whose map is not as placed";
        return "";
    }
    if (obj->m_yyvarsMap != nullptr || obj->m_memberSlotsUsed != 0 || obj->m_memberSlots == nullptr)
        return "a struct keeping a map has members of its own";
    const int32_t members = PlacedShape_Members(obj->m_placedShape);
    if (members == 0 || kept->Count() != members || kept->Capacity() != PlacedShape_Capacity(obj->m_placedShape))
        return "a kept map not of its struct's shape";
    std::string error;
    kept->ForEach([&](const CVarMap::Element& e) {
        const RValue* slot = e.v;
        if (!obj->InMemberBlock(slot) || slot - obj->m_memberSlots >= members)
            error = "a kept map's entry outside its struct's placed slots";
        else if (RValue_Kind(slot) != VALUE_UNSET)
            error = "a kept map's slot still holds a value";
    });
    return error;
}

// A list of structs the sweep freed itself: each out of the slot table, a
// plain struct with no variable and no weak reference, listed once, the list
// ending at its tail.
std::string CheckSweptFreeList(const ZMObjectBase* head, const ZMObjectBase* tail) {
    std::unordered_set<const ZMObjectBase*> listed;
    const ZMObjectBase* last = nullptr;
    for (const ZMObjectBase* obj = head; obj != nullptr; obj = obj->m_pNext) {
        if (!listed.insert(obj).second) return "a struct listed twice";
        if (obj->m_slot >= 0) return "a struct still in slot " + std::to_string(obj->m_slot);
        if (obj->m_kind != OBJECT_KIND_STRUCT || typeid(*obj) != typeid(ZMObjectBase)) return "not a plain struct";
        if ((obj->m_yyvarsMap != nullptr && obj->m_yyvarsMap->Count() != 0) || obj->m_memberSlotsUsed != 0 ||
            obj->m_numWeakRefs != 0)
            return "a struct not freed";
        if (const std::string kept = CheckKeptMap(obj); !kept.empty()) return kept;
        last = obj;
    }
    if (last != tail) return "the tail is not the last struct";
    return "";
}
}  // namespace

std::string GC_CheckInvariants() {
    GCState& s = GC_State();
    int32_t live = 0;
    for (size_t i = 0; i < s.table.size(); ++i) {
        ZMObjectBase* obj = s.table[i];
        if (!obj) continue;
        ++live;
        if (obj->m_slot != static_cast<int32_t>(i))
            return "object in slot " + std::to_string(i) + " has slot field " + std::to_string(obj->m_slot);
        if (obj->m_GCgen < 0 || obj->m_GCgen >= GC_NUM_GENERATIONS)
            return "object in slot " + std::to_string(i) + " has generation " + std::to_string(obj->m_GCgen);
        const GCGeneration& g = s.generations[obj->m_GCgen];
        if (obj->m_slot < g.slotLow || obj->m_slot > g.slotHigh)
            return "slot " + std::to_string(i) + " outside its generation's range";
        if (!s.cycleOpen && (obj->m_flags & OBJECT_FLAG_GREY))
            return "object in slot " + std::to_string(i) + " queued outside a cycle";
        if (obj->m_flags & OBJECT_FLAG_GREY) {
            // Its entry is where its slot noted it, still waiting.
            const size_t pushedAs = i < s.greyEntry.size() ? s.greyEntry[i] : GCState::kNoGreyEntry;
            const size_t at = pushedAs - s.grey.Dropped();
            if (pushedAs == GCState::kNoGreyEntry || pushedAs < s.grey.Dropped() || at < s.resume ||
                at >= s.grey.size() || s.grey[at].ptr != obj || s.grey[at].isValue || s.grey[at].isSlice)
                return "queued object in slot " + std::to_string(i) + " is not at its noted grey entry";
        }
        if (GC_IsArraySlot(static_cast<int32_t>(i)) != (obj->m_kind == OBJECT_KIND_ARRAY))
            return "object in slot " + std::to_string(i) + (obj->m_kind == OBJECT_KIND_ARRAY ? " is" : " is not") +
                   " an array but its slot says otherwise";
        if (const std::string kept = CheckKeptMap(obj); !kept.empty())
            return "object in slot " + std::to_string(i) + ": " + kept;
        if (!s.cycleOpen && (obj->m_flags & OBJECT_FLAG_TABLE_SCAN))
            return "object in slot " + std::to_string(i) + " has a table under scan outside a cycle";
        if (GC_IsFreeableLater(static_cast<int32_t>(i))) {
            const bool plain = typeid(*obj) == typeid(ZMObjectBase) || typeid(*obj) == typeid(GCArrayThing);
            const bool unlinked = (obj->m_flags & OBJECT_FLAG_UNLINKED) && obj->m_kind == OBJECT_KIND_INSTANCE &&
                                  GC_InstanceInNoTable(static_cast<const CInstance*>(obj));
            if (obj->m_numWeakRefs != 0 || (!plain && !unlinked))
                return "object in slot " + std::to_string(i) + " left to a later sweep step but reachable by other means";
        }
    }
    if (live != s.live) return "live count " + std::to_string(s.live) + " but " + std::to_string(live) + " objects";
    for (int g = 0; g < GC_NUM_GENERATIONS; ++g) {
        std::string error;
        s.generations[g].objects.ForEach([&](CObjectSet::Element& e) {
            ZMObjectBase* obj = e.v;
            if (!error.empty()) return;
            if (!(obj->m_flags & OBJECT_FLAG_REMEMBERED)) error = "set member without the remembered flag";
            else if (obj->m_slot >= 0 && GC_SlotObject(obj->m_slot) != obj) error = "set member not in the slot table";
        });
        if (!error.empty()) return "generation " + std::to_string(g) + ": " + error;
    }
    if (s.movingInto >= 0 && !s.compaction.open) return "remembered set still moving with the compaction closed";
    {
        std::string error;
        s.moving.ForEach([&](CObjectSet::Element& e) {
            ZMObjectBase* obj = e.v;
            if (!error.empty()) return;
            if (!(obj->m_flags & OBJECT_FLAG_REMEMBERED)) error = "moving set member without the remembered flag";
            else if (obj->m_slot >= 0 && GC_SlotObject(obj->m_slot) != obj) error = "moving set member not in the slot table";
        });
        if (!error.empty()) return error;
        if (s.movingInto < 0 && s.moving.Count() != 0) return "moving set members with no move open";
    }
    {
        // The struct pool's structs (a list that loops is reported: a second
        // walker at half the pace meets the first).
        const ZMObjectBase* behind = ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT);
        bool step = false;
        for (const ZMObjectBase* obj = behind; obj != nullptr; obj = obj->m_pNext) {
            if (const std::string kept = CheckKeptMap(obj); !kept.empty()) return "a pooled struct: " + kept;
            if (step) behind = behind->m_pNext;
            step = !step;
            if (obj->m_pNext != nullptr && obj->m_pNext == behind) return "the struct pool's list loops";
        }
    }
    for (int32_t index : s.freeStack)
        if (index < 0 || index >= static_cast<int32_t>(s.table.size())) return "free index out of range";
    if (s.sweptFreeHead != nullptr && !s.sweeping) return "structs the sweep freed are left with no sweep open";
    for (const auto& [head, tail, list] : {std::tuple{s.sweptFreeHead, s.sweptFreeTail, "the sweep's"},
                                           std::tuple{s.thread.sweptFreeHead, s.thread.sweptFreeTail, "the batch's"}}) {
        const std::string error = CheckSweptFreeList(head, tail);
        if (!error.empty()) return std::string(list) + " list of freed structs: " + error;
    }
    return "";
}
