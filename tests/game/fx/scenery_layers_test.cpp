// Scrolling scenery: the parallax slots against the camera (layer and legacy
// mode), the scenery sprites' animation speeds, the effect, legacy and
// weather layers halted while the game stops, and the unfolding room layer.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

// Tests enter a room, place or add layers, let an init script record them, and then step and
// compare. The order matters: the init scripts take offsets and speeds as they find them, so a
// layer changed afterwards is restored to its recorded values.
class SceneryLayersTest : public RunningGameTest {
protected:
    // A stage with play running and nothing loading; returns the controller.
    // The industrial stage carries parallax, effect and weather layers of its
    // own (layers made at run time have no background the lookup finds).
    ZMObjectBase* EnterStage(int32_t room = rm::rm_stage_minigame) {
        ZMObjectBase* control = Enter(room);
        RemovePlayer();
        SetGlobal("loading", 0);
        SetGlobal("pause", 0);
        // A nonzero stage_camx counts as a pan target, which halts the scenery just as a stop
        // does, so it has to start at 0.
        SetGlobal("stage_camx", 0);
        SetGlobal("stage_camy", 0);
        return control;
    }
    static ZMObjectBase* Backgrounds() { return FirstInstance(obj::o_control_backgrounds); }
    // A background layer with a sprite, placed at (x, y) and scrolling by (hs, vs).
    static CValue AddLayer(const char* name, double x = 0, double y = 0, double hs = 0, double vs = 0) {
        const CValue layer = CallBuiltin("layer_create", {1000, name});
        CallBuiltin("layer_background_create", {layer, spr::spr_block});
        CallBuiltin("layer_x", {layer, x});
        CallBuiltin("layer_y", {layer, y});
        CallBuiltin("layer_hspeed", {layer, hs});
        CallBuiltin("layer_vspeed", {layer, vs});
        return layer;
    }
    // A layer of the room placed at (x, y) and scrolling by (hs, vs).
    static CValue RoomLayer(const char* name, double x = 0, double y = 0, double hs = 0, double vs = 0) {
        const CValue layer = CallBuiltin("layer_get_id", {name});
        CallBuiltin("layer_x", {layer, x});
        CallBuiltin("layer_y", {layer, y});
        CallBuiltin("layer_hspeed", {layer, hs});
        CallBuiltin("layer_vspeed", {layer, vs});
        return layer;
    }
    static double LayerX(const CValue& layer) { return CallBuiltin("layer_get_x", {layer}).real(); }
    static double LayerY(const CValue& layer) { return CallBuiltin("layer_get_y", {layer}).real(); }
    static double HSpeed(const CValue& layer) { return CallBuiltin("layer_get_hspeed", {layer}).real(); }
    static double VSpeed(const CValue& layer) { return CallBuiltin("layer_get_vspeed", {layer}).real(); }
    static CValue Camera() { return CallBuiltin("view_get_camera", {0}); }
    static void PlaceCam(double x, double y) { CallBuiltin("camera_set_view_pos", {Camera(), x, y}); }
    // A timed stop the controller keeps up on every step (global.stop 1), or its end.
    static void TimedStop(bool on) {
        SetGlobal("stoptime", on ? 100000 : 0);
        if (!on) SetGlobal("stop", 0);
    }
    // Re-reads the room's layers as the background controller's Create does.
    static void Reinit() { CallScriptAs(Backgrounds(), "scr_parallax_init"); }
};

TEST_F(SceneryLayersTest, LayerSlotsFollowTheCameraByTheirFactorAndSlot) {
    EnterStage(rm::rm_stage_industrial);
    // The placed x sets the factor: 52 gives 0.5, while 0 and 104 both make the layer keep pace
    // with the camera.
    const CValue half = RoomLayer("bg_layer0", 52, 40);
    const CValue fixedZero = RoomLayer("bg_layer1", 0);
    const CValue fixedFull = RoomLayer("bg_layer2", 104);
    const CValue fifth = RoomLayer("BG_LAYER5", 0, 100);
    Reinit();
    // Mode 1 moves the room's layers; mode 0, tested further down, draws the old backgrounds
    // instead.
    ASSERT_EQ(InstanceValue(Backgrounds(), "pmode").real(), 1);
    EXPECT_EQ(CValue(InstanceValue(Backgrounds(), "prlax")[0]).real(), 0.5);

    struct Step {
        double camx, camy;
    };
    for (const Step s : {Step{0, 0}, Step{200, 100}, Step{400, 300}}) {
        PlaceCam(s.camx, s.camy);
        Run(1);
        SCOPED_TRACE(testing::Message() << "camera at " << s.camx << "," << s.camy);
        EXPECT_EQ(LayerX(half), s.camx / 2) << "half the camera's speed";
        EXPECT_EQ(LayerX(fixedZero), s.camx) << "x 0 stands on screen";
        EXPECT_EQ(LayerX(fixedFull), s.camx) << "x 104 stands on screen";
        EXPECT_EQ(LayerY(half), s.camy + 40) << "slot 0 stays its offset below the view top";
        // Slot 5: 32 px higher, and moving 20 % of the camera's vertical motion.
        EXPECT_EQ(LayerY(fifth), s.camy + 100 - s.camy * 0.2 - 32);
    }
}

