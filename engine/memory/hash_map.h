// CHashMap: open-addressing hash map with Robin Hood probing. Entries hold the
// value, the key and the key's 31-bit hash (0 marks an empty entry). The map
// doubles once its count passes 0.6 of the capacity. Storage comes from the
// memory manager; a map given more storage than its capacity (Init's
// `storageCapacity`) grows within that block, through the same capacities
// and placements, without asking for another. A block may be handed from a
// map to its owner and on to another map (Surrender, Adopt) to be reused.
// Keys and values are plain data (integers or pointers); a text key is a
// pointer the map does not own.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/memory/hash.h"
#include "engine/memory/memory_manager.h"

// Key kinds: how a key hashes and compares.
struct CHashIntKey {
    static uint32_t Hash(int32_t key) { return Hash_Int(key); }
    static bool Equal(int32_t a, int32_t b) { return Hash_IntEqual(a, b); }
};
// Integer keys given out in sequence (instance ids): the key is its own hash,
// so neighbouring keys sit in neighbouring entries and a walk over keys in
// order reads the table in order; a dense run of keys takes one probe each.
struct CHashSequentialIntKey {
    static uint32_t Hash(int32_t key) { return static_cast<uint32_t>(key); }
    static bool Equal(int32_t a, int32_t b) { return Hash_IntEqual(a, b); }
};
struct CHashPointerKey {
    static uint32_t Hash(const void* key) { return Hash_Pointer(key); }
    static bool Equal(const void* a, const void* b) { return Hash_PtrEqual(a, b); }
};
struct CHashTextKey {
    static uint32_t Hash(const char* key) { return Hash_String(key); }
    static bool Equal(const char* a, const char* b) { return String_Equal(a, b); }
};

// Default key kind: integers hash as integers, `const char*` as text, any
// other pointer by identity.
template <typename K>
struct CHashDefaultKey {
    using type = std::conditional_t<std::is_integral_v<K>, CHashIntKey,
                                    std::conditional_t<std::is_same_v<K, const char*>, CHashTextKey, CHashPointerKey>>;
};

template <typename K, typename V, typename KeyKind = typename CHashDefaultKey<K>::type>
class CHashMap {
    static_assert(std::is_trivially_copyable_v<K> && std::is_trivially_copyable_v<V>,
                  "CHashMap holds plain keys and values");

public:
    struct Element {
        V v;
        K k;
        uint32_t hash;  // 31-bit hash of k; 0: empty
    };
    // Called with the key and the entry of an entry that is replaced, removed or cleared.
    using DeleteHook = void (*)(K key, Element* entry);

    static constexpr int32_t kDefaultCapacity = 8;
    static constexpr int32_t kMaxCapacity = 1 << 30;
    // Entries a growth within the block gathers on the stack (6 KB of them);
    // more are gathered in a passing heap block.
    static constexpr int32_t kGatherOnStack = static_cast<int32_t>(6144 / sizeof(Element));
    // The largest storage whose growths within it all gather on the stack:
    // a map grows from half of it with at most GrowLimit(half) + 1 entries.
    static constexpr int32_t StorageGatheredOnStack() {
        int32_t storage = kDefaultCapacity;
        while (storage < kMaxCapacity && GrowLimitOf(storage) + 1 <= kGatherOnStack) storage *= 2;
        return storage;
    }

    CHashMap() = default;
    explicit CHashMap(int32_t capacity, DeleteHook hook = nullptr) : m_deleteHook(hook) { Init(capacity); }
    ~CHashMap() { Release(); }
    CHashMap(const CHashMap&) = delete;
    CHashMap& operator=(const CHashMap&) = delete;
    CHashMap(CHashMap&& other) noexcept { TakeFrom(other); }
    CHashMap& operator=(CHashMap&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }

    // Sets an empty map of `capacity` entries (rounded up to a power of two),
    // in a block of `storageCapacity` entries when that is larger (rounded the
    // same way): growth up to it then reuses the block. Entries already held
    // are dropped without the hook. False when out of memory.
    bool Init(int32_t capacity, int32_t storageCapacity = 0) {
        Release();
        const int32_t rounded = RoundCapacity(capacity);
        const int32_t storage = storageCapacity > rounded ? RoundCapacity(storageCapacity) : rounded;
        Element* entries = AllocEntries(storage);
        if (!entries) return false;
        SetBlock(entries, rounded);
        m_storageCapacity = storage;
        m_count = 0;
        return true;
    }

