// The live-wallpaper settings (definition, updates, resets) and the local
// link to a wallpaper host played by the test: messages both ways in their
// length-prefixed framing, the ping, packets split or over-long, and a
// missing host.
#include <json-c/json.h>

#include <memory>
#include <string>

#include "engine/core/process.h"
#include "engine/core/timing.h"
#include "engine/net/wallpaper/wallpaper_config.h"
#include "engine/net/wallpaper/wallpaper_link.h"
#include "engine/net/wallpaper/wallpaper_packets.h"
#include "engine/stdlib/json_convert.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "platform/net/net_socket.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/net/net_fixture.h"

namespace {

// The test plays the host with two handles, m_listener and the accepted m_host, while the engine's
// end of the link is process-wide state behind the WallpaperNetwork_ functions. Tests move that
// end along by calling WallpaperNetwork_Process themselves, directly or through HostReceive.
class WallpaperTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        JS_InitObjectModel();
    }
    void TearDown() override {
        // Both handles are still -1 in tests that do not call StartHost.
        NetSock_Close(m_host);
        NetSock_Close(m_listener);
        // The flag belongs to the whole process, so one left on would put later tests into
        // wallpaper mode.
        Process_Settings().wallpaperMode = false;
        if (m_fakeClock) {
            // m_clock is a member of this fixture and dies with it, so the earlier clock must be
            // back in place before then. Timing_Init comes second so that timing starts again from
            // the restored clock and not from fake times.
            Clock_Install(m_previousClock);
            Timing_Init();
        }
        NetTest::TearDown();
        Value_ResetState();
    }
    void Define(const char* json) {
        RValue definition{};
        // A failed assertion returns from Define but not from the test, so text that does not
        // parse never reaches Wallpaper_SetConfig and the caller's own checks run on.
        ASSERT_TRUE(JSON_ParseText(&definition, json));
        Wallpaper_SetConfig(&definition);
    }
    void Update(const char* json) {
        // The pointer gives the parsed tree back through json_object_put when Update returns, also
        // when Wallpaper_ApplyUpdate reports an error.
        const std::unique_ptr<json_object, int (*)(json_object*)> update(JSON_Tokenise(json), json_object_put);
        Wallpaper_ApplyUpdate(update.get());
    }
    static RValue* Member(const char* path) {
        // Follows a dotted path one name at a time: "graphics.quality" finds "graphics", steps
        // into its object and there finds "quality". The result is null when no configuration
        // exists, when a name is missing, or when a value in the middle of the path is not an
        // object.
        ZMObjectBase* at = Wallpaper_Values();
        std::string rest = path;
        for (;;) {
            const size_t dot = rest.find('.');
            // Without a dot, find gives npos and substr(0, npos) is the whole remaining name,
            // which makes this the last step.
            RValue* v = at != nullptr ? JS_FindMember(at, rest.substr(0, dot).c_str()) : nullptr;
            if (dot == std::string::npos || v == nullptr) return v;
            at = RValue_Kind(v) == VALUE_OBJECT ? v->obj : nullptr;
            rest = rest.substr(dot + 1);
        }
    }
    static double Real(const char* path) {
        // -999 marks a missing member or one of another kind, so a comparison fails with a visible
        // number instead of reading through null. Booleans are accepted because an update can
        // store a VALUE_BOOL where the definition stored a VALUE_REAL.
        RValue* v = Member(path);
        return v != nullptr && (RValue_Kind(v) == VALUE_REAL || RValue_Kind(v) == VALUE_BOOL) ? v->real : -999;
    }
    // A wallpaper host on a free port, and the link connected to it.
    void StartHost() {
        m_listener = NetSock_Create(true);
        // Port 0 lets the system pick a free port, which is read back below for the link to
        // connect to.
        ASSERT_EQ(NetSock_Bind(m_listener, 0), 0);
        ASSERT_EQ(NetSock_Listen(m_listener, 2), 0);
        Process_Settings().wallpaperMode = true;
        WallpaperNetwork_Open(NetSock_LocalPort(m_listener));
        // The listener turns readable once a connection is pending. The wait is bounded, so a link
        // that does not connect fails the test here instead of hanging it.
        ASSERT_TRUE(NetSock_WaitReadable(m_listener, 2000));
        m_host = NetSock_Accept(m_listener, nullptr);
        ASSERT_GE(m_host, 0);
    }
    void HostSend(const std::string& bytes) {
        // A short send would leave the link with half a packet, so all bytes have to go out in
        // this one call.
        ASSERT_EQ(NetSock_Send(m_host, bytes.data(), bytes.size()), static_cast<int64_t>(bytes.size()));
    }
    static std::string Packet(const std::string& text) {
        std::vector<uint8_t> out;
        WallpaperPacket_Build(text, &out);
        return std::string(out.begin(), out.end());
    }
    // The texts of the packets the host received (pings left out unless
    // asked for), after running frames until `count` arrived.
    std::vector<std::string> HostReceive(size_t count, bool pings = false) {
        // The reader lives for the whole call, so a packet that arrives over several frames is put
        // together. Bytes of an unfinished packet are lost when the call returns.
        CWallpaperPacketReader reader;
        std::vector<std::string> texts;
        RunUntil([&] {
            WallpaperNetwork_Process();
            uint8_t chunk[4096];
            int64_t n;
            while ((n = NetSock_Recv(m_host, chunk, sizeof chunk)) > 0) reader.Append(chunk, static_cast<size_t>(n));
            std::string text;
            while (reader.Next(&text)) {
                // The comparison is exact, including the space after the colon; a ping written in
                // any other way would be counted as an ordinary packet.
                if (pings || text != R"({"type": "ping"})") texts.push_back(text);
            }
            // One read can bring several packets, so more than `count` texts may come back. Fewer
            // come back if RunUntil gives up first, which is why callers check the size.
            return texts.size() >= count;
        });
        return texts;
    }
    void UseFakeClock() {
        // Call this once per test and before the link is opened: the returned clock is the one
        // TearDown puts back, and a second call would record the fake clock in its place.
        m_previousClock = Clock_Install(&m_clock);
        m_fakeClock = true;
        Timing_Init();
    }

    int m_listener = -1, m_host = -1;
    CFakeClock m_clock{1000000};
    IClock* m_previousClock = nullptr;
    bool m_fakeClock = false;
};

