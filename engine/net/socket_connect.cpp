// Connecting a CSocket: the TCP connect, the WebSocket opening handshake, the
// engine's connection handshake and their per-frame progress.
#include <cstring>

#include "engine/core/console.h"
#include "engine/core/timing.h"
#include "engine/io/base64.h"
#include "engine/net/net_state.h"
#include "engine/net/server.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "platform/net/net_socket.h"
#include "platform/net/tls_client.h"

namespace {

// The elapsed microseconds are cut to whole milliseconds and must exceed the limit. With the
// default of 50000, a start 50,000,999 us ago gives 50000 and is still in time, while 50,001,000
// us gives 50001 and has timed out.
bool TimedOut(int64_t start) {
    return (Timing_GetTimeUs() - start) / 1000 > Net_State().settings.connectTimeoutMs;
}

std::string NewWebSocketKey() {
    uint8_t nonce[16];
    uint64_t seed = static_cast<uint64_t>(Timing_GetTimeUs()) * 6364136223846793005ull + 1442695040888963407ull;
    for (uint8_t& b : nonce) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        b = static_cast<uint8_t>(seed >> 33);
    }
    // 16 bytes are five groups of three and one byte over, so Base64 gives 6 * 4 = 24 characters.
    // They fit in 32 with the terminating zero; a longer nonce needs a larger array.
    char text[32] = {};
    Base64_Encode(nonce, sizeof nonce, text, sizeof text);
    return text;
}

}  // namespace

// Returns 0 both for a finished connect and, with asyncConnect, for one merely started;
// `connecting` tells them apart, and UpdateConnection then completes it. Failures return -1, and
// from the connect attempt on they also close the system socket.
int CSocket::Connect(const char* address, int32_t toPort) {
    NetAddress to;
    if (!NetAddr_Resolve(address, &to)) return -1;
    to.port = toPort;
    // The address and port are stored before the attempt, so the result event of a plain socket
    // can name the peer even when the connect fails.
    addressText = NetAddr_ToString(to);
    port = toPort;
    // A system socket that exists already is used again. A nonzero result from CreateSocket does
    // not stop the connect by itself; only a descriptor that is still negative does.
    if (fd < 0 && CreateSocket() != 0 && fd < 0) return -1;
    if (NetSock_SetHardClose(fd) != 0) {
        DebugConsole->Output("Error (0x%08x): Could not set socket option\n", NetSock_LastError());
    }
    const int started = NetSock_StartConnect(fd, to);
    if (started < 0) {
        DebugConsole->Output("Socket(%d): Connection to %s failed (%u)\n", id, address,
                             static_cast<unsigned>(NetSock_LastError()));
        CloseSystemSocket();
        return -1;
    }
    // Even a connect that finished at once takes this path, so its result is always reported by
    // UpdateConnection. The clock starts here again, which keeps the time spent resolving the host
    // out of the timeout.
    if (Net_State().settings.asyncConnect) {
        connecting = true;
        connectStart = Timing_GetTimeUs();
        return 0;
    }
    // A start result of 0 means the connection is already made and needs no wait. From here on 1
    // is connected, 0 is timed out and anything else is an error.
    const int outcome = started == 0 ? 1 : NetSock_WaitConnect(fd, Net_State().settings.connectTimeoutMs);
    if (outcome == 1) return 0;
    if (outcome == 0) {
        DebugConsole->Output("Socket(%d): Connection to %s failed (timeout)\n", id, address);
    } else {
        DebugConsole->Output("Socket(%d): Connection to %s failed (%u)\n", id, address,
                             static_cast<unsigned>(NetSock_LastError()));
    }
    CloseSystemSocket();
    return -1;
}

// Gives 1 when connected, 0 while pending and a negative value on failure. It only logs; closing
// the socket and posting the result are left to the caller.
int CSocket::CheckConnect() {
    const int outcome = NetSock_CheckConnect(fd);
    if (outcome < 0) DebugConsole->Output("Socket(%d): Connection failed (%u)\n", id, static_cast<unsigned>(NetSock_LastError()));
    return outcome;
}

// Sends the upgrade request of a client WebSocket once its TCP connect is done.
static bool StartWebSocket(CSocket* s) {
    // The key must stay on the socket until the answer arrives, because ReadUpgradeAnswer checks
    // the answer against it.
    s->webSocketKey = NewWebSocketKey();
    const std::string request = Ws_UpgradeRequest(s->url.host, s->url.port, s->url.path, s->webSocketKey,
                                                  s->webSocketProtocol);
    s->openingWebSocket = true;
    s->webSocketOpen = false;
    // Both stores are emptied before the request goes out, or bytes left from earlier use would be
    // read as the start of the server's answer or as its first frames.
    s->packets.Clear();
    s->frames.Clear();
    // On failure `openingWebSocket` is still true, so the caller has to clear it when it gives up.
    return s->Write(request.data(), request.size()) == static_cast<int64_t>(request.size());
}

