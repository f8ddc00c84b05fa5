/*
 * Stores typed items as raw bytes that fill a block from its end downwards, with a type tag per
 * item giving its width. Push and Pop must move the byte count and the tags together, because a
 * pop locates its bytes from m_used and the last tag alone. Copying changes no reference count, so
 * ownership travels with the bytes and whoever pops an item must release it, as Clear does.
 */
#include "engine/code/vm_stack.h"

#include <cstring>

#include "engine/code/bytecode.h"

uint32_t VMStack_ItemSize(uint32_t type) {
    switch (type) {
        case VM_TYPE_DOUBLE: case VM_TYPE_LONG: case VM_TYPE_STRING: return 8;
        case VM_TYPE_FLOAT: case VM_TYPE_INT: case VM_TYPE_BOOL: return 4;
        case VM_TYPE_VARIABLE: return 16;
        default: return 0;
    }
}

void VMItem_Release(VMItem* item) {
    if (item->type == VM_TYPE_STRING) {
        if (item->s != nullptr) RefString::Release(item->s);
        item->s = nullptr;
    } else if (item->type == VM_TYPE_VARIABLE) {
        RValue_FreeIfNeeded(&item->v);
        RValue_InitUndefined(&item->v);
    }
}

VMStack::VMStack() : m_block(VM_STACK_BLOCK_SIZE) {}

VMStack::~VMStack() { Clear(); }

void VMStack::Clear() {
    VMItem item;
    while (Pop(&item)) VMItem_Release(&item);
}

// With a 32768-byte block and 1024 of headroom, an 8-byte push at 31736 used bytes just fits; at
// 31744 the block becomes 49152. Growing moves the storage, so pointers into it go stale.
void VMStack::Ensure(uint32_t bytes) {
    while (m_used + bytes + VM_STACK_HEADROOM > m_block.size()) {
        // The new block keeps every item at its distance from the top: the
        // old contents land at offset GROW_STEP.
        std::vector<uint8_t> grown(m_block.size() + VM_STACK_GROW_STEP);
        std::memcpy(grown.data() + VM_STACK_GROW_STEP, m_block.data(), m_block.size());
        m_block.swap(grown);
    }
}

void VMStack::Push(const VMItem& item) {
    const uint32_t size = VMStack_ItemSize(item.type);
    Ensure(size);
    m_used += size;
    std::memcpy(m_block.data() + m_block.size() - m_used, &item.v, size);
    m_types.push_back(uint8_t(item.type));
}

bool VMStack::Pop(VMItem* item) {
    if (m_types.empty()) return false;
    item->type = m_types.back();
    m_types.pop_back();
    const uint32_t size = VMStack_ItemSize(item->type);
    // A 4-byte item overwrites only part of the value, so the rest is reset first.
    item->v = RValue{};
    std::memcpy(&item->v, m_block.data() + m_block.size() - m_used, size);
    m_used -= size;
    return true;
}

bool VMStack::TopType(uint32_t* type) const {
    if (m_types.empty()) return false;
    *type = m_types.back();
    return true;
}
