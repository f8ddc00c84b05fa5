// One whole debugger session over a real loopback TCP connection, the game
// side driven by the main loop's own tick (the frame's code run while the
// debugger does not hold the game, a debugger poll each frame, the paused
// loop serving the socket while code is stopped) and the client on a thread of its own: description, commands
// without a reply, the debug-info reply without a command word, pause,
// instances with their variables, a ds_map page, a buffer page, a list
// element overwritten, a step and a breakpoint on a code line. Also a reply
// larger than the system's socket buffers reaching a client that reads it
// between frames.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/code/code.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/process.h"
#include "engine/debug/debug_server.h"
#include "engine/core/frame_settings.h"
#include "engine/datafile/host_provider.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/object/instance.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"
#include "tests/debug/debugger_fixture.h"
#include "tests/support/assembled_program.h"
#include "tests/support/debug_client.h"
#include "tests/support/debug_socket_client.h"
#include "tests/support/host_service_functions.h"
#include "tools/datafile/debug_companion.h"

namespace {

enum : uint32_t {
    kDescription = 2,
    kPause = 3,
    kResume = 4,
    kStep = 6,
    kInstances = 7,
    kBreakpoints = 9,
    kGameState = 11,
    kPages = 13,
    kBuffers = 16,
    kSetElement = 17,
    kPickedInstance = 15,
    kDebugInfo = 21,
};
constexpr uint32_t kWireList = 0, kWireMap = 1;
constexpr int32_t kCode = 61;
constexpr int32_t kInstanceId = 100021;
constexpr int32_t kObjectIndex = 4;
constexpr uint32_t kBufferSize = 2500;

class DebuggerLoopbackTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        Debug_Attach(nullptr);  // the client comes over the socket instead
        ASSERT_TRUE(Debug_StartServer("127.0.0.1", 0));
        m_port = Debug_ServerPort();
        ASSERT_GT(m_port, 0);
    }

    // The frame's code: three lines, each setting self's hp (1, 2, then 3),
    // at offsets 0, 20 and 40, with their source lines.
    void BuildProgram() {
        const int32_t hp = Variable_GetId(nullptr, "hp");
        std::string text;
        for (int value = 1; value <= 3; ++value) {
            text += "push.d " + std::to_string(value) + "\n" + AssembledProgram_PopSelfReal(hp);
        }
        m_program = std::make_unique<AssembledProgram>("gml_Script_lines", text + "exit.i\n");
        ASSERT_NE(m_program->buffer, nullptr);
        m_source = "hp = 1;\nhp = 2;\nhp = 3;\n";
        for (uint32_t line = 0; line < 3; ++line) {
            const std::string marker = "hp = " + std::to_string(line + 1);
            m_lines.push_back({static_cast<int32_t>(20 * line),
                               static_cast<int32_t>(datafile::SourcePosition(m_source, marker))});
        }
        m_lineBuffer = std::make_unique<VMBuffer>(reinterpret_cast<const uint8_t*>(m_lines.data()),
                                                  static_cast<uint32_t>(m_lines.size() * sizeof(VMDebugEntry)), 0, 0,
                                                  "");
        VMBuffer* buffer = m_program->buffer.get();
        buffer->m_pDebugInfo = m_lineBuffer.get();
        buffer->m_pSource = m_source.c_str();
        m_code = std::make_unique<CCode>(kCode, 0);
        m_code->m_name = "gml_Script_lines";
        m_code->m_pVM = buffer;
    }
    void TearDown() override {
        if (m_code) m_code->m_pVM = nullptr;
        DebuggerTest::TearDown();
    }

    // The main loop's ticks (without frame pacing) until `finished` or a
    // deadline: each runs the frame's code unless the debugger holds the
    // game, then polls the debugger.
    bool RunFramesUntil(const std::atomic<bool>& finished, CInstance* self) {
        s_frameCode = m_program->buffer.get();
        s_frameSelf = self;
        // No window or device: the tick's host calls do nothing.
        const ProviderScope<IHostProvider> noHost{Host_SetProvider, nullptr};
        const FrameTickState savedTick = Run_TickState();
        const bool wasRunning = Process_State().running;
        FrameFunctionStandIn frameCode{[](void*) { RunFrameCode(); }};
        const ProviderScope<IFrameStandInProvider> standIn{FrameStandIn_SetProvider, &frameCode};
        Process_State().running = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!finished && std::chrono::steady_clock::now() < deadline) {
            Run_TickState().frameTimingEnabled = false;  // a hang-up switches it back on
            Run_FrameTick();
        }
        Process_State().running = wasRunning;
        Run_TickState() = savedTick;
        return finished;
    }
    static void RunFrameCode() { VM_Execute(s_frameCode, s_frameSelf, s_frameSelf, nullptr, 0, nullptr); }

    static inline VMBuffer* s_frameCode = nullptr;
    static inline CInstance* s_frameSelf = nullptr;
    int32_t m_port = -1;
    std::unique_ptr<AssembledProgram> m_program;
    std::string m_source;
    std::vector<VMDebugEntry> m_lines;
    std::unique_ptr<VMBuffer> m_lineBuffer;
    std::unique_ptr<CCode> m_code;
};