// Only creates the TLS layer on the connected descriptor. The handshake itself is advanced by
// StepTls, from the waiting loop in ConnectWrap or once per UpdateConnection.
bool CSocket::StartTls() {
    tls = Tls_Create(fd, url.host.c_str());
    tlsHandshaking = tls != nullptr;
    return tls != nullptr;
}

// One step of a wss:// client's TLS handshake: 1 done, 0 in progress, -1 failed (logged).
static int StepTls(CSocket* s) {
    const int step = Tls_Handshake(s->tls);
    if (step < 0) {
        DebugConsole->Output("Socket(%d): TLS connection to %s failed (%s)\n", s->id, s->url.host.c_str(),
                             Tls_LastError().c_str());
    }
    // The flag drops on success and on failure alike, so a finished handshake is not stepped again
    // by the next update.
    if (step != 0) s->tlsHandshaking = false;
    return step;
}

// Unparsed bytes gather in `packets` over several calls, so an answer split between reads is
// checked again from its first byte each time more arrives.
int CSocket::ReadUpgradeAnswer() {
    // Cleared first so that the test further down speaks of this read and not of an earlier one.
    peerClosed = false;
    const size_t n = ReadAvailable();
    if (n > 0) packets.Append(receive.data(), n);
    const uint8_t* all = nullptr;
    size_t size = 0;
    bool malformed = false;
    // Peek at everything held without consuming it.
    CPacketStream copy = packets;
    if (!copy.Next(PacketRules{true, true, false}, &all, &size, &malformed)) {
        return peerClosed ? -1 : 0;  // closed before answering
    }
    size_t consumed = 0;
    const int outcome = Ws_CheckUpgradeAnswer(all, size, webSocketKey, &consumed);
    if (outcome <= 0) return outcome;
    // The server's first frames can arrive in the same read as its answer. With 200 bytes held and
    // 150 consumed, the last 50 go to the frame decoder; this must come before the clear, which
    // also frees what `all` may point into.
    frames.Append(all + consumed, size - consumed);
    packets.Clear();
    webSocketOpen = true;
    DebugConsole->Output("Socket(%d): WebSocket connection established\n", id);
    return 1;
}

// The blocking path runs the TCP connect, TLS, upgrade and engine handshake here in turn and
// reports through the return value. With asyncConnect, 0 means only that the connect has begun,
// and the other stages and the result event come from UpdateConnection.
int CSocket::ConnectWrap(const char* address, int32_t toPort, bool handshake) {
    const bool webSocket = SocketKind_IsWebSocket(kind);
    if (webSocket) {
        std::string error;
        WebSocketUrl parsed;
        if (!WebSocketUrl_Parse(address, kind == kSocketWss, &parsed, &error)) {
            DebugConsole->Output("Unable to parse WebSocket URL '%s'\n", address != nullptr ? address : "");
            return -1;
        }
        // A wss socket does not fall back to plain text when the URL asks for it. Only port 80 is
        // moved to 443; a URL with port 8080 keeps it and speaks TLS there.
        if (kind == kSocketWss && !parsed.secure) {
            DebugConsole->Output("Socket type is eSocketType_wss, but URL (%s) is insecure - upgrading to wss://\n",
                                 address);
            parsed.secure = true;
            if (parsed.port == 80) parsed.port = 443;
        }
        // Applied after the port switch above, so a port passed by the caller wins over the URL
        // and is not changed: 80 stays 80 even on wss.
        if (toPort != 0) parsed.port = toPort;
        url = parsed;
    }
    handshakeWanted = handshake;
    // The blocking TLS and upgrade loops both measure from this start. If resolving and connecting
    // took 20000 of 50000 ms, those two stages share the remaining 30000.
    connectStart = Timing_GetTimeUs();
    const int outcome = webSocket ? Connect(url.host.c_str(), url.port) : Connect(address, toPort);
    if (outcome != 0) {
        DebugConsole->Output("Socket ConnectWrap failed error:%d\n", outcome);
        return outcome < 0 ? outcome : -1;
    }
    if (Net_State().settings.asyncConnect) {
        DebugConsole->Output("ConnectWrap with g_network_async_connect setting handshake state to %d %d\n",
                             handshake ? 1 : 0, id);
        return 0;
    }
    if (webSocket) {
        DebugConsole->Output("Socket(%d): Waiting for synchronous connection to %s to complete...\n", id,
                             url.host.c_str());
        int secured = 1;
        if (url.secure) {
            secured = StartTls() ? 0 : -1;
            while (secured == 0 && !TimedOut(connectStart)) {
                NetSock_WaitReadable(fd, 50);
                secured = StepTls(this);
            }
            if (secured == 0) {
                DebugConsole->Output("Socket(%d): TLS connection to %s failed (timeout)\n", id, url.host.c_str());
            }
        }
        // The request is sent only once TLS is done or not needed. A timeout leaves `opened` at 0,
        // so the test for anything but 1 below catches both timeouts and failures.
        int opened = secured == 1 && StartWebSocket(this) ? 0 : -1;
        while (opened == 0 && !TimedOut(connectStart)) {
            NetSock_WaitReadable(fd, 50);
            // Servers are served while this call blocks. Without it, a connection to a server in
            // this same process would get no answer and run into the timeout.
            Network_PollServers();
            opened = ReadUpgradeAnswer();
        }
        openingWebSocket = false;
        if (opened != 1) {
            CloseSystemSocket();
            return -1;
        }
    }
    if (handshakeWanted) {
        handshakeStep = 0;
        int step = ProcessHandshake();
        // The loop needs no clock of its own: ProcessHandshake times each wait and returns 0 when
        // one runs out.
        while (step == 1) {
            if (fd >= 0) NetSock_WaitReadable(fd, 1);
            Network_PollServers();
            step = ProcessHandshake();
        }
        if (step == 0) {
            webSocketOpen = false;
            CloseSystemSocket();
            return -1;
        }
    }
    DebugConsole->Output("Socket(%d): Synchronous connection completed\n", id);
    return 0;
}

