// TCP sockets and servers over loopback: the handshake, framed packets and
// raw data both ways, sends queued for a peer that stops reading, connect and
// disconnect events, refusals and the limits of the socket table.
#include <string>
#include <vector>

#include "engine/core/process.h"
#include "engine/net/packet_framing.h"
#include "engine/net/server.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "platform/net/net_socket.h"
#include "tests/net/net_fixture.h"

namespace {

// Calls the TCP builtins by name and checks both their return values and the events gathered while
// frames run: type 1 for a connect, 2 for a disconnect, 3 for data and 4 for the result of an
// asynchronous connect. A typical test creates a server, reads its port back, connects a client
// and takes the server's side of the connection from the "socket" field of the connect event. That
// index is then used for sending and for picking out data events. Tests that need the raw byte
// stream or control over reading use NetSock calls directly, and those about timeouts move a fake
// clock.
class TcpTest : public NetTest {
protected:
    // Port 0 lets the system pick a free port, so callers have to ask ServerPort for the real one.
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value;
    // after a failed creation the test goes on with the negative index.
    int32_t Server(bool raw = false, int32_t maxClients = 8) {
        const int32_t id = static_cast<int32_t>(Num(CallBuiltinByName(
            raw ? "network_create_server_raw" : "network_create_server", {kSocketTcp, 0, maxClients})));
        EXPECT_GE(id, 0);
        return id;
    }
    int32_t Client() { return static_cast<int32_t>(Num(CallBuiltinByName("network_create_socket", {kSocketTcp}))); }
    // The result counts the 12 header bytes as well as the payload: five bytes of payload give 17,
    // and an empty payload gives 12.
    double Send(int32_t socket, const std::string& bytes) {
        return Num(CallBuiltinByName("network_send_packet", {socket, BufferOf(bytes), static_cast<double>(bytes.size())}));
    }
    // Adds no header, so a successful result equals the number of bytes passed in.
    double SendRaw(int32_t socket, const std::string& bytes) {
        return Num(CallBuiltinByName("network_send_raw", {socket, BufferOf(bytes), static_cast<double>(bytes.size())}));
    }
    // In a data event "id" is the socket that received the bytes, whereas in a connect event "id"
    // is the server and the connection is in "socket". Nothing is consumed here: repeated calls
    // see the same events again, so counts taken from the result are cumulative.
    std::vector<NetEvent> DataFor(int32_t id) const {
        std::vector<NetEvent> out;
        for (const NetEvent& e : OfType(3)) {
            if (e.Num("id") == id) out.push_back(e);
        }
        return out;
    }
};

TEST_F(TcpTest, TwoClientsExchangePacketsWithTheServerBothWays) {
    const int32_t server = Server();
    const int32_t port = ServerPort(server);
    const int32_t a = Client(), b = Client();
    ASSERT_EQ(Num(CallBuiltinByName("network_connect", {a, "127.0.0.1", port})), 0);
    ASSERT_EQ(Num(CallBuiltinByName("network_connect", {b, "localhost", port})), 0);
    ASSERT_TRUE(WaitForType(1, 2));
    // The blocking connects ran one after the other, so the first event belongs to a and the
    // second to b; the "other_port" check in the loop ties each event to its client's local port.
    const std::vector<NetEvent> connects = OfType(1);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(connects[i].Num("id"), server);
        EXPECT_EQ(connects[i].Text("ip"), "127.0.0.1");
        EXPECT_EQ(connects[i].Num("port"), 0);  // the port the script asked for
        EXPECT_EQ(connects[i].Num("other_port"), SocketPort(i == 0 ? a : b));
    }
    const int32_t connA = static_cast<int32_t>(connects[0].Num("socket"));
    const int32_t connB = static_cast<int32_t>(connects[1].Num("socket"));

