// HTTP and HTTPS transfers over libcurl on worker threads: at most eight run
// at once, later ones wait oldest first. Each transfer keeps its whole
// response in memory up to a stated cap, follows redirects only to http and
// https, verifies certificates against the system store and stops at its
// time-outs.
//
// A transfer is shared between its starter and its worker: the starter
// polls Done() and reads the results once it is true; the worker never
// touches anything else.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The default cap of a response body (bytes).
constexpr size_t kHttpDefaultMaxBody = 64u * 1024u * 1024u;

struct HttpTransfer {
    // --- set before HttpTransfer_Start --------------------------------------
    std::string url;
    std::string method = "GET";
    std::vector<std::string> headers;  // "Name: value"
    std::vector<uint8_t> body;
    bool hasBody = false;
    bool formBody = false;  // a body sent as form-urlencoded data
    size_t maxBody = kHttpDefaultMaxBody;

    // --- results, readable once Done() --------------------------------------
    int32_t status = 0;                    // 0: no response
    std::vector<std::string> headerLines;  // of the final response, status line first
    std::vector<uint8_t> response;
    bool failed = false;
    bool tooLarge = false;  // stopped at maxBody
    bool refused = false;   // the loopback guard of a test program refused a destination
    std::string error;

    // Progress, readable at any time.
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> contentLength{-1};
    std::atomic<bool> receiving{false};

    bool Done() const { return m_done.load(std::memory_order_acquire); }

    std::atomic<bool> m_done{false};
};

// Queues a transfer. False when the transport cannot be used at all.
bool HttpTransfer_Start(const std::shared_ptr<HttpTransfer>& transfer);
// Connect and whole-transfer time-outs in milliseconds (defaults 30000 and 120000).
void HttpTransfer_SetTimeouts(int32_t connectMs, int32_t totalMs);
// Stops queued and running transfers and waits for every worker.
void HttpTransfer_Shutdown();
// Transfers queued or running.
size_t HttpTransfer_Busy();