// A state machine that callers repeat while it returns 1. Step 0 starts the clock, step 1 waits
// for the 18-byte greeting and answers it, and step 3 waits for the 12-byte confirmation; no step
// 2 exists. It never closes the socket, so the caller must do that on 0.
int CSocket::ProcessHandshake() {
    switch (handshakeStep) {
        case 0:
            handshakeStart = Timing_GetTimeUs();
            if (!handshakeWanted) {
                DebugConsole->Output("ProcessQXSHandshake shouldn't happen %d\n", id);
                return 2;
            }
            DebugConsole->Output("Starting QXS handshake for socket(%d) at t=%lld\n", id,
                                 static_cast<long long>(handshakeStart));
            handshakeStep = 1;
            return 1;
        case 1: {
            uint8_t greeting[18];
            const int got = ReadExact(greeting, sizeof greeting);
            if (got == 2) {
                // Each `break` in this step leads to the shared format mismatch message after the
                // switch and returns 0, including the one for a reply that could not be sent.
                if (std::memcmp(greeting, kHandshakeGreeting, sizeof greeting) != 0) break;
                uint8_t reply[16] = {};
                Packet_WriteU32(reply, kHandshakeCheck1);
                Packet_WriteU32(reply + 4, kHandshakeCheck2);
                // The third word states the reply's own length, 16 bytes; the fourth stays zero
                // from the initializer.
                Packet_WriteU32(reply + 8, 16);
                const bool sent = SocketKind_IsWebSocket(kind) ? SendWebSocket(reply, 16, false, false) == 16
                                                               : Write(reply, 16) == 16;
                if (!sent) break;
                DebugConsole->Output("Socket(%d): Handshake step 1 completed.\n", id);
                // The clock restarts, so the greeting and the confirmation may each take the full
                // connect timeout.
                handshakeStart = Timing_GetTimeUs();
                handshakeStep = 3;
                return 1;
            }
            if (got == 0) break;
            if (TimedOut(handshakeStart)) {
                DebugConsole->Output("Socket(%d): Handshake step 1 timed out (start=%lld, now=%lld).\n", id,
                                     static_cast<long long>(handshakeStart), static_cast<long long>(Timing_GetTimeUs()));
                return 0;
            }
            return 1;
        }
        case 3: {
            uint8_t answer[12];
            const int got = ReadExact(answer, sizeof answer);
            if (got == 2) {
                const uint32_t a = Packet_ReadU32(answer), b = Packet_ReadU32(answer + 4);
                const uint32_t size = Packet_ReadU32(answer + 8);
                // All three words must match, the last being the answer's own length of 12. A
                // wrong answer of the right size falls through to the same failure as an answer of
                // another size.
                if (a == kHandshakeCheck3 && b == kHandshakeCheck4 && size == 12) {
                    DebugConsole->Output("Socket(%d): Handshake completed.\n", id);
                    return 2;
                }
                DebugConsole->Output("ProcessQXSHandshakeData2 failed SIG1 %d SIG2 %d Size %d\n", a, b, size);
            }
            if (got == 1) {
                if (!TimedOut(handshakeStart)) return 1;
                DebugConsole->Output("Socket(%d): Handshake step 2 timed out (start=%lld, now=%lld).\n", id,
                                     static_cast<long long>(handshakeStart), static_cast<long long>(Timing_GetTimeUs()));
                return 0;
            }
            DebugConsole->Output("Socket(%d): Handshake step 2 failed (format mismatch).\n", id);
            return 0;
        }
        default:
            return 1;
    }
    DebugConsole->Output("Socket(%d): Handshake step 1 failed (format mismatch).\n", id);
    return 0;
}

