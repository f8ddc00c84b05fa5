// The table of script buffers.
#include "engine/io/buffer/buffer_table.h"

#include <atomic>
#include <bit>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/error.h"
#include "engine/file/buffer.h"
#include "engine/io/io_state.h"
#include "engine/memory/memory_manager.h"

namespace {

// Marks a slot that is claimed but whose buffer is not ready. A slot is null when free, this value
// while a creator works, and a real pointer once live. Creators claim an index with SlotAlloc,
// build the buffer outside the lock and publish it with SlotSet. The value is non-null and only
// ever compared, so each reader of a slot has to test for it before using the pointer.
IBuffer* const kReserved = reinterpret_cast<IBuffer*>(alignof(IBuffer));

using BufferTable = IoState::Buffers;
using Block = BufferTable::Block;

BufferTable& Table() { return Io_State().buffers; }

// Block sizes are this number times a power of two, which ChainBlock needs to turn a size into a
// chain index.
constexpr int32_t kFirstBlockSlots = 32;

// The chain's block of `slots` entries (made when first needed), its slots
// set to those of `from` and the rest empty. Under the lock.
Block* ChainBlock(BufferTable& table, int32_t slots, const Block* from) {
    // The link is the number of doublings: 128 slots are 4 times 32, which gives link 2.
    const size_t link = static_cast<size_t>(std::countr_zero(static_cast<uint32_t>(slots / kFirstBlockSlots)));
    // Missing links are made in order, so that chain[n] has 32 << n slots.
    while (table.chain.size() <= link) {
        table.chain.push_back(std::make_unique<Block>(kFirstBlockSlots << table.chain.size()));
    }
    // Smaller blocks stay in the chain after growth, because a look-up without the lock may still
    // be reading one.
    Block* block = table.chain[link].get();
    const int32_t kept = from != nullptr ? from->size : 0;
    for (int32_t i = 0; i < kept; ++i) {
        block->slots[i].store(from->slots[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
    }
    // A block can be used again after Buffer_FreeAll, so old entries have to be cleared and not
    // assumed empty.
    for (int32_t i = kept; i < block->size; ++i) block->slots[i].store(nullptr, std::memory_order_relaxed);
    return block;
}

// Claims the lowest free index, growing the table when there is none: with all 32 slots taken, it
// makes the block of 64 and returns 32. The claim keeps other threads off the index until SlotSet
// fills it.
int32_t SlotAlloc() {
    BufferTable& table = Table();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    Block* block = table.current.load(std::memory_order_relaxed);
    const int32_t first = block != nullptr ? block->size : 0;
    for (int32_t i = 0; i < first; ++i) {
        if (block->slots[i].load(std::memory_order_relaxed) == nullptr) {
            block->slots[i].store(kReserved, std::memory_order_release);
            return i;
        }
    }
    Block* grown = ChainBlock(table, first == 0 ? kFirstBlockSlots : first * 2, block);
    // Relaxed order is enough here, as no other thread can find the new block before the release
    // store below.
    grown->slots[first].store(kReserved, std::memory_order_relaxed);
    // The slots are in place before a look-up can find the block.
    table.current.store(grown, std::memory_order_release);
    return first;
}

void SlotSet(int32_t index, IBuffer* buffer) {
    BufferTable& table = Table();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    Block* block = table.current.load(std::memory_order_relaxed);
    if (block != nullptr && index >= 0 && index < block->size) {
        // The release store pairs with the acquire load in Buffer_Get, so a thread that finds the
        // pointer also sees the finished buffer.
        block->slots[index].store(buffer, std::memory_order_release);
    }
}

// Takes the buffer out of its slot (the slot empty again); null for an
// empty, reserved or out-of-range index. Under the lock.
IBuffer* SlotTake(BufferTable& table, int32_t index) {
    Block* block = table.current.load(std::memory_order_relaxed);
    if (block == nullptr || index < 0 || index >= block->size) return nullptr;
    IBuffer* buffer = block->slots[index].load(std::memory_order_relaxed);
    if (buffer == nullptr || buffer == kReserved) return nullptr;
    // Emptying the slot under the same lock as the read means that of two threads freeing one
    // index, just one gets the buffer and the other gets null.
    block->slots[index].store(nullptr, std::memory_order_release);
    return buffer;
}

}  // namespace

int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment) {
    // The range test relies on the kinds being numbered without gaps from BUFFER_FIXED to
    // BUFFER_VBUFFER. It comes before SlotAlloc, so a refused kind uses up no index.
    if (kind < BUFFER_FIXED || kind > BUFFER_VBUFFER) {
        ReportError("Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
                    "buffer_vbuffer");
        return -1;
    }
    // The index is claimed first, and until SlotSet runs Buffer_Get answers null for it.
    const int32_t index = SlotAlloc();
    SlotSet(index, IBuffer::Create(size, kind, alignment));
    return index;
}

namespace {

// A kept buffer of `size` bytes, taken off the spares, or null. Under the lock.
IBuffer* TakeSpare(BufferTable& table, int32_t size) {
    // The loop variable is a reference so that setting it to null empties the table's own entry.
    // Only an exact size matches; a larger spare is passed over.
    for (IBuffer*& spare : table.spareEventBuffers) {
        if (spare != nullptr && spare->m_size == size) {
            IBuffer* buffer = spare;
            spare = nullptr;
            return buffer;
        }
    }
    return nullptr;
}

// True for a buffer as Buffer_CreateFromBytes makes it: fixed, alignment 1,
// its own block, no pending work.
bool Reusable(const IBuffer* buffer) {
    // The test goes by the buffer's state, not by who made it, so a matching one from
    // Buffer_Create is kept as well. A buffer over adopted memory or with a reference count above
    // 0 must not be handed out again.
    return buffer->m_kind == BUFFER_FIXED && buffer->m_alignment == 1 && buffer->m_ownsData &&
           buffer->m_block != nullptr && buffer->m_data == buffer->m_block && buffer->m_refCount == 0 &&
           buffer->m_size > 0;
}

}  // namespace

int32_t Buffer_CreateFromBytes(const void* bytes, int32_t size) {
    // A size of 0 or less asks for a one-byte block, so such requests share the spares of size 1.
    const int32_t blockSize = size > 0 ? size : 1;
    BufferTable& table = Table();
    IBuffer* buffer;
    {
        std::lock_guard<std::recursive_mutex> guard(table.lock);
        // Only the taking needs the lock: once off the spares, the buffer is in no slot and no
        // other thread can reach it through the table, so the reset below runs unlocked.
        buffer = TakeSpare(table, blockSize);
    }
    if (buffer != nullptr) {
        // As new: the bytes below are written over the old ones, and a buffer
        // for no bytes holds its one cleared byte.
        buffer->m_position = 0;
        buffer->m_wrapPhase = 0;
        buffer->m_usedSize = 0;
        if (size <= 0) buffer->m_data[0] = 0;
    } else {
        buffer = IBuffer::Create(blockSize, BUFFER_FIXED, 1);
    }
    if (size > 0) {
        buffer->WriteBytes(1, bytes, size);
        // Writing moves the position past the bytes, so it is set back for the reader.
        buffer->Seek(0);
    }
    const int32_t index = SlotAlloc();
    SlotSet(index, buffer);
    return index;
}

// Moves the buffer from its slot to a spare entry within one lock, so Buffer_FreeAll finds it in
// one place or the other. An empty, reserved or out-of-range index does nothing.
void Buffer_FreeReusable(int32_t index) {
    BufferTable& table = Table();
    IBuffer* buffer = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(table.lock);
        buffer = SlotTake(table, index);
        if (buffer == nullptr) return;
        if (Reusable(buffer)) {
            for (IBuffer*& spare : table.spareEventBuffers) {
                if (spare == nullptr) {
                    spare = buffer;
                    return;
                }
            }
        }
    }
    // Reached when the buffer does not qualify or the spare entries are full; the lock is already
    // released.
    delete buffer;
}

