// CSocket: the engine's one socket object. A script socket, a server's
// listening socket and every connection a server accepts are CSockets. It
// owns its system socket, its receive and send buffers and the unfinished
// packet or WebSocket frame held between reads.
//
// Main thread (or a caller holding Socket_Mutex()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/net/packet_framing.h"
#include "engine/net/websocket_frame.h"
#include "engine/net/websocket_url.h"

enum SocketKind : int32_t { kSocketTcp = 0, kSocketUdp = 1, kSocketBluetooth = 2, kSocketWs = 6, kSocketWss = 7 };
inline bool SocketKind_IsStream(int32_t kind) { return kind == 0 || kind == 3 || kind == 6 || kind == 7; }
inline bool SocketKind_IsDatagram(int32_t kind) { return kind == 1 || kind == 4 || kind == 5; }
inline bool SocketKind_IsWebSocket(int32_t kind) { return kind == kSocketWs || kind == kSocketWss; }

// Connection states of a server's connections.
enum ConnState : int32_t { kConnNone = 0, kConnGreeted = 1, kConnConnected = 2, kConnClosed = 3, kConnUpgrade = 4 };

// Data-event message kinds of WebSocket data.
constexpr int32_t kMessageNone = 0, kMessageBinary = 1, kMessageText = 2;

// The largest receive buffer a socket grows to in one read.
constexpr size_t kSocketMaxRead = 4u * 1024u * 1024u;
// Framed packets wait for the frame's flush until this many bytes are queued.
constexpr size_t kSocketSendQueue = 64u * 1024u;
// The most bytes a connection keeps queued for a peer that does not take
// them; a send that would pass it fails (one send is always taken when
// nothing waits).
constexpr size_t kSocketSendQueueLimit = 16u * 1024u * 1024u;

class CServer;
class CTlsClient;

class CSocket {
public:
    explicit CSocket(int32_t kind);
    // An accepted connection that takes `fd` (with a 4096-byte receive buffer).
    CSocket(int32_t kind, int fd);
    ~CSocket();
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;

    // Makes the system socket when there is none. 0 or negative.
    int CreateSocket();
    void CloseSystemSocket();
    int Bind(int32_t port);

    // Sends all bytes after the queued ones without waiting: what the system
    // does not take at once stays queued and goes out as the peer reads
    // (FlushSends). The size, or -1 when the connection is broken or the
    // queue has no room for them (logged).
    int64_t Write(const void* bytes, size_t size);
    // Header and payload: size + 12 or -1. On a connected plain TCP socket
    // the framed packet is queued and goes out with the others of the frame
    // in one write (at the next flush, or at once when the queue is large).
    int64_t SendPacket(const void* payload, size_t size);
    // Hands queued bytes to the system without waiting. False when the
    // connection is broken (the queue is then dropped).
    bool FlushSends();
    // Bytes queued that the system has not taken yet.
    size_t QueuedBytes() const { return queued.size() - queuedFrom; }
    // A datagram to a host (with or without header): bytes sent, or -1 when
    // the host does not resolve, -2 on a send error, -3 on a short send.
    int64_t SendTo(const char* host, int32_t port, const void* payload, size_t size, bool header);
    // One WebSocket message: size or -1.
    int32_t SendWebSocket(const void* payload, size_t size, bool header, bool text);
    int Broadcast(int32_t port, const void* bytes, size_t size);

    // 2: exactly `size` bytes taken; 1: not there yet; 0: another amount came.
    int ReadExact(uint8_t* out, size_t size);
    // Reads and delivers a stream socket's data (to the server when given).
    // False when nothing could be read (the peer has gone) or the socket was
    // freed while its data was handled.
    bool Process(CServer* server);
    // Reads and delivers every waiting datagram.
    void ReceiveDatagrams();
    // Hands one unit to the scripts as a data event.
    void PostData(const uint8_t* data, size_t size, int32_t messageKind);

    int SetTimeouts(int32_t readMs, int32_t writeMs);
    void GetPeerName();
    void SetMulticast(bool on);
    void SyncMulticastGroups(const std::set<uint32_t>& target);

    // Connecting (socket_connect.cpp).
    int Connect(const char* address, int32_t port);
    int ConnectWrap(const char* address, int32_t port, bool handshake);
    int CheckConnect();
    // 0 failed, 1 in progress, 2 done.
    int ProcessHandshake();
    void UpdateConnection();

    int fd = -1;
    int broadcastFd = -1;
    int32_t kind = 0;
    int32_t state = kConnNone;
    bool connecting = false;
    bool openingWebSocket = false;
    bool handshakeWanted = false;
    bool handshaking = false;
    bool reliable = false;
    bool raw = false;
    bool multicast = false;
    bool webSocketOpen = false;   // a client WebSocket whose upgrade was answered
    bool tlsHandshaking = false;  // a wss:// client between its TCP connect and its upgrade
    bool peerClosed = false;      // the last read found the connection closed or broken
    CTlsClient* tls = nullptr;    // the TLS layer of a wss:// client
    int32_t handshakeStep = 0;
    int64_t handshakeStart = 0;
    int64_t connectStart = 0;
    int64_t acceptedUs = 0;  // a server's connection: when it was accepted
    bool hasReceiveBuffer = false;
    std::vector<uint8_t> receive;
    std::vector<uint8_t> send;
    std::vector<uint8_t> framedPacket;  // a WebSocket send's packet with its header, kept for its storage
    std::vector<uint8_t> queued;  // bytes accepted for sending, from queuedFrom on
    size_t queuedFrom = 0;
    CPacketStream packets;
    CWsDecoder frames;
    std::vector<uint8_t> message;  // the last whole WebSocket message, for ReadExact
    bool messageReady = false;
    int32_t id = 0;
    std::string addressText;
    int32_t port = 0;
    int32_t otherPort = 0;
    int32_t readTimeout = 120;
    int32_t writeTimeout = 120;
    std::string webSocketProtocol;
    WebSocketUrl url;
    std::string webSocketKey;
    CServer* owner = nullptr;
    std::set<uint32_t> joined;

private:
    // One system send (TLS when the socket has it): bytes taken, kNetWouldBlock or -1.
    int64_t SendSome(const void* bytes, size_t size);
    // Whether `size` more bytes may be queued; logs the refusal when not.
    bool QueueTakes(size_t size);
    // Waits while the peer keeps taking the queued bytes, at most the write
    // timeout for each step (closing).
    void DrainSends();
    // Reads what is readable into `receive`; bytes read, 0 when nothing.
    size_t ReadAvailable();
    // Decodes WebSocket frames of the bytes read and delivers each message's units.
    bool DeliverFrames(CServer* server, const uint8_t* bytes, size_t size);
    // Delivers one unit; false when the socket was freed meanwhile.
    bool Deliver(CServer* server, const uint8_t* data, size_t size, int32_t messageKind);
    // Reads the upgrade answer of a client WebSocket: 1 open, 0 waiting, -1 failed.
    int ReadUpgradeAnswer();
    // Starts TLS on a connected wss:// client; false when it cannot.
    bool StartTls();
    friend class CServer;
};

// "-networkdebug": "label" and a hex dump of the bytes to the debug console.
void Socket_HexDump(const char* label, const uint8_t* bytes, size_t size);
