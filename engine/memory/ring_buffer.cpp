// Byte ring: each transfer sizes itself under the lock, then copies under it.
#include "engine/memory/ring_buffer.h"

#include <cstring>

#include "engine/memory/memory_manager.h"

namespace {
constexpr const char* kSource = "Platform\\RingBuffer";
}  // namespace

RingBuffer::RingBuffer(int64_t size) {
    if (size < 2 || size > INT32_MAX) return;
    m_data = static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(size), kSource, 10, true));
    if (m_data) m_size = size;
}

RingBuffer::~RingBuffer() { MemoryManager::Free(m_data); }

int32_t RingBuffer::Readable() const {
    if (m_size == 0) return 0;
    return static_cast<int32_t>((m_size + m_write - m_read) % m_size);
}

int32_t RingBuffer::Writable() const {
    if (m_size == 0) return 0;
    return static_cast<int32_t>((m_size + m_read - m_write - 1) % m_size);
}

int32_t RingBuffer::Available() {
    MutexLock lock(m_mutex);
    return Readable();
}

int32_t RingBuffer::Read(void* destination, int32_t n) {
    if (!destination || n <= 0) return 0;
    int32_t count;
    {
        MutexLock lock(m_mutex);
        count = n < Readable() ? n : Readable();
    }
    if (count == 0) return 0;
    MutexLock lock(m_mutex);
    uint8_t* out = static_cast<uint8_t*>(destination);
    const int32_t first = static_cast<int32_t>(m_size - m_read) < count ? static_cast<int32_t>(m_size - m_read) : count;
    std::memcpy(out, m_data + m_read, static_cast<size_t>(first));
    std::memcpy(out + first, m_data, static_cast<size_t>(count - first));
    m_read = static_cast<int32_t>((static_cast<int64_t>(m_read) + count) % m_size);
    return count;
}

int32_t RingBuffer::Write(const void* source, int32_t n) {
    if (!source || n <= 0) return 0;
    int32_t count;
    {
        MutexLock lock(m_mutex);
        count = n < Writable() ? n : Writable();
    }
    if (count == 0) return 0;
    MutexLock lock(m_mutex);
    const uint8_t* in = static_cast<const uint8_t*>(source);
    const int32_t first =
        static_cast<int32_t>(m_size - m_write) < count ? static_cast<int32_t>(m_size - m_write) : count;
    std::memcpy(m_data + m_write, in, static_cast<size_t>(first));
    std::memcpy(m_data, in + first, static_cast<size_t>(count - first));
    m_write = static_cast<int32_t>((static_cast<int64_t>(m_write) + count) % m_size);
    return count;
}