// The stages stand in the order a connection passes through them, and each one clears its own flag
// and sets the next. One call can therefore go through several stages when the data is already
// there. An attempt ends by posting a single connect result, after closing the socket if it
// failed.
void CSocket::UpdateConnection() {
    if (connecting) {
        const int outcome = CheckConnect();
        if (outcome == 0 && TimedOut(connectStart)) {
            DebugConsole->Output("Socket(%d): Socket connection timed out (start=%lld, now=%lld)\n", id,
                                 static_cast<long long>(connectStart), static_cast<long long>(Timing_GetTimeUs()));
        }
        if (outcome < 0 || (outcome == 0 && TimedOut(connectStart))) {
            connecting = false;
            CloseSystemSocket();
            Network_PostConnectResult(id, false);
            return;
        }
        if (outcome == 1) {
            connecting = false;
            // `connectStart` is not renewed here, so the TCP connect, TLS and upgrade share one
            // timeout. No result is posted yet, since scripts should hear of success only after
            // the last stage.
            if (SocketKind_IsWebSocket(kind) && url.secure) {
                if (!StartTls()) {
                    CloseSystemSocket();
                    Network_PostConnectResult(id, false);
                    return;
                }
            } else if (SocketKind_IsWebSocket(kind)) {
                if (!StartWebSocket(this)) {
                    openingWebSocket = false;
                    CloseSystemSocket();
                    Network_PostConnectResult(id, false);
                    return;
                }
            } else if (handshakeWanted) {
                handshakeStep = 0;
                handshaking = true;
            } else {
                Network_PostConnectResult(id, true);
            }
        }
    }
    if (tlsHandshaking) {
        const int step = StepTls(this);
        if (step == 0 && TimedOut(connectStart)) {
            DebugConsole->Output("Socket(%d): WebSocket connection timed out (start=%lld, now=%lld)\n", id,
                                 static_cast<long long>(connectStart), static_cast<long long>(Timing_GetTimeUs()));
        }
        // The order of the tests matters: StartWebSocket is reached only when `step` is 1, so the
        // upgrade request is written once, after TLS is up.
        if (step < 0 || (step == 0 && TimedOut(connectStart)) || (step == 1 && !StartWebSocket(this))) {
            openingWebSocket = false;
            CloseSystemSocket();
            Network_PostConnectResult(id, false);
            return;
        }
        // TLS needs more rounds, so the rest waits for the next update. When it is done,
        // StartWebSocket has set `openingWebSocket` and the answer is looked for in this same
        // call.
        if (step == 0) return;
    }
    if (openingWebSocket) {
        const int opened = ReadUpgradeAnswer();
        if (opened == 0 && TimedOut(connectStart)) {
            DebugConsole->Output("Socket(%d): WebSocket connection timed out (start=%lld, now=%lld)\n", id,
                                 static_cast<long long>(connectStart), static_cast<long long>(Timing_GetTimeUs()));
        }
        if (opened < 0 || (opened == 0 && TimedOut(connectStart))) {
            openingWebSocket = false;
            CloseSystemSocket();
            Network_PostConnectResult(id, false);
            return;
        }
        if (opened == 1) {
            openingWebSocket = false;
            if (handshakeWanted) {
                handshakeStep = 0;
                handshaking = true;
            } else {
                Network_PostConnectResult(id, true);
            }
        }
    }
    if (handshaking) {
        const int step = ProcessHandshake();
        if (step == 0) {
            openingWebSocket = false;
            // The upgrade may have succeeded before the engine handshake failed, so the open mark
            // has to be withdrawn too.
            webSocketOpen = false;
            CloseSystemSocket();
            handshaking = false;
            Network_PostConnectResult(id, false);
        } else if (step == 2) {
            handshaking = false;
            Network_PostConnectResult(id, true);
        }
    }
}