    // Sets an empty map of `capacity` entries in `block`, a memory-manager
    // block of `storageCapacity` entries (both powers of two, capacity at
    // most storageCapacity) whose first `capacity` entries the caller has
    // zeroed; the rest may hold anything. The map owns the block from then on
    // and places every entry as Init(capacity, storageCapacity) would.
    // Entries already held are dropped without the hook.
    void Adopt(Element* block, int32_t capacity, int32_t storageCapacity) {
        Release();
        SetBlock(block, capacity);
        m_storageCapacity = storageCapacity;
        m_count = 0;
    }
    // Hands the entry block (null when none) and its entry count over to the
    // caller, who frees it or adopts it into another map; the map is left
    // empty, as constructed, and the hook sees nothing.
    Element* Surrender(int32_t* storageCapacity) {
        Element* block = m_entries;
        *storageCapacity = m_storageCapacity;
        m_entries = nullptr;
        Release();
        return block;
    }

    // The capacity the map reaches once `count` keys have been inserted into
    // a map made with kDefaultCapacity (at most kMaxCapacity).
    static int32_t CapacityAfter(int32_t count) {
        int32_t capacity = kDefaultCapacity;
        while (capacity < kMaxCapacity && count - 1 > GrowLimitOf(capacity)) capacity *= 2;
        return capacity;
    }

    void SetDeleteHook(DeleteHook hook) { m_deleteHook = hook; }

    // Adds the key or replaces its value (the hook sees the old entry first).
    // False only when the map could not get its first entry block.
    bool Insert(K key, V value) {
        if (!m_entries && !Init(kDefaultCapacity)) return false;
        if (m_count > m_growLimit) Grow();
        if (m_count >= m_capacity) return false;  // full and unable to grow
        Element carried{value, key, StoredHash(key)};
        ++m_count;
        PlaceEntry(carried, true);
        return true;
    }

    // The value of `key`; when the key is absent, `value` is inserted for it
    // first (`*inserted` tells which), placed exactly as Insert places it. One
    // probe answers both: an absent key goes where the probe stopped. Null
    // only when the map could not get its first entry block or is full.
    V* FindOrInsert(K key, V value, bool* inserted) {
        *inserted = false;
        if (!m_entries && !Init(kDefaultCapacity)) return nullptr;
        const uint32_t h = StoredHash(key);
        uint32_t position = h & m_mask;
        uint32_t distance = 0;
        for (; distance < static_cast<uint32_t>(m_capacity); ++distance) {
            Element& e = m_entries[position];
            if (e.hash == 0 || distance > DistanceOf(position, e.hash)) break;
            if (e.hash == h && KeyKind::Equal(e.k, key)) return &e.v;
            position = (position + 1) & m_mask;
        }
        if (m_count > m_growLimit) {
            Grow();
            if (m_count >= m_capacity) return nullptr;
            ++m_count;
            PlaceEntry(Element{value, key, h}, false);
            *inserted = true;
            return &Find(key)->v;
        }
        if (m_count >= m_capacity) return nullptr;
        // The new entry takes the stopping place; PlaceEntry moves the
        // resident there (if any) on, as it would have after walking here.
        ++m_count;
        Element carried{value, key, h};
        Element& stop = m_entries[position];
        if (stop.hash != 0) {
            std::swap(carried, stop);
            PlaceFrom(carried, (position + 1) & m_mask, DistanceOf(position, carried.hash) + 1);
        } else {
            stop = carried;
        }
        *inserted = true;
        return &stop.v;
    }

    // Puts `key` with `value` at entry `position`, empty, of a map that has
    // its entry block, with `storedHash` (StoredHash(key)): for a caller that
    // knows Insert would place it there (the same keys inserted in the same
    // order into an empty map of this capacity, without growth, place the
    // same way every time). The count is raised.
    void PutPlaced(uint32_t position, K key, V value, uint32_t storedHash) {
        m_entries[position] = Element{value, key, storedHash};
        ++m_count;
    }

    Element* Find(K key) const {
        if (!m_entries) return nullptr;
        const uint32_t h = StoredHash(key);
        uint32_t position = h & m_mask;
        for (uint32_t distance = 0; distance < static_cast<uint32_t>(m_capacity); ++distance) {
            Element& e = m_entries[position];
            if (e.hash == 0) return nullptr;
            if (distance > DistanceOf(position, e.hash)) return nullptr;
            if (e.hash == h && KeyKind::Equal(e.k, key)) return &e;
            position = (position + 1) & m_mask;
        }
        return nullptr;
    }

    // The value of a key, or null when absent.
    V* FindValue(K key) const {
        Element* e = Find(key);
        return e ? &e->v : nullptr;
    }

    // The value of a key when entry `entry` holds it, else null (the key may
    // still be elsewhere).
    V* ValueAtEntry(K key, uint32_t entry) const {
        if (!m_entries || entry > m_mask) return nullptr;
        Element& e = m_entries[entry];
        return e.hash != 0 && KeyKind::Equal(e.k, key) ? &e.v : nullptr;
    }

