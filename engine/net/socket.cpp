// CSocket: the system socket, sending, receiving and delivering units.
#include "engine/net/socket.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/core/timing.h"
#include "engine/net/reliable_udp.h"
#include "engine/net/server.h"
#include "engine/net/socket_table.h"
#include "platform/net/net_socket.h"
#include "platform/net/tls_client.h"

// Carries bytes between a system socket and the engine's network events, over plain TCP, TLS, UDP
// or WebSocket. Stream output goes through Write, and what the system does not take waits in
// queued, which FlushSends empties before newer bytes may go out. Stream input is collected by
// ReadAvailable, cut into units by packets or frames, and passed by Deliver to the owning server
// or straight to PostData. Once Deliver returns false the socket may have been freed, so callers
// return without touching a member. A negative fd means there is no system socket, and most
// operations check for it first.
CSocket::CSocket(int32_t kind) : kind(kind) {}

// Takes over a descriptor that is already open, as from an accept; the destructor closes it. The
// buffer flag is set here because ReadAvailable and Process do nothing without it.
CSocket::CSocket(int32_t kind, int fd) : fd(fd), kind(kind), hasReceiveBuffer(true) { receive.resize(4096); }

CSocket::~CSocket() {
    CloseSystemSocket();
    // The broadcast descriptor is separate from fd and is left open by CloseSystemSocket, so it is
    // closed here.
    NetSock_Close(broadcastFd);
}

// The order matters: waiting bytes are drained while fd and the TLS session still exist, TLS ends
// before its descriptor, and multicast groups are left while fd is open. With fd at -1 a second
// call, such as the destructor's after a disconnect, skips the draining and the groups.
void CSocket::CloseSystemSocket() {
    if (fd >= 0) DrainSends();
    queued.clear();
    queuedFrom = 0;
    Tls_Destroy(tls);
    tls = nullptr;
    tlsHandshaking = false;
    if (fd >= 0 && !joined.empty()) SyncMulticastGroups({});
    NetSock_Close(fd);
    fd = -1;
}

int CSocket::CreateSocket() {
    if (kind != kSocketTcp && kind != kSocketUdp && !SocketKind_IsWebSocket(kind)) return -1;
    if (fd < 0) {
        // Every accepted kind but UDP runs over a stream, WebSocket included.
        fd = NetSock_Create(kind != kSocketUdp);
        if (fd < 0) {
            DebugConsole->Output("Error: Can't create socket\n");
            return -1;
        }
    }
    // Applied to a socket that was already open as well, and this is where timeouts set before the
    // socket existed take effect.
    return SetTimeouts(readTimeout, writeTimeout);
}

int CSocket::Bind(int32_t bindPort) {
    const int rc = NetSock_Bind(fd, bindPort);
    if (rc != 0) DebugConsole->Output("Error (0x%8x): Can't bind port even with SO_REUSEADDR\n", NetSock_LastError());
    return rc;
}

int CSocket::SetTimeouts(int32_t readMs, int32_t writeMs) {
    readTimeout = readMs;
    writeTimeout = writeMs;
    if (fd < 0) return 0;
    return NetSock_SetTimeouts(fd, readMs, writeMs);
}

// May take fewer bytes than offered. Callers have to tell kNetWouldBlock, which means try later,
// from other negative results, which mean failure.
int64_t CSocket::SendSome(const void* bytes, size_t size) {
    return tls != nullptr ? Tls_Write(tls, bytes, size) : NetSock_Send(fd, bytes, size);
}

// Accepts or refuses a message as a whole, so that a packet is not cut in the stream. An empty
// queue takes any size: a message one byte over the limit passes when nothing waits, while one
// exactly at the limit is refused if a single byte is waiting.
bool CSocket::QueueTakes(size_t size) {
    const size_t waiting = QueuedBytes();
    if (waiting == 0 || waiting + size <= kSocketSendQueueLimit) return true;
    DebugConsole->Output("Socket(%d): send queue full (%llu bytes waiting for the peer), %llu bytes not sent\n", id,
                         static_cast<unsigned long long>(waiting), static_cast<unsigned long long>(size));
    return false;
}

