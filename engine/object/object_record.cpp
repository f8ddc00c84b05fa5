// CObject: construction, reset, names, event look-up and the two instance
// lists every object keeps.
#include <cstring>
#include <new>
#include <type_traits>

#include "engine/code/calling.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/node_pool.h"
#include "engine/object/instance.h"
#include "engine/object/instance_nearest_index.h"
#include "engine/object/object.h"
#include "engine/object/object_internal.h"
#include "engine/object/object_state.h"
#include "engine/value/gc_unlinked.h"

// One clock serves the lists of all objects, so two changes never get the same version, even in
// different lists. The first value handed out is 1.
uint64_t ObjectList_NextVersion() { return ++Object_State().listClock; }

namespace {

constexpr int32_t kChildrenCapacity = 4;
constexpr int32_t kEventsCapacity = 8;

// The instance's nodes are kept in the order they were made. A list only
// ever grows at its end, so the first of them that a list holds is also the
// first node of the instance in that list's own order.
void ChainAppend(CInstance* instance, CObjectInstanceNode* node) {
    // The instance keeps no tail pointer, so this walks its chain. The chain is short: an instance
    // of an object with two ancestors has four nodes, one in the object's own list and three in
    // recursive lists.
    CObjectInstanceNode* last = instance->m_pObjectNodes;
    if (last == nullptr) {
        instance->m_pObjectNodes = node;
        return;
    }
    while (last->instanceNext != nullptr) last = last->instanceNext;
    last->instanceNext = node;
    node->instancePrev = last;
}

// The node's own links are left as they were, so it has to be deleted or its list cleared right
// after. A node without instancePrev is the head held by the instance.
void ChainUnlink(CObjectInstanceNode* node) {
    (node->instancePrev ? node->instancePrev->instanceNext : node->instance->m_pObjectNodes) = node->instanceNext;
    if (node->instanceNext != nullptr) node->instanceNext->instancePrev = node->instancePrev;
}

static_assert(sizeof(CObjectInstanceNode) == 6 * sizeof(void*), "a node fits an instance's node slot");
static_assert(std::is_trivially_destructible_v<CObjectInstanceNode>, "a node ends without a destructor");

// A node of `instance` in `list`: in one of the instance's own slots while
// one is free, else from the node pool.
CObjectInstanceNode* NewNode(CObjectInstanceList& list, CInstance* instance) {
    void* slot = instance->m_objectNodeSlots.Take();
    if (slot == nullptr) slot = NodePool_Take(sizeof(CObjectInstanceNode));
    // The node already points back to the list's present end, but nothing points to it yet;
    // ListAppend completes both chains.
    return new (slot) CObjectInstanceNode{nullptr, list.last, instance, &list, nullptr, nullptr};
}

void DeleteNode(CObjectInstanceNode* node) {
    // Give refuses a node that is not in one of the instance's slots, and that node returns to the
    // pool with the size it was taken with. The instance must still exist here.
    if (!node->instance->m_objectNodeSlots.Give(node)) NodePool_Give(node, sizeof(CObjectInstanceNode));
}

void ListAppend(CObjectInstanceList& list, CInstance* instance) {
    CObjectInstanceNode* node = NewNode(list, instance);
    if (list.last != nullptr) {
        list.last->next = node;
    } else {
        list.first = node;
    }
    list.last = node;
    ++list.count;
    // Membership changes raise both values. A change of box alone raises just version, so
    // positions can stay valid when version does not.
    list.version = list.positions = ObjectList_NextVersion();
    ChainAppend(instance, node);
}

void ListUnlink(CObjectInstanceNode* node) {
    CObjectInstanceList& list = *node->list;
    (node->prev ? node->prev->next : list.first) = node->next;
    (node->next ? node->next->prev : list.last) = node->prev;
    --list.count;
    list.version = list.positions = ObjectList_NextVersion();
    ChainUnlink(node);
    DeleteNode(node);
}

// Searches the instance's few nodes instead of the list, which may be long. It removes the first
// match and does nothing when the instance is not in the list.
void ListRemove(CObjectInstanceList& list, CInstance* instance) {
    for (CObjectInstanceNode* node = instance->m_pObjectNodes; node != nullptr; node = node->instanceNext) {
        if (node->list != &list) continue;
        ListUnlink(node);
        return;
    }
}

void ListClear(CObjectInstanceList& list) {
    for (CObjectInstanceNode* node = list.first; node != nullptr;) {
        // The successor is read first because DeleteNode gives the node's memory away.
        CObjectInstanceNode* next = node->next;
        ChainUnlink(node);
        DeleteNode(node);
        node = next;
    }
    list = CObjectInstanceList{};
    // Assigning an empty list also wiped the versions; a fresh value keeps the emptied list from
    // matching an earlier state.
    list.version = list.positions = ObjectList_NextVersion();
}

constexpr uint32_t kNotCounted = INSTANCE_NOT_LIVE_MASK | INSTANCE_FLAG_OBJECT_CHANGED;

// A null object is allowed and changes nothing, which lets callers pass an unset m_pCountedIn.
void AddToCounts(CObject* object, int32_t delta) {
    for (; object != nullptr; object = object->m_parent) object->m_liveCount += delta;
}

}  // namespace

