// CDS_Map: entries kept in bucket chains for the walk order and in a growing
// lookup index on the full key hash, and the map helpers by index.
#include "engine/stdlib/ds/ds_map.h"

#include <cstring>
#include <vector>

#include "engine/core/crc32.h"
#include "engine/core/error.h"
#include "engine/stdlib/ds/ds_gc_proxy.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/convert.h"
#include "engine/value/shared_text.h"

uint32_t DsMap_Hash(const RValue* key) {
    const uint32_t kind = RValue_Kind(key);
    switch (kind) {
        case VALUE_REAL: return CRC32_Update(0xFFFFFFFFu, &key->real, 8);
        case VALUE_STRING: {
            return CRC32_String(RValue_GetStringOrNull(key));
        }
        case VALUE_ARRAY:
        case VALUE_PTR:
        case VALUE_VEC3:
        case VALUE_OBJECT:
        case VALUE_VEC4:
        case VALUE_VEC44:
        case VALUE_ACCESSOR: return CRC32_Update(0xFFFFFFFFu, &key->v64, 8);
        case VALUE_UNDEFINED:
        case VALUE_UNSET: return 0;
        default: {
            RValue plain = *key;
            plain.kind &= KIND_MASK;
            const double d = RValue_ToReal(&plain);
            return CRC32_Update(0xFFFFFFFFu, &d, 8);
        }
    }
}

namespace {

constexpr uint32_t kFirstBlockNodes = 16;
constexpr uint32_t kLargestBlockNodes = 4096;

bool HasMarks(const RValue* value) { return (value->kind & (DS_MARK_MAP | DS_MARK_LIST)) != 0; }

bool KeysEqual(const RValue* a, const RValue* b) {
    const uint32_t ka = RValue_Kind(a), kb = RValue_Kind(b);
    if (ka == VALUE_STRING && kb == VALUE_STRING) {
        if (a->str == b->str) return true;  // one text record
        const char* ta = RValue_GetStringOrEmpty(a);
        const char* tb = RValue_GetStringOrEmpty(b);
        return ta == tb || std::strcmp(ta, tb) == 0;
    }
    return DS_Equal(a, b);
}

// Both values are the same string record, kind and flags alike.
bool SameTextRecord(const RValue* stored, const RValue* key) {
    return RValue_Kind(key) == VALUE_STRING && key->kind == stored->kind && key->str == stored->str &&
           key->flags == stored->flags;
}

}  // namespace

CDS_Map::CDS_Map(uint32_t bucketCount) {
    if (bucketCount == 0) bucketCount = 1;
    m_mask = bucketCount - 1;
    m_buckets = new Bucket[bucketCount]();
}

CDS_Map::~CDS_Map() {
    Clear();
    FreeBlocks(m_blocks);
    delete[] m_buckets;
    delete[] m_index;
}

void CDS_Map::FreeBlocks(NodeBlock* blocks) {
    while (blocks != nullptr) {
        NodeBlock* older = blocks->older;
        delete[] blocks->nodes;
        delete blocks;
        blocks = older;
    }
}

void CDS_Map::TouchProxy(const RValue* key, const RValue* value) {
    if (m_proxy == nullptr && (DS_Collectable(key) || DS_Collectable(value))) DS_EnsureProxy(&m_proxy, DS_KIND_MAP, this);
}

DsMapNode* CDS_Map::NewNode() {
    if (DsMapNode* node = m_freeNodes) {
        m_freeNodes = node->next;
        node->unused = 0;
        return node;
    }
    if (m_blocks == nullptr || m_blocks->used == m_blocks->capacity) {
        const uint32_t capacity =
            m_blocks == nullptr ? kFirstBlockNodes
                                : (m_blocks->capacity < kLargestBlockNodes ? m_blocks->capacity * 2 : kLargestBlockNodes);
        m_blocks = new NodeBlock{m_blocks, capacity, 0, new DsMapNode[capacity]};
    }
    DsMapNode* node = &m_blocks->nodes[m_blocks->used++];
    node->unused = 0;
    return node;
}

