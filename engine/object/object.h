// Objects: the definitions instances are made from. One CObject per object of
// the data file's OBJT chunk, keyed by object index, plus internal objects the
// engine gives to instances it makes for its own use. Each object keeps its
// event map (own handlers, inherited ones and collision handlers extended to
// the descendants of their target) and two instance lists.
//
// Bodies: object_table.cpp (the table and its look-ups), object_record.cpp
// (CObject), object_events.cpp (CEvent, inheritance, collision extension),
// object_load.cpp (the OBJT loader and hierarchy linking), object_builtins.cpp
// (object_* builtins).
//
// Main thread only; no locks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/memory/hash_map.h"

class CCode;
class CInstance;
class ZMObjectBase;

// --- events ----------------------------------------------------------------------
#include "engine/code/script_events.h"

// Event map key: type << 32 | subtype (the subtype as an unsigned 32-bit value).
inline int64_t Event_Key(int32_t type, int32_t subtype) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32) |
                                static_cast<uint32_t>(subtype));
}
inline int32_t Event_KeyType(int64_t key) { return static_cast<int32_t>(static_cast<uint64_t>(key) >> 32); }
inline int32_t Event_KeySubtype(int64_t key) { return static_cast<int32_t>(key & 0xFFFFFFFF); }

// 64-bit keys of the event maps.
struct CHashEventKey {
    static uint32_t Hash(int64_t key) {
        return static_cast<uint32_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C55ull) >> 32) + 1u;
    }
    static bool Equal(int64_t a, int64_t b) { return a == b; }
};

// One event handler: its code and the index of the object that defined it.
// Records are shared: an inherited or extended entry points to the defining
// object's record. They are owned by the object table (Object_FreeAll).
class CEvent {
public:
    CEvent() = default;
    ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    // Makes the code object of a data-file code index (none without code).
    void SetCode(int32_t codeIndex);
    // Runs the code with self and other (Code_ExecuteReport); nothing
    // without code.
    void Execute(ZMObjectBase* self, ZMObjectBase* other);

    // The compiled object-event function a dispatch may call straight, with
    // what Code_Execute does around it, in place of Execute: set by SetCode
    // when the code object it makes is one to run whose code-table entry is
    // an object event with its function. Null otherwise, and once m_code
    // holds another code object than the one SetCode made.
    using DirectFunction = void (*)(ZMObjectBase* self, ZMObjectBase* other);
    DirectFunction Direct() const { return m_directFor == m_code ? m_direct : nullptr; }

    CCode* m_code = nullptr;
    int32_t m_owner = -1;
    int32_t m_codeIndex = -1;

private:
    DirectFunction m_direct = nullptr;
    const CCode* m_directFor = nullptr;
};

// Allocates an event record owned by the table (freed by Object_FreeAll).
CEvent* Event_NewRecord(int32_t owner, int32_t codeIndex);

// Every change to any object's event map takes a new value: the per-object
// cache of frame event handlers (CObject::FindEvent) is good while it holds.
inline constinit uint64_t g_objectEventsVersion = 1;
inline void Object_NoteEventsChanged() { ++g_objectEventsVersion; }

// The events every frame dispatches have a cache slot (-1: none): step,
// the draws, alarms, create, destroy, pre-create, clean-up and the
// animation end the animation step raises for every sprite that wraps.
constexpr int32_t OBJECT_EVENT_CACHE_SLOTS = 28;
inline int32_t Object_EventCacheSlot(int32_t type, int32_t subtype) {
    const auto sub = static_cast<uint32_t>(subtype);
    // The step and the draw every instance gets each frame, before the rest.
    if (sub == 0) {
        if (type == EVENT_STEP) return 0;
        if (type == EVENT_DRAW) return 3;
    }
    switch (type) {
        case EVENT_STEP: return sub < 3 ? static_cast<int32_t>(sub) : -1;
        case EVENT_DRAW:
            if (sub == 0) return 3;
            if (sub == EVENT_DRAW_GUI) return 4;
            return sub >= EVENT_DRAW_BEGIN && sub <= EVENT_DRAW_POST ? static_cast<int32_t>(5 + sub - EVENT_DRAW_BEGIN)
                                                                     : -1;
        case EVENT_ALARM: return sub < 12 ? static_cast<int32_t>(11 + sub) : -1;
        case EVENT_CREATE: return sub == 0 ? 23 : -1;
        case EVENT_DESTROY: return sub == 0 ? 24 : -1;
        case EVENT_PRE_CREATE: return sub == 0 ? 25 : -1;
        case EVENT_CLEANUP: return sub == 0 ? 26 : -1;
        case EVENT_OTHER: return sub == EVENT_OTHER_ANIMATION_END ? 27 : -1;
        default: return -1;
    }
}

