// The object table: a chained hash of 512 buckets keyed by object index,
// each chain in insertion order, plus the slot count, the internal object and
// the event records the objects share. Look-ups by index go through a flat
// table of each index's answer (the first object of that index in its
// chain), kept with every insertion and removal: Object_GetByIndex runs for
// every event dispatched and every object argument, and a chain walk reads
// the records of the other objects in the bucket.
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/console.h"
#include "engine/object/object.h"
#include "engine/object/object_internal.h"
#include "engine/object/object_state.h"
#include "engine/value/slot_layout.h"

namespace {

constexpr int32_t kBucketCount = ObjectState::ObjectTable::kBucketCount;
constexpr const char* kInternalPrefix = "__ZMInternalObject__";

using ObjectTable = ObjectState::ObjectTable;

// Indices from here on (far past any game's object count) are found by the
// chain walk alone, so a stray huge index cannot make the flat table huge.
constexpr int32_t kByIndexLimit = 1 << 20;

ObjectTable& Table() { return Object_State().objects; }

std::vector<CObject*>& BucketOf(int32_t index) { return Table().buckets[static_cast<uint32_t>(index) & (kBucketCount - 1)]; }

// Points the inline look-up at the flat table's current storage.
void PublishByIndex() {
    const std::vector<CObject*>& byIndex = Table().byIndex;
    g_objectIndexView.objects = byIndex.data();
    g_objectIndexView.count = static_cast<uint32_t>(byIndex.size());
}

CObject* FindInChain(int32_t index) {
    for (CObject* object : BucketOf(index))
        if (object->m_index == index) return object;
    return nullptr;
}

// Sets the flat table's answer for `index` from its chain.
void RefreshByIndex(int32_t index) {
    if (index < 0 || index >= kByIndexLimit) return;
    std::vector<CObject*>& byIndex = Table().byIndex;
    CObject* first = FindInChain(index);
    if (static_cast<size_t>(index) >= byIndex.size()) {
        if (first == nullptr) return;
        byIndex.resize(static_cast<size_t>(index) + 1, nullptr);
        PublishByIndex();
    }
    byIndex[static_cast<size_t>(index)] = first;
}

}  // namespace

// --- event records ---------------------------------------------------------------------

CEvent* Event_NewRecord(int32_t owner, int32_t codeIndex) {
    CEvent* event = new CEvent();
    event->m_owner = owner;
    event->SetCode(codeIndex);
    Table().events.push_back(event);
    return event;
}

// --- table ------------------------------------------------------------------------------

void Object_InitTable() {
    // A table left from an earlier load is released first.
    Object_FreeAll();
}

void ObjectTable_Insert(CObject* object) {
    BucketOf(object->m_index).push_back(object);
    ++Table().entries;
    RefreshByIndex(object->m_index);
}

void ObjectTable_SetCount(int32_t count) { Table().count = count; }
void ObjectTable_SetAnyManaged(bool on) { Table().anyManaged = on; }

ObjectIndexView g_objectIndexView;

// Below the limit the flat table answers every index, so what it does not
// hold has no object; past the limit the chain is walked.
CObject* Object_GetByIndexOutsideView(int32_t index) {
    if (index < 0) return nullptr;
    if (index < kByIndexLimit) {
        const std::vector<CObject*>& byIndex = Table().byIndex;
        return static_cast<size_t>(index) < byIndex.size() ? byIndex[static_cast<size_t>(index)] : nullptr;
    }
    return FindInChain(index);
}

bool Object_Exists(int32_t index) { return Object_GetByIndex(index) != nullptr; }

const char* Object_GetName(int32_t index) {
    const CObject* object = Object_GetByIndex(index);
    return object ? object->m_name : "<undefined>";
}

void Object_ForEach(void (*fn)(CObject* object, void* context), void* context) {
    for (auto& bucket : Table().buckets) {
        // The chain may not change while it is walked; a copy keeps the walk
        // sound should the callback add or delete objects.
        if (bucket.empty()) continue;
        const std::vector<CObject*> chain = bucket;
        for (CObject* object : chain) fn(object, context);
    }
}

int32_t Object_Find(const char* name) {
    if (name == nullptr) return -1;
    for (auto& bucket : Table().buckets)
        for (CObject* object : bucket)
            if (object->m_name != nullptr && std::strcmp(object->m_name, name) == 0) return object->m_index;
    return -1;
}