TEST_F(SceneryLayersTest, FixedHeightRoomsAndDriftingLayers) {
    EnterStage(rm::rm_stage_entrance);
    const CValue kept = RoomLayer("bg_layer0", 0, 70);
    Reinit();
    PlaceCam(100, 300);
    Run(1);
    // In the industrial stage slot 0 would stand at 300 + 70 = 370, following the view.
    EXPECT_EQ(LayerY(kept), 70) << "room 14 keeps the room y";

    EnterStage(rm::rm_stage_industrial);
    const CValue drifting = RoomLayer("bg_layer0", 0, 10, 2);
    Reinit();
    // The engine scrolls the layer too; the parallax writes its own place each frame.
    PlaceCam(50, 0);
    Run(1);
    // Measured after a first step, so the camera's placement is already in the start value and
    // only the drift counts: 3 frames x 2 px = 6.
    const double start = LayerX(drifting);
    Run(3);
    EXPECT_EQ(LayerX(drifting), start + 6) << "2 px per frame, not following the camera";
    TimedStop(true);
    // One step for the controller to raise stop; only then is the position taken that must hold.
    Run(1);
    const double held = LayerX(drifting);
    Run(3);
    EXPECT_EQ(LayerX(drifting), held) << "a stop holds it";
    TimedStop(false);
}

TEST_F(SceneryLayersTest, LegacyModeDrawsTheOldBackgroundsItself) {
    EnterStage();
    AddLayer("bg_layer2", 52);  // no slot 0: not layer mode, and never moved
    CallScript("__background_set", {2, 1, spr::spr_1066});
    CallScript("__background_set", {0, 1, 1});
    CallScript("__background_set", {2, 3, spr::spr_block});
    CallScript("__background_set", {0, 3, 1});
    // An x of 50 gives this background the factor 0.5, hence the 100 looked for below with the
    // camera at 200.
    CallScript("__background_set", {3, 3, 50});
    CallScript("__background_set", {7, 3, 0});
    CallScript("__background_set", {8, 3, 0});
    Reinit();
    ASSERT_EQ(InstanceValue(Backgrounds(), "pmode").real(), 0);
    // Reinit has switched both backgrounds off. Left on, they would be drawn by the engine as well
    // as by the parallax.
    EXPECT_EQ(CallScript("__background_get", {0, 1}).real(), 0) << "hidden: the parallax draws it";
    EXPECT_EQ(CallScript("__background_get", {0, 3}).real(), 0);

    // Created after the set-up, because AddLayer calls layer_x itself and would spoil the count of
    // 0 at the end.
    CallSpy spy({"draw_sprite_stretched", "draw_sprite", "layer_x"});
    PlaceCam(200, 100);
    Run(1);
    ASSERT_EQ(spy.Count("draw_sprite_stretched"), 1u);
    const CallSpy::Args& stretched = spy.Calls("draw_sprite_stretched")[0];
    EXPECT_EQ(stretched[0].real(), spr::spr_1066);
    EXPECT_EQ(stretched[2].real(), 0);
    EXPECT_EQ(stretched[4].real(), 1024) << "over the whole room";
    EXPECT_EQ(stretched[5].real(), 576);
    bool drewSlot3 = false;
    // Searched instead of indexed, since other draw_sprite calls may fall in the same step.
    for (const CallSpy::Args& args : spy.Calls("draw_sprite"))
        if (args[0].real() == spr::spr_block && args[2].real() == 100) drewSlot3 = true;  // round(0.5 × 200)
    EXPECT_TRUE(drewSlot3);
    EXPECT_EQ(spy.Count("layer_x"), 0u);
}