    // FindValue looking first at entry `*hint`, where a key was last found
    // (maps filled in the same order hold their keys at the same entries);
    // the entry the key is found at is kept in `*hint`. An entry holding the
    // key is the key's only entry, whatever the map did since.
    V* FindValueNear(K key, uint32_t* hint) const {
        if (V* v = ValueAtEntry(key, *hint)) return v;
        Element* e = Find(key);
        if (!e) return nullptr;
        *hint = static_cast<uint32_t>(e - m_entries);
        return &e->v;
    }

    // Removes the key (the hook sees its entry). False when absent.
    bool Remove(K key) {
        Element* e = Find(key);
        if (!e) return false;
        RemoveEntry(e);
        return true;
    }

    // Removes an entry Find gave, with no change to the map since (the hook
    // sees it): one probe where a find and a removal by key take two.
    void RemoveEntry(Element* e) {
        if (m_deleteHook) m_deleteHook(e->k, e);
        uint32_t position = static_cast<uint32_t>(e - m_entries);
        for (;;) {
            const uint32_t next = (position + 1) & m_mask;
            Element& n = m_entries[next];
            if (n.hash == 0 || DistanceOf(next, n.hash) == 0) break;
            m_entries[position] = n;
            position = next;
        }
        m_entries[position].hash = 0;
        --m_count;
    }

    // Empties the map, keeping its capacity; the hook sees every entry.
    void Clear() {
        if (!m_entries) return;
        for (int32_t i = 0; i < m_capacity; ++i) {
            Element& e = m_entries[i];
            if (e.hash == 0) continue;
            if (m_deleteHook) m_deleteHook(e.k, &e);
            e.hash = 0;
        }
        m_count = 0;
    }

    // Rebuilds a sparse map with the smallest power-of-two capacity (at least
    // `minCapacity`) that holds its entries below the grow limit. The entries
    // move to the new block unchanged, so the hook is not called.
    bool Shrink(int32_t minCapacity = kDefaultCapacity) {
        if (!m_entries) return false;
        int32_t capacity = RoundCapacity(minCapacity);
        while (capacity < m_capacity && m_count > GrowLimitOf(capacity)) capacity *= 2;
        if (capacity >= m_capacity) return false;
        return Rebuild(capacity);
    }

    static constexpr int32_t GrowLimitOf(int32_t capacity) { return static_cast<int32_t>(capacity * 0.6); }

    int32_t Count() const { return m_count; }
    int32_t Capacity() const { return m_capacity; }
    // Entries the map's block holds (at least Capacity()).
    int32_t StorageCapacity() const { return m_storageCapacity; }
    int32_t GrowLimit() const { return m_growLimit; }
    // The entry block (Capacity() entries; hash 0 marks an empty one).
    Element* Entries() const { return m_entries; }

    // Calls fn(Element&) on every entry; fn must not change the map.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (int32_t i = 0; i < m_capacity; ++i)
            if (m_entries[i].hash != 0) fn(m_entries[i]);
    }

    // The 31-bit hash stored for a key. A key whose hash is 0 after masking is
    // stored as 1, as 0 marks an empty entry; keys are compared as well.
    static uint32_t StoredHash(K key) {
        const uint32_t h = KeyKind::Hash(key) & 0x7FFFFFFFu;
        return h ? h : 1u;
    }

