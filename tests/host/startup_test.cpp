// Start-up to the first room, frames under the main loop, and shut-down, on a
// game data file written by the writer and test code bound to it through the
// link table; the frames are watched through the events of a logging object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/code/game_variables.h"
#include "engine/code/globals.h"
#include "engine/code/link_record.h"
#include "engine/code/stack_trace.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/debug/debug_server.h"
#include "engine/debug/debugger.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/render_state.h"
#include "engine/host/command_line.h"
#include "engine/host/entry.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/game_control.h"
#include "engine/host/host_provider_install.h"
#include "engine/host/startup.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/object.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/event_log_game.h"
#include "tests/support/debug_socket_client.h"
#include "tests/support/heap_bytes.h"
#include "tests/support/host_fixture.h"
#include "tests/support/message_box_capture.h"

namespace {

// --- the game's compiled code ------------------------------------------------------
// Global initialiser: frames_left := 3. The logging object's step event
// counts it down and, at 0, calls game_end(3) through the function slot the
// link step filled. The game-end code counts its runs.

NameSlot g_framesLeft{"frames_left", -1};
NameSlot g_gameEndFn{"game_end", 0};
NameSlot* g_variableSlots[] = {&g_framesLeft, nullptr};
NameSlot* g_functionSlots[] = {&g_gameEndFn, nullptr};
int g_initRuns = 0;
int g_endCodeRuns = 0;

RValue GlobalInit(ZMObjectBase*, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    ++g_initRuns;
    RValue three;
    RValue_InitReal(&three, 3.0);
    Variable_SetGlobal(g_framesLeft.id, ARRAY_INDEX_NONE, &three);
    return result;
}

RValue GameEndCode(ZMObjectBase*, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitUndefined(&result);
    ++g_endCodeRuns;
    return result;
}

CodeTableEntry g_codeTable[] = {
    {"tsk_GlobalScript_init", CodeKind::GlobalScript, GlobalInit, nullptr, nullptr},
    {"tsk_GlobalScript_atend", CodeKind::GlobalScript, GameEndCode, nullptr, nullptr},
    {"tsk_Object_o_log0_Step_0", CodeKind::ObjectEvent, nullptr, EventLog_Handler, nullptr},
};
CodeLinkTable g_link{nullptr, 0, 1, 4, 3, g_variableSlots, g_functionSlots, g_codeTable, &g_StackTraceHead};

// --- what the game and the window saw ----------------------------------------------
std::vector<std::string>& g_events = EventLog();

void CallBuiltin(int32_t index, double argument) {
    BuiltinRoutine routine = nullptr;
    ASSERT_TRUE(Function_GetInfo(index, nullptr, &routine, nullptr));
    RValue result, arg;
    RValue_InitUndefined(&result);
    RValue_InitReal(&arg, argument);
    ZMObjectBase* global = GC_GetGlobalObject();
    routine(&result, global, global, 1, &arg);
}

void CountDown(CInstance*) {
    RValue left;
    ASSERT_TRUE(Variable_GetGlobal(g_framesLeft.id, ARRAY_INDEX_NONE, &left));
    g_events.back() += " " + std::to_string(static_cast<int>(left.real));
    RValue next;
    RValue_InitReal(&next, left.real - 1.0);
    Variable_SetGlobal(g_framesLeft.id, ARRAY_INDEX_NONE, &next);
    if (next.real == 0.0) CallBuiltin(g_gameEndFn.id, 3.0);
}

// The program's host with the window logged in place of being made, the
// device's start failing when asked, and a splash screen when asked.
struct LoggingHost : CEngineHostProvider {
    bool CreateGameWindow(int32_t w, int32_t h, uint32_t) override {
        g_events.push_back("window " + std::to_string(w) + "x" + std::to_string(h));
        return true;
    }
    bool InitGraphics(int32_t width, int32_t height, uint32_t flags) override {
        return !graphicsFails && CEngineHostProvider::InitGraphics(width, height, flags);
    }
    bool SplashAvailable() override { return splash; }
    void SplashDraw(int32_t step) override { g_events.push_back("splash " + std::to_string(step)); }

