// Reliable UDP: datagrams with a 12-byte header (CRC-32 of the rest, type,
// sequence) that are kept and resent until the peer acknowledges them;
// received ones are checked, duplicates dropped and acknowledged in batches.
//
// Bounds: the peer table and the resend queue are limited; peers without
// traffic expire, and a datagram resent too often is dropped with a
// disconnect event for its socket. Called under Socket_Mutex().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CSocket;

constexpr size_t kRelyHeaderSize = 12;
constexpr size_t kRelyMaxPeers = 256;
constexpr size_t kRelyMaxPending = 4096;
constexpr int32_t kRelyMaxResends = 10;
constexpr int64_t kRelyAckAfterUs = 1000000;
constexpr int64_t kRelyResendAfterUs = 3000000;
constexpr int64_t kRelyPeerExpiryUs = 120000000;

// Sends a data datagram; the payload size, -4 when the header alone (or less)
// went out, or the negative send code.
int64_t Rely_Send(CSocket* socket, const char* host, int32_t port, const void* payload, size_t size);
// Checks a received datagram: true with the payload to deliver.
bool Rely_Receive(int32_t socketId, const uint8_t* data, size_t size, const std::string& host, int32_t port,
                  const uint8_t** payload, size_t* payloadSize);
// Acknowledgements of peers quiet for a second, then resends older than three.
void Rely_RunTimers(int64_t nowUs);
// Forgets every peer and pending datagram of one socket (-1: all).
void Rely_Forget(int32_t socketId);
size_t Rely_PendingCount();
// Datagrams of one socket awaiting acknowledgement.
size_t Rely_PendingFor(int32_t socketId);
size_t Rely_PeerCount();
