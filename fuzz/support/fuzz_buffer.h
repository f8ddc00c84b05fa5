// A fixed engine buffer over a heap block of exactly the input's bytes, so a
// read past them is caught by the address sanitizer.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/file/buffer.h"
#include "engine/memory/memory_manager.h"

inline std::unique_ptr<IBuffer> Fuzz_BufferOver(const uint8_t* data, size_t size) {
    void* block = MemoryManager::Alloc(size == 0 ? 1 : size, VANTOR_HERE, false);
    if (size != 0) std::memcpy(block, data, size);
    return std::unique_ptr<IBuffer>(
        IBuffer::IBufferFromMemory(block, static_cast<int32_t>(size), BUFFER_FIXED, 1, true));
}
