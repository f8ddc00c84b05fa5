// CDS_Map: entries kept in bucket chains for the walk order and in a growing
// lookup index on the full key hash, and the map helpers by index.
#include "engine/stdlib/ds_map.h"

#include <cstring>
#include <vector>

#include "engine/core/error.h"
#include "engine/io/crc32.h"
#include "engine/stdlib/ds_gc_proxy.h"
#include "engine/stdlib/ds_registry.h"
#include "engine/value/convert.h"

// Hashes keys and keeps each map entry in two structures at once: a doubly linked bucket chain,
// which fixes the walk order, and a singly linked index chain, which serves lookups. The insert
// paths hash the key, make sure a collector proxy exists if the key or value needs one, and then
// go through Append; Unlink and FreeNodes take nodes out of both structures together. Kinds
// without a case of their own hash as their double, so an integer 5 lands with the real 5.0. A
// node's hash never changes, since both chains are found from it.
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

// Called only for nodes whose full hash already matched. Two texts are equal at once when they
// share a record, and otherwise by content; any other pair is left to DS_Equal.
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

}  // namespace

// The count becomes a mask, so a power of two uses every bucket. With 256 the mask is 255 and a
// hash ending in 0x1FF goes to bucket 255. Other counts stay in range but leave some buckets
// empty. Zero is raised to 1, as the mask would otherwise wrap.
CDS_Map::CDS_Map(uint32_t bucketCount) {
    if (bucketCount == 0) bucketCount = 1;
    m_mask = bucketCount - 1;
    m_buckets = new Bucket[bucketCount]();
}

CDS_Map::~CDS_Map() {
    Clear();
    delete[] m_buckets;
    delete[] m_index;
}

// Makes the collector proxy the first time a collectable key or value comes in, so a map of plain
// values never has one. It must run before a DsGCContext is opened, because the context is given
// m_proxy as it is at that moment.
void CDS_Map::TouchProxy(const RValue* key, const RValue* value) {
    if (m_proxy == nullptr && (DS_Collectable(key) || DS_Collectable(value))) DS_EnsureProxy(&m_proxy, DS_KIND_MAP, this);
}

// Replaces the lookup index with a larger one and threads every node into it again. The buckets
// are untouched, so growth never changes the walk order. Sizes run 64, 256, 1024, each a power of
// two as the mask needs.
void CDS_Map::GrowIndex() {
    // Fourfold growth: a map filled key by key is rebuilt few times.
    const uint32_t size = m_index ? (m_indexMask + 1) * 4 : 64;
    delete[] m_index;
    m_index = new DsMapNode*[size]();
    m_indexMask = size - 1;
    // Map order keeps equal keys in insertion order, so each chain lists
    // the oldest of equal keys first.
    std::vector<DsMapNode**> tails(size);
    // Each tail points at the link to fill next, so a node is appended to its chain without
    // walking it.
    for (uint32_t i = 0; i < size; ++i) tails[i] = &m_index[i];
    for (DsMapNode* n = First(); n != nullptr; n = Next(n)) {
        DsMapNode**& tail = tails[n->hash & m_indexMask];
        n->indexNext = nullptr;
        *tail = n;
        tail = &n->indexNext;
    }
}

// Adds a node to both structures without looking for an equal key; the caller has done that and
// passes repeated accordingly.
DsMapNode* CDS_Map::Append(uint32_t hash, const RValue* key, const RValue* value, bool repeated) {
    // Grows once there are as many entries as index slots: with 64 slots the mask is 63, and the
    // 65th entry finds m_count at 64 and triggers the growth. The first entry creates the index.
    // This must come before the index slot is computed below, since it changes the mask.
    if (m_index == nullptr || static_cast<uint32_t>(m_count) > m_indexMask) GrowIndex();
    auto* node = new DsMapNode;
    node->hash = hash;
    RValue_Copy(&node->key, key);
    // Mark bits belong to values only; a key is stored with its plain kind.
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
    // A new key goes first in its index chain; a repeated key goes last, so
    // lookups keep finding the oldest entry of equal keys.
    DsMapNode** link = &m_index[hash & m_indexMask];
    if (repeated) {
        while (*link != nullptr) link = &(*link)->indexNext;
    }
    node->indexNext = *link;
    *link = node;
    ++m_count;
    return node;
}

// Takes a node out of both structures without freeing it. The node must belong to this map: the
// index walk has no end test and relies on meeting it.
void CDS_Map::Unlink(DsMapNode* node) {
    Bucket& bucket = m_buckets[node->hash & m_mask];
    if (node->prev) node->prev->next = node->next; else bucket.first = node->next;
    if (node->next) node->next->prev = node->prev; else bucket.last = node->prev;
    DsMapNode** link = &m_index[node->hash & m_indexMask];
    while (*link != node) link = &(*link)->indexNext;
    *link = node->indexNext;
    --m_count;
}

DsMapNode* CDS_Map::Find(const RValue* key) const { return FindHashed(key, DsMap_Hash(key)); }

DsMapNode* CDS_Map::FindHashed(const RValue* key, uint32_t hash) const {
    if (m_index == nullptr) return nullptr;
    for (DsMapNode* n = m_index[hash & m_indexMask]; n != nullptr; n = n->indexNext) {
        // Comparing the stored hashes first avoids most text comparisons, as one index slot also
        // holds keys whose hashes differ in the higher bits.
        if (n->hash == hash && KeysEqual(&n->key, key)) return n;
    }
    return nullptr;
}

DsMapNode* CDS_Map::FindText(const char* key) const {
    RValue k;
    RValue_InitConstString(&k, key);
    DsMapNode* node = Find(&k);
    RValue_FreeIfNeeded(&k);
    return node;
}

