// The frame step: the order of its passes, where a room change cuts a frame
// short, and what each room-change code does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/datafile/general_settings.h"
#include "engine/debug/console.h"
#include "engine/host/frame_hooks.h"
#include "engine/host/frame_step.h"
#include "engine/host/window_state.h"
#include "engine/value/gc_internal.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/host_fixture.h"

namespace {

std::vector<std::string> g_order;
int32_t g_changeAfter = -1;   // index into g_order after which a room change is asked for
int32_t g_changeCode = ROOM_CHANGE_NONE;
bool g_timeline = false;
bool g_physics = false;

void Record(const char* name) {
    g_order.push_back(name);
    if (g_changeAfter >= 0 && static_cast<int32_t>(g_order.size()) == g_changeAfter + 1) Run_SetNewRoom(g_changeCode);
}

#define RECORDER(member) [] { Record(#member); }

void InstallRecorders() {
    FramePassHooks& p = Run_FramePasses();
    p.inputUpdate = RECORDER(inputUpdate);
    p.rememberPositions = RECORDER(rememberPositions);
    p.layerAnimation = RECORDER(layerAnimation);
    p.beginStep = RECORDER(beginStep);
    p.network = RECORDER(network);
    p.timelines = RECORDER(timelines);
    p.timeSources = RECORDER(timeSources);
    p.alarms = RECORDER(alarms);
    p.keyboardEvents = RECORDER(keyboardEvents);
    p.joystickEvents = RECORDER(joystickEvents);
    p.mouseEvents = RECORDER(mouseEvents);
    p.layerEffectsAndSequences = RECORDER(layerEffectsAndSequences);
    p.step = RECORDER(step);
    p.sequenceSpriteEvents = RECORDER(sequenceSpriteEvents);
    p.motion = RECORDER(motion);
    p.otherEvents = RECORDER(otherEvents);
    p.asyncEvents = RECORDER(asyncEvents);
    p.collisionEvents = RECORDER(collisionEvents);
    p.endStep = RECORDER(endStep);
    p.particles = RECORDER(particles);
    p.wallpaperNetwork = RECORDER(wallpaperNetwork);
    p.anyTimelineRunning = [] { return g_timeline; };
    p.roomHasPhysicsWorld = [] { return g_physics; };
    p.freeDestroyedInstances = RECORDER(freeDestroyedInstances);
    p.drawRoom = RECORDER(drawRoom);
    p.scrollBackgrounds = RECORDER(scrollBackgrounds);
    p.videoStep = RECORDER(videoStep);
    p.applyActivation = RECORDER(flush);  // first part of each flush
    p.startRoom = [](int32_t index, bool first) { Record((std::string(first ? "startFirstRoom " : "startRoom ") + std::to_string(index)).c_str()); };
    p.endRoom = [](bool ending) { Record(ending ? "endRoom ending" : "endRoom"); };
    p.deleteRooms = RECORDER(deleteRooms);
    // Runs right after the game-end reset.
    Run_FramePassLists().gameEndReset.Add(RECORDER(gameEndReset));
    p.gamepadsRediscovered = RECORDER(gamepadsRediscovered);
    p.rearmBreakpoints = RECORDER(rearmBreakpoints);
    p.extensionInitialize = [] { Record("extensionInitialize"); return true; };
}

class FrameStepTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        g_order.clear();
        g_changeAfter = -1;
        g_changeCode = ROOM_CHANGE_NONE;
        g_timeline = g_physics = false;
        Run_ResetFramePasses();
        Run_ResetFrameHooks();
        GeneralInfo_Reset();
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        InstallRecorders();
    }
    void TearDown() override {
        Run_ResetFramePasses();
        Run_ResetFrameHooks();
        GeneralInfo_Reset();
        Options_ResetAll();
        GC_State().requested = false;
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        HostTest::TearDown();
    }
    ConsoleCapture m_release{ReleaseConsole};
    ConsoleCapture m_debug{DebugConsole};
};

const std::vector<std::string> kFullFrame = {
    "inputUpdate",
    "rememberPositions",
    "beginStep", "flush", "network", "flush", "timeSources", "flush", "alarms", "flush",
    "keyboardEvents", "flush", "joystickEvents", "flush", "mouseEvents", "flush",
    "layerEffectsAndSequences", "step", "flush", "sequenceSpriteEvents", "motion", "flush",
    "otherEvents", "flush", "asyncEvents", "flush", "collisionEvents", "flush", "endStep", "flush",
    "particles",
    "freeDestroyedInstances", "drawRoom", "flush", "scrollBackgrounds", "videoStep", "flush",
};

