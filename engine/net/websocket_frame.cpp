// WebSocket frame building and decoding, and the opening handshake texts.
#include "engine/net/websocket_frame.h"

#include <cstring>

#include "engine/io/base64.h"
#include "engine/io/sha1.h"

// Builds single WebSocket frames, decodes a received byte stream into events, and makes and checks
// the texts of the opening handshake. The handshake comes first: the server parses the request and
// answers with a value derived from the client's key, and the client derives the same value to
// check the answer. After that, received bytes go into the decoder through Append, and Next is
// called until it reports None. The decoder keeps partial frames and unfinished fragmented
// messages between calls.
void Ws_BuildFrame(std::vector<uint8_t>* out, const void* payload, size_t size, bool text, bool masked,
                   uint32_t maskKey, uint8_t opcode) {
    // Zero means "choose by the text flag", giving 1 for text or 2 for binary. Control frames such
    // as ping (9) or close (8) pass their opcode explicitly.
    const uint8_t op = opcode != 0 ? opcode : (text ? 1 : 2);
    out->push_back(static_cast<uint8_t>(0x80 | op));
    const uint8_t maskBit = masked ? 0x80 : 0;
    // The length takes the shortest of three forms, high byte first: 125 is one byte, 300 becomes
    // 126, 1, 44, and 65,536 becomes 127 and eight bytes.
    if (size <= 125) {
        out->push_back(static_cast<uint8_t>(maskBit | size));
    } else if (size < 65536) {
        out->push_back(maskBit | 126);
        out->push_back(static_cast<uint8_t>(size >> 8));
        out->push_back(static_cast<uint8_t>(size));
    } else {
        out->push_back(maskBit | 127);
        // Widened to 64 bits first, because shifting a 32-bit size_t by 56 would be undefined.
        for (int shift = 56; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(uint64_t{size} >> shift));
    }
    const auto* bytes = static_cast<const uint8_t*>(payload);
    if (!masked) {
        if (size > 0) out->insert(out->end(), bytes, bytes + size);
        return;
    }
    // The key goes out low byte first and the payload is XORed in that same order, which is all
    // the receiver relies on. 0x04030201 is sent as 1, 2, 3, 4.
    const uint8_t key[4] = {static_cast<uint8_t>(maskKey), static_cast<uint8_t>(maskKey >> 8),
                            static_cast<uint8_t>(maskKey >> 16), static_cast<uint8_t>(maskKey >> 24)};
    out->insert(out->end(), key, key + 4);
    for (size_t i = 0; i < size; ++i) out->push_back(bytes[i] ^ key[i & 3]);
}

// Bytes already decoded are erased here rather than in Next, so taking many small frames from one
// receive only moves an offset. After a framing error, input is ignored until Clear.
void CWsDecoder::Append(const uint8_t* bytes, size_t size) {
    if (m_failed) return;
    if (m_read > 0) {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_read));
        m_read = 0;
    }
    if (size > 0) m_bytes.insert(m_bytes.end(), bytes, bytes + size);
}

void CWsDecoder::Clear() {
    m_bytes.clear();
    m_read = 0;
    m_message.clear();
    m_failed = false;
}