// The client side of the session (its own thread): every reply's header is
// checked by the client, its body here.
class LoopbackSession {
public:
    LoopbackSession(int32_t mapIndex, int32_t listIndex, int32_t bufferIndex)
        : m_map(mapIndex), m_list(listIndex), m_buffer(bufferIndex) {}

    void Run(int32_t port) {
        ASSERT_TRUE(m_client.Connect(port));
        ReadDescription();
        // Unknown commands send nothing: the next bytes are the debug-info
        // reply, which carries no command word (no file here: a zero count).
        m_client.Request(5);
        m_client.Request(22);
        m_client.Request(kDebugInfo);
        EXPECT_EQ(m_client.Reply(kDebugInfo), std::vector<uint8_t>(4, 0));
        m_client.Request(kPause);
        EXPECT_TRUE(AskState().paused);
        EXPECT_EQ(ReadInstance().count("hp"), 1u);
        ReadMap();
        ReadBuffer();
        OverwriteListElement();

        // A breakpoint on line 2, then a step from the pause: the next code
        // to run stops at its first line.
        CDebugWriter set;
        set.U32(1);
        set.U64(Debug_CodeHandle(kCode, 20));
        set.U32(1);
        m_client.Request(kBreakpoints, set);
        StepOrResume(VM_STEP_INTO);
        ExpectStop(0, {});
        // Resumed, the code runs to the breakpoint: line 1 has run.
        StepOrResume(-1);
        ExpectStop(20, {{"hp", 1.0}});
        // Stepping over goes to the next line.
        StepOrResume(VM_STEP_OVER);
        ExpectStop(40, {{"hp", 2.0}});
        // Resumed, the code ends; the breakpoint holds the next frame's run
        // after its first line.
        StepOrResume(-1);
        ExpectStop(20, {{"hp", 1.0}});
        // Replies come in order and nothing more than asked for.
        m_client.Request(kPickedInstance);
        EXPECT_EQ(ReplyReader(m_client.Reply(kPickedInstance)).Remaining(), 4u);
        EXPECT_EQ(m_client.Unread(), 0u);
    }
    // Hangs up (also after a failed check, so a game held in the debugger's
    // pause goes on).
    void HangUp() { m_client.Close(); }

private:
    void ReadDescription() {
        m_client.Request(kDescription);
        ReplyReader r(m_client.Reply(kDescription));
        EXPECT_EQ(r.U(), 0x5645525Fu);  // VER_
        EXPECT_EQ(r.U(), 17u);
        EXPECT_EQ(r.U(), 0u);
        EXPECT_EQ(r.U(), 0x434F4445u);  // CODE
        const uint32_t codes = r.U();
        bool found = false;
        for (uint32_t i = 0; i < codes && r.Remaining() > 0; ++i) {
            const uint32_t index = r.U();
            const std::string name = r.S();
            found = found || (index == static_cast<uint32_t>(kCode) && name == "gml_Script_lines");
        }
        EXPECT_TRUE(found);
    }
    DebugStop AskState() {
        CDebugWriter flags;
        flags.I32(0);
        m_client.Request(kGameState, flags);
        ReplyReader r(m_client.Reply(kGameState));
        return DebugReply_Stop(r);
    }
    // The instance record with its own variables (named by id: the client
    // has read the description).
    std::map<std::string, double> ReadInstance() {
        CDebugWriter ids;
        ids.U32(1);
        ids.I32(kInstanceId);
        m_client.Request(kInstances, ids);
        ReplyReader r(m_client.Reply(kInstances));
        EXPECT_EQ(r.U(), 1u);
        EXPECT_EQ(r.U(), static_cast<uint32_t>(kInstanceId));
        EXPECT_EQ(r.U(), 1u);  // present
        EXPECT_EQ(r.U(), static_cast<uint32_t>(kInstanceId));
        EXPECT_EQ(r.U(), static_cast<uint32_t>(kObjectIndex));
        EXPECT_EQ(r.F(), 12.0f);
        EXPECT_EQ(r.F(), 34.0f);
        DebugReply_SkipFields(r, 5, 80);
        EXPECT_EQ(r.U(), static_cast<uint32_t>(VALUE_UNDEFINED));  // sequence_instance
        std::map<std::string, double> values = DebugReply_RealVariables(r, true);
        EXPECT_EQ(r.Remaining(), 0u);
        return values;
    }
    void ReadMap() {
        CDebugWriter pages;
        pages.U32(1);
        pages.U32(kWireMap);
        pages.I32(m_map);
        pages.I32(-1);
        m_client.Request(kPages, pages);
        ReplyReader r(m_client.Reply(kPages));
        EXPECT_EQ(r.U(), 1u);
        EXPECT_EQ(r.U(), kWireMap);
        EXPECT_EQ(r.U(), static_cast<uint32_t>(m_map));
        EXPECT_EQ(r.U(), 0u);  // start
        EXPECT_EQ(r.U(), 1u);  // total
        EXPECT_EQ(r.U(), 1u);  // in this page
        EXPECT_EQ(r.U(), static_cast<uint32_t>(VALUE_STRING));
        EXPECT_EQ(r.S(), "speed");
        EXPECT_EQ(r.U(), static_cast<uint32_t>(VALUE_REAL));
        EXPECT_EQ(r.D(), 4.0);
        EXPECT_EQ(r.Remaining(), 0u);
    }
    void ReadBuffer() {
        CDebugWriter request;
        request.I32(1);
        request.I32(m_buffer);
        request.U32(2);  // the last page: 452 bytes from 2048
        m_client.Request(kBuffers, request);
        ReplyReader r(m_client.Reply(kBuffers));
        EXPECT_EQ(r.U(), 1u);
        EXPECT_EQ(r.U(), static_cast<uint32_t>(m_buffer));
        EXPECT_EQ(r.U(), kBufferSize);
        EXPECT_EQ(r.U(), static_cast<uint32_t>(BUFFER_FIXED));
        EXPECT_EQ(r.U(), 1u);  // alignment
        EXPECT_EQ(r.U(), 0u);  // position
        EXPECT_EQ(r.U(), 2048u);
        ASSERT_EQ(r.U(), 452u);
        std::vector<uint8_t> bytes(452);
        ASSERT_TRUE(r.Bytes(bytes.data(), bytes.size()));
        for (size_t i = 0; i < bytes.size(); ++i) {
            ASSERT_EQ(bytes[i], static_cast<uint8_t>((2048 + i) * 7)) << i;
        }
        EXPECT_EQ(r.Remaining(), 0u);
    }
    // Element 7 of the list becomes 42.5; a position past its end is refused.
    void OverwriteListElement() {
        for (const auto& [position, done] : {std::pair{7, 1u}, std::pair{10, 0u}}) {
            CDebugWriter set;
            set.U32(kWireList);
            set.I32(m_list);
            set.I32(position);
            set.U32(0);
            set.U32(VALUE_REAL);
            set.F64(42.5);
            m_client.Request(kSetElement, set);
            ReplyReader r(m_client.Reply(kSetElement));
            EXPECT_EQ(r.U(), done) << position;
            EXPECT_EQ(r.Remaining(), 0u);
        }
        CDebugWriter pages;
        pages.U32(1);
        pages.U32(kWireList);
        pages.I32(m_list);
        pages.I32(-1);
        m_client.Request(kPages, pages);
        ReplyReader r(m_client.Reply(kPages));
        EXPECT_EQ(r.U(), 1u);
        EXPECT_EQ(r.U(), kWireList);
        EXPECT_EQ(r.U(), static_cast<uint32_t>(m_list));
        EXPECT_EQ(r.U(), 0u);
        EXPECT_EQ(r.U(), 10u);
        ASSERT_EQ(r.U(), 10u);
        for (uint32_t i = 0; i < 10; ++i) {
            EXPECT_EQ(r.U(), static_cast<uint32_t>(VALUE_REAL));
            EXPECT_EQ(r.D(), i == 7 ? 42.5 : static_cast<double>(i)) << i;
        }
        EXPECT_EQ(r.Remaining(), 0u);
    }
    // A step in `mode`, or a resume for -1.
    void StepOrResume(int32_t mode) {
        if (mode < 0) {
            m_client.Request(kResume);
            return;
        }
        CDebugWriter w;
        w.I32(mode);
        m_client.Request(kStep, w);
    }
    // Asks for the game state until the game stands stopped (a bounded
    // wait: a missed stop fails the test), then checks where and the
    // instance's variables there.
    void ExpectStop(uint32_t offset, const std::map<std::string, double>& variables) {
        SCOPED_TRACE(offset);
        const auto deadline = std::chrono::steady_clock::now() + DebugSocketClient::kReplyWait;
        DebugStop stop;
        while (!stop.paused && !::testing::Test::HasFailure() && std::chrono::steady_clock::now() < deadline) {
            stop = AskState();
        }
        ASSERT_TRUE(stop.paused) << "the game never stopped";
        EXPECT_EQ(stop.code, kCode);
        EXPECT_EQ(stop.offset, offset);
        if (variables.empty()) return;
        EXPECT_EQ(ReadInstance(), variables);
    }

