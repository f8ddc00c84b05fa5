// The system socket layer: IPv6 dual-stack TCP and UDP sockets over POSIX
// calls, name resolution, address texts, broadcast and link-local multicast.
//
// Conventions
// - A socket is its descriptor (int); -1 means none.
// - Every socket is IPv6 with IPv6-only off: IPv4 peers arrive as mapped
//   addresses and are printed as plain dotted IPv4.
// - Results are counts or 0 for success; failures are negative. The system
//   error of the last failure is NetSock_LastError().
// - No call blocks unless it says so (sockets are non-blocking).
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

// An IPv6 socket address (IPv4 answers are stored mapped).
struct NetAddress {
    uint8_t bytes[16] = {};
    uint32_t scopeId = 0;
    int32_t port = 0;
};

constexpr int32_t kNetWouldBlock = -2;

int NetSock_LastError();
// Records the system error of a failure (for the layer's own files).
void NetSock_SetLastError(int error);

// A new non-blocking socket (stream: TCP with no-delay; else UDP), IPv6-only
// off. -1 when it cannot be made.
int NetSock_Create(bool stream);
void NetSock_Close(int fd);
// Binds to the any-address and port. A stream socket has address reuse on
// from the first bind (a port left in TIME-WAIT binds at once); a datagram
// socket retries once with it after a failure. 0 or negative.
int NetSock_Bind(int fd, int32_t port);
// Binds to one address and its port (address reuse on). 0 or negative.
int NetSock_BindAddress(int fd, const NetAddress& address);
int NetSock_Listen(int fd, int backlog);
// An accepted connection (non-blocking) with its peer, or -1 (also when none waits).
int NetSock_Accept(int fd, NetAddress* peer);
// The bound local port, or -1.
int32_t NetSock_LocalPort(int fd);
// The connected peer, false when there is none.
bool NetSock_PeerName(int fd, NetAddress* peer);

// Starts a connect: 0 connected, 1 in progress, negative on failure.
int NetSock_StartConnect(int fd, const NetAddress& address);
// Zero-time test of a connect in progress: 1 connected, 0 pending, -1 failed.
int NetSock_CheckConnect(int fd);
// Waits at most `ms` for a connect: 1 connected, 0 timed out, -1 failed.
int NetSock_WaitConnect(int fd, int32_t ms);

// Bytes written, kNetWouldBlock, or -1.
int64_t NetSock_Send(int fd, const void* data, size_t size);
// Bytes read, 0 when the peer closed, kNetWouldBlock, or -1.
int64_t NetSock_Recv(int fd, void* data, size_t size);
// Datagrams. SendTo: bytes sent or -1. RecvFrom: bytes, kNetWouldBlock or -1.
int64_t NetSock_SendTo(int fd, const NetAddress& to, const void* data, size_t size);
int64_t NetSock_RecvFrom(int fd, void* data, size_t size, NetAddress* from);
// Bytes readable without blocking (0 when it cannot tell).
int64_t NetSock_BytesAvailable(int fd);
// Zero-wait readiness: whether the descriptor is readable (or closed / in error).
bool NetSock_Readable(int fd);
// Waits at most `ms` for the descriptor to be readable.
bool NetSock_WaitReadable(int fd, int32_t ms);

// Options. 0 or the failing system result.
int NetSock_SetTimeouts(int fd, int32_t readMs, int32_t writeMs);
int NetSock_SetHardClose(int fd);
int NetSock_SetBlocking(int fd, bool blocking);

// Resolves a host name ("localhost" is 127.0.0.1); the last IPv4 answer wins,
// else the last IPv6 one. False when nothing resolves; names under "invalid"
// never do, and no query is made for them.
bool NetAddr_Resolve(const char* host, NetAddress* out);
// IPv4 and mapped IPv4 as dotted text, other IPv6 in its text form with
// "%scope" for link-local addresses.
std::string NetAddr_ToString(const NetAddress& address);

// Broadcast over IPv4 to the broadcast destination (255.255.255.255, see
// net_targets.h) and port through a second socket made in *broadcastFd on
// first use. 0, -1 (no socket), -2 (send error), -3 (short).
int NetSock_Broadcast(int* broadcastFd, int32_t port, const void* data, size_t size);
// Link-local multicast group FF02::1: join/leave on one interface (0 or the
// system error), and sends to it on one interface (through the datagram hook).
int NetSock_JoinAllNodes(int fd, uint32_t interfaceIndex, bool join);
int64_t NetSock_SendAllNodes(int fd, uint32_t interfaceIndex, int32_t port, const void* data, size_t size);
// The indexes of the interfaces that have an IPv6 link-local address.
std::set<uint32_t> NetSock_LinkLocalInterfaces();

// Open descriptors of the process (for leak checks), -1 when unknown.
int NetSock_OpenDescriptorCount();

// A hook that sees every datagram sent, broadcasts included (tests): return
// false to drop it. It may keep a copy and send it later with
// NetSock_SendToDirect (reordering).
using NetDatagramHook = bool (*)(int fd, const NetAddress& to, const void* data, size_t size);
void NetSock_SetDatagramHook(NetDatagramHook hook);
// False when a hook is set and drops this datagram.
bool NetSock_HookPasses(int fd, const NetAddress& to, const void* data, size_t size);
int64_t NetSock_SendToDirect(int fd, const NetAddress& to, const void* data, size_t size);

// Waits at most `ms` for the descriptor to take more bytes.
bool NetSock_WaitWritable(int fd, int32_t ms);

// Zero-wait readiness of several descriptors in one system call: readable[i]
// is set when fds[i] is readable, closed or in error. False when the call failed.
bool NetSock_PollReadable(const int* fds, size_t count, bool* readable);