    EXPECT_EQ(Send(a, "hello from a"), 12 + 12);
    EXPECT_EQ(Send(b, std::string(3000, 'b')), 3000 + 12);
    EXPECT_EQ(Send(connA, "reply to a"), 10 + 12);
    // An empty payload is still a packet: its header alone travels, and the receiver must get a
    // data event of size 0.
    EXPECT_EQ(Send(connB, ""), 12);
    ASSERT_TRUE(RunUntil([&] { return DataFor(connA).size() == 1 && DataFor(connB).size() == 1 &&
                                      DataFor(a).size() == 1 && DataFor(b).size() == 1; }));
    EXPECT_EQ(DataFor(connA)[0].bytes, "hello from a");
    EXPECT_EQ(DataFor(connA)[0].Num("size"), 12);
    EXPECT_EQ(DataFor(connB)[0].bytes, std::string(3000, 'b'));
    EXPECT_EQ(DataFor(a)[0].bytes, "reply to a");
    EXPECT_EQ(DataFor(b)[0].Num("size"), 0);
    EXPECT_FALSE(DataFor(a)[0].Has("message_type"));

    // A client that leaves: the server reports it with the values it had.
    CallBuiltinByName("network_destroy", {a});
    ASSERT_TRUE(WaitForType(2));
    // By the time this event can be examined the connection's slot is already empty, as the last
    // check shows, so a script can learn which connection left only from the values carried in the
    // event.
    const NetEvent gone = OfType(2)[0];
    EXPECT_EQ(gone.Num("socket"), connA);
    EXPECT_EQ(gone.Num("id"), server);
    EXPECT_EQ(Socket_Get(connA), nullptr);
}

// Packets sent within a frame go out together: they must still arrive one
// event each, in order, around raw bytes sent between them, past the size at
// which the queue is written early, and before the socket is destroyed.
TEST_F(TcpTest, PacketsSentWithinAFrameKeepOrderAndBoundaries) {
    const int32_t server = Server();
    const int32_t client = Client();
    ASSERT_EQ(Num(CallBuiltinByName("network_connect", {client, "127.0.0.1", ServerPort(server)})), 0);
    ASSERT_TRUE(WaitForType(1));
    const int32_t conn = static_cast<int32_t>(OfType(1)[0].Num("socket"));

    // Filled in the order of sending, so that the loop at the end can compare contents and order
    // by index.
    std::vector<std::string> expected;
    EXPECT_EQ(Send(client, "first"), 5 + 12);
    expected.push_back("first");
    // Raw bytes that form a whole packet, between two queued packets.
    std::vector<uint8_t> framed;
    Packet_Frame(&framed, "second", 6);
    // Six bytes of payload and 12 of header make 18. The receiver cannot tell these bytes from a
    // queued packet, so if the raw send overtook the queue, "second" would arrive ahead of "first"
    // and the comparison by index would fail.
    EXPECT_EQ(SendRaw(client, std::string(framed.begin(), framed.end())), 18);
    expected.push_back("second");
    // Ten payloads of 1002 bytes and ninety of 1003 come to 101490 bytes with their headers. The
    // number in front and the changing letter make each payload different, so a swap or a wrong
    // boundary shows up.
    for (int i = 0; i < 100; ++i) {
        std::string payload = std::to_string(i) + ":" + std::string(1000, static_cast<char>('a' + i % 26));
        EXPECT_EQ(Send(client, payload), static_cast<double>(payload.size() + 12)) << i;
        expected.push_back(std::move(payload));
    }
    EXPECT_EQ(Send(client, ""), 12);
    expected.push_back("");
    EXPECT_EQ(Send(client, "last words"), 10 + 12);
    expected.push_back("last words");
    // No frame is run between the first send and this call, so whatever is still queued has to be
    // written out by the destroy itself.
    CallBuiltinByName("network_destroy", {client});

    // The disconnect comes after the last data, so once it is here the list of packets is
    // complete. Waiting for a packet count instead would miss extra events.
    ASSERT_TRUE(RunUntil([&] { return !OfType(2).empty(); }));
    const std::vector<NetEvent> got = DataFor(conn);
    // 104 packets are expected: "first", "second", the hundred numbered ones, the empty one and
    // "last words". The assertion also keeps the indexing below within both lists.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].bytes, expected[i]) << "packet " << i;
        EXPECT_EQ(got[i].Num("size"), static_cast<double>(expected[i].size())) << "packet " << i;
    }
}