    DebugSocketClient m_client;
    int32_t m_map, m_list, m_buffer;
};

TEST_F(DebuggerLoopbackTest, ClientInspectsStepsAndStopsAtABreakpointOverTcp) {
    BuildProgram();
    CInstance* self = new CInstance(12.0f, 34.0f, kInstanceId, kObjectIndex, false);
    InstanceHash_Add(self);
    RValue_InitReal(ZMObjectBase_GetVarByName(self, "hp"), 0);
    CDS_Map* map = new CDS_Map();
    const int32_t mapIndex = DS_Maps().Add(map);
    ASSERT_TRUE(map->AddByName("speed", 4.0, nullptr));
    CDS_List* list = new CDS_List();
    const int32_t listIndex = DS_Lists().Add(list);
    for (int i = 0; i < 10; ++i) {
        RValue v = Real(i);
        list->Add(&v);
    }
    const int32_t bufferIndex = Buffer_Create(kBufferSize, BUFFER_FIXED, 1);
    IBuffer* buffer = Buffer_Get(bufferIndex);
    ASSERT_NE(buffer, nullptr);
    for (uint32_t i = 0; i < kBufferSize; ++i) buffer->m_data[i] = static_cast<uint8_t>(i * 7);

    std::atomic<bool> finished{false};
    LoopbackSession session(mapIndex, listIndex, bufferIndex);
    std::thread client([&] {
        session.Run(m_port);
        session.HangUp();
        finished = true;
    });
    EXPECT_TRUE(RunFramesUntil(finished, self)) << "the session did not end";
    client.join();

    // After the client hung up the game runs its frames unhindered.
    for (int i = 0; i < 200 && Debug_IsConnected(); ++i) Debug_Poll();
    EXPECT_FALSE(Debug_IsConnected());
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_EQ(VM_BreakpointCount(), 0);
    RValue_InitReal(ZMObjectBase_GetVarByName(self, "hp"), 0);
    VM_Execute(m_program->buffer.get(), self, self, nullptr, 0, nullptr);
    EXPECT_EQ(ZMObjectBase_GetVarByName(self, "hp")->real, 3.0);
    EXPECT_EQ(list->GetValue(7)->real, 42.5);
    EXPECT_EQ(list->GetValue(8)->real, 8.0);
}