    bool graphicsFails = false;
    bool splash = false;
};
LoggingHost g_host;

// The logging object's events and a fresh host (the fixture puts the host in
// place for the whole test).
void InstallSeams() {
    EventLog_On(0, EVENT_STEP, EVENT_STEP_NORMAL, CountDown);
    EventLog_On(0, EVENT_OTHER, EVENT_OTHER_ROOM_START,
                [](CInstance*) { g_events.back() += " " + std::to_string(Run_CurrentRoomIndex()); });
    g_host = LoggingHost{};
}

// Rooms 2 and 0 in that order, each holding one logging object that handles
// the step events, drawing and the room's start and end.
EventLogGameDesc FixtureDesc(bool unknownChunk = false) {
    EventLogGameDesc desc;
    desc.objects = {{{{EVENT_STEP, EVENT_STEP_BEGIN},
                      {EVENT_STEP, EVENT_STEP_NORMAL},
                      {EVENT_DRAW, 0},
                      {EVENT_OTHER, EVENT_OTHER_ROOM_START},
                      {EVENT_OTHER, EVENT_OTHER_ROOM_END}}}};
    desc.rooms = {{{0}}, {{}}, {{0}}};
    desc.roomOrder = {2, 0};
    desc.handlerCode = 2;
    desc.globalInit = {0};
    desc.gameEnd = {1};
    desc.unknownChunk = unknownChunk;
    return desc;
}
std::vector<uint8_t> FixtureGame(bool unknownChunk = false) { return EventLog_GameFile(FixtureDesc(unknownChunk)); }

class StartupTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        EventLog_Reset();
        g_initRuns = g_endCodeRuns = 0;
        g_framesLeft.id = -1;
        g_gameEndFn.id = 0;
        Reset();
        Code_SetLinkSource(&g_link);
        InstallSeams();
    }
    void TearDown() override {
        Reset();
        TempDirTest::TearDown();
    }
    static void Reset() {
        Code_SetLinkSource(nullptr);
        HostTest_ResetRun();
    }
    void WriteGame(const std::vector<uint8_t>& bytes) { WriteFile("fixture.win", std::string(bytes.begin(), bytes.end())); }

    ConsoleCapture m_release{ReleaseConsole};
    ConsoleCapture m_debug{DebugConsole};
    MessageBoxCapture m_boxes;
    const ProviderScope<IHostProvider> m_installedHost{Host_SetProvider, &g_host};
};

TEST_F(StartupTest, GameRunsFromItsFileToGameEndAndExitsWithItsCode) {
    WriteGame(FixtureGame());
    CFakeClock clock;
    ClockScope scope(clock);
    Process_Settings().stepCatchUp = false;  // one step a frame

    EXPECT_EQ(Runner_Main(("vantor -game " + Dir() + "/fixture.win").c_str()), 3);

    EXPECT_EQ(g_initRuns, 1);
    EXPECT_EQ(g_endCodeRuns, 1);
    EXPECT_EQ(g_events, (std::vector<std::string>{
                            "window 640x360", "room start 2",
                            "begin step", "step 3", "draw",
                            "begin step", "step 2", "draw",
                            "begin step", "step 1",  // game_end: not drawn
                            "room end"}));
    const std::string& release = m_release.Text();
    const size_t prepare = release.find("PrepareGame()\n");
    const size_t start = release.find("Run_Start\n");
    const size_t loop = release.find("Entering main loop.\n");
    const size_t end = release.find("###game_end###3\n");
    ASSERT_NE(prepare, std::string::npos) << release;
    EXPECT_LT(prepare, start);
    EXPECT_LT(start, loop);
    EXPECT_LT(loop, end);
    EXPECT_EQ(release.find("###game_end###", end + 1), std::string::npos) << "one game end";
    EXPECT_FALSE(Process_State().running);
    // The three frames were paced at 60 frames per second.
    EXPECT_GE(clock.NowUs(), 2 * 16000);
}