// The children of the section end up in a nested object, reached as "graphics.quality" and
// "graphics.vsync", while "title" and "speed" lie at the top level.
constexpr const char* kDefinition =
    R"([{"type":"section","name":"graphics","label":"Graphics","children":[{"name":"quality","value":2},)"
    R"({"name":"vsync","value":true}]},{"name":"title","value":"hi"},{"name":"speed","value":1.5}])";

TEST_F(WallpaperTest, DefinitionBuildsTheValues) {
    // Before the first definition there is no values object at all. State left over from an
    // earlier test would show up here.
    EXPECT_EQ(Wallpaper_Values(), nullptr);
    Define(kDefinition);
    EXPECT_EQ(Real("graphics.quality"), 2);
    EXPECT_EQ(RValue_Kind(Member("graphics.vsync")), VALUE_REAL) << "booleans become numbers";
    EXPECT_EQ(Real("graphics.vsync"), 1);
    EXPECT_STREQ(RValue_GetStringOrNull(Member("title")), "hi");
    // A label describes the section and is not stored among its values.
    EXPECT_EQ(Member("graphics.label"), nullptr);
}

TEST_F(WallpaperTest, BadDefinitionsKeepTheEarlierConfiguration) {
    Define(kDefinition);
    struct Case {
        const char* json;
        const char* report;
    };
    // Each text is valid JSON, so it passes the parse in Define and the report comes from
    // Wallpaper_SetConfig.
    const Case cases[] = {
        {R"([{"name":"a","value":1}, 5])", "Array members should be objects."},
        {R"([{"type":"section","name":"s","children":{"a":1}}])", "Expected array in children property in section."},
        {R"([{"name":"list","value":[1,2]}])", "Unsupported value of property 'list'"},
        {R"({"name":"a"})", "Expected array."},
    };
    for (const Case& c : cases) {
        EXPECT_NE(ReportOf([&] { Define(c.json); }).find(c.report), std::string::npos) << c.json;
        EXPECT_EQ(Real("graphics.quality"), 2) << c.json;
    }
}