void CDS_Map::RecycleNode(DsMapNode* node) {
    node->unused = 1;
    node->next = m_freeNodes;
    m_freeNodes = node;
}

void CDS_Map::NoteMarks(const RValue* value) {
    if (HasMarks(value)) m_mayHoldMarks = true;
}

void CDS_Map::PlaceInIndex(DsMapNode* node, uint32_t hash) {
    uint32_t at = hash & m_indexMask;
    while (m_index[at].node != nullptr) at = (at + 1) & m_indexMask;
    m_index[at] = IndexEntry{node, hash};
}

void CDS_Map::GrowIndex() {
    m_kept = nullptr;
    const uint32_t oldSize = m_index ? m_indexMask + 1 : 0;
    const uint32_t size = oldSize ? oldSize * 2 : 16;
    IndexEntry* old = m_index;
    m_index = new IndexEntry[size]();
    m_indexMask = size - 1;
    if (old == nullptr) return;
    // Re-placed from an empty slot onwards, so every probe run is re-placed
    // from its start and equal keys keep their oldest-first order.
    uint32_t start = 0;
    while (old[start].node != nullptr) ++start;
    for (uint32_t k = 0; k < oldSize; ++k) {
        const IndexEntry& entry = old[(start + k) & (oldSize - 1)];
        if (entry.node != nullptr) PlaceInIndex(entry.node, entry.hash);
    }
    delete[] old;
}

DsMapNode* CDS_Map::Append(uint32_t hash, const RValue* key, const RValue* value) {
    if (m_index == nullptr || (uint64_t(m_count) + 1) * 2 > uint64_t(m_indexMask) + 1) GrowIndex();
    DsMapNode* node = NewNode();
    NoteMarks(value);
    node->hash = hash;
    RValue_Copy(&node->key, key);
    node->key.kind &= KIND_MASK;
    RValue_Copy(&node->value, value);
    Bucket& bucket = m_buckets[hash & m_mask];
    node->prev = bucket.last;
    node->next = nullptr;
    if (bucket.last) {
        bucket.last->next = node;
    } else {
        bucket.first = node;
    }
    bucket.last = node;
    // A repeated key lands after the equal keys along its probe run.
    PlaceInIndex(node, hash);
    ++m_count;
    return node;
}

void CDS_Map::Unlink(DsMapNode* node) {
    m_kept = nullptr;
    Bucket& bucket = m_buckets[node->hash & m_mask];
    if (node->prev) node->prev->next = node->next; else bucket.first = node->next;
    if (node->next) node->next->prev = node->prev; else bucket.last = node->prev;
    uint32_t gap = node->hash & m_indexMask;
    while (m_index[gap].node != node) gap = (gap + 1) & m_indexMask;
    // Later entries of the run move back into the gap unless their home
    // slot lies after it; entries keep their order along each run.
    for (uint32_t at = (gap + 1) & m_indexMask; m_index[at].node != nullptr; at = (at + 1) & m_indexMask) {
        const uint32_t home = m_index[at].hash & m_indexMask;
        const bool homeAfterGap = gap <= at ? (home > gap && home <= at) : (home > gap || home <= at);
        if (!homeAfterGap) {
            m_index[gap] = m_index[at];
            gap = at;
        }
    }
    m_index[gap] = IndexEntry{nullptr, 0};
    --m_count;
}

DsMapNode* CDS_Map::Find(const RValue* key) const { return FindHashed(key, DsMap_Hash(key)); }

DsMapNode* CDS_Map::FindHashed(const RValue* key, uint32_t hash) const {
    if (m_index == nullptr) return nullptr;
    for (uint32_t at = hash & m_indexMask;; at = (at + 1) & m_indexMask) {
        const IndexEntry& entry = m_index[at];
        if (entry.node == nullptr) return nullptr;
        if (entry.hash == hash && KeysEqual(&entry.node->key, key)) return entry.node;
    }
}

