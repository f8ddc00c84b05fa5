// Gamepad records and the pad back ends: thresholds, dead zones and input
// codes of a record; then real devices through SDL virtual joysticks (no
// hardware), connected and disconnected through device-change messages, read
// through the gamepad builtins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/datafile/general_settings.h"
#include "engine/file/file_state.h"
#include "engine/input/gamepad.h"
#include "engine/input/gamepad_mapping.h"
#include "engine/file/async_request.h"
#include "platform/gamepad/pad_system.h"
#include "tests/input/input_fixture.h"

namespace {

// Exercises pad state at two levels: CGamepad records fed reading arrays directly through Update,
// and slots that a device scan fills and the tests read through builtins called by name.
// Connections and losses show up as queued async events, which DispatchEvents turns into plain
// PadEvent values. The device tests attach a virtual device, send a device-change message to get
// it a slot, set its inputs, then run a frame before reading. Slot table, mapping list, usage
// flags and event queue are shared, so tests reset or restore what they change.
struct PadEvent {
    int32_t subtype;
    std::string type;
    double pad;
};

// Dispatching empties the queue, so a second call returns only what was posted since the first. A
// map without one of the keys gives an empty type or pad -1, which fails a comparison and cannot
// pass for slot 0.
std::vector<PadEvent> DispatchEvents() {
    std::vector<PadEvent> events;
    Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) {
        const AsyncEventEntry* type = AsyncEventMap_Find(map, "event_type");
        const AsyncEventEntry* pad = AsyncEventMap_Find(map, "pad_index");
        events.push_back({subtype, type != nullptr ? type->text : "", pad != nullptr ? pad->real : -1});
    });
    return events;
}

// What lies beyond the dead zone is stretched back to the full range with its sign kept: dead zone
// 0.25 and raw 0.625 give (0.625 - 0.25) / 0.75 = 0.5. A reading exactly on the edge is 0. At dead
// zone 1 that divisor would be zero, yet full deflection must still read 1 or -1 and 0.9 must read
// 0.
TEST(GamepadRecordTest, DeadZoneScalesWhatIsLeft) {
    struct Case {
        float deadZone, raw, want;
    };
    const Case cases[] = {
        {0.25f, 0.25f, 0.0f}, {0.25f, 0.625f, 0.5f}, {0.25f, -1.0f, -1.0f}, {0.25f, 0.1f, 0.0f},
        {1.0f, 1.0f, 1.0f},   {1.0f, -1.0f, -1.0f},  {1.0f, 0.9f, 0.0f},    {0.0f, -0.3f, -0.3f},
    };
    CGamepad pad(2, 1);
    for (const Case& c : cases) {
        pad.m_axisDeadZone = c.deadZone;
        // Only the axis matters here; Update has to accept a null button array.
        pad.Update(nullptr, &c.raw);
        EXPECT_FLOAT_EQ(pad.AxisValue(0), c.want) << c.deadZone << " " << c.raw;
        EXPECT_FLOAT_EQ(pad.AxisValue(0 | GAMEPAD_CODE_NEGATE), -c.want);
    }
    // -1 has all bits set, the flag bits included, and must still read 0 and not as a flagged
    // axis; 5 is simply past the single axis.
    EXPECT_EQ(pad.AxisValue(-1), 0.0f);
    EXPECT_EQ(pad.AxisValue(5), 0.0f);
    File_ResetState();
}