TEST_F(WallpaperTest, UpdatesMergeAndStopAtAMismatchedStruct) {
    Define(R"([{"name":"a","value":1},{"name":"b","value":2},{"name":"c","value":3},{"name":"flag","value":true}])");
    // Members are taken in the order they are written. "a" becomes 10, then "b" is a number in the
    // configuration but an object here, and the update ends there: "c" stays 3 and "flag" keeps
    // the number made from the definition.
    Update(R"({"a":10,"b":{"x":1},"c":30,"flag":false,"added":"new"})");
    EXPECT_EQ(Real("a"), 10);
    EXPECT_EQ(Real("b"), 2);
    EXPECT_EQ(Real("c"), 3) << "members after the mismatch keep their values";
    EXPECT_EQ(RValue_Kind(Member("flag")), VALUE_REAL);
    // The same two members without the mismatch now get through. The updated flag is a real
    // boolean, unlike the number that the definition produced.
    Update(R"({"flag":false,"added":"new"})");
    EXPECT_EQ(RValue_Kind(Member("flag")), VALUE_BOOL);
    EXPECT_EQ(Real("flag"), 0);
    // Values named in the definition go back to it: "a" from 10 to 1 and "flag" from false to 1.
    Wallpaper_ResetConfig();
    EXPECT_EQ(Real("a"), 1);
    EXPECT_EQ(Real("flag"), 1);
    EXPECT_STREQ(RValue_GetStringOrNull(Member("added")), "new") << "members added by updates stay";
    EXPECT_NE(ReportOf([&] { Update("[1]"); }).find("Expected object as argument."), std::string::npos);
}

TEST_F(WallpaperTest, HostGetsDefinitionThenMergedValuesAfterConnected) {
    Define(kDefinition);
    StartHost();
    // Both packets go out in one send before the link runs again, so they can reach it in a single
    // read.
    HostSend(Packet(R"({"type":"connected","value":{"title":"from host"}})") +
             Packet(R"({"type":"config_update","value":{"speed":3}})"));
    const std::vector<std::string> texts = HostReceive(2);
    ASSERT_EQ(texts.size(), 2u);
    // Finding the prefix at position 0 fixes the kind of each packet, and the indexes fix the
    // order: definition first, merged values second.
    EXPECT_EQ(texts[0].find(R"({"type":"config_definition","value":[)"), 0u) << texts[0];
    EXPECT_EQ(texts[1].find(R"({"type":"config","value":{)"), 0u) << texts[1];
    EXPECT_NE(texts[1].find(R"("title":"from host")"), std::string::npos) << texts[1];
    EXPECT_EQ(Real("speed"), 3) << "the second packet of the same read is handled too";
}

TEST_F(WallpaperTest, SplitAndOverlongPacketsAreHandledSafely) {
    Define(R"([{"name":"a","value":1}])");
    StartHost();
    const std::string update = Packet(R"({"type":"config_update","value":{"a":7}})");
    // Six bytes cover the four-byte length and two bytes of text, so the link knows how much to
    // expect but has too little to act on.
    HostSend(update.substr(0, 6));
    for (int i = 0; i < 3; ++i) WallpaperNetwork_Process();
    EXPECT_EQ(Real("a"), 1);
    HostSend(update.substr(6));
    ASSERT_TRUE(RunUntil([&] {
        WallpaperNetwork_Process();
        return Real("a") == 7;
    }));
    // The explicit size of 4 is needed because the length bytes contain zeros, and the first zero
    // would otherwise end the string.
    HostSend(std::string("\xff\xff\x00\x00", 4) + "{}");
    ASSERT_TRUE(RunUntil([&] {
        WallpaperNetwork_Process();
        return DebugText().find("packet length beyond") != std::string::npos;
    }));
}

// Any local process may take the port: packets that are not JSON objects are
// told on the console and dropped, and the packets after them still count.
TEST_F(WallpaperTest, MalformedPacketsAreToldAndDroppedWithoutAnError) {
    Define(R"([{"name":"a","value":1}])");
    StartHost();
    constexpr size_t kDeepNesting = 5000;
    const std::string deep = std::string(kDeepNesting, '[') + std::string(kDeepNesting, ']');
    const std::string deepObject = std::string(kDeepNesting, '{') + "}";
    // The valid update comes last as a marker: once "a" is 7, every packet before it has been
    // dealt with.
    HostSend(Packet("not json") + Packet("[1]") + Packet(deep) + Packet(deepObject) + Packet("") +
             Packet(R"({"type":"config_update","value":{"a":7}})"));
    const std::string reported = ReportOf([&] {
        ASSERT_TRUE(RunUntil([&] {
            WallpaperNetwork_Process();
            return Real("a") == 7;
        }));
    });
    // Nothing may be raised as an engine error; the complaints go to the debug console, which is
    // read below.
    EXPECT_EQ(reported, "");
    EXPECT_TRUE(WallpaperNetwork_Connected());
    const std::string debug = DebugText();
    size_t parseErrors = 0;
    for (size_t at = debug.find("JSON parse error of packet.\n"); at != std::string::npos;
         at = debug.find("JSON parse error of packet.\n", at + 1))
        ++parseErrors;
    // The four are "not json", the two deeply nested texts and the empty packet. "[1]" parses but
    // is not an object, so it gets the other message.
    EXPECT_EQ(parseErrors, 4u) << debug;
    EXPECT_NE(debug.find("Unsupported structure of packet.\n"), std::string::npos) << debug;
}