// What an earlier game in the process left behind is reset when the game
// starts: the draw colour becomes the options' default, and score, lives,
// room transition and cursor sprite their starting values.
TEST_F(StartupTest, GameStartResetsTheDrawColourAndTheGameValues) {
    EventLogGameDesc desc = FixtureDesc();
    desc.optionConstants = {{"@@DrawColour", "0xFF00FF00"}};
    WriteGame(EventLog_GameFile(desc));
    const uint32_t keptDefault = GR_Draw_GetDefaultColour();
    GR_Draw_SetColour(0x0000FF);
    GR_Draw_SetAlpha(0.5f);
    GameVariableState& game = GameVariables_State();
    game.score = 50;
    game.lives = 3;
    game.transitionKind = 2;
    game.cursorSprite = 4;
    static struct Seen {
        uint32_t colour = 0, alpha = 0, defaultColour = 0;
        int32_t score = 0, lives = 0, transitionKind = 0, cursorSprite = 0;
    } seen;
    seen = Seen{};
    EventLog_On(0, EVENT_STEP, EVENT_STEP_BEGIN, [](CInstance*) {
        if (seen.defaultColour != 0) return;
        const GameVariableState& g = GameVariables_State();
        seen = Seen{GR_Draw_GetColourRGB(), GR_Draw_GetAlphaByte(), GR_Draw_GetDefaultColour(),
                    g.score,  g.lives, g.transitionKind, g.cursorSprite};
    });
    CFakeClock clock;
    ClockScope scope(clock);
    Process_Settings().stepCatchUp = false;  // one step a frame
    EXPECT_EQ(Runner_Main(("vantor -game " + Dir() + "/fixture.win").c_str()), 3);
    GR_Draw_SetDefaultColour(keptDefault);
    GR_Draw_ResetToDefault();
    EXPECT_EQ(seen.defaultColour, 0xFF00FF00u);
    EXPECT_EQ(seen.colour, 0x00FF00u);
    EXPECT_EQ(seen.alpha, 255u);
    EXPECT_EQ(seen.score, 0);
    EXPECT_EQ(seen.lives, -1);
    EXPECT_EQ(seen.transitionKind, 0);
    EXPECT_EQ(seen.cursorSprite, -1);
}

