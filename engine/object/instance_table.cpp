// The instance-id table (512 chained buckets keyed by id AND 511, with an
// id index to each id's first entry for look-ups), the last id given out, the
// object-change list and the snapshot flags.
#include <unordered_set>
#include <vector>

#include "engine/memory/hash_map.h"
#include "engine/memory/node_pool.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_state.h"
#include "engine/value/gc.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/instance.h"
#include "engine/value/var_map_records.h"

namespace {

constexpr int32_t kBucketCount = ObjectState::InstanceTable::kBucketCount;
constexpr int32_t kBucketMask = kBucketCount - 1;

using IdNode = ObjectState::InstanceTable::IdNode;
using IdBucket = ObjectState::InstanceTable::IdBucket;

// The buckets keep every entry in order (visits and deletion walk them); the
// index maps an id straight to its first (oldest) entry so that a look-up
// costs one probe however long the chains grow.
// The index holds the instance as well as the entry, so a look-up reads no
// entry node. Its ids are spread over its entries (InstanceIdKey), so ids a
// room places together do not form one long run that later ids probe through.
using FirstEntry = ObjectState::InstanceTable::FirstEntry;

// This file's part of the object area's state record.
ObjectState::InstanceTable& Table() { return Object_State().instanceTable; }
int32_t& LastId() { return Object_State().lastId; }
std::vector<CInstance*>& ObjectChanges() { return Object_State().objectChanges; }
InstanceSnapshotFlags& SnapshotDirty() { return Object_State().snapshot; }

IdBucket& BucketOf(int32_t id) { return Table().buckets[static_cast<uint32_t>(id) & kBucketMask]; }

// After `node` leaves, the id's first entry is the next one with that id
// along its bucket (entries are appended, so later ones are newer).
void ReindexBeforeUnlink(IdNode* node) {
    FirstEntry* first = Table().firstById.FindValue(node->id);
    if (!first || first->node != node) return;
    for (IdNode* later = node->next; later; later = later->next) {
        if (later->id == node->id) {
            *first = FirstEntry{later, later->instance};
            return;
        }
    }
    Table().firstById.Remove(node->id);
}

// Takes out an entry the index no longer names.
void UnlinkIndexedNode(IdBucket& bucket, IdNode* node) {
    (node->prev ? node->prev->next : bucket.head) = node->next;
    (node->next ? node->next->prev : bucket.tail) = node->prev;
    NodePool_Delete(node);
    --Table().count;
}

void UnlinkNode(IdBucket& bucket, IdNode* node) {
    ReindexBeforeUnlink(node);
    UnlinkIndexedNode(bucket, node);
}

void ClearTable() {
    for (IdBucket& bucket : Table().buckets) {
        IdNode* node = bucket.head;
        while (node) {
            IdNode* next = node->next;
            NodePool_Delete(node);
            node = next;
        }
        bucket = IdBucket{};
    }
    Table().firstById.Clear();
    Table().indexMissesIds = false;
    Table().count = 0;
    Table().duplicates = 0;
}

}  // namespace

int32_t Instance_GetLastId() { return LastId(); }
void Instance_SetLastId(int32_t id) { LastId() = id; }
int32_t Instance_NextId() { return ++LastId(); }

CInstance* Instance_Find(int32_t id) {
    if (id < 0) return nullptr;
    if (!Table().indexMissesIds) {
        const FirstEntry* first = Table().firstById.FindValue(id);
        return first ? first->instance : nullptr;
    }
    for (IdNode* node = BucketOf(id).head; node; node = node->next) {
        if (node->id == id) return node->instance;
    }
    return nullptr;
}

const InstanceIdView* InstanceHash_IdView() {
    static const InstanceIdView view{&Table().firstById, &Table().indexMissesIds, INSTANCE_NOT_LIVE_MASK};
    return &view;
}

void InstanceHash_Add(CInstance* instance) {
    if (!instance) return;
    IdBucket& bucket = BucketOf(instance->m_id);
    auto* node = NodePool_New<IdNode>(bucket.tail, nullptr, instance->m_id, instance);
    (bucket.tail ? bucket.tail->next : bucket.head) = node;
    bucket.tail = node;
    if (Table().firstById.FindValue(node->id)) {
        ++Table().duplicates;
    } else if (!Table().firstById.Insert(node->id, FirstEntry{node, instance})) {
        Table().indexMissesIds = true;
    }
    ++Table().count;
}

