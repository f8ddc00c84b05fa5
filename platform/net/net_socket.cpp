// POSIX implementation of the system socket layer.
#include "platform/net/net_socket.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <strings.h>
#include <vector>

#include "platform/net/net_guard.h"

namespace {

// Wraps non-blocking IPv6 sockets that also carry IPv4, whose addresses travel in mapped form
// (::ffff:a.b.c.d) and are converted at each system call. Failures mostly pass through Fail, which
// keeps the error per thread for NetSock_LastError and returns -1. Connects and datagrams ask the
// loopback guard before they reach the system, and NetSock_SendTo asks the datagram hook before
// that. Waiting is done with poll, through PollOne for single sockets.
thread_local int t_lastError = 0;
std::atomic<NetDatagramHook> g_hook{nullptr};

// Call it straight after the failing call, before anything else can change errno. Functions that
// return bool write Fail() == 0, which records the error and yields false.
int Fail() {
    t_lastError = errno;
    return -1;
}

sockaddr_in6 ToSockaddr(const NetAddress& a) {
    sockaddr_in6 s{};
    s.sin6_family = AF_INET6;
    std::memcpy(&s.sin6_addr, a.bytes, 16);
    s.sin6_port = htons(static_cast<uint16_t>(a.port));
    s.sin6_scope_id = a.scopeId;
    return s;
}

// A family other than IPv4 or IPv6 leaves the default address in out.
void FromSockaddr(const sockaddr_storage& s, NetAddress* out) {
    *out = NetAddress{};
    if (s.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(s);
        std::memcpy(out->bytes, &in6.sin6_addr, 16);
        out->scopeId = in6.sin6_scope_id;
        out->port = ntohs(in6.sin6_port);
    } else if (s.ss_family == AF_INET) {
        const auto& in4 = reinterpret_cast<const sockaddr_in&>(s);
        out->bytes[10] = 0xFF;
        out->bytes[11] = 0xFF;
        std::memcpy(out->bytes + 12, &in4.sin_addr, 4);
        out->port = ntohs(in4.sin_port);
    }
}

bool IsMapped(const NetAddress& a) {
    static const uint8_t prefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    return std::memcmp(a.bytes, prefix, 12) == 0;
}

// A name under the reserved top-level name "invalid", which never resolves.
bool IsReservedInvalid(const char* host) {
    std::string name = host;
    if (!name.empty() && name.back() == '.') name.pop_back();
    if (name.size() < 7) return false;
    const std::string tail = name.substr(name.size() - 7);
    // The tail must be a whole label: "foo.invalid." loses its final dot and matches, since a dot
    // stands before "invalid", while "myinvalid" has a 'y' there and does not.
    return strcasecmp(tail.c_str(), "invalid") == 0 && (name.size() == 7 || name[name.size() - 8] == '.');
}

int SetInt(int fd, int level, int name, int value) {
    return setsockopt(fd, level, name, &value, sizeof value) == 0 ? 0 : Fail();
}

// A failed query also gives false, so the descriptor is then treated as a datagram socket.
bool IsStream(int fd) {
    int type = 0;
    socklen_t length = sizeof type;
    return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_STREAM;
}

}  // namespace

int NetSock_LastError() { return t_lastError; }

void NetSock_SetLastError(int error) { t_lastError = error; }

int NetSock_Create(bool stream) {
    // Both flags are set as the socket is made, so a process started by another thread at that
    // moment cannot inherit the descriptor.
    const int fd = socket(AF_INET6, (stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return Fail();
    // Turned off explicitly because the system default can be changed; with it on, the socket
    // would refuse mapped IPv4 addresses.
    SetInt(fd, IPPROTO_IPV6, IPV6_V6ONLY, 0);
    // Small writes go out at once instead of waiting to be joined with later ones.
    if (stream) SetInt(fd, IPPROTO_TCP, TCP_NODELAY, 1);
    return fd;
}

void NetSock_Close(int fd) {
    if (fd >= 0) close(fd);
}

int NetSock_Bind(int fd, int32_t port) {
    NetAddress any;
    any.port = port;
    const sockaddr_in6 s = ToSockaddr(any);
    // A stream socket takes address reuse before its first bind: connections
    // of an earlier listener on the port, closed from this side, wait out
    // TIME-WAIT, and only a listener that had reuse set when it accepted them
    // lets a new one bind past them. A listener still open keeps the port.
    if (IsStream(fd)) SetInt(fd, SOL_SOCKET, SO_REUSEADDR, 1);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&s), sizeof s) == 0) return 0;
    // A datagram socket first tries without reuse and gets it only when that bind fails, so
    // sharing a port is the fallback and not the rule.
    SetInt(fd, SOL_SOCKET, SO_REUSEADDR, 1);
    return bind(fd, reinterpret_cast<const sockaddr*>(&s), sizeof s) == 0 ? 0 : Fail();
}