// Fragments and pongs are consumed inside the loop without returning. A frame that is not complete
// consumes nothing, so its header is simply read again once more bytes have come.
WsEvent CWsDecoder::Next() {
    for (;;) {
        WsEvent event;
        if (m_failed) return event;
        const uint8_t* p = m_bytes.data() + m_read;
        const size_t left = m_bytes.size() - m_read;
        if (left < 2) return event;
        const uint8_t first = p[0];
        const int opcode = first & 0x0F;
        const bool fin = (first & 0x80) != 0;
        const bool masked = (p[1] & 0x80) != 0;
        // Values up to 125 are the length itself; 126 and 127 announce a 16-bit or 64-bit length
        // after it. The bytes 126, 1, 44 give 300.
        uint64_t length = p[1] & 0x7F;
        size_t header = 2;
        if (length == 126) {
            if (left < 4) return event;
            length = static_cast<uint64_t>(p[2]) << 8 | p[3];
            header = 4;
        } else if (length == 127) {
            if (left < 10) return event;
            length = 0;
            for (int i = 0; i < 8; ++i) length = length << 8 | p[2 + i];
            header = 10;
        }
        // Checked before the payload has arrived, so an oversized claim is refused without
        // buffering it. The first test also keeps the sum in the second from wrapping.
        if (length > kWsMaxMessage || m_message.size() + length > kWsMaxMessage) {
            event.kind = WsEventKind::Error;
            event.opcode = -1;
            event.firstByte = first;
            event.bytesLeft = left;
            event.frameLength = length;
            Clear();
            // Has to follow Clear, which resets this flag.
            m_failed = true;
            return event;
        }
        const size_t keyAt = header;
        if (masked) header += 4;
        if (left < header + length) return event;
        // The payload is copied out, so the event's data pointer does not depend on m_bytes, which
        // Close and Append change. Fragments are gathered in m_message instead, so a ping arriving
        // between two of them leaves the joined part intact.
        m_frame.assign(p + header, p + header + length);
        if (masked) {
            for (size_t i = 0; i < m_frame.size(); ++i) m_frame[i] ^= p[keyAt + (i & 3)];
        }
        m_read += header + static_cast<size_t>(length);
        switch (opcode) {
            case 0:
            case 1:
            case 2: {
                // A continuation frame has opcode 0 and no type of its own, so the type of the
                // first fragment is kept for the whole message.
                if (opcode != 0) m_text = opcode == 1;
                if (fin && opcode != 0) {
                    event.kind = WsEventKind::Message;
                    event.text = m_text;
                    event.data = m_frame.data();
                    event.size = m_frame.size();
                    return event;
                }
                // A new first fragment discards whatever an unfinished message had gathered.
                if (opcode != 0) m_message.clear();
                m_message.insert(m_message.end(), m_frame.begin(), m_frame.end());
                if (!fin) continue;
                // The swap puts the joined message in m_frame, so the returned pointer survives
                // clearing m_message. "Hel" as an unfinished text frame and "lo" as a final
                // continuation come out as one text message "Hello".
                m_frame.swap(m_message);
                m_message.clear();
                event.kind = WsEventKind::Message;
                event.text = m_text;
                event.data = m_frame.data();
                event.size = m_frame.size();
                return event;
            }
            case 8:
                event.kind = WsEventKind::Close;
                // The code is sent high byte first: 3, 232 gives 1000. A shorter payload leaves it
                // at -1.
                if (m_frame.size() >= 2) event.closeCode = m_frame[0] << 8 | m_frame[1];
                m_bytes.clear();
                m_read = 0;
                return event;
            case 9:
                event.kind = WsEventKind::Ping;
                event.data = m_frame.data();
                event.size = m_frame.size();
                return event;
            case 10:
                // Pongs need no reaction, so decoding goes on with the next frame.
                continue;
            default:
                event.kind = WsEventKind::Error;
                event.opcode = opcode;
                event.firstByte = first;
                // Measured before this frame was consumed, so the count includes the offending
                // frame itself.
                event.bytesLeft = left;
                event.frameLength = length;
                m_bytes.clear();
                m_read = 0;
                m_failed = true;
                return event;
        }
    }
}

// The key is used as the text that was sent, without decoding its Base64. The protocol's fixed
// GUID is appended, and the 20-byte SHA-1 digest is encoded into 28 characters.
std::string Ws_AcceptValue(const std::string& key) {
    const std::string text = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    SHA1Context context;
    SHA1_Reset(&context);
    SHA1_Input(&context, text.data(), text.size());
    SHA1_Result(&context);
    uint8_t digest[20];
    for (int i = 0; i < 5; ++i) {
        // The digest comes as five 32-bit words and is written out high byte first, as SHA-1
        // defines it, whatever the byte order of the machine.
        for (int b = 0; b < 4; ++b) digest[i * 4 + b] = static_cast<uint8_t>(context.digest[i] >> (24 - 8 * b));
    }
    char out[64] = {};
    Base64_Encode(digest, sizeof digest, out, sizeof out);
    return out;
}

