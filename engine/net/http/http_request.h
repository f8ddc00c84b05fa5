// HTTP requests as asynchronous requests: each one a request record that
// owns a transfer on the HTTP workers, and that turns into the HTTP event
// (Other 62) with its map once the transfer ends; progress maps are posted
// while the body arrives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kHttpEventSubtype = 62;

enum class HttpResultKind { Text, File, Buffer };

struct HttpRequestDesc {
    std::string url;
    std::string method = "GET";
    std::string headerText;  // "Name: value\r\n" lines
    bool hasBody = false;
    bool formBody = false;
    std::vector<uint8_t> body;
    HttpResultKind result = HttpResultKind::Text;
    std::string filePath;      // File: the script's name of the file in the save area
    int32_t bufferIndex = -1;  // Buffer: the buffer the reply goes into
};

// Starts a request; its id, or -1 when it could not be started.
int32_t Http_Start(const HttpRequestDesc& desc);
// True for a URL that begins with "http://" or "https://" (exact case).
bool Http_UrlAllowed(const char* url);
// The header lines of a ds_map (Content-Length lowered to *contentLength
// when smaller; *noCookies when a Cookie entry is present).
std::string Http_HeaderTextFromMap(int32_t mapIndex, int32_t* contentLength, bool* noCookies);
// Stops the workers and waits for them (part of Net_ResetState).
void Http_Shutdown();