TEST_F(TcpTest, NetworkDebugDumpsPacketsBothWays) {
    Process_Settings().networkDebug = true;
    const int32_t server = Server(true);
    const int32_t raw = Client();
    ASSERT_EQ(Num(CallBuiltinByName("network_connect_raw", {raw, "127.0.0.1", ServerPort(server)})), 0);
    // Sent as a packet to a raw server, which does not take the header off. The received dump
    // therefore shows 12 header bytes before 48 69 21 01, while the written dump shows the payload
    // alone. In the text column both '!' and the byte 01 appear as dots.
    Send(raw, "Hi!\x01");
    ASSERT_TRUE(WaitForType(3));
    Process_Settings().networkDebug = false;
    EXPECT_NE(DebugText().find("WRI : 00000000 ::  48 69 21 01\t H i . .\n"), std::string::npos) << DebugText();
    EXPECT_NE(DebugText().find("RCV : 00000000 ::  de c0 ad de 0c 00 00 00 04 00 00 00 48 69 21 01"), std::string::npos);
}

// A plain client of this test, closed when the test ends (so nothing waits
// for it to read).
struct PlainClient {
    int fd = NetSock_Create(true);
    // Bypasses the builtins, so running frames does not read from this socket and the test decides
    // when its bytes are taken. A result of 1 from the start means the connect is still in
    // progress, and the wait for it is limited to five seconds. Failure is not reported here; the
    // test notices it when no connect event comes.
    explicit PlainClient(int32_t port) {
        NetAddress to;
        NetAddr_Resolve("127.0.0.1", &to);
        to.port = port;
        if (NetSock_StartConnect(fd, to) == 1) NetSock_WaitConnect(fd, 5000);
    }
    ~PlainClient() { NetSock_Close(fd); }
    // The destructor closes the descriptor, so a copy would close it a second time, perhaps after
    // the number had been given to another socket.
    PlainClient(const PlainClient&) = delete;
    PlainClient& operator=(const PlainClient&) = delete;
    // Takes what has arrived into `into`.
    void ReadAll(std::string* into) const {
        // The static buffer keeps 64 KB off the stack and is shared by all calls, which works
        // because each chunk is appended before the next read. A result of zero or less ends the
        // loop, so the caller cannot tell a closed connection from one with nothing to read.
        static char chunk[1 << 16];
        for (int64_t n; (n = NetSock_Recv(fd, chunk, sizeof chunk)) > 0;) into->append(chunk, static_cast<size_t>(n));
    }
};