// True means the connection still works, not that the queue is empty. On failure the waiting bytes
// are dropped, since they can no longer be delivered in order.
bool CSocket::FlushSends() {
    if (fd < 0) {
        queued.clear();
        queuedFrom = 0;
        return false;
    }
    while (queuedFrom < queued.size()) {
        const int64_t n = SendSome(queued.data() + queuedFrom, queued.size() - queuedFrom);
        if (n == kNetWouldBlock) break;
        if (n < 0) {
            queued.clear();
            queuedFrom = 0;
            return false;
        }
        queuedFrom += static_cast<size_t>(n);
    }
    if (queuedFrom == queued.size()) {
        queued.clear();
        queuedFrom = 0;
    } else if (queuedFrom >= queued.size() / 2) {
        queued.erase(queued.begin(), queued.begin() + static_cast<std::ptrdiff_t>(queuedFrom));
        queuedFrom = 0;
    }
    return true;
}

// Continues while each round leaves fewer bytes than the one before. If 900 waiting bytes become
// 500 it waits again; if they are still 500 after that wait it gives up. The write timeout
// therefore limits each wait, not the whole drain.
void CSocket::DrainSends() {
    size_t before = SIZE_MAX;
    while (FlushSends() && QueuedBytes() > 0 && QueuedBytes() < before) {
        before = QueuedBytes();
        if (!NetSock_WaitWritable(fd, std::max(writeTimeout, 0))) break;
    }
}

// Returns the full size or -1, never a part: if 600 of 1000 bytes are sent and the socket then
// blocks, 400 are queued and the result is 1000. Success means taken, not received by the peer.
// Flushing comes before the limit test because it may free the room needed.
int64_t CSocket::Write(const void* bytes, size_t size) {
    if (fd < 0 || !FlushSends() || !QueueTakes(size)) return -1;
    const auto* p = static_cast<const uint8_t*>(bytes);
    size_t done = 0;
    // Direct sending is allowed only while nothing older waits; otherwise new bytes would overtake
    // queued ones.
    while (QueuedBytes() == 0 && done < size) {
        const int64_t n = SendSome(p + done, size - done);
        if (n == kNetWouldBlock) break;
        if (n < 0) return -1;
        done += static_cast<size_t>(n);
    }
    queued.insert(queued.end(), p + done, p + size);
    return static_cast<int64_t>(size);
}

int64_t CSocket::SendPacket(const void* payload, size_t size) {
    if (Process_Settings().networkDebug) Socket_HexDump("WRI : ", static_cast<const uint8_t*>(payload), size);
    // Only plain TCP past its connection setup gathers packets in the queue. Other sockets frame
    // into send and write at once, and a closed one gets its -1 from Write.
    const bool batched = kind == kSocketTcp && fd >= 0 && tls == nullptr && !connecting && !handshaking;
    if (!batched) {
        send.clear();
        Packet_Frame(&send, payload, size);
        return Write(send.data(), send.size()) < 0 ? -1 : static_cast<int64_t>(send.size());
    }
    // Header and payload are counted together before framing, so a refused packet leaves nothing
    // behind in the queue.
    if (!QueueTakes(size + kPacketHeaderSize)) return -1;
    Packet_Frame(&queued, payload, size);
    // Below this threshold the packet just waits for a later flush, and the result still counts it
    // as sent.
    if (QueuedBytes() >= kSocketSendQueue && !FlushSends()) return -1;
    return static_cast<int64_t>(size + kPacketHeaderSize);
}

// Bypasses the send queue. Returns -1 without a socket or a resolvable host, -2 when sending
// fails, -3 when only part went out, and otherwise the bytes sent, with the header if one was
// asked for.
int64_t CSocket::SendTo(const char* host, int32_t toPort, const void* payload, size_t size, bool header) {
    if (fd < 0) return -1;
    NetAddress to;
    if (!NetAddr_Resolve(host, &to)) return -1;
    to.port = toPort;
    const void* bytes = payload;
    size_t total = size;
    if (header) {
        send.clear();
        Packet_Frame(&send, payload, size);
        bytes = send.data();
        total = send.size();
    }
    if (Process_Settings().networkDebug) Socket_HexDump("WRI : ", static_cast<const uint8_t*>(payload), size);
    const int64_t n = NetSock_SendTo(fd, to, bytes, total);
    if (n < 0) return -2;
    if (static_cast<size_t>(n) < total) return -3;
    return n;
}

int32_t CSocket::SendWebSocket(const void* payload, size_t size, bool header, bool text) {
    // A socket without an owning server is the client side. It must wait for webSocketOpen, while
    // an accepted connection may send as soon as its server has answered the upgrade.
    const bool client = owner == nullptr;
    if (fd < 0 || (client && !webSocketOpen)) return -1;
    if (header) {
        // The packet is built in a buffer of its own because send receives the frame around it.
        // The variable size keeps the caller's payload length, which is what a success returns.
        framedPacket.clear();
        Packet_Frame(&framedPacket, payload, size);
        payload = framedPacket.data();
    }
    const size_t bodySize = header ? framedPacket.size() : size;
    send.clear();
    // A client masks its frames; a server never does.
    const uint32_t key = static_cast<uint32_t>(Timing_GetTimeUs()) | 1u;
    Ws_BuildFrame(&send, payload, bodySize, text, client, key);
    return Write(send.data(), send.size()) == static_cast<int64_t>(send.size()) ? static_cast<int32_t>(size) : -1;
}

