// The frame step on a writer-made game: the order of its passes as the
// events of logging objects show it (with the passes of the networking,
// particles, wallpaper link and debugger placed by what they visibly did),
// deferred changes applied after each pass, where a room change cuts a frame
// short, and what each room-change code does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/code/link_record.h"
#include "engine/code/stack_trace.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/datafile/general_settings.h"
#include "engine/datafile/host_provider.h"
#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "engine/debug/profiler_internal.h"
#include "engine/draw/room_draw.h"
#include "engine/host/command_line.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/game_control.h"
#include "engine/host/startup.h"
#include "engine/host/window_state.h"
#include "engine/input/io_messages.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/net/net_state.h"
#include "engine/net/socket.h"
#include "engine/net/socket_table.h"
#include "engine/net/wallpaper/wallpaper_link.h"
#include "engine/net/wallpaper/wallpaper_packets.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/value/gc_internal.h"
#include "platform/net/net_socket.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/event_log_game.h"
#include "tests/support/builtin_call.h"
#include "tests/support/host_fixture.h"
#include "tests/support/host_service_functions.h"

namespace {

CodeTableEntry g_codeTable[] = {
    {"tsk_Object_o_log0_Step_0", CodeKind::ObjectEvent, nullptr, EventLog_Handler, nullptr},
};
NameSlot* g_noSlots[] = {nullptr};
CodeLinkTable g_link{nullptr, 0, 0, 4, 1, g_noSlots, g_noSlots, g_codeTable, &g_StackTraceHead};

double Num(const CValue& v) { return v.raw()->real; }

// A debugger link that carries nothing.
class QuietTransport : public CDebugTransport {
public:
    bool Receive(std::vector<std::vector<uint8_t>>*) override { return true; }
    void Send(const uint8_t*, size_t) override {}
    void Close() override {}
};

// Places the passes that run no event in the log by what they did, checked
// before each logged event: "network" once the datagram left waiting on the
// game's socket has been read, "particles" once the particle made before the
// frame (one step of life) has aged out, "wallpaperNetwork" once the
// wallpaper host's bytes have been read, "rearmBreakpoints" once the
// debugger's re-arm request has been served. Passes with no event between
// them (the particles and the wallpaper link) come out in this order
// whatever their own.
class PassProbe {
public:
    explicit PassProbe(const ConsoleCapture& debug) : m_debug(debug) {}
    ~PassProbe() { Clear(); }
    PassProbe(const PassProbe&) = delete;
    PassProbe& operator=(const PassProbe&) = delete;

    // Drops the wallpaper host and the debugger link; nothing is watched.
    void Clear() {
        StopWallpaperHost();
        DebugLinkState& link = Debug_State().link;
        link.transport = nullptr;
        link.rearm = false;
        m_datagramWaiting = m_particleLiving = m_wallpaperWaiting = m_rearmAsked = false;
    }

