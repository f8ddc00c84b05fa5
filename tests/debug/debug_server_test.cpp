// The debugger link over loopback TCP: the listener opens only on request,
// a client attaches and reads the game description, requests split over
// writes or packed into one are each served once, unframed bytes close the
// link while the game goes on, and the address text is checked.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/core_state.h"
#include "engine/code/code.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/console.h"
#include "engine/core/debug_provider.h"
#include "engine/core/frame_settings.h"
#include "engine/core/process.h"
#include "engine/core/timing.h"
#include "engine/debug/debug_server.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/assembled_program.h"
#include "tests/support/debug_client.h"
#include "tests/support/debug_socket_client.h"
#include "tests/support/value_fixture.h"

namespace {

// The tests play both ends of the link: they send bytes as the client and run the game's side by
// calling Debug_Poll. Loops that wait for a state are bounded, so a failure ends the test instead
// of hanging it.
class DebugServerTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        // Held in an optional so that it is built after the base SetUp and destroyed before the
        // base TearDown. A plain member would exist before the first and outlive the second.
        m_programStrings.emplace();
        m_savedSettings = Process_Settings();
        Debug_ResetState();
        Debugger_Install();
    }
    void TearDown() override {
        Debug_ResetState();
        Process_Settings() = m_savedSettings;
        VM_ClearBreakpoints();
        m_programStrings.reset();
        Core_ResetState();
        ValueTest::TearDown();
    }
    // Polls until a client is attached (bounded).
    bool PollUntilConnected() {
        // A client's connect can succeed before the game has accepted it, so the attach shows up
        // in a later poll. After 200 polls the result is false, and the callers' ASSERT_TRUE stops
        // the test.
        for (int i = 0; i < 200 && !Debug_IsConnected(); ++i) {
            Debug_Poll();
        }
        return Debug_IsConnected();
    }
    // Passed to the client's Reply and PeerClosed, so that the game's side keeps running while the
    // client waits for it.
    static void Serve() { Debug_Poll(); }

    ConsoleCapture m_debug{DebugConsole};
    // The debug area's own provider, for the life of the fixture.
    ProviderScope<IDebugProvider> m_debugProvider{Debug_SetProvider, &Debug_EngineProvider()};
    ProcessSettings m_savedSettings;
    std::optional<AssembledProgramStrings> m_programStrings;
};

TEST_F(DebugServerTest, ClientAttachesOverLoopbackAndReadsTheGameDescription) {
    // Port 0 lets the system choose a free port, so runs side by side do not collide. The real
    // number then has to be read back through Debug_ServerPort.
    ASSERT_TRUE(Debug_StartServer("127.0.0.1", 0));
    const int32_t port = Debug_ServerPort();
    ASSERT_GT(port, 0);
    // No call registers this object, yet the reply must list index 3 with this name, so it has to
    // stay alive until the request is answered.
    CCode code(3, 0);
    code.m_name = "gml_Script_jump";

    DebugSocketClient client;
    ASSERT_TRUE(client.Connect(port));
    ASSERT_TRUE(PollUntilConnected());
    EXPECT_NE(ReleaseText().find("Debugger connected"), std::string::npos);

    client.Request(2);
    ReplyReader r(client.Reply(2, Serve));
    // The reader moves forward through the reply, so fields have to be read in the order they were
    // written, even those the test has little interest in.
    EXPECT_EQ(r.U(), 0x5645525Fu);  // VER_
    EXPECT_EQ(r.U(), 17u);
    EXPECT_EQ(r.U(), 0u);
    EXPECT_EQ(r.U(), 0x434F4445u);  // CODE
    const uint32_t codes = r.U();
    bool found = false;
    for (uint32_t i = 0; i < codes; ++i) {
        const uint32_t index = r.U();
        // r.S() stands first in the condition so that the name is consumed on each pass. Testing
        // the index first would skip the read for other entries and leave the reader in the middle
        // of a string.
        found = r.S() == "gml_Script_jump" && index == 3 ? true : found;
    }
    EXPECT_TRUE(found);

    // A pause request reaches the game.
    client.Request(3);
    // No reply is awaited for the pause; the test watches the game's own state instead.
    for (int i = 0; i < 200 && !Debug_IsPaused(); ++i) {
        Debug_Poll();
    }
    EXPECT_TRUE(Debug_IsPaused());

    client.Close();
    // Hanging up must also lift the pause, or the game would stay stopped with no client left to
    // resume it.
    for (int i = 0; i < 200 && Debug_IsConnected(); ++i) Debug_Poll();
    EXPECT_FALSE(Debug_IsConnected());
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_NE(ReleaseText().find("Debugger disconnected"), std::string::npos);

    // The listener stays: a second client attaches.
    DebugSocketClient again;
    ASSERT_TRUE(again.Connect(port));
    EXPECT_TRUE(PollUntilConnected());
}

