// An open-addressed table from fixture pairs to contact record indices, kept
// from step to step: emptying it is one counter bump and nothing is freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PhysicsPairTable {
public:
    // The index stored for the pair (a, b), or -1. Pairs are ordered: the
    // caller puts the smaller address first.
    int32_t Find(const void* a, const void* b) const;
    // Stores a pair that is not in the table.
    void Insert(const void* a, const void* b, int32_t index);
    // Removes every pair that holds `fixture` on either side.
    void EraseWith(const void* fixture);
    // Removes every pair.
    void Clear();
    // Pairs in the table.
    size_t Size() const { return m_live; }

private:
    // A slot is in use when its stamp is the current one; an erased pair
    // keeps its slot (index -1) so the pairs probed past it stay reachable.
    struct Slot {
        const void* a = nullptr;
        const void* b = nullptr;
        int32_t index = -1;
        uint32_t stamp = 0;
    };
    size_t Home(const void* a, const void* b) const;
    void Grow();

    std::vector<Slot> m_slots;  // a power of two long, or empty
    uint32_t m_stamp = 1;
    size_t m_used = 0;  // slots with the current stamp, erased ones included
    size_t m_live = 0;
};
