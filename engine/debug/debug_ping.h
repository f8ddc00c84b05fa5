// The debugger's discovery ping: while the listener waits for the IDE, the
// datagram "QXS:Ping" (with the network layer's packet header) goes to the
// IDE's address every 500 ms or more, until a client connects.
#pragma once

#include <cstdint>

// Starts pinging host:port from a UDP socket of its own. False (with a
// console line) when the socket cannot be made.
bool Debug_StartPinging(const char* host, int32_t port);
// Stops pinging and closes the socket (a client connected, or shut-down).
void Debug_StopPinging();
bool Debug_Pinging();
// Sends a ping when more than 500 ms have passed since the last one (the
// first one at once); `nowUs` is the time in microseconds.
void Debug_PingIfDue(int64_t nowUs);
