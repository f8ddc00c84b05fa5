// Object lists per (event type, subtype) and the collision pair set, derived
// from the objects' event maps.
#include "engine/object/object_lists.h"

#include <utility>

#include "engine/core/console.h"
#include "engine/core/timing.h"
#include "engine/datafile/general_settings.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/object.h"
#include "engine/object/object_state.h"

namespace {

constexpr int32_t kGrowBy = 5;
constexpr int kReallocLine = 317;
constexpr uint64_t kPairsFeatureBit = 1ull << 57;

using ObjectList = ObjectState::ObjectLists::List;
using ObjectListsState = ObjectState::ObjectLists;
using PairSet = CHashMap<int64_t, uint8_t, CHashEventKey>;

ObjectListsState& State() { return Object_State().objectLists; }

// Adds an index at the end, growing the block by kGrowBy slots when it is full. With count and
// capacity both 5, the block becomes 10 slots and the index goes into slot 5. The block may move,
// so pointers from ObjectLists_Items do not outlast an append.
void Append(ObjectList& list, int32_t index) {
    if (list.count >= list.capacity) {
        void* block = list.items;
        MemoryManager::ReallocInto(&block, sizeof(int32_t) * (list.capacity + kGrowBy), "Object_Lists", kReallocLine);
        list.items = static_cast<int32_t*>(block);
        list.capacity += kGrowBy;
    }
    list.items[list.count++] = index;
}

// Rebuilds one list by asking each object in index order. HasEvent also finds inherited handlers,
// so a child is listed for an event that only its parent defines. Resetting the count alone keeps
// the block for reuse.
void Fill(int32_t type, int32_t subtype) {
    ObjectList& list = State().lists[type][subtype];
    list.count = 0;
    const int32_t count = Object_Count();
    for (int32_t i = 0; i < count; ++i) {
        const CObject* object = Object_GetByIndex(i);
        if (object != nullptr && object->HasEvent(type, subtype)) Append(list, i);
    }
}

void ClearType(int32_t type) {
    for (ObjectList& list : State().lists[type]) list.count = 0;
}

bool AnyPhysicsObject() {
    const int32_t count = Object_Count();
    for (int32_t i = 0; i < count; ++i) {
        const CObject* object = Object_GetByIndex(i);
        if (object != nullptr && object->m_usesPhysics) return true;
    }
    return false;
}

}  // namespace

// Rebuilds the lists of one type from subtype 0 up to and including lastSubtype. Every subtype is
// emptied first, so those above lastSubtype end up empty, and a negative lastSubtype leaves the
// whole type empty.
void ObjectLists_BuildType(int32_t type, int32_t lastSubtype) {
    if (type < 0 || type >= OBJECT_LIST_TYPES) return;
    ClearType(type);
    if (lastSubtype >= OBJECT_LIST_SUBTYPES) lastSubtype = OBJECT_LIST_SUBTYPES - 1;
    for (int32_t subtype = 0; subtype <= lastSubtype; ++subtype) Fill(type, subtype);
}

void ObjectLists_Build() {
    // The last subtype listed of each type (-1: none). The create, destroy
    // and pre-create lists are the first subtype's alone; the other types
    // listed here start from empty lists of every subtype.
    int32_t last[OBJECT_LIST_TYPES];
    for (int32_t& subtype : last) subtype = -1;
    last[EVENT_CREATE] = 0;
    last[EVENT_DESTROY] = 0;
    last[EVENT_PRE_CREATE] = 0;
    // The limits are inclusive: a step event of subtype 16 is listed and one of 17 is not. They
    // index the lists below with no further check, so each must stay under OBJECT_LIST_SUBTYPES.
    const std::pair<int32_t, int32_t> whole[] = {{EVENT_ALARM, 12},      {EVENT_STEP, 16},       {EVENT_KEYBOARD, 128},
                                                 {EVENT_MOUSE, 128},     {EVENT_OTHER, 128},     {EVENT_DRAW, 77},
                                                 {EVENT_KEYPRESS, 128},  {EVENT_KEYRELEASE, 128}, {EVENT_GESTURE, 128}};
    ObjectListsState& state = State();
    for (const auto& [type, lastSubtype] : whole) {
        ClearType(type);
        last[type] = lastSubtype;
    }
    // Collision keeps the limit -1, so its lists stay empty after a build. Collision handlers go
    // into the flags and the pair set in CreateColPairs instead.
    ClearType(EVENT_COLLISION);
    for (const int32_t type : {EVENT_CREATE, EVENT_DESTROY, EVENT_PRE_CREATE}) state.lists[type][0].count = 0;
    // One pass over each object's events, in object order, so every list
    // holds its objects in index order.
    const int32_t count = Object_Count();
    for (int32_t i = 0; i < count; ++i) {
        const CObject* object = Object_GetByIndex(i);
        if (object == nullptr) continue;
        object->m_events.ForEach([&](const CObjectEventMap::Element& entry) {
            if (entry.v == nullptr) return;
            const int32_t type = Event_KeyType(entry.k);
            const int32_t subtype = Event_KeySubtype(entry.k);
            // A type with the limit -1 drops out here, as any subtype of 0 or more lies above it.
            // The type is checked before it indexes last.
            if (type < 0 || type >= OBJECT_LIST_TYPES || subtype < 0 || subtype > last[type]) return;
            Append(state.lists[type][subtype], i);
        });
    }
    // Runs last, so the flags and pairs come from the same event maps as the lists.
    CreateColPairs();
}

