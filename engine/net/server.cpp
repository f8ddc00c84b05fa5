// CServer: accepting, greeting, reading and closing connections, and the
// datagrams of a datagram server.
#include "engine/net/server.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/console.h"
#include "engine/core/timing.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "platform/net/net_socket.h"

// Runs a listening endpoint one pass at a time. For a stream server, Process polls the listener
// and the connections together, accepts newcomers, reads what is ready and then closes overdue
// handshakes; for a datagram server it drains the one socket. Received bytes come back from
// CSocket::Process into HandleData, where the connection's state decides whether they are an
// upgrade request, a handshake reply or data to post. An accepted socket belongs to its slot, so
// it is taken off the client list first and then freed through Socket_FreeSocket. A false result
// on that path can mean the socket no longer exists.
const uint8_t kHandshakeGreeting[18] = {'V', 'A', 'N', 'T', 'O', 'R', ':', 'N', 'E',
                                        'T', '-', 'H', 'E', 'L', 'L', 'O', '!', 0};
const char kHandshakeRefusal[6] = {'Q', 'X', ':', 'B', 'Y', 'E'};

int CServer::Start(int32_t serverKind, int32_t port, int32_t maximum) {
    maxClients = maximum;
    kind = serverKind;
    // Tested before the old listener is deleted, so a refused kind leaves that listener in place.
    if (kind == kSocketBluetooth || kind >= 8 || kind < 0) return -1;
    delete listener;
    listener = new CSocket(kind);
    listener->CreateSocket();
    // The descriptor is tested rather than CreateSocket's result, so a failure to set the timeouts
    // alone does not stop the server.
    if (listener->fd < 0) {
        DebugConsole->Output("Error: Can't open main server socket\n");
        delete listener;
        listener = nullptr;
        return -1;
    }
    int rc = listener->Bind(port);
    if (rc != 0) {
        DebugConsole->Output("cannot bind port ");
    } else if (SocketKind_IsStream(kind) && (rc = NetSock_Listen(listener->fd, 5)) != 0) {
        DebugConsole->Output("cannot listen on selected port");
    }
    if (rc != 0) {
        delete listener;
        listener = nullptr;
        // Callers get a negative code on every failure: a positive rc becomes -1.
        return rc < 0 ? rc : -1;
    }
    listener->port = port;
    // Datagrams are posted under the listener's own id, so it has to follow the server's; SetId
    // keeps the two equal later on.
    listener->id = id;
    clients.clear();
    return 0;
}

void CServer::SetId(int32_t newId) {
    id = newId;
    if (listener != nullptr) listener->id = newId;
}

void CServer::Release() {
    delete listener;
    listener = nullptr;
    clients.clear();
}

bool CServer::HasClient(const CSocket* connection) const {
    return std::find(clients.begin(), clients.end(), connection) != clients.end();
}

// Only takes the connection off the list and frees nothing. The count drops only when the entry
// was found, so a second call for the same connection returns false and changes nothing.
bool CServer::RemoveClient(CSocket* connection) {
    auto it = std::find(clients.begin(), clients.end(), connection);
    if (it == clients.end()) return false;
    clients.erase(it);
    --clientCount;
    return true;
}

// The connection has no slot yet, so it is deleted directly. If the peer is slow to take the
// refusal, the destructor still tries to drain it before closing.
void CServer::Refuse(CSocket* connection) {
    connection->GetPeerName();
    DebugConsole->Output("Client Refused: %s\n", connection->addressText.c_str());
    if (connection->Write(kHandshakeRefusal, sizeof kHandshakeRefusal) != sizeof kHandshakeRefusal) {
        DebugConsole->Output("send error");
    }
    delete connection;
}