// m_pCountedIn remembers where the instance was counted, so repeated calls change nothing. For a
// live instance of B with parent A, both counts rise by 1; once a flag of kNotCounted is set, the
// next call lowers both.
void Instance_RecountLive(CInstance* instance) {
    CObject* want = (instance->m_instanceFlags & kNotCounted) == 0 ? instance->m_pListHolder : nullptr;
    if (want == instance->m_pCountedIn) return;
    AddToCounts(instance->m_pCountedIn, -1);
    AddToCounts(want, 1);
    instance->m_pCountedIn = want;
}

CObject::CObject(int32_t index) : m_children(kChildrenCapacity), m_events(kEventsCapacity), m_index(index) {}

CObject::~CObject() {
    Reset();
    // The maps free their blocks in their own destructors.
}

void CObject::Reset() {
    if (m_name != nullptr) MemoryManager::Free(m_name);
    m_name = nullptr;
    m_parent = nullptr;
    m_children.Clear();
    // This drops the pointers without deleting the events: the records belong to the object table,
    // which frees them.
    m_events.Clear();
    Object_NoteEventsChanged();
    if (m_physicsPoints != nullptr) MemoryManager::Free(m_physicsPoints);
    m_physicsPoints = nullptr;
    m_usesPhysics = m_physicsSensor = m_physicsAwake = m_physicsKinematic = false;
    m_physicsShape = OBJECT_PHYSICS_CIRCLE;
    m_physicsGroup = 0;
    m_physicsDensity = m_physicsRestitution = m_physicsLinearDamping = m_physicsAngularDamping = 0;
    m_physicsFriction = 0;
    m_physicsPointCount = 0;
    ClearInstanceLists();
    m_flags = OBJECT_VISIBLE;
    m_spriteIndex = -1;
    m_depth = 0;
    m_parentIndex = -1;
    m_maskIndex = -1;
}

void CObject::ClearInstanceLists() {
    for (CObjectInstanceNode* node = m_instances.first; node != nullptr; node = node->next) {
        CInstance* instance = node->instance;
        // An instance that another object holds by now keeps its holder and its count; just its
        // node here goes.
        if (instance == nullptr || instance->m_pListHolder != this) continue;
        AddToCounts(instance->m_pCountedIn, -1);
        instance->m_pCountedIn = nullptr;
        instance->m_pListHolder = nullptr;
    }
    ListClear(m_instances);
    ListClear(m_instancesRecursive);
}

// Null and empty text both leave the object without a name. The old name is freed before the copy
// is made, so text must not point into it.
void CObject::SetName(const char* text) {
    if (m_name != nullptr) MemoryManager::Free(m_name);
    m_name = (text != nullptr && text[0] != '\0') ? Code_StrDup(text) : nullptr;
}

// Takes over the text, which has to come from MemoryManager because it is freed there. Unlike
// SetName, it keeps an empty string as it is.
void CObject::SetNameOwned(char* text) {
    if (m_name != nullptr) MemoryManager::Free(m_name);
    m_name = text;
}

CEvent* CObject::FindEventInMap(int32_t type, int32_t subtype) const {
    const int32_t slot = Object_EventCacheSlot(type, subtype);
    if (slot >= 0) {
        // Clearing the filled bits is enough to drop the whole cache, since a slot is not read
        // until its bit is set again.
        if (m_eventCacheVersion != g_objectEventsVersion) {
            m_eventCacheVersion = g_objectEventsVersion;
            m_eventCacheFilled = 0;
        }
        const uint32_t bit = 1u << slot;
        if ((m_eventCacheFilled & bit) == 0) {
            CEvent* const* found = m_events.FindValue(Event_Key(type, subtype));
            // A miss is cached as null too. The filled bit tells a known miss from a slot not yet
            // looked up, so repeated misses skip the map.
            m_eventCache[slot] = found ? *found : nullptr;
            m_eventCacheFilled |= bit;
        }
        return m_eventCache[slot];
    }
    CEvent* const* found = m_events.FindValue(Event_Key(type, subtype));
    return found ? *found : nullptr;
}

