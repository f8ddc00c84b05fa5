// Rain and snow: the one fill after 60 steps, its top-up when asked again,
// where drops start, the rain sound checks and the placement marker.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

// Enters a room with given amounts of rain and snow and checks the weather at two levels: whole
// frames for the delayed fill, and direct calls of scr_fx_rain and scr_control_rain on the
// controller for start positions and sounds. EnterWith prepares the globals and returns the
// controller those scripts must run as. Results are read from instance counts or from the
// arguments a CallSpy recorded.
class RainTest : public RunningGameTest {
protected:
    // Clears both amounts before the base class takes the game down, so no weather request is left
    // behind by a test.
    void TearDown() override {
        SetGlobal("rain", 0);
        SetGlobal("snow", 0);
        RunningGameTest::TearDown();
    }
    // A stage whose creation code asked for rain or snow; returns the controller.
    ZMObjectBase* EnterWith(int32_t room, double rain, double snow) {
        SetGlobal("rain", rain);
        SetGlobal("snow", snow);
        // Seeded before the room is entered, so random choices made during entry repeat as well.
        CallBuiltin("random_set_seed", {11});
        ZMObjectBase* control = Enter(room);
        SetGlobal("loading", 0);
        SetGlobal("pause", 0);
        return control;
    }
    static int32_t Drops() { return InstanceCount(obj::o_fx_rain); }
    static int32_t Flakes() { return InstanceCount(obj::o_fx_snow); }
};

TEST_F(RainTest, TheFillComesOnThe61stStepAndStays) {
    EnterWith(rm::rm_stage_minigame, 96, 0);
    // The room's first frame sets the controller up; its steps count from the next.
    Run(60);
    EXPECT_EQ(Drops(), 0);
    // The whole amount appears in this one step, not spread over several.
    Run(1);
    ASSERT_EQ(Drops(), 96);
    ZMObjectBase* drop = FirstInstance(obj::o_fx_rain);
    const BuiltinName depth("depth");
    EXPECT_EQ(Builtin(drop, depth).get().real(), 66000);
    // Ten times the delay: a fill that came round again every 60 steps would push the count above
    // 96.
    Run(600);
    EXPECT_EQ(Drops(), 96);
}

TEST_F(RainTest, RainWinsOverSnow) {
    EnterWith(rm::rm_stage_minigame, 96, 0);
    // Added after entering, so both amounts are nonzero when the fill falls due.
    SetGlobal("snow", 64);
    Run(61);
    EXPECT_EQ(Drops(), 96);
    EXPECT_EQ(Flakes(), 0);
}

TEST_F(RainTest, ADarknessSwitchResetTopsTheDropsUpInsteadOfAddingASet) {
    ZMObjectBase* control = EnterWith(rm::rm_stage_minigame, 96, 0);
    Run(61);
    ASSERT_EQ(Drops(), 96);
    for (int reset = 0; reset < 3; ++reset) {
        // Clearing rainset asks for another fill, which comes in the next step without a new
        // 60-step wait. As 96 drops are still there, none is added; a full set per reset would
        // give 192, 288 and 384.
        SetInstanceValue(control, "rainset", 0);
        Run(1);
        EXPECT_EQ(Drops(), 96) << "reset " << reset;
        EXPECT_EQ(InstanceValue(control, "rainset").real(), 1);
    }
}

TEST_F(RainTest, DropsStartAboveTheViewAcrossItsWidth) {
    struct Case {
        const char* what;
        int32_t room;
        double angledir;
        double left, right;
    };
    // With the view from 200 to 584, drops start between 200 - 48 = 152 and the right edge. A
    // slant of 2 moves both bounds by 2 * 12 = 24, and a road room extends the right one by 144.
    const Case cases[] = {
        {"no slant", rm::rm_stage_minigame, 0, 152, 584},
        {"slant 2", rm::rm_stage_minigame, 2, 152 + 24, 584 + 24},
        {"a road room is 144 wider", rm::rm_stage_road, 0, 152, 584 + 144},
    };
    for (const Case& c : cases) {
        ZMObjectBase* control = EnterWith(c.room, 96, 0);
        SetGlobal("angledir", c.angledir);
        SetGlobal("view_x", 200);
        SetGlobal("view_y", 100);
        SetGlobal("view_xw", 584);
        SetGlobal("view_yh", 316);
        SetGlobal("time_room", 5);
        CallSpy spy({"scr_create_depth"});
        // Hundreds of samples over a range of 432 to 576 px bring the extremes close to both
        // bounds, which the 16 px margins below rely on.
        for (int k = 0; k < 400; ++k) CallScriptAs(control, "scr_fx_rain");
        // Starting at opposite extremes lets the first drop replace both values; if nothing was
        // created, lo stays at 1e9 and the upper check on it fails.
        double lo = 1e9, hi = -1e9;
        for (const CallSpy::Args& args : spy.Calls("scr_create_depth")) {
            lo = std::min(lo, args[0].real());
            hi = std::max(hi, args[0].real());
            // 100 - 48 = 52: a drop starts 48 px above the view's top.
            EXPECT_EQ(args[1].real(), 52) << c.what;
            EXPECT_EQ(args[2].real(), 66000) << c.what;
            EXPECT_EQ(args[3].real(), obj::o_fx_rain) << c.what;
        }
        EXPECT_GE(lo, c.left) << c.what;
        EXPECT_LE(hi, c.right) << c.what;
        EXPECT_LT(lo, c.left + 16) << c.what;
        EXPECT_GT(hi, c.right - 16) << c.what;
        // An object index destroys every instance of it, so the drops of one case don't carry over
        // into the next.
        CallBuiltin("instance_destroy", {obj::o_fx_rain});
    }
}