TEST_F(TcpTest, APeerThatStopsReadingNeitherStallsSendsNorBreaksTheConnection) {
    // A raw server sends no greeting and reports the connect at accept, so the plain peer need not
    // know the handshake.
    const int32_t server = Server(true);
    PlainClient peer(ServerPort(server));
    ASSERT_TRUE(WaitForType(1));
    const int32_t conn = static_cast<int32_t>(OfType(1)[0].Num("socket"));
    // A send that waited for the peer would now wait ten seconds each time.
    EXPECT_EQ(Num(CallBuiltinByName("network_set_timeout", {conn, 0, 10000})), 0);

    // Each message of the peer is answered with 1 MB that it never reads,
    // until the queue is full and a send fails.
    constexpr size_t kAnswer = 1024 * 1024;
    std::string accepted;
    bool refused = false;
    // At most 64 MB is offered. If no send has failed by then, the assertion after the loop ends
    // the test instead of letting it fill memory.
    for (int round = 0; round < 64 && !refused; ++round) {
        ASSERT_EQ(NetSock_Send(peer.fd, "?", 1), 1);
        // The peer sends one byte per round and waits for its event before the next, so two bytes
        // cannot merge into one read: round 0 needs one event, round 1 needs two.
        ASSERT_TRUE(RunUntil([&] { return DataFor(conn).size() == static_cast<size_t>(round + 1); }));
        // The letter changes with each round, from A in round 0 to Z in round 25 and then A again,
        // so a lost or misplaced block shows in the final comparison.
        const std::string answer(kAnswer, static_cast<char>('A' + round % 26));
        const double sent = SendRaw(conn, answer);
        // A refused answer is not added to the accepted bytes. A refusal must therefore queue
        // nothing at all: if a part of it were sent, the peer would receive more than expected.
        if (sent < 0) {
            refused = true;
        } else {
            EXPECT_EQ(sent, kAnswer) << round;
            accepted += answer;
        }
    }
    ASSERT_TRUE(refused);
    EXPECT_NE(DebugText().find("Socket(" + std::to_string(conn) + "): send queue full"), std::string::npos);
    EXPECT_LE(Socket_Get(conn)->QueuedBytes(), kSocketSendQueueLimit);
    EXPECT_EQ(Send(conn, std::string(kAnswer, 'p')), -1) << "packets wait for room too";

    // The peer reads again: everything accepted arrives in order, and later
    // sends on the same connection work.
    std::string received;
    // The peer has to be read inside the condition, because the queue can empty only while frames
    // run and the peer makes room. Waiting for the empty queue as well as the byte count lets
    // surplus bytes show up in the comparison.
    ASSERT_TRUE(RunUntil([&] {
        peer.ReadAll(&received);
        return received.size() >= accepted.size() && Socket_Get(conn)->QueuedBytes() == 0;
    }));
    // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes and not many megabytes
    // of letters.
    EXPECT_TRUE(received == accepted) << received.size() << " of " << accepted.size() << " bytes";
    EXPECT_EQ(SendRaw(conn, "after"), 5);
    EXPECT_EQ(Send(conn, "framed"), 6 + 12);
    std::vector<uint8_t> framed;
    Packet_Frame(&framed, "framed", 6);
    // The wire should carry 23 bytes: five raw ones, then a 12-byte header and six bytes of
    // payload.
    const std::string expected = "after" + std::string(framed.begin(), framed.end());
    received.clear();
    ASSERT_TRUE(RunUntil([&] {
        peer.ReadAll(&received);
        return received.size() >= expected.size();
    }));
    EXPECT_EQ(received, expected);
}

TEST_F(TcpTest, RawServerDeliversEveryReadAndRawClientSeesRawBytes) {
    const int32_t server = Server(true);
    const int32_t client = Client();
    ASSERT_EQ(Num(CallBuiltinByName("network_connect_raw", {client, "127.0.0.1", ServerPort(server)})), 0);
    ASSERT_TRUE(WaitForType(1));  // a raw server reports the connect at accept
    const int32_t conn = static_cast<int32_t>(OfType(1)[0].Num("socket"));
    EXPECT_EQ(SendRaw(client, "no header at all"), 16);
    ASSERT_TRUE(RunUntil([&] { return !DataFor(conn).empty(); }));
    EXPECT_EQ(DataFor(conn)[0].bytes, "no header at all");
    // The length is given explicitly because the data contains a zero byte; built from the literal
    // alone, the string would end after two bytes.
    EXPECT_EQ(SendRaw(conn, std::string("\x01\x02\x00\x03", 4)), 4);
    ASSERT_TRUE(RunUntil([&] { return !DataFor(client).empty(); }));
    EXPECT_EQ(DataFor(client)[0].bytes, std::string("\x01\x02\x00\x03", 4));
}

TEST_F(TcpTest, RawClientOfAHandshakingServerReceivesTheGreetingAsData) {
    const int32_t server = Server();
    const int32_t client = Client();
    // A raw connect leaves out the client's half of the handshake, so the greeting is not consumed
    // and arrives as ordinary data.
    ASSERT_EQ(Num(CallBuiltinByName("network_connect_raw", {client, "127.0.0.1", ServerPort(server)})), 0);
    ASSERT_TRUE(RunUntil([&] { return !DataFor(client).empty(); }));
    EXPECT_EQ(DataFor(client)[0].bytes,
              std::string(reinterpret_cast<const char*>(kHandshakeGreeting), sizeof kHandshakeGreeting));
    // No connect event until the reply comes; a wrong reply frees the slot silently.
    EXPECT_TRUE(OfType(1).empty());
    SendRaw(client, std::string(16, 'x'));
    // The greeting has been received, so the connection already holds a place although no connect
    // was reported. The count falling back to 0 shows that the wrong reply gave that place up.
    ASSERT_TRUE(RunUntil([&] { return Socket_Slot(server)->server->clientCount == 0; }));
    // A few more frames give a late connect or disconnect event the chance to appear before its
    // absence is checked.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(OfType(1).empty());
    EXPECT_TRUE(OfType(2).empty());
    EXPECT_NE(DebugText().find("ERROR: login failed"), std::string::npos);
}

