// CServer: a listening endpoint. A stream server accepts connections (each a
// CSocket in a slot of its own), greets them with the handshake unless it is
// raw, limits their number, reads them and reports connects, data and
// disconnects; a datagram server delivers each datagram as data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CSocket;

// The 18-byte greeting, the 16-byte reply, the 12-byte answer and the refusal.
extern const uint8_t kHandshakeGreeting[18];
constexpr uint32_t kHandshakeCheck1 = 0xCAFEF00D, kHandshakeCheck2 = 0x0BADBEEF;
constexpr uint32_t kHandshakeCheck3 = 0xFACE0FF5, kHandshakeCheck4 = 0xC0DEF1A7;
extern const char kHandshakeRefusal[6];
constexpr int32_t kServerMaxClients = 1014;
// A connection that has not finished its handshake (the WebSocket upgrade, the
// reply to the greeting) this long after it was accepted is closed, so that
// connections that never speak cannot hold every place of a server.
constexpr int64_t kServerHandshakeTimeoutUs = 5000000;

class CServer {
public:
    explicit CServer(bool raw) : raw(raw) {}
    ~CServer() { Release(); }
    CServer(const CServer&) = delete;
    CServer& operator=(const CServer&) = delete;

    int Start(int32_t kind, int32_t port, int32_t maxClients);
    void Process();
    // One unit from a connection (or a datagram); false when the connection was freed.
    bool HandleData(CSocket* connection, const uint8_t* data, size_t size, int32_t messageKind);
    bool RemoveClient(CSocket* connection);
    bool HasClient(const CSocket* connection) const;
    void Release();
    void SetId(int32_t newId);

    CSocket* listener = nullptr;
    std::vector<CSocket*> clients;  // live connections (not owned: their slots own them)
    int32_t id = 0;
    bool raw = false;
    int32_t kind = 0;
    int32_t maxClients = kServerMaxClients;
    int32_t clientCount = 0;

private:
    void AcceptOne();
    void Refuse(CSocket* connection);
    void Disconnect(CSocket* connection);
    bool UpgradeWebSocket(CSocket* connection, const uint8_t* data, size_t size);
    void ReceiveDatagrams();
    // Closes the connections whose handshake has run past its time.
    void CloseUnfinishedHandshakes();
};