DsMapNode* CDS_Map::FindAndKeep(const RValue* key) {
    DsMapNode* node = Find(key);
    m_kept = node != nullptr && RValue_Kind(key) == VALUE_STRING && RValue_Kind(&node->key) == VALUE_STRING ? node
                                                                                                            : nullptr;
    return node;
}

DsMapNode* CDS_Map::KeptFor(const RValue* key) const {
    // Entries only join the map since the lookup (a repeated key after the
    // equal ones), so a lookup of an equal text still finds the kept entry.
    if (m_kept == nullptr || RValue_Kind(key) != VALUE_STRING || !KeysEqual(&m_kept->key, key)) return nullptr;
    return m_kept;
}

DsMapNode* CDS_Map::FindText(const char* key) const {
    RValue k;
    RValue_InitConstString(&k, key);
    DsMapNode* node = Find(&k);
    RValue_FreeIfNeeded(&k);
    return node;
}

bool CDS_Map::Add(const RValue* key, const RValue* value) {
    const uint32_t hash = DsMap_Hash(key);
    if (FindHashed(key, hash) != nullptr) return false;
    TouchProxy(key, value);
    DsGCContext context(m_proxy);
    Append(hash, key, value);
    return true;
}

void CDS_Map::AddDuplicate(const RValue* key, const RValue* value) {
    TouchProxy(key, value);
    DsGCContext context(m_proxy);
    Append(DsMap_Hash(key), key, value);
}

bool CDS_Map::AddByName(const char* key, double number, const char* text) {
    RValue k, v;
    RValue_InitUndefined(&k);
    // Keys named by the engine (event fields, loaded names) come back again
    // and again: they share one text record.
    if (RefString* shared = key != nullptr ? SharedText_Record(key, std::strlen(key)) : nullptr) {
        k.str = shared;
        k.kind = VALUE_STRING;
    } else {
        RValue_SetString(&k, key);
    }
    // So do the short texts of their values (an address, a file name).
    if (RefString* shared = text != nullptr ? SharedText_Record(text, std::strlen(text)) : nullptr) {
        RValue_InitUndefined(&v);
        v.str = shared;
        v.kind = VALUE_STRING;
    } else if (text != nullptr) {
        RValue_InitUndefined(&v);
        RValue_SetString(&v, text);
    } else {
        RValue_InitReal(&v, number);
    }
    const bool added = Add(&k, &v);
    RValue_FreeIfNeeded(&k);
    RValue_FreeIfNeeded(&v);
    return added;
}

bool CDS_Map::Replace(const RValue* key, const RValue* value) {
    // One hash for the lookup and, for a new key, its entry (none for the
    // key a lookup kept).
    DsMapNode* node = KeptFor(key);
    uint32_t hash = 0;
    if (node == nullptr) {
        hash = DsMap_Hash(key);
        node = FindHashed(key, hash);
    }
    TouchProxy(key, value);
    DsGCContext context(m_proxy);
    if (node == nullptr) {
        Append(hash, key, value);
        return false;
    }
    NoteMarks(value);
    DS_Store(&node->value, value);
    return true;
}

void CDS_Map::Set(const RValue* key, const RValue* value, RValue* out) {
    const uint32_t kind = RValue_Kind(key);
    if (kind > 15 || kind == VALUE_VEC3 || kind == VALUE_VEC4 || kind == VALUE_VEC44 || kind == VALUE_ACCESSOR ||
        kind == VALUE_NULL || kind == VALUE_ITERATOR) {
        ReportError("Illegal key type for ds_map");
    }
    TouchProxy(key, value);
    DsGCContext context(m_proxy);
    DsMapNode* node = KeptFor(key);
    uint32_t hash = 0;
    if (node == nullptr) {
        hash = DsMap_Hash(key);
        node = FindHashed(key, hash);
    }
    if (node != nullptr) {
        if (out != nullptr) DS_CopyOut(out, &node->value);
        // The key stored again: the very text record it holds stays as it is.
        if (!SameTextRecord(&node->key, key)) {
            DS_Store(&node->key, key);
            node->key.kind &= KIND_MASK;
        }
        NoteMarks(value);
        DS_Store(&node->value, value);
        return;
    }
    Append(hash, key, value);
    if (out != nullptr) DS_CopyOut(out, value);
}