TEST_F(DebugServerTest, RequestSplitAcrossWritesIsServedOnceWhole) {
    ASSERT_TRUE(Debug_StartServer("127.0.0.1", 0));
    DebugSocketClient client;
    ASSERT_TRUE(client.Connect(Debug_ServerPort()));
    ASSERT_TRUE(PollUntilConnected());
    // A request is a run of 32-bit words: magic, header word, total length in bytes, command.
    // Without arguments that makes four words, hence 16.
    CDebugWriter w;
    w.U32(DEBUG_MAGIC);
    w.U32(DEBUG_REQUEST_HEADER_WORD);
    w.U32(16);
    w.U32(15);  // picked instance
    const std::vector<uint8_t>& all = w.Bytes();
    // Ten bytes end inside the length word, which covers bytes 8 to 11. The server has to keep
    // them and wait, knowing neither the length nor the command yet.
    client.SendRaw(std::vector<uint8_t>(all.begin(), all.begin() + 10));
    Debug_Poll();
    EXPECT_TRUE(Debug_IsConnected());
    client.SendRaw(std::vector<uint8_t>(all.begin() + 10, all.end()));
    ReplyReader r(client.Reply(15, Serve));
    EXPECT_EQ(r.I(), -1);
    // Nothing may follow the one value, so the joined halves gave a single plain answer.
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST_F(DebugServerTest, RequestsPackedIntoOneWriteAreEachServedInOrder) {
    ASSERT_TRUE(Debug_StartServer("127.0.0.1", 0));
    DebugSocketClient client;
    ASSERT_TRUE(client.Connect(Debug_ServerPort()));
    ASSERT_TRUE(PollUntilConnected());
    // A picked-instance request, an empty batch, and the first bytes of a
    // second picked-instance request, all in one write.
    std::vector<uint8_t> all;
    for (uint32_t command : {15u, 19u, 15u}) {
        CDebugWriter w;
        w.U32(DEBUG_MAGIC);
        w.U32(DEBUG_REQUEST_HEADER_WORD);
        // The batch carries one more word, its count of 0, so its length is 20 instead of 16.
        w.U32(command == 19 ? 20 : 16);
        w.U32(command);
        if (command == 19) w.I32(0);
        all.insert(all.end(), w.Bytes().begin(), w.Bytes().end());
    }
    // The three requests take 16 + 20 + 16 = 52 bytes. Holding back 6 sends 46, which is two whole
    // requests and the first 10 bytes of the third.
    client.SendRaw(std::vector<uint8_t>(all.begin(), all.end() - 6));
    EXPECT_EQ(ReplyReader(client.Reply(15, Serve)).I(), -1);
    ReplyReader batch(client.Reply(19, Serve));
    EXPECT_EQ(batch.U(), 0u);
    EXPECT_EQ(batch.Remaining(), 0u);
    // The extra polls give the server every chance to answer too early; zero unread bytes show
    // that it did not.
    for (int i = 0; i < 20; ++i) Debug_Poll();
    EXPECT_EQ(client.Unread(), 0u);  // the unfinished request waits
    client.SendRaw(std::vector<uint8_t>(all.end() - 6, all.end()));
    ReplyReader last(client.Reply(15, Serve));
    EXPECT_EQ(last.I(), -1);
    EXPECT_EQ(last.Remaining(), 0u);
    EXPECT_TRUE(Debug_IsConnected());
}

TEST_F(DebugServerTest, UnframedBytesCloseTheLinkAndTheListenerGoesOn) {
    ASSERT_TRUE(Debug_StartServer("127.0.0.1", 0));
    const int32_t port = Debug_ServerPort();
    DebugSocketClient client;
    ASSERT_TRUE(client.Connect(port));
    ASSERT_TRUE(PollUntilConnected());
    // Sixteen bytes are as many as a whole request without arguments, so the link closes because
    // of what they hold and not for want of more.
    client.SendRaw(std::vector<uint8_t>(16, 0x41));
    EXPECT_TRUE(client.PeerClosed(Serve));
    EXPECT_FALSE(Debug_IsConnected());
    EXPECT_NE(ReleaseText().find("closing"), std::string::npos);
    DebugSocketClient again;
    ASSERT_TRUE(again.Connect(port));
    EXPECT_TRUE(PollUntilConnected());
}

TEST_F(DebugServerTest, AClientThatReconnectsRightAfterClosingIsServed) {
    ASSERT_TRUE(Debug_StartServer("127.0.0.1", 0));
    const int32_t port = Debug_ServerPort();
    for (int round = 0; round < 5; ++round) {
        DebugSocketClient client;
        ASSERT_TRUE(client.Connect(port));
        // From the second round on, the link left by the previous round may still count as
        // connected, so this can return at once. The reply below is what proves that the new
        // client is served.
        ASSERT_TRUE(PollUntilConnected());
        client.Request(15);
        EXPECT_EQ(ReplyReader(client.Reply(15, Serve)).I(), -1);
        client.Close();
        // Connects again before the game has polled the old link.
        DebugSocketClient again;
        ASSERT_TRUE(again.Connect(port));
        // Sent before the game has polled, so the request waits in the new connection while the
        // old link is still in place. Dropping the old link must not lose it.
        again.Request(15);
        ReplyReader r(again.Reply(15, Serve));
        EXPECT_EQ(r.I(), -1) << "round " << round;
        EXPECT_TRUE(Debug_IsConnected());
    }
}

// The link has one place: a client that sends no request is closed a few
// seconds after it came, and the next client is served; one that has sent a
// request may then stay quiet.
TEST_F(DebugServerTest, AClientThatSendsNoRequestIsClosedAfterAFewSeconds) {
    // Time moves by Advance alone, so the timeout is tested without waiting. Timing_Init follows
    // both clock changes, and the previous clock goes back before this local one is destroyed.
    CFakeClock clock{1000000};
    IClock* previous = Clock_Install(&clock);
    Timing_Init();
    ASSERT_TRUE(Debug_StartServer("127.0.0.1", 0));
    const int32_t port = Debug_ServerPort();
    DebugSocketClient idle;
    ASSERT_TRUE(idle.Connect(port));
    ASSERT_TRUE(PollUntilConnected());
    // Exactly the limit has passed and the client is still attached, so the limit must be
    // exceeded, not just reached. One more millisecond closes the link.
    clock.Advance(kDebugFirstRequestTimeoutUs);
    Serve();
    EXPECT_TRUE(Debug_IsConnected()) << "not before the time has passed";
    clock.Advance(1000);
    Serve();
    EXPECT_FALSE(Debug_IsConnected());
    EXPECT_NE(ReleaseText().find("the client sent no request within 5000 ms of connecting"), std::string::npos);

    DebugSocketClient next;
    ASSERT_TRUE(next.Connect(port));
    ASSERT_TRUE(PollUntilConnected());
    next.Request(2);
    ReplyReader r(next.Reply(2, Serve));
    EXPECT_EQ(r.U(), 0x5645525Fu);  // VER_
    // Twice the limit passes with no further request. The one already answered is enough to lift
    // the timeout for this client.
    clock.Advance(2 * kDebugFirstRequestTimeoutUs);
    Serve();
    EXPECT_TRUE(Debug_IsConnected());
    Clock_Install(previous);
    Timing_Init();
}

TEST_F(DebugServerTest, QuitThenHangUpStopsTheListener) {
    ASSERT_TRUE(Debug_StartServer("127.0.0.1", 0));
    DebugSocketClient client;
    ASSERT_TRUE(client.Connect(Debug_ServerPort()));
    ASSERT_TRUE(PollUntilConnected());
    client.Request(20);
    for (int i = 0; i < 200 && ReleaseText().find("Got Debugger quit") == std::string::npos; ++i) {
        Debug_Poll();
    }
    // Quit alone leaves the listener open; it stops once the client has also hung up. A hang-up
    // without quit keeps it open for the next client.
    EXPECT_TRUE(Debug_ServerRunning());
    client.Close();
    for (int i = 0; i < 200 && Debug_ServerRunning(); ++i) Debug_Poll();
    EXPECT_FALSE(Debug_ServerRunning());
    EXPECT_EQ(Debug_ServerPort(), -1);
}

TEST_F(DebugServerTest, ListensOnlyWhenTheCommandLineAsks) {
    // The address is filled in although listening is off, which shows that the flag decides and
    // not the presence of an address.
    Process_Settings().debuggerListen = false;
    Process_Settings().debuggerAddress = "127.0.0.1:0";
    Debug_StartRequestedServer();
    EXPECT_FALSE(Debug_ServerRunning());

    Process_Settings().debuggerListen = true;
    Debug_StartRequestedServer();
    EXPECT_TRUE(Debug_ServerRunning());
    // Stopped here so that the next check sees the bad address being refused and not this server
    // still running.
    Debug_StopServer();

    // 99999 is above 65535, the highest port. Debug_StartRequestedServer's result is not used
    // here, so the refusal is read from the printed text.
    Process_Settings().debuggerAddress = "127.0.0.1:99999";
    Debug_StartRequestedServer();
    EXPECT_FALSE(Debug_ServerRunning());
    EXPECT_NE(ReleaseText().find("bad address"), std::string::npos);

    // Names under .invalid are reserved and do not resolve, so the start fails at the host name.
    EXPECT_FALSE(Debug_StartServer("no.such.host.invalid", 0));
    EXPECT_FALSE(Debug_ServerRunning());
}

TEST(DebugServerAddress, ParsesHostAndPort) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int32_t port;
    };
    const Case cases[] = {
        {"127.0.0.5", true, "127.0.0.5", kDebugServerDefaultPort},
        {"127.0.0.5:7000", true, "127.0.0.5", 7000},
        {":7001", true, "127.0.0.1", 7001},
        {"localhost:0", true, "localhost", 0},
        {"", false, "", 0},
        {"host:", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:12ab", false, "", 0},
        {"host:-1", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string host;
        // No case expects -5, so a port that the parser failed to write would show up.
        int32_t port = -5;
        EXPECT_EQ(Debug_ParseServerAddress(c.text, &host, &port), c.ok) << c.text;
        // For refused text the outputs are not checked, so callers should rely on the return value
        // before using host or port.
        if (!c.ok) continue;
        EXPECT_EQ(host, c.host) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

}  // namespace
