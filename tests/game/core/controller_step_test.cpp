// The controller's per-frame duties: blink phases, the once-a-second tick,
// play-time counters, the menu's highlight hue, slow motion, panels stopping the world, the
// option-change check, the combat danger counter, the balance interval and
// the frame-counter and mouse-lock keys.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/input/io_messages.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

// Steps the running game frame by frame on a fake clock and reads the controller's effects from
// globals and from the control instance. A test enters a room first, then overwrites the state it
// cares about, runs an exact number of frames and compares. The frame counts are part of what is
// tested, so an additional Run, or a Tap with its two frames, shifts the expected values. Tests
// that go through several rooms or cases put shared globals back, because the next case runs in
// the same game.
class ControllerStepTest : public RunningGameTest {
protected:
    // Starts a room; its first step comes with the next frame.
    static double G(const char* name) { return GlobalValue(name).real(); }
    // Presses a key for one frame and releases it in the next.
    static void Tap(int32_t key) {
        // Press and release fall in different frames, so two Taps in a row give two separate
        // presses. One Tap costs two frames.
        IO_OnKeyDown(key, 0, false);
        Run(1);
        IO_OnKeyUp(key, 0);
        Run(1);
    }

    // Declared before the scope, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the clock outlives the scope that refers to it.
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(ControllerStepTest, PauseHoldsTheFirstTwoBlinkPhasesOnlyInAStage) {
    struct Case {
        int32_t room;
        bool firstTwoMove;
    };
    // The cave is the stage and the menu is not. With the pause on, blink and blink2 must stand
    // still in the first and move in the second, while blink3 and blink4 move in both.
    for (const Case& c : {Case{rm::rm_stage_cave, false}, Case{rm::rm_menu, true}}) {
        Enter(c.room);
        SetGlobal("pause", 1);
        const double before[4] = {G("blink"), G("blink2"), G("blink3"), G("blink4")};
        Run(3);
        EXPECT_EQ(G("blink") != before[0], c.firstTwoMove) << c.room;
        EXPECT_EQ(G("blink2") != before[1], c.firstTwoMove) << c.room;
        EXPECT_NE(G("blink3"), before[2]) << c.room;
        EXPECT_NE(G("blink4"), before[3]) << c.room;
        // Lifts the pause before the next room is entered, so that the second case does not start
        // paused.
        SetGlobal("pause", 0);
    }
}

TEST_F(ControllerStepTest, Blink4RestsSixtyFramesAtTheTop) {
    Enter(rm::rm_menu);
    // Starts just under the top, so one frame reaches it and no whole cycle has to run. That frame
    // is followed by 60 held ones, and the next one falls below 1 again.
    SetGlobal("blink4", 0.995);
    Run(1);
    EXPECT_GE(G("blink4"), 1.0);
    Run(60);
    EXPECT_GE(G("blink4"), 1.0) << "held at the top";
    Run(1);
    EXPECT_LT(G("blink4"), 1.0);
}

TEST_F(ControllerStepTest, TheOnceASecondTickComesEvery61Frames) {
    Enter(rm::rm_stage_cave);
    const double total = G("time_total");
    // Pins the period from both sides: after 60 frames the count is still 0, the 61st makes it 1,
    // and another 61 make it 2 at frame 122.
    Run(60);
    EXPECT_EQ(G("time_room"), 0);
    Run(1);
    EXPECT_EQ(G("time_room"), 1);
    EXPECT_EQ(G("time_total"), total + 1);
    Run(61);
    EXPECT_EQ(G("time_room"), 2);
}

TEST_F(ControllerStepTest, PlayTimeCountsInMenusButNotInTheOutros) {
    struct Case {
        int32_t room;
        double totalStep;
    };
    // One tick passes in each room. time_total gains 1 in the menu and 0 in the outros, while
    // time_menu gains 1 in all three, which shows that the tick itself did run there.
    for (const Case& c : {Case{rm::rm_menu, 1}, Case{rm::rm_outro, 0}, Case{rm::rm_outro3, 0}}) {
        Enter(c.room);
        const double total = G("time_total");
        const double menu = G("time_menu");
        SetGlobal("hardmode", 7);  // a mode level from a save outside 0 to 2
        Run(61);
        EXPECT_EQ(G("time_total"), total + c.totalStep) << c.room;
        EXPECT_EQ(G("time_menu"), menu + 1) << c.room;
    }
}

TEST_F(ControllerStepTest, TheMenuHueSwingsBetweenRandomTurningPoints) {
    ZMObjectBase* control = Enter(rm::rm_menu);
    ASSERT_NE(control, nullptr);
    struct Case {
        int direction;
        double hue, upper, lower;
        double hueAfter;
        int directionAfter;
        // The turning point picked anew (0: none), and its range.
        const char* picked;
        double low, high;
    };
    // Direction 0 raises the hue by one and 1 lowers it. From 125 with an upper limit of 140 it
    // goes to 126. At 140 it stays for this call, the direction turns to 1 and a new lower limit
    // is drawn. A hue of 112, already under its lower limit of 115, turns as well and is not
    // pulled back to 115.
    const Case cases[] = {
        {0, 125, 140, 120, 126, 0, nullptr, 0, 0},
        {0, 140, 140, 120, 140, 1, "c_bmcomin", 110, 120},
        {1, 130, 150, 115, 129, 1, nullptr, 0, 0},
        {1, 115, 150, 115, 115, 0, "c_bmcomax", 130, 170},
        {1, 112, 150, 115, 112, 0, "c_bmcomax", 130, 170},
    };
    for (const Case& c : cases) {
        // With the countdown at 0 the call below acts at once. It leaves 6 behind, in the turning
        // cases too.
        SetInstanceValue(control, "colorchange", 0);
        SetInstanceValue(control, "c_bmcoset", c.direction);
        SetInstanceValue(control, "c_bmcomax", c.upper);
        SetInstanceValue(control, "c_bmcomin", c.lower);
        SetGlobal("c_blumorph_col", c.hue);
        // Runs the script directly on the control instance instead of through a frame, so one call
        // is exactly one step of the hue.
        CallScriptAs(control, "scr_control_color");
        EXPECT_EQ(G("c_blumorph_col"), c.hueAfter) << c.hue;
        EXPECT_EQ(InstanceValue(control, "c_bmcoset").real(), c.directionAfter) << c.hue;
        EXPECT_EQ(G("c_blumorph"), CallBuiltin("make_colour_hsv", {c.hueAfter, 240, 120}).real()) << c.hue;
        EXPECT_EQ(InstanceValue(control, "colorchange").real(), 6) << c.hue;
        // Without a turn both limits must be left alone, so the loop goes on before the range
        // checks, which need a variable name.
        if (c.picked == nullptr) {
            EXPECT_EQ(InstanceValue(control, "c_bmcomax").real(), c.upper) << c.hue;
            EXPECT_EQ(InstanceValue(control, "c_bmcomin").real(), c.lower) << c.hue;
            continue;
        }
        const double picked = InstanceValue(control, c.picked).real();
        EXPECT_GE(picked, c.low) << c.hue;
        EXPECT_LE(picked, c.high) << c.hue;
        // The draw is random, so only its inclusive range and its being a whole number can be
        // checked.
        EXPECT_EQ(picked, std::floor(picked)) << c.hue;
    }
}

TEST_F(ControllerStepTest, TheMenuHueStepsEverySeventhFrameAndOnlyInTheMenu) {
    for (int32_t room : {rm::rm_menu, rm::rm_stage_cave}) {
        ZMObjectBase* control = Enter(room);
        SetInstanceValue(control, "colorchange", 0);
        SetInstanceValue(control, "c_bmcoset", 0);
        // Far above 120, so no turning point interrupts the few steps counted here.
        SetInstanceValue(control, "c_bmcomax", 170);
        SetGlobal("c_blumorph_col", 120);
        // The first frame steps because the countdown is 0. Six more only count down, and the
        // eighth steps again: 120, 121, still 121, then 122. In the cave the hue stays at 120
        // throughout.
        Run(1);
        const double steps = room == rm::rm_menu ? 1 : 0;
        EXPECT_EQ(G("c_blumorph_col"), 120 + steps) << room;
        Run(6);
        EXPECT_EQ(G("c_blumorph_col"), 120 + steps) << room << ": counting down";
        Run(1);
        EXPECT_EQ(G("c_blumorph_col"), 120 + 2 * steps) << room;
    }
}

TEST_F(ControllerStepTest, SlowMotionFreezesTheWorldInShrinkingBlocks) {
    Enter(rm::rm_stage_cave);
    SetGlobal("timelapse", 3);
    std::vector<int> stops;
    for (int i = 0; i < 14; ++i) {
        Run(1);
        stops.push_back(int(G("stop")));
    }
    // After one free frame come six stopped frames, one free, four stopped, then two free. The
    // exact list checks the length of each block as well as the gaps.
    EXPECT_EQ(stops, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0}));
}