void CDS_Map::Delete(const RValue* key) {
    DsMapNode* node = Find(key);
    if (node == nullptr) return;
    Unlink(node);
    RValue_FreeIfNeeded(&node->key);
    RValue_FreeIfNeeded(&node->value);
    RecycleNode(node);
}

void CDS_Map::FreeNodes(bool destroyMarked) {
    // Detach every node and block first, so the map is empty and consistent
    // while the structures named by marked values are destroyed.
    DsMapNode* chain = nullptr;
    DsMapNode* tail = nullptr;
    const bool marked = m_mayHoldMarks;
    uint64_t nodesMade = 0;
    for (const NodeBlock* block = m_blocks; block != nullptr; block = block->older) nodesMade += block->used;
    if (!(destroyMarked && marked) && nodesMade * 4 <= uint64_t(m_mask) + 1) {
        // A few nodes in many buckets (an event's map): the buckets the
        // live nodes lie in are emptied, without a walk of every bucket;
        // nothing needs the nodes in map order.
        for (const NodeBlock* block = m_blocks; block != nullptr; block = block->older) {
            for (uint32_t i = 0; i < block->used; ++i) {
                const DsMapNode& node = block->nodes[i];
                if (node.unused == 0) m_buckets[node.hash & m_mask] = Bucket{nullptr, nullptr};
            }
        }
    } else {
        for (uint32_t b = 0; b <= m_mask; ++b) {
            Bucket& bucket = m_buckets[b];
            if (bucket.first == nullptr) continue;
            if (tail) tail->next = bucket.first; else chain = bucket.first;
            tail = bucket.last;
            bucket.first = bucket.last = nullptr;
        }
    }
    if (m_index) std::memset(static_cast<void*>(m_index), 0, (static_cast<size_t>(m_indexMask) + 1) * sizeof(IndexEntry));
    m_count = 0;
    m_kept = nullptr;
    NodeBlock* blocks = m_blocks;
    m_blocks = nullptr;
    m_freeNodes = nullptr;
    m_mayHoldMarks = false;
    // Marked structures go in map order; then keys and values are released
    // block by block, in the order the nodes were made.
    if (destroyMarked && marked) {
        for (DsMapNode* n = chain; n != nullptr; n = n->next)
            if (HasMarks(&n->value)) DS_DestroyMarked(&n->value);
    }
    // The first block made (the smallest) stays for the next entries, unless
    // the destruction above already gave the map new ones.
    while (blocks != nullptr) {
        for (uint32_t i = 0; i < blocks->used; ++i) {
            DsMapNode* node = &blocks->nodes[i];
            if (node->unused) continue;
            RValue_FreeIfNeeded(&node->key);
            RValue_FreeIfNeeded(&node->value);
        }
        NodeBlock* older = blocks->older;
        if (older == nullptr && m_blocks == nullptr) {
            blocks->used = 0;
            m_blocks = blocks;
        } else {
            delete[] blocks->nodes;
            delete blocks;
        }
        blocks = older;
    }
}

void CDS_Map::Clear() {
    DsLock lock;
    const bool wasBusy = m_busy;
    m_busy = true;
    FreeNodes(true);
    DS_DetachProxy(&m_proxy);
    m_busy = wasBusy;
}