// With owns set, the bytes belong to the buffer after the call or, for a fast buffer, are already
// freed. The caller must not use them directly in the fast case, and they have to come from
// MemoryManager there.
int32_t Buffer_CreateFromMemory(void* bytes, int32_t size, bool owns, int32_t kind, int32_t alignment) {
    const int32_t index = SlotAlloc();
    IBuffer* buffer;
    if (kind == BUFFER_FAST) {
        buffer = IBuffer::Create(size, kind, alignment);
        buffer->WriteBytes(1, bytes, size);
        buffer->m_usedSize = buffer->m_size;
        // The source may go only after WriteBytes has copied it.
        if (owns) MemoryManager::Free(bytes);
    } else {
        buffer = IBuffer::IBufferFromMemory(bytes, size, kind, alignment, owns);
    }
    SlotSet(index, buffer);
    return index;
}

// Takes no lock: the first acquire load makes the block's slots visible and the second the
// buffer's contents. No reference is added, so the caller has to make sure that the index is not
// freed while it uses the pointer.
IBuffer* Buffer_Get(int32_t index) {
    const Block* block = Table().current.load(std::memory_order_acquire);
    if (block == nullptr || index < 0 || index >= block->size) return nullptr;
    IBuffer* buffer = block->slots[index].load(std::memory_order_acquire);
    return buffer == kReserved ? nullptr : buffer;
}

