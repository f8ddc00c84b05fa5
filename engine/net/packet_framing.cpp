// Packet header writing and the unit reader of received bytes.
#include "engine/net/packet_framing.h"

#include <cstring>

// Builds packet headers byte by byte in little-endian order and cuts received bytes back into
// units. For sending, Packet_Frame appends a header and payload to the caller's buffer, so several
// packets can share one buffer. For a stream, Append collects bytes and Next is called until it
// returns false, because one read may hold several packets or part of one. Packet_DatagramUnit
// needs no such state, as a datagram arrives whole.
uint32_t Packet_ReadU32(const uint8_t* b) {
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

void Packet_WriteU32(uint8_t* b, uint32_t value) {
    b[0] = static_cast<uint8_t>(value);
    b[1] = static_cast<uint8_t>(value >> 8);
    b[2] = static_cast<uint8_t>(value >> 16);
    b[3] = static_cast<uint8_t>(value >> 24);
}

void Packet_Frame(std::vector<uint8_t>* out, const void* payload, size_t size) {
    const size_t start = out->size();
    out->resize(start + kPacketHeaderSize + size);
    // Taken after the resize, which may move the storage. A 5-byte payload grows the buffer by 17
    // bytes, and earlier packets stay in front.
    uint8_t* p = out->data() + start;
    Packet_WriteU32(p, kPacketMagic);
    Packet_WriteU32(p + 4, kPacketHeaderSize);
    Packet_WriteU32(p + 8, static_cast<uint32_t>(size));
    if (size > 0) std::memcpy(p + kPacketHeaderSize, payload, size);
}

void CPacketStream::Append(const uint8_t* bytes, size_t size) {
    // Drops bytes that were already handed out, so a fully read buffer does not keep growing.
    if (m_read > 0 && m_read == m_bytes.size()) Clear();
    if (size > 0) m_bytes.insert(m_bytes.end(), bytes, bytes + size);
}

void CPacketStream::Clear() {
    m_bytes.clear();
    m_read = 0;
}

bool CPacketStream::Next(const PacketRules& rules, const uint8_t** unit, size_t* size, bool* malformed) {
    *malformed = false;
    const uint8_t* p = m_bytes.data() + m_read;
    const size_t left = m_bytes.size() - m_read;
    // Moves the read position past the header and unit together; the bytes stay in place, so the
    // returned pointer remains valid.
    auto take = [&](size_t offset, size_t length) {
        *unit = p + offset;
        *size = length;
        m_read += offset + length;
        return true;
    };
    auto keep = [&] {
        // Move the unfinished bytes to the front for the next append.
        if (m_read > 0) {
            m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_read));
            m_read = 0;
        }
        return false;
    };
    if (left == 0) {
        Clear();
        return false;
    }
    // The reply has no packet header, so this test must come before the magic number is looked at.
    if (rules.handshakeReply) return left < 16 ? keep() : take(0, 16);
    if (rules.raw && rules.stream) return take(0, left);
    if (left >= kPacketHeaderSize) {
        const uint32_t magic = Packet_ReadU32(p);
        const uint32_t second = Packet_ReadU32(p + 4);
        const uint64_t third = Packet_ReadU32(p + 8);
        if (magic == kPacketMagic && second == kPacketHeaderSize && third <= kPacketMaxPayload) {
            // With a payload size of 100, 112 bytes must be present. If only 60 are, a stream
            // falls through to keep() and waits.
            if (left >= third + kPacketHeaderSize) return take(kPacketHeaderSize, static_cast<size_t>(third));
        } else if (magic == kDebugPacketMagic && second == 44 && third >= 16 && third <= kPacketMaxPayload) {
            // Here the third word counts the header too, and the unit is handed out with its
            // header.
            if (left >= third) return take(0, static_cast<size_t>(third));
        } else if (rules.stream) {
            *malformed = true;
            Clear();
            return false;
        } else {
            return take(0, left);
        }
    }
    // Datagram rules never wait for more bytes: what is left becomes one unit.
    if (!rules.stream) return take(0, left);
    return keep();
}

void Packet_DatagramUnit(const uint8_t* bytes, size_t size, const uint8_t** unit, size_t* unitSize) {
    *unit = bytes;
    *unitSize = size;
    if (size < kPacketHeaderSize) return;
    if (Packet_ReadU32(bytes) != kPacketMagic || Packet_ReadU32(bytes + 4) != kPacketHeaderSize) return;
    // Held in 64 bits so that adding the header size cannot wrap. An announced 0xFFFFFFFF would
    // otherwise become 11 and pass the size test.
    const uint64_t payload = Packet_ReadU32(bytes + 8);
    if (payload + kPacketHeaderSize > size) return;
    *unit = bytes + kPacketHeaderSize;
    *unitSize = static_cast<size_t>(payload);
}