void CDS_Map::CopyFrom(const CDS_Map* source) {
    if (source == this) return;
    FreeNodes(false);
    if (source == nullptr) return;
    if (m_proxy == nullptr && source->m_proxy != nullptr) DS_EnsureProxy(&m_proxy, DS_KIND_MAP, this);
    DsGCContext context(m_proxy);
    for (DsMapNode* n = source->First(); n != nullptr; n = source->Next(n)) {
        // A copied value no longer owns the structure it named: the copy holds
        // the plain index, so destroying either map destroys that structure once.
        RValue plain = n->value;
        plain.kind &= KIND_MASK;
        Append(DsMap_Hash(&n->key), &n->key, &plain);
    }
}

DsMapNode* CDS_Map::First() const {
    for (uint32_t b = 0; b <= m_mask; ++b)
        if (m_buckets[b].first) return m_buckets[b].first;
    return nullptr;
}

DsMapNode* CDS_Map::Last() const {
    for (uint32_t b = m_mask + 1; b-- > 0;)
        if (m_buckets[b].last) return m_buckets[b].last;
    return nullptr;
}

DsMapNode* CDS_Map::Next(const DsMapNode* node) const {
    if (node->next) return node->next;
    for (uint32_t b = (node->hash & m_mask) + 1; b <= m_mask && b != 0; ++b)
        if (m_buckets[b].first) return m_buckets[b].first;
    return nullptr;
}

DsMapNode* CDS_Map::Previous(const DsMapNode* node) const {
    if (node->prev) return node->prev;
    for (uint32_t b = node->hash & m_mask; b-- > 0;)
        if (m_buckets[b].last) return m_buckets[b].last;
    return nullptr;
}

DsMapNode* CDS_Map::FindNext(const RValue* key) const {
    for (DsMapNode* n = First(); n != nullptr; n = Next(n))
        if (DS_Equal(&n->key, key)) return Next(n);
    return nullptr;
}

DsMapNode* CDS_Map::FindPrevious(const RValue* key) const {
    for (DsMapNode* n = First(); n != nullptr; n = Next(n))
        if (DS_Equal(&n->key, key)) return Previous(n);
    return nullptr;
}

// --- helpers by index --------------------------------------------------------------

namespace {

// The largest lookup index a kept map may bring along.
constexpr uint32_t kSpareIndexEntries = 64;

}  // namespace

bool CDS_Map::FitsReuse() const {
    return m_count == 0 && m_proxy == nullptr && m_mask + 1 == kDefaultBuckets &&
           (m_index == nullptr || m_indexMask + 1 <= kSpareIndexEntries);
}

int32_t DsMap_Create(uint32_t bucketCount) {
    DsLock lock;
    DsSpareMaps& spares = DS_SpareMaps();
    if (spares.count == 0 || bucketCount != CDS_Map::kDefaultBuckets) return DS_Maps().Add(new CDS_Map(bucketCount));
    return DS_Maps().Add(spares.maps[--spares.count]);
}

CDS_Map* DsMap_Get(int32_t index) {
    DsLock lock;
    return DS_Maps().Get(index);
}

void DsMap_DestroyByIndex(int32_t index) {
    DsLock lock;
    CDS_Map* map = DS_Maps().Get(index);
    if (map == nullptr || map->m_busy) return;
    map->m_busy = true;
    map->Clear();
    DS_Maps().Take(index);
    // An emptied map is a new one but for the storage it keeps.
    DsSpareMaps& spares = DS_SpareMaps();
    if (spares.count < DsSpareMaps::kCapacity && map->FitsReuse()) {
        map->m_busy = false;
        spares.maps[spares.count++] = map;
        return;
    }
    delete map;
}

void DsMap_AddString(int32_t index, const char* key, const char* value) {
    DsLock lock;
    if (CDS_Map* map = DS_Maps().Get(index)) map->AddByName(key, 0.0, value ? value : "");
}

void DsMap_AddReal(int32_t index, const char* key, double value) {
    DsLock lock;
    if (CDS_Map* map = DS_Maps().Get(index)) map->AddByName(key, value, nullptr);
}
