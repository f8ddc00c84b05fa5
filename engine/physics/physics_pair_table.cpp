// The fixture pair table of the contact records.
#include "engine/physics/physics_pair_table.h"

// Masking stands in for a remainder because the slot count is a power of two. The table must hold
// slots: Find returns early when it is empty, and Insert grows it first.
size_t PhysicsPairTable::Home(const void* a, const void* b) const {
    const uint64_t x = reinterpret_cast<uintptr_t>(a) * 0x9E3779B97F4A7C15ull;
    const uint64_t y = reinterpret_cast<uintptr_t>(b) * 0xC2B2AE3D27D4EB4Full;
    const uint64_t h = x ^ (y >> 7) ^ (x >> 29);
    return static_cast<size_t>(h ^ (h >> 32)) & (m_slots.size() - 1);
}

int32_t PhysicsPairTable::Find(const void* a, const void* b) const {
    if (m_live == 0) return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = Home(a, b);; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        // A slot without the current stamp ends the probe. Insert leaves at least half of the
        // slots unused, so the loop does end.
        if (slot.stamp != m_stamp) return -1;
        if (slot.a == a && slot.b == b && slot.index >= 0) return slot.index;
    }
}

void PhysicsPairTable::Insert(const void* a, const void* b, int32_t index) {
    // Erased slots count too, as they lengthen probes: with 64 slots, the 33rd use doubles the
    // table.
    if ((m_used + 1) * 2 > m_slots.size()) Grow();
    const size_t mask = m_slots.size() - 1;
    size_t i = Home(a, b);
    while (m_slots[i].stamp == m_stamp) i = (i + 1) & mask;
    m_slots[i] = Slot{a, b, index, m_stamp};
    ++m_used;
    ++m_live;
}

void PhysicsPairTable::EraseWith(const void* fixture) {
    if (m_live == 0) return;
    for (Slot& slot : m_slots) {
        if (slot.stamp != m_stamp || slot.index < 0) continue;
        if (slot.a == fixture || slot.b == fixture) {
            // The stamp stays and m_used is not lowered, so the slot is not reused before Clear or
            // Grow.
            slot.index = -1;
            --m_live;
        }
    }
}

void PhysicsPairTable::Clear() {
    m_used = 0;
    m_live = 0;
    if (++m_stamp != 0) return;
    // The stamp wrapped: no slot may look current by an old stamp.
    for (Slot& slot : m_slots) slot.stamp = 0;
    m_stamp = 1;
}

void PhysicsPairTable::Grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const uint32_t stamp = m_stamp;
    m_used = 0;
    m_live = 0;
    // Fresh slots have stamp 0, never the current one.
    for (const Slot& slot : old) {
        // Erased pairs are left behind here, which wins back their slots.
        if (slot.stamp == stamp && slot.index >= 0) Insert(slot.a, slot.b, slot.index);
    }
}
