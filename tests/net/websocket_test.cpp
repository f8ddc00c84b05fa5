// WebSockets over loopback: the engine's server and client against each
// other (handshake, packets, text and binary messages), and a hand-written
// peer that sends masked, fragmented, pinging, split and closing frames and
// bad upgrade requests to a server.
#include <string>
#include <vector>

#include "engine/net/net_state.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "engine/net/websocket_frame.h"
#include "platform/net/net_socket.h"
#include "tests/net/net_fixture.h"

namespace {

// Gives tests two ways to reach a server: the engine's own client through the built-in functions,
// and a plain TCP peer whose bytes the test writes by hand. m_peerBytes keeps what the peer has
// received but not yet consumed, so it carries over from one PeerRead to the next.
class WebSocketTest : public NetTest {
protected:
    void TearDown() override {
        // Tests that close the peer themselves set m_peer to -1 afterwards, so that the old
        // handle, which may have been reused by then, is not closed again here.
        NetSock_Close(m_peer);
        NetTest::TearDown();
    }
    // The server is created on port 0, so the system picks a free port and tests ask ServerPort
    // for it.
    int32_t WsServer(bool raw) {
        const int32_t id = static_cast<int32_t>(Num(CallBuiltinByName(
            raw ? "network_create_server_raw" : "network_create_server", {kSocketWs, 0, 8})));
        EXPECT_GE(id, 0);
        return id;
    }
    std::vector<NetEvent> DataFor(int32_t id) const {
        std::vector<NetEvent> out;
        // Type 3 is a data event, and its "id" is the socket that received the data. The other
        // types used here are 1 for a new connection, 2 for a disconnect and 4 for the outcome of
        // an asynchronous connect. Events keep their order, so index 0 is the oldest.
        for (const NetEvent& e : OfType(3)) {
            if (e.Num("id") == id) out.push_back(e);
        }
        return out;
    }
    // A plain TCP peer of the server.
    void PeerConnect(int32_t port) {
        // The handle is overwritten, so an earlier peer has to be closed before this is called
        // again.
        m_peer = NetSock_Create(true);
        NetAddress to;
        ASSERT_TRUE(NetAddr_Resolve("127.0.0.1", &to));
        to.port = port;
        NetSock_StartConnect(m_peer, to);
        // Starting the connect does not finish it; a write before this wait has succeeded could
        // fail.
        ASSERT_EQ(NetSock_WaitConnect(m_peer, 2000), 1);
    }
    void PeerWrite(const std::string& bytes) {
        ASSERT_EQ(NetSock_Send(m_peer, bytes.data(), bytes.size()), static_cast<int64_t>(bytes.size()));
    }
    // Frames until the peer has read `count` bytes or more.
    std::string PeerRead(size_t count) {
        // Takes in whatever has arrived, hands out the first `count` bytes and leaves the rest in
        // m_peerBytes. The result is shorter than `count` if RunUntil gives up. A count of 0
        // consumes nothing and just moves received bytes into m_peerBytes.
        RunUntil([&] {
            char chunk[4096];
            int64_t n;
            while ((n = NetSock_Recv(m_peer, chunk, sizeof chunk)) > 0) m_peerBytes.append(chunk, static_cast<size_t>(n));
            return m_peerBytes.size() >= count;
        });
        std::string out = m_peerBytes.substr(0, count);
        m_peerBytes.erase(0, std::min(count, m_peerBytes.size()));
        return out;
    }
    // The default key is the sample from RFC 6455, whose accept value is known and can be compared
    // literally. The Connection header lists two tokens, so the server has to find "Upgrade"
    // within a list.
    void Upgrade(const std::string& key = "dGhlIHNhbXBsZSBub25jZQ==") {
        PeerWrite("GET /chat HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: keep-alive, Upgrade\r\n"
                  "Sec-WebSocket-Key: " + key + "\r\nSec-WebSocket-Version: 13\r\n\r\n");
    }
    static std::string Frame(const std::string& payload, uint8_t opcode, bool fin, bool masked) {
        std::vector<uint8_t> out;
        Ws_BuildFrame(&out, payload.data(), payload.size(), false, masked, 0x12345678u, opcode);
        // The first byte is written again so that FIN can be left out for fragments: 0x02 opens a
        // fragmented binary message, 0x00 continues it and 0x80 ends it.
        out[0] = static_cast<uint8_t>((fin ? 0x80 : 0) | opcode);
        return std::string(out.begin(), out.end());
    }

