// A host fed hostile packets by a WebSocket client of the test's own over
// loopback: short, out-of-range, unterminated, huge and unknown messages
// change nothing and raise no error, and no client can reach another's player.
#include <gtest/gtest.h>

#include "tests/game/services/online/online_fixture.h"

namespace {

class OnlineHostileTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        if (HasFatalFailure()) return;
        m_server = Host(1, &m_clients);
        m_own = PlayerOf(m_server, Connections(m_server)[0]);
        m_raw = RawClient();
        ASSERT_TRUE(Pump([&] { return G("PlayerTotal") == 2; }));
        m_rogue = PlayerOf(m_server, Connections(m_server)[1]);
        Run(2);
    }
    // A player's slots and name.
    static std::string State(ZMObjectBase* player) {
        std::string out;
        const CValue keys = InstanceValue(player, "keys");
        for (int k = 0; k < 11; ++k) out += keys[k].truth() ? '1' : '0';
        const CValue name = InstanceValue(player, "iName");
        return out + "|" + (name.isString() ? name.text() : "unset");
    }
    // Sends the packet and gives the host a few frames to read it.
    void Deliver(const std::string& bytes) {
        SendRaw(m_raw, bytes);
        Run(4);
    }

    ZMObjectBase* m_server = nullptr;
    std::vector<ZMObjectBase*> m_clients;
    ZMObjectBase* m_own = nullptr;
    ZMObjectBase* m_rogue = nullptr;
    int32_t m_raw = -1;
};

TEST_F(OnlineHostileTest, MalformedMessagesChangeNothing) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"one byte", OnlineBytes({0})},
        {"a key message of two bytes", OnlineBytes({0, 0})},
        {"a key message of four bytes", OnlineBytes({0, 0, 3, 0})},
        {"slot -1", OnlineBytes({0, 0, 0xFF, 0xFF, 1, 0})},
        {"slot 11", OnlineBytes({0, 0, 11, 0, 1, 0})},
        {"slot 32767", OnlineBytes({0, 0, 0xFF, 0x7F, 1, 0})},
        {"a name without its zero byte", OnlineBytes({1, 0, 'e', 'v', 'e'})},
        {"a 64 KiB name without its zero byte", OnlineBytes({1, 0}) + std::string(65536, 'x')},
        {"id 9", OnlineBytes({9, 0, 3, 0, 1, 0})},
        {"an empty packet", ""},
    };
    const std::string own = State(m_own), rogue = State(m_rogue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t lines = Lines("Online: ignored a message from socket").size();
        Deliver(c.bytes);
        EXPECT_EQ(Lines("Online: ignored a message from socket").size(), lines + 1) << "a console line says so";
        EXPECT_EQ(State(m_own), own);
        EXPECT_EQ(State(m_rogue), rogue);
        EXPECT_EQ(G("PlayerTotal"), 2);
        const CValue keys = InstanceValue(m_rogue, "keys");
        EXPECT_EQ(keys.length(), 11) << "the key array never grows";
    }
    // Data from a socket the host holds no player for.
    const std::string key = OnlineBytes({0, 0, 3, 0, 1, 0});
    Network_PostDataEvent(500, reinterpret_cast<const uint8_t*>(key.data()), key.size(), 1);
    Run(1);
    EXPECT_EQ(State(m_own), own);
    EXPECT_EQ(State(m_rogue), rogue);
    EXPECT_EQ(Errors(), "");
}

TEST_F(OnlineHostileTest, AClientReachesOnlyItsOwnPlayer) {
    const std::string own = State(m_own);
    for (int slot = 0; slot < 11; ++slot) Deliver(OnlineBytes({0, 0, slot, 0, 1, 0}));
    Deliver(OnlineBytes({1, 0, 'r', 'o', 'g', 'u', 'e', 0}));
    EXPECT_TRUE(Pump([&] { return State(m_rogue) == "11111111111|rogue"; }, 50)) << State(m_rogue);
    EXPECT_EQ(State(m_own), own);
    // A long name is kept to 64 bytes, cut before a character that would not fit.
    std::string name(63, 'n');
    name += "\xC3\xA9tail";
    Deliver(OnlineBytes({1, 0}) + name + std::string(1, '\0'));
    EXPECT_TRUE(Pump([&] { return InstanceValue(m_rogue, "iName").text() == std::string(63, 'n'); }, 50));
    Deliver(OnlineBytes({1, 0}) + std::string(65536, 'y') + std::string(1, '\0'));
    EXPECT_TRUE(Pump([&] { return InstanceValue(m_rogue, "iName").text() == std::string(64, 'y'); }, 50));
    EXPECT_EQ(State(m_own), own);
}

TEST_F(OnlineHostileTest, AFramesMessagesPastTheAllowanceAreDropped) {
    // A thousand keep-alives and a key message of the rogue connection, all
    // handed to the host in one frame (as the socket layer hands what it read).
    const int32_t connection = Connections(m_server)[1];
    auto post = [connection](const std::string& bytes) {
        Network_PostDataEvent(connection, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1);
    };
    for (int i = 0; i < 1000; ++i) post(OnlineBytes({2, 0}));
    post(OnlineBytes({0, 0, 5, 0, 1, 0}));
    Run(1);
    EXPECT_EQ(State(m_rogue).substr(0, 11), "00000000000") << "the message past the thousand";
    post(OnlineBytes({0, 0, 5, 0, 1, 0}));
    Run(1);
    EXPECT_EQ(State(m_rogue).substr(0, 11), "00000100000") << "the next frame's allowance";
}

}  // namespace