    void Check() {
        if (m_datagramWaiting && NetSock_BytesAvailable(SocketFd()) <= 0) {
            m_datagramWaiting = false;
            EventLog().push_back("network");
        }
        if (m_particleLiving && Num(CallBuiltinByName("part_particles_count", {m_system})) == 0) {
            m_particleLiving = false;
            EventLog().push_back("particles");
        }
        if (m_wallpaperWaiting && m_debug.Text().find("NetworkManager::Process, read") != std::string::npos) {
            m_wallpaperWaiting = false;
            EventLog().push_back("wallpaperNetwork");
        }
        if (m_rearmAsked && !Debug_State().link.rearm) {
            m_rearmAsked = false;
            EventLog().push_back("rearmBreakpoints");
        }
    }
    // A socket and a particle system of the game (after the start).
    void Make() {
        m_socket = static_cast<int32_t>(Num(CallBuiltinByName("network_create_socket_ext", {kSocketUdp, 0})));
        ASSERT_GE(m_socket, 0);
        m_buffer = Buffer_Create(4, BUFFER_FIXED, 1);
        Buffer_Get(m_buffer)->RaiseUsed(4);
        m_system = static_cast<int32_t>(Num(CallBuiltinByName("part_system_create", {})));
        m_type = static_cast<int32_t>(Num(CallBuiltinByName("part_type_create", {})));
        CallBuiltinByName("part_type_life", {m_type, 1, 1});
    }
    // Before a frame: a datagram waits on the socket and a particle lives.
    void ArmFrame() {
        const int32_t port = NetSock_LocalPort(SocketFd());
        ASSERT_EQ(Num(CallBuiltinByName("network_send_udp_raw", {m_socket, "127.0.0.1", port, m_buffer, 4})), 4);
        ASSERT_TRUE(NetSock_WaitReadable(SocketFd(), 2000));
        m_datagramWaiting = true;
        CallBuiltinByName("part_particles_create", {m_system, 0, 0, m_type, 1});
        ASSERT_EQ(Num(CallBuiltinByName("part_particles_count", {m_system})), 1);
        m_particleLiving = true;
    }
    // A wallpaper host linked to the game, with bytes sent for the link to read.
    void ArmWallpaperHost() {
        m_listener = NetSock_Create(true);
        ASSERT_EQ(NetSock_Bind(m_listener, 0), 0);
        ASSERT_EQ(NetSock_Listen(m_listener, 2), 0);
        WallpaperNetwork_Open(NetSock_LocalPort(m_listener));
        ASSERT_TRUE(NetSock_WaitReadable(m_listener, 2000));
        m_host = NetSock_Accept(m_listener, nullptr);
        ASSERT_GE(m_host, 0);
        std::vector<uint8_t> packet;
        ASSERT_TRUE(WallpaperPacket_Build("{\"type\": \"nothing\"}", &packet));
        ASSERT_EQ(NetSock_Send(m_host, packet.data(), packet.size()), static_cast<int64_t>(packet.size()));
        m_wallpaperWaiting = true;
    }
    // A debugger attached that asked for its breakpoints to be re-armed.
    void ArmRearm() {
        DebugLinkState& link = Debug_State().link;
        link.transport = &m_transport;
        link.rearm = true;
        m_rearmAsked = true;
    }

private:
    int SocketFd() const { return Socket_Get(m_socket)->fd; }
    void StopWallpaperHost() {
        if (m_listener < 0) return;
        Net_State().wallpaperLink.reset();
        NetSock_Close(m_host);
        NetSock_Close(m_listener);
        m_listener = m_host = -1;
    }

    const ConsoleCapture& m_debug;
    QuietTransport m_transport;
    int32_t m_socket = -1, m_buffer = -1, m_system = -1, m_type = -1;
    int m_listener = -1, m_host = -1;
    bool m_datagramWaiting = false, m_particleLiving = false, m_wallpaperWaiting = false, m_rearmAsked = false;
};

// Object 0 logs the frame's events and its rooms' and game's start and end
// (its instance stands outside the room); objects 1 and 2 are what it may be
// changed into. Rooms 0 and 1 each hold an object 0.
EventLogGameDesc Game() {
    EventLogGameDesc desc;
    desc.objects = {
        {{{EVENT_STEP, EVENT_STEP_BEGIN},
          {EVENT_ALARM, 0},
          {EVENT_KEYBOARD, 0},
          {EVENT_KEYPRESS, 0},
          {EVENT_KEYRELEASE, 0},
          {EVENT_STEP, EVENT_STEP_NORMAL},
          {EVENT_OTHER, EVENT_OTHER_OUTSIDE},
          {EVENT_STEP, EVENT_STEP_END},
          {EVENT_DRAW, 0},
          {EVENT_OTHER, EVENT_OTHER_GAME_START},
          {EVENT_OTHER, EVENT_OTHER_GAME_END},
          {EVENT_OTHER, EVENT_OTHER_ROOM_START},
          {EVENT_OTHER, EVENT_OTHER_ROOM_END}}},
        {{{EVENT_STEP, EVENT_STEP_NORMAL}, {EVENT_STEP, EVENT_STEP_END}}},
        {{{EVENT_STEP, EVENT_STEP_END}}},
    };
    desc.rooms = {{{0}}, {{0}}};
    desc.roomOrder = {0, 1};
    return desc;
}

// A collection asked for is made by the frame's collection step.
bool CollectionPending() { return GC_State().requested; }

const std::vector<std::string> kFullFrame = {
    "begin step", "network", "alarm 0", "keyboard 0", "key press 0", "key release 0",
    "step", "outside", "end step", "particles", "draw",
};

class FrameStepTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        Reset();
        Code_SetLinkSource(&g_link);
        EventLog_SetProbe([this] { m_probe.Check(); });
        // Every instance of object 0 has its alarm 0 go off in the first frame.
        EventLog_On(0, EVENT_OTHER, EVENT_OTHER_ROOM_START, [](CInstance* self) { Instance_SetAlarm(self, 0, 1); });
    }
    void TearDown() override {
        m_probe.Clear();
        if (m_started) {
            Run_EndGame();
            Runner_PreShutDown();
            Runner_ShutDown();
            Run_FreeRunState();
        }
        Reset();
        TempDirTest::TearDown();
    }
    static void Reset() {
        EventLog_Reset();
        Code_SetLinkSource(nullptr);
        HostTest_ResetRun();
        GC_State().requested = false;
    }
    // Loads the game and starts it headless up to its first room; the log
    // then starts empty.
    void Start(const EventLogGameDesc& desc = Game(), bool expectRunning = true) {
        const std::vector<uint8_t> bytes = EventLog_GameFile(desc);
        WriteFile("game.win", std::string(bytes.begin(), bytes.end()));
        ProcessState& state = Process_State();
        state.commandLine = "vantor -headless -game " + Dir() + "/game.win";
        Runner_ParseCommandLine(state.commandLine.c_str());
        state.gameFilePath = Dir() + "/game.win";
        ASSERT_TRUE(Runner_Init());
        m_started = true;
        Runner_StartUp();
        if (expectRunning) {
            ASSERT_TRUE(state.running);
        }
        m_startLog = EventLog();
        EventLog().clear();
        m_probe.Make();
    }
    // One frame step with the probe's datagram and particle waiting; the
    // probe's last check follows the step.
    void ProbedFrame() {
        m_probe.ArmFrame();
        Run_FrameStep();
        m_probe.Check();
    }
    // The room events of a log, in order.
    static std::vector<std::string> RoomEvents(const std::vector<std::string>& log) {
        std::vector<std::string> out;
        for (const std::string& e : log)
            if (e.rfind("room ", 0) == 0 || e.rfind("game ", 0) == 0) out.push_back(e);
        return out;
    }

    bool m_started = false;
    std::vector<std::string> m_startLog;
    ConsoleCapture m_release{ReleaseConsole};
    ConsoleCapture m_debug{DebugConsole};
    PassProbe m_probe{m_debug};
};

