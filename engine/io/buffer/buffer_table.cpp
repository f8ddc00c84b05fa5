// The table of script buffers.
#include "engine/io/buffer/buffer_table.h"

#include <mutex>
#include <vector>

#include "engine/core/error.h"
#include "engine/file/buffer.h"
#include "engine/io/io_state.h"
#include "engine/memory/memory_manager.h"

namespace {

IBuffer* const kReserved = reinterpret_cast<IBuffer*>(alignof(IBuffer));

using BufferTable = IoState::Buffers;

BufferTable& Table() { return Io_State().buffers; }

int32_t SlotAlloc() {
    BufferTable& table = Table();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    for (size_t i = 0; i < table.entries.size(); ++i) {
        if (table.entries[i] == nullptr) {
            table.entries[i] = kReserved;
            return static_cast<int32_t>(i);
        }
    }
    const size_t first = table.entries.size();
    table.entries.resize(first == 0 ? 32 : first * 2, nullptr);
    table.entries[first] = kReserved;
    return static_cast<int32_t>(first);
}

void SlotSet(int32_t index, IBuffer* buffer) {
    BufferTable& table = Table();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    table.entries[static_cast<size_t>(index)] = buffer;
}

}  // namespace

int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment) {
    if (kind < BUFFER_FIXED || kind > BUFFER_VBUFFER) {
        ReportError("Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
                    "buffer_vbuffer");
        return -1;
    }
    const int32_t index = SlotAlloc();
    SlotSet(index, IBuffer::Create(size, kind, alignment));
    return index;
}

int32_t Buffer_CreateFromMemory(void* bytes, int32_t size, bool owns, int32_t kind, int32_t alignment) {
    const int32_t index = SlotAlloc();
    IBuffer* buffer;
    if (kind == BUFFER_FAST) {
        buffer = IBuffer::Create(size, kind, alignment);
        buffer->WriteBytes(1, bytes, size);
        buffer->m_usedSize = buffer->m_size;
        if (owns) MemoryManager::Free(bytes);
    } else {
        buffer = IBuffer::IBufferFromMemory(bytes, size, kind, alignment, owns);
    }
    SlotSet(index, buffer);
    return index;
}

IBuffer* Buffer_Get(int32_t index) {
    BufferTable& table = Table();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    if (index < 0 || static_cast<size_t>(index) >= table.entries.size()) return nullptr;
    IBuffer* buffer = table.entries[static_cast<size_t>(index)];
    return buffer == kReserved ? nullptr : buffer;
}

void Buffer_Free(int32_t index) {
    BufferTable& table = Table();
    IBuffer* buffer = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(table.lock);
        if (index < 0 || static_cast<size_t>(index) >= table.entries.size()) return;
        buffer = table.entries[static_cast<size_t>(index)];
        if (buffer == kReserved) return;
        table.entries[static_cast<size_t>(index)] = nullptr;
    }
    delete buffer;
}

void Buffer_FreeAll() {
    BufferTable& table = Table();
    std::vector<IBuffer*> entries;
    {
        std::lock_guard<std::recursive_mutex> guard(table.lock);
        entries.swap(table.entries);
    }
    for (IBuffer* buffer : entries) {
        if (buffer != kReserved) delete buffer;
    }
}

int32_t Buffer_CountLive(int32_t* highest, int32_t* capacity) {
    BufferTable& table = Table();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    int32_t live = 0;
    int32_t top = -1;
    for (size_t i = 0; i < table.entries.size(); ++i) {
        if (table.entries[i] != nullptr && table.entries[i] != kReserved) {
            ++live;
            top = static_cast<int32_t>(i);
        }
    }
    if (highest != nullptr) *highest = top;
    if (capacity != nullptr) *capacity = static_cast<int32_t>(table.entries.size());
    return live;
}

int32_t Buffer_WriteBytes(int32_t index, const void* bytes, int32_t count) {
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) {
        ReportError("Illegal Buffer Index %d", index);
        return -1;
    }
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
