// Buffer compression: zlib streams of a buffer's used bytes, and back.
#include <zlib.h>

#include <cstring>

#include "engine/core/console.h"
#include "engine/file/buffer.h"
#include "engine/memory/memory_manager.h"

// Packs a buffer's used bytes into a zlib stream and unpacks such a stream, each time into a fresh
// MemoryManager block that passes to the caller. Both methods zero the length first and set it
// only on success. The returned pointer, not the length, tells failure, since a stream of no bytes
// unpacks to a block with length 0. Neither moves the buffer's position or changes its contents.
uint8_t* IBuffer::Compress(int32_t offset, int32_t count, int32_t* outLength) {
    if (outLength != nullptr) *outLength = 0;
    if (m_usedSize <= 0 || m_data == nullptr) return nullptr;
    // An offset past the end moves to the last used byte: with 100 used bytes, offset 250 becomes
    // 99 and one byte is packed.
    int64_t at = offset < 0 ? 0 : offset;
    if (at > m_usedSize - 1) at = m_usedSize - 1;
    // A negative count means everything from the offset on: 100 used bytes and offset 40 give 60.
    int64_t total = count < 0 ? m_usedSize : count;
    if (total > m_usedSize - at) total = m_usedSize - at;
    if (total <= 0) return nullptr;
    // compressBound covers zlib's worst case; the output shrinks afterwards.
    uLongf capacity = compressBound(static_cast<uLong>(total));
    uint8_t* block = static_cast<uint8_t*>(MemoryManager::Alloc(capacity, VANTOR_HERE, false));
    if (block == nullptr) return nullptr;
    // capacity goes in as the room in the block and comes back as the stream's real length, which
    // the lines below rely on.
    if (compress2(block, &capacity, m_data + at, static_cast<uLong>(total), Z_DEFAULT_COMPRESSION) != Z_OK) {
        MemoryManager::Free(block);
        return nullptr;
    }
    uint8_t* shrunk = static_cast<uint8_t*>(MemoryManager::Realloc(block, capacity, VANTOR_HERE, false));
    // When Realloc gives null the larger block is returned instead; only the spare room is lost.
    if (shrunk != nullptr) block = shrunk;
    if (outLength != nullptr) *outLength = static_cast<int32_t>(capacity);
    return block;
}

uint8_t* IBuffer::Decompress(int32_t* outLength) {
    if (outLength != nullptr) *outLength = 0;
    if (m_data == nullptr || m_usedSize <= 0) return nullptr;
    z_stream stream;
    // Null allocator fields make zlib use its own default allocation.
    std::memset(&stream, 0, sizeof stream);
    int status = inflateInit(&stream);
    if (status != Z_OK) {
        DebugConsole->Output("inflateInit failed with error:%d\n", status);
        return nullptr;
    }
    // The first block and each growth have this size: 1000 used bytes give 8192, 5000 give 10000.
    const size_t step = static_cast<size_t>(m_usedSize) * 2 > 8192 ? static_cast<size_t>(m_usedSize) * 2 : 8192;
    size_t capacity = step;
    uint8_t* block = static_cast<uint8_t*>(MemoryManager::Alloc(capacity, VANTOR_HERE, false));
    if (block == nullptr) {
        inflateEnd(&stream);
        return nullptr;
    }
    stream.next_in = m_data;
    stream.avail_in = static_cast<uInt>(m_usedSize);
    stream.next_out = block;
    stream.avail_out = static_cast<uInt>(capacity);
    for (;;) {
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) break;
        if (status == Z_OK && stream.avail_out == 0) {
            // The total has to fit the int32_t that outLength points to.
            if (capacity + step > 0x7FFFFFFFu) {
                status = Z_MEM_ERROR;
            } else {
                uint8_t* grown = static_cast<uint8_t*>(MemoryManager::Realloc(block, capacity + step, VANTOR_HERE, false));
                if (grown != nullptr) {
                    block = grown;
                    // The block may have moved, and avail_out was 0, so the output goes on exactly
                    // at the old capacity; capacity may be raised only after this.
                    stream.next_out = block + capacity;
                    stream.avail_out = static_cast<uInt>(step);
                    capacity += step;
                    continue;
                }
                status = Z_MEM_ERROR;
            }
        }
        if (status == Z_OK) status = Z_BUF_ERROR;  // the input ended before the stream did
        DebugConsole->Output("inflate failed with error:%d %s\n", status, stream.msg != nullptr ? stream.msg : "");
        inflateEnd(&stream);
        MemoryManager::Free(block);
        return nullptr;
    }
    const uLong total = stream.total_out;
    inflateEnd(&stream);
    if (outLength != nullptr) *outLength = static_cast<int32_t>(total);
    return block;
}