// --- instance lists ----------------------------------------------------------------
struct CObjectInstanceList;
// A member of one list. Besides its list links, each node knows its list and
// is linked among the other nodes of its instance (CInstance::m_pObjectNodes,
// oldest first), so that a removal finds the instance's node in a list
// without walking the list.
struct CObjectInstanceNode {
    CObjectInstanceNode* next;
    CObjectInstanceNode* prev;
    CInstance* instance;
    CObjectInstanceList* list;
    CObjectInstanceNode* instanceNext;
    CObjectInstanceNode* instancePrev;
};
// `version` takes a new value from ObjectList_NextVersion whenever a member
// joins or leaves the list, moves in the room or has its box recomputed or
// marked for recomputation: two equal readings mean the same members, in the
// same order, at the same positions, with the same boxes. `positions` does
// the same for members joining, leaving and moving only.
struct CObjectInstanceList {
    CObjectInstanceNode* first = nullptr;
    CObjectInstanceNode* last = nullptr;
    int32_t count = 0;
    uint64_t version = 0;
    uint64_t positions = 0;
};
// One clock for every list, so that a list made again never repeats a value
// an older list had (kept in the object area's state record).
uint64_t ObjectList_NextVersion();

// --- object flags --------------------------------------------------------------------
constexpr uint32_t OBJECT_SOLID = 1u << 0;
constexpr uint32_t OBJECT_VISIBLE = 1u << 1;
constexpr uint32_t OBJECT_PERSISTENT = 1u << 2;
constexpr uint32_t OBJECT_COLLISIONS = 1u << 3;         // takes part in collision events
constexpr uint32_t OBJECT_KEEP_IN_TREE = 1u << 5;       // instances stay in the collision tree
constexpr uint32_t OBJECT_COLLISIONS_EXTENDED = 1u << 6;
constexpr uint32_t OBJECT_MANAGED = 1u << 7;

constexpr int32_t OBJECT_PHYSICS_CIRCLE = 0;
constexpr int32_t OBJECT_PHYSICS_BOX = 1;
constexpr int32_t OBJECT_PHYSICS_POLYGON = 2;

using CObjectChildMap = CHashMap<int32_t, class CObject*, CHashIntKey>;
using CObjectEventMap = CHashMap<int64_t, CEvent*, CHashEventKey>;

class CObject {
public:
    explicit CObject(int32_t index);
    ~CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    // Back to the defaults of a new object (index kept); empties both
    // instance lists (instances untouched) and the event map.
    void Reset();
    // Fills the object from its OBJT entry at file offset `entry`; every
    // read stays inside the chunk, `formatVersion` selects the physics
    // layout. False (with `error` set to a short reason) when the entry does
    // not fit.
    bool LoadFromData(const struct ObjectChunkView& chunk, uint32_t entry, int32_t formatVersion,
                      const char** error);

    // A copy of the text; null or empty leaves the object without a name.
    void SetName(const char* text);
    // Takes over a memory-manager text.
    void SetNameOwned(char* text);

    // A frame event already in the cache is answered here; anything else
    // (first look-up, changed maps, other events) goes to the event map.
    CEvent* FindEvent(int32_t type, int32_t subtype) const {
        const int32_t slot = Object_EventCacheSlot(type, subtype);
        if (slot >= 0 && m_eventCacheVersion == g_objectEventsVersion && (m_eventCacheFilled & (1u << slot)) != 0)
            return m_eventCache[slot];
        return FindEventInMap(type, subtype);
    }
    bool HasEvent(int32_t type, int32_t subtype) const { return FindEvent(type, subtype) != nullptr; }
    // Only a handler this object defined itself.
    CEvent* FindOwnEvent(int32_t type, int32_t subtype) const;
    // Stores an own handler (replacing one with the same key).
    void SetOwnEvent(int32_t type, int32_t subtype, CEvent* event);
    // FindEvent's look-up in the event map, filling the cache slot of a frame event.
    CEvent* FindEventInMap(int32_t type, int32_t subtype) const;

    void InheritEvents();
    void RemoveInheritedEvents();
    void ExpandCollisionEvents();

    // Appends to `instances` and to `instancesRecursive` of this object and
    // every ancestor; RemoveInstance takes the first node of the instance out
    // of the same lists, in time that does not grow with the lists.
    // An instance already held by this object's lists is not added again.
    void AddInstance(CInstance* instance);
    void RemoveInstance(CInstance* instance);
    // `instance`, held by this object, changed its position: the recursive
    // lists of this object and its ancestors take a new version and new
    // positions (their nearest-instance grids take the move aside).
    void NoteInstanceMoved(CInstance* instance);
    // An instance held by this object had its box changed or marked for
    // recomputation: the same lists take a new version.
    void NoteInstanceBoxChanged();
    void MarkKeepInTree();
    // After a change of parent: the instances of this object and its
    // descendants leave the old ancestors' recursive lists and join the new
    // ones', so no list keeps an instance its removal will not reach.
    void RelinkAncestorLists(CObject* oldParent);
    // Empties both instance lists; the instances no longer count anywhere.
    void ClearInstanceLists();

