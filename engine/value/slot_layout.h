// Slot layouts: which instance variables of an object live in the direct
// slot block of its instances.
//
// The compiled code does not record which object's events use which
// variable, so a layout is learned while the game runs: the first time an
// instance of the object creates a variable, the variable's id is appended
// to its object's layout. Instances made afterwards get a slot block of one
// 16-byte value per layout entry, and their variables of those ids live in
// the block (next to each other, in one allocation) instead of separate
// value-pool slots. The variable map still lists every variable and points
// at the block's slots, so names and their order, saves, rollback states,
// the debugger's pages, JSON and the collector see exactly what they saw
// before; the block only makes the slot itself cheap to find and to reach.
//
// Entries are only ever appended, so index i means the same id for as long
// as the layout exists, and a block made when the layout had n entries stays
// valid for its whole life. The first instance of an object finds nothing
// learned yet: it gets a block of kFirstBlockSlots, whose slots take the
// variables as the layout learns them, so an object with one instance (a
// controller, the player) keeps its variables in a block too. Layouts are reference counted: the registry
// holds one reference per object index, every instance attached to it
// another; the collector thread may drop an instance's reference.
//
// A layout takes its storage once, when it is made: its ids and a lookup
// table with room for twice its slot bound, of which it uses a power of two
// that grows (rebuilt in place from the ids) as it learns, so learning never
// allocates. Layouts made ahead (SlotLayout_Reserve, at a room's start) let
// the first instances of objects made in a frame take one without the heap.
//
// Main thread, except SlotLayout_Release (any thread).
#pragma once

#include <atomic>
#include <cstdint>

class ZMSlotLayout {
public:
    // Most variables an object's layout learns; later ones stay in the
    // variable map.
    static constexpr uint32_t kMaxSlots = 256;
    // Block size of the first instance of an object's layout.
    static constexpr uint32_t kFirstBlockSlots = 128;

    explicit ZMSlotLayout(uint32_t maxSlots = kMaxSlots);
    ~ZMSlotLayout();
    ZMSlotLayout(const ZMSlotLayout&) = delete;
    ZMSlotLayout& operator=(const ZMSlotLayout&) = delete;

    // Block index of a variable id, or -1 when the layout does not hold it.
    int32_t IndexOf(int32_t id) const noexcept {
        for (uint32_t i = static_cast<uint32_t>(id) & m_mask;; i = (i + 1) & m_mask) {
            const Entry& e = m_table[i];
            if (e.id == id) return e.index;
            if (e.id == kEmpty) return -1;
        }
    }
    // The index of `id`, appending it when the layout is not full; -1 when full.
    int32_t Learn(int32_t id);
    uint32_t Count() const noexcept { return m_count; }
    // Slots of the block of an instance attached now: what the layout holds,
    // and for the first instance of an object's layout at least
    // kFirstBlockSlots (see above).
    uint32_t TakeBlockSize() noexcept {
        const uint32_t first = m_firstBlock;
        m_firstBlock = 0;
        return m_count > first ? m_count : first;
    }
    // Object layouts give their first instance a larger block (dense ones do not).
    void SetFirstBlock(uint32_t slots) noexcept { m_firstBlock = slots < m_maxSlots ? slots : m_maxSlots; }
    // Id of block index i (i below Count()).
    int32_t IdAt(uint32_t i) const noexcept { return m_ids[i]; }
    // True when block index i holds `id` (a remembered index checked before use).
    bool HoldsAt(uint32_t i, int32_t id) const noexcept { return i < m_count && m_ids[i] == id; }
    // The same for an index below the block count of an instance attached
    // to this layout, without the count test: an index the layout has not
    // learned yet holds kEmpty, which matches no learned id (those are never
    // negative), and the block slot at such an index is never set.
    bool HoldsInBlock(uint32_t i, int32_t id) const noexcept { return m_ids[i] == id; }

    void Retain() noexcept { m_refs.fetch_add(1, std::memory_order_relaxed); }
    // Drops a reference; the last one deletes the layout.
    void Release() noexcept;

private:
    static constexpr int32_t kEmpty = -1;
    struct Entry {
        int32_t id;
        int32_t index;
    };
    static constexpr uint32_t kFirstTableSize = 8;
    void Rehash(uint32_t capacity);

    // One allocation: the table's whole room, then the ids.
    Entry* m_table;
    uint32_t m_mask;
    uint32_t m_count = 0;
    uint32_t m_maxSlots;
    int32_t* m_ids;
    uint32_t m_firstBlock = 0;
    std::atomic<int32_t> m_refs{1};
};

// A layout holding the ids first .. first + count - 1 (at most 65,536), for
// an object whose variables are known when it is made (the global object:
// every user variable id the game data names). The caller holds the one
// reference it comes with.
ZMSlotLayout* SlotLayout_NewDense(int32_t firstId, uint32_t count);

// The current layout of an object index (made on first use; the registry keeps
// a reference), or null for an index outside 0..2^20.
ZMSlotLayout* SlotLayout_ForObject(int32_t objectIndex);
// Forgets every object's layout (the object table is freed or reloaded) and
// the layouts made ahead: instances made afterwards learn new ones; live
// instances keep theirs.
void SlotLayout_RetireAll();
// Readies the registry for objects 0 .. objectCount - 1 and keeps `spares`
// layouts made ahead (topped up to that many; 5 KB each), so that the first
// instances of that many objects take their layouts without allocating.
void SlotLayout_Reserve(uint32_t objectCount, uint32_t spares);
// Layouts made ahead and not yet taken, for tests.
uint32_t SlotLayout_SpareCount();
// Layouts alive (current and kept by instances), for tests.
int32_t SlotLayout_LiveCount();