void CreateColPairs() {
    const int64_t start = Timing_GetTimeUs();
    ObjectListsState& state = State();
    // This decides only whether pairs are recorded. The collision flags are set either way.
    const bool wanted = (GeneralInfo_State().featureFlags & kPairsFeatureBit) != 0 || Object_AnyManaged() ||
                        AnyPhysicsObject();
    const int32_t count = Object_Count();
    int32_t withHandlers = 0;
    for (int32_t i = 0; i < count; ++i) {
        CObject* object = Object_GetByIndex(i);
        if (object == nullptr) continue;
        bool counted = false;
        object->m_events.ForEach([&](CObjectEventMap::Element& entry) {
            if (Event_KeyType(entry.k) != EVENT_COLLISION) return;
            const int32_t target = Event_KeySubtype(entry.k);
            // Both sides are marked, because an object that is only the target of a handler takes
            // part in collisions too.
            object->m_flags |= OBJECT_COLLISIONS;
            CObject* other = Object_GetByIndex(target);
            if (other != nullptr) other->m_flags |= OBJECT_COLLISIONS;
            if (!wanted) return;
            // Counts an object once, however many collision handlers it has. The count stays 0
            // when no pairs are wanted.
            if (!counted) {
                counted = true;
                ++withHandlers;
            }
            if (other == nullptr) return;
            // The set is made with the first pair, so a null pointer means no pairs and the
            // readers below test for it.
            if (state.pairs == nullptr) state.pairs = new PairSet(8);
            state.pairs->Insert(ColPairs_Key(i, target), 1);
        });
    }
    const int64_t elapsed = Timing_GetTimeUs() - start;
    ReleaseConsole->Output(
        "CreateColPairs took %lfs %lld usecs for %d object types obj_col_numb=%d physobjcount=%d resizes %d final "
        "size %d\n",
        static_cast<double>(elapsed / 1000) / 1000.0, static_cast<long long>(elapsed), count, 0, withHandlers, 0,
        ColPairs_Count());
}

void ObjectLists_Free() {
    ObjectListsState& state = State();
    for (auto& type : state.lists) {
        for (ObjectList& list : type) {
            if (list.items != nullptr) MemoryManager::Free(list.items);
            // The whole record is reset, not just the pointer. A capacity left behind would make
            // Append write through the freed block's slot count without allocating.
            list = ObjectList{};
        }
    }
    delete state.pairs;
    state.pairs = nullptr;
}

int32_t ObjectLists_Count(int32_t type, int32_t subtype) {
    if (type < 0 || type >= OBJECT_LIST_TYPES || subtype < 0 || subtype >= OBJECT_LIST_SUBTYPES) return 0;
    return State().lists[type][subtype].count;
}

// The length comes from ObjectLists_Count. Slots past it can hold leftovers, since clearing a list
// resets only its count.
const int32_t* ObjectLists_Items(int32_t type, int32_t subtype) {
    if (type < 0 || type >= OBJECT_LIST_TYPES || subtype < 0 || subtype >= OBJECT_LIST_SUBTYPES) return nullptr;
    return State().lists[type][subtype].items;
}

// The larger index goes in the upper half, so the order of the arguments does not matter: (3, 7)
// and (7, 3) both give 7 * 2^32 + 3 = 30064771075. The comparison is unsigned, so -1 counts as the
// largest value.
int64_t ColPairs_Key(int32_t a, int32_t b) {
    const uint32_t ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
    const uint32_t high = ua > ub ? ua : ub, low = ua > ub ? ub : ua;
    return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}

bool ColPairs_Contains(int32_t a, int32_t b) {
    const PairSet* pairs = State().pairs;
    return pairs != nullptr && pairs->Find(ColPairs_Key(a, b)) != nullptr;
}
int32_t ColPairs_Count() { return State().pairs ? State().pairs->Count() : 0; }

// Passes each pair once, as a packed key: the upper 32 bits are the larger object index, the lower
// 32 the smaller. Nothing is called when no set exists.
void ColPairs_ForEach(void (*fn)(int64_t key, void* context), void* context) {
    if (State().pairs) State().pairs->ForEach([&](auto& entry) { fn(entry.k, context); });
}