// The threshold is inclusive: 0.49 is up and 0.5 is down. Pressed and released compare the last
// two Update calls, so each lasts for one Update.
TEST(GamepadRecordTest, ButtonsAtTheThresholdAndAxisHalvesAsButtons) {
    CGamepad pad(2, 1);
    const float below[] = {0.49f, 0}, at[] = {0.5f, 0};
    const float axis[] = {-0.8f};
    pad.Update(below, axis);
    EXPECT_FALSE(pad.ButtonDown(0));
    pad.Update(at, axis);
    EXPECT_TRUE(pad.ButtonDown(0));
    EXPECT_TRUE(pad.ButtonPressed(0));
    // The same reading again: the button stays down, but the pressed edge is gone.
    pad.Update(at, axis);
    EXPECT_FALSE(pad.ButtonPressed(0));
    pad.Update(below, axis);
    EXPECT_TRUE(pad.ButtonReleased(0));
    // The negative half of axis 0 read as a button, and the axis read through a button.
    const int32_t negativeHalf = GAMEPAD_CODE_OTHER_KIND | GAMEPAD_CODE_NEGATIVE_HALF;
    EXPECT_TRUE(pad.ButtonDown(negativeHalf));
    // With the axis at -0.8 the negative half gives its magnitude, 0.8, which is over the
    // threshold; the same code without the half flag reads the positive half, which is at 0.
    EXPECT_FLOAT_EQ(pad.ButtonValue(negativeHalf), 0.8f);
    EXPECT_FLOAT_EQ(pad.ButtonValue(GAMEPAD_CODE_OTHER_KIND), 0.0f);
    // The button's analogue value comes through as it is, 0.49 from the last Update, although that
    // is too low to count as down.
    EXPECT_FLOAT_EQ(pad.AxisValue(GAMEPAD_CODE_OTHER_KIND | 0), 0.49f);
    // The record has two buttons and one axis, so 2 is the first button index out of range and the
    // flagged 7 names an axis it does not have.
    for (int32_t bad : {-1, 2, 99, GAMEPAD_CODE_OTHER_KIND | 7}) {
        EXPECT_FALSE(pad.ButtonDown(bad)) << bad;
        EXPECT_EQ(pad.ButtonValue(bad), 0.0f) << bad;
    }
    File_ResetState();
}

TEST(GamepadRecordTest, DisconnectingPostsLostOnceAndReadsZero) {
    File_ResetState();
    Gamepad_SetCount(2);
    auto* pad = new CGamepad(1, 1);
    // The pad goes into its slot before it connects, because the events carry the slot number.
    // Slot 1 is used so that a default of 0 could not pass. The test never deletes the pad itself;
    // it ends by freeing the table.
    Gamepad_SetSlot(1, pad);
    pad->SetConnected(true);
    const float one = 1.0f;
    // Button and axis are held at full value when the pad goes away, so the zero readings below
    // come from the disconnection. Losing the pad must not count as a button release either.
    pad->Update(&one, &one);
    EXPECT_EQ(pad->ButtonCount(), 1);
    pad->SetConnected(false);
    // The repeat changes nothing and must post nothing, which keeps the total at two events.
    pad->SetConnected(false);
    EXPECT_EQ(pad->ButtonCount(), 0);
    EXPECT_FALSE(pad->ButtonDown(0));
    EXPECT_FALSE(pad->ButtonReleased(0));
    EXPECT_EQ(pad->AxisValue(0), 0.0f);
    const std::vector<PadEvent> events = DispatchEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, "gamepad discovered");
    EXPECT_EQ(events[1].type, "gamepad lost");
    EXPECT_EQ(events[1].pad, 1);
    EXPECT_EQ(events[1].subtype, 75);
    Gamepad_FreeTable();
}

// SDL virtual devices on the dummy video driver, reached through the frame.
class GamepadDeviceTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // Input is shut down first and started again at the end, once the file state is reset and
        // the builtins are registered in an emptied function table.
        IO_End();
        File_ResetState();
        Function_FreeTable();
        Gamepad_RegisterBuiltins();
        Input_RegisterInteractionBuiltins();
        ASSERT_TRUE(Gamepad_XInputLoaded());
        IO_Init();
        IO_Update();
    }
    void TearDown() override {
        // Virtual devices belong to the pad system and not to the fixture; one left attached could
        // be found by the next test's scan.
        for (int32_t id : m_attached) PadSystem_DetachVirtual(id);
        File_ResetState();
        InputTest::TearDown();
    }
    // The returned id addresses the device in the PadSystem calls; it is not the slot number the
    // builtins take. The check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    int32_t Attach(bool controller, int32_t axes = 0, int32_t buttons = 0, int32_t hats = 0) {
        const int32_t id = PadSystem_AttachVirtual(controller, axes, buttons, hats);
        EXPECT_GE(id, 0);
        m_attached.push_back(id);
        return id;
    }
    void Detach(int32_t id) {
        PadSystem_DetachVirtual(id);
        // Forgotten here so that TearDown does not detach the same id twice.
        std::erase(m_attached, id);
    }
    // Attaching or detaching alone leaves the slots as they were; the scan follows from this
    // message.
    void DeviceChange() { Frame({Msg(WindowEventKind::DeviceChange)}); }
    std::vector<int32_t> m_attached;
};