int CSocket::Broadcast(int32_t toPort, const void* bytes, size_t size) {
    int outcome = NetSock_Broadcast(&broadcastFd, toPort, bytes, size);
    if (outcome == -2) {
        DebugConsole->Output("Error sending broadcast message to 255.255.255.255:%d (%u)\n", toPort,
                             static_cast<unsigned>(NetSock_LastError()));
    }
    // IPv6 has no broadcast, so the link-local all-nodes group stands in for it, once per joined
    // interface. A failure on one interface does not stop the others but turns the result into -2.
    if (multicast && fd >= 0) {
        for (uint32_t index : joined) {
            if (NetSock_SendAllNodes(fd, index, toPort, bytes, size) < 0) {
                DebugConsole->Output("Failed to send multicast message to [FF02::1%%%u]:%d: (%u)\n", index, toPort,
                                     static_cast<unsigned>(NetSock_LastError()));
                outcome = -2;
            }
        }
    }
    return outcome;
}

void CSocket::SetMulticast(bool on) {
    multicast = on;
    if (kind != kSocketUdp) return;
    // Switching off passes an empty target, which leaves every joined group. Switching on again
    // picks up interfaces that have come or gone.
    SyncMulticastGroups(on ? NetSock_LinkLocalInterfaces() : std::set<uint32_t>{});
}

// Changes only the difference between joined and target: with {2, 3} joined and {3, 5} wanted it
// leaves 2, keeps 3 and joins 5. A failed join is not recorded, so the next call tries it again; a
// failed leave is forgotten all the same.
void CSocket::SyncMulticastGroups(const std::set<uint32_t>& target) {
    for (auto it = joined.begin(); it != joined.end();) {
        if (target.count(*it) == 0) {
            if (fd >= 0 && NetSock_JoinAllNodes(fd, *it, false) != 0) {
                DebugConsole->Output("[Socket %d] Failed to leave multicast group FF02::1%%%u (error code %u)\n", id,
                                     *it, static_cast<unsigned>(NetSock_LastError()));
            }
            // erase returns the next valid iterator; advancing the erased one would be undefined.
            it = joined.erase(it);
        } else {
            ++it;
        }
    }
    for (uint32_t index : target) {
        if (joined.count(index) != 0 || fd < 0) continue;
        if (NetSock_JoinAllNodes(fd, index, true) == 0) {
            joined.insert(index);
        } else {
            DebugConsole->Output("[Socket %d] Failed to join multicast group FF02::1%%%u (error code %u)\n", id, index,
                                 static_cast<unsigned>(NetSock_LastError()));
        }
    }
}

void CSocket::GetPeerName() {
    NetAddress peer;
    // If the lookup fails, the address and port keep their earlier values.
    if (fd >= 0 && NetSock_PeerName(fd, &peer)) {
        addressText = NetAddr_ToString(peer);
        otherPort = peer.port;
    }
}

// Fills receive from its start on each call, so the previous contents are lost. With a 4096-byte
// buffer, a first read that fills it makes the next round grow it to 24576 bytes, unless the bound
// is lower.
size_t CSocket::ReadAvailable() {
    if (fd < 0 || !hasReceiveBuffer) return 0;
    size_t total = 0;
    for (;;) {
        // Room for at least 4 KiB more; the buffer grows (bounded) while reads fill it.
        if (receive.size() < total + 4096) receive.resize(std::min(total + 4096 + 16384, kSocketMaxRead + 4096));
        // Without this the room could be zero, and a read of zero bytes would look like a closed
        // peer.
        if (total >= receive.size()) break;
        const size_t room = receive.size() - total;
        const int64_t n = tls != nullptr ? Tls_Read(tls, receive.data() + total, room)
                                         : NetSock_Recv(fd, receive.data() + total, room);
        // Bytes read earlier in the same call are still returned. Process handles those first and
        // notices the close on its next call, when nothing more arrives.
        if (n == 0 || n == -1) peerClosed = true;
        if (n <= 0) break;
        total += static_cast<size_t>(n);
        // A short read took everything there was (TLS keeps its rest pending).
        if (static_cast<size_t>(n) < room && !Tls_Pending(tls)) break;
        if (total >= kSocketMaxRead) break;
    }
    return total;
}

