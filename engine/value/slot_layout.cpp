// Slot layouts learned per object index, and their registry.
#include "engine/value/slot_layout.h"

#include <new>
#include <vector>

namespace {

// Maps variable ids to block indexes with an open-addressing hash table and keeps one such layout
// per object index. Learn appends an id to m_ids and enters its index in the table; Rehash
// rebuilds the table from m_ids as it grows. SlotLayout_ForObject serves layouts from a static
// registry, taking a spare before making a new one. Reference counts decide deletion, so retiring
// the registry leaves layouts that others still hold.
constexpr int32_t kMaxObjectIndex = 1 << 20;

std::atomic<int32_t> g_live{0};

struct LayoutRegistry {
    std::vector<ZMSlotLayout*> byObject;
    // Object layouts made ahead, fresh (nothing learned, one reference).
    std::vector<ZMSlotLayout*> spares;
    ~LayoutRegistry() { SlotLayout_RetireAll(); }
};
LayoutRegistry& Registry() {
    static LayoutRegistry registry;
    return registry;
}

}  // namespace

namespace {

// Table room for a layout of `maxSlots`: the load of at most one half that
// Learn keeps, at the bound.
uint32_t TableRoom(uint32_t maxSlots) {
    // A bound of 256 gives 512 entries, 5 gives 16 and 0 keeps 8; the 64-bit product cannot wrap.
    uint32_t room = 8;
    while (room < 2 * static_cast<uint64_t>(maxSlots)) room *= 2;
    return room;
}

}  // namespace

ZMSlotLayout::ZMSlotLayout(uint32_t maxSlots) : m_mask(kFirstTableSize - 1), m_maxSlots(maxSlots) {
    const uint32_t room = TableRoom(maxSlots);
    // A bound of zero still gets one id, so HoldsInBlock at index 0 reads kEmpty and not memory
    // past the storage.
    const uint32_t idCount = maxSlots > 0 ? maxSlots : 1;
    void* storage = ::operator new(sizeof(Entry) * room + sizeof(int32_t) * idCount);
    m_table = static_cast<Entry*>(storage);
    m_ids = reinterpret_cast<int32_t*>(m_table + room);
    // Only the first eight entries are cleared; Rehash clears the wider range before the new mask
    // lets a probe reach it.
    for (uint32_t i = 0; i < kFirstTableSize; ++i) m_table[i] = Entry{kEmpty, -1};
    // Every index a block can have reads as not learned until it is.
    for (uint32_t i = 0; i < idCount; ++i) m_ids[i] = kEmpty;
    g_live.fetch_add(1, std::memory_order_relaxed);
}

ZMSlotLayout::~ZMSlotLayout() {
    ::operator delete(m_table);
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

// The table grows within its storage: rebuilt from the ids, in learning order.
void ZMSlotLayout::Rehash(uint32_t capacity) {
    for (uint32_t i = 0; i < capacity; ++i) m_table[i] = Entry{kEmpty, -1};
    const uint32_t mask = capacity - 1;
    for (uint32_t k = 0; k < m_count; ++k) {
        // With mask 7, ids 3 and 11 both start at entry 3, so the later one moves to 4; with mask
        // 15 they part.
        uint32_t i = static_cast<uint32_t>(m_ids[k]) & mask;
        while (m_table[i].id != kEmpty) i = (i + 1) & mask;
        m_table[i] = Entry{m_ids[k], static_cast<int32_t>(k)};
    }
    m_mask = mask;
}

int32_t ZMSlotLayout::Learn(int32_t id) {
    // Negative ids are refused because kEmpty is -1 and would match a free entry.
    if (id < 0) return -1;
    const int32_t found = IndexOf(id);
    if (found >= 0) return found;
    // This bound also keeps Rehash inside the storage: with 256 slots, the 129th id grows the
    // table to 512 entries, its whole room.
    if (m_count >= m_maxSlots) return -1;
    // Load at most one half keeps the probe runs short.
    if ((m_count + 1) * 2 > m_mask + 1) Rehash((m_mask + 1) * 2);
    const int32_t index = static_cast<int32_t>(m_count);
    m_ids[m_count++] = id;
    uint32_t i = static_cast<uint32_t>(id) & m_mask;
    while (m_table[i].id != kEmpty) i = (i + 1) & m_mask;
    m_table[i] = Entry{id, index};
    return index;
}

void ZMSlotLayout::Release() noexcept {
    if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

ZMSlotLayout* SlotLayout_NewDense(int32_t firstId, uint32_t count) {
    constexpr uint32_t kMaxDense = 65536;
    if (firstId < 0) count = 0;
    if (count > kMaxDense) count = kMaxDense;
    auto* layout = new ZMSlotLayout(count);
    for (uint32_t k = 0; k < count; ++k) layout->Learn(firstId + static_cast<int32_t>(k));
    return layout;
}

ZMSlotLayout* SlotLayout_ForObject(int32_t objectIndex) {
    if (objectIndex < 0 || objectIndex >= kMaxObjectIndex) return nullptr;
    std::vector<ZMSlotLayout*>& byObject = Registry().byObject;
    if (static_cast<size_t>(objectIndex) >= byObject.size()) byObject.resize(static_cast<size_t>(objectIndex) + 1);
    // Bound after the resize, which may move the elements and would leave an earlier reference
    // dangling.
    ZMSlotLayout*& layout = byObject[static_cast<size_t>(objectIndex)];
    if (!layout) {
        std::vector<ZMSlotLayout*>& spares = Registry().spares;
        if (spares.empty()) {
            layout = new ZMSlotLayout();
        } else {
            layout = spares.back();
            // The spare's single reference passes to the registry, so no Retain is needed.
            spares.pop_back();
        }
        layout->SetFirstBlock(ZMSlotLayout::kFirstBlockSlots);
    }
    return layout;
}

void SlotLayout_RetireAll() {
    std::vector<ZMSlotLayout*>& byObject = Registry().byObject;
    for (ZMSlotLayout* layout : byObject)
        if (layout) layout->Release();
    byObject.clear();
    byObject.shrink_to_fit();
    std::vector<ZMSlotLayout*>& spares = Registry().spares;
    for (ZMSlotLayout* layout : spares) layout->Release();
    spares.clear();
    spares.shrink_to_fit();
}

void SlotLayout_Reserve(uint32_t objectCount, uint32_t spares) {
    LayoutRegistry& registry = Registry();
    const size_t objects = objectCount < static_cast<uint32_t>(kMaxObjectIndex) ? objectCount : kMaxObjectIndex;
    registry.byObject.reserve(objects);
    registry.spares.reserve(spares);
    while (registry.spares.size() < spares) registry.spares.push_back(new ZMSlotLayout());
}

uint32_t SlotLayout_SpareCount() { return static_cast<uint32_t>(Registry().spares.size()); }

// Spares and dense layouts count too, since the constructor and destructor keep the number.
int32_t SlotLayout_LiveCount() { return g_live.load(std::memory_order_relaxed); }
