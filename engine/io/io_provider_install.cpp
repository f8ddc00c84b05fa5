// The input/output area as the code below it reaches it: the buffers of the
// extension runner interface and the graphics layer, the asynchronous
// requests' ids and the temporary folder.
#include "engine/io/io_provider_install.h"

#include <cstring>

#include "engine/code/io_provider.h"
#include "engine/file/async_request.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_async.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/temp_directory.h"
#include "engine/memory/memory_manager.h"
#include "engine/stdlib/ds/ds_install.h"

namespace {

// Forwards the provider interface to the buffer table, the asynchronous request code and the
// temporary folder, keeping no data of its own. Its single object, g_provider, is what
// Io_EngineProvider returns and what Io_InstallProvider registers. Callers name a buffer by its
// table index, which is looked up on each call, or by the untyped pointer BufferGet gave them,
// which BufferTell and BufferData cast back.
class CEngineIoProvider final : public IIoProvider {
public:
    int32_t BufferCreate(int32_t size, int32_t type, int32_t alignment) override {
        return Buffer_Create(size, type, alignment);
    }
    void* BufferGet(int32_t buffer) override { return Buffer_Get(buffer); }
    // Needs a non-null pointer obtained from BufferGet, as the cast is not checked.
    int32_t BufferTell(void* buffer) override { return static_cast<IBuffer*>(buffer)->m_position; }
    void* BufferData(void* buffer) override { return static_cast<IBuffer*>(buffer)->m_data; }
    bool BufferView(int32_t buffer, ByteBufferView* out) override {
        const IBuffer* b = Buffer_Get(buffer);
        if (b == nullptr) return false;
        // The view points into the buffer's own memory and copies nothing, so it holds only while
        // the buffer keeps that block.
        out->data = b->m_data;
        out->size = static_cast<uint32_t>(b->m_size);
        out->used = static_cast<uint32_t>(b->m_usedSize);
        out->type = b->m_kind;
        return true;
    }
    bool BufferCopyOut(int32_t buffer, uint8_t** block, int32_t* size) override;
    int32_t BufferCopyIn(int32_t buffer, int32_t offset, const uint8_t* bytes, int32_t size, bool grow,
                         bool wrap) override {
        IBuffer* b = Buffer_Get(buffer);
        if (b == nullptr) return -1;
        // All of the bytes are taken from their start; offset is the place in the buffer.
        return IBuffer_CopyFromMemory(b, bytes, size, 0, size, offset, grow, wrap, false);
    }
    int32_t* AsyncIdCounter() override { return Async_IdCounter(); }
    char* TempDirectory() override { return TempDirectory_Get(); }
    void PostBufferEvent(int32_t map, int32_t buffer, int32_t subtype) override {
        Async_PostEventWithBuffer(DsMap_AsyncEventRecord(map), buffer, subtype);
    }
};

// A missing buffer or a failed allocation gives false, an empty buffer gives true, and in all
// three cases the block is null and the size 0, so callers must test the result and not the block.
// Otherwise the caller owns the copy.
bool CEngineIoProvider::BufferCopyOut(int32_t buffer, uint8_t** block, int32_t* size) {
    *block = nullptr;
    *size = 0;
    const IBuffer* b = Buffer_Get(buffer);
    if (b == nullptr) return false;
    if (b->m_usedSize <= 0) return true;
    *block = static_cast<uint8_t*>(Mem_AllocUncleared(size_t(b->m_usedSize)));
    if (*block == nullptr) return false;
    std::memcpy(*block, b->m_data, size_t(b->m_usedSize));
    *size = b->m_usedSize;
    return true;
}

CEngineIoProvider g_provider;

}  // namespace

IIoProvider& Io_EngineProvider() { return g_provider; }

void Io_InstallProvider() {
    Io_SetProvider(&g_provider);
}