TEST_F(SceneryLayersTest, SceneryAnimationsHaltOnceAndResumeOnce) {
    EnterStage();
    Run(1);
    EXPECT_EQ(CallBuiltin("sprite_get_speed", {spr::spr_1385}).real(), 12);
    EXPECT_EQ(CallBuiltin("sprite_get_speed", {spr::spr_1390}).real(), 0);
    const CValue left = AddLayer("bg_layerL", 0, 0, 0, 3);
    Reinit();  // records vspeed 3 and halts again until the next running frame
    // Differs from the recorded 3 on purpose: the first running frame must write 3 back, which
    // would not show if the layer still had it.
    CallBuiltin("layer_vspeed", {left, 5});

    struct Phase {
        const char* what;
        double stop, camx;
        double speed;          // sprite 1385 afterwards
        size_t writes;         // sprite speed writes in the phase
        double sideSpeed;      // the side layer's vertical speed afterwards
    };
    // The phases build on each other. The 42 writes come only where the scenery changes between
    // halted and running; a phase that repeats the state before it writes nothing. The first phase
    // counts as a change because Reinit left the scenery halted.
    const Phase phases[] = {
        {"first running frame", 0, 0, 12, 42, 3},
        {"running on", 0, 0, 12, 0, 3},
        {"pause", 1, 0, 0, 42, 0},
        {"still paused", 1, 0, 0, 0, 0},
        {"resume", 0, 0, 12, 42, 3},
        {"a pan target", 0, 300, 0, 42, 0},
    };
    for (const Phase& p : phases) {
        // A new spy for each phase starts its count at zero.
        CallSpy spy({"sprite_set_speed"});
        TimedStop(p.stop != 0);
        SetGlobal("stage_camx", p.camx);
        Run(1);
        EXPECT_EQ(spy.Count("sprite_set_speed"), p.writes) << p.what;
        EXPECT_EQ(CallBuiltin("sprite_get_speed", {spr::spr_1385}).real(), p.speed) << p.what;
        EXPECT_EQ(VSpeed(left), p.sideSpeed) << p.what;
    }
    SetGlobal("stage_camx", 0);
    TimedStop(false);
    // At a resume the side layer's speed is written only when it differs.
    CallSpy spy({"layer_vspeed"});
    // The pan target left the layer halted at 0. Giving it the recorded 3 by hand means the resume
    // finds nothing to correct; Clear then drops this hand-made write from the count.
    CallBuiltin("layer_vspeed", {left, 3});
    spy.Clear();
    Run(1);
    EXPECT_EQ(spy.Count("layer_vspeed"), 0u);
}

TEST_F(SceneryLayersTest, EffectLayersHaltShowAndHideByStopAndDebugLevel) {
    ZMObjectBase* control = EnterStage();
    const CValue fx = AddLayer("bg_fx1", 0, 0, 1.5, -0.5);
    // Records 1.5 and -0.5 as the speeds to restore, so it has to follow AddLayer.
    CallScriptAs(control, "scr_bgfxspd_init");
    struct Phase {
        const char* what;
        double stop, zdebug;
        double hs, vs;
        bool visible;
    };
    // Order matters here, as visibility depends on what came before: the second and fourth phases
    // have the same globals, yet the layer shows in one and stays hidden in the other.
    const Phase phases[] = {
        {"pause halts and shows", 1, 0, 0, 0, true},
        {"resume", 0, 0, 1.5, -0.5, true},
        {"debug 2 halts and hides", 0, 2, 0, 0, false},
        {"debug off restores but keeps it hidden", 0, 0, 1.5, -0.5, false},
        {"the next pause shows it again", 1, 0, 0, 0, true},
    };
    for (const Phase& p : phases) {
        SetGlobal("stop", p.stop);
        SetGlobal("zdebug", p.zdebug);
        // The script is called directly, without a step of the game, so the controller cannot
        // change stop between the two globals and the checks.
        CallScriptAs(control, "scr_bgfxspd_step");
        EXPECT_EQ(HSpeed(fx), p.hs) << p.what;
        EXPECT_EQ(VSpeed(fx), p.vs) << p.what;
        EXPECT_EQ(CallBuiltin("layer_get_visible", {fx}).truth(), p.visible) << p.what;
    }
    SetGlobal("stop", 0);
    SetGlobal("zdebug", 0);
}

TEST_F(SceneryLayersTest, LegacyBackgroundsOneToSevenHaltBackgroundZeroNever) {
    ZMObjectBase* control = EnterStage();
    // Both slots get the same speeds, so a difference after the stop can come only from the slot
    // number.
    for (int slot : {0, 4}) {
        CallScript("__background_set", {0, slot, 1});
        CallScript("__background_set", {11, slot, 2});
        CallScript("__background_set", {12, slot, 1});
    }
    CallScriptAs(control, "scr_control_bgstop_init");
    // Set by hand so that the result does not depend on what entering the room left in it.
    SetInstanceValue(control, "stopset", 0);
    SetGlobal("stop", 1);
    CallScriptAs(control, "scr_control_bgstop");
    EXPECT_EQ(CallScript("__background_get", {11, 0}).real(), 2);
    EXPECT_EQ(CallScript("__background_get", {11, 4}).real(), 0);
    EXPECT_EQ(CallScript("__background_get", {12, 4}).real(), 0);
    SetGlobal("stop", 0);
    // The second call, with stop back at 0, has to bring back the 2 and 1 that the init script
    // recorded.
    CallScriptAs(control, "scr_control_bgstop");
    EXPECT_EQ(CallScript("__background_get", {11, 4}).real(), 2);
    EXPECT_EQ(CallScript("__background_get", {12, 4}).real(), 1);
}