int NetSock_BindAddress(int fd, const NetAddress& address) {
    SetInt(fd, SOL_SOCKET, SO_REUSEADDR, 1);
    const sockaddr_in6 s = ToSockaddr(address);
    return bind(fd, reinterpret_cast<const sockaddr*>(&s), sizeof s) == 0 ? 0 : Fail();
}

int NetSock_Listen(int fd, int backlog) { return listen(fd, backlog) == 0 ? 0 : Fail(); }

int NetSock_Accept(int fd, NetAddress* peer) {
    sockaddr_storage s{};
    socklen_t length = sizeof s;
    // On Linux an accepted socket does not inherit the listener's non-blocking mode, so the flags
    // are given again.
    const int client = accept4(fd, reinterpret_cast<sockaddr*>(&s), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0) return Fail();
    if (peer != nullptr) FromSockaddr(s, peer);
    SetInt(client, IPPROTO_TCP, TCP_NODELAY, 1);
    return client;
}

int32_t NetSock_LocalPort(int fd) {
    sockaddr_storage s{};
    socklen_t length = sizeof s;
    // On failure the caller gets -1 in place of a port. After a bind to port 0 this is how the
    // port chosen by the system is learned.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&s), &length) != 0) return Fail();
    NetAddress a;
    FromSockaddr(s, &a);
    return a.port;
}

bool NetSock_PeerName(int fd, NetAddress* peer) {
    sockaddr_storage s{};
    socklen_t length = sizeof s;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&s), &length) != 0) return Fail() == 0;
    FromSockaddr(s, peer);
    return true;
}

// Returns 0 when connected at once, 1 while the connect is under way and -1 on failure. After a 1,
// NetSock_CheckConnect or NetSock_WaitConnect tells the outcome.
int NetSock_StartConnect(int fd, const NetAddress& address) {
    // A refusal leaves EACCES in errno, which Fail then records like a system error.
    if (!NetGuard_Allow("stream connect", address)) return Fail();
    const sockaddr_in6 s = ToSockaddr(address);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&s), sizeof s) == 0) return 0;
    if (errno == EINPROGRESS || errno == EWOULDBLOCK) return 1;
    return Fail();
}

namespace {
// A signal restarts the wait, so callers do not mistake it for a failure.
int PollOne(int fd, short events, int ms, short* revents) {
    pollfd p{fd, events, 0};
    int n;
    do {
        n = poll(&p, 1, ms);
    } while (n < 0 && errno == EINTR);
    *revents = p.revents;
    return n;
}

// Turns a poll result into 1 for connected, 0 for still under way and -1 for failed. Note that 0
// means something else here than in NetSock_StartConnect.
int ConnectOutcome(int fd, int n, short revents) {
    if (n < 0) return Fail();
    if (n == 0) return 0;
    int error = 0;
    socklen_t length = sizeof error;
    // A finished connect reports its failure through SO_ERROR, since poll itself succeeds even
    // when the peer refused.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return Fail();
    if (error != 0) {
        // The error arrives as a value and not in errno, so Fail would record the wrong one.
        t_lastError = error;
        return -1;
    }
    return (revents & POLLOUT) != 0 ? 1 : -1;
}
}  // namespace

int NetSock_CheckConnect(int fd) {
    short revents = 0;
    const int n = PollOne(fd, POLLOUT, 0, &revents);
    return ConnectOutcome(fd, n, revents);
}

