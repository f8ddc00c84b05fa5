// UDP sockets and servers over loopback (headers, raw datagrams, broadcast
// and all-nodes multicast kept on loopback, unresolvable hosts) and reliable UDP over a link that drops, duplicates
// and reorders datagrams through the socket layer's hook.
#include <set>
#include <string>
#include <vector>

#include "engine/core/process.h"
#include "engine/core/timing.h"
#include "engine/net/reliable_udp.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "platform/net/net_socket.h"
#include "platform/net/net_targets.h"
#include "tests/net/net_fixture.h"

namespace {

// Sends datagrams over loopback with the UDP builtins and compares the payloads that come back in
// data events. For the tests of lost, doubled or reordered datagrams, a list of fates is put in
// s_link and Hook is installed in the socket layer, which then asks it about each outgoing
// datagram. The resend and acknowledgement timers are driven by passing chosen times to
// Rely_RunTimers. Hook is a plain function pointer and so keeps its state in the static s_link,
// which outlives a test and has to be reset after each.
class UdpTest : public NetTest {
protected:
    void TearDown() override {
        // The hook goes first, so that datagrams sent during the rest of the teardown are neither
        // recorded nor dropped.
        NetSock_SetDatagramHook(nullptr);
        s_link = Link{};
        NetTest::TearDown();
    }
    int32_t Udp() {
        const int32_t id = static_cast<int32_t>(Num(CallBuiltinByName("network_create_socket_ext", {kSocketUdp, 0})));
        EXPECT_GE(id, 0);
        return id;
    }
    // What the result counts depends on the mode: "framed" gives 18 with its 12-byte header, a raw
    // send gives the payload size, and a reliable socket also gives only the payload size although
    // its datagram is longer.
    double SendUdp(const char* builtin, int32_t from, const char* host, int32_t port, const std::string& bytes) {
        return Num(CallBuiltinByName(builtin, {from, host, port, BufferOf(bytes), static_cast<double>(bytes.size())}));
    }
    std::vector<std::string> Received(int32_t id) const {
        std::vector<std::string> out;
        for (const NetEvent& e : OfType(3)) {
            if (e.Num("id") == id) out.push_back(e.bytes);
        }
        return out;
    }

