// WebSocket addresses: ws:// and wss:// texts parsed into security, host,
// port and path.
#pragma once

#include <cstdint>
#include <string>

// A parsed ws:// or wss:// address.
struct WebSocketUrl {
    bool secure = false;
    std::string host;
    int32_t port = 80;
    std::string path = "/";
};
// Parses a WebSocket address; false with the "Invalid WebSocket URL '...'" text.
bool WebSocketUrl_Parse(const char* text, bool secureByDefault, WebSocketUrl* out, std::string* error);