int NetSock_WaitConnect(int fd, int32_t ms) {
    short revents = 0;
    // poll takes a negative time as "wait for ever"; the clamp makes it a plain check instead.
    const int n = PollOne(fd, POLLOUT, ms < 0 ? 0 : ms, &revents);
    return ConnectOutcome(fd, n, revents);
}

int64_t NetSock_Send(int fd, const void* data, size_t size) {
    // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; otherwise SIGPIPE
    // would by default end the process. The count returned may be smaller than size, and the
    // caller sends the rest.
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n >= 0) return n;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return kNetWouldBlock;
    return Fail();
}

int64_t NetSock_Recv(int fd, void* data, size_t size) {
    // On a stream, 0 means the peer has closed its side; an empty queue gives kNetWouldBlock
    // instead.
    const ssize_t n = recv(fd, data, size, 0);
    if (n >= 0) return n;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return kNetWouldBlock;
    return Fail();
}

int64_t NetSock_SendToDirect(int fd, const NetAddress& to, const void* data, size_t size) {
    if (!NetGuard_Allow("datagram", to)) return Fail();
    const sockaddr_in6 s = ToSockaddr(to);
    const ssize_t n = sendto(fd, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&s), sizeof s);
    // Unlike NetSock_Send, a full send buffer counts as a failure here, with EAGAIN as the last
    // error.
    return n >= 0 ? n : Fail();
}

bool NetSock_HookPasses(int fd, const NetAddress& to, const void* data, size_t size) {
    const NetDatagramHook hook = g_hook.load();
    return hook == nullptr || hook(fd, to, data, size);
}

int64_t NetSock_SendTo(int fd, const NetAddress& to, const void* data, size_t size) {
    // A datagram the hook holds back is reported as sent in full, so the sender cannot tell. The
    // hook runs before the guard, so such a datagram is never checked or refused.
    if (!NetSock_HookPasses(fd, to, data, size)) return static_cast<int64_t>(size);
    return NetSock_SendToDirect(fd, to, data, size);
}

int64_t NetSock_RecvFrom(int fd, void* data, size_t size, NetAddress* from) {
    sockaddr_storage s{};
    socklen_t length = sizeof s;
    const ssize_t n = recvfrom(fd, data, size, 0, reinterpret_cast<sockaddr*>(&s), &length);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return kNetWouldBlock;
        return Fail();
    }
    if (from != nullptr) FromSockaddr(s, from);
    return n;
}

int64_t NetSock_BytesAvailable(int fd) {
    int count = 0;
    // A failed query reads as nothing available and leaves the last error alone.
    if (ioctl(fd, FIONREAD, &count) != 0) return 0;
    return count;
}

bool NetSock_Readable(int fd) { return NetSock_WaitReadable(fd, 0); }

bool NetSock_WaitReadable(int fd, int32_t ms) {
    short revents = 0;
    // Any event counts, hang-up and error included, because a receive would then return at once as
    // well. NetSock_WaitWritable is stricter and wants POLLOUT itself.
    return PollOne(fd, POLLIN, ms < 0 ? 0 : ms, &revents) > 0 && revents != 0;
}

int NetSock_SetTimeouts(int fd, int32_t readMs, int32_t writeMs) {
    // Splits milliseconds into seconds and microseconds: 1500 gives 1 and 500000. A time of 0
    // means no time-out, and the limits matter only once the socket is blocking.
    timeval r{readMs / 1000, (readMs % 1000) * 1000};
    timeval w{writeMs / 1000, (writeMs % 1000) * 1000};
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &r, sizeof r) != 0) return Fail();
    if (setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &w, sizeof w) != 0) return Fail();
    return 0;
}

int NetSock_SetHardClose(int fd) {
    // Lingering for zero seconds makes close reset the connection: unsent data is dropped and no
    // TIME-WAIT state remains.
    linger l{1, 0};
    return setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l) == 0 ? 0 : Fail();
}

int NetSock_SetBlocking(int fd, bool blocking) {
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0) return Fail();
    // Changes only the one bit, so the descriptor's other status flags survive.
    const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(fd, F_SETFL, wanted) == 0 ? 0 : Fail();
}