    // The lossy link: what each datagram sent does (in order of sending).
    enum class Fate { Pass, Drop, Twice, Hold };
    struct Link {
        // Entry n decides about the nth datagram sent, whichever socket sent it. Datagrams past
        // the end of the list pass, so an empty list only records sizes.
        std::vector<Fate> fates;
        size_t sent = 0;
        std::vector<size_t> sizes;
        // Holds copies of the bytes, because the buffer given to Hook belongs to the sender and is
        // needed only during the call.
        std::vector<std::pair<NetAddress, std::string>> held;
        // The socket that sent most recently. ReleaseHeld sends everything from it, so it has to
        // be called before another socket sends, or the held datagrams would carry the wrong
        // source port.
        int fd = -1;
    };
    static Link s_link;
    // Returning true lets the socket layer send the datagram, false keeps it back while the sender
    // still counts it as sent. For Twice one copy goes out here and the layer sends the other. The
    // direct send does not pass through the hook, so it neither recurses nor uses up a fate.
    static bool Hook(int fd, const NetAddress& to, const void* data, size_t size) {
        s_link.sizes.push_back(size);
        const Fate fate = s_link.sent < s_link.fates.size() ? s_link.fates[s_link.sent] : Fate::Pass;
        ++s_link.sent;
        s_link.fd = fd;
        switch (fate) {
            case Fate::Drop:
                return false;
            case Fate::Twice:
                NetSock_SendToDirect(fd, to, data, size);
                return true;
            case Fate::Hold:
                s_link.held.emplace_back(to, std::string(static_cast<const char*>(data), size));
                return false;
            case Fate::Pass:
                break;
        }
        return true;
    }
    static void ReleaseHeld() {
        for (const auto& [to, bytes] : s_link.held) NetSock_SendToDirect(s_link.fd, to, bytes.data(), bytes.size());
        s_link.held.clear();
    }
};
UdpTest::Link UdpTest::s_link;

TEST_F(UdpTest, DatagramsWithAndWithoutHeader) {
    const int32_t a = Udp(), b = Udp();
    const int32_t portB = SocketPort(b);
    EXPECT_EQ(SendUdp("network_send_udp", a, "127.0.0.1", portB, "framed"), 6 + 12);
    EXPECT_EQ(SendUdp("network_send_udp_raw", a, "127.0.0.1", portB, "five!"), 5);
    ASSERT_TRUE(RunUntil([&] { return Received(b).size() == 2; }));
    // The receiver takes the header off the first datagram and hands on the second, which has
    // none, unchanged; one socket can receive both forms.
    EXPECT_EQ(Received(b), (std::vector<std::string>{"framed", "five!"}));
    const NetEvent last = OfType(3).back();
    EXPECT_EQ(last.Num("size"), 5);
    EXPECT_EQ(last.Text("ip"), "127.0.0.1");
    EXPECT_EQ(last.Num("port"), SocketPort(a));
}

TEST_F(UdpTest, UdpServerDeliversDatagramsAsItsOwnData) {
    const int32_t server = static_cast<int32_t>(Num(CallBuiltinByName("network_create_server", {kSocketUdp, 0, 4})));
    ASSERT_GE(server, 0);
    const int32_t a = Udp();
    SendUdp("network_send_udp", a, "localhost", ServerPort(server), "to the server");
    // UDP has no connections, so the data is reported under the server's own index, and the sender
    // can be recognised only by the address and port in the event.
    ASSERT_TRUE(RunUntil([&] { return Received(server).size() == 1; }));
    EXPECT_EQ(Received(server)[0], "to the server");
    EXPECT_EQ(OfType(3)[0].Num("port"), SocketPort(a));
}

TEST_F(UdpTest, NetworkDebugDumpsDatagramsSentAndReceivedByAServer) {
    const int32_t server = static_cast<int32_t>(Num(CallBuiltinByName("network_create_server", {kSocketUdp, 0, 4})));
    ASSERT_GE(server, 0);
    const int32_t a = Udp();
    Process_Settings().networkDebug = true;
    SendUdp("network_send_udp_raw", a, "127.0.0.1", ServerPort(server), "Up!");
    SendUdp("network_send_udp", a, "127.0.0.1", ServerPort(server), "Hdr");
    // The outcome is kept in a variable so that the global debug flag is switched off before the
    // assertion can leave the test.
    const bool arrived = RunUntil([&] { return Received(server).size() == 2; });
    Process_Settings().networkDebug = false;
    ASSERT_TRUE(arrived);
    const std::string dumps = DebugText();
    for (const char* line : {"WRI : 00000000 ::  55 70 21\t U p .\n", "RCV : 00000000 ::  55 70 21\t U p .\n",
                             "WRI : 00000000 ::  48 64 72\t H d r\n", "RCV : 00000000 ::  48 64 72\t H d r\n"}) {
        EXPECT_NE(dumps.find(line), std::string::npos) << line << dumps;
    }
}

TEST_F(UdpTest, BroadcastReachesASocketOnThePort) {
    // The tests' broadcast destination is the loopback broadcast address.
    const int32_t a = Udp(), b = Udp();
    const std::string bytes = "anyone there?";
    const double sent = Num(CallBuiltinByName("network_send_broadcast",
                                              {a, SocketPort(b), BufferOf(bytes), static_cast<double>(bytes.size())}));
    EXPECT_EQ(sent, bytes.size());
    ASSERT_TRUE(RunUntil([&] { return !Received(b).empty(); }));
    EXPECT_EQ(Received(b)[0], bytes);
    // Gives a second copy time to arrive; without these frames the count of one could be right
    // merely because it was taken too early.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Received(b).size(), 1u) << "one datagram without multicast";
}

TEST_F(UdpTest, MulticastJoinsEveryLinkLocalInterfaceAndLeavesThemAll) {
    // The tests' interfaces are the loopback interface alone, where the group
    // is joined; its all-nodes datagrams go to ::1.
    const std::set<uint32_t> interfaces = NetSock_LinkLocalInterfaces();
    ASSERT_EQ(interfaces, std::set<uint32_t>{NetTargets_LoopbackInterface()});
    const int32_t a = Udp(), b = Udp();
    // Parameter 6 switches multicast on and joins the group; parameter 7, used at the end, undoes
    // both.
    CallBuiltinByName("network_set_config", {6, a});
    CallBuiltinByName("network_set_config", {6, b});
    EXPECT_EQ(Socket_Get(a)->joined, interfaces);
    // Broadcast and one all-nodes datagram per interface reach b.
    const std::string bytes = "hello, all nodes";
    const double sent = Num(CallBuiltinByName("network_send_broadcast",
                                              {a, SocketPort(b), BufferOf(bytes), static_cast<double>(bytes.size())}));
    // Two datagrams go out here, the broadcast and one for the loopback interface, but the payload
    // is counted once.
    EXPECT_EQ(sent, bytes.size());
    ASSERT_TRUE(RunUntil([&] { return Received(b).size() >= 1 + interfaces.size(); }));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Received(b).size(), 1 + interfaces.size());
    for (const std::string& got : Received(b)) EXPECT_EQ(got, bytes);
    CallBuiltinByName("network_set_config", {7, a});
    EXPECT_TRUE(Socket_Get(a)->joined.empty());
    EXPECT_FALSE(Socket_Get(a)->multicast);
}