TEST_F(StartupTest, HeadlessRunIsDrivenFrameByFrame) {
    WriteGame(FixtureGame());
    CFakeClock clock;
    ClockScope scope(clock);
    Process_Settings().stepCatchUp = false;  // one step a frame
    ProcessState& state = Process_State();
    state.commandLine = "vantor -headless -game " + Dir() + "/fixture.win";
    Runner_ParseCommandLine(state.commandLine.c_str());
    state.gameFilePath = Dir() + "/fixture.win";
    ASSERT_TRUE(state.settings.headless);
    ASSERT_TRUE(state.settings.noMainLoop);

    ASSERT_TRUE(Runner_Init());
    // The builtin variables end with the operating system's, the rollback
    // session's and wallpaper_config, in that order.
    const int32_t count = BuiltinVariable_GetCount();
    EXPECT_EQ(BuiltinVariable_Find("browser_height"), count - 8);
    EXPECT_EQ(BuiltinVariable_Find("rollback_current_frame"), count - 7);
    EXPECT_EQ(BuiltinVariable_Find("rollback_api_server"), count - 2);
    EXPECT_EQ(BuiltinVariable_Find("wallpaper_config"), count - 1);
    Runner_StartUp();
    ASSERT_TRUE(state.running);
    EXPECT_EQ(Run_CurrentRoomIndex(), 2);
    int frames = 0;
    while (state.running && frames < 10) {
        Run_FrameTick();
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(state.exitCode, 3);
    Run_EndGame();
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
    EXPECT_EQ(GC_GetGlobalObject(), nullptr);
}

// The built game lies beside its data file, so -debug is ignored; the Debug
// key of the options.ini beside the data file opens the debugger's port.
TEST_F(StartupTest, DebugKeyOfTheOptionsFileOpensTheDebuggerPort) {
    WriteGame(FixtureGame());
    WriteFile("options.ini", "[DEFAULT]\nDebug=1\n");
    CFakeClock clock;
    ClockScope scope(clock);
    Process_Settings().stepCatchUp = false;  // one step a frame
    ProcessState& state = Process_State();
    state.gameFilePath = Dir() + "/fixture.win";
    state.commandLine = "vantor -headless -debug -debuggeraddress 127.0.0.1:0";
    Runner_ParseCommandLine(state.commandLine.c_str());
    ASSERT_FALSE(state.settings.debuggerListen);  // a game file was known first
    ASSERT_TRUE(Runner_Init());
    EXPECT_FALSE(Debug_ServerRunning());
    Runner_StartUp();
    ASSERT_TRUE(state.running);
    EXPECT_TRUE(state.settings.debugMode);
    ASSERT_TRUE(Debug_ServerRunning());
    const int32_t port = Debug_ServerPort();
    ASSERT_GT(port, 0);
    DebugSocketClient client;
    ASSERT_TRUE(client.Connect(port));
    for (int i = 0; i < 200 && !Debug_IsConnected(); ++i) Debug_Poll();
    EXPECT_TRUE(Debug_IsConnected());
    client.Close();
    Run_EndGame();
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
    Debug_StopServer();
}

// A started engine that loads a game file and frees it again and again (as
// the data-file fuzz target does) holds after fifty loads what it held after
// a few: every load registers the builtins afresh.
TEST_F(StartupTest, RepeatedLoadsOfAGameFileHoldNoMoreMemory) {
    WriteGame(FixtureGame());
    const std::string path = Dir() + "/fixture.win";
    ProcessState& state = Process_State();
    state.commandLine = "vantor -headless -game " + path;
    Runner_ParseCommandLine(state.commandLine.c_str());
    state.gameFilePath = path;
    ASSERT_TRUE(Runner_Init());
    // The collector runs when asked, headless too, as in the fuzz target.
    const bool headless = GC_IsHeadless();
    GC_SetHeadless(false);
    const auto cycle = [&] {
        const bool loaded = DataFile_Load(path.c_str()) && DataFile_MainPass();
        DataFile_HookLists().resetAssets.Run();
        DataFile_Free();
        GC_CollectAll();
        return loaded;
    };
    // The process heap and the engine's own blocks (large ones are mappings of their own).
    const auto held = [] { return TestHeap_InUseBytes() + MemoryManager::HeapBytes(); };
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(cycle()) << DataFile_Error();
    const int64_t before = held();
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(cycle()) << DataFile_Error();
    const int64_t growth = held() - before;
    EXPECT_LT(growth, 512 * 1024) << "bytes kept by 50 loads";
    GC_SetHeadless(headless);
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
}

// Start-up saves the GPU states once; shut-down lets the saved sets go with
// the device, so a second pass in the same process starts as the first did.
TEST_F(StartupTest, EachPassLeavesOnlyItsStartUpEntryOnTheGpuStateStack) {
    WriteGame(FixtureGame());
    CFakeClock clock;
    ClockScope scope(clock);
    Process_Settings().stepCatchUp = false;  // one step a frame
    ProcessState& state = Process_State();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        state.commandLine = "vantor -headless -game " + Dir() + "/fixture.win";
        Runner_ParseCommandLine(state.commandLine.c_str());
        state.gameFilePath = Dir() + "/fixture.win";
        ASSERT_TRUE(Runner_Init());
        Runner_StartUp();
        ASSERT_TRUE(state.running);
        EXPECT_EQ(GR_RenderStates().StackDepth(), 1);
        Run_FrameTick();
        EXPECT_EQ(GR_RenderStates().StackDepth(), 1);
        Run_EndGame();
        Runner_PreShutDown();
        Runner_ShutDown();
        Run_FreeRunState();
        EXPECT_EQ(GR_RenderStates().StackDepth(), 0);
    }
}

bool g_restartAsked = false;