TEST_F(GamepadDeviceTest, ControllerTakesAControllerSlot) {
    EXPECT_EQ(Call("gamepad_is_supported"), 1);
    // Slots 0 to 3 are for controllers and raw joysticks start at 4.
    EXPECT_EQ(Call("gamepad_get_device_count"), 12);
    const int32_t id = Attach(true);
    DeviceChange();
    const std::vector<PadEvent> events = DispatchEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, "gamepad discovered");
    EXPECT_EQ(events[0].pad, 0);
    EXPECT_EQ(Call("gamepad_is_connected", {0}), 1);
    EXPECT_EQ(Call("gamepad_is_connected", {4}), 0);  // never also a raw slot
    EXPECT_EQ(CallText("gamepad_get_description", {0}), "XInput STANDARD GAMEPAD");
    EXPECT_EQ(Call("gamepad_button_count", {0}), 16);
    EXPECT_EQ(Call("gamepad_axis_count", {0}), 4);

    PadSystem_SetVirtualButton(id, 0, true);      // A: face button 1
    PadSystem_SetVirtualAxis(id, 1, 32767);       // left stick pushed down
    PadSystem_SetVirtualAxis(id, 4, 32767);       // left trigger
    Frame();
    EXPECT_EQ(Call("gamepad_button_check", {0, 32769}), 1);
    EXPECT_EQ(Call("gamepad_button_check_pressed", {0, 32769}), 1);
    EXPECT_EQ(Call("gamepad_button_check", {0, 12}), 1);  // the raw code of A
    // In a controller slot 32786 maps to axis 1 with the negate flag, in a raw slot to plain axis
    // 1 (see GamepadMapTest). Both give a stick pushed down as positive.
    EXPECT_GT(Call("gamepad_axis_value", {0, 32786}), 0.99);
    EXPECT_GT(Call("gamepad_button_value", {0, 32775}), 0.99);
    Frame();
    EXPECT_EQ(Call("gamepad_button_check_pressed", {0, 32769}), 0);
    PadSystem_SetVirtualButton(id, 0, false);
    Frame();
    EXPECT_EQ(Call("gamepad_button_check_released", {0, 32769}), 1);

    Detach(id);
    DeviceChange();
    const std::vector<PadEvent> lost = DispatchEvents();
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].type, "gamepad lost");
    EXPECT_EQ(lost[0].pad, 0);
    EXPECT_EQ(Call("gamepad_is_connected", {0}), 0);
    EXPECT_EQ(Call("gamepad_button_count", {0}), 0);
}

TEST_F(GamepadDeviceTest, ControllerSlotsNeedTheUsageFlag) {
    // Bit 2 of the data file's usage flags clear: no controller slot is probed or read.
    const uint64_t flags = GeneralInfo_State().featureFlags;
    struct Restore {
        uint64_t flags;
        // The flags are global, so they go back to their old value however the test body is left.
        ~Restore() { GeneralInfo_State().featureFlags = flags; }
    } restore{flags};
    GeneralInfo_State().featureFlags = flags & ~uint64_t{4};
    const int32_t id = Attach(true);
    DeviceChange();
    EXPECT_TRUE(DispatchEvents().empty());
    EXPECT_EQ(Call("gamepad_is_connected", {0}), 0);
    // Set again: the next scan finds it; clear once more: its slot is no longer read.
    GeneralInfo_State().featureFlags = flags | 4;
    // The device is still attached from before; a new change message is enough for the scan to
    // pick it up.
    DeviceChange();
    EXPECT_EQ(DispatchEvents().size(), 1u);
    EXPECT_EQ(Call("gamepad_is_connected", {0}), 1);
    GeneralInfo_State().featureFlags = flags & ~uint64_t{4};
    PadSystem_SetVirtualButton(id, 0, true);
    Frame();
    EXPECT_EQ(Call("gamepad_button_check", {0, 32769}), 0);
}