void Buffer_Free(int32_t index) {
    BufferTable& table = Table();
    IBuffer* buffer = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(table.lock);
        buffer = SlotTake(table, index);
    }
    // Deleting after the lock is released keeps other threads from waiting on the destructor.
    delete buffer;
}

// Empties slots and spares under the lock, and deletes the collected buffers after it. Reserved
// slots are cleared too, but have no buffer to delete.
void Buffer_FreeAll() {
    BufferTable& table = Table();
    std::vector<IBuffer*> buffers;
    {
        std::lock_guard<std::recursive_mutex> guard(table.lock);
        if (Block* block = table.current.load(std::memory_order_relaxed)) {
            for (int32_t i = 0; i < block->size; ++i) {
                IBuffer* buffer = block->slots[i].load(std::memory_order_relaxed);
                if (buffer != nullptr && buffer != kReserved) buffers.push_back(buffer);
                block->slots[i].store(nullptr, std::memory_order_relaxed);
            }
        }
        // The chain keeps its blocks; with no current block, the next SlotAlloc starts again at
        // index 0 in the block of 32.
        table.current.store(nullptr, std::memory_order_release);
        for (IBuffer*& spare : table.spareEventBuffers) {
            if (spare != nullptr) buffers.push_back(spare);
            spare = nullptr;
        }
    }
    for (IBuffer* buffer : buffers) delete buffer;
}

// Reserved slots are not counted as live. With buffers at 0 and 5 in the first block it returns 2,
// with highest 5 and capacity 32.
int32_t Buffer_CountLive(int32_t* highest, int32_t* capacity) {
    BufferTable& table = Table();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    const Block* block = table.current.load(std::memory_order_relaxed);
    const int32_t size = block != nullptr ? block->size : 0;
    int32_t live = 0;
    int32_t top = -1;
    for (int32_t i = 0; i < size; ++i) {
        const IBuffer* buffer = block->slots[i].load(std::memory_order_relaxed);
        if (buffer != nullptr && buffer != kReserved) {
            ++live;
            top = i;
        }
    }
    if (highest != nullptr) *highest = top;
    if (capacity != nullptr) *capacity = size;
    return live;
}

int32_t Buffer_WriteBytes(int32_t index, const void* bytes, int32_t count) {
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) {
        ReportError("Illegal Buffer Index %d", index);
        return -1;
    }
    // For a valid index the result is whatever the buffer's own WriteBytes returns, written at its
    // current position.
    return buffer->WriteBytes(1, bytes, count);
}

int32_t Fast_BufferWrite(int32_t index, int32_t type, const RValue* value) {
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) {
        ReportError("Illegal Buffer Index %d", index);
        return -1;
    }
    return buffer->WriteTyped(type, value);
}