TEST_F(UdpTest, AllNodesDatagramsPassTheDatagramHook) {
    const int32_t a = Udp(), b = Udp();
    // Only the sender needs multicast, since this test looks at what passes the hook and not at
    // what b receives.
    CallBuiltinByName("network_set_config", {6, a});
    NetSock_SetDatagramHook(Hook);
    const std::string bytes = "all";
    CallBuiltinByName("network_send_broadcast", {a, SocketPort(b), BufferOf(bytes), static_cast<double>(bytes.size())});
    // The broadcast and the one all-nodes datagram of the loopback interface.
    EXPECT_EQ(s_link.sizes, (std::vector<size_t>{bytes.size(), bytes.size()}));
}

TEST_F(UdpTest, BroadcastsPassTheDatagramHook) {
    // Dropped by the hook: counted as sent, and nothing arrives.
    const int32_t a = Udp(), b = Udp();
    s_link.fates = {Fate::Drop};
    NetSock_SetDatagramHook(Hook);
    const std::string bytes = "hush";
    const double sent = Num(CallBuiltinByName("network_send_broadcast",
                                              {a, SocketPort(b), BufferOf(bytes), static_cast<double>(bytes.size())}));
    EXPECT_EQ(sent, bytes.size());
    EXPECT_EQ(s_link.sizes, std::vector<size_t>{bytes.size()});
    // An absent datagram cannot be waited for, so a few frames are run to give it the chance to
    // appear.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(Received(b).empty());
}

TEST_F(UdpTest, UnresolvableHostReportsFailure) {
    const int32_t a = Udp();
    // The .invalid domain is reserved and never resolves, so the failure does not depend on the
    // network the test runs in.
    EXPECT_LT(SendUdp("network_send_udp", a, "no-such-host.invalid", 9, "x"), 0);
    EXPECT_LT(SendUdp("network_send_udp_raw", a, "no-such-host.invalid", 9, "x"), 0);
    EXPECT_STREQ(RValue_GetStringOrNull(CallBuiltinByName("network_resolve", {"localhost"}).raw()), "127.0.0.1");
    EXPECT_STREQ(RValue_GetStringOrNull(CallBuiltinByName("network_resolve", {"no-such-host.invalid"}).raw()), "");
}

