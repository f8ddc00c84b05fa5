#include "engine/code/vm/vm_stack.h"

#include <algorithm>
#include <cstring>

#include "engine/code/bytecode.h"
#include "engine/code/code_state.h"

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

namespace {

// Blocks of the first size are kept for reuse: every run takes one, and
// script calls run nested, so a few are in use at once.
constexpr size_t kTypeCapacity = VM_STACK_BLOCK_SIZE / 4;
constexpr int kCachedBlocks = CodeState::VM::StackBlocks::kCount;

using BlockCache = CodeState::VM::StackBlocks;

BlockCache& Cache() { return Code_State().vm.stackBlocks; }

}  // namespace

VMStack::VMStack() : m_size(VM_STACK_BLOCK_SIZE), m_typeCapacity(kTypeCapacity) {
    BlockCache& cache = Cache();
    if (cache.count > 0) {
        --cache.count;
        m_block = cache.blocks[cache.count];
        m_types = cache.types[cache.count];
    } else {
        m_block = new uint8_t[VM_STACK_BLOCK_SIZE];
        m_types = new uint8_t[kTypeCapacity];
    }
    m_top = m_block + m_size;
    m_limit = m_block + VM_STACK_HEADROOM;
}

VMStack::~VMStack() {
    Clear();
    BlockCache& cache = Cache();
    if (m_size == VM_STACK_BLOCK_SIZE && m_typeCapacity == kTypeCapacity && cache.count < kCachedBlocks) {
        cache.blocks[cache.count] = m_block;
        cache.types[cache.count] = m_types;
        ++cache.count;
        return;
    }
    delete[] m_block;
    delete[] m_types;
}

void VMStack::Clear() {
    m_floor = 0;
    VMItem item;
    while (Pop(&item)) VMItem_Release(&item);
}

void VMStack::Grow(uint32_t bytes) {
    const uint32_t used = Used();
    while (used + bytes + VM_STACK_HEADROOM > m_size) {
        // The new block keeps every item at its distance from the top: the
        // old contents land at offset GROW_STEP.
        const uint32_t size = m_size + VM_STACK_GROW_STEP;
        uint8_t* grown = new uint8_t[size];
        std::memcpy(grown + VM_STACK_GROW_STEP, m_block, m_size);
        delete[] m_block;
        m_block = grown;
        m_size = size;
        m_top = m_block + m_size - used;
        m_limit = m_block + VM_STACK_HEADROOM;
    }
    // One type per 4 bytes of the block and one per item of no bytes
    // (PushBytes tests the block alone).
    const size_t needed = m_size / 4 + m_sizeless + 1;
    if (m_typeCapacity < needed) {
        const size_t capacity = std::max<size_t>(m_typeCapacity * 2, needed);
        uint8_t* types = new uint8_t[capacity];
        std::memcpy(types, m_types, m_depth);
        delete[] m_types;
        m_types = types;
        m_typeCapacity = capacity;
    }
}
