// Reliable UDP: sequence numbers, the peer table of received numbers, the
// queue of datagrams awaiting acknowledgement and the two timers.
#include "engine/net/reliable_udp.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/crc32.h"
#include "engine/core/timing.h"
#include "engine/net/net_state.h"
#include "engine/net/packet_framing.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"

namespace {

// Gives UDP datagrams delivery by resending and filters out repeats. Rely_Send numbers a datagram,
// sends it and keeps a copy in the pending list; Rely_Receive checks an incoming one, notes its
// number in the peer's ring and removes pending copies that the other side acknowledges.
// Rely_RunTimers sends the collected acknowledgements and resends old copies, so it has to be
// called regularly. Both lists and the sequence counter live in the shared network state, not per
// socket.
constexpr uint32_t kTypePlain = 0, kTypeData = 1, kTypeAck = 2;
using RelyPeer = NetState::RelyPeer;
using RelyPending = NetState::RelyPending;
constexpr int kRing = NetState::kRelyRing;

std::list<RelyPeer>& Peers() { return Net_State().relyPeers; }
std::list<RelyPending>& Pending() { return Net_State().relyPending; }

// The first four bytes hold the checksum itself and are left out. The size must be at least 4, or
// the subtraction wraps; callers pass at least a full header.
uint32_t Check(const uint8_t* datagram, size_t size) {
    // CRC-32 with start value 0xFFFFFFFF and no final inversion.
    return CRC32_Update(0xFFFFFFFFu, datagram + 4, size - 4);
}

std::vector<uint8_t> Build(uint32_t type, uint32_t sequence, const void* body, size_t size) {
    std::vector<uint8_t> datagram(kRelyHeaderSize + size);
    Packet_WriteU32(datagram.data() + 4, type);
    Packet_WriteU32(datagram.data() + 8, sequence);
    if (size > 0) std::memcpy(datagram.data() + kRelyHeaderSize, body, size);
    // Written last because the checksum covers the type, sequence and body. A 5-byte body gives a
    // 17-byte datagram with 13 bytes checked.
    Packet_WriteU32(datagram.data(), Check(datagram.data(), datagram.size()));
    return datagram;
}

int64_t SendRaw(int32_t socketId, const std::string& host, int32_t port, const std::vector<uint8_t>& datagram) {
    // Looked up by id at each send, since a queued datagram can outlive its socket; a missing one
    // gives -1.
    CSocket* socket = Socket_GetOrListener(socketId);
    if (socket == nullptr) return -1;
    return socket->SendTo(host.c_str(), port, datagram.data(), datagram.size(), false);
}

void Queue(int32_t socketId, const std::string& host, int32_t port, uint32_t sequence, std::vector<uint8_t> datagram,
           int64_t nowUs) {
    // A full list gives up its oldest datagram, which is then no longer resent, to make room for
    // the new one.
    if (Pending().size() >= kRelyMaxPending) Pending().pop_front();
    Pending().push_back(RelyPending{sequence, std::move(datagram), host, port, socketId, nowUs, 0});
}

void SendAcks(RelyPeer& peer, int64_t nowUs) {
    // Equal positions mean that nothing waits for acknowledgement, so no empty datagram is sent.
    if (peer.read == peer.write) return;
    std::vector<uint8_t> list;
    for (uint8_t at = peer.read; at != peer.write; at = static_cast<uint8_t>((at + 1) % kRing)) {
        uint8_t word[4];
        Packet_WriteU32(word, peer.ring[at]);
        list.insert(list.end(), word, word + 4);
    }
    // An acknowledgement takes a number from the same counter and is queued like data, so a lost
    // one is sent again.
    const uint32_t sequence = Net_State().relyNextSequence++;
    std::vector<uint8_t> datagram = Build(kTypeAck, sequence, list.data(), list.size());
    SendRaw(peer.socketId, peer.host, peer.port, datagram);
    Queue(peer.socketId, peer.host, peer.port, sequence, std::move(datagram), nowUs);
    // Only the read position moves. The numbers stay in the ring, where NotePacket still finds
    // them as duplicates until they are overwritten.
    peer.read = peer.write;
    peer.lastAckUs = nowUs;
}

// False for a number already received from that peer.
bool NotePacket(int32_t socketId, const std::string& host, int32_t port, uint32_t sequence) {
    const int64_t now = Timing_GetTimeUs();
    // A peer is the combination of socket, host and port, so the same address seen through two
    // sockets has two entries.
    auto it = std::find_if(Peers().begin(), Peers().end(), [&](const RelyPeer& p) {
        return p.port == port && p.socketId == socketId && p.host == host;
    });
    if (it == Peers().end()) {
        if (Peers().size() >= kRelyMaxPeers) Peers().pop_front();
        Peers().push_back(RelyPeer{});
        it = std::prev(Peers().end());
        it->host = host;
        it->port = port;
        it->socketId = socketId;
        // Starts the acknowledgement delay at the first packet; otherwise the next timer run could
        // acknowledge it at once.
        it->lastAckUs = now;
    } else if (std::find(std::begin(it->ring), std::end(it->ring), sequence) != std::end(it->ring)) {
        DebugConsole->Output("Already received packet %u from %s:%d\n", sequence, host.c_str(), port);
        it->lastSeenUs = now;
        return false;
    }
    it->lastSeenUs = now;
    it->ring[it->write] = sequence;
    it->write = static_cast<uint8_t>((it->write + 1) % kRing);
    // Adding kRing keeps the difference positive after a wrap: write 2 and read kRing - 3 give 5.
    const int unacked = (it->write - it->read + kRing) % kRing;
    // Sends early when one free place is left. One more number would make write equal read, which
    // means empty, and the waiting numbers would be lost.
    if (unacked >= kRing - 1) SendAcks(*it, now);
    return true;
}

}  // namespace