TEST_F(WallpaperTest, PingIsTwentyBytesEveryTenSeconds) {
    UseFakeClock();
    StartHost();
    // The fake clock jumps one full period, which makes a ping due without any real waiting.
    m_clock.Advance(kWallpaperPingPeriodUs);
    const std::vector<std::string> first = HostReceive(1, true);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], R"({"type": "ping"})");
    // The text has 16 characters and the length prefix 4 bytes.
    EXPECT_EQ(Packet(first[0]).size(), 20u);
    // The clock stands still during these calls, so no further ping can fall due.
    for (int i = 0; i < 5; ++i) WallpaperNetwork_Process();
    uint8_t chunk[64];
    EXPECT_EQ(NetSock_Recv(m_host, chunk, sizeof chunk), kNetWouldBlock) << "no second ping within the period";
}

TEST_F(WallpaperTest, WithoutAHostTheLinkGivesUpQuietlyAndRetries) {
    UseFakeClock();
    // Binding a socket to port 0 and closing it again yields a port number on which nobody is
    // listening.
    const int fd = NetSock_Create(true);
    NetSock_Bind(fd, 0);
    const int32_t port = NetSock_LocalPort(fd);
    NetSock_Close(fd);
    Process_Settings().wallpaperMode = true;
    WallpaperNetwork_Open(port);
    for (int round = 0; round < 3; ++round) {
        // Each round moves the fake clock on by one ping period before running the link, so
        // attempts that depend on time get their turn.
        m_clock.Advance(kWallpaperPingPeriodUs);
        for (int i = 0; i < 3; ++i) WallpaperNetwork_Process();
    }
    EXPECT_FALSE(WallpaperNetwork_Connected());
    EXPECT_NE(DebugText().find("Error"), std::string::npos);
    // Sending without a connection gives -1 and does not wait for a host.
    EXPECT_EQ(WallpaperNetwork_Send("{}"), -1);
}

TEST(WallpaperPacketTest, ReaderKeepsSplitPacketsAndRefusesLongLengths) {
    struct Case {
        // `reads` are the pieces handed to the reader one after another, `texts` the packets it
        // must give out, and `held` the bytes it still keeps at the end.
        std::vector<std::string> reads;
        std::vector<std::string> texts;
        size_t held;
    };
    auto packet = [](const std::string& text) {
        std::vector<uint8_t> out;
        WallpaperPacket_Build(text, &out);
        return std::string(out.begin(), out.end());
    };
    // Each packet is 4 + 7 = 11 bytes. The split case below cuts at 3 and 12: inside the first
    // length, then one byte into the second packet.
    const std::string two = packet("{\"a\":1}") + packet("{\"b\":2}");
    // A length beyond the limit empties the reader, so 0 bytes are held, but packets before it are
    // still given out. The last case announces exactly the longest text allowed; that length is
    // accepted, and the reader waits with its 100 bytes.
    const Case cases[] = {
        {{two}, {"{\"a\":1}", "{\"b\":2}"}, 0},
        {{two.substr(0, 3), two.substr(3, 9), two.substr(12)}, {"{\"a\":1}", "{\"b\":2}"}, 0},
        {{std::string("\x00\x00\x01\x00", 4) + "x"}, {}, 0},
        {{packet("ok") + std::string("\xff\xff\xff\xff", 4)}, {"ok"}, 0},
        {{packet(std::string(kWallpaperMaxText, 'x')).substr(0, 100)}, {}, 100},
    };
    for (const Case& c : cases) {
        CWallpaperPacketReader reader;
        std::vector<std::string> texts;
        for (const std::string& read : c.reads) {
            reader.Append(reinterpret_cast<const uint8_t*>(read.data()), read.size());
            std::string text;
            while (reader.Next(&text)) texts.push_back(text);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(reader.Held(), c.held);
    }
    std::vector<uint8_t> out;
    // The builder has the same limit as the reader: kWallpaperMaxText characters pass above, and
    // one more is refused.
    EXPECT_FALSE(WallpaperPacket_Build(std::string(kWallpaperMaxText + 1, 'x'), &out));
}

}  // namespace
