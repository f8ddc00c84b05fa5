// Gestures through the real frame step and a fake clock: a quick touch is a
// tap, two quick taps count up and give a double tap, holding still starts a
// drag, a fast release is a flick; the events reach the instance under the
// finger and the objects with the global events, with their event maps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/core/core_state.h"
#include "engine/datafile/host_provider.h"
#include "engine/code/link_record.h"
#include "engine/code/stack_trace.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/core/console.h"
#include "engine/host/command_line.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/host_state.h"
#include "engine/host/os_builtins.h"
#include "engine/host/startup.h"
#include "engine/graphics/device.h"
#include "engine/input/gesture.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/input/io_update.h"
#include "engine/input/io_messages.h"
#include "engine/file/async_request.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/gui_size.h"
#include "engine/room/room_state.h"
#include "engine/room/view_mapping.h"
#include "platform/time/clock.h"
#include "platform/window/recording/recording_window_system.h"
#include "platform/window/window_system.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/event_log_game.h"
#include "tests/support/builtin_call.h"
#include "tests/support/ds_provider_forward.h"
#include "tests/support/host_fixture.h"
#include "tests/support/sprite_fixture.h"

namespace {

CodeTableEntry g_codeTable[] = {
    {"tsk_Object_o_log0_Step_0", CodeKind::ObjectEvent, nullptr, EventLog_Handler, nullptr},
};
NameSlot* g_noSlots[] = {nullptr};
CodeLinkTable g_link{nullptr, 0, 0, 4, 1, g_noSlots, g_noSlots, g_codeTable, &g_StackTraceHead};

// The event maps the gestures hand over, as "key=value" texts per event;
// system events (the audio status posted at start-up) are not gestures.
std::vector<std::string> g_maps;
// The GUI position ("guiposX", "guiposY") of each gesture's map.
std::vector<std::pair<double, double>> g_guiPositions;
int32_t RecordMap(const void* raw) {
    const auto& map = *static_cast<const AsyncEventMap*>(raw);
    if (AsyncEventMap_Find(map, "event_type") != nullptr) return -1;
    const AsyncEventEntry* guiX = AsyncEventMap_Find(map, "guiposX");
    const AsyncEventEntry* guiY = AsyncEventMap_Find(map, "guiposY");
    if (guiX != nullptr && guiY != nullptr) g_guiPositions.emplace_back(guiX->real, guiY->real);
    std::string text;
    for (const char* key : {"tapcount", "isflick", "relativescale"})
        if (const AsyncEventEntry* e = AsyncEventMap_Find(map, key)) text += std::string(key) + "=" + std::to_string(int(e->real));
    g_maps.push_back(text);
    return -1;
}

// Object 0 handles every gesture event under the finger;
// object 1 the global tap.
EventLogGameDesc Game() {
    EventLogGameDesc desc;
    EventLogObject finger;
    for (int32_t subtype = 0; subtype <= 12; ++subtype) finger.events.push_back({EVENT_GESTURE, subtype});
    EventLogObject global;
    global.events.push_back({EVENT_GESTURE, 64});
    desc.objects = {finger, global};
    desc.rooms = {{{0, 1}}};
    desc.roomOrder = {0};
    return desc;
}

class GestureTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        Code_SetLinkSource(&g_link);
        const std::vector<uint8_t> bytes = EventLog_GameFile(Game());
        WriteFile("game.win", std::string(bytes.begin(), bytes.end()));
        ProcessState& state = Process_State();
        state.commandLine = "vantor -headless -game " + Dir() + "/game.win";
        Runner_ParseCommandLine(state.commandLine.c_str());
        state.gameFilePath = Dir() + "/game.win";
        ASSERT_TRUE(Runner_Init());
        m_started = true;
        Runner_StartUp();
        ASSERT_TRUE(state.running);
        ViewMappingState& sizes = View_MappingState();
        sizes.winW = sizes.dispW = sizes.appW = 640;
        sizes.winH = sizes.dispH = sizes.appH = 360;
        // A 200 x 200 box on object 0 around the room's origin.
        const int32_t box = SpriteFixture_Add({.name = "spr_box", .width = 200, .height = 200, .collisionKind = 0});
        CInstance* instance = Object_GetByIndex(0)->m_instances.first->instance;
        Instance_SetSpriteIndex(instance, box);
        Instance_SetPosition(instance, 0, 0);
        m_maps.emplace();
        g_maps.clear();
        g_guiPositions.clear();
        Step();
        EventLog().clear();
    }
    void TearDown() override {
        m_maps.reset();
        if (m_started) {
            Run_EndGame();
            Runner_PreShutDown();
            Runner_ShutDown();
            Run_FreeRunState();
        }
        Assets_ResetState();
        Room_ResetState();
        EventLog_Reset();
        Code_SetLinkSource(nullptr);
        Host_ResetState();
        Core_ResetState();
        Host_SetProvider(nullptr);
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        TempDirTest::TearDown();
    }
    // One frame 1/60 s after the last.
    void Step(int64_t us = 16667) {
        m_clock.Advance(us);
        Run_FrameStep();
    }
    void Touch(int32_t x, int32_t y) {
        IO_OnMouseMove(x, y);
        IO_OnMouseButtonDown(1, x, y);
    }
    void Lift(int32_t x, int32_t y) {
        IO_OnMouseMove(x, y);
        IO_OnMouseButtonUp(1, x, y);
    }
    static std::vector<std::string> Gestures() {
        std::vector<std::string> out;
        for (const std::string& e : EventLog())
            if (e.find("event 13") != std::string::npos) out.push_back(e);
        EventLog().clear();
        return out;
    }

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
    bool m_started = false;
    // The gestures' maps are recorded (and none is made).
    struct GestureMaps final : CEngineDsProviderForward {
        GestureMaps() : scope(DS_SetProvider, this) {}
        int32_t MapFromAsyncEvent(const void* raw) override { return RecordMap(raw); }
        ProviderScope<IDataStructureProvider> scope;
    };
    std::optional<GestureMaps> m_maps;
    ConsoleCapture m_release{ReleaseConsole};
    ConsoleCapture m_debug{DebugConsole};
};