namespace {

// One header line's name and value (the value taken two bytes after the colon).
struct HeaderLine {
    std::string name, value;
};

// Accepts CR LF, a lone CR or a lone LF as a line end. Lines without a colon, such as a usual
// request line or the blank last one, yield no entry.
std::vector<HeaderLine> SplitLines(const char* p, const char* end) {
    std::vector<HeaderLine> lines;
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
        const char* colon = static_cast<const char*>(std::memchr(p, ':', static_cast<size_t>(lineEnd - p)));
        if (colon != nullptr) {
            // Clamped to the line end, so a colon as the last character gives an empty value
            // instead of reading into the next line.
            const char* value = colon + 2 <= lineEnd ? colon + 2 : lineEnd;
            lines.push_back({std::string(p, colon), std::string(value, lineEnd)});
        }
        p = lineEnd;
        if (p < end && *p == '\r') ++p;
        if (p < end && *p == '\n') ++p;
    }
    return lines;
}

}  // namespace

bool Ws_ParseUpgradeRequest(const uint8_t* bytes, size_t size, std::string* key, std::string* reason) {
    const char* text = reinterpret_cast<const char*>(bytes);
    // The size test comes first so that the comparison stays inside the received bytes.
    if (size < 4 || std::memcmp(text, "GET", 3) != 0) {
        *reason = "first packet isn't a HTTP request";
        return false;
    }
    bool haveUpgrade = false, haveConnection = false, haveKey = false;
    for (const HeaderLine& line : SplitLines(text, text + size)) {
        if (line.name == "Upgrade") {
            if (line.value.compare(0, 9, "websocket") != 0) {
                *reason = "'Upgrade' is not 'websocket'";
                return false;
            }
            haveUpgrade = true;
        } else if (line.name == "Connection") {
            // Searched rather than compared, since the header may be a list such as "keep-alive,
            // Upgrade".
            if (line.value.find("Upgrade") == std::string::npos) {
                *reason = "'Connection' does not contain 'Upgrade'";
                return false;
            }
            haveConnection = true;
        } else if (line.name == "Sec-WebSocket-Key") {
            *key = line.value;
            haveKey = true;
        }
    }
    // With several headers missing, only one is named: the key first, then Connection, then
    // Upgrade. The key may already have been stored when the result is false.
    if (!haveKey) *reason = "'Sec-WebSocket-Key' was not sent";
    else if (!haveConnection) *reason = "'Connection' was not sent";
    else if (!haveUpgrade) *reason = "'Upgrade' was not sent";
    return haveKey && haveConnection && haveUpgrade;
}

std::string Ws_UpgradeAnswer(const std::string& key) {
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
           Ws_AcceptValue(key) + "\r\n\r\n";
}

// The caller has to keep the key, because Ws_CheckUpgradeAnswer needs it to verify the reply. The
// protocol line is left out when no protocol is given, and an empty line ends the request.
std::string Ws_UpgradeRequest(const std::string& host, int32_t port, const std::string& path, const std::string& key,
                              const std::string& protocol) {
    std::string request = "GET " + path + " HTTP/1.1\r\nHost: " + host + ":" + std::to_string(port) +
                          "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
                          "\r\nSec-WebSocket-Version: 13\r\n";
    if (!protocol.empty()) request += "Sec-WebSocket-Protocol: " + protocol + "\r\n";
    return request + "\r\n";
}

int Ws_CheckUpgradeAnswer(const uint8_t* bytes, size_t size, const std::string& key, size_t* consumed) {
    const char* text = reinterpret_cast<const char*>(bytes);
    const char* end = nullptr;
    // Written as i + 4 <= size because size - 4 would wrap for fewer than four bytes.
    for (size_t i = 0; i + 4 <= size; ++i) {
        if (std::memcmp(text + i, "\r\n\r\n", 4) == 0) {
            end = text + i + 4;
            break;
        }
    }
    // Without the blank line the answer is still incomplete, but past 16,384 bytes it is refused
    // so that a peer cannot keep the caller gathering headers without end.
    if (end == nullptr) return size > 16384 ? -1 : 0;
    *consumed = static_cast<size_t>(end - text);
    // By now *consumed is set, even if the answer is refused. Bytes beyond it are already
    // WebSocket frames and belong to the decoder.
    if (*consumed < 12 || std::memcmp(text, "HTTP/1.1 101", 12) != 0) return -1;
    const std::string expected = Ws_AcceptValue(key);
    for (const HeaderLine& line : SplitLines(text, end)) {
        std::string name = line.name;
        // Header names are case-insensitive in HTTP, so they are lowered before the comparison.
        for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        // The first such header decides the result; an answer without one is refused below.
        if (name == "sec-websocket-accept") return line.value == expected ? 1 : -1;
    }
    return -1;
}
