// CNodeSlots: a few node-sized slots kept inside a record, so the record's
// first list nodes are built in its own storage and joining lists allocates
// nothing. A slot not in use is poisoned for the address sanitizer (a stale
// pointer to a node that left its list meets the poison) from the record's
// construction to its destruction, which unpoisons them all again.
#pragma once

#include <cstddef>
#include <cstdint>

// Poisons or unpoisons `size` bytes at `slot` under the address sanitizer;
// nothing elsewhere.
void NodeSlots_Poison(const void* slot, size_t size);
void NodeSlots_Unpoison(const void* slot, size_t size);

#if defined(__SANITIZE_ADDRESS__)
constexpr bool NODE_SLOTS_SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool NODE_SLOTS_SANITIZED = true;
#else
constexpr bool NODE_SLOTS_SANITIZED = false;
#endif
#else
constexpr bool NODE_SLOTS_SANITIZED = false;
#endif

template <size_t SlotSize, int SlotCount>
class CNodeSlots {
    static_assert(SlotSize % 8 == 0, "slots start and end on the sanitizer's 8-byte granules");
    static_assert(SlotCount >= 1 && SlotCount <= 8, "one bit of the used mask per slot");

public:
    CNodeSlots() {
        if constexpr (NODE_SLOTS_SANITIZED) NodeSlots_Poison(m_bytes, sizeof(m_bytes));
    }
    ~CNodeSlots() {
        if constexpr (NODE_SLOTS_SANITIZED) NodeSlots_Unpoison(m_bytes, sizeof(m_bytes));
    }
    CNodeSlots(const CNodeSlots&) = delete;
    CNodeSlots& operator=(const CNodeSlots&) = delete;

    // The lowest free slot (SlotSize bytes, pointer-aligned), or null when
    // every slot is in use.
    void* Take() {
        const unsigned free = ~unsigned(m_used) & kAllUsed;
        if (free == 0) return nullptr;
        const int index = __builtin_ctz(free);
        m_used = static_cast<uint8_t>(m_used | (1u << index));
        void* slot = m_bytes + size_t(index) * SlotSize;
        if constexpr (NODE_SLOTS_SANITIZED) NodeSlots_Unpoison(slot, SlotSize);
        return slot;
    }
    // Takes back `block` when it is one of these slots and answers true;
    // false (nothing changed) for any other block.
    bool Give(void* block) {
        const uintptr_t offset = reinterpret_cast<uintptr_t>(block) - reinterpret_cast<uintptr_t>(m_bytes);
        if (offset >= sizeof(m_bytes)) return false;
        m_used = static_cast<uint8_t>(m_used & ~(1u << (offset / SlotSize)));
        if constexpr (NODE_SLOTS_SANITIZED) NodeSlots_Poison(block, SlotSize);
        return true;
    }
    bool Holds(const void* block) const {
        return reinterpret_cast<uintptr_t>(block) - reinterpret_cast<uintptr_t>(m_bytes) < sizeof(m_bytes);
    }
    int UsedCount() const { return __builtin_popcount(m_used); }
    static constexpr int Count() { return SlotCount; }

private:
    static constexpr unsigned kAllUsed = (1u << SlotCount) - 1;
    alignas(void*) unsigned char m_bytes[SlotSize * SlotCount];
    uint8_t m_used = 0;
};