TEST_F(ControllerStepTest, AnOpenPanelStopsTheWorldExceptInHardMode) {
    struct Case {
        int hardmode;
        double stop;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
        Enter(rm::rm_stage_cave);
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("inventory", 1);
        Run(1);
        EXPECT_EQ(G("stop"), c.stop) << "hardmode " << c.hardmode;
        // Closing the panel must free the world within one frame. This is checked in hard mode
        // too, where it never stopped.
        SetGlobal("inventory", 0);
        Run(1);
        EXPECT_EQ(G("stop"), 0) << "hardmode " << c.hardmode;
    }
}

TEST_F(ControllerStepTest, AChangedOptionAsksForTheOptionsSave) {
    ZMObjectBase* control = Enter(rm::rm_menu);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(InstanceValue(control, "saveOptions").real(), 60) << "the menu's own request";
    const std::filesystem::path options = std::filesystem::path(SaveArea()) / "save" / "options.van";
    // Removed so that finding the file after the next frame proves that this step wrote it.
    std::filesystem::remove(options);
    Run(1);
    EXPECT_EQ(InstanceValue(control, "saveOptions").real(), 0) << "saved in the first step";
    EXPECT_TRUE(std::filesystem::exists(options));
    SetInstanceValue(control, "saveOptions", 0);
    // One volume goes down by as much as the other goes up when both start at 1: 0.5 and 1.5 add
    // up to 2, as 1 and 1 do. Such a pair leaves no request behind.
    SetGlobal("bgm_vol", 0.5);
    SetGlobal("sfx_vol", 1.5);
    Run(1);
    EXPECT_EQ(InstanceValue(control, "saveOptions").real(), 0) << "changes that cancel out are not seen";
    // A single change has nothing to cancel it, so the request appears, and it is still pending
    // after this one frame.
    SetGlobal("rumble", 0);
    Run(1);
    EXPECT_EQ(InstanceValue(control, "saveOptions").real(), 1);
}