bool NetAddr_Resolve(const char* host, NetAddress* out) {
    if (host == nullptr || out == nullptr) return false;
    // Answers without a look-up and always with IPv4, whatever the hosts file says. The match is
    // case-sensitive, so "LOCALHOST" goes on to the look-up below.
    if (std::strcmp(host, "localhost") == 0) host = "127.0.0.1";
    if (IsReservedInvalid(host)) {
        // Resolver failures store getaddrinfo codes, not errno values, in the same per-thread
        // slot.
        t_lastError = EAI_NONAME;
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // The first pass accepts numeric addresses only, so it never asks a name server and needs no
    // word from the guard.
    hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICHOST;
    addrinfo* list = nullptr;
    int rc = getaddrinfo(host, nullptr, &hints, &list);
    if (rc == EAI_NONAME) {
        // A name, not an address: a look-up that may ask the name servers.
        if (!NetGuard_AllowHost("name look-up", host)) {
            // A refused name looks to the caller like one that does not exist.
            t_lastError = EAI_NONAME;
            return false;
        }
        hints.ai_flags = AI_ADDRCONFIG;
        rc = getaddrinfo(host, nullptr, &hints, &list);
    }
    if (rc != 0 || list == nullptr) {
        t_lastError = rc;
        return false;
    }
    bool haveV4 = false, haveV6 = false;
    NetAddress v4, v6;
    for (addrinfo* a = list; a != nullptr; a = a->ai_next) {
        sockaddr_storage s{};
        // Bounded by the smaller size, so a long entry cannot overrun s.
        std::memcpy(&s, a->ai_addr, a->ai_addrlen < sizeof s ? a->ai_addrlen : sizeof s);
        NetAddress candidate;
        FromSockaddr(s, &candidate);
        if (a->ai_family == AF_INET || IsMapped(candidate)) {
            v4 = candidate;
            haveV4 = true;
        } else if (a->ai_family == AF_INET6) {
            v6 = candidate;
            haveV6 = true;
        }
    }
    freeaddrinfo(list);
    if (!haveV4 && !haveV6) return false;
    *out = haveV4 ? v4 : v6;
    out->port = 0;
    return true;
}

std::string NetAddr_ToString(const NetAddress& a) {
    char text[INET6_ADDRSTRLEN + 16] = {};
    if (IsMapped(a)) {
        if (inet_ntop(AF_INET, a.bytes + 12, text, sizeof text) == nullptr) return {};
        return text;
    }
    if (inet_ntop(AF_INET6, a.bytes, text, sizeof text) == nullptr) return {};
    std::string out = text;
    // Matches the link-local range fe80::/10: a second byte of 0xBF masks to 0x80 and passes, 0xC0
    // does not. Such an address is ambiguous without its interface, so the scope is added, as in
    // "fe80::1%2".
    if (a.bytes[0] == 0xFE && (a.bytes[1] & 0xC0) == 0x80) {
        out += '%';
        out += std::to_string(a.scopeId);
    }
    return out;
}

int NetSock_OpenDescriptorCount() {
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) return -1;
    int count = 0;
    while (dirent* entry = readdir(dir)) {
        // Skips "." and "..", the entries that are not descriptors.
        if (entry->d_name[0] != '.') ++count;
    }
    closedir(dir);
    return count - 1;  // the directory's own descriptor
}

void NetSock_SetDatagramHook(NetDatagramHook hook) { g_hook.store(hook); }

bool NetSock_WaitWritable(int fd, int32_t ms) {
    short revents = 0;
    return PollOne(fd, POLLOUT, ms < 0 ? 0 : ms, &revents) > 0 && (revents & POLLOUT) != 0;
}

bool NetSock_PollReadable(const int* fds, size_t count, bool* readable) {
    std::vector<pollfd> set(count);
    for (size_t i = 0; i < count; ++i) set[i] = pollfd{fds[i], POLLIN, 0};
    int n;
    do {
        n = poll(set.data(), static_cast<nfds_t>(count), 0);
    } while (n < 0 && errno == EINTR);
    // On failure the readable array is left unwritten, so callers must test the result first.
    if (n < 0) return Fail() == 0;
    // As in NetSock_WaitReadable, a hang-up or error marks the socket readable.
    for (size_t i = 0; i < count; ++i) readable[i] = set[i].revents != 0;
    return true;
}