// Keeps the existing entry and returns false when the key is already present. The hash is computed
// once and used for both the search and the insert.
bool CDS_Map::Add(const RValue* key, const RValue* value) {
    const uint32_t hash = DsMap_Hash(key);
    if (FindHashed(key, hash) != nullptr) return false;
    TouchProxy(key, value);
    DsGCContext context(m_proxy);
    Append(hash, key, value);
    return true;
}

// Appends even if an equal key exists. Passing true puts the node at the end of its index chain,
// so lookups still reach the older entry while a walk shows both.
void CDS_Map::AddDuplicate(const RValue* key, const RValue* value) {
    TouchProxy(key, value);
    DsGCContext context(m_proxy);
    Append(DsMap_Hash(key), key, value, true);
}

// A non-null text wins over the number, which is then ignored. Returns false if the name was
// already there, leaving the old value.
bool CDS_Map::AddByName(const char* key, double number, const char* text) {
    RValue k, v;
    RValue_InitUndefined(&k);
    RValue_SetString(&k, key);
    if (text != nullptr) {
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

// Returns true only if the key existed. A missing key is still added, so false does not mean that
// nothing was stored.
bool CDS_Map::Replace(const RValue* key, const RValue* value) {
    DsMapNode* node = Find(key);
    if (node == nullptr) {
        Add(key, value);
        return false;
    }
    TouchProxy(key, value);
    DsGCContext context(m_proxy);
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
    const uint32_t hash = DsMap_Hash(key);
    DsMapNode* node = FindHashed(key, hash);
    if (node != nullptr) {
        // The old value has to be copied out before DS_Store overwrites it. For a key that was
        // absent, out receives the new value instead.
        if (out != nullptr) DS_CopyOut(out, &node->value);
        // The key is replaced as well. The node can stay in its chains because it was found by an
        // equal hash.
        DS_Store(&node->key, key);
        node->key.kind &= KIND_MASK;
        DS_Store(&node->value, value);
        return;
    }
    Append(hash, key, value);
    if (out != nullptr) DS_CopyOut(out, value);
}

// Releases the key and value but, unlike Clear, does not destroy a list or map that a marked value
// names.
void CDS_Map::Delete(const RValue* key) {
    DsMapNode* node = Find(key);
    if (node == nullptr) return;
    Unlink(node);
    RValue_FreeIfNeeded(&node->key);
    RValue_FreeIfNeeded(&node->value);
    delete node;
}

void CDS_Map::FreeNodes(bool destroyMarked) {
    // Detach every node first, so the map is empty and consistent while the
    // structures named by marked values are destroyed.
    DsMapNode* chain = nullptr;
    DsMapNode* tail = nullptr;
    for (uint32_t b = 0; b <= m_mask; ++b) {
        Bucket& bucket = m_buckets[b];
        if (bucket.first == nullptr) continue;
        // The bucket chains are joined end to end through their next links, which keeps the walk
        // order and needs no extra memory.
        if (tail) tail->next = bucket.first; else chain = bucket.first;
        tail = bucket.last;
        bucket.first = bucket.last = nullptr;
    }
    // The index is emptied but keeps its size, so refilling the map does not have to grow it
    // again.
    if (m_index) std::memset(m_index, 0, (static_cast<size_t>(m_indexMask) + 1) * sizeof(DsMapNode*));
    m_count = 0;
    while (chain != nullptr) {
        DsMapNode* next = chain->next;
        if (destroyMarked) DS_DestroyMarked(&chain->value);
        RValue_FreeIfNeeded(&chain->key);
        RValue_FreeIfNeeded(&chain->value);
        delete chain;
        chain = next;
    }
}

void CDS_Map::Clear() {
    DsLock lock;
    // While the map is busy, DsMap_DestroyByIndex refuses it. That matters if destroying a nested
    // structure leads back here, as when two maps hold each other. The earlier state is restored
    // because DsMap_DestroyByIndex sets the flag itself before calling Clear.
    const bool wasBusy = m_busy;
    m_busy = true;
    FreeNodes(true);
    DS_DetachProxy(&m_proxy);
    m_busy = wasBusy;
}

// Replaces the contents with those of the source. Structures named by the old marked values are
// not destroyed, and a null source leaves the map empty. Copying a map onto itself returns early,
// since freeing the nodes would empty the source too.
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
        const uint32_t hash = DsMap_Hash(&n->key);
        // The search runs on the entries copied so far, so the second of two equal keys is
        // appended as a repeat and lookups in the copy find the same one as in the source.
        Append(hash, &n->key, &plain, FindHashed(&n->key, hash) != nullptr);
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

// Follows the bucket chain, then takes the first entry of the next bucket in use. The order is
// therefore by bucket, and by insertion within a bucket.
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

// Searches by walking from the start, not through the index, so its cost grows with the map. Null
// means either that the key is absent or that it is the last one.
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

int32_t DsMap_Create() {
    DsLock lock;
    return DS_Maps().Add(new CDS_Map());
}

CDS_Map* DsMap_Get(int32_t index) {
    DsLock lock;
    return DS_Maps().Get(index);
}

// Callers such as the destroy builtin already hold DsLock, so it must allow the same thread to
// take it again. The map stays in the table while Clear runs and is removed only afterwards, so a
// nested destroy that names it finds it busy instead of freeing it twice.
void DsMap_DestroyByIndex(int32_t index) {
    DsLock lock;
    CDS_Map* map = DS_Maps().Get(index);
    if (map == nullptr || map->m_busy) return;
    map->m_busy = true;
    map->Clear();
    DS_Maps().Take(index);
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