// A reply far larger than the socket buffers, asked for by a client that
// reads only between frames: it arrives whole while the frames go on, and
// the next reply follows it intact.
TEST_F(DebuggerLoopbackTest, ReplyLargerThanTheSocketBuffersArrivesWhole) {
    constexpr uint32_t kSize = 1024 * 1024;
    const int32_t index = Buffer_Create(kSize, BUFFER_FIXED, 1);
    IBuffer* buffer = Buffer_Get(index);
    ASSERT_NE(buffer, nullptr);
    for (uint32_t i = 0; i < kSize; ++i) buffer->m_data[i] = static_cast<uint8_t>(i * 13 + i / 1024);

    DebugSocketClient client;
    ASSERT_TRUE(client.Connect(m_port));
    for (int i = 0; i < 200 && !Debug_IsConnected(); ++i) Debug_Poll();
    ASSERT_TRUE(Debug_IsConnected());
    // Every page of the buffer, eight times over: about 8.5 MB of reply.
    constexpr uint32_t kPageCount = 8 * 1024;
    CDebugWriter request;
    request.I32(static_cast<int32_t>(kPageCount));
    for (uint32_t k = 0; k < kPageCount; ++k) {
        request.I32(index);
        request.U32(k % 1024);
    }
    client.Request(kBuffers, request);
    client.Request(kPickedInstance);
    const auto serve = [] { Debug_Poll(); };
    ReplyReader r(client.Reply(kBuffers, serve));
    ASSERT_EQ(r.U(), kPageCount);
    for (uint32_t k = 0; k < kPageCount; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(r.U(), static_cast<uint32_t>(index));
        ASSERT_EQ(r.U(), kSize);
        ASSERT_TRUE(r.Skip(3 * 4));  // kind, alignment, position
        const uint32_t offset = (k % 1024) * 1024;
        ASSERT_EQ(r.U(), offset);
        ASSERT_EQ(r.U(), 1024u);
        std::vector<uint8_t> bytes(1024);
        ASSERT_TRUE(r.Bytes(bytes.data(), bytes.size()));
        ASSERT_EQ(bytes.front(), buffer->m_data[offset]);
        ASSERT_EQ(bytes.back(), buffer->m_data[offset + 1023]);
    }
    EXPECT_EQ(r.Remaining(), 0u);
    ReplyReader picked(client.Reply(kPickedInstance, serve));
    EXPECT_EQ(picked.I(), -1);
    EXPECT_EQ(picked.Remaining(), 0u);
    EXPECT_TRUE(Debug_IsConnected());
}

}  // namespace