// Returns 2 when out was filled, 1 when the data has not come yet and 0 on failure. For WebSocket
// the next message must have exactly the wanted size; one of another size is used up and gives 0.
int CSocket::ReadExact(uint8_t* out, size_t size) {
    if (SocketKind_IsWebSocket(kind)) {
        if (!messageReady) {
            // Read what has come and decode one message.
            const size_t n = ReadAvailable();
            if (n > 0) frames.Append(receive.data(), n);
            for (;;) {
                const WsEvent event = frames.Next();
                if (event.kind == WsEventKind::Message) {
                    message.assign(event.data, event.data + event.size);
                    messageReady = true;
                    break;
                }
                if (event.kind == WsEventKind::Ping) {
                    std::vector<uint8_t> pong;
                    // Opcode 10 is the pong, which must carry the ping's payload back; the frame
                    // is masked only on the client side.
                    Ws_BuildFrame(&pong, event.data, event.size, false, owner == nullptr, 0x5A5A5A5Au, 10);
                    Write(pong.data(), pong.size());
                    continue;
                }
                if (event.kind == WsEventKind::None) return 1;
                return 0;
            }
        }
        messageReady = false;
        if (message.size() != size) return 0;
        std::memcpy(out, message.data(), size);
        return 2;
    }
    if (fd < 0) return 0;
    const int64_t available = NetSock_BytesAvailable(fd);
    // Nothing is taken until all of it is there: with 12 bytes wanted and 8 present, the 8 stay in
    // the system's buffer for the next try.
    if (available < static_cast<int64_t>(size)) return 1;
    return NetSock_Recv(fd, out, size) == static_cast<int64_t>(size) ? 2 : 0;
}

bool CSocket::Deliver(CServer* server, const uint8_t* data, size_t size, int32_t messageKind) {
    if (server != nullptr) return server->HandleData(this, data, size, messageKind);
    PostData(data, size, messageKind);
    return true;
}

bool CSocket::DeliverFrames(CServer* server, const uint8_t* bytes, size_t size) {
    // An incomplete frame stays in frames between calls. Appending nothing is allowed and decodes
    // what is already held.
    frames.Append(bytes, size);
    for (;;) {
        const WsEvent event = frames.Next();
        switch (event.kind) {
            case WsEventKind::None:
                return true;
            case WsEventKind::Message: {
                const int32_t messageKind = event.text ? kMessageText : kMessageBinary;
                // The units below point into this local copy, so they do not depend on the frame
                // buffer while they are handed on.
                const std::vector<uint8_t> whole(event.data, event.data + event.size);
                // Read before delivery, because handling the reply moves the connection on to
                // another state.
                const bool awaitingReply = server != nullptr && state == kConnGreeted;
                const PacketRules rules{true, raw || whole.empty(), awaitingReply};
                // The stream lives for one message, so a packet cannot continue into the next one.
                CPacketStream units;
                units.Append(whole.data(), whole.size());
                const uint8_t* unit = nullptr;
                size_t unitSize = 0;
                bool malformed = false;
                bool any = false;
                while (units.Next(rules, &unit, &unitSize, &malformed)) {
                    any = true;
                    if (!Deliver(server, unit, unitSize, messageKind)) return false;
                    // The reply is the only unit taken from its message; the loop must not go on
                    // with rules that no longer match the state.
                    if (rules.handshakeReply) break;
                }
                if (whole.empty()) {
                    // An empty message is still delivered, as a unit of size 0.
                    if (!Deliver(server, whole.data(), 0, messageKind)) return false;
                    any = true;
                }
                if (!any) DebugConsole->Output("Got a WebSocket message, but UnpackQXS() didn't like it, dropping!\n");
                break;
            }
            case WsEventKind::Ping: {
                std::vector<uint8_t> pong;
                Ws_BuildFrame(&pong, event.data, event.size, false, server == nullptr, 0x5A5A5A5Au, 10);
                Write(pong.data(), pong.size());
                break;
            }
            case WsEventKind::Close:
                if (event.closeCode >= 0) {
                    DebugConsole->Output("Socket(%d): Connection closed, error code %d.\n", id, event.closeCode);
                } else {
                    DebugConsole->Output("Socket(%d): Connection closed, no error.\n", id);
                }
                return true;
            case WsEventKind::Error:
                // The frame boundaries are lost: what follows would be read as
                // frames made of the bad frame's payload. The connection closes.
                if (event.opcode < 0) {
                    DebugConsole->Output("Socket(%d): WebSocket frame of %llu bytes is longer than a message may be\n",
                                         id, static_cast<unsigned long long>(event.frameLength));
                } else {
                    DebugConsole->Output("Socket(%d): Unknown WebSocket opcode %d (header is 0x%x, length is %d)\n",
                                         id, event.opcode, event.firstByte, static_cast<int>(event.bytesLeft));
                }
                DebugConsole->Output("Socket(%d): WebSocket framing error, closing the connection\n", id);
                // On a server's connection the false result makes CServer::Process disconnect it;
                // a client has to close itself.
                if (server == nullptr) CloseSystemSocket();
                return false;
        }
    }
}

