// The per-frame network poll, the server pass of blocking connects and the
// shut-down that frees every slot.
#include "engine/core/timing.h"
#include "engine/net/reliable_udp.h"
#include "engine/net/server.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "platform/net/net_socket.h"

namespace {

// Interfaces are re-read every few seconds (there is no change callback).
std::set<uint32_t> g_interfaces;
int64_t g_interfacesReadUs = -1;
constexpr int64_t kInterfaceRefreshUs = 5000000;

bool RefreshInterfaces(bool anyMulticast) {
    if (!anyMulticast) return false;
    const int64_t now = Timing_GetTimeUs();
    if (g_interfacesReadUs >= 0 && now - g_interfacesReadUs < kInterfaceRefreshUs) return false;
    g_interfacesReadUs = now;
    std::set<uint32_t> fresh = NetSock_LinkLocalInterfaces();
    if (fresh == g_interfaces) return false;
    g_interfaces.swap(fresh);
    return true;
}

}  // namespace

void Network_PollServers() {
    SocketLock hold(Socket_Mutex());
    for (int32_t i = 0; i < kSocketSlots; ++i) {
        SocketSlot* slot = Socket_Slot(i);
        if (slot->inUse && slot->server != nullptr) slot->server->Process();
    }
}

void Network_FlushSends() {
    SocketLock hold(Socket_Mutex());
    for (int32_t i = 0; i < kSocketSlots; ++i) {
        SocketSlot* slot = Socket_Slot(i);
        if (slot->inUse && slot->socket != nullptr && slot->socket->QueuedBytes() > 0) slot->socket->FlushSends();
    }
}

void Network_Poll() {
    SocketLock hold(Socket_Mutex());
    // Packets sent since the last poll go out before anything is read.
    Network_FlushSends();
    bool anyMulticast = false;
    for (int32_t i = 0; i < kSocketSlots; ++i) {
        const CSocket* socket = Socket_GetOrListener(i);
        anyMulticast |= socket != nullptr && socket->multicast;
    }
    const bool changed = RefreshInterfaces(anyMulticast);
    for (int32_t i = 0; i < kSocketSlots; ++i) {
        SocketSlot* slot = Socket_Slot(i);
        if (!slot->inUse) continue;
        if (slot->server != nullptr) {
            CServer* server = slot->server;
            if (changed && server->listener != nullptr && server->listener->multicast) {
                server->listener->SyncMulticastGroups(g_interfaces);
            }
            server->Process();
            continue;
        }
        CSocket* socket = slot->socket;
        if (socket == nullptr || slot->acceptedClient) continue;
        if (changed && socket->multicast) socket->SyncMulticastGroups(g_interfaces);
        socket->UpdateConnection();
        if (Socket_Get(i) != socket) continue;
        if (!socket->hasReceiveBuffer || socket->connecting || socket->tlsHandshaking || socket->openingWebSocket ||
            socket->handshaking) continue;
        if (SocketKind_IsStream(socket->kind)) {
            socket->Process(nullptr);
        } else if (SocketKind_IsDatagram(socket->kind)) {
            socket->ReceiveDatagrams();
        }
    }
    Rely_RunTimers(Timing_GetTimeUs());
}

void Network_Shutdown() {
    for (int32_t i = 0; i < kSocketSlots; ++i) Socket_Free(i);
    Rely_Forget(-1);
}