TEST_F(FrameStepTest, PassesRunInFrameOrder) {
    Start();
    EXPECT_EQ(RoomEvents(m_startLog), (std::vector<std::string>{"game start", "room start"}));
    const int32_t drawn = Run_DrawnFrameCount();
    GC_State().requested = true;
    m_probe.ArmWallpaperHost();  // not read: the game is not a wallpaper
    ProbedFrame();
    EXPECT_EQ(EventLog(), kFullFrame);
    EXPECT_EQ(Run_DrawnFrameCount(), drawn + 1);
    EXPECT_FALSE(CollectionPending());
}

// The instances each object holds, as an entry of the log.
void LogHeld(int32_t object) {
    EventLog().push_back("obj" + std::to_string(object) + " holds " +
                         std::to_string(Object_GetByIndex(object)->m_instances.count));
}

// An object change made in a pass is applied (the instance moved to its new
// object's list) before the next event pass.
TEST_F(FrameStepTest, DeferredChangesAreAppliedAfterEachPass) {
    EventLog_On(0, EVENT_STEP, EVENT_STEP_BEGIN, [](CInstance* self) { Instance_Change(self, 1, false); });
    EventLog_On(1, EVENT_STEP, EVENT_STEP_NORMAL, [](CInstance* self) {
        LogHeld(1);
        Instance_Change(self, 2, false);
    });
    EventLog_On(2, EVENT_STEP, EVENT_STEP_END, [](CInstance*) { LogHeld(2); });
    Start();
    Run_FrameStep();
    std::vector<std::string> steps;
    for (const std::string& e : EventLog())
        if (e.find("step") != std::string::npos || e.find("holds") != std::string::npos) steps.push_back(e);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin step", "obj1 step", "obj1 holds 1", "obj2 end step",
                                               "obj2 holds 1"}));
}

// The room draw applies the changes its events deferred between its passes:
// an instance changed in its Draw event draws its Draw End as the new
// object, already in that object's list.
TEST_F(FrameStepTest, DeferredChangesAreAppliedBetweenTheDrawPasses) {
    EventLogGameDesc desc = Game();
    desc.objects[1].events.push_back({EVENT_DRAW, DRAW_EVENT_END});
    EventLog_On(0, EVENT_DRAW, 0, [](CInstance* self) { Instance_Change(self, 1, false); });
    EventLog_On(1, EVENT_DRAW, DRAW_EVENT_END, [](CInstance*) { LogHeld(1); });
    Start(desc);
    Run_FrameStep();
    std::vector<std::string> draws;
    for (const std::string& e : EventLog())
        if (e.find("draw") != std::string::npos || e.find("holds") != std::string::npos) draws.push_back(e);
    EXPECT_EQ(draws, (std::vector<std::string>{"draw", "obj1 draw", "obj1 holds 1"}));
}

