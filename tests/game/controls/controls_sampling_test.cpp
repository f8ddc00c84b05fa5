// The controller's input step with keys and mouse through the engine's input
// messages: the sampled states, the device in use, the music and minimap
// keys, and the input globals made from them.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/controls/controls_fixture.h"

namespace {

// Each test puts keys and mouse buttons down through the engine's messages, runs a frame and reads
// what the controller's step made of them: the kp fields on the instance and the input globals.
// SetUp leaves the controller in the stats room with neutral globals and one frame already run. A
// press or release counts only once a frame has sampled it, so the order is message, Run, check.
// The game outlives a single check, so keys still held and globals still set carry over to the
// next part of the same test.
constexpr int32_t kRight = 39, kUp = 38, kSpace = 32, kShift = 16, kCtrl = 17, kX = 88, kTab = 9, kM = 77;
constexpr int32_t kBackspace = 8, kLeftAlt = 164, kRightAlt = 165, kK = 75;

class ControlsSamplingTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only. Without this check
        // the lines below would go on using a game that may not have started.
        if (HasFatalFailure()) return;
        m_control = Room(rm::rm_stats);
        RemoveMenuButtons();
        // Several of these change what the step does with a key, as the tests below show: a
        // stage_camx of 40 leaves the movement globals alone, an angle of 90 changes which
        // direction comes out, and pause sets stop.
        for (const char* name : {"pause", "inventory", "scorecap", "store_open", "conversation", "stage_camx",
                                 "stage_camy", "angle", "console", "switch_os", "xboxone", "stop", "autoAim",
                                 "autoAimSet", "mouseactive"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        Run(1);
    }
    // Puts a code in one slot of an action's row in the same rem table that the remap page edits.
    // The changed row goes back into the table and the table back into the instance, so the result
    // does not depend on whether a CValue copy shares its array.
    void Bind(int32_t action, int32_t slot, double code) {
        CValue rem = InstanceValue(m_control, "rem");
        CValue row = rem[action];
        row[slot] = code;
        rem[action] = row;
        SetInstanceValue(m_control, "rem", rem);
    }
public:
    // Public because the lambdas in TheDeviceInUse call it through a pointer to this class from
    // inside a derived test class, which protected access does not allow.
    void Mouse(int32_t button, bool down) {
        down ? IO_OnMouseButtonDown(button, 10, 10) : IO_OnMouseButtonUp(button, 10, 10);
    }
protected:
    ZMObjectBase* m_control = nullptr;
};

TEST_F(ControlsSamplingTest, KeyStates) {
    // Gives the attack action a second key beside Ctrl, so the test can tell a count from a flag:
    // with both down kpx is 2 while move_fire stays 1.
    Bind(7, 1, kK);
    Hold(kCtrl);
    Run(1);
    EXPECT_EQ(V(m_control, "kpx"), 1);
    Hold(kK);
    Run(1);
    EXPECT_EQ(V(m_control, "kpx"), 2) << "both attack keys count";
    EXPECT_EQ(G("move_fire"), 1);
    Release(kCtrl);
    Release(kK);
    // The inventory key works on release, unlike the others here: nothing while Tab goes down, 1
    // in the frame it comes up, 0 again in the next.
    Hold(kTab);
    Run(1);
    EXPECT_EQ(V(m_control, "kpinv"), 0) << "not when it goes down";
    Release(kTab);
    Run(1);
    EXPECT_EQ(V(m_control, "kpinv"), 1) << "when it comes up";
    Run(1);
    EXPECT_EQ(V(m_control, "kpinv"), 0);
    Hold(kSpace);
    Run(1);
    EXPECT_EQ(V(m_control, "kpb"), 1);
    EXPECT_EQ(G("move_jump_press"), 1);
    EXPECT_EQ(G("move_press"), 1);
    // Space is still down in this second frame. The press values kpb and move_jump_press last one
    // frame, while the held values kpt and move_jump stay at 1.
    Run(1);
    EXPECT_EQ(V(m_control, "kpb"), 0);
    EXPECT_EQ(V(m_control, "kpt"), 1);
    EXPECT_EQ(G("move_jump"), 1);
    EXPECT_EQ(G("move_jump_press"), 0);
    Release(kSpace);
    // Two keys held together again, but here the result stays 1 where the two attack keys gave 2
    // in kpx.
    Hold(kLeftAlt);
    Hold(kRightAlt);
    Run(1);
    EXPECT_EQ(G("move_switch"), 1) << "the key state is 0 or 1";
    EXPECT_EQ(G("move_switch_hold"), 1);
    Release(kLeftAlt);
    Release(kRightAlt);
    Hold(kBackspace);
    Run(1);
    EXPECT_EQ(G("move_back"), 1);
}

TEST_F(ControlsSamplingTest, TheDeviceInUse) {
    struct Case {
        const char* what;
        std::function<void(ControlsSamplingTest*)> press, release;
        double input, mouseactive, firemode;
    };
    // The last three numbers are the state after one frame that began with control_input 2,
    // mouseactive 0 and firemode 2. The shield key leaves the device alone, the dash key moves it
    // to 1 without the mouse, and the middle button changes only the fire mode, from 2 to 0.
    const Case cases[] = {
        {"shield key alone", [](auto* t) { t->Hold(kX); }, [](auto* t) { t->Release(kX); }, 2, 0, 2},
        {"dash key", [](auto* t) { t->Hold(kShift); }, [](auto* t) { t->Release(kShift); }, 1, 0, 2},
        {"middle button", [](auto* t) { t->Mouse(3, true); }, [](auto* t) { t->Mouse(3, false); }, 2, 0, 0},
        {"click", [](auto* t) { t->Mouse(1, true); }, [](auto* t) { t->Mouse(1, false); }, 1, 1, 2},
        {"right button", [](auto* t) { t->Mouse(2, true); }, [](auto* t) { t->Mouse(2, false); }, 1, 1, 2},
        {"wheel", [](auto*) { IO_OnWheelDown(); }, [](auto*) {}, 1, 1, 2},
    };
    for (const Case& c : cases) {
        // Set again for each case, since the case before may have changed all three.
        SetGlobal("control_input", 2);
        SetGlobal("mouseactive", 0);
        SetGlobal("firemode", 2);
        c.press(this);
        Run(1);
        EXPECT_EQ(G("control_input"), c.input) << c.what;
        EXPECT_EQ(G("mouseactive"), c.mouseactive) << c.what;
        EXPECT_EQ(G("firemode"), c.firemode) << c.what;
        c.release(this);
        // Lets the step see the release, so that the next case starts with nothing held.
        Run(1);
    }
    // On Xbox the mouse does not take over.
    SetGlobal("xboxone", 1);
    SetGlobal("control_input", 2);
    Mouse(1, true);
    Run(1);
    Mouse(1, false);
    EXPECT_EQ(G("control_input"), 2);
    SetGlobal("xboxone", 0);
}

TEST_F(ControlsSamplingTest, MusicKeyMutesOnceAndBringsItBack) {
    // Half volume, so that the second tap can show whether the old level or full volume comes
    // back.
    SetGlobal("bgm_vol", 0.5);
    CallBuiltin("audio_play_sound", {snd::snd_188, 1, true});
    CallSpy spy({"scr_popup", "scr_bgm"});
    // Shift stays down for both taps. M without it is the minimap key of the next test.
    Hold(kShift);
    Tap(kM);
    ASSERT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_STREQ(spy.Calls("scr_popup")[0].at(0).text(), "MUSIC MUTED");
    EXPECT_EQ(spy.Calls("scr_popup")[0].at(1).real(), 16777215);
    EXPECT_EQ(G("bgm_vol"), 0);
    EXPECT_EQ(CallBuiltin("audio_is_playing", {snd::snd_188}).real(), 0) << "the rain loop stopped";
    ASSERT_EQ(spy.Count("scr_bgm"), 1u);
    EXPECT_EQ(spy.Calls("scr_bgm")[0].at(0).real(), 1);
    EXPECT_EQ(spy.Calls("scr_bgm")[0].at(1).real(), rm::rm_stats);
    // Bringing the music back shows no popup and does not call scr_bgm again, so both counts stay
    // at 1 from the mute.
    Tap(kM);
    EXPECT_EQ(G("bgm_vol"), 1) << "back to full, not to 0.5";
    EXPECT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_EQ(spy.Count("scr_bgm"), 1u);
    Release(kShift);
}

TEST_F(ControlsSamplingTest, MinimapKeyOnlyInAStage) {
    // Outside a stage only the lack of a change matters, so the value is compared with itself and
    // not with a fixed number.
    const double before = V(m_control, "minimap");
    Tap(kM);
    EXPECT_EQ(V(m_control, "minimap"), before) << "outside a stage";
    // The stage flag alone, in this room: the key toggles.
    SetGlobal("stage", 1);
    // A known start makes the two taps read 0, 1, 0, which proves a toggle and not a key that only
    // switches the map on.
    SetInstanceValue(m_control, "minimap", 0);
    Tap(kM);
    EXPECT_EQ(V(m_control, "minimap"), 1);
    Tap(kM);
    EXPECT_EQ(V(m_control, "minimap"), 0);
    SetGlobal("stage", 0);
}

TEST_F(ControlsSamplingTest, WithoutAPadTheStickReadsCentred) {
    ASSERT_EQ(G("gp"), 0);
    CValue centre = InstanceValue(m_control, "gp_center");
    // Zeroed first, so that a 1 found afterwards must have been written during the frame. Entry 4
    // is zeroed too and has to stay so, which marks the end of the range.
    for (int i = 0; i < 4; ++i) centre[i] = 0;
    centre[4] = 0;
    SetInstanceValue(m_control, "gp_center", centre);
    Run(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(m_control, "gp_center", i), 1) << i;
    EXPECT_EQ(At(m_control, "gp_center", 4), 0) << "only devices 0 to 3";
    EXPECT_EQ(InstanceValue(m_control, "gpselect").length(), 33);
}

TEST_F(ControlsSamplingTest, FocusPointAndRotatedView) {
    // The step's globals are written directly (not through a stage room) to
    // check the mapping alone.
    SetGlobal("move_right", 0);
    // Both start at 0 while Right and Ctrl are held below, so a step that wrote them would turn
    // them to 1. Blocking is not held back by the focus point and still reads 1.
    SetGlobal("move_fire", 0);
    SetGlobal("stage", 1);
    SetGlobal("stage_camx", 40);
    Hold(kRight);
    Hold(kCtrl);
    Hold(kX);
    Hold(kBackspace);
    Run(1);
    EXPECT_EQ(G("move_right"), 0) << "kept while the focus point is set";
    EXPECT_EQ(G("move_fire"), 0);
    EXPECT_EQ(G("move_block"), 1);
    Release(kCtrl);
    Release(kX);
    Release(kBackspace);
    SetGlobal("stage_camx", 0);
    SetGlobal("stage", 0);
    SetGlobal("angle", 90);
    // Right has been held since the first half of the test. Right and up together come out as left
    // and down at an angle of 90.
    Hold(kUp);
    Run(1);
    EXPECT_EQ(G("move_left"), 1);
    EXPECT_EQ(G("move_right"), 0);
    EXPECT_EQ(G("move_down"), 1);
    EXPECT_EQ(G("move_up"), 0);
    SetGlobal("angle", 0);
}

TEST_F(ControlsSamplingTest, MouseLook) {
    struct Case {
        double dx, dy;
        const char* want;
    };
    // Offsets of the mouse from the player at 100, 100. Up needs a longer reach than down: -30
    // gives nothing and -39 looks up, while 10 gives nothing and 11 already looks down. In the row
    // -20, 17 the vertical offset is past that 11 as well, yet left wins, so at most one look is
    // set.
    const Case cases[] = {{20, -5, "look_right"}, {0, -30, ""}, {0, -39, "look_up"}, {0, 11, "look_down"},
                          {-20, 17, "look_left"}, {0, 10, ""}};
    for (const Case& c : cases) {
        for (const char* name : {"player_hspeed", "player_vspeed", "loading", "scorecap"}) SetGlobal(name, 0);
        SetGlobal("mouselook", 1);
        SetGlobal("control_mouse", 1);
        SetGlobal("mouseactive", 1);
        SetGlobal("player_move", 1);
        SetGlobal("aimDir", 990);
        SetGlobal("playerx", 100);
        SetGlobal("playery", 100);
        SetGlobal("mousex", 100 + c.dx);
        SetGlobal("mousey", 100 + c.dy);
        // Called directly, with no frame between setting the globals and reading the looks, so no
        // other object's step can change them on the way.
        CallScriptAs(m_control, "scr_controls");
        for (const char* look : {"look_right", "look_left", "look_up", "look_down"})
            EXPECT_EQ(G(look), std::string(look) == c.want ? 1 : 0) << c.dx << "," << c.dy << " " << look;
    }
    SetGlobal("player_hspeed", 2);
    CallScriptAs(m_control, "scr_controls");
    EXPECT_EQ(G("look_right") + G("look_left") + G("look_up") + G("look_down"), 0) << "only standing still";
}

TEST_F(ControlsSamplingTest, WheelSwitchesTheFireModeOrTheStorePage) {
    SetGlobal("stage", 1);
    CallSpy spy({"scr_firemode_switch"});
    IO_OnWheelUp();
    Run(1);
    ASSERT_EQ(spy.Count("scr_firemode_switch"), 1u);
    EXPECT_EQ(spy.Calls("scr_firemode_switch")[0].at(0).real(), 1);
    // Forgets the switch made by the first wheel turn, so that the count of 0 further down speaks
    // for the open store alone.
    spy.Clear();
    ZMObjectBase* store = Make(obj::o_stage_store, 0, 0);
    SetInstanceValue(store, "storemode", 0);
    SetGlobal("store_open", 1);
    IO_OnWheelDown();
    Run(1);
    EXPECT_EQ(V(store, "storemode"), 1);
    EXPECT_EQ(spy.Count("scr_firemode_switch"), 0u);
    SetGlobal("pause", 1);
    IO_OnWheelDown();
    Run(1);
    EXPECT_EQ(V(store, "storemode"), 1) << "paused: neither";
    EXPECT_EQ(G("stop"), 1) << "the pause stops the world";
    SetGlobal("pause", 0);
    SetGlobal("store_open", 0);
    SetGlobal("stage", 0);
}

TEST_F(ControlsSamplingTest, FirstPressInAMenu) {
    struct Case {
        int32_t room;
        double rido, sound;
    };
    // With saveslot at 3 and rido at 0, the first press selects row 1 in the menu but row 3 on the
    // slot screen, the slot in use.
    for (const Case& c : {Case{rm::rm_menu, 1, snd::snd_169}, Case{rm::rm_saveslot, 3, snd::snd_1}}) {
        // Changing the room gives a controller to use from here on, so the pointer is taken again
        // for each case.
        m_control = Room(c.room);
        SetGlobal("saveslot", 3);
        SetGlobal("rido", 0);
        SetGlobal("stage_flash", 0);
        CallSpy spy({"scr_sfx"});
        Hold(kCtrl);
        Run(1);
        Release(kCtrl);
        EXPECT_EQ(G("rido"), c.rido) << c.room;
        ASSERT_FALSE(Sounds(spy).empty()) << c.room;
        EXPECT_EQ(Sounds(spy)[0], c.sound) << c.room;
        Run(1);
    }
    EXPECT_EQ(G("stage_flash"), 0) << "no flash on the slot screen";
}

TEST_F(ControlsSamplingTest, AutoAimAndUpOnly) {
    SetGlobal("autoAimSet", 1);
    SetGlobal("mouseactive", 0);
    SetGlobal("control_input", 1);
    Run(1);
    EXPECT_EQ(G("autoAim"), 1) << "keyboard alone follows the option";
    SetGlobal("mouseactive", 1);
    Run(1);
    EXPECT_EQ(G("autoAim"), 0) << "the pad's aim binding decides";
    SetGlobal("mouseactive", 0);
    Hold(kUp);
    Run(1);
    ASSERT_EQ(G("autoAim"), 1);
    EXPECT_EQ(CallScript("scrMoveUpOnly").real(), 1) << "the keyboard's auto-aim option holds nothing";
    // No frame runs from here to the end, so move_up and autoAim keep what the last step gave them
    // until a line below changes them. Each answer therefore follows from the globals set just
    // before it.
    SetGlobal("mouseactive", 1);
    EXPECT_EQ(CallScript("scrMoveUpOnly").real(), 0) << "with the mouse, auto-aim is the pad's aim binding held";
    SetGlobal("mouseactive", 0);
    SetGlobal("control_input", 2);
    EXPECT_EQ(CallScript("scrMoveUpOnly").real(), 0) << "the pad's aim binding held";
    // Still on the pad with up held: the answer goes from 0 to 1 through autoAim alone.
    SetGlobal("autoAim", 0);
    EXPECT_EQ(CallScript("scrMoveUpOnly").real(), 1) << "the pad with up alone";
    SetGlobal("control_input", 1);
    SetGlobal("dialog", "hello");
    EXPECT_EQ(CallScript("scrMoveUpOnly").real(), 0) << "a dialogue shown";
    SetGlobal("dialog", "");
    CallScript("scr_controls_move_reset");
    EXPECT_EQ(G("move_up"), 0);
    EXPECT_EQ(CallScript("scrMoveUpOnly").real(), 0);
}

}  // namespace