TEST_F(GestureTest, AQuickTouchIsOneTapAtTheRelease) {
    Touch(50, 50);
    Step();
    EXPECT_TRUE(Gestures().empty());
    Lift(50, 50);
    Step();
    EXPECT_EQ(Gestures(), (std::vector<std::string>{"event 13 0", "obj1 event 13 64"}));
    EXPECT_EQ(g_maps, std::vector<std::string>{"tapcount=1"});
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_TRUE(Gestures().empty());
    EXPECT_EQ(Gesture_ActiveCount(), 0);
}

TEST_F(GestureTest, TwoQuickTapsCountUpAndGiveADoubleTap) {
    Touch(50, 50);
    Step();
    Lift(50, 50);
    Step();
    Touch(51, 50);
    Step();
    Lift(51, 50);
    Step();
    EXPECT_EQ(Gestures(), (std::vector<std::string>{"event 13 0", "obj1 event 13 64", "event 13 0",
                                                     "obj1 event 13 64", "event 13 1"}));
    EXPECT_EQ(g_maps, (std::vector<std::string>{"tapcount=1", "tapcount=2", ""}));
}

TEST_F(GestureTest, HoldingStillStartsADragAndAFastReleaseIsAFlick) {
    Touch(50, 50);
    Step();
    Step(200000);  // longer than the drag time
    EXPECT_EQ(Gestures(), std::vector<std::string>{"event 13 2"});
    IO_OnMouseMove(60, 50);
    Step();
    EXPECT_EQ(Gestures(), std::vector<std::string>{"event 13 3"});
    IO_OnMouseMove(160, 50);  // 100 pixels in a frame: far faster than 2 inches a second
    Step();
    Lift(160, 50);
    Step();
    EXPECT_EQ(Gestures(), (std::vector<std::string>{"event 13 3", "event 13 4", "event 13 5"}));
    EXPECT_EQ(g_maps.back(), "");
    EXPECT_EQ(g_maps[g_maps.size() - 2], "isflick=1");
}

TEST_F(GestureTest, DistancesAreInInchesOfTheDisplaysDensity) {
    // 15 pixels: past the drag distance (0.1 inch) at 96 dots per inch, far
    // below it on a display of 960.
    const struct {
        float dpi;  // 0: no window layer
        std::vector<std::string> gestures;
    } cases[] = {{0, {"event 13 2"}}, {960, {}}};
    for (const auto& c : cases) {
        if (c.dpi > 0) {
            auto system = std::make_unique<CRecordingWindowSystem>();
            system->SetDisplays({WindowRect{0, 0, 1920, 1080}}, 60);
            system->SetDisplayDpi(c.dpi, c.dpi);
            WindowSystem_Set(std::move(system));
        }
        EXPECT_EQ(Display_GetDPIX(), c.dpi > 0 ? c.dpi : 96.0) << c.dpi;
        Touch(50, 50);
        Step();
        IO_OnMouseMove(65, 50);
        Step(1000);
        EXPECT_EQ(Gestures(), c.gestures) << c.dpi;
        Lift(65, 50);
        for (int i = 0; i < 30; ++i) Step();
        Gestures();
        WindowSystem_Set(nullptr);
    }
}