TEST_F(TcpTest, FullServerRefusesWithByeAndAcceptsAgainWhenAClientLeaves) {
    const int32_t server = Server(false, 2);
    const int32_t port = ServerPort(server);
    const int32_t a = Client(), b = Client(), c = Client();
    ASSERT_EQ(Num(CallBuiltinByName("network_connect", {a, "127.0.0.1", port})), 0);
    ASSERT_EQ(Num(CallBuiltinByName("network_connect", {b, "127.0.0.1", port})), 0);
    // The third client connects raw so that the refusal can be read as data. The connect itself
    // still returns 0, because the server refuses only after the TCP connection exists.
    ASSERT_EQ(Num(CallBuiltinByName("network_connect_raw", {c, "127.0.0.1", port})), 0);
    ASSERT_TRUE(RunUntil([&] { return !DataFor(c).empty(); }));
    EXPECT_EQ(DataFor(c)[0].bytes, "QX:BYE");
    EXPECT_EQ(Socket_Slot(server)->server->clientCount, 2);
    CallBuiltinByName("network_destroy", {a});
    // The place becomes free only when the server has noticed that a left, so connecting d before
    // this event could meet a server that is still full.
    ASSERT_TRUE(WaitForType(2));
    const int32_t d = Client();
    EXPECT_EQ(Num(CallBuiltinByName("network_connect", {d, "127.0.0.1", port})), 0);
}

TEST_F(TcpTest, AsyncConnectReportsOneResult) {
    const int32_t server = Server();
    const int32_t client = Client();
    // Returns the socket's own index, not 0 as the blocking connect does; the outcome comes later
    // in an event of type 4.
    EXPECT_EQ(Num(CallBuiltinByName("network_connect_async", {client, "127.0.0.1", ServerPort(server)})), client);
    ASSERT_TRUE(WaitForType(4));
    // Runs on after the first result so that a second one for the same connect would be caught.
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_EQ(OfType(4).size(), 1u);
    EXPECT_EQ(OfType(4)[0].Num("succeeded"), 1);
    EXPECT_EQ(OfType(4)[0].Num("socket"), client);
    EXPECT_EQ(OfType(4)[0].Text("ip"), "127.0.0.1");
}

TEST_F(TcpTest, HandshakeWithASilentOrRefusingServerTimesOut) {
    // Replaces the clock, so the connect timeout passes only when the test advances it, however
    // slowly the frames run.
    FakeTime time;
    CallBuiltinByName("network_set_config", {0, 1000});
    const int32_t silent = Server(true);           // a raw server never greets
    const int32_t full = Server(false, 1);          // a full server answers "QX:BYE"
    const int32_t first = Client();
    // Takes the only place of the second server, so that b is the one refused.
    ASSERT_EQ(Num(CallBuiltinByName("network_connect", {first, "127.0.0.1", ServerPort(full)})), 0);
    const int32_t a = Client(), b = Client();
    CallBuiltinByName("network_connect_async", {a, "127.0.0.1", ServerPort(silent)});
    CallBuiltinByName("network_connect_async", {b, "127.0.0.1", ServerPort(full)});
    // After these frames b has been answered with a refusal, yet it must not report failure early:
    // it waits out the same timeout as a, which gets no answer at all.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(OfType(4).empty()) << "still waiting for the greeting";
    // The clock counts microseconds: 1001000 is 1001 ms, just past the 1000 ms configured above.
    time.clock.Advance(1001000);
    ASSERT_TRUE(WaitForType(4, 2));
    for (const NetEvent& e : OfType(4)) EXPECT_EQ(e.Num("succeeded"), 0);
    EXPECT_NE(DebugText().find("Handshake step 1 timed out"), std::string::npos);
}

