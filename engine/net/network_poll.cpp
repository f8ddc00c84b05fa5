// The per-frame network poll and the server pass of blocking connects.
#include "engine/core/timing.h"
#include "engine/net/net_state.h"
#include "engine/net/reliable_udp.h"
#include "engine/net/server.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "platform/net/net_socket.h"

namespace {

// Interfaces are re-read every few seconds (there is no change callback).
constexpr int64_t kInterfaceRefreshUs = 5000000;

// Tells the caller whether the interface set has changed, so multicast groups are synced again
// only when needed. Without a multicast socket the system is not asked at all.
bool RefreshInterfaces(bool anyMulticast) {
    if (!anyMulticast) return false;
    NetState& state = Net_State();
    const int64_t now = Timing_GetTimeUs();
    // A negative interfacesReadUs means no read has happened yet, so the first call gets through.
    // After a read at 10 s, calls before 15 s return false without reading.
    if (state.interfacesReadUs >= 0 && now - state.interfacesReadUs < kInterfaceRefreshUs) return false;
    state.interfacesReadUs = now;
    std::set<uint32_t> fresh = NetSock_LinkLocalInterfaces();
    if (fresh == state.interfaces) return false;
    state.interfaces.swap(fresh);
    return true;
}

}  // namespace

void Network_PollServers() {
    SocketLock hold(Socket_Mutex());
    for (int32_t i = 0; i < Socket_SlotsEnd(); ++i) {
        SocketSlot* slot = Socket_Slot(i);
        if (slot->inUse && slot->server != nullptr) slot->server->Process();
    }
}

void Network_FlushSends() {
    SocketLock hold(Socket_Mutex());
    for (int32_t i = 0; i < Socket_SlotsEnd(); ++i) {
        SocketSlot* slot = Socket_Slot(i);
        // Only sockets with bytes waiting are flushed. A server slot holds no plain socket of its
        // own here and is passed over.
        if (slot->inUse && slot->socket != nullptr && slot->socket->QueuedBytes() > 0) slot->socket->FlushSends();
    }
}

void Network_Poll() {
    // Network_FlushSends takes the same lock while this one is held, so the mutex has to allow
    // nested locking by one thread.
    SocketLock hold(Socket_Mutex());
    // Packets sent since the last poll go out before anything is read.
    Network_FlushSends();
    bool anyMulticast = false;
    for (int32_t i = 0; i < Socket_SlotsEnd(); ++i) {
        // Looks up listeners as well as plain sockets, so a multicast server is enough to trigger
        // the interface check.
        const CSocket* socket = Socket_GetOrListener(i);
        anyMulticast |= socket != nullptr && socket->multicast;
    }
    const bool changed = RefreshInterfaces(anyMulticast);
    for (int32_t i = 0; i < Socket_SlotsEnd(); ++i) {
        SocketSlot* slot = Socket_Slot(i);
        if (!slot->inUse) continue;
        if (slot->server != nullptr) {
            CServer* server = slot->server;
            if (changed && server->listener != nullptr && server->listener->multicast) {
                server->listener->SyncMulticastGroups(Net_State().interfaces);
            }
            server->Process();
            continue;
        }
        CSocket* socket = slot->socket;
        if (socket == nullptr || slot->acceptedClient) continue;
        if (changed && socket->multicast) socket->SyncMulticastGroups(Net_State().interfaces);
        socket->UpdateConnection();
        // UpdateConnection can end with the slot emptied or reused, so the pointer is compared
        // with the table before it is used again.
        if (Socket_Get(i) != socket) continue;
        // Bytes that arrive during a connect or handshake are not read here; normal reading starts
        // once these flags are clear.
        if (!socket->hasReceiveBuffer || socket->connecting || socket->tlsHandshaking || socket->openingWebSocket ||
            socket->handshaking) continue;
        if (SocketKind_IsStream(socket->kind)) {
            socket->Process(nullptr);
        } else if (SocketKind_IsDatagram(socket->kind)) {
            socket->ReceiveDatagrams();
        }
    }
    // Runs after the reads and still under the socket lock, which the reliable UDP tables depend
    // on.
    Rely_RunTimers(Timing_GetTimeUs());
}
