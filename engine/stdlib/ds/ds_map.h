// CDS_Map: the script map of any keys to any values, walked in bucket order
// (key hash AND the bucket mask, then insertion order within a bucket), with
// an open-addressed lookup index on the full hash beside the buckets.
#pragma once

#include <cstdint>

#include "engine/value/value.h"

class DS_GCProxy;

struct DsMapNode {
    DsMapNode* prev;
    DsMapNode* next;  // in the bucket; on the free list, the next free node
    uint32_t hash;
    uint32_t unused;  // nonzero while on the free list
    RValue key;
    RValue value;
};

class CDS_Map {
public:
    static constexpr uint32_t kDefaultBuckets = 256;
    explicit CDS_Map(uint32_t bucketCount = kDefaultBuckets);
    ~CDS_Map();
    CDS_Map(const CDS_Map&) = delete;
    CDS_Map& operator=(const CDS_Map&) = delete;

    // Adds a new entry; false (nothing changed) when the key is present.
    bool Add(const RValue* key, const RValue* value);
    bool AddByName(const char* key, double number, const char* text);
    // Appends an entry even when the key is present (lookups find the first).
    void AddDuplicate(const RValue* key, const RValue* value);
    DsMapNode* Find(const RValue* key) const;
    DsMapNode* FindHashed(const RValue* key, uint32_t hash) const;
    DsMapNode* FindText(const char* key) const;
    // Find, keeping a found entry of a text key for the next Set or Replace
    // of an equal key (a value looked up and then stored again under its
    // key): that store takes the entry without hashing the key again. The
    // kept entry is dropped whenever an entry leaves the map or the index is
    // rebuilt.
    DsMapNode* FindAndKeep(const RValue* key);
    // Replaces the value of a present key (true), else adds the entry (false).
    bool Replace(const RValue* key, const RValue* value);
    // The checked store of ds_map_set: an illegal key kind is reported and
    // stored all the same; `out` (when given) receives the old value of a
    // present key, else the new value.
    void Set(const RValue* key, const RValue* value, RValue* out);
    void Delete(const RValue* key);
    // Empties the map; marked values destroy the structures they name.
    void Clear();
    // Makes this map a copy of the source (marks as CopyMarks says).
    void CopyFrom(const CDS_Map* source);
    int32_t Size() const { return m_count; }
    DsMapNode* First() const;
    DsMapNode* Last() const;
    DsMapNode* Next(const DsMapNode* node) const;
    DsMapNode* Previous(const DsMapNode* node) const;
    // The entry after / before the first entry whose key compares equal,
    // comparing every key in map order.
    DsMapNode* FindNext(const RValue* key) const;
    DsMapNode* FindPrevious(const RValue* key) const;

    // Empty, with no proxy, the default buckets and a small index: fit to be
    // handed out again as a new map.
    bool FitsReuse() const;

    DS_GCProxy* m_proxy = nullptr;
    bool m_busy = false;  // being cleared or destroyed (ends cycles of marks)

private:
    DsMapNode* Append(uint32_t hash, const RValue* key, const RValue* value);
    // The kept entry when `key` is a text equal to its key (the entry a
    // lookup of `key` finds: the oldest of that text), else null.
    DsMapNode* KeptFor(const RValue* key) const;
    void Unlink(DsMapNode* node);
    void GrowIndex();
    void PlaceInIndex(DsMapNode* node, uint32_t hash);
    DsMapNode* NewNode();
    void RecycleNode(DsMapNode* node);
    void NoteMarks(const RValue* value);
    void FreeNodes(bool destroyMarked);
    void TouchProxy(const RValue* key, const RValue* value);

    struct Bucket {
        DsMapNode* first;
        DsMapNode* last;
    };
    Bucket* m_buckets;
    uint32_t m_mask;
    int32_t m_count = 0;
    // Linear probing, at most half full; equal keys lie along a probe run
    // oldest first, so lookups find the oldest.
    struct IndexEntry {
        DsMapNode* node;
        uint32_t hash;
    };
    IndexEntry* m_index = nullptr;
    uint32_t m_indexMask = 0;
    // Nodes come from blocks the map owns, newest block first; deleted
    // nodes wait on a free list for reuse.
    struct NodeBlock {
        NodeBlock* older;
        uint32_t capacity;
        uint32_t used;
        DsMapNode* nodes;
    };
    static void FreeBlocks(NodeBlock* blocks);
    NodeBlock* m_blocks = nullptr;
    DsMapNode* m_freeNodes = nullptr;
    // The entry FindAndKeep last found (null when none is kept).
    DsMapNode* m_kept = nullptr;
    // Some value stored since the last clear was marked as naming a structure.
    bool m_mayHoldMarks = false;
};

// The key hash: CRC-32 over the bytes the key's kind selects.
uint32_t DsMap_Hash(const RValue* key);

// Helpers by index (each takes the lock).
// A new map: a kept destroyed one when the bucket count is the default.
int32_t DsMap_Create(uint32_t bucketCount = CDS_Map::kDefaultBuckets);
void DsMap_DestroyByIndex(int32_t index);
CDS_Map* DsMap_Get(int32_t index);
void DsMap_AddString(int32_t index, const char* key, const char* value);
void DsMap_AddReal(int32_t index, const char* key, double value);

// Map builtins.
void DsMap_RegisterBuiltins();