// A GUI layer of half the window's size: the mouse, a tap's GUI position and
// a virtual key placed in GUI coordinates all see window points halved and
// (for the mouse builtins) rounded down.
TEST_F(GestureTest, WindowPointsMapThroughTheGuiSize) {
    // The window size and GUI settings go back as they were, whatever happens.
    struct Restore {
        GraphicsDisplay display = GR_Display();
        GuiSizeState gui = GUI_State();
        ~Restore() {
            GR_Display() = display;
            GUI_State() = gui;
        }
    } restore;
    GR_Display().windowWidth = 640;
    GR_Display().windowHeight = 360;
    CallBuiltinByName("display_set_gui_size", {CValue(320.0), CValue(180.0)});
    const double key = CallBuiltinByName("virtual_key_add", {CValue(100.0), CValue(60.0), CValue(20.0),
                                                             CValue(20.0), CValue(65.0)}).raw()->real;

    Touch(223, 149);
    IO_SnapshotTouches();  // as the main loop does before each frame
    Step();
    EXPECT_EQ(CallBuiltinByName("device_mouse_x_to_gui", {CValue(0.0)}).raw()->real, 111.0);
    EXPECT_EQ(CallBuiltinByName("device_mouse_y_to_gui", {CValue(0.0)}).raw()->real, 74.0);
    EXPECT_TRUE(IO_Frame().keyPressed[65]) << "the touch lies on the key at GUI (111.5, 74.5)";
    Lift(223, 149);
    Step();
    ASSERT_EQ(g_maps, std::vector<std::string>{"tapcount=1"});
    ASSERT_EQ(g_guiPositions.size(), 1u);
    EXPECT_DOUBLE_EQ(g_guiPositions[0].first, 111.5);
    EXPECT_DOUBLE_EQ(g_guiPositions[0].second, 74.5);

    CallBuiltinByName("virtual_key_delete", {CValue(key)});
}

// Mouse device 0 holds still while contact 1 moves towards it: a pinch
// starts around the midpoint, closes in, and ends when a finger lifts.
TEST_F(GestureTest, AFingerMovingTowardsAnotherIsAPinch) {
    Touch(100, 100);
    IO_OnPointerDown(7, 300, 100);
    Step();
    IO_OnPointerUpdate(7, 280, 100);
    Step();
    IO_OnPointerUpdate(7, 260, 100);  // the pinch starts in this frame
    Step();
    IO_OnPointerUpdate(7, 240, 100);
    Step();
    IO_OnPointerUp(7, 240, 100);
    Step();
    std::vector<std::string> pinch;
    for (const std::string& e : Gestures())
        if (e >= "event 13 6" && e.size() == std::string("event 13 6").size()) pinch.push_back(e);
    EXPECT_EQ(pinch, (std::vector<std::string>{"event 13 6", "event 13 7", "event 13 9"}));
    bool closedIn = false;
    for (const std::string& m : g_maps) closedIn = closedIn || (m.rfind("relativescale=0", 0) == 0);
    EXPECT_TRUE(closedIn);  // 140 / 160 pixels apart: a scale below 1
}

// Contact 1 circles the still mouse finger: after the rotate time of
// history a rotation starts, turns while the angle changes and ends on lift.
TEST_F(GestureTest, AFingerCirclingAnotherIsARotation) {
    Touch(100, 100);
    auto at = [](int step, int32_t* x, int32_t* y) {
        const double a = step * 2.0 * 3.14159265358979323846 / 180.0;
        *x = 100 + static_cast<int32_t>(std::lround(80 * std::cos(a)));
        *y = 100 + static_cast<int32_t>(std::lround(80 * std::sin(a)));
    };
    int32_t x = 0, y = 0;
    at(0, &x, &y);
    IO_OnPointerDown(7, x, y);
    Step();
    for (int step = 1; step <= 16; ++step) {
        at(step, &x, &y);
        IO_OnPointerUpdate(7, x, y);
        Step();
    }
    IO_OnPointerUp(7, x, y);
    Step();
    std::vector<std::string> rotation;
    for (const std::string& e : Gestures())
        if (e == "event 13 10" || e == "event 13 11" || e == "event 13 12") rotation.push_back(e);
    ASSERT_GE(rotation.size(), 3u);
    EXPECT_EQ(rotation.front(), "event 13 10");
    EXPECT_EQ(rotation[1], "event 13 11");
    EXPECT_EQ(rotation.back(), "event 13 12");
}

}  // namespace