TEST_F(TcpTest, ConnectsToAPortWithoutListenerFail) {
    // A port that was free a moment ago: bind, read it, close.
    const int fd = NetSock_Create(true);
    ASSERT_EQ(NetSock_Bind(fd, 0), 0);
    const int32_t port = NetSock_LocalPort(fd);
    NetSock_Close(fd);
    const int32_t blocking = Client();
    EXPECT_EQ(Num(CallBuiltinByName("network_connect", {blocking, "127.0.0.1", port})), -1);
    const int32_t async = Client();
    CallBuiltinByName("network_connect_async", {async, "127.0.0.1", port});
    // The blocking connect reports the failure in its return value, the asynchronous one only
    // through this event.
    ASSERT_TRUE(WaitForType(4));
    EXPECT_EQ(OfType(4)[0].Num("succeeded"), 0);
}

TEST_F(TcpTest, PeerThatConnectsAndClosesAtOnceIsIgnored) {
    const int32_t server = Server();
    const int fd = NetSock_Create(true);
    NetAddress to;
    ASSERT_TRUE(NetAddr_Resolve("127.0.0.1", &to));
    to.port = ServerPort(server);
    NetSock_StartConnect(fd, to);
    ASSERT_EQ(NetSock_WaitConnect(fd, 2000), 1);
    // Has to come before the close, since it changes how that close is carried out.
    NetSock_SetHardClose(fd);
    NetSock_Close(fd);
    ASSERT_TRUE(RunUntil([&] { return Socket_CountUsed() == 1 && Socket_Slot(server)->server->clientCount == 0; }));
    // A connection that was never announced must not be reported as gone either, or a script would
    // see a disconnect for a socket it does not know.
    EXPECT_TRUE(OfType(1).empty());
    EXPECT_TRUE(OfType(2).empty());
}

TEST_F(TcpTest, BuiltinsRefuseBadIndexesAndArguments) {
    struct Case {
        const char* builtin;
        std::vector<CValue> args;
        double result;
        const char* report;
    };
    // Results for a bad index differ by builtin: network_connect gives 0, the same number as a
    // successful connect, while the asynchronous and raw forms give -1. That is why the reported
    // text is compared as well as the result.
    const Case cases[] = {
        {"network_connect", {5000, "127.0.0.1", 1}, 0, "Illegal socket index"},
        {"network_connect", {-1, "127.0.0.1", 1}, 0, "Illegal socket index"},
        {"network_connect_async", {1023, "127.0.0.1", 1}, -1, "Illegal socket index"},
        {"network_connect_raw", {2000, "127.0.0.1", 1}, -1, "Illegal socket index"},
        {"network_send_packet", {4000, 0, 1}, -1, ""},
        {"network_set_config", {9, 0}, -1, "network_set_config : unknown parameter"},
        {"network_create_server", {kSocketTcp, 0, 1015}, -1, "must be less than 1014"},
        {"network_create_server", {kSocketTcp, 0, 0}, -1, "cannot be less than 1"},
        {"network_create_server", {kSocketWss, 0, 4}, -1, "Error: WSS not yet implemented"},
        {"network_create_socket", {kSocketBluetooth}, -1, "Error: Bluetooth not yet implemented"},
    };
    for (const Case& c : cases) {
        double result = 0;
        const std::string report = ReportOf([&] { result = Num(CallBuiltinByName(c.builtin, c.args)); });
        EXPECT_EQ(result, c.result) << c.builtin;
        EXPECT_NE(report.find(c.report), std::string::npos) << c.builtin << ": " << report;
    }
    // Parameter 2 makes a socket reliable and is meant for sockets alone. Given a server's index,
    // it must report that and also leave the listener's flag unchanged.
    const int32_t server = Server();
    EXPECT_NE(ReportOf([&] { CallBuiltinByName("network_set_config", {2, server}); }).find("must be a socket"),
              std::string::npos);
    EXPECT_FALSE(Socket_Slot(server)->server->listener->reliable);
}

