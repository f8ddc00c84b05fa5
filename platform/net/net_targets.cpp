// Broadcast and all-nodes multicast: their destinations (the local network,
// or loopback for test programs), sending to them and joining the group.
#include "platform/net/net_targets.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/net/net_guard.h"

namespace {

// Sends datagrams to the whole local network by two routes, IPv4 broadcast and the IPv6 all-nodes
// group, and works out their destinations. This one flag, read afresh by each call that depends on
// it, turns both routes to loopback. The interface listing yields the indexes that joining and
// all-nodes sends take. Broadcasts leave through an IPv4 socket of their own, kept in the caller's
// *broadcastFd, while all-nodes datagrams use the descriptor the caller passes.
std::atomic<bool> g_loopback{false};

// Builds ::ffff:a.b.c.d: ten zero bytes, two of 0xFF, then the IPv4 address in network order.
// 0x7FFFFFFF becomes 7F FF FF FF, which is 127.255.255.255.
NetAddress MappedV4(uint32_t hostOrder, int32_t port) {
    NetAddress a;
    a.bytes[10] = a.bytes[11] = 0xFF;
    const uint32_t network = htonl(hostOrder);
    std::memcpy(a.bytes + 12, &network, 4);
    a.port = port;
    return a;
}

std::set<uint32_t> SystemLinkLocalInterfaces() {
    std::set<uint32_t> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET6) continue;
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
        const uint8_t* b = in6->sin6_addr.s6_addr;
        // Tests for fe80::/10, where only the top two bits of the second byte count: febf passes
        // (0xBF & 0xC0 = 0x80), fec0 does not (0xC0).
        if (b[0] == 0xFE && (b[1] & 0xC0) == 0x80) {
            const unsigned index = if_nametoindex(a->ifa_name);
            // 0 means the name no longer has an interface; the set folds several addresses of one
            // interface into one index.
            if (index != 0) out.insert(index);
        }
    }
    freeifaddrs(list);
    return out;
}

}  // namespace

void NetTargets_UseLoopback(bool on) { g_loopback.store(on); }

bool NetTargets_Loopback() { return g_loopback.load(); }

NetAddress NetTargets_Broadcast(int32_t port) {
    return MappedV4(g_loopback.load() ? 0x7FFFFFFFu : INADDR_BROADCAST, port);
}

NetAddress NetTargets_AllNodes(uint32_t interfaceIndex, int32_t port) {
    NetAddress to;
    if (g_loopback.load()) {
        // ::1 needs no scope, so interfaceIndex goes unused and scopeId stays 0.
        to.bytes[15] = 1;
    } else {
        inet_pton(AF_INET6, "ff02::1", to.bytes);
        to.scopeId = interfaceIndex;
    }
    to.port = port;
    return to;
}

uint32_t NetTargets_LoopbackInterface() {
    // Looked up on the first call and kept for the life of the process.
    static const uint32_t index = if_nametoindex("lo");
    return index;
}

std::set<uint32_t> NetSock_LinkLocalInterfaces() {
    if (!g_loopback.load()) return SystemLinkLocalInterfaces();
    const uint32_t lo = NetTargets_LoopbackInterface();
    return lo != 0 ? std::set<uint32_t>{lo} : std::set<uint32_t>{};
}

int NetSock_Broadcast(int* broadcastFd, int32_t port, const void* data, size_t size) {
    int outcome = 0;
    if (*broadcastFd < 0) {
        *broadcastFd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (*broadcastFd < 0) {
            NetSock_SetLastError(errno);
            return -1;
        }
        const int on = 1;
        if (setsockopt(*broadcastFd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
            NetSock_SetLastError(errno);
            outcome = -1;
        }
    }
    const NetAddress target = NetTargets_Broadcast(port);
    // A datagram the hook drops gives the same result as one sent whole, so the caller cannot tell
    // the two apart.
    if (!NetSock_HookPasses(*broadcastFd, target, data, size)) return outcome;
    if (!NetGuard_Allow("broadcast", target)) {
        NetSock_SetLastError(errno);
        return -2;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    // The mapped address already holds the IPv4 part in network order, so it is copied without
    // another htonl.
    std::memcpy(&to.sin_addr, target.bytes + 12, 4);
    const ssize_t n = sendto(*broadcastFd, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (n < 0) {
        NetSock_SetLastError(errno);
        return -2;
    }
    if (static_cast<size_t>(n) < size) return -3;
    return outcome;
}

int NetSock_JoinAllNodes(int fd, uint32_t interfaceIndex, bool join) {
    // Joining announces the membership on that interface's link.
    if (join && !NetGuard_AllowIf(interfaceIndex == NetTargets_LoopbackInterface(), "multicast join",
                                  "[ff02::1%" + std::to_string(interfaceIndex) + "]")) {
        NetSock_SetLastError(errno);
        return errno;
    }
    ipv6_mreq m{};
    inet_pton(AF_INET6, "ff02::1", &m.ipv6mr_multiaddr);
    m.ipv6mr_interface = interfaceIndex;
    if (setsockopt(fd, IPPROTO_IPV6, join ? IPV6_JOIN_GROUP : IPV6_LEAVE_GROUP, &m, sizeof m) == 0) return 0;
    NetSock_SetLastError(errno);
    return errno;
}

int64_t NetSock_SendAllNodes(int fd, uint32_t interfaceIndex, int32_t port, const void* data, size_t size) {
    return NetSock_SendTo(fd, NetTargets_AllNodes(interfaceIndex, port), data, size);
}
