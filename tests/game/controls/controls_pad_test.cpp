// Pads: the slot scan, the per-step pad state, the pad's part in the input
// globals, reconnection, the any-button and select queries, and rumble. A
// fake pad answers the engine's gamepad queries where exact axis values are
// needed; virtual pads stand for real devices where the engine's own scan
// and motors take part.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/input/gamepad.h"
#include "engine/input/gamepad_backend.h"
#include "engine/input/input_events.h"
#include "tests/game/controls/controls_fixture.h"

namespace {

// Button and axis states of one pad, answered in place of the engine's queries.
struct FakePad {
    // The first three sets hold button codes, the last one device numbers. Nothing derives one set
    // from another, so a test that means a real press must put the button into both held and
    // pressed.
    std::set<int32_t> held, pressed, released, connected{0};
    std::map<int32_t, double> axes;
    // The number of device slots reported, independent of how many devices are in connected.
    double devices = 12;
    // Argument 0 is the device and argument 1 the button. All connected devices share the same
    // button sets: with connected {0, 1, 2} and held {kStart}, devices 0, 1 and 2 each answer 1
    // and device 3 answers 0.
    CValue Down(const std::set<int32_t>& set, const CallSpy::Args& a) const {
        return connected.count(a.at(0).toInt()) && set.count(a.at(1).toInt()) ? 1 : 0;
    }
    // The answers capture this pad by pointer, not a copy of it. The pad must therefore outlive
    // the calls made under the spy, and a test can edit its sets between frames without calling
    // Answer again.
    void Answer(CallSpy& spy) const {
        spy.Answer("gamepad_button_check", [this](const CallSpy::Args& a) { return Down(held, a); });
        spy.Answer("gamepad_button_check_pressed", [this](const CallSpy::Args& a) { return Down(pressed, a); });
        spy.Answer("gamepad_button_check_released", [this](const CallSpy::Args& a) { return Down(released, a); });
        // Axis values ignore the device number and the connected set, and an axis that is not in
        // the map reads as 0, a stick at rest.
        spy.Answer("gamepad_axis_value", [this](const CallSpy::Args& a) {
            const auto it = axes.find(a.at(1).toInt());
            return CValue(it == axes.end() ? 0.0 : it->second);
        });
        spy.Answer("gamepad_is_connected",
                   [this](const CallSpy::Args& a) { return CValue(connected.count(a.at(0).toInt()) ? 1 : 0); });
        spy.Answer("gamepad_get_device_count", [this](const CallSpy::Args&) { return CValue(devices); });
        // The two setters are answered with an empty value, so a test can count these calls and
        // look at their arguments without a device behind them.
        spy.Answer("gamepad_set_axis_deadzone", [](const CallSpy::Args&) { return CValue(); });
        spy.Answer("gamepad_set_vibration", [](const CallSpy::Args&) { return CValue(); });
    }
};

// This list and the names in FakePad::Answer belong together: a query added to one needs adding to
// the other.
std::vector<const char*> PadQueries() {
    return {"gamepad_button_check", "gamepad_button_check_pressed", "gamepad_button_check_released",
            "gamepad_axis_value", "gamepad_is_connected", "gamepad_get_device_count", "gamepad_set_axis_deadzone",
            "gamepad_set_vibration"};
}

// Codes as the gamepad queries receive them in argument 1. The aim binding's 32775 has no name
// here and appears as a number in the tests.
constexpr int32_t kBottom = 32769, kRightFace = 32770, kLeftFace = 32771, kTop = 32772, kShoulderL = 32773;
constexpr int32_t kTriggerR = 32776, kSelect = 32777, kStart = 32778, kPadDown = 32782;
constexpr int32_t kLH = 32785, kLV = 32786, kRH = 32787, kRV = 32788;

class ControlsPadTest : public ControlsTest {
protected:
    // Puts the globals that steer the pad scripts into a known state: no stage, no inventory,
    // keyboard in use. Tests change only what they are about and compare against this start.
    void SetUp() override {
        ControlsTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // code below would go on with a game that failed to start.
        if (HasFatalFailure()) return;
        m_control = Room(rm::rm_stats);
        for (const char* name : {"pause", "inventory", "scorecap", "store_open", "conversation", "stage_camx",
                                 "stage_camy", "angle", "console", "switch_os", "xboxone", "stop", "autoAim",
                                 "mouseactive", "stage", "gpactive"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        // The stick tests are worked out from this value: 0.2 is the horizontal threshold, and 0.4
        // the vertical one while a stage is played.
        SetGlobal("deadzone", 0.2);
        SetGlobal("freeAim", 1);
        SetGlobal("control_dpad", 1);
        SetGlobal("player_move", 1);
        // Starts at 1, the keyboard, so that a later 2 shows that the pad took over.
        SetGlobal("control_input", 1);
    }
    // One read of device 0. The spy is local, so calls are not counted across samples; a test that
    // counts them keeps a spy of its own. State that the controller carries from step to step,
    // such as the d-pad's previous press, does survive between samples.
    void Sample(const FakePad& pad) {
        CallSpy spy(PadQueries());
        pad.Answer(spy);
        CallScriptAs(m_control, "scr_controls_gamepad", {0});
    }
    // A scan with the fake pad's devices; the slots as numbers.
    std::vector<double> Scan(const FakePad& pad) {
        CallSpy spy(PadQueries());
        pad.Answer(spy);
        CallScriptAs(m_control, "scr_controls_init");
        std::vector<double> slots;
        for (int k = 0; k < 4; ++k) slots.push_back(At(m_control, "gp_s", k));
        return slots;
    }
    // Overwrites the leading entries and stores the array back into the controller. Entries beyond
    // the list keep their old value, which is why the tests pass all four. The value 9 marks an
    // empty slot.
    void Slots(std::initializer_list<double> slots) {
        CValue s = InstanceValue(m_control, "gp_s");
        int k = 0;
        for (double v : slots) s[k++] = v;
        SetInstanceValue(m_control, "gp_s", s);
    }
    // Entry 0 because Sample reads device 0; the controller's pad arrays are indexed by device
    // number.
    double Pad(const char* name) { return At(m_control, name, 0); }
    ZMObjectBase* m_control = nullptr;
};

TEST_F(ControlsPadTest, TheScanSkipsTheLastDeviceSlot) {
    struct Case {
        double devices;
        std::set<int32_t> connected;
        std::vector<double> slots;
        double count, gp;
    };
    // With 4 devices the last slot is 3, so of {1, 3} only 1 is taken. With 8 devices, {0, 1, 2,
    // 4, 5} fills the four places with 0, 1, 2 and 4, and 5 finds no room. With 12 devices, a pad
    // in slot 11 alone counts as no pad.
    const Case cases[] = {
        {4, {1, 3}, {1, 9, 9, 9}, 1, 1},
        {8, {0, 1, 2, 4, 5}, {0, 1, 2, 4}, 4, 1},
        {12, {}, {9, 9, 9, 9}, 0, 0},
        {12, {11}, {9, 9, 9, 9}, 0, 0},
    };
    for (const Case& c : cases) {
        FakePad pad;
        pad.devices = c.devices;
        pad.connected = c.connected;
        // Set to something other than 240, so that the 240 checked below must come from the scan.
        SetInstanceValue(m_control, "gamepadChangeCd", 3);
        EXPECT_EQ(Scan(pad), c.slots) << c.devices;
        EXPECT_EQ(V(m_control, "gp_connected"), c.count) << c.devices;
        EXPECT_EQ(G("gp"), c.gp) << c.devices;
        EXPECT_EQ(V(m_control, "gp_num"), c.devices);
        EXPECT_EQ(V(m_control, "gamepadChangeCd"), 240);
    }
    SetGlobal("console", 1);
    FakePad none;
    // A FakePad starts with device 0 connected, so the set has to be emptied to mean no pad.
    none.connected.clear();
    EXPECT_EQ(Scan(none), (std::vector<double>{9, 9, 9, 9}));
    EXPECT_EQ(G("gp"), 1) << "a console always has a pad";
    SetGlobal("console", 0);
}

TEST_F(ControlsPadTest, SwitchSelectionTakesTheFirstSlot) {
    SetGlobal("switch_os", 1);
    struct Case {
        std::initializer_list<double> before;
        double selected;
        std::vector<double> after;
    };
    // Selected 1 in the second slot changes places with 0. Selected 3, not in the list, replaces
    // 0. Selected 1 in the third slot moves to the front and leaves 9 behind, and 0 is not kept. A
    // selection of -1 changes nothing.
    for (const Case& c : {Case{{0, 1, 9, 9}, 1, {1, 0, 9, 9}}, Case{{0, 9, 9, 9}, 3, {3, 9, 9, 9}},
                          Case{{0, 2, 1, 9}, 1, {1, 2, 9, 9}}, Case{{0, 1, 9, 9}, -1, {0, 1, 9, 9}}}) {
        Slots(c.before);
        CallSpy spy({"switch_controller_support_get_selected_id"});
        spy.Answer("switch_controller_support_get_selected_id", [&](const CallSpy::Args&) { return c.selected; });
        CallScriptAs(m_control, "scr_controls_switch_init");
        std::vector<double> slots;
        for (int k = 0; k < 4; ++k) slots.push_back(At(m_control, "gp_s", k));
        EXPECT_EQ(slots, c.after) << c.selected;
    }
    SetGlobal("switch_os", 0);
}

TEST_F(ControlsPadTest, ButtonsAndTheSwitchFaceSwap) {
    FakePad pad;
    // The button goes into both sets because the script asks for the press and the hold
    // separately: gpabut and buttons_a follow the press, buttons_ah the hold.
    pad.pressed = {kBottom};
    pad.held = {kBottom};
    Sample(pad);
    EXPECT_EQ(Pad("gpabut"), 1);
    EXPECT_EQ(Pad("gpbbut"), 0);
    EXPECT_EQ(G("buttons_a"), 1);
    EXPECT_EQ(Pad("gpb1"), 1) << "the jump binding";
    EXPECT_EQ(G("control_input"), 2);
    // With switch_os on, the right face button is A and the bottom one is B, the reverse of the
    // case above.
    SetGlobal("switch_os", 1);
    pad.pressed = {kRightFace};
    pad.held = {kRightFace};
    Sample(pad);
    EXPECT_EQ(Pad("gpabut"), 1);
    EXPECT_EQ(G("buttons_a"), 1);
    EXPECT_EQ(G("buttons_ah"), 1);
    EXPECT_EQ(G("buttons_b"), 0);
    pad.pressed = {kBottom};
    pad.held = {kBottom};
    Sample(pad);
    EXPECT_EQ(Pad("gpbbut"), 1);
    EXPECT_EQ(G("buttons_b"), 1);
    EXPECT_EQ(G("buttons_bh"), 1);
    SetGlobal("switch_os", 0);
    // Select counts when it comes up.
    pad = FakePad{};
    pad.held = {kSelect};
    Sample(pad);
    EXPECT_EQ(Pad("gpselect"), 0);
    EXPECT_EQ(Pad("gpselect_hold"), 1);
    pad = FakePad{};
    pad.released = {kSelect};
    Sample(pad);
    EXPECT_EQ(Pad("gpselect"), 1);
}

TEST_F(ControlsPadTest, WhatMakesThePadTheDeviceInUse) {
    struct Case {
        const char* what;
        std::set<int32_t> held, pressed;
        std::map<int32_t, double> axes;
        double input;
    };
    // Each row shows one input alone. Holding fire or aim, or a stick at 0.1 against the dead zone
    // of 0.2, leaves control_input at 1; the other rows switch it to 2 and clear mouseactive.
    const Case cases[] = {
        {"fire binding held", {kTriggerR}, {kTriggerR}, {}, 1},
        {"aim binding held", {32775}, {32775}, {}, 1},
        {"left stick within the thresholds", {}, {}, {{kLH, 0.1}, {kLV, -0.1}}, 1},
        {"shield press", {kRightFace}, {kRightFace}, {}, 2},
        {"dash held", {kLeftFace}, {}, {}, 2},
        {"next weapon press", {kTop}, {kTop}, {}, 2},
        {"start", {}, {kStart}, {}, 2},
        {"right stick", {}, {}, {{kRH, 0.5}}, 2},
        {"d-pad", {}, {kPadDown}, {}, 2},
    };
    for (const Case& c : cases) {
        // Written again for each row, because a row that switches to the pad leaves control_input
        // at 2 and mouseactive at 0, and the next row would then pass or fail on old state.
        SetGlobal("control_input", 1);
        SetGlobal("mouseactive", 1);
        SetGlobal("autoAim", 1);
        FakePad pad;
        pad.held = c.held;
        pad.pressed = c.pressed;
        pad.axes = c.axes;
        Sample(pad);
        EXPECT_EQ(G("control_input"), c.input) << c.what;
        EXPECT_EQ(G("mouseactive"), c.input == 2 ? 0 : 1) << c.what;
        Sample(FakePad{});  // the d-pad's previous state cleared
    }
}

TEST_F(ControlsPadTest, StickThresholdsByScreen) {
    struct Case {
        double stage, inventory, lv, lh;
        double down, right;
    };
    // Vertical movement needs more than 0.4 only when stage is 1 and the inventory is closed,
    // which stops 0.3 but lets 0.41 through. Everywhere else, and for horizontal movement, more
    // than 0.2 is enough. The comparison is strict.
    const Case cases[] = {
        {1, 0, 0.3, 0, 0, 0},     // 1.5 x dead zone: not enough in stage play
        {0, 0, 0.3, 0, 1, 0},     // a menu
        {1, 1, 0.3, 0, 1, 0},     // the inventory open
        {1, 0, 0.41, 0, 1, 0},    // above twice the dead zone
        {1, 0, 0, 0.21, 0, 1},    // horizontally the dead zone in both
        {0, 0, 0, 0.21, 0, 1},
        {0, 0, 0, 0.2, 0, 0},     // exactly on it: not counted
    };
    for (const Case& c : cases) {
        SetGlobal("stage", c.stage);
        SetGlobal("inventory", c.inventory);
        FakePad pad;
        pad.axes = {{kLV, c.lv}, {kLH, c.lh}};
        Sample(pad);
        EXPECT_EQ(Pad("gpd"), c.down) << c.stage << " " << c.inventory << " " << c.lv;
        EXPECT_EQ(Pad("gpr"), c.right) << c.stage << " " << c.lh;
    }
    SetGlobal("stage", 0);
    SetGlobal("inventory", 0);
    FakePad diagonal;
    // The right stick gives one direction at a time, that of the axis pushed further. At 0.5 and
    // 0.5 the vertical axis wins the tie; at -0.6 against 0.5 the horizontal one wins.
    diagonal.axes = {{kRH, 0.5}, {kRV, 0.5}};
    Sample(diagonal);
    EXPECT_EQ(Pad("gprd"), 1);
    EXPECT_EQ(Pad("gprr"), 0) << "on the diagonal only up or down";
    diagonal.axes = {{kRH, -0.6}, {kRV, 0.5}};
    Sample(diagonal);
    EXPECT_EQ(Pad("gprl"), 1);
    EXPECT_EQ(Pad("gprd"), 0);
}

TEST_F(ControlsPadTest, FreeAimFromTheRightStick) {
    struct Case {
        double rh, rv, want;
    };
    // Angles are in degrees, counted anticlockwise from the right, while the vertical axis grows
    // downwards. A stick pulled straight down (0, 1) therefore gives -90, and down to the right
    // (0.7, 0.7) gives -45.
    for (const Case& c : {Case{0, 1, -90}, Case{0.7, 0.7, -45}, Case{1, 0, 0}, Case{0, -1, 90}, Case{-1, 0, 180}}) {
        SetGlobal("autoAim", 1);
        FakePad pad;
        pad.axes = {{kRH, c.rh}, {kRV, c.rv}};
        Sample(pad);
        EXPECT_NEAR(G("aimDir"), c.want, 1e-4) << c.rh << "," << c.rv;
        EXPECT_EQ(G("autoAim"), 0) << "aiming turns auto-aim off";
    }
    // Released: kept unless auto-aim is off, the pad is in use and the mouse is not.
    SetGlobal("aimDir", 30);
    // The three conditions are completed one at a time. First mouseactive is 1, then autoAim is 1,
    // and both times 30 is kept; only with control_input 2 and the other two at 0 does the release
    // write 990.
    SetGlobal("control_input", 2);
    SetGlobal("mouseactive", 1);
    Sample(FakePad{});
    EXPECT_EQ(G("aimDir"), 30);
    SetGlobal("mouseactive", 0);
    SetGlobal("autoAim", 1);
    Sample(FakePad{});
    EXPECT_EQ(G("aimDir"), 30);
    SetGlobal("autoAim", 0);
    Sample(FakePad{});
    EXPECT_EQ(G("aimDir"), 990);
    // Not while a dialogue is shown.
    SetGlobal("dialog", "hi");
    FakePad pad;
    // Pulled fully down, this stick would give -90 if the dialogue did not hold it back.
    pad.axes = {{kRV, 1}};
    Sample(pad);
    EXPECT_EQ(G("aimDir"), 990);
}

TEST_F(ControlsPadTest, TheDeadZoneReachesThePadOnceAfterTheFirstRead) {
    SetInstanceValue(m_control, "deadzoneSet", 0);
    // One spy spans all the calls of this test, so its counts add up. Sample would start a new spy
    // for each read and could not show that the second read leaves the dead zone alone.
    CallSpy spy(PadQueries());
    FakePad pad;
    pad.Answer(spy);
    CallScriptAs(m_control, "scr_controls_gamepad", {0});
    CallScriptAs(m_control, "scr_controls_gamepad", {0});
    ASSERT_EQ(spy.Count("gamepad_set_axis_deadzone"), 1u);
    EXPECT_EQ(spy.Calls("gamepad_set_axis_deadzone")[0].at(1).real(), 0.2);
    const std::vector<std::string>& order = spy.Order();
    const auto first = std::find(order.begin(), order.end(), "gamepad_set_axis_deadzone");
    // The search covers only the calls before the dead zone was set and returns its end, first,
    // when it finds nothing. A result other than first therefore means that an axis was read
    // earlier.
    EXPECT_NE(std::find(order.begin(), first, "gamepad_axis_value"), first) << "the axes were read before";
    EXPECT_EQ(V(m_control, "deadzoneSet"), 1);
    CallScriptAs(m_control, "scr_controls_gamepad", {-1});  // a negative device does nothing
    // Eight is two reads of four stick axes, so the call with -1 added none.
    EXPECT_EQ(spy.Count("gamepad_axis_value"), 8u);
}

TEST_F(ControlsPadTest, TheDPadInMenusAndStages) {
    // Two pads stand for two moments of one push: this one for the step in which the d-pad goes
    // down, the next for the steps in which it stays down.
    FakePad pressed;
    pressed.held = {kPadDown};
    pressed.pressed = {kPadDown};
    FakePad held;
    held.held = {kPadDown};
    Sample(FakePad{});
    EXPECT_EQ(Pad("gp_center"), 1);
    Sample(pressed);
    EXPECT_EQ(Pad("gpdpd"), 1);
    EXPECT_EQ(Pad("gpd"), 1);
    Sample(held);
    EXPECT_EQ(Pad("gpdpd"), 0) << "a menu counts the press only";
    EXPECT_EQ(Pad("gpd"), 0);
    EXPECT_EQ(Pad("gp_center"), 0) << "the previous press still counts";
    Sample(FakePad{});
    EXPECT_EQ(Pad("gp_center"), 1);
    SetGlobal("stage", 1);
    for (int step = 0; step < 3; ++step) {
        // In a stage the d-pad counts for as long as it is held, so all three steps give 1, where
        // the menu above gave 1 and then 0.
        Sample(step == 0 ? pressed : held);
        EXPECT_EQ(Pad("gpdpd"), 1) << step;
        EXPECT_EQ(Pad("gpd"), 1) << step;
    }
    Sample(FakePad{});
    EXPECT_EQ(Pad("gp_center"), 0) << "the step the d-pad is let go";
    SetGlobal("control_dpad", 0);
    Sample(held);
    EXPECT_EQ(Pad("gpdpd"), 1);
    EXPECT_EQ(Pad("gpd"), 0) << "with the option off the d-pad moves nothing in a stage";
    // Switched on again so that the shoulder button is the only thing left that can keep gpd at 0.
    SetGlobal("control_dpad", 1);
    FakePad shoulder = held;
    shoulder.held.insert(kShoulderL);
    Sample(shoulder);
    EXPECT_EQ(Pad("gpd"), 0) << "the left shoulder held keeps the d-pad from moving";
    SetGlobal("stage", 0);
}

// Unlike the tests that sample one read, this one runs whole frames, so the path from the pad
// through the controller to the input globals is covered. The spy stays for the whole test and
// sees each edit of the pad.
TEST_F(ControlsPadTest, ThePadInTheInputGlobals) {
    SetGlobal("gp", 1);
    Slots({0, 9, 9, 9});
    SetInstanceValue(m_control, "gamepadChangeCd", 0);
    SetGlobal("autoAimSet", 0);
    FakePad pad;
    pad.axes = {{kRH, 0.8}};
    CallSpy spy(PadQueries());
    pad.Answer(spy);
    Run(1);
    EXPECT_EQ(G("control_input"), 2);
    EXPECT_EQ(G("look_right"), 1);
    SetGlobal("firemode", 1);
    CallScriptAs(m_control, "scr_controls");
    EXPECT_EQ(G("move_fire"), 1) << "the right stick fires with auto-aim off";
    SetGlobal("firemode", 0);
    CallScriptAs(m_control, "scr_controls");
    EXPECT_EQ(G("move_fire"), 0) << "not with the scanner";
    pad.axes.clear();
    pad.pressed = {kTop};
    // The key and the pad each add 1 to move_switch, which is how it reaches 2 in a single frame.
    Hold(164);
    Run(1);
    EXPECT_EQ(G("move_switch"), 2) << "the key and the pad's fire-mode press";
    Release(164);
    pad.pressed.clear();
    pad.held = {32775};
    SetGlobal("control_input", 2);  // the key press made the keyboard the device in use
    Run(1);
    EXPECT_EQ(G("autoAim"), 1) << "on while the aim binding is held";
    pad.held.clear();
    Run(1);
    EXPECT_EQ(G("autoAim"), 0);
}

TEST_F(ControlsPadTest, AStartPressOnAnotherPadRescansAfterTheCooldown) {
    FakePad pad;
    // With these three connected, the start press is answered by devices 1 and 2 as well as by the
    // active device 0, so there is another pad to react to.
    pad.connected = {0, 1, 2};
    CallSpy spy(PadQueries());
    pad.Answer(spy);
    CallScriptAs(m_control, "scr_controls_init");
    ASSERT_EQ(G("gp"), 1);
    ASSERT_EQ(At(m_control, "gp_s", 2), 2);
    pad.held = {kStart};
    // Start held on pads 0 to 2: within the cooldown nothing happens.
    for (int step = 0; step < 239; ++step) CallScriptAs(m_control, "scr_controls");
    // The scan sets 240 and each call takes off 1, so 239 calls leave 1. The next call ends the
    // cooldown, and the scan it triggers sets 240 again.
    EXPECT_EQ(V(m_control, "gamepadChangeCd"), 1);
    CallScriptAs(m_control, "scr_controls");
    EXPECT_EQ(V(m_control, "gamepadChangeCd"), 240) << "after 240 steps a new scan";
    EXPECT_EQ(At(m_control, "gp_s", 0), 0) << "the lowest pad stays active";
}

TEST_F(ControlsPadTest, ReconnectionAndQueries) {
    struct Case {
        double devices;
        std::set<int32_t> connected;
        std::initializer_list<double> before;
        std::vector<double> after;
    };
    // In the first row active pad 1 is gone: 2 moves into the first slot, its old slot becomes 9,
    // and 0, though connected, is not entered. In the last row active pad 1 is still there, so
    // nothing changes.
    const Case cases[] = {
        {12, {0, 2}, {1, 2, 9, 9}, {2, 9, 9, 9}},
        {4, {3}, {1, 9, 9, 9}, {1, 9, 9, 9}},   // only the last device slot: never taken
        {12, {0}, {9, 9, 9, 9}, {9, 9, 9, 9}},  // no active pad: nothing
        {12, {1, 2}, {1, 2, 9, 9}, {1, 2, 9, 9}},
    };
    for (const Case& c : cases) {
        Slots(c.before);
        FakePad pad;
        pad.devices = c.devices;
        pad.connected = c.connected;
        CallSpy spy(PadQueries());
        pad.Answer(spy);
        CallScriptAs(m_control, "scr_gamepad_reconnect");
        std::vector<double> slots;
        for (int k = 0; k < 4; ++k) slots.push_back(At(m_control, "gp_s", k));
        EXPECT_EQ(slots, c.after);
    }
    {
        FakePad pad;
        pad.connected = {0, 1, 2};
        pad.pressed = {kBottom};
        CallSpy spy(PadQueries());
        pad.Answer(spy);
        EXPECT_EQ(CallScript("scr_input_gpanybutton").real(), 2) << "the highest pressing device";
        // The pad is edited under the same spy. The d-pad does not count as a button here, so the
        // answer is -1 even though three devices report the press.
        pad.pressed = {kPadDown};
        EXPECT_EQ(CallScript("scr_input_gpanybutton").real(), -1);
    }
    // Another instance asks for the select state. The script copies the controller's first slot
    // into the caller's gp_s0, here 2, and returns gpselect at that index.
    ZMObjectBase* reader = Make(obj::obj_192, 0, 0);
    Slots({2, 9, 9, 9});
    CValue select = InstanceValue(m_control, "gpselect");
    select[2] = 1;
    SetInstanceValue(m_control, "gpselect", select);
    EXPECT_EQ(CallScriptAs(reader, "scr_gp_select").real(), 1);
    EXPECT_EQ(V(reader, "gp_s0"), 2);
    EXPECT_EQ(CallScriptAs(m_control, "scr_gp_select").real(), 1);
    Slots({9, 9, 9, 9});
    EXPECT_EQ(CallScriptAs(reader, "scr_gp_select").real(), 0) << "entry 9 exists and holds 0";
}

TEST_F(ControlsPadTest, SelectWithoutAController) {
    ZMObjectBase* reader = Make(obj::obj_192, 0, 0);
    // A value that the script would overwrite if it found a controller; finding 5 again afterwards
    // shows that the caller was left alone.
    SetInstanceValue(reader, "gp_s0", 5);
    // From here on m_control refers to a destroyed instance, so the rest of the test goes through
    // reader only.
    CallBuiltin("instance_destroy", {Get(m_control, "id")});
    EXPECT_EQ(CallScriptAs(reader, "scr_gp_select").real(), 0);
    EXPECT_EQ(V(reader, "gp_s0"), 5);
    EXPECT_EQ(std::string(CallScriptAs(reader, "scr_remapgp_getfunction", {32769}).text()), "UNDEFINED");
}

TEST_F(ControlsPadTest, Rumble) {
    const BuiltinName alarm("alarm");
    Slots({2, 9, 9, 9});
    // Rumble needs the option on and the pad in use. SetUp leaves control_input at 1 and gpactive
    // at 0, so both are raised here.
    SetGlobal("rumble", 1);
    SetGlobal("control_input", 2);
    SetGlobal("gpactive", 1);
    CallSpy spy({"gamepad_set_vibration", "switch_controller_vibrate_hd"});
    spy.Answer("gamepad_set_vibration", [](const CallSpy::Args&) { return CValue(); });
    CallScript("scr_rumble", {0.6});
    ASSERT_EQ(spy.Count("gamepad_set_vibration"), 1u);
    EXPECT_EQ(spy.Calls("gamepad_set_vibration")[0].at(0).real(), 2);
    EXPECT_EQ(spy.Calls("gamepad_set_vibration")[0].at(1).real(), 0.6);
    EXPECT_EQ(spy.Calls("gamepad_set_vibration")[0].at(2).real(), 0.6);
    std::set<double> lengths;
    // The length varies from call to call. The comparison asks for each value from 8 to 12 to turn
    // up and for nothing else, so far fewer than 40 calls could miss one.
    for (int i = 0; i < 40; ++i) {
        CallScript("scr_rumble", {0.3});
        lengths.insert(Builtin(m_control, alarm, 4).get().real());
    }
    EXPECT_EQ(lengths, (std::set<double>{8, 9, 10, 11, 12})) << "the last call sets the length";
    // Cleared so that entry 0 below is the stop and not one of the earlier starts.
    spy.Clear();
    Builtin(m_control, alarm, 4) = 1;
    Run(1);
    ASSERT_EQ(spy.Count("gamepad_set_vibration"), 1u) << "alarm 4 stops it";
    EXPECT_EQ(spy.Calls("gamepad_set_vibration")[0].at(0).real(), 2);
    EXPECT_EQ(spy.Calls("gamepad_set_vibration")[0].at(1).real(), 0);
    spy.Clear();
    // Keyboard in use, or the option off: nothing.
    SetGlobal("control_input", 1);
    CallScript("scr_rumble", {0.6});
    CallScript("scr_rumble_stop");
    SetGlobal("control_input", 2);
    SetGlobal("rumble", 0);
    CallScript("scr_rumble", {0.6});
    // Back on, so that the missing calls after scr_rumble_ext cannot be put down to the option.
    SetGlobal("rumble", 1);
    CallScript("scr_rumble_ext", {4, 340, 12, 400});
    EXPECT_EQ(spy.Count("gamepad_set_vibration"), 0u);
    EXPECT_EQ(spy.Count("switch_controller_vibrate_hd"), 0u) << "the pattern is the Switch's alone";
    // The controller's alarm 2 stops a vibration while the inventory is open.
    SetGlobal("inventory", 1);
    Run(70);
    // The frames may record other vibration calls too, so the whole list is searched for device 2
    // with strength 0.
    bool stopped = false;
    for (const CallSpy::Args& args : spy.Calls("gamepad_set_vibration"))
        stopped = stopped || (args.at(0).real() == 2 && args.at(1).real() == 0);
    EXPECT_TRUE(stopped);
    SetGlobal("inventory", 0);
}

// No spy here: the pad goes through the engine's own detection, its gamepad queries and its
// motors. Attaching or detaching takes effect only after Joystick_Detect and Gamepad_Rescan,
// followed by frames in which the controller notices the change.
TEST_F(ControlsPadTest, AVirtualPadIsFoundVibratesAndIsLost) {
    const int32_t id = AttachPad();
    Joystick_Detect();
    Gamepad_Rescan();
    Run(2);
    ASSERT_EQ(G("gp"), 1) << "gamepad discovered";
    EXPECT_EQ(At(m_control, "gp_s", 0), 0);
    // The scan sets 240 and the two frames can take off at most 2.
    EXPECT_GE(V(m_control, "gamepadChangeCd"), 238);
    PadSystem_SetVirtualButton(id, 0, true);  // the bottom face button
    Run(1);
    EXPECT_EQ(G("control_input"), 2);
    EXPECT_EQ(G("move_jump_press"), 1);
    PadSystem_SetVirtualButton(id, 0, false);
    SetGlobal("rumble", 1);
    CallScript("scr_rumble", {0.6});
    ASSERT_NE(Gamepad_Get(0), nullptr);
    EXPECT_FLOAT_EQ(Gamepad_Get(0)->VibrationLeft(), 0.6f);
    EXPECT_FLOAT_EQ(Gamepad_Get(0)->VibrationRight(), 0.6f);
    // The longest rumble is 12 steps, so 13 frames are enough for the alarm to stop it.
    Run(13);
    EXPECT_FLOAT_EQ(Gamepad_Get(0)->VibrationLeft(), 0.0f);
    // Lost while a stage is played: the game pauses and the pads are scanned again.
    SetGlobal("stage", 1);
    SetGlobal("pause", 0);
    // DetachPad also takes the id off the fixture's list, so TearDown does not detach it a second
    // time.
    DetachPad(id);
    Joystick_Detect();
    Gamepad_Rescan();
    Run(2);
    EXPECT_EQ(G("pause"), 1);
    EXPECT_EQ(G("gp"), 0) << "gamepad lost: scanned again";
    EXPECT_EQ(At(m_control, "gp_s", 0), 9);
    SetGlobal("pause", 0);
    SetGlobal("stage", 0);
}

}  // namespace