void InstanceHash_Remove(CInstance* instance) {
    if (!instance) return;
    IdBucket& bucket = BucketOf(instance->m_id);
    const int32_t id = instance->m_id;
    if (!Table().indexMissesIds && Table().duplicates == 0) {
        // The id's only entry is the one the index names: no bucket walk.
        auto* first = Table().firstById.Find(id);
        if (!first || first->v.instance != instance) return;
        IdNode* node = first->v.node;
        Table().firstById.RemoveEntry(first);
        UnlinkIndexedNode(bucket, node);
        return;
    }
    for (IdNode* node = bucket.head; node; node = node->next) {
        if (node->instance == instance) {
            UnlinkNode(bucket, node);
            if (!Table().indexMissesIds && Table().firstById.FindValue(id)) --Table().duplicates;
            return;
        }
    }
}

bool InstanceHash_Contains(const CInstance* instance) {
    if (!instance) return false;
    for (const IdNode* node = BucketOf(instance->m_id).head; node; node = node->next) {
        if (node->instance == instance) return true;
    }
    return false;
}

int32_t InstanceHash_Count() { return Table().count; }

size_t InstanceHash_KeptEntryCount() { return NodePool_KeptCount(sizeof(IdNode)); }

void Instance_ReserveRecords(size_t count) {
    Instance_ReserveBlocks(count);
    VarMap_ReserveRecords(count);
    NodePool_Reserve(sizeof(IdNode), count);
}

void InstanceHash_ForEach(bool (*visit)(CInstance* instance, void* context), void* context) {
    if (!visit) return;
    for (IdBucket& bucket : Table().buckets) {
        for (IdNode* node = bucket.head; node; node = node->next) {
            if (!visit(node->instance, context)) return;
        }
    }
}

void Instance_DeleteAll() {
    // Collect first: deleting an instance runs its teardown, which must find
    // the table already empty; an instance entered twice is deleted once.
    std::vector<CInstance*> doomed;
    std::unordered_set<CInstance*> seen;
    for (IdBucket& bucket : Table().buckets) {
        for (IdNode* node = bucket.head; node; node = node->next) {
            if (seen.insert(node->instance).second) doomed.push_back(node->instance);
        }
    }
    ClearTable();
    for (CInstance* instance : doomed) delete instance;
}

void Instance_DetachAllFromObjects() {
    GC_WaitForThread();
    for (int32_t slot = 0; slot < GC_SlotCapacity(); ++slot) {
        ZMObjectBase* object = GC_SlotObject(slot);
        if (object == nullptr || object->m_kind != OBJECT_KIND_INSTANCE) continue;
        auto* instance = static_cast<CInstance*>(object);
        instance->m_pObject = nullptr;
        instance->m_pPreviousObject = nullptr;
        instance->m_pListHolder = nullptr;
        instance->m_pCountedIn = nullptr;
    }
}

int32_t Instance_ObjectChangeCount() { return static_cast<int32_t>(ObjectChanges().size()); }

CInstance* Instance_ObjectChangeAt(int32_t i) {
    if (i < 0 || i >= Instance_ObjectChangeCount()) return nullptr;
    return ObjectChanges()[static_cast<size_t>(i)];
}

void Instance_AddObjectChange(CInstance* instance) {
    GC_NoteLinked(instance);
    for (CInstance* pending : ObjectChanges()) {
        if (pending == instance) return;
    }
    ObjectChanges().push_back(instance);
}

void Instance_ApplyObjectChanges() {
    // A relink cannot add to the list, but walk by index all the same.
    for (size_t i = 0; i < ObjectChanges().size(); ++i) {
        CInstance* instance = ObjectChanges()[i];
        Instance_RelinkObjectLists(instance);
        instance->m_instanceFlags &= ~INSTANCE_FLAG_OBJECT_CHANGED;
        Instance_RecountLive(instance);
    }
    ObjectChanges().clear();
}

void Instance_ForgetPending(CInstance* instance) {
    for (size_t i = 0; i < ObjectChanges().size(); ++i) {
        if (ObjectChanges()[i] == instance) {
            ObjectChanges().erase(ObjectChanges().begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

InstanceSnapshotFlags& Instance_SnapshotFlags() { return SnapshotDirty(); }

void Instance_ResetModule() {
    ClearTable();
    LastId() = 0;
    ObjectChanges().clear();
    SnapshotDirty() = InstanceSnapshotFlags{};
}
