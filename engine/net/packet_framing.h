// The engine's packet framing: a 12-byte little-endian header (magic
// 0xDEADC0DE, header size 12, payload size) before every payload of a
// non-raw socket, and the reader that takes whole units out of received
// bytes, keeping an unfinished packet until the rest arrives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint32_t kPacketMagic = 0xDEADC0DE;
constexpr uint32_t kDebugPacketMagic = 0xBE11C0DE;
constexpr uint32_t kPacketHeaderSize = 12;
// The largest payload a peer may announce; a larger one is malformed data.
constexpr uint64_t kPacketMaxPayload = 16u * 1024u * 1024u;

uint32_t Packet_ReadU32(const uint8_t* bytes);
void Packet_WriteU32(uint8_t* bytes, uint32_t value);
// Header then payload appended to `out`.
void Packet_Frame(std::vector<uint8_t>* out, const void* payload, size_t size);

// How the bytes of one socket are cut into units.
struct PacketRules {
    bool stream = true;          // a stream kind (else datagrams)
    bool raw = false;            // no header: every read is one unit
    bool handshakeReply = false;  // a server connection awaiting the 16-byte reply
};

// Received bytes of one stream and the units taken from them.
class CPacketStream {
public:
    void Append(const uint8_t* bytes, size_t size);
    // The next unit (valid until the next call). False when no whole unit is
    // left: an incomplete packet stays for the next Append; malformed bytes
    // are dropped and *malformed set.
    bool Next(const PacketRules& rules, const uint8_t** unit, size_t* size, bool* malformed);
    size_t Pending() const { return m_bytes.size() - m_read; }
    void Clear();

private:
    std::vector<uint8_t> m_bytes;
    size_t m_read = 0;
};

// The unit of one datagram: the payload when it begins with a whole packet
// header and holds the whole payload, else the whole datagram.
void Packet_DatagramUnit(const uint8_t* bytes, size_t size, const uint8_t** unit, size_t* unitSize);