TEST_F(GamepadDeviceTest, RawJoystickTakesARawSlotAndFollowsItsMapping) {
    const int32_t id = Attach(false, 2, 4, 1);
    DeviceChange();
    ASSERT_EQ(Call("gamepad_is_connected", {4}), 1);
    EXPECT_EQ(CallText("gamepad_get_guid", {4}).size(), 32u);
    EXPECT_EQ(CallText("gamepad_get_description", {4}), "Virtual Joystick");
    EXPECT_EQ(CallText("gamepad_get_mapping", {4}), "no mapping");
    EXPECT_EQ(Call("gamepad_button_count", {4}), 4);
    EXPECT_EQ(Call("gamepad_hat_count", {4}), 1);

    PadSystem_SetVirtualButton(id, 2, true);
    // Hat directions are bits, up 1 and right 2, and an unmapped hat reads back as their sum, 3.
    PadSystem_SetVirtualHat(id, 0, 1 | 2);
    PadSystem_SetVirtualAxis(id, 1, -32767);
    Frame();
    EXPECT_EQ(Call("gamepad_button_check", {4, 2}), 1);
    EXPECT_EQ(Call("gamepad_button_check", {4, 32771}), 1);  // face button 3 is raw button 2 unmapped
    EXPECT_EQ(Call("gamepad_hat_value", {4, 0}), 3);
    EXPECT_LT(Call("gamepad_axis_value", {4, 32786}), -0.99);

    // The inputs set above stay held, so the mapping only reroutes them: raw button 2 becomes a,
    // axis 1 becomes left x, and bit 1 of hat 0 becomes d-pad up.
    Call("gamepad_test_mapping", {4, "g,Mapped,a:b2,leftx:a1,dpup:h0.1"});
    // The text is rebuilt from the parsed mapping, not echoed: the platform is added, and dpup
    // comes before leftx although it was given after it.
    EXPECT_EQ(CallText("gamepad_get_mapping", {4}), "g,Mapped,platform:linux,a:b2,dpup:h0.1,leftx:a1,");
    Frame();
    EXPECT_EQ(Call("gamepad_button_check", {4, 32769}), 1);  // a
    EXPECT_EQ(Call("gamepad_button_check", {4, 32781}), 1);  // d-pad up from the hat
    EXPECT_LT(Call("gamepad_axis_value", {4, 32785}), -0.99);
    // The 17 mapped buttons come first, then the raw ones that no mapping entry uses: 4 less b2
    // leaves 3, so 20.
    EXPECT_EQ(Call("gamepad_button_count", {4}), 17 + 3);   // raw buttons 0, 1, 3 follow
    Call("gamepad_remove_mapping", {4});
    EXPECT_EQ(CallText("gamepad_get_mapping", {4}), "no mapping");

    Detach(id);
    DeviceChange();
    EXPECT_EQ(Call("gamepad_is_connected", {4}), 0);
    // The freed record goes back on top: the next device takes slot 4 again.
    Attach(false, 1, 1, 0);
    DeviceChange();
    EXPECT_EQ(Call("gamepad_is_connected", {4}), 1);
}

// Registering the builtins again (another data file loaded) keeps the
// mapping list as it is: no mapping twice, and the mapping a connected pad
// found stays where the pad points.
TEST_F(GamepadDeviceTest, RegisteringAgainKeepsTheMappingListPadsPointInto) {
    // This first device only serves to learn the guid. The second has the same shape and so the
    // same guid, and it must connect after the mapping is listed in order to find it.
    const int32_t first = Attach(false, 2, 4, 1);
    DeviceChange();
    const std::string guid = CallText("gamepad_get_guid", {4});
    Detach(first);
    DeviceChange();
    Call("gamepad_add_hardware_mapping_from_string", {(guid + ",Listed,a:b2").c_str()});
    Attach(false, 2, 4, 1);
    DeviceChange();
    const std::string mapping = CallText("gamepad_get_mapping", {4});
    ASSERT_EQ(mapping.rfind(guid + ",Listed,", 0), 0u) << mapping;
    const size_t count = GamepadMapping_Count();
    const std::string list = GamepadMapping_ListText();
    Gamepad_RegisterBuiltins();
    Gamepad_RegisterBuiltins();
    EXPECT_EQ(GamepadMapping_Count(), count);
    EXPECT_TRUE(GamepadMapping_ListText() == list) << "the list text changed";
    EXPECT_EQ(CallText("gamepad_get_mapping", {4}), mapping);
}

