// WebSocket (RFC 6455) frames: building one final frame, decoding received
// frames into whole messages (fragments joined, pings answered by the
// caller), and the upgrade request and answer of the opening handshake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The largest frame payload and joined message accepted from a peer.
constexpr uint64_t kWsMaxMessage = 16u * 1024u * 1024u;

// Appends one final frame (text or binary; masked with `maskKey` when masked).
void Ws_BuildFrame(std::vector<uint8_t>* out, const void* payload, size_t size, bool text, bool masked,
                   uint32_t maskKey, uint8_t opcode = 0);

enum class WsEventKind { None, Message, Ping, Close, Error };

struct WsEvent {
    WsEventKind kind = WsEventKind::None;
    bool text = false;         // Message: a text message
    int32_t closeCode = -1;    // Close: the status code, -1 when none
    int32_t opcode = 0;        // Error: the unknown opcode (-1: a length over the limit)
    uint8_t firstByte = 0;     // Error: the frame's first byte
    size_t bytesLeft = 0;      // Error: bytes left when it was found
    uint64_t frameLength = 0;  // Error: the payload length the frame claims
    const uint8_t* data = nullptr;  // Message / Ping payload, valid until the next call
    size_t size = 0;
};

// Received bytes of one WebSocket connection.
class CWsDecoder {
public:
    void Append(const uint8_t* bytes, size_t size);
    // The next event. None: more bytes are needed. Close and Error drop the
    // bytes still held; after an Error the stream has lost its frame
    // boundaries, so nothing more is decoded (the connection is to be closed).
    WsEvent Next();
    // Forgets everything held, a framing error too.
    void Clear();
    // Bytes held that have not been decoded yet.
    size_t Held() const { return m_bytes.size() - m_read; }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_read = 0;
    std::vector<uint8_t> m_message;  // fragments joined so far
    std::vector<uint8_t> m_frame;    // the current frame's unmasked payload
    bool m_text = false;
    bool m_failed = false;
};

// The Sec-WebSocket-Accept value of a key (28 characters).
std::string Ws_AcceptValue(const std::string& key);

// Checks a server's upgrade request; true with the key, else false with the
// reason ("first packet isn't a HTTP request", "'Upgrade' is not
// 'websocket'", ...).
bool Ws_ParseUpgradeRequest(const uint8_t* bytes, size_t size, std::string* key, std::string* reason);
std::string Ws_UpgradeAnswer(const std::string& key);
// The client's upgrade request.
std::string Ws_UpgradeRequest(const std::string& host, int32_t port, const std::string& path, const std::string& key,
                              const std::string& protocol);
// The server's answer to a client: 1 accepted (*consumed: its length), 0
// incomplete, -1 refused.
int Ws_CheckUpgradeAnswer(const uint8_t* bytes, size_t size, const std::string& key, size_t* consumed);
