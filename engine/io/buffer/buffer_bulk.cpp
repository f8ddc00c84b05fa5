// Buffer bulk operations: raw byte runs, range copies and fills.
#include <cstring>
#include <limits>

#include "engine/file/buffer.h"
#include "engine/file/buffer_value.h"

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// One copy between two blocks with wrapping on either side; returns the
// destination offset after the last byte. `raise` sees the end of each piece.
template <class Raise>
int64_t CopyPieces(uint8_t* destination, int64_t destinationLength, int64_t destinationOffset, bool destinationWraps,
                   const uint8_t* source, int64_t sourceLength, int64_t sourceOffset, bool sourceWraps, int64_t count,
                   Raise raise) {
    while (count > 0) {
        if (destinationWraps && destinationOffset >= destinationLength) destinationOffset = 0;
        if (sourceWraps && sourceOffset >= sourceLength) sourceOffset = 0;
        int64_t piece = count;
        if (destinationLength - destinationOffset < piece) piece = destinationLength - destinationOffset;
        if (sourceLength - sourceOffset < piece) piece = sourceLength - sourceOffset;
        if (piece <= 0) break;
        std::memmove(destination + destinationOffset, source + sourceOffset, static_cast<size_t>(piece));
        destinationOffset += piece;
        sourceOffset += piece;
        count -= piece;
        raise(destinationOffset);
        if (!destinationWraps && destinationOffset >= destinationLength) break;
        if (!sourceWraps && sourceOffset >= sourceLength) break;
    }
    if (destinationWraps && destinationLength > 0) destinationOffset %= destinationLength;
    return destinationOffset;
}

// Source offset and count after the source rules: wrapping brings the offset
// into range, otherwise it is clamped and the count clipped.
bool PrepareSource(int64_t sourceLength, bool sourceWraps, int64_t* sourceOffset, int64_t* count) {
    if (sourceLength <= 0) return false;
    if (*count < 0) *count = sourceLength;
    if (sourceWraps) {
        *sourceOffset %= sourceLength;
        if (*sourceOffset < 0) *sourceOffset += sourceLength;
    } else {
        if (*sourceOffset < 0) *sourceOffset = 0;
        if (*sourceOffset > sourceLength - 1) *sourceOffset = sourceLength - 1;
        if (*count > sourceLength - *sourceOffset) *count = sourceLength - *sourceOffset;
    }
    return true;
}

}  // namespace

int IBuffer::WriteBytes(int32_t mode, const void* bytes, int32_t count) {
    if (mode != 1) return BUFFER_WRONG_TYPE;
    if (count <= 0) return BUFFER_OK;
    const int64_t position = m_position < 0 ? 0 : m_position;
    const int64_t end = position + count;
    if (end > m_size) {
        if (m_kind != BUFFER_GROW || end > kInt32Max - 1024) return BUFFER_NO_ROOM;
        const int64_t doubled = static_cast<int64_t>(m_size) * 2;
        Resize(static_cast<int32_t>(doubled > end && doubled < kInt32Max - 1024 ? doubled : end));
        if (end > m_size) return BUFFER_NO_ROOM;
    }
    std::memcpy(m_data + position, bytes, static_cast<size_t>(count));
    m_position = static_cast<int32_t>(end);
    RaiseUsed(end);
    return BUFFER_OK;
}