TEST_F(ControllerStepTest, LosingHealthStartsTheCombatCooldown) {
    Enter(rm::rm_stage_cave);
    // One frame passes with the health untouched, so that the loss falls between two steps of the
    // controller.
    Run(1);
    SetGlobal("player_hp", G("player_hpmax") - 5);
    Run(1);
    EXPECT_EQ(G("inDanger"), 199);
    EXPECT_STREQ(GlobalValue("inDangerReason").text(), "Teleport Deactivated - Combat Cooldown");
    // A gain of 2 after a loss of 5 leaves the player 3 below the maximum, so this is healing
    // without reaching full health.
    SetGlobal("player_hp", G("player_hp") + 2);
    SetGlobal("stop", 1);
    SetGlobal("inventory", 1);  // keeps the world stopped through the step
    Run(1);
    EXPECT_EQ(G("inDanger"), 199) << "healing starts nothing and a stopped world holds the count";
}

TEST_F(ControllerStepTest, TheBalanceWaitsFourToSixSecondsOutsideTheInventory) {
    ZMObjectBase* control = Enter(rm::rm_stage_cave);
    ASSERT_NE(control, nullptr);
    std::set<double> waits;
    // Setting the wait to 0 makes the next frame draw a new one. At 60 frames a second, 240 to 360
    // frames are four to six seconds.
    for (int i = 0; i < 8; ++i) {
        SetInstanceValue(control, "doBal", 0);
        Run(1);
        const double wait = InstanceValue(control, "doBal").real();
        EXPECT_GE(wait, 240);
        EXPECT_LE(wait, 360);
        EXPECT_EQ(wait, std::floor(wait));
        waits.insert(wait);
    }
    // There are 121 whole numbers in the range, so eight equal draws by chance are very unlikely.
    EXPECT_GT(waits.size(), 1u) << "the wait is drawn anew each time";
    // With the inventory open the wait is a fixed 10 frames instead of a random draw.
    SetGlobal("inventory", 1);
    SetInstanceValue(control, "doBal", 0);
    Run(1);
    EXPECT_EQ(InstanceValue(control, "doBal").real(), 10);
}