// A collection asked for is made by the frame's collection step.
bool CollectionPending() { return GC_State().requested; }

TEST_F(FrameStepTest, PassesRunInFrameOrder) {
    GC_State().requested = true;
    Run_FrameStep();
    EXPECT_EQ(g_order, kFullFrame);
    EXPECT_EQ(Run_DrawnFrameCount(), 1);
    EXPECT_FALSE(CollectionPending());
}

TEST_F(FrameStepTest, ConditionalPassesFollowTheirConditions) {
    g_timeline = true;
    g_physics = true;
    Run_FrameSettings().version2 = true;
    Run_FrameSettings().automaticDrawing = false;
    Process_Settings().directInputDisabled = true;
    Process_Settings().wallpaperMode = true;
    Run_FrameStep();

    std::vector<std::string> expected = kFullFrame;
    auto at = [&](const char* name) { return std::find(expected.begin(), expected.end(), name); };
    expected.insert(at("beginStep"), "layerAnimation");
    expected.insert(at("timeSources"), {"timelines", "flush"});
    expected.erase(at("joystickEvents"), at("joystickEvents") + 2);
    expected.erase(at("collisionEvents"), at("collisionEvents") + 2);
    expected.insert(at("particles") + 1, "wallpaperNetwork");
    expected.erase(at("drawRoom"), at("drawRoom") + 2);
    EXPECT_EQ(g_order, expected);
}

TEST_F(FrameStepTest, RoomChangeInBeginStepEndsTheFrameThere) {
    Run_StartRoom(1, true);
    g_order.clear();
    g_changeCode = 3;
    const auto beginStep = std::find(kFullFrame.begin(), kFullFrame.end(), "beginStep");
    g_changeAfter = static_cast<int32_t>(beginStep - kFullFrame.begin());
    Run_FrameStep();
    // The begin step and its flush, then nothing more.
    EXPECT_EQ(g_order, std::vector<std::string>(kFullFrame.begin(), beginStep + 2));
    EXPECT_EQ(Run_DrawnFrameCount(), 0);  // not drawn, and no collection

    // The tick then switches rooms: the old room ends, the new one starts.
    g_order.clear();
    g_changeAfter = -1;
    EXPECT_FALSE(Run_HandleRoomChange());
    EXPECT_EQ(g_order, (std::vector<std::string>{"endRoom", "startRoom 3", "flush"}));
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_NONE);
    EXPECT_EQ(Run_CurrentRoomIndex(), 3);
}

TEST_F(FrameStepTest, RoomChangeWhileDrawingSkipsOnlyTheCollection) {
    g_changeCode = ROOM_CHANGE_END_GAME;
    g_changeAfter = static_cast<int32_t>(std::find(kFullFrame.begin(), kFullFrame.end(), "videoStep") - kFullFrame.begin());
    GC_State().requested = true;
    Run_FrameStep();
    EXPECT_EQ(g_order, kFullFrame);
    EXPECT_EQ(Run_DrawnFrameCount(), 1);
    EXPECT_TRUE(CollectionPending());
}

TEST_F(FrameStepTest, PausedWhileInactiveRunsOnlyInput) {
    Options_State().flags |= 1u << OPTION_PAUSE_WHEN_INACTIVE;
    WindowState& window = Window_State();
    const WindowState saved = window;
    window.created = true;
    window.focus = false;
    Run_FrameStep();
    window = saved;
    EXPECT_EQ(g_order, std::vector<std::string>{"inputUpdate"});
}

TEST_F(FrameStepTest, FrameCallbackReplacesTheWholeStep) {
    int calls = 0;
    Run_SetFrameCallback([](void* context) { ++*static_cast<int*>(context); }, &calls);
    Run_FrameStep();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(g_order.empty());
    EXPECT_EQ(Run_GetFrameContext(), &calls);
}

TEST_F(FrameStepTest, FrameDeltaIsTheTimeBetweenSteps) {
    CFakeClock clock;
    ClockScope scope(clock);
    Run_FrameStep();
    clock.Advance(16667);
    Run_FrameStep();
    EXPECT_EQ(Run_FrameDelta(), 16667);
}