    int m_peer = -1;
    std::string m_peerBytes;
};

TEST_F(WebSocketTest, EngineClientAndServerExchangePackets) {
    const int32_t server = WsServer(false);
    const int32_t client = static_cast<int32_t>(Num(CallBuiltinByName("network_create_socket", {kSocketWs})));
    const std::string url = "ws://127.0.0.1:" + std::to_string(ServerPort(server)) + "/game";
    ASSERT_EQ(Num(CallBuiltinByName("network_connect", {client, url.c_str(), 0})), 0);
    ASSERT_TRUE(WaitForType(1));
    // The connect event names the server's end of the connection; `client` is the other end of the
    // same stream.
    const int32_t conn = static_cast<int32_t>(OfType(1)[0].Num("socket"));
    const std::string ten = "0123456789";
    // The result counts the caller's bytes, without the headers that are added for the wire.
    EXPECT_EQ(Num(CallBuiltinByName("network_send_packet", {client, BufferOf(ten), 10})), 10);
    EXPECT_EQ(Num(CallBuiltinByName("network_send_packet", {conn, BufferOf("back"), 4})), 4);
    ASSERT_TRUE(RunUntil([&] { return DataFor(conn).size() == 1 && DataFor(client).size() == 1; }));
    EXPECT_EQ(DataFor(conn)[0].bytes, ten);
    // Packets travel as binary messages, which the events report as type 1.
    EXPECT_EQ(DataFor(conn)[0].Num("message_type"), 1);
    EXPECT_EQ(DataFor(client)[0].bytes, "back");
}

TEST_F(WebSocketTest, RawMessagesKeepTheirTextOrBinaryKind) {
    const int32_t server = WsServer(true);
    const int32_t client = static_cast<int32_t>(Num(CallBuiltinByName("network_create_socket", {kSocketWs})));
    NetworkSettings& settings = Net_State().settings;
    settings.asyncConnect = true;
    // The outcome arrives later as a type 4 event. The temporary address string lives until the
    // end of this statement, so its c_str() is valid during the call.
    CallBuiltinByName("network_connect_raw_async", {client, ("127.0.0.1:" + std::to_string(ServerPort(server))).c_str(), 0});
    ASSERT_TRUE(WaitForType(4));
    EXPECT_EQ(OfType(4)[0].Num("succeeded"), 1);
    EXPECT_EQ(OfType(4)[0].Text("ip"), "");
    ASSERT_TRUE(WaitForType(1));
    const int32_t conn = static_cast<int32_t>(OfType(1)[0].Num("socket"));
    // The last argument chooses the message kind, 2 for text and 1 for binary, and the receiver
    // sees the same number as "message_type".
    EXPECT_EQ(Num(CallBuiltinByName("network_send_raw", {client, BufferOf("text!"), 5, 2})), 5);
    EXPECT_EQ(Num(CallBuiltinByName("network_send_raw", {client, BufferOf("bin"), 3, 1})), 3);
    EXPECT_EQ(Num(CallBuiltinByName("network_send_raw", {conn, BufferOf("to client"), 9, 2})), 9);
    ASSERT_TRUE(RunUntil([&] { return DataFor(conn).size() == 2 && DataFor(client).size() == 1; }));
    EXPECT_EQ(DataFor(conn)[0].bytes, "text!");
    EXPECT_EQ(DataFor(conn)[0].Num("message_type"), 2);
    EXPECT_EQ(DataFor(conn)[1].Num("message_type"), 1);
    EXPECT_EQ(DataFor(client)[0].bytes, "to client");
    EXPECT_EQ(DataFor(client)[0].Num("message_type"), 2);
}

TEST_F(WebSocketTest, ServerDecodesMaskedFragmentedPingingAndSplitFrames) {
    const int32_t server = WsServer(true);
    PeerConnect(ServerPort(server));
    Upgrade();
    // Reading one byte shows that the answer has started to arrive. That byte is put back in front
    // below, and PeerRead(0) then collects more without consuming any.
    const std::string answer = PeerRead(1);
    ASSERT_TRUE(RunUntil([&] { return !OfType(1).empty(); }));
    m_peerBytes = answer + m_peerBytes;
    PeerRead(0);
    EXPECT_NE(m_peerBytes.find("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"), std::string::npos);
    // Cuts the HTTP answer off up to and including its blank line. The pong check further down
    // needs m_peerBytes to begin with a frame.
    m_peerBytes.erase(0, m_peerBytes.find("\r\n\r\n") + 4);
    const int32_t conn = static_cast<int32_t>(OfType(1)[0].Num("socket"));

    // The frame's opcode and the event's number run opposite ways: opcode 1 is text and reported
    // as 2, opcode 2 is binary and reported as 1.
    PeerWrite(Frame("hello", 1, true, true));
    ASSERT_TRUE(RunUntil([&] { return DataFor(conn).size() == 1; }));
    EXPECT_EQ(DataFor(conn)[0].bytes, "hello");
    EXPECT_EQ(DataFor(conn)[0].Num("message_type"), 2);

    // Three frames make one message. The first gives the kind, opcode 0 marks the continuations,
    // and a single event appears once the frame with FIN is in.
    PeerWrite(Frame("one ", 2, false, true) + Frame("two ", 0, false, true) + Frame("three", 0, true, true));
    ASSERT_TRUE(RunUntil([&] { return DataFor(conn).size() == 2; }));
    EXPECT_EQ(DataFor(conn)[1].bytes, "one two three");
    EXPECT_EQ(DataFor(conn)[1].Num("message_type"), 1);

    PeerWrite(Frame("are you there", 9, true, true) + Frame("after ping", 2, true, true));
    ASSERT_TRUE(RunUntil([&] { return DataFor(conn).size() == 3; }));
    EXPECT_EQ(DataFor(conn)[2].bytes, "after ping");
    // The pong repeats the ping's 13 bytes behind a 2-byte header, 15 in all. It is unmasked
    // because it comes from the server.
    EXPECT_EQ(PeerRead(15), Frame("are you there", 10, true, false));

    // A payload of 300 bytes needs the 16-bit length form, so the header is 2 + 2 + 4 mask bytes.
    // The cut after 3 bytes falls inside the length.
    const std::string split = Frame(std::string(300, 's'), 2, true, true);
    PeerWrite(split.substr(0, 3));
    // The static Frame of this class hides the base's Frame, which runs one engine frame, so the
    // base has to be named.
    for (int i = 0; i < 3; ++i) this->NetTest::Frame();
    EXPECT_EQ(DataFor(conn).size(), 3u);
    PeerWrite(split.substr(3));
    ASSERT_TRUE(RunUntil([&] { return DataFor(conn).size() == 4; }));
    EXPECT_EQ(DataFor(conn)[3].bytes, std::string(300, 's'));

    // A close frame carries its status code with the high byte first: 0x03e8 is 1000, a normal
    // closure.
    PeerWrite(Frame(std::string("\x03\xe8", 2), 8, true, true));
    ASSERT_TRUE(RunUntil([&] { return DebugText().find("Connection closed, error code 1000") != std::string::npos; }));
    NetSock_Close(m_peer);
    m_peer = -1;
    ASSERT_TRUE(WaitForType(2));
}

// A frame longer than a message may be, or of an unknown kind: the stream's
// frame boundaries are lost, so the connection closes, and what comes after
// (here a well-formed frame inside the bad one's payload) is never delivered.
TEST_F(WebSocketTest, AFramingErrorClosesTheConnection) {
    struct Case {
        const char* name;
        std::string header;
        const char* told;
    };
    // The first header is a final binary frame in the 64-bit length form, with the length
    // 0x01000001 = 16777217. The second is a final frame of opcode 3, which the protocol reserves,
    // with a complete payload of 5 bytes.
    const Case cases[] = {
        {"longer than a message", std::string("\x82\x7f\x00\x00\x00\x00\x01\x00\x00\x01", 10),
         "WebSocket frame of 16777217 bytes is longer than a message may be"},
        {"unknown opcode", std::string("\x83\x05", 2) + "abcde", "Unknown WebSocket opcode 3"},
    };
    const int32_t server = WsServer(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one server. Events and console text from the case before would satisfy
        // the waits below at once.
        m_events.clear();
        ClearDebug();
        PeerConnect(ServerPort(server));
        Upgrade();
        ASSERT_TRUE(RunUntil([&] { return !OfType(1).empty(); }));
        const int32_t conn = static_cast<int32_t>(OfType(1)[0].Num("socket"));
        PeerWrite(c.header);
        ASSERT_TRUE(RunUntil([&] { return DebugText().find(c.told) != std::string::npos; }));
        // Sent after the error has been reported, this frame is well-formed by itself and would
        // show up as data if the server were still decoding the stream.
        PeerWrite(Frame("inner", 2, true, true));
        ASSERT_TRUE(RunUntil([&] { return !OfType(2).empty(); })) << "closed, with its disconnect event";
        // A few more frames give a wrongly delivered message time to appear before its absence is
        // checked.
        for (int i = 0; i < 3; ++i) this->NetTest::Frame();
        EXPECT_TRUE(DataFor(conn).empty());
        EXPECT_EQ(Socket_Get(conn), nullptr);
        EXPECT_NE(DebugText().find("WebSocket framing error, closing the connection"), std::string::npos);
        NetSock_Close(m_peer);
        m_peer = -1;
    }
}

TEST_F(WebSocketTest, BadUpgradeRequestsFreeTheConnection) {
    struct Case {
        std::string request;
        const char* reason;
    };
    // The checks run in the order Upgrade, Connection, key: the request with "Connection: close"
    // also lacks a key, yet the Connection header is what gets reported. The Upgrade value is
    // compared exactly, so "WebSocket" in mixed case fails, and so does a header without a space
    // after the colon.
    const Case cases[] = {
        {"POST / HTTP/1.1\r\n\r\n", "first packet isn't a HTTP request"},
        {"GET / HTTP/1.1\r\nUpgrade: WebSocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: k\r\n\r\n",
         "'Upgrade' is not 'websocket'"},
        {"GET / HTTP/1.1\r\nUpgrade:websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: k\r\n\r\n",
         "'Upgrade' is not 'websocket'"},
        {"GET / HTTP/1.1\r\nUpgrade: websocket\r\nSec-WebSocket-Key: k\r\n\r\n", "'Connection' was not sent"},
        {"GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: close\r\n\r\n", "'Connection' does not contain 'Upgrade'"},
        {"GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n", "'Sec-WebSocket-Key' was not sent"},
    };
    const int32_t server = WsServer(true);
    for (const Case& c : cases) {
        ClearDebug();
        PeerConnect(ServerPort(server));
        PeerWrite(c.request);
        ASSERT_TRUE(RunUntil([&] { return DebugText().find("WS handshake failed") != std::string::npos; }));
        EXPECT_NE(DebugText().find(c.reason), std::string::npos) << c.request;
        // The one socket still in use is the server, so the refused connection has given its slot
        // back.
        EXPECT_EQ(Socket_CountUsed(), 1) << c.request;
        NetSock_Close(m_peer);
        m_peer = -1;
    }
    // A connection that fails its upgrade is not announced to the game.
    EXPECT_TRUE(OfType(1).empty());
}

TEST(WebSocketFrameTest, LengthForms) {
    struct Case {
        size_t size;
        size_t header;
        uint8_t lengthByte;
    };
    // The sizes lie on both sides of each limit: up to 125 the length sits in the second byte, 126
    // announces 2 more bytes for up to 65535, and 127 announces 8 more.
    for (const Case c : {Case{125, 2, 125}, Case{126, 4, 126}, Case{65535, 4, 126}, Case{65536, 10, 127}}) {
        std::vector<uint8_t> out;
        const std::string payload(c.size, 'x');
        Ws_BuildFrame(&out, payload.data(), payload.size(), true, false, 0);
        EXPECT_EQ(out.size(), c.header + c.size);
        // 0x80 for FIN plus opcode 1 for text.
        EXPECT_EQ(out[0], 0x81);
        EXPECT_EQ(out[1], c.lengthByte);
        CWsDecoder decoder;
        decoder.Append(out.data(), out.size());
        const WsEvent event = decoder.Next();
        EXPECT_EQ(event.kind, WsEventKind::Message);
        EXPECT_EQ(event.size, c.size);
    }
}

TEST(WebSocketUrlTest, Parsing) {
    struct Case {
        const char* text;
        bool secureDefault;
        bool ok;
        bool secure;
        int32_t port;
        const char* host;
        const char* path;
    };
    // Without a port the scheme's own is used, 80 or 443, and a missing path becomes "/". A port
    // that is empty, above 65535 or followed by other characters makes the whole URL invalid.
    const Case cases[] = {
        {"ws://example.org", false, true, false, 80, "example.org", "/"},
        {"wss://example.org:8443/a/b", false, true, true, 8443, "example.org", "/a/b"},
        {"example.org", true, true, true, 443, "example.org", "/"},
        {"http://example.org", false, false, false, 0, "", ""},
        {"ws://", false, false, false, 0, "", ""},
        {"ws://host:", false, false, false, 0, "", ""},
        {"ws://host:65536", false, false, false, 0, "", ""},
        {"ws://host:80x", false, false, false, 0, "", ""},
    };
    for (const Case& c : cases) {
        WebSocketUrl url;
        std::string error;
        ASSERT_EQ(WebSocketUrl_Parse(c.text, c.secureDefault, &url, &error), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(error, std::string("Invalid WebSocket URL '") + c.text + "'");
            // After a failure the error text is the one result that is checked, so the remaining
            // columns of these rows are placeholders.
            continue;
        }
        EXPECT_EQ(url.secure, c.secure) << c.text;
        EXPECT_EQ(url.port, c.port) << c.text;
        EXPECT_EQ(url.host, c.host) << c.text;
        EXPECT_EQ(url.path, c.path) << c.text;
    }
}

}  // namespace