int64_t Rely_Send(CSocket* socket, const char* host, int32_t port, const void* payload, size_t size) {
    const uint32_t sequence = Net_State().relyNextSequence++;
    std::vector<uint8_t> datagram = Build(kTypeData, sequence, payload, size);
    const int64_t sent = socket->SendTo(host, port, datagram.data(), datagram.size(), false);
    // Queued even when the send failed, so the timer tries again later. The result was taken
    // before the datagram is moved away.
    Queue(socket->id, host != nullptr ? host : "", port, sequence, std::move(datagram), Timing_GetTimeUs());
    if (sent < 0) return sent;
    // The caller sees payload bytes only: 32 bytes sent return 20. An empty payload sends just the
    // 12-byte header and returns -4.
    if (sent <= static_cast<int64_t>(kRelyHeaderSize)) return -4;
    return sent - static_cast<int64_t>(kRelyHeaderSize);
}

bool Rely_Receive(int32_t socketId, const uint8_t* data, size_t size, const std::string& host, int32_t port,
                  const uint8_t** payload, size_t* payloadSize) {
    // The size test comes first because Packet_ReadU32 and Check need a full header to read from.
    if (size < kRelyHeaderSize || Packet_ReadU32(data) != Check(data, size)) {
        DebugConsole->Output("RELY: crc on incoming packet from %s:%d does not match, discarding!\n", host.c_str(), port);
        return false;
    }
    // Only the low byte selects the type; the upper three are ignored.
    const uint32_t type = Packet_ReadU32(data + 4) & 0xFF;
    const uint32_t sequence = Packet_ReadU32(data + 8);
    switch (type) {
        // Plain datagrams carry no sequence number, so the payload starts at offset 8 and is
        // neither checked for repeats nor acknowledged. Of 20 bytes, 12 are payload.
        case kTypePlain:
            *payload = data + 8;
            *payloadSize = size - 8;
            return true;
        case kTypeData:
            if (!NotePacket(socketId, host, port, sequence)) return false;
            *payload = data + kRelyHeaderSize;
            *payloadSize = size - kRelyHeaderSize;
            return true;
        case kTypeAck: {
            // The acknowledgement's own number is noted too, so a resent copy is not worked
            // through twice.
            if (!NotePacket(socketId, host, port, sequence)) return false;
            // Leftover bytes that do not fill a number are ignored: a 22-byte datagram lists two.
            const size_t count = (size - kRelyHeaderSize) / 4;
            for (size_t i = 0; i < count; ++i) {
                const uint32_t acked = Packet_ReadU32(data + kRelyHeaderSize + i * 4);
                // The number alone is compared, as one counter numbers the datagrams of the
                // different sockets. A number that is no longer pending is skipped.
                auto it = std::find_if(Pending().begin(), Pending().end(),
                                       [&](const RelyPending& p) { return p.sequence == acked; });
                if (it != Pending().end()) Pending().erase(it);
            }
            return false;
        }
        default:
            DebugConsole->Output("RELY: malformed packet from %s:%d (unknown type).  discarding!\n", host.c_str(), port);
            return false;
    }
}

void Rely_RunTimers(int64_t nowUs) {
    for (auto it = Peers().begin(); it != Peers().end();) {
        // Must come before the expiry test, since sending empties the waiting range that the test
        // looks at.
        if (nowUs - it->lastAckUs > kRelyAckAfterUs) SendAcks(*it, nowUs);
        // A peer expires only with nothing left to acknowledge. Erasing it also forgets its
        // received numbers.
        if (it->read == it->write && nowUs - it->lastSeenUs > kRelyPeerExpiryUs) {
            it = Peers().erase(it);
        } else {
            ++it;
        }
    }
    // New and resent entries both go to the back, so the front is the oldest and the loop can stop
    // at the first recent one. A resent entry gets the current time and is not picked up again in
    // this run.
    while (!Pending().empty() && nowUs - Pending().front().sentUs > kRelyResendAfterUs) {
        RelyPending entry = std::move(Pending().front());
        Pending().pop_front();
        // The count goes from 0 to 10 in steps of at least three seconds, so a silent peer is
        // given up after about 33 seconds at the earliest.
        if (entry.resends >= kRelyMaxResends) {
            // The peer stopped answering: give up with a disconnect event.
            Network_PostConnectEvent(entry.socketId, entry.socketId, entry.port, entry.port, entry.host.c_str(), false);
            // Removes the peer's other datagrams as well, so that each of them does not report the
            // same disconnect later.
            Pending().remove_if([&](const RelyPending& p) {
                return p.socketId == entry.socketId && p.port == entry.port && p.host == entry.host;
            });
            continue;
        }
        // A failed resend drops the entry without a disconnect event, for example when the socket
        // no longer exists.
        if (SendRaw(entry.socketId, entry.host, entry.port, entry.datagram) < 0) continue;
        entry.sentUs = nowUs;
        ++entry.resends;
        Pending().push_back(std::move(entry));
    }
}

void Rely_Forget(int32_t socketId) {
    if (socketId < 0) {
        Peers().clear();
        Pending().clear();
        return;
    }
    // Both lists must be cleared of the id; otherwise a later socket with the same id would
    // inherit old numbers and resends.
    Peers().remove_if([&](const RelyPeer& p) { return p.socketId == socketId; });
    Pending().remove_if([&](const RelyPending& p) { return p.socketId == socketId; });
}

size_t Rely_PendingCount() { return Pending().size(); }

size_t Rely_PendingFor(int32_t socketId) {
    return static_cast<size_t>(
        std::count_if(Pending().begin(), Pending().end(), [&](const RelyPending& p) { return p.socketId == socketId; }));
}
size_t Rely_PeerCount() { return Peers().size(); }