TEST_F(FrameStepTest, RoomChangeCodes) {
    struct Case {
        int32_t code;
        bool ended;
        bool running;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {ROOM_CHANGE_NONE, false, true, {}},
        {ROOM_CHANGE_END_GAME, true, false, {}},
        {ROOM_CHANGE_FATAL_ERROR, true, false, {}},
        {2, false, true, {"endRoom", "startRoom 2", "flush"}},
        {ROOM_CHANGE_RESTART_GAME, false, true,
         {"endRoom ending", "deleteRooms", "gameEndReset", "gamepadsRediscovered", "rearmBreakpoints",
          "extensionInitialize", "startFirstRoom 5", "flush"}},
    };
    Run_FramePasses().firstRoom = [] { return 5; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Run_StartRoom(1, true);
        g_order.clear();
        Process_State().running = true;
        Run_SetNewRoom(c.code);
        EXPECT_EQ(Run_HandleRoomChange(), c.ended);
        EXPECT_EQ(Process_State().running, c.running);
        EXPECT_EQ(g_order, c.calls);
    }
}

TEST_F(FrameStepTest, FirstRoomComesFromTheRoomOrder) {
    GeneralInfo_State().roomOrder = {4, 1};
    Run_StartGame();
    EXPECT_EQ(Run_CurrentRoomIndex(), 4);
}

// A room change asked for while the first room starts is made right after it.
TEST_F(FrameStepTest, RoomGotoWhileTheFirstRoomStartsSwitchesAtOnce) {
    Run_FramePasses().firstRoom = [] { return 0; };
    Run_FramePasses().startRoom = [](int32_t index, bool first) {
        Record((std::string(first ? "startFirstRoom " : "startRoom ") + std::to_string(index)).c_str());
        if (first) Run_SetNewRoom(7);
    };
    Run_StartGame();
    EXPECT_EQ(g_order, (std::vector<std::string>{"extensionInitialize", "startFirstRoom 0", "flush", "endRoom",
                                                 "startRoom 7", "flush"}));
    EXPECT_EQ(Run_CurrentRoomIndex(), 7);
}

TEST_F(FrameStepTest, GameEndedBeforeTheFirstRoomStartsNoRoom) {
    Process_State().running = true;
    Run_SetNewRoom(ROOM_CHANGE_END_GAME);
    Run_StartGame();
    EXPECT_FALSE(Process_State().running);
    EXPECT_EQ(m_debug.Text(), "Game ended before loading first room\n");
    EXPECT_EQ(g_order, std::vector<std::string>{"extensionInitialize"});
}

TEST_F(FrameStepTest, FailedExtensionInitialisationStartsNoRoom) {
    Run_FramePasses().extensionInitialize = [] { return false; };
    Run_StartGame();
    EXPECT_TRUE(g_order.empty());
    EXPECT_EQ(Run_CurrentRoomIndex(), -1);
}

TEST_F(FrameStepTest, StartEntersTheGameOnceAndPreparesTheTick) {
    Process_State().running = false;
    Run_FramePasses().debuggerAskedToWait = [] { return true; };
    Run_Start();
    EXPECT_TRUE(Process_State().running);
    EXPECT_TRUE(Run_FrameSettings().waitForDebugger);
    EXPECT_NE(m_release.Text().find("Entering main loop.\n"), std::string::npos);
    EXPECT_NE(m_release.Text().find("...Waiting for debugger to connect...\n"), std::string::npos);
    // Already running: the game is not started again.
    g_order.clear();
    Run_Start();
    EXPECT_TRUE(g_order.empty());
}

TEST_F(FrameStepTest, NoRoomToEndBeforeTheFirstStartsOrAfterTheGameEnded) {
    Run_EndRoom(false);
    EXPECT_TRUE(g_order.empty());
    Run_StartRoom(0, true);
    Run_EndGame();
    g_order.clear();
    Run_EndGame();
    EXPECT_EQ(g_order, (std::vector<std::string>{"deleteRooms", "gameEndReset"}));
}

TEST_F(FrameStepTest, DepthIsClamped) {
    EXPECT_EQ(Depth_Clamp(-20000.0f), -16000.0f);
    EXPECT_EQ(Depth_Clamp(20000.0f), 16000.0f);
    EXPECT_EQ(Depth_Clamp(12.5f), 12.5f);
}

}  // namespace
