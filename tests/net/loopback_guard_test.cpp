// The loopback guard of the test programs: every send path (sockets, HTTP
// and what goes through them: WebSocket clients, URL sprites, the debugger's
// discovery ping) refuses a destination outside loopback and names it in the
// guard's record, so no packet leaves the machine.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/sprite_runtime.h"
#include "engine/debug/debug_ping.h"
#include "engine/net/http/http_builtins.h"
#include "engine/net/http/http_request.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "engine/value/value.h"
#include "platform/net/http_transfer.h"
#include "platform/net/net_guard.h"
#include "platform/net/net_socket.h"
#include "platform/net/net_targets.h"
#include "tests/net/net_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/net_guard_support.h"

namespace {

// An address reserved for documentation (TEST-NET-1): never routed, and
// refused by the guard before any packet is made.
constexpr const char* kOutside = "192.0.2.1";

// The program's own broadcast and all-nodes destinations while alive.
struct ProgramTargets {
    // Switches the destinations for one scope. The destructor always turns loopback back on,
    // whatever was set before, so two of these must not be nested. Copying is deleted because the
    // end of a copy would switch back too early.
    ProgramTargets() { NetTargets_UseLoopback(false); }
    ~ProgramTargets() { NetTargets_UseLoopback(true); }
    ProgramTargets(const ProgramTargets&) = delete;
    ProgramTargets& operator=(const ProgramTargets&) = delete;
};

class LoopbackGuardTest : public NetTest {
protected:
    // Port 0 leaves the choice of a free port to the system, so the cases cannot collide on one.
    int32_t Socket(int32_t kind) {
        const int32_t id = static_cast<int32_t>(Num(CallBuiltinByName("network_create_socket_ext", {kind, 0})));
        EXPECT_GE(id, 0);
        return id;
    }
    double Send(const char* builtin, int32_t from, const char* host, int32_t port) {
        return Num(CallBuiltinByName(builtin, {from, host, port, BufferOf("probe"), 5.0}));
    }
    // The final event of an HTTP request.
    NetEvent HttpFinal(double id) {
        NetEvent found;
        EXPECT_TRUE(RunUntil([&] {
            for (const NetEvent& e : m_events) {
                if (e.subtype == kHttpEventSubtype && e.Num("id") == id && e.Num("status") != 1) {
                    found = e;
                    return true;
                }
            }
            return false;
        })) << "request " << id;
        return found;
    }
    double HttpGet(const std::string& url) { return Num(CallBuiltinByName("http_get", {url.c_str()})); }
    std::string Resolve(const char* host) {
        const CValue text = CallBuiltinByName("network_resolve", {host});
        const char* s = RValue_GetStringOrNull(text.raw());
        return s != nullptr ? s : "<none>";
    }
};

TEST_F(LoopbackGuardTest, EverySendPathRefusesAndNamesADestinationOutsideLoopback) {
    CHttpTestServer server;
    // The page itself is on loopback and may be fetched; only the address it redirects to lies
    // outside. The redirect case therefore shows that the guard checks the later step of a request
    // and not just its first URL.
    server.SetPage("/away", 302, "", std::string("Location: http://") + kOutside + "/x\r\n");
    const std::string outside(kOutside);
    // An index other than the loopback interface's, so the multicast cases aim outside although
    // the group address is the same.
    const uint32_t otherInterface = NetTargets_LoopbackInterface() + 1;
    struct Case {
        const char* path;
        std::function<void()> attempt;
        std::string refusal;
    };
    // The lambdas hold references to the server and to the locals above, which must therefore
    // outlive this list. An ASSERT inside one leaves only that lambda, and the loop still compares
    // the refusals afterwards.
    const std::vector<Case> cases = {
        {"datagram with header",
         [&] { EXPECT_LT(Send("network_send_udp", Socket(kSocketUdp), kOutside, 9), 0); },
         "datagram to " + outside + ":9"},
        {"raw datagram",
         [&] { EXPECT_LT(Send("network_send_udp_raw", Socket(kSocketUdp), kOutside, 9), 0); },
         "datagram to " + outside + ":9"},
        {"stream connect",
         [&] {
             const int32_t s = Socket(kSocketTcp);
             EXPECT_EQ(Num(CallBuiltinByName("network_connect_raw", {s, kOutside, 9})), -1);
         },
         "stream connect to " + outside + ":9"},
        {"WebSocket connect",
         [&] {
             const int32_t s = static_cast<int32_t>(Num(CallBuiltinByName("network_create_socket", {kSocketWs})));
             const std::string url = "ws://" + outside + ":9/";
             EXPECT_EQ(Num(CallBuiltinByName("network_connect_raw", {s, url.c_str(), 0})), -1);
         },
         "stream connect to " + outside + ":9"},
        {"broadcast",
         [&] {
             // With the loopback targets in force the broadcast would have nothing to be refused
             // for. The switch ends with the lambda, before the next case runs.
             const ProgramTargets program;
             const int32_t s = Socket(kSocketUdp);
             EXPECT_LT(Num(CallBuiltinByName("network_send_broadcast", {s, 9, BufferOf("probe"), 5.0})), 0);
         },
         "broadcast to 255.255.255.255:9"},
        {"multicast join",
         [&] {
             const ProgramTargets program;
             const int fd = NetSock_Create(false);
             EXPECT_NE(NetSock_JoinAllNodes(fd, otherInterface, true), 0);
             NetSock_Close(fd);
         },
         "multicast join to [ff02::1%" + std::to_string(otherInterface) + "]"},
        {"multicast send",
         [&] {
             const ProgramTargets program;
             const int fd = NetSock_Create(false);
             EXPECT_LT(NetSock_SendAllNodes(fd, otherInterface, 9, "probe", 5), 0);
             NetSock_Close(fd);
         },
         "datagram to [ff02::1]:9"},
        {"name look-up", [&] { EXPECT_EQ(Resolve("api.vantor.games"), ""); }, "name look-up to api.vantor.games"},
        {"HTTP to an address",
         [&] { EXPECT_EQ(HttpFinal(HttpGet("http://" + outside + ":9/x")).Num("status"), -1); },
         "HTTP request to " + outside},
        {"HTTP to a name",
         [&] { EXPECT_EQ(HttpFinal(HttpGet("https://api.vantor.games/v1")).Num("status"), -1); },
         "HTTP request to api.vantor.games"},
        {"HTTP redirect", [&] { HttpFinal(HttpGet(server.Url("/away"))); }, "HTTP request to " + outside},
        {"URL sprite",
         [&] {
             // No event is awaited for a sprite download, so the case waits until no transfer is
             // busy. Otherwise the refusals could be read before the worker had tried to connect.
             ASSERT_TRUE(Http_DownloadSprite(("http://" + outside + "/a.png").c_str(), SpriteUrlRequest{}, -1));
             EXPECT_TRUE(RunUntil([] { return HttpTransfer_Busy() == 0; }));
         },
         "HTTP request to " + outside},
        {"debugger discovery ping",
         [&] {
             // Starting only sets the destination up as far as this case needs; the call to
             // Debug_PingIfDue is what makes the attempt. Stopping keeps pings out of the cases
             // that follow.
             ASSERT_TRUE(Debug_StartPinging(kOutside, 9));
             Debug_PingIfDue(1);
             Debug_StopPinging();
         },
         "datagram to " + outside + ":9"},
    };
    for (const Case& c : cases) {
        // The expectation is created before the attempt and anew for each case. The list must
        // equal one entry exactly, so a second refusal or a differently worded one fails as well.
        NetGuardExpect expect;
        c.attempt();
        EXPECT_EQ(expect.Refusals(), std::vector<std::string>{c.refusal}) << c.path;
    }
}

TEST_F(LoopbackGuardTest, LoopbackNamesAndReservedNamesNeedNoRefusal) {
    NetGuardExpect expect;
    EXPECT_EQ(Resolve("localhost"), "127.0.0.1");
    EXPECT_EQ(Resolve("127.3.4.5"), "127.3.4.5");
    EXPECT_EQ(Resolve("::1"), "::1");
    // Names under "invalid" never resolve, and no name server is asked.
    EXPECT_EQ(Resolve("no-such-host.invalid"), "");
    // The reserved ending is recognised in capitals and with the trailing dot of a fully qualified
    // name.
    EXPECT_EQ(Resolve("NO-SUCH-HOST.INVALID."), "");
    EXPECT_TRUE(expect.Refusals().empty());
}

TEST(LoopbackGuard, TellsLoopbackFromEverythingElse) {
    const struct {
        const char* host;
        bool loopback;
    } cases[] = {{"localhost", true},   {"LocalHost", true},      {"127.0.0.1", true},     {"127.255.255.255", true},
                 {"::1", true},         {"[::1]", true},          {"::ffff:127.0.0.9", true}, {"128.0.0.1", false},
                 {"0.0.0.0", false},    {"::", false},            {"ff02::1", false},      {"255.255.255.255", false},
                 {"example.org", false}, {"localhost.evil", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(NetAddr_IsLoopbackName(c.host), c.loopback) << c.host;
}

TEST(LoopbackGuard, OffItAllowsEverythingAndRecordsNothing) {
    NetGuardExpect expect;
    NetGuard_Disable();
    NetAddress outside;
    // Bytes 10 and 11 set to 0xFF mark an IPv4 address inside an IPv6 one, with its four parts in
    // bytes 12 to 15: here 192.0.0.1.
    outside.bytes[10] = outside.bytes[11] = 0xFF;
    outside.bytes[12] = 192;
    outside.bytes[15] = 1;
    // The answers are stored and the guard is switched on again before anything is checked, so a
    // failing check cannot leave it off for later tests.
    const bool allowed = NetGuard_Allow("datagram", outside) && NetGuard_AllowHost("name look-up", "example.org");
    TestNet_GuardLoopback();
    EXPECT_TRUE(allowed);
    // The same address is refused now. It is the only entry in the record, so the two calls made
    // while the guard was off left nothing there.
    EXPECT_FALSE(NetGuard_Allow("datagram", outside));
    EXPECT_EQ(expect.Refusals(), std::vector<std::string>{"datagram to 192.0.0.1:0"});
}

}  // namespace

// Whole programs (benchmarks, fuzz runs) stop at the first refusal, naming
// who tried and where.
TEST(LoopbackGuardDeathTest, AbortingGuardStopsTheProgramNamingTheDestination) {
    // In this style the child process starts the test program afresh and runs only this test,
    // instead of continuing from a fork of a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process, so the aborting guard never takes effect in the test
    // program itself. The text is a regular expression matched against the child's error output,
    // hence the escaped dots.
    EXPECT_DEATH(
        {
            NetGuard_EnableAborting("unit");
            NetGuard_AllowHost("probe", "192.0.2.1");
        },
        "unit tried to reach beyond loopback: probe to 192\\.0\\.2\\.1");
}
