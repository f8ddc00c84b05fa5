// The discovery ping: with an IDE address on the command line the waiting
// listener sends "QXS:Ping" datagrams at least 500 ms apart, and none once
// a client has connected; without the address nothing is sent.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/process.h"
#include "engine/core/timing.h"
#include "engine/debug/debug_ping.h"
#include "engine/debug/debug_server.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "platform/net/net_socket.h"
#include "tests/support/debug_socket_client.h"
#include "tests/support/value_fixture.h"

namespace {

constexpr size_t kPacketHeader = 12;

class DebuggerPingTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        m_savedSettings = Process_Settings();
        Debug_ResetState();
        m_ide = NetSock_Create(false);
        ASSERT_GE(m_ide, 0);
        ASSERT_EQ(NetSock_Bind(m_ide, 0), 0);
        ASSERT_EQ(NetSock_SetBlocking(m_ide, false), 0);
        m_idePort = NetSock_LocalPort(m_ide);
    }
    void TearDown() override {
        Debug_ResetState();
        NetSock_Close(m_ide);
        Process_Settings() = m_savedSettings;
        ValueTest::TearDown();
    }
    // Starts the listener the way -debug, -debuggeraddress and
    // -debuggerping ask for it.
    void StartFromCommandLine(bool withPing) {
        ProcessSettings& s = Process_Settings();
        s.debuggerListen = true;
        s.debuggerAddress = "127.0.0.1:0";
        s.debuggerPingAddress = withPing ? "127.0.0.1:" + std::to_string(m_idePort) : "";
        Debug_StartRequestedServer();
        ASSERT_TRUE(Debug_ServerRunning());
    }
    // Datagrams waiting at the IDE's socket (loopback delivers at once);
    // each must be a framed "QXS:Ping".
    int PingsReceived() {
        int n = 0;
        uint8_t bytes[64];
        NetAddress from;
        for (;;) {
            const int64_t got = NetSock_RecvFrom(m_ide, bytes, sizeof bytes, &from);
            if (got < 0) return n;
            EXPECT_EQ(got, static_cast<int64_t>(kPacketHeader + 8));
            EXPECT_EQ(std::memcmp(bytes + kPacketHeader, "QXS:Ping", 8), 0);
            ++n;
        }
    }

    ProcessSettings m_savedSettings;
    int m_ide = -1;
    int32_t m_idePort = 0;
};

TEST_F(DebuggerPingTest, PingsAreAtLeastHalfASecondApartUntilAClientConnects) {
    StartFromCommandLine(true);
    ASSERT_TRUE(Debug_Pinging());
    Debug_Poll();  // the first ping goes at once
    ASSERT_TRUE(NetSock_WaitReadable(m_ide, 2000));
    EXPECT_EQ(PingsReceived(), 1);

    struct Step {
        int64_t nowUs;
        int pings;
    };
    // Times a second past the clock's now, so the first step is due.
    const int64_t start = Timing_GetTimeUs() + 1000000;
    for (const Step& s : {Step{start, 1}, Step{start + 250000, 0}, Step{start + 500000, 0}, Step{start + 500001, 1},
                          Step{start + 600000, 0}, Step{start + 1100000, 1}}) {
        SCOPED_TRACE(s.nowUs - start);
        Debug_PingIfDue(s.nowUs);
        if (s.pings > 0) { ASSERT_TRUE(NetSock_WaitReadable(m_ide, 2000)); }
        EXPECT_EQ(PingsReceived(), s.pings);
    }

    DebugSocketClient client;
    ASSERT_TRUE(client.Connect(Debug_ServerPort()));
    for (int i = 0; i < 200 && !Debug_IsConnected(); ++i) Debug_Poll();
    ASSERT_TRUE(Debug_IsConnected());
    EXPECT_FALSE(Debug_Pinging());
    Debug_PingIfDue(start + 60000000);
    Debug_Poll();
    EXPECT_EQ(PingsReceived(), 0);
}

TEST_F(DebuggerPingTest, WithoutAnIdeAddressNothingIsSent) {
    StartFromCommandLine(false);
    EXPECT_FALSE(Debug_Pinging());
    Debug_Poll();
    Debug_PingIfDue(2000000000);
    EXPECT_EQ(PingsReceived(), 0);
}

}  // namespace
