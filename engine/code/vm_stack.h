// The interpreter's value stack: a byte block that grows towards lower
// addresses, holding typed items (real 8 bytes, 32-bit real 4, int 4, long 8,
// boolean 4, variable 16, string 8). A parallel record of each item's type
// lets the interpreter check every pop against what was pushed, so damaged
// bytecode (a pop from an empty stack, an item of another type) is reported
// instead of reading garbage, and lets an aborted run release what is left.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/value/value.h"

// Block sizes: the first block and the growth step.
constexpr uint32_t VM_STACK_BLOCK_SIZE = 0x8000;
constexpr uint32_t VM_STACK_GROW_STEP = 0x4000;
// Headroom kept under the stack pointer (64 slots of 16 bytes).
constexpr uint32_t VM_STACK_HEADROOM = 0x400;

// One typed stack item, unpacked.
struct VMItem {
    uint32_t type = 0;  // VM_TYPE_DOUBLE ... VM_TYPE_STRING
    union {
        double d;
        float f;
        int32_t i;
        int64_t l;
        RefString* s;  // owns one reference (or null)
        RValue v;      // owns its value
    };
    VMItem() : v{} { v.kind = 0; }
};

// Size in bytes of an item of `type` on the stack (0 for a type that has no item).
uint32_t VMStack_ItemSize(uint32_t type);
// Releases what an item owns (string reference, variable value).
void VMItem_Release(VMItem* item);

class VMStack {
public:
    VMStack();
    ~VMStack();  // releases every item still on the stack
    VMStack(const VMStack&) = delete;
    VMStack& operator=(const VMStack&) = delete;

    // Pushes an item (the stack takes over what it owns). Grows the block
    // when the stack pointer comes within the headroom of its bottom.
    void Push(const VMItem& item) {
        const uint32_t size = kItemSizes[item.type & 0xF];
        if (m_used + size + VM_STACK_HEADROOM > m_size || m_depth == m_typeCapacity) Grow(size);
        m_used += size;
        std::memcpy(m_block + m_size - m_used, &item.v, size);
        m_types[m_depth++] = uint8_t(item.type);
    }
    // Pops the top item; false on an empty stack or at the floor.
    bool Pop(VMItem* item) {
        if (m_depth <= m_floor) return false;
        item->type = m_types[--m_depth];
        const uint32_t size = kItemSizes[item->type & 0xF];
        item->v = RValue{};
        std::memcpy(&item->v, m_block + m_size - m_used, size);
        m_used -= size;
        return true;
    }
    // Pops the top item only when it has `type`; false (nothing popped) on
    // an empty stack, at the floor or when the top has another type.
    bool PopType(uint32_t type, VMItem* item) {
        if (m_depth <= m_floor || m_types[m_depth - 1] != type) return false;
        --m_depth;
        item->type = type;
        const uint32_t size = kItemSizes[type & 0xF];
        item->v = RValue{};
        std::memcpy(&item->v, m_block + m_size - m_used, size);
        m_used -= size;
        return true;
    }
    // The value of the top item when it is a variable item (still on the
    // stack); null otherwise or at the floor.
    RValue* TopVariable() {
        if (m_depth <= m_floor || m_types[m_depth - 1] != 5) return nullptr;  // VM_TYPE_VARIABLE
        return reinterpret_cast<RValue*>(m_block + m_size - m_used);
    }
    // Drops the top item without releasing it (its owner took it).
    void DropTop() {
        const uint32_t size = kItemSizes[m_types[--m_depth] & 0xF];
        m_used -= size;
    }
    // Pushes a plain 64-bit real item.
    void PushReal(double d) {
        if (m_used + 8 + VM_STACK_HEADROOM > m_size || m_depth == m_typeCapacity) Grow(8);
        m_used += 8;
        std::memcpy(m_block + m_size - m_used, &d, 8);
        m_types[m_depth++] = 0;  // VM_TYPE_DOUBLE
    }
    // Type of the top item; false on an empty stack.
    bool TopType(uint32_t* type) const {
        if (m_depth <= m_floor) return false;
        *type = m_types[m_depth - 1];
        return true;
    }
    size_t Depth() const { return m_depth; }
    // Items at or under the floor cannot be popped (a called script cannot
    // take its caller's items); Clear() still releases them.
    void SetFloor(size_t depth) { m_floor = depth; }
    size_t Floor() const { return m_floor; }
    // Distance of the stack pointer from the top of the block.
    uint32_t Used() const { return m_used; }
    uint32_t BlockSize() const { return m_size; }
    // Releases every item.
    void Clear();

private:
    // Item sizes by type (VMStack_ItemSize).
    static constexpr uint8_t kItemSizes[16] = {8, 4, 4, 8, 4, 16, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    void Grow(uint32_t bytes);
    uint8_t* m_block;  // m_size bytes; items from the top down
    uint32_t m_size;
    uint32_t m_used = 0;
    uint8_t* m_types;  // one type per item, bottom first
    size_t m_depth = 0;
    size_t m_typeCapacity;
    size_t m_floor = 0;
};
