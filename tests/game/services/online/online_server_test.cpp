// The host and its clients over loopback: the messages' bytes, the players the
// connections get, the world frame each client receives, the announcement, a
// client leaving and the player count on the screen.
#include <gtest/gtest.h>

#include "tests/game/services/online/online_fixture.h"

namespace {

// Runs a host and its clients over loopback and compares the captured bytes and the host's
// instances with the expected layout. Host creates the server and the asked number of clients, and
// m_sent collects what is sent until it is cleared. Tests of traffic clear it just before the
// steps they measure, so that joining messages do not count. Pump waits for changes that have to
// cross the network, while Run is used where the exact number of steps matters.
class OnlineServerTest : public OnlineTest {};

TEST_F(OnlineServerTest, MessagesGoOutAsTheirOwnBytes) {
    std::vector<ZMObjectBase*> clients;
    Host(1, &clients);
    ZMObjectBase* client = clients[0];
    const int32_t socket = int32_t(Number(client, "client"));
    m_sent.clear();
    CallScriptAs(client, "SendKey", {3, 2});
    CallScriptAs(client, "SendName", {"abc"});
    // With the two-byte kind and the closing zero this makes a message of 303 bytes.
    const std::string longName(300, 'n');
    CallScriptAs(client, "SendName", {longName.c_str()});
    // Sent after the long name on purpose: the buffer has grown by then, and this message must
    // still go out as 6 bytes.
    CallScriptAs(client, "SendKey", {10, 0});
    CallScriptAs(client, "SendKeepAlive");
    const std::vector<std::string> sent = SentOn(socket);
    ASSERT_EQ(sent.size(), 5u);
    // Three 16-bit fields, low byte first: kind 0 for a key, slot 3, state 2. Names have kind 1
    // and the keep-alive has kind 2 with nothing after it.
    EXPECT_EQ(sent[0], OnlineBytes({0, 0, 3, 0, 2, 0}));
    EXPECT_EQ(sent[1], OnlineBytes({1, 0, 'a', 'b', 'c', 0}));
    EXPECT_EQ(sent[2], OnlineBytes({1, 0}) + longName + std::string(1, '\0')) << "the buffer grows";
    EXPECT_EQ(sent[3], OnlineBytes({0, 0, 10, 0, 0, 0})) << "only the short message's bytes";
    EXPECT_EQ(sent[4], OnlineBytes({2, 0}));
    EXPECT_EQ(Number(client, "client"), socket) << "the keep-alive went out";
}

TEST_F(OnlineServerTest, EachConnectionGetsAPlayerPlacedByItsSocketInTheNextColour) {
    std::vector<ZMObjectBase*> clients;
    ZMObjectBase* server = Host(2, &clients);
    const std::vector<int32_t> sockets = Connections(server);
    ASSERT_EQ(sockets.size(), 2u);
    // Colours hold red in the lowest byte, so the second player is red.
    const double tints[] = {0xFFFFFF, 0x0000FF};
    for (size_t i = 0; i < 2; ++i) {
        ZMObjectBase* player = PlayerOf(server, sockets[i]);
        ASSERT_NE(player, nullptr);
        // The place follows the socket's number and not the player count: socket 1 stands at 32,
        // socket 2 at 96.
        EXPECT_EQ(Built(player, "x"), 32 + (sockets[i] - 1) * 64);
        EXPECT_EQ(Built(player, "y"), 128);
        EXPECT_EQ(Built(player, "image_blend"), tints[i]);
    }
    EXPECT_EQ(G("PlayerTotal"), 2);
    EXPECT_EQ(Number(server, "colourindex"), 2);
    // The colours go round: after the last the next connection is white again.
    SetInstanceValue(server, "colourindex", 15);
    // With the counter at 15 this client takes the last tint, and the counter goes back to 0
    // instead of on to 16.
    clients.push_back(Create(obj::oClient));
    ASSERT_TRUE(Pump([&] { return G("PlayerTotal") == 3; }));
    EXPECT_EQ(Built(PlayerOf(server, Connections(server).back()), "image_blend"), 0x80FF80);
    EXPECT_EQ(Number(server, "colourindex"), 0);
}

TEST_F(OnlineServerTest, EveryClientGetsTheFrameWithItsOwnPlayersPosition) {
    std::vector<ZMObjectBase*> clients;
    ZMObjectBase* server = Host(2, &clients);
    const std::vector<int32_t> sockets = Connections(server);
    ZMObjectBase* far = PlayerOf(server, sockets[1]);
    // Beyond 32767, the largest value of the frame's signed 16-bit position: 40000 - 65536 =
    // -25536.
    Builtin(far, BuiltinName("x")) = 40000;
    m_sent.clear();
    Run(1);
    const std::vector<std::string> a = SentOn(sockets[0]), b = SentOn(sockets[1]);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(a[0].size(), 76u) << "8 + 2 records of 34";
    ASSERT_EQ(b[0].size(), 76u);
    // The header is a 32-bit player count, then the receiver's own x at byte 4 and y at byte 6.
    EXPECT_EQ(OnlineU32(a[0], 0), 2u);
    // Only bytes 4 to 7 may differ between the clients; the count and the records are the same for
    // both.
    EXPECT_EQ(a[0].substr(8), b[0].substr(8));
    EXPECT_EQ(a[0].substr(0, 4), b[0].substr(0, 4));
    const ZMObjectBase* near = PlayerOf(server, sockets[0]);
    EXPECT_EQ(OnlineS16(a[0], 4), Built(const_cast<ZMObjectBase*>(near), "x"));
    EXPECT_EQ(OnlineS16(a[0], 6), 128);
    EXPECT_EQ(OnlineS16(b[0], 4), -25536) << "40000 wraps in its 16-bit field";
    EXPECT_EQ(OnlineS16(b[0], 6), 128);
    // Each record: eleven key slots, x, y, sprite, sub-image and the tint.
    // The records in the players' order: each one's slots, x, y, sprite, sub-image, tint.
    std::vector<ZMObjectBase*> players;
    // Inserting at the front reverses the order All gives, which is the order the records are
    // written in.
    for (ZMObjectBase* p : All(obj::oPlayer)) players.insert(players.begin(), p);
    ASSERT_EQ(players.size(), 2u);
    for (size_t r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        // A record is 34 bytes: 22 for the key slots, 8 for x, y, sprite and sub-image, 4 for the
        // tint.
        const size_t at = 8 + 34 * r;
        for (size_t k = 0; k < 11; ++k) EXPECT_EQ(OnlineS16(a[0], at + 2 * k), 0);
        // Goes through int32_t first, since converting a double of 40000 straight to int16_t is
        // undefined. The moved player wraps here as it does in the header.
        EXPECT_EQ(OnlineS16(a[0], at + 22), int16_t(int32_t(Built(players[r], "x"))));
        EXPECT_EQ(OnlineS16(a[0], at + 24), 128);
        EXPECT_EQ(OnlineS16(a[0], at + 26), spr::spr_online_player);
        EXPECT_EQ(OnlineS16(a[0], at + 28), 0);
        EXPECT_EQ(OnlineU32(a[0], at + 30), uint32_t(Built(players[r], "image_blend")));
    }
    EXPECT_EQ(G("player_buffer"), Number(server, "player_buffer"));
}

TEST_F(OnlineServerTest, TheHostTakesEightClientsAndNoMore) {
    std::vector<ZMObjectBase*> clients;
    Host(1, &clients);
    // One at a time, as the listening socket's queue is short.
    for (int n = 2; n <= 9; ++n) {
        RawClient();
        // The ninth is not waited for, as the count is expected to stay at 8; the steps after the
        // loop give it time to be let in wrongly.
        if (n <= 8) {
            ASSERT_TRUE(Pump([&] { return G("PlayerTotal") == n; })) << n;
        }
    }
    Run(30);
    EXPECT_EQ(G("PlayerTotal"), 8) << "the ninth connection is refused";
    EXPECT_EQ(InstanceCount(obj::oPlayer), 8);
}

TEST_F(OnlineServerTest, WithoutClientsNoFrameIsBuiltOrSent) {
    ZMObjectBase* server = Create(obj::oServer);
    const CValue before = GlobalValue("player_buffer");
    m_sent.clear();
    Run(3);
    EXPECT_TRUE(m_sent.empty());
    const IBuffer* buffer = Buffer_Get(int32_t(Number(server, "player_buffer")));
    ASSERT_NE(buffer, nullptr);
    // A frame for no players would start with a count of 0 and could look the same as an untouched
    // buffer, so the write position is checked as well.
    for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(buffer->m_data[i], 0) << i;
    EXPECT_EQ(CallBuiltin("buffer_tell", {Number(server, "player_buffer")}).real(), 0);
    EXPECT_EQ(GlobalValue("player_buffer").kind(), before.kind()) << "the global is not set";
}

TEST_F(OnlineServerTest, AClientThatLeavesLosesItsPlayerAtOnce) {
    std::vector<ZMObjectBase*> clients;
    ZMObjectBase* server = Host(2, &clients);
    const std::vector<int32_t> sockets = Connections(server);
    // Closes the client's end only. The host has to learn of it from the network, hence the wait.
    CallBuiltin("network_destroy", {Number(clients[0], "client")});
    ASSERT_TRUE(Pump([&] { return G("PlayerTotal") == 1; }));
    EXPECT_EQ(InstanceCount(obj::oPlayer), 1);
    EXPECT_EQ(Connections(server), std::vector<int32_t>{sockets[1]});
    m_sent.clear();
    Run(1);
    const std::vector<std::string> frames = SentOn(sockets[1]);
    ASSERT_EQ(frames.size(), 1u);
    // The 8-byte header and one record of 34.
    EXPECT_EQ(frames[0].size(), 42u);
    EXPECT_EQ(OnlineU32(frames[0], 0), 1u);
}

TEST_F(OnlineServerTest, TheHostShowsThePlayerCount) {
    std::vector<ZMObjectBase*> clients;
    ZMObjectBase* server = Host(2, &clients);
    ClearCalls();
    Run(1);
    const std::vector<OnlineText> texts = Texts(server);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "players: 2");
    EXPECT_EQ(texts[0].x, 10);
    EXPECT_EQ(texts[0].y, 10);
    EXPECT_EQ(texts[0].style, 11);
}

TEST_F(OnlineServerTest, TheAnnouncementCarriesTheNameAndStaysOnLoopback) {
    SetGlobal("serverName", "IO");
    Create(obj::oServer);
    // The game runs 60 steps a second, so step 59 is the last silent one.
    Run(59);
    EXPECT_TRUE(Datagrams().empty()) << "the first one a second after creation";
    Run(1);
    ASSERT_EQ(Datagrams().size(), 1u);
    EXPECT_EQ(Datagrams()[0].bytes, OnlineBytes({'I', 'O', 0}));
    EXPECT_EQ(Datagrams()[0].to.port, 6511);
    EXPECT_TRUE(NetAddr_IsLoopback(Datagrams()[0].to));
    // A name too long for the announcement's buffer: an empty announcement.
    SetGlobal("serverName", std::string(32, 'x').c_str());
    // The new name was set after the server was created and still takes effect, so the name is
    // read at each announcement. The 32 letters need 33 bytes with the closing zero.
    Run(60);
    ASSERT_EQ(Datagrams().size(), 2u);
    // The datagram is still sent, with no bytes in it.
    EXPECT_EQ(Datagrams()[1].bytes, "");
}

}  // namespace