TEST_F(UdpTest, ReliableDeliveryOverALossyLink) {
    // Time moves only when the test says: the frames' own timers stay quiet.
    const FakeTime fakeTime;
    const int32_t a = Udp(), b = Udp();
    CallBuiltinByName("network_set_config", {2, a});
    CallBuiltinByName("network_set_config", {2, b});
    // m1 lost, m2 duplicated, m3 held back and sent after m4.
    s_link.fates = {Fate::Drop, Fate::Twice, Fate::Hold, Fate::Pass};
    // Installed only now, when nothing has been counted yet, so that the first fate falls on m1.
    NetSock_SetDatagramHook(Hook);
    const int32_t portB = SocketPort(b);
    for (const char* m : {"m1", "m2", "m3", "m4"}) EXPECT_EQ(SendUdp("network_send_udp", a, "127.0.0.1", portB, m), 2);
    EXPECT_EQ(s_link.sizes[0], 2 + kRelyHeaderSize);
    // Comes after m4 has been sent, so b sees m2, m2 again, m4 and then m3.
    ReleaseHeld();
    // Four datagrams arrive but only three events are expected, because the second m2 is
    // recognised and dropped.
    ASSERT_TRUE(RunUntil([&] { return Received(b).size() == 3; }));
    EXPECT_NE(DebugText().find("Already received packet"), std::string::npos);
    // All four messages are still waiting, including those delivered: the clock has stood still,
    // so b has not acknowledged anything yet.
    EXPECT_EQ(Rely_PendingCount(), 4u);

    // The resend timer sends m1 again; the acknowledgement timer answers.
    const int64_t now = Timing_GetTimeUs();
    // One millisecond past the resend time. The four fates are used up, so the repeated m1 gets
    // through, and repeats of messages that b already has must not produce events.
    Rely_RunTimers(now + kRelyResendAfterUs + 1000);
    ASSERT_TRUE(RunUntil([&] { return Received(b).size() == 4; }));
    // Messages are handed over as they arrive, not sorted back into the order of sending, so the
    // repeated m1 comes last.
    EXPECT_EQ(Received(b), (std::vector<std::string>{"m2", "m4", "m3", "m1"}));
    Rely_RunTimers(now + kRelyResendAfterUs + kRelyAckAfterUs + 2000);
    // Both sides acknowledge: the data datagrams leave a's queue, and each
    // side keeps only its latest acknowledgement, itself awaiting one.
    ASSERT_TRUE(RunUntil([&] { return Rely_PendingFor(a) == 1u && Rely_PendingFor(b) == 1u; }))
        << Rely_PendingFor(a) << " " << Rely_PendingFor(b);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Received(b).size(), 4u);
    // Acknowledgements travel to a as datagrams too, but must not appear to the script as data.
    EXPECT_TRUE(Received(a).empty());
}

TEST_F(UdpTest, ReliableReceiverDropsDatagramsWithoutItsHeader) {
    const int32_t a = Udp(), b = Udp();
    // Only b is made reliable, so what a sends raw lacks the header that b now requires.
    CallBuiltinByName("network_set_config", {2, b});
    for (const std::string& bytes : {std::string("tiny"), std::string(40, 'q')}) {
        SendUdp("network_send_udp_raw", a, "127.0.0.1", SocketPort(b), bytes);
    }
    // Refused datagrams cause no event, so the debug text is the only sign that both were handled.
    // Each search starts one character after the previous hit, and the wait ends at two hits, one
    // for the 4-byte and one for the 40-byte datagram.
    ASSERT_TRUE(RunUntil([&] {
        size_t count = 0;
        for (size_t at = DebugText().find("RELY: crc"); at != std::string::npos; at = DebugText().find("RELY: crc", at + 1)) ++count;
        return count == 2;
    }));
    EXPECT_TRUE(Received(b).empty());
}

TEST_F(UdpTest, ResendsStopWithADisconnectEvent) {
    const int32_t a = Udp();
    CallBuiltinByName("network_set_config", {2, a});
    const int fd = NetSock_Create(false);
    ASSERT_EQ(NetSock_Bind(fd, 0), 0);
    const int32_t silentPort = NetSock_LocalPort(fd);  // bound, never read, never answers
    SendUdp("network_send_udp", a, "127.0.0.1", silentPort, "anyone?");
    int64_t now = Timing_GetTimeUs();
    // Runs kRelyMaxResends + 1 times: the permitted resends are used up first, and the last pass
    // finds none left and gives up. Each step goes 1 ms beyond the resend time, and since the time
    // is passed in, nothing really waits.
    for (int i = 0; i <= kRelyMaxResends; ++i) {
        now += kRelyResendAfterUs + 1000;
        Rely_RunTimers(now);
    }
    NetSock_Close(fd);
    Frame();
    // Exactly one event reports that the peer is given up. Its port is the peer's, not the
    // sender's own, and the undelivered message must be gone from the queue, or its resends would
    // go on.
    ASSERT_EQ(OfType(2).size(), 1u);
    EXPECT_EQ(OfType(2)[0].Num("socket"), a);
    EXPECT_EQ(OfType(2)[0].Num("port"), silentPort);
    EXPECT_EQ(Rely_PendingCount(), 0u);
}

}  // namespace
