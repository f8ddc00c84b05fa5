// The debugger's TCP listener and the socket transport of its client.
#include "engine/debug/debug_server.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/core/timing.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_ping.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "engine/net/packet_framing.h"
#include "engine/net/socket.h"
#include "platform/net/net_socket.h"

namespace {

// Reply bytes a slow client may leave unread before the link is closed.
constexpr size_t kMaxUnsentBytes = 256u * 1024u * 1024u;

// A connected client: requests are cut out of the stream by their own
// length word. Replies go out in order without ever blocking the game: what
// the socket does not take at once waits and goes out on the next polls (the
// paused loop polls too), so a reply larger than the system buffers arrives
// whole while the client reads it.
class CDebugSocketTransport : public CDebugTransport {
public:
    explicit CDebugSocketTransport(int fd) : m_socket(kSocketTcp, fd), m_connectedUs(Timing_GetTimeUs()) {}

    bool Receive(std::vector<std::vector<uint8_t>>* chunks) override {
        Flush();
        if (m_socket.fd < 0) return false;
        bool open = true;
        uint8_t buffer[4096];
        for (;;) {
            const int64_t got = NetSock_Recv(m_socket.fd, buffer, sizeof buffer);
            if (got == kNetWouldBlock) break;
            if (got <= 0) {
                open = false;
                break;
            }
            m_stream.Append(buffer, static_cast<size_t>(got));
        }
        const PacketRules rules;
        const uint8_t* unit = nullptr;
        size_t size = 0;
        bool malformed = false;
        while (m_stream.Next(rules, &unit, &size, &malformed)) chunks->emplace_back(unit, unit + size);
        if (malformed) {
            ReleaseConsole->Output("Debugger: unframed bytes on the link, closing it\n");
            Close();
            return false;
        }
        if (!chunks->empty()) m_spoke = true;
        if (open && !m_spoke && Timing_GetTimeUs() - m_connectedUs > kDebugFirstRequestTimeoutUs) {
            ReleaseConsole->Output("Debugger: the client sent no request within %lld ms of connecting, closing the link\n",
                                   static_cast<long long>(kDebugFirstRequestTimeoutUs / 1000));
            Close();
            return false;
        }
        if (!open) Close();
        return open;
    }
    void Send(const uint8_t* bytes, size_t count) override {
        if (m_socket.fd < 0 || count == 0) return;
        if (m_unsent.size() - m_sentFrom + count > kMaxUnsentBytes) {
            ReleaseConsole->Output("Debugger: the client leaves replies unread, closing the link\n");
            Close();
            return;
        }
        m_unsent.insert(m_unsent.end(), bytes, bytes + count);
        Flush();
    }
    void Close() override {
        m_socket.CloseSystemSocket();
        m_unsent.clear();
        m_sentFrom = 0;
    }
    bool Open() const { return m_socket.fd >= 0; }

private:
    // Writes what the socket takes now of the waiting reply bytes.
    void Flush() {
        while (m_socket.fd >= 0 && m_sentFrom < m_unsent.size()) {
            const int64_t n = NetSock_Send(m_socket.fd, m_unsent.data() + m_sentFrom, m_unsent.size() - m_sentFrom);
            if (n == kNetWouldBlock) return;
            if (n <= 0) {
                Close();
                return;
            }
            m_sentFrom += static_cast<size_t>(n);
        }
        m_unsent.clear();
        m_sentFrom = 0;
    }

    CSocket m_socket;
    int64_t m_connectedUs;  // when the client connected
    bool m_spoke = false;   // it has sent a whole request
    CPacketStream m_stream;
    std::vector<uint8_t> m_unsent;  // reply bytes from m_sentFrom on are not written yet
    size_t m_sentFrom = 0;
};

}  // namespace

struct DebugServer {
    CSocket listener{kSocketTcp};
    std::unique_ptr<CDebugSocketTransport> client;
};

void DebugServerFree::operator()(DebugServer* server) const { delete server; }