TEST_F(StartupTest, GameRestartStartsTheFirstRoomAgain) {
    WriteGame(FixtureGame());
    CFakeClock clock;
    ClockScope scope(clock);
    Process_Settings().stepCatchUp = false;  // one step a frame
    // The first begin step asks for a restart.
    g_restartAsked = false;
    EventLog_On(0, EVENT_STEP, EVENT_STEP_BEGIN, [](CInstance*) {
        if (!g_restartAsked) {
            g_restartAsked = true;
            Run_SetNewRoom(ROOM_CHANGE_RESTART_GAME);
        }
    });
    EXPECT_EQ(Runner_Main(("vantor -game " + Dir() + "/fixture.win").c_str()), 3);
    ASSERT_GE(g_events.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(g_events.begin(), g_events.begin() + 5),
              (std::vector<std::string>{"window 640x360", "room start 2", "begin step", "room end",
                                        "room start 2"}));
}

TEST_F(StartupTest, UnreadableOrDamagedFilesEndWithExitCodeOne) {
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file
        const char* message;
    };
    const Case cases[] = {
        {"missing.win", "", "Unable to find game!!: "},
        {"short.win", "FORM", "FORM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_events.clear();
        m_boxes.Clear();
        InstallSeams();
        if (!c.bytes.empty()) WriteFile(c.name, c.bytes);
        EXPECT_EQ(Runner_Main((std::string("vantor -game ") + c.name).c_str()), 1);
        EXPECT_TRUE(g_events.empty());
        ASSERT_EQ(m_boxes.Texts().size(), 1u);
        EXPECT_NE(m_boxes.Texts()[0].find(c.message), std::string::npos) << m_boxes.Texts()[0];
        EXPECT_FALSE(Process_State().running);
    }
}

// An unknown chunk is a load failure: the message names it and the process
// ends with exit code 1.
TEST_F(StartupTest, UnknownChunkFailsTheLoadWithExitCodeOne) {
    WriteGame(FixtureGame(true));
    EXPECT_EQ(Runner_Main(("vantor -game " + Dir() + "/fixture.win").c_str()), 1);
    EXPECT_NE(m_debug.Text().find("Failed to load the game\n"), std::string::npos) << m_debug.Text();
    EXPECT_EQ(g_initRuns, 0);
    EXPECT_EQ(g_events, std::vector<std::string>{"window 640x360"});
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_NE(m_boxes.Texts()[0].find("unknown chunk"), std::string::npos) << m_boxes.Texts()[0];
}

TEST_F(StartupTest, FailedGraphicsStartStopsBeforeTheGameLoads) {
    WriteGame(FixtureGame());
    g_host.graphicsFails = true;
    EXPECT_EQ(Runner_Main(("vantor -game " + Dir() + "/fixture.win").c_str()), 0);
    EXPECT_EQ(g_initRuns, 0);
    EXPECT_EQ(m_release.Text().find("Entering main loop."), std::string::npos);
}

// A script whose code is not in the link table cannot be prepared: the
// report ends the program with exit code 1 before any global initialiser
// or room runs.
TEST_F(StartupTest, ScriptThatCannotBePreparedEndsTheProgramBeforeTheGameRuns) {
    EventLogGameDesc desc = FixtureDesc();
    desc.scripts = {{"scr_gone", 99}};
    WriteGame(EventLog_GameFile(desc));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Runner_Main(("vantor -game " + Dir() + "/fixture.win").c_str()), ::testing::ExitedWithCode(1),
                "COMPILATION ERROR in Script: scr_gone");
}

TEST_F(StartupTest, SplashShowsFiveFramesUnlessHeadless) {
    WriteGame(FixtureGame());
    g_host.splash = true;
    Process_Settings().noMainLoop = true;
    Runner_Main(("vantor -game " + Dir() + "/fixture.win").c_str());
    const std::vector<std::string> splash = {"splash 0", "splash 1", "splash 2", "splash 3", "splash 4", "splash -1"};
    ASSERT_GE(g_events.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(g_events.begin() + 1, g_events.begin() + 7), splash);

    g_events.clear();
    Runner_Main(("vantor -headless -game " + Dir() + "/fixture.win").c_str());
    for (const std::string& e : g_events) EXPECT_EQ(e.rfind("splash", 0), std::string::npos) << e;
}

}  // namespace