TEST_F(RainTest, FlakesSpreadOverTheRoomAndDebugDropsFallInFront) {
    ZMObjectBase* control = EnterWith(rm::rm_stage_minigame, 0, 0);
    SetGlobal("snow", 64);  // as a snowy room's creation code sets it, after the controller's Create
    SetGlobal("time_room", 5);
    CallSpy spy({"scr_create_depth"});
    for (int k = 0; k < 300; ++k) CallScriptAs(control, "scr_fx_rain");
    double hi = 0;
    for (const CallSpy::Args& args : spy.Calls("scr_create_depth")) {
        EXPECT_EQ(args[3].real(), obj::o_fx_snow);
        hi = std::max(hi, args[0].real());
    }
    // Drops are bound to the view, flakes are not, so a start far to the right is expected here.
    EXPECT_GT(hi, 900) << "across the whole room width";
    CallBuiltin("instance_destroy", {obj::o_fx_snow});

    SetGlobal("rain", 96);
    SetGlobal("snow", 0);
    for (double zdebug : {0.0, 1.0}) {
        SetGlobal("zdebug", zdebug);
        spy.Clear();
        for (int k = 0; k < 300; ++k) CallScriptAs(control, "scr_fx_rain");
        // Front drops are a separate object. The test asks for none with zdebug at 0 and at least
        // one with it at 1, not for a certain share.
        size_t front = 0;
        for (const CallSpy::Args& args : spy.Calls("scr_create_depth"))
            if (args[3].real() == obj::o_fx_rain_front) ++front;
        if (zdebug == 0) EXPECT_EQ(front, 0u);
        else EXPECT_GT(front, 0u);
        CallBuiltin("instance_destroy", {obj::o_fx_rain});
        CallBuiltin("instance_destroy", {obj::o_fx_rain_front});
    }
    SetGlobal("zdebug", 0);
}

TEST_F(RainTest, TheRainSoundStartsOncePerRunThenLoops) {
    SetGlobal("rainsound", 0);
    ZMObjectBase* control = EnterWith(rm::rm_stage_minigame, 96, 0);
    CallSpy spy({"scr_sfx", "audio_is_playing", "audio_stop_sound"});
    // Reports nothing as playing, so whether a sound starts depends on the script's own counters
    // and not on the audio device.
    spy.Answer("audio_is_playing", [](const CallSpy::Args&) { return CValue(false); });
    // Sets the counter so that three calls pass in silence and the fourth starts the sound.
    SetInstanceValue(control, "raincheck", 3);
    for (int step = 1; step <= 3; ++step) CallScriptAs(control, "scr_control_rain");
    EXPECT_EQ(spy.Count("scr_sfx"), 0u);
    CallScriptAs(control, "scr_control_rain");  // the 4th raining step
    ASSERT_EQ(spy.Count("scr_sfx"), 1u);
    EXPECT_EQ(spy.Calls("scr_sfx")[0][0].real(), 33);
    // Remembers that the opening sound has been played, which makes the next start choose sound 32
    // instead of 33.
    EXPECT_EQ(GlobalValue("rainsound").real(), 1);
    for (int step = 0; step < 3; ++step) CallScriptAs(control, "scr_control_rain");
    ASSERT_EQ(spy.Count("scr_sfx"), 2u);
    EXPECT_EQ(spy.Calls("scr_sfx")[1][0].real(), 32) << "later the loop";

    // Stopped: the loop is stopped every step; outside a stage nothing plays.
    spy.Answer("audio_is_playing", [](const CallSpy::Args& a) { return CValue(a[0].real() == snd::snd_188); });
    // The loop is now reported as playing in every call, so each of the three steps stops it
    // again.
    SetGlobal("stop", 1);
    for (int step = 0; step < 3; ++step) CallScriptAs(control, "scr_control_rain");
    EXPECT_EQ(spy.Count("audio_stop_sound"), 3u);
    SetGlobal("stop", 0);
    SetGlobal("stage", 0);
    spy.Clear();
    spy.Answer("audio_is_playing", [](const CallSpy::Args&) { return CValue(false); });
    // Six calls are more than the four that were needed for a first start, so silence here comes
    // from the stage being 0.
    for (int step = 0; step < 6; ++step) CallScriptAs(control, "scr_control_rain");
    EXPECT_EQ(spy.Count("scr_sfx"), 0u);
    SetGlobal("stage", 1);
}

TEST_F(RainTest, TheSpawnMarkerIsGoneInItsCreate) {
    EnterWith(rm::rm_stage_minigame, 0, 0);
    const CValue marker = CallBuiltin("instance_create_depth", {10, 10, 0, obj::o_rain_spawn});
    // Checked without running a frame: the id is already dead when the create call returns.
    EXPECT_FALSE(CallBuiltin("instance_exists", {marker}).truth());
}

}  // namespace
