// The socket table, its lock, freeing slots and the networking events.
#include "engine/net/socket_table.h"

#include "engine/core/console.h"
#include "engine/file/async_request.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/net/net_state.h"
#include "engine/net/reliable_udp.h"
#include "engine/net/server.h"
#include "engine/net/socket.h"

std::recursive_mutex& Socket_Mutex() { return Net_State().socketLock; }

// Ids can come from scripts, so both ends are checked: 0 and 1023 give a slot, -1 and 1024 give
// null. The slot may be free; callers test `inUse`.
SocketSlot* Socket_Slot(int32_t id) { return id >= 0 && id < kSocketSlots ? &Net_State().slots[id] : nullptr; }

CSocket* Socket_Get(int32_t id) {
    SocketSlot* slot = Socket_Slot(id);
    return slot != nullptr && slot->inUse ? slot->socket : nullptr;
}

// A server's slot holds no socket of its own, so Socket_Get gives null for it while this gives the
// listener.
CSocket* Socket_GetOrListener(int32_t id) {
    SocketSlot* slot = Socket_Slot(id);
    if (slot == nullptr || !slot->inUse) return nullptr;
    if (slot->socket != nullptr) return slot->socket;
    return slot->server != nullptr ? slot->server->listener : nullptr;
}

int32_t Socket_AllocSlot() {
    SocketLock hold(Socket_Mutex());
    SocketSlot* slots = Net_State().slots;
    for (int32_t i = 0; i < kSocketSlots; ++i) {
        if (slots[i].inUse) continue;
        // The whole slot is rewritten, so nothing of its former use remains. Both pointers are
        // null until the caller stores its socket or server.
        slots[i] = SocketSlot{true, false, nullptr, nullptr};
        if (i >= Net_State().slotsEnd) Net_State().slotsEnd = i + 1;
        return i;
    }
    return -1;
}

// The end is lowered here and not when a slot is freed. With slots 0 and 3 in use and an end of 8
// it drops to 4; an empty table gives 0. Free slots below the end remain, so passes must still
// test `inUse`.
int32_t Socket_SlotsEnd() {
    NetState& n = Net_State();
    while (n.slotsEnd > 0 && !n.slots[n.slotsEnd - 1].inUse) --n.slotsEnd;
    return n.slotsEnd;
}

int32_t Socket_CountUsed() {
    SocketLock hold(Socket_Mutex());
    int32_t count = 0;
    for (const SocketSlot& slot : Net_State().slots) count += slot.inUse ? 1 : 0;
    return count;
}

void Socket_Free(int32_t id) {
    if (id < 0 || id >= kSocketSlots) {
        DebugConsole->Output("FreeSocket: Specified socket %d invalid\n", id);
        return;
    }
    SocketLock hold(Socket_Mutex());
    SocketSlot* const slots = Net_State().slots;
    SocketSlot& slot = slots[id];
    // Freeing a slot that is already free does nothing and logs nothing.
    if (!slot.inUse) return;
    // The slot is emptied before anything is deleted, so a lookup or another free of this id
    // during the deletes finds it unused.
    slot.inUse = false;
    slot.acceptedClient = false;
    CServer* server = slot.server;
    CSocket* socket = slot.socket;
    slot.server = nullptr;
    slot.socket = nullptr;
    if (server != nullptr) {
        // Accepted connections have slots of their own and are found through their owner. They
        // must go before the server, because RemoveClient is called on it.
        for (SocketSlot& other : Net_State().slots) {
            if (!other.inUse || !other.acceptedClient || other.socket == nullptr) continue;
            if (other.socket->owner != server) continue;
            server->RemoveClient(other.socket);
            delete other.socket;
            other = SocketSlot{};
        }
        delete server;
    }
    if (socket != nullptr) {
        // Every remaining server is told to drop the socket while the pointer is still valid,
        // since this path does not look at which one owns it.
        for (SocketSlot& other : Net_State().slots) {
            if (other.inUse && other.server != nullptr) other.server->RemoveClient(socket);
        }
        // The reliable-UDP state is keyed by slot id, which the next allocation may hand to
        // another socket.
        if (socket->reliable) Rely_Forget(id);
        delete socket;
    }
}