namespace {

using ServerSlot = std::unique_ptr<DebugServer, DebugServerFree>;

// The server lives in the debug area's state record.
ServerSlot& Server() { return Debug_State().server; }

}  // namespace

bool Debug_ParseServerAddress(const char* text, std::string* host, int32_t* port) {
    if (text == nullptr || *text == '\0') return false;
    const std::string all(text);
    const size_t colon = all.rfind(':');
    *host = all.substr(0, colon);
    *port = kDebugServerDefaultPort;
    if (colon != std::string::npos) {
        const std::string digits = all.substr(colon + 1);
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
        const long value = std::strtol(digits.c_str(), nullptr, 10);
        if (value > 65535) return false;
        *port = static_cast<int32_t>(value);
    }
    if (host->empty()) *host = "127.0.0.1";
    return true;
}

bool Debug_StartServer(const char* host, int32_t port) {
    Debug_StopServer();
    NetAddress address;
    if (!NetAddr_Resolve(host, &address)) {
        ReleaseConsole->Output("Debugger: cannot resolve %s\n", host);
        return false;
    }
    address.port = port;
    ServerSlot server(new DebugServer());
    if (server->listener.CreateSocket() < 0 || NetSock_BindAddress(server->listener.fd, address) != 0 ||
        NetSock_Listen(server->listener.fd, 1) != 0) {
        ReleaseConsole->Output("Debugger: cannot listen on %s:%d (error %d)\n", host, port, NetSock_LastError());
        return false;
    }
    ReleaseConsole->Output("Debugger listening on %s:%d\n", host, NetSock_LocalPort(server->listener.fd));
    Server() = std::move(server);
    return true;
}

void Debug_StartRequestedServer() {
    const ProcessSettings& settings = Process_Settings();
    if (!settings.debuggerListen || Debug_ServerRunning()) return;
    std::string host = "127.0.0.1";
    int32_t port = kDebugServerDefaultPort;
    if (!settings.debuggerAddress.empty() &&
        !Debug_ParseServerAddress(settings.debuggerAddress.c_str(), &host, &port)) {
        ReleaseConsole->Output("Debugger: bad address \"%s\"\n", settings.debuggerAddress.c_str());
        return;
    }
    if (!Debug_StartServer(host.c_str(), port) || settings.debuggerPingAddress.empty()) return;
    std::string ideHost;
    int32_t idePort = kDebugServerDefaultPort;
    if (!Debug_ParseServerAddress(settings.debuggerPingAddress.c_str(), &ideHost, &idePort)) {
        ReleaseConsole->Output("Debugger: bad ping address \"%s\"\n", settings.debuggerPingAddress.c_str());
        return;
    }
    Debug_StartPinging(ideHost.c_str(), idePort);
}

bool Debug_ServerRunning() { return Server() != nullptr; }

int32_t Debug_ServerPort() { return Server() ? NetSock_LocalPort(Server()->listener.fd) : -1; }

void Debug_ServeListener() {
    DebugServer* server = Server().get();
    if (server == nullptr) return;
    if (server->client && !Debug_IsConnected()) server->client.reset();
    NetAddress peer;
    const int fd = NetSock_Accept(server->listener.fd, &peer);
    if (fd < 0) return;
    if (server->client) {
        // A client that hung up and connects again at once: its old link's
        // requests and close are served first, then the new link is taken.
        Debug_ServeAttachedLink();
        if (!Debug_IsConnected()) server->client.reset();
    }
    if (server->client) {
        // One client at a time.
        NetSock_Close(fd);
        return;
    }
    server->client = std::make_unique<CDebugSocketTransport>(fd);
    Debug_Attach(server->client.get());
}

void Debug_StopServer() {
    Debug_StopPinging();
    ServerSlot& server = Server();
    if (!server) return;
    if (server->client && Debug_IsConnected()) Debug_Attach(nullptr);
    server.reset();
}