// Parsing the database text gives the reference list; registering the builtins on an emptied list
// must give the same text. The second round checks that a repeated load does not depend on the
// list being built for the first time.
TEST_F(GamepadDeviceTest, EveryLoadListsTheDeviceDatabaseAsParsingItWould) {
    std::vector<std::string> lines;
    PadSystem_BuiltinMappings(&lines);
    ASSERT_FALSE(lines.empty());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    GamepadMapping_FreeAll();
    GamepadMapping_ParseText(text.c_str(), text.size());
    const std::string parsed = GamepadMapping_ListText();
    for (int load = 0; load < 2; ++load) {
        GamepadMapping_FreeAll();
        Gamepad_RegisterBuiltins();
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole databases.
        EXPECT_TRUE(GamepadMapping_ListText() == parsed) << "load " << load;
    }
}

TEST_F(GamepadDeviceTest, BadSlotsAndRangeChecks) {
    EXPECT_EQ(CallText("gamepad_get_guid", {99}), "device index out of range");
    EXPECT_EQ(CallText("gamepad_get_mapping", {-1}), "device index out of range");
    EXPECT_EQ(CallText("gamepad_get_description", {99}), "");
    EXPECT_EQ(Call("gamepad_is_connected", {99}), 0);
    EXPECT_EQ(Call("gamepad_button_check", {99, 32769}), 0);
    // No pad is connected in slot 0; its settings can be written and read all the same.
    Call("gamepad_set_axis_deadzone", {0, 0.3});
    EXPECT_FLOAT_EQ(static_cast<float>(Call("gamepad_get_axis_deadzone", {0})), 0.3f);
    EXPECT_EQ(ReportOf([] { Call("gamepad_set_axis_deadzone", {0, 1.5}); }),
              "Axis dead zone is outside the accepted range");
    // The rejected 1.5 has left the earlier 0.3 in place.
    EXPECT_FLOAT_EQ(static_cast<float>(Call("gamepad_get_axis_deadzone", {0})), 0.3f);
    EXPECT_EQ(ReportOf([] { Call("gamepad_set_button_threshold", {0, -0.1}); }),
              "Button threshold is outside the accepted range");
    // A valid but empty slot answers "none", unlike the range text for slot 99.
    EXPECT_EQ(CallText("gamepad_get_guid", {0}), "none");
    ConsoleCapture release(ReleaseConsole);
    Call("gamepad_add_hardware_mapping_from_string", {"just one field"});
    EXPECT_EQ(release.Text(), "Unable to parse mapping string - just one field\n");
    Call("gamepad_add_hardware_mapping_from_string", {"abc,Added,b:b1"});
    const std::string list = CallText("gamepad_get_hardware_mappings");
    // A mapping added by hand goes to the front of the list, so it is the first line.
    EXPECT_EQ(list.substr(0, list.find('\n')), "abc,Added,platform:linux,b:b1,");
    EXPECT_EQ(CallBuiltinByName("gamepad_set_option", {0, "rumble", 1}).raw()->kind, VALUE_BOOL);
}

// Codes below the constants pass through unchanged, as 7 does. In a raw slot the button constants
// count up from 32769, so 32784 gives 15, while a controller slot looks up its own layout, 32769
// giving 12. An unknown 40000 becomes 0 in a controller slot but stays 40000 in a raw one.
TEST(GamepadMapTest, EngineConstantsPerSlotKind) {
    EXPECT_EQ(Gamepad_MapButton(0, 32769), 12);
    EXPECT_EQ(Gamepad_MapButton(0, 32777), 5);
    EXPECT_EQ(Gamepad_MapButton(0, 40000), 0);
    EXPECT_EQ(Gamepad_MapButton(4, 32769), 0);
    EXPECT_EQ(Gamepad_MapButton(4, 32784), 15);
    EXPECT_EQ(Gamepad_MapButton(4, 40000), 40000);
    EXPECT_EQ(Gamepad_MapButton(0, 7), 7);
    EXPECT_EQ(Gamepad_MapAxis(0, 32786), 1 | GAMEPAD_CODE_NEGATE);
    EXPECT_EQ(Gamepad_MapAxis(0, 32788), 3 | GAMEPAD_CODE_NEGATE);
    EXPECT_EQ(Gamepad_MapAxis(0, 32790), 0);
    EXPECT_EQ(Gamepad_MapAxis(5, 32786), 1);
}

}  // namespace