private:
    static int32_t RoundCapacity(int32_t capacity) {
        if (capacity < 1) capacity = 1;
        if (capacity > kMaxCapacity) capacity = kMaxCapacity;
        int32_t c = 1;
        while (c < capacity) c *= 2;
        return c;
    }

    static Element* AllocEntries(int32_t capacity) {
        return static_cast<Element*>(
            MemoryManager::Alloc(sizeof(Element) * static_cast<size_t>(capacity), VANTOR_HERE, true));
    }

    uint32_t DistanceOf(uint32_t position, uint32_t hash) const {
        return (static_cast<uint32_t>(m_capacity) + position - (hash & m_mask)) & m_mask;
    }

    void SetBlock(Element* entries, int32_t capacity) {
        m_entries = entries;
        m_capacity = capacity;
        m_mask = static_cast<uint32_t>(capacity - 1);
        m_growLimit = GrowLimitOf(capacity);
    }

    // Robin Hood placement of `carried` (count already raised). With `match`,
    // an entry of the same key is replaced after the hook has seen it.
    void PlaceEntry(Element carried, bool match) {
        uint32_t position = carried.hash & m_mask;
        uint32_t distance = 0;
        for (;;) {
            Element& resident = m_entries[position];
            if (resident.hash == 0) {
                resident = carried;
                return;
            }
            const uint32_t residentDistance = DistanceOf(position, resident.hash);
            if (residentDistance < distance) {
                // The carried entry is now one already in the map: no match further on.
                std::swap(carried, resident);
                PlaceFrom(carried, (position + 1) & m_mask, residentDistance + 1);
                return;
            }
            if (match && residentDistance == distance && resident.hash == carried.hash &&
                KeyKind::Equal(resident.k, carried.k)) {
                if (m_deleteHook) m_deleteHook(resident.k, &resident);
                resident = carried;
                --m_count;
                return;
            }
            position = (position + 1) & m_mask;
            ++distance;
        }
    }

    // PlaceEntry's walk without the match, for an entry carried on from
    // `position` at `distance` from its home.
    void PlaceFrom(Element carried, uint32_t position, uint32_t distance) {
        for (;;) {
            Element& resident = m_entries[position];
            if (resident.hash == 0) {
                resident = carried;
                return;
            }
            const uint32_t residentDistance = DistanceOf(position, resident.hash);
            if (residentDistance < distance) {
                std::swap(carried, resident);
                distance = residentDistance;
            }
            position = (position + 1) & m_mask;
            ++distance;
        }
    }

    // Re-places every entry, in table order, into a table of `capacity`
    // entries: within the map's own block when it grows into storage set
    // aside, else in a new block of exactly that size.
    bool Rebuild(int32_t capacity) {
        if (capacity > m_capacity && capacity <= m_storageCapacity) return RebuildInBlock(capacity);
        Element* entries = AllocEntries(capacity);
        if (!entries) return false;
        Element* old = m_entries;
        const int32_t oldCapacity = m_capacity;
        SetBlock(entries, capacity);
        m_storageCapacity = capacity;
        for (int32_t i = 0; i < oldCapacity; ++i)
            if (old[i].hash != 0) PlaceEntry(old[i], false);
        MemoryManager::Free(old);
        return true;
    }

    // Rebuild within the block: the entries are first gathered, in table
    // order, so they are placed exactly as a rebuild into a new block would.
    [[gnu::noinline]] bool RebuildInBlock(int32_t capacity) {
        Element onStack[kGatherOnStack];
        Element* gathered = onStack;
        if (m_count > kGatherOnStack) {
            gathered = static_cast<Element*>(
                MemoryManager::Alloc(sizeof(Element) * static_cast<size_t>(m_count), VANTOR_HERE, false));
            if (!gathered) return false;
        }
        int32_t n = 0;
        for (int32_t i = 0; i < m_capacity; ++i)
            if (m_entries[i].hash != 0) gathered[n++] = m_entries[i];
        std::memset(static_cast<void*>(m_entries), 0, sizeof(Element) * static_cast<size_t>(capacity));
        SetBlock(m_entries, capacity);
        for (int32_t i = 0; i < n; ++i) PlaceEntry(gathered[i], false);
        if (gathered != onStack) MemoryManager::Free(gathered);
        return true;
    }

    void Grow() {
        if (m_capacity < kMaxCapacity) Rebuild(m_capacity * 2);
    }

    void Release() {
        MemoryManager::Free(m_entries);
        m_entries = nullptr;
        m_capacity = 0;
        m_storageCapacity = 0;
        m_count = 0;
        m_mask = 0;
        m_growLimit = 0;
    }

    void TakeFrom(CHashMap& other) {
        m_capacity = other.m_capacity;
        m_storageCapacity = other.m_storageCapacity;
        m_count = other.m_count;
        m_mask = other.m_mask;
        m_growLimit = other.m_growLimit;
        m_entries = other.m_entries;
        m_deleteHook = other.m_deleteHook;
        other.m_entries = nullptr;
        other.m_capacity = other.m_storageCapacity = other.m_count = other.m_growLimit = 0;
        other.m_mask = 0;
    }

    int32_t m_capacity = 0;
    int32_t m_count = 0;
    uint32_t m_mask = 0;
    int32_t m_growLimit = 0;
    int32_t m_storageCapacity = 0;  // entries in the block at m_entries
    Element* m_entries = nullptr;
    DeleteHook m_deleteHook = nullptr;
};

// The map kinds the engine uses.
template <typename V>
using CIntHashMap = CHashMap<int32_t, V*, CHashIntKey>;      // integer key -> pointer
template <typename V>
using CPtrHashMap = CHashMap<const void*, V*, CHashPointerKey>;  // pointer key -> pointer
template <typename V>
using CTextHashMap = CHashMap<const char*, V, CHashTextKey>;  // text key -> value
using CTokenMap = CHashMap<int32_t, int32_t, CHashIntKey>;   // integer key -> integer (task tokens)