TEST_F(ControllerStepTest, ShiftFTogglesTheFrameCounterButFAloneDoesNot) {
    ZMObjectBase* control = Enter(rm::rm_menu);
    ASSERT_NE(control, nullptr);
    Tap(70);
    EXPECT_EQ(InstanceValue(control, "showfps").real(), 0);
    // Shift goes down a frame ahead and is held through both taps of F, so each tap toggles once:
    // 0 to 1 and back to 0.
    IO_OnKeyDown(16, 0, false);
    Run(1);
    Tap(70);
    EXPECT_EQ(InstanceValue(control, "showfps").real(), 1);
    Tap(70);
    EXPECT_EQ(InstanceValue(control, "showfps").real(), 0);
    IO_OnKeyUp(16, 0);
    Run(1);
}

TEST_F(ControllerStepTest, FiveMPressesInTheControlsMenuFlipTheMouseLock) {
    ZMObjectBase* control = Enter(rm::rm_menu);
    ASSERT_NE(control, nullptr);
    SetGlobal("loading", 0);
    SetGlobal("menu_group", 4);
    // The starting value is read rather than assumed, and the flip is checked as 1 minus it.
    const double lock = G("mouselock");
    std::vector<double> counts;
    // The count is read after each full press. The fifth press flips the lock and puts the count
    // back to 0, so 5 never shows.
    for (int i = 0; i < 5; ++i) {
        Tap(77);
        counts.push_back(InstanceValue(control, "mouseSpez").real());
    }
    EXPECT_EQ(counts, (std::vector<double>{1, 2, 3, 4, 0}));
    EXPECT_EQ(G("mouselock"), 1 - lock);
    // Any input of the player, or another menu page, starts the count anew.
    struct Case {
        const char* name;
        double value;
    };
    // Each case builds the count up to 2, then breaks it. The third press comes while the input or
    // the other page is still in effect, so it must not count.
    for (const Case& c : {Case{"move_jump", 1}, Case{"menu_group", 3}}) {
        Tap(77);
        Tap(77);
        EXPECT_EQ(InstanceValue(control, "mouseSpez").real(), 2) << c.name;
        SetGlobal(c.name, c.value);
        Run(1);
        EXPECT_EQ(InstanceValue(control, "mouseSpez").real(), 0) << c.name;
        Tap(77);
        EXPECT_EQ(InstanceValue(control, "mouseSpez").real(), 0) << c.name;
        // Restores both globals whichever one the case changed, so that the next case can count
        // again on the controls page.
        SetGlobal("move_jump", 0);
        SetGlobal("menu_group", 4);
    }
    // No case gets to five presses, so the lock has flipped just once in the whole test.
    EXPECT_EQ(G("mouselock"), 1 - lock);
}

TEST_F(ControllerStepTest, ThePauseHoldsTheMusicAndUnderWaterLowersItsPitch) {
    Enter(rm::rm_stage_cave);
    // A looping sound, so it cannot run out before the checks. Its handle goes into the audio
    // global, where the controller finds the music to pause and to retune.
    const CValue music = CallBuiltin("audio_play_sound", {snd::snd_5, 0, true});
    ASSERT_GE(music.real(), 0);
    SetGlobal("audio", music);
    SetGlobal("pause", 1);
    Run(1);
    EXPECT_EQ(CallBuiltin("audio_is_paused", {music}).real(), 1);
    SetGlobal("pause", 0);
    Run(1);
    EXPECT_EQ(CallBuiltin("audio_is_paused", {music}).real(), 0);
    EXPECT_EQ(CallBuiltin("audio_is_playing", {music}).real(), 1);
    SetGlobal("underwater", 3);
    Run(1);
    // The lower pitch is reached in a single step, and the tolerance allows for float rounding.
    EXPECT_NEAR(CallBuiltin("audio_sound_get_pitch", {music}).real(), 0.7, 1e-6);
    CallBuiltin("audio_stop_sound", {music});
}

}  // namespace
