// Test helper: a debugger client over a loopback TCP connection. Requests go
// with their total length in the third header word; replies are cut out of
// the received stream by their length word (bytes of a following reply are
// kept for the next one), waiting on the socket with a bounded wait (never
// sleeping). Usable from a thread of its own while the game side runs.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/debug/debug_bytes.h"
#include "engine/debug/debugger.h"
#include "platform/net/net_socket.h"
#include "tests/support/debug_client.h"

class DebugSocketClient {
public:
    // How long one reply may take before the test fails instead of hanging.
    static constexpr std::chrono::seconds kReplyWait{10};

    ~DebugSocketClient() { Close(); }
    // Connects to 127.0.0.1:port; false when the connect fails.
    bool Connect(int32_t port) {
        NetAddress address;
        if (!NetAddr_Resolve("127.0.0.1", &address)) return false;
        address.port = port;
        m_fd = NetSock_Create(true);
        if (m_fd < 0) return false;
        const int started = NetSock_StartConnect(m_fd, address);
        return started == 0 || (started == 1 && NetSock_WaitConnect(m_fd, 2000) == 1);
    }
    void Close() {
        NetSock_Close(m_fd);
        m_fd = -1;
        m_received.clear();
    }
    void SendRaw(const std::vector<uint8_t>& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const int64_t n = NetSock_Send(m_fd, bytes.data() + sent, bytes.size() - sent);
            if (n == kNetWouldBlock && NetSock_WaitWritable(m_fd, 2000)) continue;
            ASSERT_GT(n, 0);
            sent += static_cast<size_t>(n);
        }
    }
    void Request(uint32_t command, const CDebugWriter& payload = CDebugWriter()) {
        CDebugWriter w;
        w.U32(DEBUG_MAGIC);
        w.U32(DEBUG_REQUEST_HEADER_WORD);
        w.U32(static_cast<uint32_t>(16 + payload.Bytes().size()));
        w.U32(command);
        w.Raw(payload.Bytes().data(), payload.Bytes().size());
        SendRaw(w.Bytes());
    }
    // The body of the next whole reply after its checked header (magic,
    // length word, and the command word except for command 21, whose reply
    // has none). `serve` runs the game side between waits when the game runs
    // on this thread. Empty when none came in time or the header is wrong
    // (the test fails then).
    std::vector<uint8_t> Reply(uint32_t command, const std::function<void()>& serve = nullptr) {
        const size_t header = DebugReply_HeaderSize(command);
        uint32_t length = 0;
        const auto deadline = std::chrono::steady_clock::now() + kReplyWait;
        for (;;) {
            if (m_received.size() >= 8) std::memcpy(&length, m_received.data() + 4, 4);
            if (length >= header && m_received.size() >= length) break;
            if (length != 0 && length < header) break;
            if (m_fd < 0 || std::chrono::steady_clock::now() > deadline) break;
            if (serve) serve();
            NetSock_WaitReadable(m_fd, serve ? 5 : 50);
            if (!ReadAvailable()) break;
        }
        if (m_received.size() >= 8) std::memcpy(&length, m_received.data() + 4, 4);
        EXPECT_GE(length, header) << "reply to command " << command << ": no whole header";
        EXPECT_GE(m_received.size(), length) << "reply to command " << command << " cut short";
        if (length < header || m_received.size() < length) return {};
        std::vector<uint8_t> bytes(m_received.begin(), m_received.begin() + length);
        m_received.erase(m_received.begin(), m_received.begin() + length);
        return DebugReply_Body(bytes, command);
    }
    // Bytes received and not yet taken as a reply.
    size_t Unread() {
        ReadAvailable();
        return m_received.size();
    }
    // Whether the game side closed the connection (reads until it can tell).
    bool PeerClosed(const std::function<void()>& serve) {
        for (int round = 0; round < 200; ++round) {
            serve();
            NetSock_WaitReadable(m_fd, 20);
            uint8_t byte;
            const int64_t n = NetSock_Recv(m_fd, &byte, 1);
            if (n == 0 || n == -1) return true;
        }
        return false;
    }

private:
    // Appends what is readable now; false when the connection is gone.
    bool ReadAvailable() {
        uint8_t buffer[65536];
        for (;;) {
            const int64_t n = NetSock_Recv(m_fd, buffer, sizeof buffer);
            if (n == kNetWouldBlock) return true;
            if (n <= 0) return false;
            m_received.insert(m_received.end(), buffer, buffer + n);
        }
    }

    int m_fd = -1;
    std::vector<uint8_t> m_received;
};
