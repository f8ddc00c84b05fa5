// The debugger's TCP listener: one client at a time over the engine's
// sockets, each connection wrapped in a CDebugTransport that cuts the
// received bytes into request packets.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kDebugServerDefaultPort = 6502;
// A client that sends no whole request this long after it connected is
// closed: the link has one place, which an idle connection would hold.
constexpr int64_t kDebugFirstRequestTimeoutUs = 5000000;

// "host", "host:port" or ":port" (an empty host is 127.0.0.1, no port the
// default). False on an empty text or a port outside 0..65535.
bool Debug_ParseServerAddress(const char* text, std::string* host, int32_t* port);
// Listens on host:port (port 0 takes a free one). False with a console line
// when the address does not resolve or the port cannot be bound.
bool Debug_StartServer(const char* host, int32_t port);
// Starts the listener the command line asked for (nothing without -debug).
void Debug_StartRequestedServer();
bool Debug_ServerRunning();
// The port listened on, -1 when there is no listener.
int32_t Debug_ServerPort();
// Accepts a waiting client when none is attached.
void Debug_ServeListener();
// Closes the client connection and the listener.
void Debug_StopServer();
