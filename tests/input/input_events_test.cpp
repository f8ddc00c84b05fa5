// Input events through the real frame step: the keyboard, key press and key
// release events (no key, any key, each key), the mouse events under the
// cursor, mouse enter and leave, the global button events and the wheel, in
// the order of the passes, on a writer-made game whose objects log them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/core/core_state.h"
#include "engine/datafile/host_provider.h"
#include "engine/code/link_record.h"
#include "engine/code/stack_trace.h"
#include "engine/core/frame_settings.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/core/console.h"
#include "engine/host/command_line.h"
#include "engine/host/frame_step.h"
#include "engine/host/host_state.h"
#include "engine/host/startup.h"
#include "engine/input/input_events.h"
#include "engine/input/io_messages.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room_state.h"
#include "engine/room/view_mapping.h"
#include "platform/gamepad/pad_system.h"
#include "tests/support/event_log_game.h"
#include "tests/support/host_fixture.h"
#include "tests/support/sprite_fixture.h"

namespace {

CodeTableEntry g_codeTable[] = {
    {"tsk_Object_o_log0_Step_0", CodeKind::ObjectEvent, nullptr, EventLog_Handler, nullptr},
};
NameSlot* g_noSlots[] = {nullptr};
CodeLinkTable g_link{nullptr, 0, 0, 4, 1, g_noSlots, g_noSlots, g_codeTable, &g_StackTraceHead};

constexpr int32_t kA = 'A';

// Object 0 takes the keyboard events (keys 0, 1, A and 5), object 1 the mouse
// and legacy joystick events; the room holds one of each.
EventLogGameDesc Game() {
    EventLogGameDesc desc;
    EventLogObject keys;
    for (int32_t type : {EVENT_KEYBOARD, EVENT_KEYPRESS, EVENT_KEYRELEASE})
        for (int32_t subtype : {0, 1, kA, 5}) keys.events.push_back({type, subtype});
    EventLogObject mouse;
    for (int32_t subtype : {0, 1, 3, 4, 7, 10, 11, 12, 13, 50, 51, 53, 54, 56, 60, 61})
        mouse.events.push_back({EVENT_MOUSE, subtype});
    // The legacy joystick events: directions and buttons 1 and 8 of both sticks.
    for (int32_t subtype : {16, 17, 18, 19, 21, 28, 31, 32, 33, 34, 36, 43})
        mouse.events.push_back({EVENT_MOUSE, subtype});
    desc.objects = {keys, mouse};
    desc.rooms = {{{0, 1}}};
    desc.roomOrder = {0};
    return desc;
}

using Messages = void (*)();

struct FrameCase {
    const char* name;
    Messages messages;
    std::vector<std::string> v2;      // the events with the data-version-2 flag
    std::vector<std::string> legacy;  // without it; empty: the same
};

class InputEventsTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        Reset();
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
        // Window, display and application surface of one size, so window
        // pixels map onto the room; a 40 x 40 box on the mouse object, placed
        // at the cursor's room position.
        ViewMappingState& sizes = View_MappingState();
        sizes.winW = sizes.dispW = sizes.appW = 640;
        sizes.winH = sizes.dispH = sizes.appH = 360;
        IO_OnMouseMove(100, 100);
        Run_FrameStep();
        m_box = SpriteFixture_Add({.name = "spr_box", .width = 40, .height = 40, .collisionKind = 0});
        CObjectInstanceNode* node = Object_GetByIndex(1)->m_instances.first;
        ASSERT_NE(node, nullptr);
        Instance_SetSpriteIndex(node->instance, m_box);
        Instance_SetPosition(node->instance, static_cast<float>(View_DeviceMouseX(0) - 20),
                             static_cast<float>(View_DeviceMouseY(0) - 20));
        EventLog().clear();
    }
    void TearDown() override {
        if (m_started) {
            Run_EndGame();
            Runner_PreShutDown();
            Runner_ShutDown();
            Run_FreeRunState();
        }
        Assets_ResetState();
        Room_ResetState();
        Reset();
        TempDirTest::TearDown();
    }
    static void Reset() {
        EventLog_Reset();
        Code_SetLinkSource(nullptr);
        Host_ResetState();
        Core_ResetState();
        Host_SetProvider(nullptr);
        Run_SetNewRoom(ROOM_CHANGE_NONE);
    }
    // The input events of the log.
    static std::vector<std::string> InputEvents() {
        std::vector<std::string> out;
        for (const std::string& e : EventLog())
            if (e.find("key") != std::string::npos || e.find("mouse") != std::string::npos) out.push_back(e);
        EventLog().clear();
        return out;
    }

    bool m_started = false;
    int32_t m_box = -1;
    ConsoleCapture m_release{ReleaseConsole};
    ConsoleCapture m_debug{DebugConsole};
};