TEST_F(FrameStepTest, ConditionalPassesFollowTheirConditions) {
    Start();
    Run_FrameSettings().automaticDrawing = false;
    Process_Settings().directInputDisabled = true;
    Process_Settings().wallpaperMode = true;
    m_probe.ArmWallpaperHost();
    ProbedFrame();
    Process_Settings().directInputDisabled = false;
    Process_Settings().wallpaperMode = false;

    std::vector<std::string> expected = kFullFrame;
    auto at = [&](const char* name) { return std::find(expected.begin(), expected.end(), name); };
    expected.erase(at("draw"));
    expected.insert(at("particles") + 1, "wallpaperNetwork");
    EXPECT_EQ(EventLog(), expected);
}

TEST_F(FrameStepTest, RoomChangeInBeginStepEndsTheFrameThere) {
    EventLog_On(0, EVENT_STEP, EVENT_STEP_BEGIN, [](CInstance*) { Run_SetNewRoom(1); });
    Start();
    const int32_t drawn = Run_DrawnFrameCount();
    GC_State().requested = true;
    Run_FrameStep();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"begin step"}));
    EXPECT_EQ(Run_DrawnFrameCount(), drawn);  // not drawn
    EXPECT_TRUE(CollectionPending());         // and no collection

    // The tick then switches rooms: the old room ends, the new one starts.
    EventLog().clear();
    EXPECT_FALSE(Run_HandleRoomChange());
    EXPECT_EQ(RoomEvents(EventLog()), (std::vector<std::string>{"room end", "room start"}));
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_NONE);
    EXPECT_EQ(Run_CurrentRoomIndex(), 1);
}

TEST_F(FrameStepTest, RoomChangeWhileDrawingSkipsOnlyTheCollection) {
    EventLog_On(0, EVENT_DRAW, 0, [](CInstance*) { Run_SetNewRoom(ROOM_CHANGE_END_GAME); });
    Start();
    const int32_t drawn = Run_DrawnFrameCount();
    GC_State().requested = true;
    ProbedFrame();
    EXPECT_EQ(EventLog(), kFullFrame);
    EXPECT_EQ(Run_DrawnFrameCount(), drawn + 1);
    EXPECT_TRUE(CollectionPending());
}

TEST_F(FrameStepTest, PausedWhileInactiveRunsOnlyInput) {
    Start();
    Run_FrameStep();  // the first latch, which drops what came before the first frame
    EventLog().clear();
    Options_State().flags |= 1u << OPTION_PAUSE_WHEN_INACTIVE;
    WindowState& window = Window_State();
    const WindowState saved = window;
    window.created = true;
    window.focus = false;
    IO_OnKeyDown('A', 0, false);
    Run_FrameStep();
    window = saved;
    EXPECT_TRUE(IO_KeyPressed('A'));  // the input was latched
    EXPECT_TRUE(EventLog().empty());
}