    bool IsSolid() const { return (m_flags & OBJECT_SOLID) != 0; }
    bool IsVisible() const { return (m_flags & OBJECT_VISIBLE) != 0; }
    bool IsPersistent() const { return (m_flags & OBJECT_PERSISTENT) != 0; }
    bool IsManaged() const { return (m_flags & OBJECT_MANAGED) != 0; }
    void SetFlag(uint32_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }

    char* m_name = nullptr;
    CObject* m_parent = nullptr;
    CObjectChildMap m_children;
    CObjectEventMap m_events;
    float* m_physicsPoints = nullptr;  // x, y pairs
    bool m_usesPhysics = false;
    bool m_physicsSensor = false;
    bool m_physicsAwake = false;
    bool m_physicsKinematic = false;
    int32_t m_physicsShape = OBJECT_PHYSICS_CIRCLE;
    int32_t m_physicsGroup = 0;
    float m_physicsDensity = 0, m_physicsRestitution = 0, m_physicsLinearDamping = 0,
          m_physicsAngularDamping = 0, m_physicsFriction = 0;
    int32_t m_physicsPointCount = 0;
    CObjectInstanceList m_instances;
    CObjectInstanceList m_instancesRecursive;
    // Instances of `m_instancesRecursive` that are live and not waiting for
    // an object change: what instance_number counts from the lists.
    int32_t m_liveCount = 0;
    uint32_t m_flags = OBJECT_VISIBLE;
    int32_t m_spriteIndex = -1;
    int32_t m_depth = 0;
    int32_t m_parentIndex = -1;
    int32_t m_maskIndex = -1;
    int32_t m_index = 0;
    // Deleted while instances or child objects still reached it: out of the
    // table, freed once nothing does (or at Object_FreeAll).
    bool m_retired = false;
    // FindEvent's answers by cache slot, good while m_eventCacheVersion is
    // g_objectEventsVersion; a slot is filled when its bit is set.
    mutable uint32_t m_eventCacheFilled = 0;
    mutable uint64_t m_eventCacheVersion = 0;
    mutable CEvent* m_eventCache[OBJECT_EVENT_CACHE_SLOTS] = {};
};

// --- the object table ------------------------------------------------------------------
void Object_InitTable();
// The OBJT chunk loader (chunk data and length; the whole file for offsets).
// False, with a load error naming the object, for anything that does not fit.
bool Object_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
// Writes "Preparing %d objects:\n" to the start-up console.
bool Object_Prepare();
// The flat index -> object table as the inline look-up reads it: the first
// object of each index below `count` (null where none); object_table.cpp
// keeps it in step with the table.
struct ObjectIndexView {
    CObject* const* objects = nullptr;
    uint32_t count = 0;
};
extern ObjectIndexView g_objectIndexView;
// The look-up of an index the flat table does not hold.
CObject* Object_GetByIndexOutsideView(int32_t index);
inline CObject* Object_GetByIndex(int32_t index) {
    const ObjectIndexView& view = g_objectIndexView;
    if (static_cast<uint32_t>(index) < view.count) return view.objects[static_cast<uint32_t>(index)];
    return Object_GetByIndexOutsideView(index);
}
bool Object_Exists(int32_t index);
// The name, null for an unnamed object, "<undefined>" for no object.
const char* Object_GetName(int32_t index);
// First object in table walk order with exactly this name; -1 when none.
int32_t Object_Find(const char* name);
// True when `index` is a strict ancestor of `object`.
bool Object_IsAncestor(const CObject* object, int32_t index);
bool Object_IsAncestor(int32_t object, int32_t index);
// True when `object` is `target` or one of its descendants (parent links).
bool Object_IsSelfOrDescendant(const CObject* object, int32_t target);
int32_t Object_AddInternal();
int32_t Object_InternalIndex();
bool Object_Delete(int32_t index);
void Object_ClearAllInstanceLists();
void Object_FreeAll();
// Takes every node of the instance out of its list, whichever object's: the
// holder's first (counts, deleted objects kept for it), then any other.
void Object_RemoveFromEveryList(CInstance* instance);
void Object_LinkHierarchy();
// Number of object slots: highest index + 1, internal objects included.
int32_t Object_Count();
// Table walk: buckets in order, each chain from its head. fn(CObject*).
void Object_ForEach(void (*fn)(CObject* object, void* context), void* context);
// True once an OBJT entry marked managed was loaded.
bool Object_AnyManaged();
// The OBJT loader with an explicit format version (Object_LoadChunk takes the
// general header's).
bool Object_LoadChunkVersion(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize,
                             int32_t formatVersion);
// Text of the last OBJT load failure ("" when none).
const char* Object_LoadError();

// Registers the OBJT chunk loader and the object, event and alarm builtins'
// hooks into the neighbouring seams (error names, with-statement targets).
void Object_Install();