// Each row: the messages before a frame and the events that frame runs.
// The cursor starts over the mouse object, which has not been tested yet.
TEST_F(InputEventsTest, EventsFollowTheFrameStateInPassOrder) {
    const FrameCase cases[] = {
        {"nothing happens: the no-key subtypes and mouse enter", [] {},
         {"keyboard 0", "key press 0", "key release 0", "obj1 mouse 3", "obj1 mouse 10"}, {}},
        {"a key goes down", [] { IO_OnKeyDown(kA, 0, false); },
         {"keyboard 65", "key press 65", "keyboard 1", "key press 1", "key release 0", "obj1 mouse 3"}, {}},
        {"the key is held", [] {}, {"keyboard 65", "keyboard 1", "key press 0", "key release 0", "obj1 mouse 3"}, {}},
        {"key up and left press",
         [] {
             IO_OnKeyUp(kA, 0);
             IO_OnMouseButtonDown(1, 100, 100);
         },
         {"key release 65", "keyboard 0", "key press 0", "key release 1", "obj1 mouse 4", "obj1 mouse 12",
          "obj1 mouse 53", "obj1 mouse 0", "obj1 mouse 50"},
         {"key release 65", "keyboard 0", "key press 0", "key release 1", "obj1 mouse 0", "obj1 mouse 50",
          "obj1 mouse 4", "obj1 mouse 12", "obj1 mouse 53"}},
        {"left release and the wheel",
         [] {
             IO_OnMouseButtonUp(1, 100, 100);
             IO_OnWheelUp();
         },
         {"keyboard 0", "key press 0", "key release 0", "obj1 mouse 3", "obj1 mouse 7", "obj1 mouse 13",
          "obj1 mouse 56", "obj1 mouse 60"},
         {}},
        {"keys below 8 raise nothing; the cursor leaves", [] {
             IO_OnKeyDown(5, 0, false);
             IO_OnMouseMove(600, 340);
         },
         {"keyboard 0", "key press 0", "key release 0", "obj1 mouse 11"}, {}},
        {"left and right pressed together away from the object",
         [] {
             IO_OnKeyUp(5, 0);
             IO_OnMouseButtonDown(1, 600, 340);
             IO_OnMouseButtonDown(2, 600, 340);
         },
         {"keyboard 0", "key press 0", "key release 0", "obj1 mouse 12", "obj1 mouse 53", "obj1 mouse 12",
          "obj1 mouse 54", "obj1 mouse 50", "obj1 mouse 51"},
         {"keyboard 0", "key press 0", "key release 0", "obj1 mouse 50", "obj1 mouse 51", "obj1 mouse 12",
          "obj1 mouse 53", "obj1 mouse 12", "obj1 mouse 54"}},
    };
    const bool version2 = Run_FrameSettings().version2;
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.messages();
        Run_FrameStep();
        EXPECT_EQ(InputEvents(), version2 || c.legacy.empty() ? c.v2 : c.legacy);
    }
}

// Two raw joysticks, the first two devices: their stick directions (beyond
// 20000 of 65535 from the middle) and buttons 1 to 8 raise the joystick
// subtypes after the keyboard pass and before the mouse pass.
TEST_F(InputEventsTest, LegacyJoysticksRaiseTheirDirectionAndButtonEvents) {
    ASSERT_TRUE(PadSystem_Started() || PadSystem_Start());
    const int32_t first = PadSystem_AttachVirtual(false, 2, 8, 0);
    const int32_t second = PadSystem_AttachVirtual(false, 2, 8, 0);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    Joystick_Detect();
    const struct {
        const char* name;
        void (*set)(int32_t first, int32_t second);
        std::vector<std::string> joystickEvents;
    } cases[] = {
        {"centred, nothing pressed", [](int32_t, int32_t) {}, {}},
        {"first: left, down, buttons 1 and 8; second: right, button 1",
         [](int32_t a, int32_t b) {
             PadSystem_SetVirtualAxis(a, 0, -32768);
             PadSystem_SetVirtualAxis(a, 1, 32767);
             PadSystem_SetVirtualButton(a, 0, true);
             PadSystem_SetVirtualButton(a, 7, true);
             PadSystem_SetVirtualAxis(b, 0, 32767);
             PadSystem_SetVirtualButton(b, 0, true);
         },
         {"obj1 mouse 16", "obj1 mouse 19", "obj1 mouse 21", "obj1 mouse 28", "obj1 mouse 32", "obj1 mouse 36"}},
        {"inside the dead band: up to 12768 from the middle",
         [](int32_t a, int32_t b) {
             PadSystem_SetVirtualAxis(a, 0, -12768);
             PadSystem_SetVirtualAxis(a, 1, 11231);
             PadSystem_SetVirtualButton(a, 0, false);
             PadSystem_SetVirtualButton(a, 7, false);
             PadSystem_SetVirtualAxis(b, 0, 0);
             PadSystem_SetVirtualAxis(b, 1, -32768);
             PadSystem_SetVirtualButton(b, 0, false);
         },
         {"obj1 mouse 33"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(first, second);
        Run_FrameStep();
        std::vector<std::string> events = InputEvents();
        // The keyboard pass's three no-key events come first, the mouse pass's after.
        ASSERT_GE(events.size(), 3u + c.joystickEvents.size());
        EXPECT_EQ(std::vector<std::string>(events.begin() + 3, events.begin() + 3 + c.joystickEvents.size()),
                  c.joystickEvents);
        EXPECT_EQ(events[0], "keyboard 0");
    }
    PadSystem_DetachVirtual(first);
    PadSystem_DetachVirtual(second);
}

}  // namespace