TEST_F(SceneryLayersTest, WeatherRowsAreSharedAndTheWindScrollNeverStops) {
    ZMObjectBase* control = EnterStage(rm::rm_stage_industrial);
    // Snow layer 1 and fog layer 0 end up in the same row, row 1 of bg_snowfx, which is what the
    // checks on the row rely on.
    const CValue snow = RoomLayer("bg_snowfx1", 0, 0, 1, 2);
    CallBuiltin("layer_background_speed", {CallBuiltin("layer_background_get_id", {snow}), 0.5});
    const CValue fog = RoomLayer("bg_fog0", 0, 0, -1, 0.25);
    const CValue wind = RoomLayer("bgWind", 0, 0, 4, 0);
    const CValue windPicture = CallBuiltin("layer_background_get_id", {wind});
    CallBuiltin("layer_background_speed", {windPicture, 0.75});
    CallScriptAs(control, "scr_control_weather_init");
    const CValue row = InstanceValue(control, "bg_snowfx")[1];
    // Fields 0 to 2 hold a layer and its two scroll speeds, fields 3 and 4 a picture and its
    // animation speed. The row therefore mixes the fog's layer with the snow's picture.
    EXPECT_EQ(row[0].real(), fog.real()) << "the fog layer overwrites fields 0-2";
    EXPECT_EQ(row[1].real(), -1);
    EXPECT_EQ(row[2].real(), 0.25);
    EXPECT_EQ(row[3].real(), CallBuiltin("layer_background_get_id", {snow}).real()) << "fields 3-4 stay";
    EXPECT_EQ(row[4].real(), 0.5);

    SetGlobal("stop", 1);
    CallScriptAs(control, "scr_control_weather_step");
    EXPECT_EQ(HSpeed(fog), 0);
    // Follows from the shared row: its layer field names the fog, so the halt reaches the fog's
    // scroll and not the snow's.
    EXPECT_EQ(HSpeed(snow), 1) << "the snow layer keeps scrolling";
    // For the wind, the picture's animation is what halts, from 0.75 to 0, while the layer goes on
    // at 4.
    EXPECT_EQ(CallBuiltin("layer_background_get_speed", {windPicture}).real(), 0);
    EXPECT_EQ(HSpeed(wind), 4) << "the wind scroll is never touched";
    SetGlobal("stop", 0);
    CallSpy spy({"layer_hspeed"});
    // Called twice, so that a script writing the speed on each running step would count 2 instead
    // of 1.
    CallScriptAs(control, "scr_control_weather_step");
    CallScriptAs(control, "scr_control_weather_step");
    EXPECT_EQ(spy.Count("layer_hspeed"), 1u) << "restored once";
    EXPECT_EQ(HSpeed(fog), -1);
    EXPECT_EQ(VSpeed(fog), 0.25);
    EXPECT_EQ(CallBuiltin("layer_background_get_speed", {windPicture}).real(), 0.75);
}

TEST_F(SceneryLayersTest, TheRoomLayerUnfoldsToItsPlacedScale) {
    EnterStage();
    ZMObjectBase* layer =
        Instance_Find(CallBuiltin("instance_create_depth", {100, 100, 0, obj::o_roomlayer}).toInt());
    const BuiltinName yscale("image_yscale");
    const BuiltinName alpha("image_alpha");
    // The scale has to be set before the first step, which takes 2 as the target and starts the
    // layer again from 0.1 with alpha 0.
    Builtin(layer, yscale) = 2;  // as the room's creation code would, after Create
    Run(1);
    // Scales are kept as floats.
    EXPECT_NEAR(Builtin(layer, yscale).get().real(), 0.1, 1e-6);
    EXPECT_EQ(Builtin(layer, alpha).get().real(), 0);
    double last = 0.1;
    int steps = 0;
    // The exact comparison works because 2 has an exact float value and the object lands on it.
    // The limit of 100 keeps the test from hanging if it never does.
    while (Builtin(layer, yscale).get().real() != 2 && steps < 100) {
        Run(1);
        ++steps;
        const double now = Builtin(layer, yscale).get().real();
        // The last step is left out because it is shorter: (2 - 0.1) / 0.04 is 47.5, so 47 full
        // steps are followed by about half a one. That makes 48 in all, within the 50 allowed
        // below.
        if (now != 2) { EXPECT_NEAR(now - last, 0.04, 1e-6); }
        last = now;
    }
    EXPECT_EQ(Builtin(layer, yscale).get().real(), 2) << "lands on exactly 2";
    EXPECT_LE(steps, 50);
    EXPECT_GT(Builtin(layer, alpha).get().real(), 0);
}

}  // namespace