int32_t IBuffer::Read(void* destination, int32_t elementSize, int32_t count) {
    const int64_t total = static_cast<int64_t>(elementSize) * count;
    if (destination == nullptr || total <= 0 || m_size <= 0) return 0;
    uint8_t* out = static_cast<uint8_t*>(destination);
    if (m_kind == BUFFER_WRAP) {
        if (m_position < 0) m_position = 0;
        WrapPosition();
        int64_t copied = 0;
        while (copied < total) {
            int64_t piece = total - copied;
            if (piece > m_size - m_position) piece = m_size - m_position;
            std::memcpy(out + copied, m_data + m_position, static_cast<size_t>(piece));
            copied += piece;
            m_position += static_cast<int32_t>(piece);
            WrapPosition();
        }
        return static_cast<int32_t>(total > kInt32Max ? kInt32Max : total);
    }
    if (m_position < 0) m_position = 0;
    if (m_position >= m_size) return 0;
    int64_t piece = total;
    if (piece > m_size - m_position) piece = m_size - m_position;
    std::memcpy(out, m_data + m_position, static_cast<size_t>(piece));
    m_position += static_cast<int32_t>(piece);
    return static_cast<int32_t>(piece);
}

int32_t IBuffer::Write(const void* source, int32_t elementSize, int32_t count) {
    const int64_t total = static_cast<int64_t>(elementSize) * count;
    if (m_position < 0) m_position = 0;
    if (total <= 0 || source == nullptr) {
        RaiseUsed(m_position);
        return 0;
    }
    if (m_kind == BUFFER_GROW && m_position + total > m_size) {
        if (m_position + total > kInt32Max - 1024) return 0;
        Resize(static_cast<int32_t>(m_position + total));
    }
    if (m_size <= 0) return 0;
    const uint8_t* in = static_cast<const uint8_t*>(source);
    if (m_kind == BUFFER_WRAP) {
        WrapPosition();
        int64_t copied = 0;
        while (copied < total) {
            int64_t piece = total - copied;
            if (piece > m_size - m_position) piece = m_size - m_position;
            std::memcpy(m_data + m_position, in + copied, static_cast<size_t>(piece));
            copied += piece;
            m_position += static_cast<int32_t>(piece);
            RaiseUsed(m_position);
            WrapPosition();
        }
        return static_cast<int32_t>(total > kInt32Max ? kInt32Max : total);
    }
    if (m_position >= m_size) return 0;
    int64_t piece = total;
    if (piece > m_size - m_position) piece = m_size - m_position;
    std::memcpy(m_data + m_position, in, static_cast<size_t>(piece));
    m_position += static_cast<int32_t>(piece);
    RaiseUsed(m_position);
    return static_cast<int32_t>(piece);
}

int32_t IBuffer_CopyFromMemory(IBuffer* buffer, const void* source, int32_t sourceLength, int32_t sourceOffset,
                               int32_t count, int32_t destinationOffset, bool mayGrow, bool destinationWraps,
                               bool sourceWraps) {
    if (buffer == nullptr || source == nullptr || sourceLength <= 0) return -1;
    int64_t from = sourceOffset;
    int64_t length = count;
    if (!PrepareSource(sourceLength, sourceWraps, &from, &length)) return -1;
    int64_t to = destinationOffset < 0 ? 0 : destinationOffset;
    if (mayGrow && buffer->m_kind == BUFFER_GROW && to + length > buffer->m_size) {
        if (to + length > kInt32Max - 1024) return -1;
        buffer->Resize(static_cast<int32_t>(to + length));
    }
    if (buffer->m_size <= 0) return -1;
    if (destinationWraps) {
        to = destinationOffset % buffer->m_size;
        if (to < 0) to += buffer->m_size;
    } else if (to >= buffer->m_size) {
        return -1;
    }
    const int64_t end = CopyPieces(buffer->m_data, buffer->m_size, to, destinationWraps,
                                   static_cast<const uint8_t*>(source), sourceLength, from, sourceWraps, length,
                                   [buffer](int64_t pieceEnd) { buffer->RaiseUsed(pieceEnd); });
    return static_cast<int32_t>(end);
}

