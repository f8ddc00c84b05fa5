// Where broadcast and all-nodes multicast traffic goes. A program sends to
// the local network: IPv4 broadcast to 255.255.255.255 and the IPv6
// all-nodes group FF02::1 on every interface with a link-local address.
// Switched to loopback (only by test, benchmark and fuzz support), broadcast
// goes to 127.255.255.255, the only interface is the loopback interface (the
// group is joined there) and all-nodes datagrams go to ::1, as loopback
// carries no multicast: every such packet stays on this machine.
#pragma once

#include <cstdint>
#include <set>

#include "platform/net/net_socket.h"

void NetTargets_UseLoopback(bool on);
bool NetTargets_Loopback();

// The broadcast destination (a mapped IPv4 address) with the port.
NetAddress NetTargets_Broadcast(int32_t port);
// The all-nodes destination on one interface with the port.
NetAddress NetTargets_AllNodes(uint32_t interfaceIndex, int32_t port);
// The index of the loopback interface (0 when there is none).
uint32_t NetTargets_LoopbackInterface();
