// Online play when something fails: a host that cannot listen, a join whose
// connect call fails and a client whose host has gone.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/room_change.h"
#include "tests/game/services/online/online_fixture.h"

namespace {

// Each test brings about its own failure or restart on top of the shared fixture: a taken port,
// m_connectFails, or sockets destroyed under a running client.
class OnlineFailureTest : public OnlineTest {};

TEST_F(OnlineFailureTest, AHostThatCannotListenRemovesItself) {
    // The port is taken by a listening socket of the test.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The same port the fixture put in serverPort, so the host's own attempt to listen on it
    // collides with this socket.
    a.sin_port = htons(uint16_t(m_port));
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(fd, 1), 0);
    Create(obj::oServer);
    ClearCalls();
    Run(2);
    // Closed only after the frames have run; closing earlier would free the port while the host
    // may still be trying it.
    close(fd);
    EXPECT_EQ(Live(obj::oServer), 0);
    for (const OnlineText& t : Texts()) EXPECT_EQ(t.text.find("players"), std::string::npos);
    // Only the host is gone; the game has not started over, which would leave iOnline at 0.
    EXPECT_EQ(G("iOnline"), 1);
    EXPECT_TRUE(Datagrams().empty());
}

TEST_F(OnlineFailureTest, AJoinWhoseConnectFailsSaysSoAndStartsOver) {
    // Must be set before the client is created: the message and the restart are checked with no
    // frame run in between.
    m_connectFails = true;
    SetGlobal("server", -1);
    Create(obj::oClient);
    ASSERT_EQ(m_spy->Count("show_message"), 1u);
    EXPECT_STREQ(m_spy->Calls("show_message")[0].at(0).text(), "Error - can not connect to server!!");
    EXPECT_EQ(m_spy->Count("game_restart"), 1u);
    EXPECT_EQ(G("isConnected"), -1);
    Run(2);
    EXPECT_EQ(G("iOnline"), 0) << "the restart ran the initialisation";
}

TEST_F(OnlineFailureTest, WhenTheHostGoesTheClientStopsAndTheGameStartsOver) {
    // Taken before the host and client exist, so equal counts at the end mean that nothing of
    // theirs was left behind.
    const int32_t socketsBefore = Socket_CountUsed();
    const int32_t buffersBefore = Buffer_CountLive(nullptr, nullptr);
    std::vector<ZMObjectBase*> clients;
    ZMObjectBase* server = Host(1, &clients);
    ZMObjectBase* client = clients[0];
    // The ids are read now because the client instance does not outlive the restart.
    const int32_t socket = int32_t(Number(client, "client"));
    const int32_t buffer = int32_t(Number(client, "buff"));
    CallBuiltin("network_destroy", {Number(server, "server")});
    // Connections reads the server instance's socketlist, so this has to come before that instance
    // is destroyed.
    for (int32_t c : Connections(server)) CallBuiltin("network_destroy", {c});
    CallBuiltin("instance_destroy", {Built(server, "id")});
    ClearCalls();
    // ClearCalls empties the spy but not m_sent, so the packets of the joining phase are dropped
    // separately.
    m_sent.clear();
    // A keep-alive after the close is seen fails.
    ASSERT_TRUE(Pump([&] { return m_spy->Count("game_restart") == 1; }, 260));
    // The client's buffer is already freed when the restart is asked for, before the restart
    // itself has run.
    EXPECT_FALSE(CallBuiltin("buffer_exists", {buffer}).truth());
    const size_t sends = SentOn(socket).size();
    EXPECT_GE(sends, 1u);
    EXPECT_EQ(SentOn(socket).back(), OnlineBytes({2, 0})) << "the keep-alive was the last";
    Run(2);
    EXPECT_EQ(G("iOnline"), 0);
    EXPECT_EQ(Live(obj::oClient), 0);
    EXPECT_EQ(SentOn(socket).size(), sends) << "nothing more sent";
    // The restart released what the host and the client held.
    EXPECT_EQ(Socket_CountUsed(), socketsBefore);
    EXPECT_EQ(Buffer_CountLive(nullptr, nullptr), buffersBefore);
}

TEST_F(OnlineFailureTest, ARestartFreesTheHostsPort) {
    const int32_t socketsBefore = Socket_CountUsed();
    const int32_t buffersBefore = Buffer_CountLive(nullptr, nullptr);
    std::vector<ZMObjectBase*> clients;
    Host(2, &clients);
    CallBuiltin("game_restart", {});
    Run(2);
    EXPECT_EQ(Live(obj::oServer), 0);
    EXPECT_EQ(Socket_CountUsed(), socketsBefore);
    EXPECT_EQ(Buffer_CountLive(nullptr, nullptr), buffersBefore);
    // The same port can be hosted on again.
    SetGlobal("serverPort", std::to_string(m_port).c_str());
    // A host that could not listen would remove itself, as in the first test, so one still live
    // with a valid socket shows the port was released.
    ZMObjectBase* again = Create(obj::oServer);
    Run(1);
    EXPECT_EQ(Live(obj::oServer), 1);
    EXPECT_GE(Number(again, "server"), 0);
}

}  // namespace
