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
#include "engine/net/packet_framing.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"

namespace {

constexpr uint32_t kTypePlain = 0, kTypeData = 1, kTypeAck = 2;
constexpr int kRing = 255;

struct RelyPeer {
    std::string host;
    int32_t port = 0;
    int32_t socketId = 0;
    uint32_t ring[kRing] = {};
    uint8_t read = 0, write = 0;
    int64_t lastAckUs = 0;
    int64_t lastSeenUs = 0;
};

struct RelyPending {
    uint32_t sequence = 0;
    std::vector<uint8_t> datagram;
    std::string host;
    int32_t port = 0;
    int32_t socketId = 0;
    int64_t sentUs = 0;
    int32_t resends = 0;
};

uint32_t g_nextSequence = 1;
std::list<RelyPeer> g_peers;
std::list<RelyPending> g_pending;

uint32_t Check(const uint8_t* datagram, size_t size) {
    // CRC-32 with start value 0xFFFFFFFF and no final inversion.
    return CRC32_Update(0xFFFFFFFFu, datagram + 4, size - 4);
}

std::vector<uint8_t> Build(uint32_t type, uint32_t sequence, const void* body, size_t size) {
    std::vector<uint8_t> datagram(kRelyHeaderSize + size);
    Packet_WriteU32(datagram.data() + 4, type);
    Packet_WriteU32(datagram.data() + 8, sequence);
    if (size > 0) std::memcpy(datagram.data() + kRelyHeaderSize, body, size);
    Packet_WriteU32(datagram.data(), Check(datagram.data(), datagram.size()));
    return datagram;
}

int64_t SendRaw(int32_t socketId, const std::string& host, int32_t port, const std::vector<uint8_t>& datagram) {
    CSocket* socket = Socket_GetOrListener(socketId);
    if (socket == nullptr) return -1;
    return socket->SendTo(host.c_str(), port, datagram.data(), datagram.size(), false);
}

void Queue(int32_t socketId, const std::string& host, int32_t port, uint32_t sequence, std::vector<uint8_t> datagram,
           int64_t nowUs) {
    if (g_pending.size() >= kRelyMaxPending) g_pending.pop_front();
    g_pending.push_back(RelyPending{sequence, std::move(datagram), host, port, socketId, nowUs, 0});
}

void SendAcks(RelyPeer& peer, int64_t nowUs) {
    if (peer.read == peer.write) return;
    std::vector<uint8_t> list;
    for (uint8_t at = peer.read; at != peer.write; at = static_cast<uint8_t>((at + 1) % kRing)) {
        uint8_t word[4];
        Packet_WriteU32(word, peer.ring[at]);
        list.insert(list.end(), word, word + 4);
    }
    const uint32_t sequence = g_nextSequence++;
    std::vector<uint8_t> datagram = Build(kTypeAck, sequence, list.data(), list.size());
    SendRaw(peer.socketId, peer.host, peer.port, datagram);
    Queue(peer.socketId, peer.host, peer.port, sequence, std::move(datagram), nowUs);
    peer.read = peer.write;
    peer.lastAckUs = nowUs;
}

// False for a number already received from that peer.
bool NotePacket(int32_t socketId, const std::string& host, int32_t port, uint32_t sequence) {
    const int64_t now = Timing_GetTimeUs();
    auto it = std::find_if(g_peers.begin(), g_peers.end(), [&](const RelyPeer& p) {
        return p.port == port && p.socketId == socketId && p.host == host;
    });
    if (it == g_peers.end()) {
        if (g_peers.size() >= kRelyMaxPeers) g_peers.pop_front();
        g_peers.push_back(RelyPeer{});
        it = std::prev(g_peers.end());
        it->host = host;
        it->port = port;
        it->socketId = socketId;
        it->lastAckUs = now;
    } else if (std::find(std::begin(it->ring), std::end(it->ring), sequence) != std::end(it->ring)) {
        DebugConsole->Output("Already received packet %u from %s:%d\n", sequence, host.c_str(), port);
        it->lastSeenUs = now;
        return false;
    }
    it->lastSeenUs = now;
    it->ring[it->write] = sequence;
    it->write = static_cast<uint8_t>((it->write + 1) % kRing);
    const int unacked = (it->write - it->read + kRing) % kRing;
    if (unacked >= kRing - 1) SendAcks(*it, now);
    return true;
}

}  // namespace