TEST_F(TcpTest, FullTableRefusesNewSocketsAndServers) {
    // Indexes are handed out from 0 upwards without gaps, so call number i has to return i until
    // the table is full.
    for (int32_t i = 0; i < kSocketSlots; ++i) ASSERT_EQ(Num(CallBuiltinByName("network_create_socket", {kSocketTcp})), i);
    EXPECT_NE(ReportOf([&] { EXPECT_EQ(Num(CallBuiltinByName("network_create_socket", {kSocketTcp})), -1); })
                  .find("Cannot allocate any more sockets"),
              std::string::npos);
    // A server takes its slot from the same table as the sockets, so it is refused too, with a
    // message of its own.
    EXPECT_NE(ReportOf([&] { EXPECT_EQ(Num(CallBuiltinByName("network_create_server", {kSocketTcp, 0, 2})), -1); })
                  .find("Cannot allocate anymore sockets"),
              std::string::npos);
    // Slot 17 is now the only free one, so the next socket must be given exactly that index.
    CallBuiltinByName("network_destroy", {17});
    EXPECT_EQ(Num(CallBuiltinByName("network_create_socket", {kSocketTcp})), 17);
}

TEST_F(TcpTest, DestroyingAServerFreesItsConnections) {
    const int32_t server = Server();
    const int32_t client = Client();
    ASSERT_EQ(Num(CallBuiltinByName("network_connect", {client, "127.0.0.1", ServerPort(server)})), 0);
    ASSERT_TRUE(WaitForType(1));
    const int32_t conn = static_cast<int32_t>(OfType(1)[0].Num("socket"));
    CallBuiltinByName("network_destroy", {server});
    // Read through Socket_Slot because Socket_Get returns null for a freed connection. No frame
    // has run since the destroy, so the slots must be released by the call itself; the one still
    // in use is the client.
    EXPECT_EQ(Socket_Slot(conn)->inUse, false);
    EXPECT_EQ(Socket_CountUsed(), 1);
}

// A host closed while a player was connected leaves its side of the
// connection waiting on the host's port (TIME-WAIT once the player closes too):
// hosting on that port again must work at once.
TEST_F(TcpTest, HostingAgainOnThePortAHostWithAPlayerClosedWorksAtOnce) {
    const int32_t first = Server(true);
    const int32_t port = ServerPort(first);
    // A player whose close is an orderly one, read to the end first.
    const int player = NetSock_Create(true);
    NetAddress to;
    ASSERT_TRUE(NetAddr_Resolve("127.0.0.1", &to));
    to.port = port;
    NetSock_StartConnect(player, to);
    ASSERT_EQ(NetSock_WaitConnect(player, 2000), 1);
    ASSERT_TRUE(WaitForType(1));
    // The host closes first, which is what puts TIME-WAIT on its side of the connection and so on
    // the port that is about to be used again.
    CallBuiltinByName("network_destroy", {first});
    char bytes[256];
    int64_t got = 0;
    // The loop has no body; it discards what arrives until Recv returns 0, the orderly end of the
    // stream. A negative value would mean that the connection was broken off instead.
    while (NetSock_WaitReadable(player, 2000) && (got = NetSock_Recv(player, bytes, sizeof bytes)) > 0) {
    }
    EXPECT_EQ(got, 0) << "the host's close reached the player";
    NetSock_Close(player);

    const int32_t again = static_cast<int32_t>(Num(CallBuiltinByName("network_create_server", {kSocketTcp, port, 8})));
    ASSERT_GE(again, 0) << DebugText();
    EXPECT_EQ(ServerPort(again), port);
    EXPECT_EQ(DebugText().find("Can't bind port"), std::string::npos) << DebugText();
    // The second host takes players as the first did.
    const int32_t next = Client();
    EXPECT_EQ(Num(CallBuiltinByName("network_connect", {next, "127.0.0.1", port})), 0);
    // While a host listens on the port, no second one binds to it.
    EXPECT_LT(Num(CallBuiltinByName("network_create_server", {kSocketTcp, port, 8})), 0);
}

