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
#include <memory>
#include <vector>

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
    void Push(const VMItem& item);
    // Pops the top item; false on an empty stack.
    bool Pop(VMItem* item);
    // Type of the top item; false on an empty stack.
    bool TopType(uint32_t* type) const;
    size_t Depth() const { return m_types.size(); }
    // Distance of the stack pointer from the top of the block.
    uint32_t Used() const { return m_used; }
    uint32_t BlockSize() const { return uint32_t(m_block.size()); }
    // Releases every item.
    void Clear();

private:
    void Ensure(uint32_t bytes);
    std::vector<uint8_t> m_block;
    uint32_t m_used = 0;
    std::vector<uint8_t> m_types;
};