TEST_F(FrameStepTest, FrameStandInReplacesTheWholeStep) {
    Start();
    int calls = 0;
    {
        FrameFunctionStandIn count{[](void* context) { ++*static_cast<int*>(context); }, &calls};
        const ProviderScope<IFrameStandInProvider> standIn{FrameStandIn_SetProvider, &count};
        Run_FrameStep();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(EventLog().empty());
}

TEST_F(FrameStepTest, FrameDeltaIsTheTimeBetweenSteps) {
    Start();
    CFakeClock clock;
    ClockScope scope(clock);
    Run_FrameStep();
    clock.Advance(16667);
    Run_FrameStep();
    EXPECT_EQ(Run_FrameDelta(), 16667);
}

// Frames slower than the room's pace drop their drawing, never their steps:
// the steps keep the room speed by the clock, and a long stall is made up
// for by a few steps only.
TEST_F(FrameStepTest, SlowFramesDropDrawsButKeepTheStepsAtRoomSpeed) {
    Start();
    CFakeClock clock;
    ClockScope scope(clock);
    FrameTickState& tick = Run_TickState();
    tick.stepCatchUp = true;
    tick.frameTimingEnabled = true;
    tick.timingMethod = 0;
    static int64_t drawUs;
    static CFakeClock* drawClock;
    drawClock = &clock;
    EventLog_On(0, EVENT_DRAW, 0, [](CInstance*) { drawClock->Advance(drawUs); });
    struct Counts {
        int steps = 0, draws = 0;
    };
    auto run = [](int ticks) {
        EventLog().clear();
        for (int i = 0; i < ticks; ++i) Run_FrameTick();
        Counts c;
        for (const std::string& e : EventLog()) c.steps += e == "step", c.draws += e == "draw";
        return c;
    };
    Run_ResetFrameTiming();
    drawUs = 0;
    run(1);
    const int64_t period = 1000000 / Run_TickState().targetRate;

    drawUs = period / 4;
    Counts fast = run(20);
    EXPECT_EQ(fast.steps, 20);
    EXPECT_EQ(fast.draws, 20);

    drawUs = period * 3 / 2;
    const int64_t start = Timing_GetTimeUs();
    Counts slow = run(40);
    const int64_t due = (Timing_GetTimeUs() - start) / period;
    EXPECT_NEAR(slow.steps, due, 2) << "the steps keep the clock's pace";
    EXPECT_EQ(slow.draws, 40);
    EXPECT_GE(slow.steps, 58);

    // A one-second stall in one frame: four steps make up for part of it.
    drawUs = 0;
    run(2);
    drawUs = 1000000;
    run(1);
    drawUs = 0;
    Counts after = run(1);
    EXPECT_EQ(after.steps, 5);
    EXPECT_EQ(after.draws, 1);
    Counts settled = run(10);
    EXPECT_EQ(settled.steps, 10);
    EXPECT_EQ(settled.draws, 10);
}

// A key pressed for one tick and read in a Draw event while the frames run
// late: the program's own setting draws every step, so the Draw event sees
// the press; catch-up spends the press on a step that draws nothing first.
TEST_F(FrameStepTest, AOneTickKeyPressReachesTheDrawEventWhileFramesRunLate) {
    Start();
    CFakeClock clock;
    ClockScope scope(clock);
    static int64_t lateDrawUs;
    static CFakeClock* lateClock;
    static int pressesSeen;
    lateClock = &clock;
    EventLog_On(0, EVENT_DRAW, 0, [](CInstance*) {
        lateClock->Advance(lateDrawUs);
        if (IO_KeyPressed('K')) ++pressesSeen;
    });
    struct Case {
        const char* name;
        bool catchUp;
        int seen;
    };
    const Case cases[] = {
        {"the program's setting", ProcessSettings{}.stepCatchUp, 1},
        {"catch-up on", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameTickState& tick = Run_TickState();
        tick.stepCatchUp = c.catchUp;
        tick.frameTimingEnabled = true;
        tick.timingMethod = 0;
        Run_ResetFrameTiming();
        lateDrawUs = 0;
        Run_FrameTick();
        lateDrawUs = 3 * 1000000 / Run_TickState().targetRate;  // three periods a frame
        for (int i = 0; i < 3; ++i) Run_FrameTick();
        pressesSeen = 0;
        IO_OnKeyDown('K', 0, false);
        Run_FrameTick();
        IO_OnKeyUp('K', 0);
        for (int i = 0; i < 2; ++i) Run_FrameTick();
        EXPECT_EQ(pressesSeen, c.seen);
    }
    Run_TickState().stepCatchUp = false;
}

TEST_F(FrameStepTest, RoomChangeCodes) {
    struct Case {
        int32_t code;
        bool ended;
        bool running;
        std::vector<std::string> calls;
        int32_t room;  // current afterwards
    };
    const Case cases[] = {
        {ROOM_CHANGE_NONE, false, true, {}, 0},
        {ROOM_CHANGE_END_GAME, true, false, {}, 0},
        {ROOM_CHANGE_FATAL_ERROR, true, false, {}, 0},
        {1, false, true, {"room end", "room start"}, 1},
        {ROOM_CHANGE_RESTART_GAME, false, true,
         {"room end", "game end", "rearmBreakpoints", "game start", "room start"}, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EventLog().clear();
        Process_State().running = true;
        m_probe.ArmRearm();
        Run_SetNewRoom(c.code);
        EXPECT_EQ(Run_HandleRoomChange(), c.ended);
        EXPECT_EQ(Process_State().running, c.running);
        std::vector<std::string> calls;
        for (const std::string& e : EventLog())
            if (e.rfind("room ", 0) == 0 || e.rfind("game ", 0) == 0 || e == "rearmBreakpoints")
                calls.push_back(e);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Run_CurrentRoomIndex(), c.room);
    }
}

// The host's provider answers the layers below with the host's own room
// switch and room-change handling.
TEST_F(FrameStepTest, HostProviderSwitchesRoomsAndActsOnRoomChanges) {
    Start();
    EventLog().clear();
    Host_Provider().SwitchRoom(1);
    EXPECT_EQ(RoomEvents(EventLog()), (std::vector<std::string>{"room end", "room start"}));
    EXPECT_EQ(Run_CurrentRoomIndex(), 1);
    Run_SetNewRoom(0);
    EXPECT_FALSE(Host_Provider().HandleRoomChange());
    EXPECT_EQ(Run_CurrentRoomIndex(), 0);
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_NONE);
    Run_SetNewRoom(ROOM_CHANGE_END_GAME);
    EXPECT_TRUE(Host_Provider().HandleRoomChange());
    EXPECT_FALSE(Process_State().running);
}

TEST_F(FrameStepTest, FirstRoomComesFromTheRoomOrder) {
    EventLogGameDesc desc = Game();
    desc.roomOrder = {1, 0};
    Start(desc);
    EXPECT_EQ(Run_CurrentRoomIndex(), 1);
}

// A room change asked for while the first room starts is made right after it.
TEST_F(FrameStepTest, RoomGotoWhileTheFirstRoomStartsSwitchesAtOnce) {
    EventLog_On(0, EVENT_OTHER, EVENT_OTHER_ROOM_START, [](CInstance*) {
        if (Run_CurrentRoomIndex() == 0) Run_SetNewRoom(1);
    });
    Start();
    EXPECT_EQ(RoomEvents(m_startLog), (std::vector<std::string>{"game start", "room start", "room end", "room start"}));
    EXPECT_EQ(Run_CurrentRoomIndex(), 1);
}

TEST_F(FrameStepTest, GameEndedBeforeTheFirstRoomStartsNoRoom) {
    Start();
    Run_EndGame();
    EventLog().clear();
    Process_State().running = true;
    Run_SetNewRoom(ROOM_CHANGE_END_GAME);
    Run_StartGame();
    EXPECT_FALSE(Process_State().running);
    EXPECT_NE(m_debug.Text().find("Game ended before loading first room\n"), std::string::npos);
    EXPECT_EQ(RoomEvents(EventLog()), std::vector<std::string>{});
}

TEST_F(FrameStepTest, FailedExtensionInitialisationStartsNoRoom) {
    EventLogGameDesc desc = Game();
    desc.extensionInit = "nope";  // no such function: the report is captured
    ErrorCaptureScope capture;
    Start(desc, false);
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(RoomEvents(m_startLog), (std::vector<std::string>{}));
    EXPECT_EQ(Run_CurrentRoomIndex(), -1);
}

TEST_F(FrameStepTest, StartEntersTheGameOnceAndPreparesTheTick) {
    Start();
    Run_EndGame();
    EventLog().clear();
    Process_State().running = false;
    Debug_State().link.waiting = true;  // the debugger asked the game to wait for it
    Profiler_Shutdown();
    Run_Start();
    EXPECT_TRUE(Debug_State().profiler.initialised);
    EXPECT_TRUE(Process_State().running);
    EXPECT_TRUE(Run_FrameSettings().waitForDebugger);
    EXPECT_NE(m_release.Text().find("Entering main loop.\n"), std::string::npos);
    EXPECT_NE(m_release.Text().find("...Waiting for debugger to connect...\n"), std::string::npos);
    EXPECT_EQ(RoomEvents(EventLog()), (std::vector<std::string>{"game start", "room start"}));
    // Already running: the game is not started again.
    EventLog().clear();
    Run_Start();
    EXPECT_TRUE(EventLog().empty());
    Run_FrameSettings().waitForDebugger = false;
    Debug_State().link.waiting = false;
}

TEST_F(FrameStepTest, NoRoomToEndAfterTheGameEnded) {
    Start();
    Run_EndGame();
    EXPECT_EQ(RoomEvents(EventLog()), (std::vector<std::string>{"room end", "game end"}));
    EventLog().clear();
    Run_EndGame();
    EXPECT_EQ(RoomEvents(EventLog()), std::vector<std::string>{});
}

TEST_F(FrameStepTest, DepthIsClamped) {
    EXPECT_EQ(Depth_Clamp(-20000.0f), -16000.0f);
    EXPECT_EQ(Depth_Clamp(20000.0f), 16000.0f);
    EXPECT_EQ(Depth_Clamp(12.5f), 12.5f);
}

}  // namespace