void CServer::AcceptOne() {
    NetAddress peer;
    const int fd = NetSock_Accept(listener->fd, &peer);
    if (fd < 0) return;  // a failed accept makes no connection
    auto* connection = new CSocket(kind, fd);
    connection->owner = this;
    connection->raw = raw;
    connection->acceptedUs = Timing_GetTimeUs();
    // The limit counts connections that are still in their handshake, and it is tested first so
    // that a full server takes no slot.
    if (clientCount >= maxClients) {
        Refuse(connection);
        return;
    }
    const int32_t slotId = Socket_AllocSlot();
    if (slotId < 0) {
        Refuse(connection);
        return;
    }
    SocketSlot* slot = Socket_Slot(slotId);
    slot->acceptedClient = true;
    // From here the slot holds the connection, so it must go through Socket_FreeSocket and no
    // longer through Refuse.
    slot->socket = connection;
    connection->id = slotId;
    ++clientCount;
    clients.push_back(connection);
    connection->GetPeerName();
    DebugConsole->Output("Client(%d) Connected: %s\n", slotId, connection->addressText.c_str());
    // The port is the local one that was listened on; GetPeerName has put the peer's in otherPort.
    connection->port = listener->port;
    // Nothing is sent to a WebSocket peer yet: the greeting has to wait until its upgrade request
    // has been answered.
    if (kind == kSocketWs) {
        connection->state = kConnUpgrade;
    } else if (!raw) {
        connection->state = kConnGreeted;
        if (connection->Write(kHandshakeGreeting, sizeof kHandshakeGreeting) != sizeof kHandshakeGreeting) {
            // The peer is already gone: the connection is dropped at once.
            DebugConsole->Output("send error");
            RemoveClient(connection);
            Socket_FreeSocket(connection);
        }
    } else {
        connection->state = kConnConnected;
        Network_PostConnectEvent(id, slotId, connection->port, connection->otherPort, connection->addressText.c_str(),
                                 true);
    }
}

void CServer::Disconnect(CSocket* connection) {
    // State, ports and address are copied first, because the event is posted after the socket has
    // been freed. The old state tells whether the connection had got past the greeting; one that
    // had not gets no disconnect event.
    const int32_t previous = connection->state;
    DebugConsole->Output("Client(%d) Disconnected: %s\n", connection->id, connection->addressText.c_str());
    const int32_t port = connection->port, otherPort = connection->otherPort;
    const std::string ip = connection->addressText;
    RemoveClient(connection);
    connection->CloseSystemSocket();
    connection->state = kConnClosed;
    const int32_t freed = Socket_FreeSocket(connection);
    if (previous > kConnGreeted && freed >= 0) Network_PostConnectEvent(id, freed, port, otherPort, ip.c_str(), false);
}

void CServer::Process() {
    if (listener == nullptr) return;
    if (!SocketKind_IsStream(kind)) {
        ReceiveDatagrams();
        return;
    }
    SocketLock hold(Socket_Mutex());
    // One readiness test for the listening socket and every connection.
    const std::vector<CSocket*> snapshot = clients;
    // Entry 0 is the listener and connection i sits at i + 1: with three connections there are
    // four entries, and the last connection is readable[3].
    std::vector<int> fds(snapshot.size() + 1);
    fds[0] = listener->fd;
    for (size_t i = 0; i < snapshot.size(); ++i) fds[i + 1] = snapshot[i]->fd;
    std::unique_ptr<bool[]> readable(new bool[fds.size()]());
    if (!NetSock_PollReadable(fds.data(), fds.size(), readable.get())) {
        // Silent connections make nothing readable, so their time limit must be checked on this
        // path too.
        CloseUnfinishedHandshakes();
        return;
    }
    if (readable[0]) {
        // At most 64 accepts a pass. An unchanged count can mean a failed accept or a refused
        // peer, so the listener is asked again before the loop ends, and peers queued behind a
        // refused one still get their turn.
        for (int guard = 0; guard < 64; ++guard) {
            const int32_t before = clientCount;
            AcceptOne();
            if (clientCount == before && !NetSock_Readable(listener->fd)) break;
        }
    }
    // Connections may be freed while they are read: the snapshot is checked.
    for (size_t i = 0; i < snapshot.size(); ++i) {
        CSocket* connection = snapshot[i];
        // HasClient compares pointers without following them, so it must come before fd is read.
        if (!readable[i + 1] || !HasClient(connection) || connection->fd < 0) continue;
        const int32_t slotId = connection->id;
        if (!connection->Process(this)) {
            // Freed while its data was handled, or the peer has gone.
            SocketSlot* slot = Socket_Slot(slotId);
            if (slot != nullptr && slot->socket == connection && HasClient(connection)) Disconnect(connection);
        }
    }
    CloseUnfinishedHandshakes();
}

void CServer::CloseUnfinishedHandshakes() {
    const int64_t now = Timing_GetTimeUs();
    // A copy is walked because RemoveClient erases from clients.
    const std::vector<CSocket*> snapshot = clients;
    for (CSocket* connection : snapshot) {
        if (connection->state != kConnGreeted && connection->state != kConnUpgrade) continue;
        // Time runs from the accept and is not restarted by the upgrade, so a WebSocket peer has 5
        // seconds for both steps. Exactly 5000000 us still passes; 5000001 does not.
        if (now - connection->acceptedUs <= kServerHandshakeTimeoutUs) continue;
        DebugConsole->Output("Client(%d) did not finish the handshake within %lld ms, closing: %s\n", connection->id,
                             static_cast<long long>(kServerHandshakeTimeoutUs / 1000), connection->addressText.c_str());
        // No event: the scripts never saw the connection.
        RemoveClient(connection);
        Socket_FreeSocket(connection);
    }
}