// The map can also hold events inherited from a parent; the owner index tells them apart.
CEvent* CObject::FindOwnEvent(int32_t type, int32_t subtype) const {
    CEvent* event = FindEvent(type, subtype);
    return event != nullptr && event->m_owner == m_index ? event : nullptr;
}

void CObject::SetOwnEvent(int32_t type, int32_t subtype, CEvent* event) {
    m_events.Insert(Event_Key(type, subtype), event);
    // Without this note, FindEventInMap could go on returning the event or the miss it cached
    // before the insertion.
    Object_NoteEventsChanged();
}

void CObject::AddInstance(CInstance* instance) {
    GC_NoteLinked(instance);
    // Appending does not look for duplicates, so this test keeps a second call from entering the
    // instance twice.
    if (instance->m_pListHolder == this) return;
    ListAppend(m_instances, instance);
    for (CObject* object = this; object != nullptr; object = object->m_parent)
        ListAppend(object->m_instancesRecursive, instance);
    AddToCounts(instance->m_pCountedIn, -1);
    instance->m_pCountedIn = nullptr;
    // The holder has to be set before the recount, which reads it to decide where the instance
    // counts.
    instance->m_pListHolder = this;
    Instance_RecountLive(instance);
}

void CObject::RemoveInstance(CInstance* instance) {
    if (instance->m_pListHolder == this) {
        // With the holder cleared, the recount finds no object to count in and takes the instance
        // off this object and its ancestors.
        instance->m_pListHolder = nullptr;
        Instance_RecountLive(instance);
    }
    ListRemove(m_instances, instance);
    CObject* firstRetired = nullptr;
    for (CObject* object = this; object != nullptr; object = object->m_parent) {
        ListRemove(object->m_instancesRecursive, instance);
        // The nearest retired object is just noted here, as releasing it may free an object whose
        // m_parent the loop still has to read.
        if (object->m_retired && firstRetired == nullptr) firstRetired = object;
    }
    // A deleted object lives on only while something still reaches it.
    if (firstRetired != nullptr) ObjectTable_ReleaseRetired(firstRetired);
}

void Object_RemoveFromEveryList(CInstance* instance) {
    // RemoveInstance comes first because it also settles the live counts and retired objects,
    // which ListUnlink does not touch. The loop then removes nodes left in other lists.
    if (CObject* holder = instance->m_pListHolder) holder->RemoveInstance(instance);
    while (CObjectInstanceNode* node = instance->m_pObjectNodes) ListUnlink(node);
}

void CObject::NoteInstanceMoved(CInstance* instance) {
    for (CObject* object = this; object != nullptr; object = object->m_parent) {
        CObjectInstanceList& list = object->m_instancesRecursive;
        // The old value is saved before the clock moves on, because the nearest index is given
        // both.
        const uint64_t before = list.positions;
        list.version = list.positions = ObjectList_NextVersion();
        InstanceNearest_NoteMoved(object, instance, before, list.positions);
    }
}

void CObject::NoteInstanceBoxChanged() {
    for (CObject* object = this; object != nullptr; object = object->m_parent)
        object->m_instancesRecursive.version = ObjectList_NextVersion();
}

// Call this after m_parent names the new parent. The object's own lists stay as they are. An
// ancestor common to both chains loses and regains each instance, which moves it to the end of
// that list and leaves the count unchanged.
void CObject::RelinkAncestorLists(CObject* oldParent) {
    for (CObjectInstanceNode* node = m_instancesRecursive.first; node != nullptr; node = node->next) {
        for (CObject* object = oldParent; object != nullptr; object = object->m_parent)
            ListRemove(object->m_instancesRecursive, node->instance);
        for (CObject* object = m_parent; object != nullptr; object = object->m_parent)
            ListAppend(object->m_instancesRecursive, node->instance);
        if (node->instance->m_pCountedIn != nullptr) {
            AddToCounts(oldParent, -1);
            AddToCounts(m_parent, 1);
        }
    }
    if (oldParent != nullptr && oldParent->m_retired) ObjectTable_ReleaseRetired(oldParent);
}

void CObject::MarkKeepInTree() {
    // An object with either flag ends the descent, so its children are not visited from here.
    if ((m_flags & (OBJECT_COLLISIONS | OBJECT_KEEP_IN_TREE)) != 0) return;
    m_flags |= OBJECT_KEEP_IN_TREE;
    m_children.ForEach([](CObjectChildMap::Element& child) { child.v->MarkKeepInTree(); });
}