int32_t Socket_FreeSocket(CSocket* socket) {
    SocketLock hold(Socket_Mutex());
    const SocketSlot* slots = Net_State().slots;
    for (int32_t i = 0; i < kSocketSlots; ++i) {
        if (slots[i].inUse && slots[i].socket == socket) {
            // Socket_Free locks again on the same thread, which works only because the mutex is
            // recursive.
            Socket_Free(i);
            return i;
        }
    }
    return -1;
}

void Network_PostConnectEvent(int32_t serverId, int32_t socketId, int32_t port, int32_t otherPort, const char* ip,
                              bool connected) {
    AsyncEventMap map;
    AsyncEventMap_AddReal(&map, "type", connected ? 1 : 2);
    AsyncEventMap_AddReal(&map, "id", serverId);
    AsyncEventMap_AddReal(&map, "socket", socketId);
    AsyncEventMap_AddReal(&map, "port", port);
    AsyncEventMap_AddReal(&map, "other_port", otherPort);
    AsyncEventMap_AddText(&map, "ip", ip != nullptr ? ip : "");
    Async_PostEvent(std::move(map), kNetworkEventSubtype);
}

void Network_PostDataEvent(int32_t socketId, const uint8_t* data, size_t size, int32_t messageKind) {
    // The buffer and the map of an earlier message are taken again: a peer
    // sending every frame costs no new storage.
    const int32_t bufferIndex = Buffer_CreateFromBytes(data, static_cast<int32_t>(size));
    // Without a buffer no event is posted, and the data is dropped.
    if (bufferIndex < 0) return;
    AsyncEventMap map = Async_NewEventMap();
    AsyncEventMap_AddReal(&map, "type", 3);
    AsyncEventMap_AddReal(&map, "id", socketId);
    AsyncEventMap_AddReal(&map, "buffer", bufferIndex);
    AsyncEventMap_AddReal(&map, "size", static_cast<double>(size));
    // Held so that the socket found by id cannot be freed by another thread while its address and
    // port are read. A socket already gone gives an empty address and port 0.
    SocketLock hold(Socket_Mutex());
    const CSocket* socket = Socket_GetOrListener(socketId);
    AsyncEventMap_AddText(&map, "ip", socket != nullptr ? socket->addressText.c_str() : "");
    AsyncEventMap_AddReal(&map, "port", socket != nullptr ? socket->port : 0);
    // The key is absent for data that is not WebSocket data, so its presence tells the two apart.
    if (messageKind != kMessageNone) AsyncEventMap_AddReal(&map, "message_type", messageKind);
    // The buffer goes with the event, together with the function that releases it, so it must not
    // be freed here.
    Async_PostEventReleasing(std::move(map), kNetworkEventSubtype, Buffer_FreeReusable, bufferIndex);
}

void Network_PostConnectResult(int32_t socketId, bool succeeded) {
    AsyncEventMap map;
    AsyncEventMap_AddReal(&map, "type", 4);
    AsyncEventMap_AddReal(&map, "socket", socketId);
    AsyncEventMap_AddReal(&map, "id", socketId);
    AsyncEventMap_AddReal(&map, "succeeded", succeeded ? 1 : 0);
    SocketLock hold(Socket_Mutex());
    const CSocket* socket = Socket_Get(socketId);
    const bool webSocket = socket != nullptr && SocketKind_IsWebSocket(socket->kind);
    // A WebSocket's result carries an empty address and port 0, as does one whose socket is no
    // longer in the table.
    AsyncEventMap_AddText(&map, "ip", socket != nullptr && !webSocket ? socket->addressText.c_str() : "");
    AsyncEventMap_AddReal(&map, "port", socket != nullptr && !webSocket ? socket->port : 0);
    Async_PostEvent(std::move(map), kNetworkEventSubtype);
}