int32_t IBuffer_CopyMemory(void* destination, int32_t destinationLength, const void* source, int32_t sourceLength,
                           int32_t sourceOffset, int32_t count, int32_t destinationOffset, bool destinationWraps,
                           bool sourceWraps) {
    if (destination == nullptr || destinationLength <= 0) return -1;
    int64_t from = sourceOffset;
    int64_t length = count;
    if (source == nullptr || !PrepareSource(sourceLength, sourceWraps, &from, &length)) return -1;
    int64_t to = destinationOffset < 0 ? 0 : destinationOffset;
    if (destinationWraps) {
        to = destinationOffset % destinationLength;
        if (to < 0) to += destinationLength;
    } else if (to >= destinationLength) {
        return -1;
    }
    const int64_t end = CopyPieces(static_cast<uint8_t*>(destination), destinationLength, to, destinationWraps,
                                   static_cast<const uint8_t*>(source), sourceLength, from, sourceWraps, length,
                                   [](int64_t) {});
    return static_cast<int32_t>(end);
}

void IBuffer::CopyTo(int32_t sourceOffset, int32_t count, IBuffer* destination, int32_t destinationOffset) {
    if (destination == nullptr) return;
    const int32_t start = sourceOffset < m_usedSize ? (sourceOffset < 0 ? 0 : sourceOffset) : m_usedSize;
    const int32_t available = m_usedSize - start;
    if (count >= 0 && (count < available ? count : available) == 0) return;
    if (count < 0 && available == 0 && m_size == 0) return;
    const bool mayGrow = destination->m_kind == BUFFER_GROW || destination->m_size == 0;
    IBuffer_CopyFromMemory(destination, m_data, m_size, sourceOffset, count, destinationOffset, mayGrow,
                           destination->m_kind == BUFFER_WRAP, m_kind == BUFFER_WRAP);
}

void IBuffer::Fill(int32_t offset, int32_t count, int32_t type, const RValue* value, int32_t valueLength,
                   bool zeroPadding) {
    if (m_size <= 0 || type < BUFFER_U8 || type > BUFFER_TEXT) return;
    BufferEncoded encoded;
    if (!Buffer_EncodeValue(type, value, &encoded)) return;
    int64_t length = encoded.length;
    if (valueLength > 0 && valueLength < length) length = valueLength;
    int64_t total = count < 0 ? m_size : count;
    int64_t at = offset;
    const bool wraps = m_kind == BUFFER_WRAP;
    if (wraps) {
        at %= m_size;
        if (at < 0) at += m_size;
    } else {
        if (at < 0 || at >= m_size) return;
        if (total > m_size - at) total = m_size - at;
    }
    // Offsets below are relative to the range start; stores wrap for wrap buffers.
    auto store = [&](int64_t rel, const uint8_t* bytes, int64_t n) {
        int64_t where = at + rel;
        for (int64_t i = 0; i < n; ++i, ++where) {
            if (where >= m_size) where %= m_size;
            m_data[where] = bytes != nullptr ? bytes[i] : 0;
        }
        const int64_t end = at + rel + n;
        RaiseUsed(wraps && end > m_size ? m_size : end);
    };
    auto pad = [&](int64_t rel, int64_t n) {
        if (n <= 0) return;
        if (zeroPadding) {
            store(rel, nullptr, n);
        } else {
            const int64_t end = at + rel + n;
            RaiseUsed(wraps && end > m_size ? m_size : end);
        }
    };
    int64_t rel = 0;
    while (rel < total) {
        const int64_t left = total - rel;
        if (valueLength > 0) {
            if (length <= left) {
                store(rel, encoded.bytes, length);
                rel += length;
            } else {
                pad(rel, left);
                rel = total;
            }
            continue;
        }
        const int64_t logical = at + rel;
        const int64_t next = (logical + m_alignment - 1) & ~static_cast<int64_t>(m_alignment - 1);
        if (next != logical) {
            const int64_t gap = next - logical < left ? next - logical : left;
            pad(rel, gap);
            rel += gap;
            continue;
        }
        if (length <= left && length > 0) {
            store(rel, encoded.bytes, length);
            rel += length;
        } else {
            pad(rel, left);
            rel = total;
        }
    }
}