bool Object_IsAncestor(const CObject* object, int32_t index) {
    // A cycle cannot form through object_set_parent and the loader refuses
    // one, but the walk stays bounded by the number of objects anyway. An
    // object naming itself as parent has none.
    int32_t steps = Table().entries + 1;
    while (object != nullptr && steps-- > 0) {
        const int32_t parent = object->m_parentIndex;
        if (parent < 0 || parent == object->m_index) return false;
        if (parent == index) return true;
        object = Object_GetByIndex(parent);
    }
    return false;
}

bool Object_IsAncestor(int32_t object, int32_t index) { return Object_IsAncestor(Object_GetByIndex(object), index); }

bool Object_IsSelfOrDescendant(const CObject* object, int32_t target) {
    int32_t steps = Table().entries + 1;
    for (; object != nullptr && steps-- > 0; object = object->m_parent)
        if (object->m_index == target) return true;
    return false;
}

int32_t Object_Count() { return Table().count; }
int32_t Object_InternalIndex() { return Table().internalIndex; }
bool Object_AnyManaged() { return Table().anyManaged; }

int32_t Object_AddInternal() {
    ObjectTable& table = Table();
    const int32_t index = table.count;
    CObject* object = new CObject(index);
    char name[48];
    std::snprintf(name, sizeof name, "%s%d", kInternalPrefix, index);
    object->SetName(name);
    ObjectTable_Insert(object);
    ++table.count;
    return index;
}

int32_t ObjectTable_AddLoaderInternal() {
    const int32_t index = Object_AddInternal();
    Table().internalIndex = index;
    Table().hasInternal = true;
    return index;
}

bool Object_Prepare() {
    StartupConsole->Output("Preparing %d objects:\n", Table().count);
    return true;
}

namespace {

void EraseFromBucket(CObject* object) {
    std::vector<CObject*>& bucket = BucketOf(object->m_index);
    for (auto it = bucket.begin(); it != bucket.end(); ++it) {
        if (*it == object) {
            bucket.erase(it);
            RefreshByIndex(object->m_index);
            return;
        }
    }
}

// True when some object, in the table or retired, links to `object` as its parent.
bool IsSomeonesParent(const CObject* object) {
    for (auto& bucket : Table().buckets)
        for (const CObject* other : bucket)
            if (other->m_parent == object) return true;
    for (const CObject* other : Table().retired)
        if (other->m_parent == object) return true;
    return false;
}

bool StillReferenced(const CObject* object) {
    return object->m_instances.count > 0 || object->m_instancesRecursive.count > 0 || IsSomeonesParent(object);
}

}  // namespace

bool Object_Delete(int32_t index) {
    CObject* object = Object_GetByIndex(index);
    if (object == nullptr) return false;
    EraseFromBucket(object);
    --Table().entries;
    if (object->m_parent != nullptr) object->m_parent->m_children.Remove(object->m_index);
    if (StillReferenced(object)) {
        // Instances (its own or its descendants') and child objects still
        // reach the record: it stays, out of the table, until nothing does.
        object->m_retired = true;
        Table().retired.push_back(object);
    } else {
        delete object;
    }
    return true;
}

void ObjectTable_ReleaseRetired(CObject* object) {
    while (object != nullptr && object->m_retired && !StillReferenced(object)) {
        std::vector<CObject*>& retired = Table().retired;
        for (auto it = retired.begin(); it != retired.end(); ++it) {
            if (*it == object) {
                retired.erase(it);
                break;
            }
        }
        // Its parent may have been kept only for it.
        CObject* parent = object->m_parent;
        delete object;
        object = parent;
    }
}

void Object_ClearAllInstanceLists() {
    for (auto& bucket : Table().buckets)
        for (CObject* object : bucket) object->ClearInstanceLists();
}

void Object_FreeAll() {
    ObjectTable& table = Table();
    // Object indexes are about to name other objects.
    SlotLayout_RetireAll();
    CObject* internal = table.hasInternal ? Object_GetByIndex(table.internalIndex) : nullptr;
    if (internal != nullptr) {
        EraseFromBucket(internal);
        delete internal;
    }
    // Each object leaves the flat table before it is deleted.
    for (auto& bucket : table.buckets) {
        for (const CObject* object : bucket)
            if (object->m_index >= 0 && static_cast<size_t>(object->m_index) < table.byIndex.size())
                table.byIndex[static_cast<size_t>(object->m_index)] = nullptr;
        for (CObject* object : bucket) delete object;
        bucket.clear();
    }
    table.byIndex.clear();
    PublishByIndex();
    for (CObject* object : table.retired) delete object;
    table.retired.clear();
    for (CEvent* event : table.events) delete event;
    table.events.clear();
    table.entries = 0;
    table.count = 0;
    table.internalIndex = 0;
    table.hasInternal = false;
    table.anyManaged = false;
}
