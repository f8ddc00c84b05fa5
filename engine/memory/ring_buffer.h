// RingBuffer: a lock-guarded byte ring for one writer and one reader (audio
// capture). One byte always stays free, so a ring of size n holds n - 1 bytes.
#pragma once

#include <cstdint>

#include "engine/memory/mutex.h"

class RingBuffer {
public:
    // A ring of `size` bytes, cleared. A size below 2 or above the 32-bit
    // positions' range gives a ring that holds nothing.
    explicit RingBuffer(int64_t size);
    ~RingBuffer();
    RingBuffer(const RingBuffer&) = delete;
    RingBuffer& operator=(const RingBuffer&) = delete;

    // Bytes ready to read.
    int32_t Available();
    // Copies up to n readable bytes out; returns the count.
    int32_t Read(void* destination, int32_t n);
    // Copies up to n bytes in, as many as fit; returns the count.
    int32_t Write(const void* source, int32_t n);

    int64_t Size() const { return m_size; }

private:
    int32_t Readable() const;
    int32_t Writable() const;

    Mutex m_mutex{"ZMRingBufferMutex"};
    uint8_t* m_data = nullptr;
    int64_t m_size = 0;
    int32_t m_read = 0;
    int32_t m_write = 0;
};