// Connections that never speak (no reply to the greeting, no WebSocket
// upgrade request) are closed a few seconds after they came, without an
// event, and their places serve players again; a finished handshake stays.
TEST_F(TcpTest, ConnectionsThatNeverFinishTheirHandshakeAreClosedAfterAFewSeconds) {
    FakeTime time;
    for (const int32_t kind : {int32_t(kSocketTcp), int32_t(kSocketWs)}) {
        SCOPED_TRACE(kind);
        // Events pile up over the whole test, so the connect and disconnect of the TCP pass would
        // otherwise fail the checks for no events in the WebSocket pass.
        m_events.clear();
        const int32_t server = static_cast<int32_t>(Num(CallBuiltinByName("network_create_server", {kind, 0, 2})));
        ASSERT_GE(server, 0);
        const int32_t port = ServerPort(server);
        std::vector<int> silent;
        for (int i = 0; i < 2; ++i) {
            silent.push_back(NetSock_Create(true));
            NetAddress to;
            ASSERT_TRUE(NetAddr_Resolve("127.0.0.1", &to));
            to.port = port;
            NetSock_StartConnect(silent.back(), to);
            ASSERT_EQ(NetSock_WaitConnect(silent.back(), 2000), 1);
        }
        // Both connections must be accepted before the clock moves, since their time runs from
        // when the server took them in.
        ASSERT_TRUE(RunUntil([&] { return Socket_Slot(server)->server->clientCount == 2; }));
        // Exactly 5000 ms is not yet too long. The limit has to be exceeded, which the extra 1000
        // microseconds further down do.
        time.clock.Advance(kServerHandshakeTimeoutUs);
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(Socket_Slot(server)->server->clientCount, 2) << "not before the time has passed";
        time.clock.Advance(1000);
        Frame();
        EXPECT_EQ(Socket_Slot(server)->server->clientCount, 0);
        EXPECT_EQ(Socket_CountUsed(), 1) << "their slots are free";
        EXPECT_TRUE(OfType(1).empty());
        EXPECT_TRUE(OfType(2).empty());
        EXPECT_NE(DebugText().find("did not finish the handshake within 5000 ms"), std::string::npos);
        for (int fd : silent) NetSock_Close(fd);
        if (kind == kSocketTcp) {
            // A player who answers takes a place and keeps it past the time.
            const int32_t player = Client();
            CallBuiltinByName("network_connect_async", {player, "127.0.0.1", port});
            ASSERT_TRUE(WaitForType(1));
            // Ten seconds in all go by. A client that has finished its handshake no longer has a
            // deadline, so it must still hold its place.
            time.clock.Advance(2 * kServerHandshakeTimeoutUs);
            for (int i = 0; i < 3; ++i) Frame();
            EXPECT_EQ(Socket_Slot(server)->server->clientCount, 1);
            CallBuiltinByName("network_destroy", {player});
        }
        // Frees the server's slot, so that the next pass again counts one used slot, its own
        // server.
        CallBuiltinByName("network_destroy", {server});
    }
}

TEST_F(TcpTest, ClosedSocketsReleaseTheirDescriptors) {
    const int before = NetSock_OpenDescriptorCount();
    // Guards the final comparison: if open descriptors could not be counted, equal results before
    // and after would prove nothing.
    ASSERT_GT(before, 0);
    for (int i = 0; i < 10000; ++i) {
        // Alternates between the two socket kinds. A descriptor leaked for either kind would leave
        // the final count 5000 too high.
        const double id = Num(CallBuiltinByName("network_create_socket_ext", {i % 2 == 0 ? 1.0 : 0.0, 0}));
        ASSERT_GE(id, 0);
        CallBuiltinByName("network_destroy", {id});
    }
    const int32_t server = Server();
    CallBuiltinByName("network_destroy", {server});
    EXPECT_EQ(NetSock_OpenDescriptorCount(), before);
}

}  // namespace