bool CServer::UpgradeWebSocket(CSocket* connection, const uint8_t* data, size_t size) {
    std::string key, reason;
    if (!Ws_ParseUpgradeRequest(data, size, &key, &reason)) {
        DebugConsole->Output("Socket(%d): WS handshake failed (%s).\n", connection->id, reason.c_str());
        std::string dump = "Request data:";
        char part[8];
        for (size_t i = 0; i < size && i < 4096; ++i) {
            // Bytes from 0x20 to 0x7F are shown as characters and others in hex, so "G" followed
            // by a carriage return gives " G 0d".
            std::snprintf(part, sizeof part, data[i] >= 0x20 && data[i] <= 0x7F ? " %c" : " %02x", data[i]);
            dump += part;
        }
        DebugConsole->Output("%s\n", dump.c_str());
        RemoveClient(connection);
        Socket_FreeSocket(connection);
        return false;
    }
    const std::string answer = Ws_UpgradeAnswer(key);
    connection->Write(answer.data(), answer.size());
    DebugConsole->Output("Socket(%d): WebSocket handshake completed, switching to WS protocol.\n", connection->id);
    if (raw) {
        connection->state = kConnConnected;
        Network_PostConnectEvent(id, connection->id, connection->port, connection->otherPort,
                                 connection->addressText.c_str(), true);
    } else {
        connection->state = kConnGreeted;
        // The greeting travels as a binary message without a packet header.
        connection->SendWebSocket(kHandshakeGreeting, sizeof kHandshakeGreeting, false, false);
    }
    return true;
}

bool CServer::HandleData(CSocket* connection, const uint8_t* data, size_t size, int32_t messageKind) {
    if (!SocketKind_IsStream(kind)) {
        const uint8_t* unit = nullptr;
        size_t unitSize = 0;
        Packet_DatagramUnit(data, size, &unit, &unitSize);
        connection->PostData(unit, unitSize, messageKind);
        return true;
    }
    switch (connection->state) {
        case kConnUpgrade:
            return UpgradeWebSocket(connection, data, size);
        case kConnGreeted: {
            // The size test comes first so that the reads at offsets 0, 4 and 8 stay inside the
            // unit.
            if (size >= 12 && Packet_ReadU32(data) == kHandshakeCheck1 && Packet_ReadU32(data + 4) == kHandshakeCheck2 &&
                Packet_ReadU32(data + 8) == 16) {
                uint8_t answer[12];
                Packet_WriteU32(answer, kHandshakeCheck3);
                Packet_WriteU32(answer + 4, kHandshakeCheck4);
                Packet_WriteU32(answer + 8, 12);
                if (kind == kSocketWs) connection->SendWebSocket(answer, sizeof answer, false, false);
                else connection->Write(answer, sizeof answer);
                connection->state = kConnConnected;
                Network_PostConnectEvent(id, connection->id, connection->port, connection->otherPort,
                                         connection->addressText.c_str(), true);
                return true;
            }
            // The peer was not announced with a connect event, so none is posted for its removal.
            DebugConsole->Output("ERROR: login failed\n");
            RemoveClient(connection);
            Socket_FreeSocket(connection);
            return false;
        }
        case kConnConnected:
            connection->PostData(data, size, messageKind);
            return true;
        default:
            return true;
    }
}

void CServer::ReceiveDatagrams() {
    // No UDP payload exceeds 65535 bytes, so a datagram fits whole.
    if (listener->receive.size() < 65536) listener->receive.resize(65536);
    for (int guard = 0; guard < 4096; ++guard) {
        NetAddress from;
        const int64_t n = NetSock_RecvFrom(listener->fd, listener->receive.data(), listener->receive.size(), &from);
        // An empty datagram gives n == 0 and is still handled as data; only a negative result ends
        // the loop.
        if (n < 0) return;
        // The listener's address and ports are overwritten for each datagram, so they describe the
        // latest sender.
        listener->addressText = NetAddr_ToString(from);
        listener->port = from.port;
        listener->otherPort = from.port;
        HandleData(listener, listener->receive.data(), static_cast<size_t>(n), kMessageNone);
    }
}
