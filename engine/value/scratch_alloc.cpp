// Frame scratch storage: bump allocation from one main block, overflow blocks
// when a frame needs more, and a main block sized to the need from the next
// frame on.
#include <cstddef>
#include <cstring>

#include "engine/memory/memory_manager.h"
#include "engine/value/text.h"
#include "engine/value/value.h"

// Overflow blocks carry this header in front of their bytes.
struct ValueState::Scratch::OverflowBlock {
    OverflowBlock* next;
};

namespace {

using OverflowBlock = ValueState::Scratch::OverflowBlock;
using ScratchState = ValueState::Scratch;

ScratchState& Scratch() { return Value_State().scratch; }

// Requests keep the cursor aligned for any scalar.
constexpr size_t kAlignment = alignof(std::max_align_t);

size_t RoundUp(size_t n) { return (n + kAlignment - 1) / kAlignment * kAlignment; }

void FreeOverflow() {
    ScratchState& s = Scratch();
    while (OverflowBlock* block = s.overflow) {
        s.overflow = block->next;
        MemoryManager::Free(block);
    }
}

}  // namespace

void* ScratchAlloc_Alloc(size_t n) {
    ScratchState& s = Scratch();
    n = RoundUp(n == 0 ? 1 : n);
    if (n > s.remaining) {
        size_t wanted = s.wantedSize + s.wantedSize / 2;
        if (wanted < n) wanted = n + n / 2;
        s.wantedSize = wanted;
        size_t header = RoundUp(sizeof(OverflowBlock));
        auto* block = static_cast<OverflowBlock*>(MemoryManager::Alloc(header + wanted, VANTOR_HERE, true));
        if (!block) return nullptr;
        block->next = s.overflow;
        s.overflow = block;
        s.cursor = reinterpret_cast<char*>(block) + header;
        s.remaining = wanted;
    }
    void* result = s.cursor;
    s.cursor += n;
    s.remaining -= n;
    return result;
}

void ScratchAlloc_Reset() {
    ScratchState& s = Scratch();
    FreeOverflow();
    if (s.wantedSize != s.mainSize) {
        void* block = MemoryManager::Realloc(s.mainBlock, s.wantedSize, VANTOR_HERE);
        if (block || s.wantedSize == 0) {
            s.mainBlock = static_cast<char*>(block);
            s.mainSize = s.wantedSize;
        }
    }
    s.cursor = s.mainBlock;
    s.remaining = s.mainSize;
}

size_t ScratchAlloc_MainSize() { return Scratch().mainSize; }

void ScratchAlloc_FreeAll() {
    FreeOverflow();
    MemoryManager::Free(Scratch().mainBlock);
    Scratch() = ScratchState{};
}
