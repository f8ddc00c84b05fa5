// The debugger's discovery ping over a UDP socket of the network layer.
#include "engine/debug/debug_ping.h"

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/console.h"
#include "engine/debug/debug_state.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"

namespace {
// Announces the game by UDP from one socket kept in the debug state; that socket's presence is
// what "pinging" means. Debug_StartPinging creates it, Debug_PingIfDue must be called repeatedly
// to send, and Debug_StopPinging closes it.
constexpr int64_t kPingIntervalUs = 500000;
// Exactly eight characters with no terminating zero, so sizeof gives the payload length.
constexpr char kPing[8] = {'Q', 'X', 'S', ':', 'P', 'i', 'n', 'g'};

using PingState = DebugState::Ping;

PingState& Ping() { return Debug_State().ping; }
}  // namespace

bool Debug_StartPinging(const char* host, int32_t port) {
    Debug_StopPinging();
    auto socket = std::make_unique<CSocket>(kSocketUdp);
    if (host == nullptr || socket->CreateSocket() < 0) {
        ReleaseConsole->Output("Debugger: cannot make the discovery ping's socket\n");
        return false;
    }
    PingState& p = Ping();
    // The state takes the socket only once it has been created, so a failed start leaves pinging
    // off.
    p.socket = std::move(socket);
    p.host = host;
    p.port = port;
    p.sentOnce = false;
    return true;
}

void Debug_StopPinging() {
    PingState& p = Ping();
    if (!p.socket) return;
    std::lock_guard<std::recursive_mutex> lock(Socket_Mutex());
    ReleaseConsole->Output("DebuggerDestroyIPSocket %d\n", p.socket->fd);
    p.socket.reset();
}

bool Debug_Pinging() { return Ping().socket != nullptr; }

void Debug_PingIfDue(int64_t nowUs) {
    PingState& p = Ping();
    // The comparison is strict: 500000 us after a ping nothing is sent, at 500001 the next one
    // goes.
    if (!p.socket || (p.sentOnce && nowUs - p.lastPingUs <= kPingIntervalUs)) return;
    std::lock_guard<std::recursive_mutex> lock(Socket_Mutex());
    // The time is noted before sending, so a failed send also waits out the interval.
    p.lastPingUs = nowUs;
    p.sentOnce = true;
    ReleaseConsole->Output("PingIP %s Port:%d\n", p.host.c_str(), p.port);
    const int64_t sent = p.socket->SendTo(p.host.c_str(), p.port, kPing, sizeof kPing, true);
    DebugConsole->Output("---sent= %d\n", static_cast<int>(sent));
}