int64_t Rely_Send(CSocket* socket, const char* host, int32_t port, const void* payload, size_t size) {
    const uint32_t sequence = g_nextSequence++;
    std::vector<uint8_t> datagram = Build(kTypeData, sequence, payload, size);
    const int64_t sent = socket->SendTo(host, port, datagram.data(), datagram.size(), false);
    Queue(socket->id, host != nullptr ? host : "", port, sequence, std::move(datagram), Timing_GetTimeUs());
    if (sent < 0) return sent;
    if (sent <= static_cast<int64_t>(kRelyHeaderSize)) return -4;
    return sent - static_cast<int64_t>(kRelyHeaderSize);
}

bool Rely_Receive(int32_t socketId, const uint8_t* data, size_t size, const std::string& host, int32_t port,
                  const uint8_t** payload, size_t* payloadSize) {
    if (size < kRelyHeaderSize || Packet_ReadU32(data) != Check(data, size)) {
        DebugConsole->Output("RELY: crc on incoming packet from %s:%d does not match, discarding!\n", host.c_str(), port);
        return false;
    }
    const uint32_t type = Packet_ReadU32(data + 4) & 0xFF;
    const uint32_t sequence = Packet_ReadU32(data + 8);
    switch (type) {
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
            if (!NotePacket(socketId, host, port, sequence)) return false;
            const size_t count = (size - kRelyHeaderSize) / 4;
            for (size_t i = 0; i < count; ++i) {
                const uint32_t acked = Packet_ReadU32(data + kRelyHeaderSize + i * 4);
                auto it = std::find_if(g_pending.begin(), g_pending.end(),
                                       [&](const RelyPending& p) { return p.sequence == acked; });
                if (it != g_pending.end()) g_pending.erase(it);
            }
            return false;
        }
        default:
            DebugConsole->Output("RELY: malformed packet from %s:%d (unknown type).  discarding!\n", host.c_str(), port);
            return false;
    }
}

void Rely_RunTimers(int64_t nowUs) {
    for (auto it = g_peers.begin(); it != g_peers.end();) {
        if (nowUs - it->lastAckUs > kRelyAckAfterUs) SendAcks(*it, nowUs);
        if (it->read == it->write && nowUs - it->lastSeenUs > kRelyPeerExpiryUs) {
            it = g_peers.erase(it);
        } else {
            ++it;
        }
    }
    while (!g_pending.empty() && nowUs - g_pending.front().sentUs > kRelyResendAfterUs) {
        RelyPending entry = std::move(g_pending.front());
        g_pending.pop_front();
        if (entry.resends >= kRelyMaxResends) {
            // The peer stopped answering: give up with a disconnect event.
            Network_PostConnectEvent(entry.socketId, entry.socketId, entry.port, entry.port, entry.host.c_str(), false);
            g_pending.remove_if([&](const RelyPending& p) {
                return p.socketId == entry.socketId && p.port == entry.port && p.host == entry.host;
            });
            continue;
        }
        if (SendRaw(entry.socketId, entry.host, entry.port, entry.datagram) < 0) continue;
        entry.sentUs = nowUs;
        ++entry.resends;
        g_pending.push_back(std::move(entry));
    }
}

void Rely_Forget(int32_t socketId) {
    if (socketId < 0) {
        g_peers.clear();
        g_pending.clear();
        return;
    }
    g_peers.remove_if([&](const RelyPeer& p) { return p.socketId == socketId; });
    g_pending.remove_if([&](const RelyPending& p) { return p.socketId == socketId; });
}

size_t Rely_PendingCount() { return g_pending.size(); }

size_t Rely_PendingFor(int32_t socketId) {
    return static_cast<size_t>(
        std::count_if(g_pending.begin(), g_pending.end(), [&](const RelyPending& p) { return p.socketId == socketId; }));
}
size_t Rely_PeerCount() { return g_peers.size(); }