// Returns false when the socket is closed, the peer has gone or delivery ended the connection.
// Having nothing to read is not a failure.
bool CSocket::Process(CServer* server) {
    if (fd < 0 || !hasReceiveBuffer) return false;
    peerClosed = false;
    const size_t n = ReadAvailable();
    if (n == 0) {
        if (peerClosed) return false;
        // Frames that came with the upgrade answer are decoded without a read.
        if (SocketKind_IsWebSocket(kind) && state != kConnUpgrade && frames.Held() > 0) {
            return DeliverFrames(server, nullptr, 0);
        }
        return true;
    }
    if (SocketKind_IsWebSocket(kind) && state != kConnUpgrade) {
        const std::vector<uint8_t> bytes(receive.begin(), receive.begin() + static_cast<std::ptrdiff_t>(n));
        return DeliverFrames(server, bytes.data(), bytes.size());
    }
    packets.Append(receive.data(), n);
    for (;;) {
        // Built anew for each unit because Deliver can change the state: in one read, the first
        // unit may be the handshake reply and the rest ordinary packets. An upgrade request has no
        // packet header, so it is read by the raw rules.
        const PacketRules rules{true, raw || state == kConnUpgrade, server != nullptr && state == kConnGreeted};
        const uint8_t* unit = nullptr;
        size_t unitSize = 0;
        bool malformed = false;
        if (!packets.Next(rules, &unit, &unitSize, &malformed)) {
            if (malformed) {
                DebugConsole->Output(
                    "WARNING: Discarding malformed data on socket %d - are you mixing raw/non-raw APIs?\n", id);
            }
            return true;
        }
        // The unit is handed on before anything can free the socket.
        if (!Deliver(server, unit, unitSize, kMessageNone)) return false;
    }
}

void CSocket::ReceiveDatagrams() {
    if (fd < 0) return;
    if (receive.size() < 65536) receive.resize(65536);
    for (int guard = 0; guard < 4096; ++guard) {
        NetAddress from;
        const int64_t n = NetSock_RecvFrom(fd, receive.data(), receive.size(), &from);
        if (n < 0) return;
        addressText = NetAddr_ToString(from);
        port = from.port;
        const uint8_t* data = receive.data();
        size_t size = static_cast<size_t>(n);
        // The reliable layer may keep a datagram to itself, in which case nothing is posted;
        // otherwise it can point data and size at the part to deliver.
        if (reliable && !Rely_Receive(id, data, size, addressText, port, &data, &size)) continue;
        const uint8_t* unit = nullptr;
        size_t unitSize = 0;
        Packet_DatagramUnit(data, size, &unit, &unitSize);
        PostData(unit, unitSize, kMessageNone);
    }
}

void CSocket::PostData(const uint8_t* data, size_t size, int32_t messageKind) {
    if (Process_Settings().networkDebug) Socket_HexDump("RCV : ", data, size);
    Network_PostDataEvent(id, data, size, messageKind);
}

void Socket_HexDump(const char* label, const uint8_t* bytes, size_t size) {
    DebugConsole->Output("%s", label);
    for (size_t line = 0; line < size; line += 16) {
        std::string text;
        char part[16];
        std::snprintf(part, sizeof part, "%08x :: ", static_cast<unsigned>(line));
        text += part;
        const size_t end = std::min(size, line + 16);
        for (size_t i = line; i < end; ++i) {
            std::snprintf(part, sizeof part, " %02x", bytes[i]);
            text += part;
        }
        text += "\t";
        for (size_t i = line; i < end; ++i) {
            const char c = static_cast<char>(bytes[i]);
            // Only ASCII letters and digits are shown as they are; spaces, punctuation and control
            // bytes become dots, so they cannot disturb the console line.
            const bool shown = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            text += ' ';
            text += shown ? c : '.';
        }
        DebugConsole->Output("%s\n", text.c_str());
    }
}
