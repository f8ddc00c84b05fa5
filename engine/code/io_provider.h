// The input/output area (engine/io, over the file layer) as the code below
// it reaches it: the buffers of the extension runner interface and of the
// vertex buffers and shader uniforms, the counter
// the asynchronous requests take their ids from and the temporary folder
// (temp_directory). The input/output area installs its provider at start-up
// (Io_InstallProvider); until then, and in tests that install
// none, the null object answers: no buffer exists, ids come from a counter of
// its own and the temporary folder is $TMPDIR, else "/tmp".
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

// What vertex buffers and shader uniforms read of a byte buffer.
struct ByteBufferView {
    const uint8_t* data = nullptr;
    uint32_t size = 0;  // bytes in the block
    uint32_t used = 0;  // high-water mark of the written bytes
    int32_t type = 0;   // 2: wrap
};

class IIoProvider {
public:
    // --- buffers (an index, -1 for none) -----------------------------------------------
    virtual int32_t BufferCreate(int32_t size, int32_t type, int32_t alignment) = 0;
    // The buffer object of an index (null for none); its read position and bytes.
    virtual void* BufferGet(int32_t buffer) = 0;
    virtual int32_t BufferTell(void* buffer) = 0;
    virtual void* BufferData(void* buffer) = 0;
    // The block of a buffer as the graphics layer reads it; false when the
    // buffer does not exist.
    virtual bool BufferView(int32_t buffer, ByteBufferView* out) = 0;
    // The used bytes as a new memory-manager block (null and 0 when empty);
    // false when the buffer does not exist.
    virtual bool BufferCopyOut(int32_t buffer, uint8_t** block, int32_t* size) = 0;
    // Copies bytes in at the offset; the end offset, or -1.
    virtual int32_t BufferCopyIn(int32_t buffer, int32_t offset, const uint8_t* bytes, int32_t size, bool grow,
                                 bool wrap) = 0;

    // --- asynchronous requests and folders ---------------------------------------------
    // The counter the engine's asynchronous requests take their ids from.
    virtual int32_t* AsyncIdCounter() = 0;
    // The temporary folder as a memory-manager text the caller frees.
    virtual char* TempDirectory() = 0;
    // Posts the map as an asynchronous event (destroyed after delivery), with
    // the buffer (freed after delivery; -1: none).
    virtual void PostBufferEvent(int32_t map, int32_t buffer, int32_t subtype) = 0;

protected:
    ~IIoProvider() = default;
};

// No input/output area: no buffers, a counter of its own, $TMPDIR or "/tmp".
class CNullIoProvider : public IIoProvider {
public:
    int32_t BufferCreate(int32_t, int32_t, int32_t) override { return -1; }
    void* BufferGet(int32_t) override { return nullptr; }
    int32_t BufferTell(void*) override { return 0; }
    void* BufferData(void*) override { return nullptr; }
    bool BufferView(int32_t, ByteBufferView*) override { return false; }
    bool BufferCopyOut(int32_t, uint8_t** block, int32_t* size) override;
    int32_t BufferCopyIn(int32_t, int32_t, const uint8_t*, int32_t, bool, bool) override { return -1; }
    int32_t* AsyncIdCounter() override { return &m_asyncIds; }
    char* TempDirectory() override;
    void PostBufferEvent(int32_t, int32_t, int32_t) override {}

private:
    int32_t m_asyncIds = 0;
};

// The installed provider (the null object until one is installed).
IIoProvider& Io_Provider();
// Installs a provider (null: the null object) and returns the one before.
IIoProvider* Io_SetProvider(IIoProvider* provider);
// True while the null object answers.
bool Io_ProviderIsNull();
