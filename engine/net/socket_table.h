// The table of 1024 socket slots through which scripts name sockets and
// servers, its re-entrant lock, the process-wide connect settings and the
// networking events (Other 68) with their maps.
#pragma once

#include <cstdint>
#include <mutex>

class CSocket;
class CServer;

constexpr int32_t kSocketSlots = 1024;
constexpr int32_t kNetworkEventSubtype = 68;

struct SocketSlot {
    bool inUse = false;
    bool acceptedClient = false;
    CSocket* socket = nullptr;
    CServer* server = nullptr;
};

std::recursive_mutex& Socket_Mutex();
using SocketLock = std::lock_guard<std::recursive_mutex>;

// The slot of an index; null outside 0..1023.
SocketSlot* Socket_Slot(int32_t id);
// The socket of a slot in use that holds one, else null.
CSocket* Socket_Get(int32_t id);
// The slot's socket, or its server's listening socket.
CSocket* Socket_GetOrListener(int32_t id);
// The lowest free slot, marked in use; -1 when none is free.
int32_t Socket_AllocSlot();
// Frees one slot (sockets, servers with their accepted connections).
void Socket_Free(int32_t id);
// Frees the slot that holds this socket; its index or -1.
int32_t Socket_FreeSocket(CSocket* socket);
// Slots in use.
int32_t Socket_CountUsed();
// An index above every slot in use (the passes over the table stop there).
int32_t Socket_SlotsEnd();

// Process-wide settings (network_set_config 0 and 1), kept in Net_State().
struct NetworkSettings {
    int32_t connectTimeoutMs = 50000;
    bool asyncConnect = false;
};

// Networking events. Connect (type 1) or disconnect (type 2).
void Network_PostConnectEvent(int32_t serverId, int32_t socketId, int32_t port, int32_t otherPort, const char* ip,
                              bool connected);
// Data (type 3): a new buffer holding the bytes; messageKind 0 for none.
void Network_PostDataEvent(int32_t socketId, const uint8_t* data, size_t size, int32_t messageKind);
// Connection result (type 4).
void Network_PostConnectResult(int32_t socketId, bool succeeded);

// Every server's accept-and-read pass (while a blocking connect waits).
void Network_PollServers();
// The per-frame work: connects, reads, servers, reliable-UDP timers.
void Network_Poll();
// Writes every socket's queued packets (at the poll and the frame's end).
void Network_FlushSends();
