// Test helper: a debugger client over a loopback TCP connection. Requests go
// with their total length in the third header word; replies are read whole
// by their length word, waiting on the socket (never sleeping).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/debug/debug_bytes.h"
#include "engine/debug/debugger.h"
#include "platform/net/net_socket.h"

class DebugSocketClient {
public:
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
    // The next whole reply: `serve` runs the game side between waits. Empty
    // when none came or the header is wrong (the test fails then).
    std::vector<uint8_t> Reply(uint32_t command, const std::function<void()>& serve) {
        std::vector<uint8_t> bytes;
        uint32_t length = 0;
        for (int round = 0; round < 200; ++round) {
            serve();
            NetSock_WaitReadable(m_fd, 20);
            uint8_t buffer[4096];
            for (;;) {
                const int64_t n = NetSock_Recv(m_fd, buffer, sizeof buffer);
                if (n <= 0) break;
                bytes.insert(bytes.end(), buffer, buffer + n);
            }
            if (bytes.size() >= 8) std::memcpy(&length, bytes.data() + 4, 4);
            if (length != 0 && bytes.size() >= length) break;
        }
        EXPECT_GE(bytes.size(), 12u);
        if (bytes.size() < 12) return {};
        uint32_t magic = 0, word = 0;
        std::memcpy(&magic, bytes.data(), 4);
        std::memcpy(&word, bytes.data() + 8, 4);
        EXPECT_EQ(magic, DEBUG_MAGIC);
        EXPECT_EQ(length, bytes.size());
        EXPECT_EQ(word, command);
        return std::vector<uint8_t>(bytes.begin() + 12, bytes.end());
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
    int m_fd = -1;
};
