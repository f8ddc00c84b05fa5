// The game's light objects (torch, gliding light, player and mouse lights)
// and its shadow casters (squares, triangles, drone and moving casters and
// the samples), with their watches; and a lit room run for many frames.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/call_spy.h"
#include "tests/game/lighting_fixture.h"

namespace {

// Spawns lights and shadow casters around the current view, runs frames and reads back their
// variables, outlines and draw calls. SetUp puts the game in a running state with shadows on and
// stores the view's corner in viewX and viewY, from which the tests place their objects. Tests of
// a lit room spawn the controller before the objects under test, because several casters leave by
// themselves without one. State is read through the pointer Spawn returns, or through Live and
// FirstInstance where the object may be gone.
class LightObjectTest : public LightingTest {
protected:
    // Calls UtilityTest::SetUp by name, so a SetUp of a class in between is bypassed. A failed
    // ASSERT in there returns from that function alone, hence the check before any global is
    // touched.
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("fx_shadows", 1);
        SetGlobal("stop", 0);
        SetGlobal("pause", 0);
        SetGlobal("loading", 0);
        SetGlobal("player_shield", 0);
        // A fixed seed makes the torch's random flicker, and so the count of its changes,
        // repeatable.
        CallBuiltin("random_set_seed", {7});
        viewX = CallScript("__view_get", {0, 0}).real();
        viewY = CallScript("__view_get", {1, 0}).real();
        SetGlobal("view_x", viewX);
        SetGlobal("view_y", viewY);
        SetGlobal("view_xw", viewX + 384);
        SetGlobal("view_yh", viewY + 216);
        // The player's light reads this position: at (150, 120) in the view it ends up at (150,
        // 104), 16 px higher.
        SetGlobal("playerx", viewX + 150);
        SetGlobal("playery", viewY + 120);
    }
    // Creates at depth 0 and turns the returned id into a pointer. The game owns the instance, so
    // the pointer must not be used once the object has been destroyed.
    static ZMObjectBase* Spawn(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    ZMObjectBase* Controller() { return Spawn(obj::obj_uls_controller, viewX, viewY); }
    static CValue Corners(ZMObjectBase* caster) { return InstanceValue(caster, "corners"); }
    // Item j of corner i of the caster's outline.
    static double Corner(ZMObjectBase* caster, int32_t i, int32_t j) {
        const CValue row = Corners(caster)[i];
        return row[j].real();
    }
    // Sets one unlock flag of the current stage in the game's own table, which
    // other rows (the artifacts in row 94) share.
    static void Flag(double unlockid, double value) {
        // Each level is read, changed and written back in turn, so the new flag reaches the global
        // whether indexing yields a copy or a reference.
        const int32_t stage = int32_t(GlobalValue("stage_id").real());
        CValue table = GlobalValue("stage_unlock");
        CValue flags = table[stage];
        flags[int32_t(unlockid)] = value;
        table[stage] = flags;
        SetGlobal("stage_unlock", table);
    }
    double viewX = 0;
    double viewY = 0;
};

// With a chance of one in five, 400 frames give about 80 changes. The bounds 50 and 110 leave 30
// on either side, more than three standard deviations of 8.
TEST_F(LightObjectTest, ATorchFlickersAboutOneFrameInFive) {
    Controller();
    ZMObjectBase* torch = Spawn(obj::obj_light_torch, viewX + 100, viewY + 100);
    int changes = 0;
    double previous = Get(torch, "image_alpha");
    CallSpy spy({"draw_circle_colour"});
    for (int i = 0; i < 400; ++i) {
        Run(1);
        const double alpha = Get(torch, "image_alpha");
        if (alpha != previous) {
            // The range is checked on changed frames alone, so the alpha the torch starts with may
            // lie outside it. A new alpha is 0.3 times a factor from 0.93 to 1.06, that is 0.279
            // to 0.318.
            ++changes;
            EXPECT_GE(alpha, 0.3 * 0.93 - 1e-6);
            EXPECT_LE(alpha, 0.3 * 1.06 + 1e-6);
            EXPECT_EQ(CallScript("uls_get_light_alpha", {Get(torch, "id")}).real(), alpha);
        }
        previous = alpha;
    }
    EXPECT_GT(changes, 50);
    EXPECT_LT(changes, 110);
    EXPECT_EQ(spy.Count("draw_circle_colour"), 800u) << "two flame discs every frame";

    // Shadows go off while the torch lives, which shows that the setting is read during the run
    // and not just at creation. Clear drops the 800 discs counted before.
    SetGlobal("fx_shadows", 0);
    spy.Clear();
    Run(3);
    EXPECT_EQ(spy.Count("draw_circle_colour"), 0u) << "no flame with shadows off";
}

TEST_F(LightObjectTest, AGlidingLightWithoutATargetStandsAndDimsItself) {
    Controller();
    ZMObjectBase* light = Spawn(obj::obj_light_move, viewX + 80, viewY + 40);
    EXPECT_EQ(Number(light, "light_initial_radius"), 160);
    Run(100);
    EXPECT_EQ(Get(light, "x"), viewX + 80);
    EXPECT_EQ(Get(light, "y"), viewY + 40);
    EXPECT_FLOAT_EQ(Get(light, "image_alpha"), 0.1);

    // The target is 20 px to the right of the light, so a first move of 1 % is 0.2 px, which
    // rounds to no move at all.
    SetInstanceValue(light, "tarMove", 1);
    SetInstanceValue(light, "tarX", viewX + 100);
    SetInstanceValue(light, "tarPath", -1);
    Run(1);
    EXPECT_EQ(Get(light, "x"), viewX + 80) << "1 % of 20 px rounds away";
    Run(400);
    EXPECT_EQ(Number(light, "tarSet"), 1) << "arrived and heading home";
}

// The light is spawned at (0, 0) on purpose: the position checked below can come only from the
// player globals.
TEST_F(LightObjectTest, ThePlayersLightTurnsAquaWithTheShield) {
    Controller();
    ZMObjectBase* light = Spawn(obj::obj_light_player, 0, 0);
    EXPECT_EQ(Number(light, "light_initial_radius"), 128);
    SetGlobal("player_shield", 1);
    Run(1);
    EXPECT_NEAR(Number(light, "alphInc"), 0.11, 1e-12);
    Run(1);
    EXPECT_NEAR(Number(light, "alphInc"), 0.12, 1e-12);
    // Colours keep red in the lowest byte: 16776960 is 0xFFFF00, full blue and green without red,
    // hence aqua.
    EXPECT_EQ(Get(light, "image_blend"), 16776960);
    // Four frames have run by now, yet alphInc is still the 0.12 of frame two: it climbs by 0.01 a
    // frame and then holds. image_alpha gets the wider tolerance because it is kept in single
    // precision.
    Run(2);
    EXPECT_NEAR(Number(light, "alphInc"), 0.12, 1e-12);
    EXPECT_NEAR(Get(light, "image_alpha"), 0.12, 1e-7) << "a steady alpha";
    EXPECT_EQ(Get(light, "x"), viewX + 150);
    EXPECT_EQ(Get(light, "y"), viewY + 104);
    SetGlobal("player_shield", 0);
    Run(3);
    EXPECT_EQ(Get(light, "image_blend"), 16777215);
    EXPECT_NEAR(Number(light, "alphInc"), 0.12, 1e-12);
}

// The spy answers for the mouse, so no real button is needed. Its answer ignores the arguments, so
// the test does not tell which button the light asks about. On release the reached value stays;
// the light does not dim back.
TEST_F(LightObjectTest, TheMouseLightBrightensWhileTheButtonIsHeld) {
    Controller();
    ZMObjectBase* light = Spawn(obj::obj_light_mouse, viewX + 10, viewY + 10);
    EXPECT_EQ(Number(light, "light_initial_radius"), 96);
    CallSpy spy({"mouse_check_button"});
    spy.Answer("mouse_check_button", [](const CallSpy::Args&) { return CValue(true); });
    Run(3);
    EXPECT_NEAR(Number(light, "alphInc"), 0.11, 1e-12);
    spy.Answer("mouse_check_button", [](const CallSpy::Args&) { return CValue(false); });
    Run(3);
    EXPECT_NEAR(Number(light, "alphInc"), 0.11, 1e-12);
}

TEST_F(LightObjectTest, WithoutAControllerCastersGoAtTheirOwnTimes) {
    struct Case {
        int32_t object;
        int gone;  // frames after which it is gone; 0: stays
    };
    // A number n means the caster is still there after n - 1 frames and gone after n. Casters with
    // 0 are watched for 30 frames, three times the longest delay in the table.
    const Case cases[] = {
        {obj::objLightColMove, 1}, {obj::objLightTriang, 1}, {obj::objLightTriangR, 1},
        {obj::objLightCol, 2},     {obj::objLightCol32, 2},  {obj::objLightCol2, 10},
        {obj::objLightCol8, 10},   {obj::objLightCol16, 10}, {obj::objLightCol16b, 10},
        {obj::objLightCol4, 0},    {obj::objLightColDrone, 0}, {obj::obj_triangle, 0},
        {obj::obj_circle, 0},      {obj::obj_slope, 0},
    };
    for (const Case& c : cases) {
        Spawn(c.object, viewX + 50, viewY + 50);
        // For 10 this runs 9 frames, expects the caster alive, then runs the tenth. A delay of 1
        // leaves no earlier frame to look at.
        if (c.gone > 1) {
            Run(c.gone - 1);
            EXPECT_EQ(Live(c.object), 1) << c.object << " before its check";
            Run(1);
        } else {
            Run(c.gone > 0 ? 1 : 30);
        }
        EXPECT_EQ(Live(c.object), c.gone > 0 ? 0 : 1) << c.object;
        // Clears a caster that stayed, so the next case starts without it. The instance is looked
        // up again each time because the pointer from Spawn may already be stale.
        for (int i = 0; i < 2 && FirstInstance(c.object); ++i)
            CallBuiltin("instance_destroy", {Get(FirstInstance(c.object), "id")});
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(LightObjectTest, ALadderCasterGoesWhereALadderStands) {
    Controller();
    ZMObjectBase* ladder = Spawn(obj::o_stage_ladder, viewX + 100, viewY + 100);
    ASSERT_NE(ladder, nullptr);
    struct Case {
        double x;
        bool gone;
    };
    // The caster's 16 px square is centred on its place; the ladder's sprite hangs from its place.
    for (const Case& c : {Case{viewX + 104, true}, Case{viewX + 200, false}}) {
        // Centred at (104, 108), the first caster covers x 96 to 112 and y 100 to 116 and so meets
        // the ladder at (100, 100). The second stands 100 px to its right.
        ZMObjectBase* caster = Spawn(obj::objLightCol16, c.x, viewY + 108);
        SetInstanceValue(caster, "ladderkill", 1);
        // This caster checks at ten frames, so eleven take it past that check; ladderkill has to
        // be set before then.
        Run(11);
        EXPECT_EQ(Live(obj::objLightCol16), c.gone ? 0 : 1) << "caster at " << c.x - viewX;
        // Only the caster that stayed still has a valid pointer here.
        if (!c.gone) CallBuiltin("instance_destroy", {Get(caster, "id")});
        Run(1);
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(LightObjectTest, UnlockedCastersGo) {
    Controller();
    Flag(3, 0);
    ZMObjectBase* col = Spawn(obj::objLightCol, viewX, viewY);
    ZMObjectBase* col32 = Spawn(obj::objLightCol32, viewX, viewY);
    SetInstanceValue(col, "unlockid", 3);
    SetInstanceValue(col32, "unlockid", 3);
    // Twelve frames cover the checks of both casters while the flag is 0, which shows that a
    // locked id keeps them. Once the flag is 1, objLightCol has 2 frames to go and objLightCol32
    // has 2 + 8 = 10.
    Run(12);
    EXPECT_EQ(Live(obj::objLightCol), 1);
    EXPECT_EQ(Live(obj::objLightCol32), 1);
    Flag(3, 1);
    Run(2);
    EXPECT_EQ(Live(obj::objLightCol), 0) << "within 2 steps";
    Run(8);
    EXPECT_EQ(Live(obj::objLightCol32), 0) << "within 10 steps";
}

TEST_F(LightObjectTest, SampleAndScaledCastersShapeTheirOutlines) {
    Controller();
    ZMObjectBase* triangle = Spawn(obj::obj_triangle, viewX + 100, viewY + 100);
    // Sixty frames at 0.2 degrees a frame make 12 degrees.
    Run(60);
    EXPECT_NEAR(Get(triangle, "image_angle"), 12, 1e-4);
    const double a = 12 * 0.017453292;
    // Corner 0 lies 128 px above the place before turning. Turned by 12 degrees it moves left by
    // 128 * sin(12) = 26.6 px.
    EXPECT_NEAR(Corner(triangle, 0, 0), viewX + 100 - 128 * std::sin(a), 1e-3);

    ZMObjectBase* small = Spawn(obj::objLightCol2, viewX + 10, viewY + 20);
    // The unscaled outline is 2 px wide, so a scale of 16 makes it 32: from (10, 20), the opposite
    // corner lands on (42, 52).
    CallScript("uls_collider_set_scale", {Get(small, "id"), 16, 16});
    EXPECT_EQ(Corner(small, 0, 0), viewX + 10);
    EXPECT_EQ(Corner(small, 2, 0), viewX + 42);
    EXPECT_EQ(Corner(small, 2, 1), viewY + 52);

    ZMObjectBase* circle = Spawn(obj::obj_circle, viewX + 200, viewY + 100);
    EXPECT_EQ(Corners(circle).length(), 100);
    Run(1);
    EXPECT_LE(std::abs(Get(circle, "x") - (viewX + 200)), 20 + 1e-9);

    // The drone caster's outline follows the drone while it stays on its anchor.
    ZMObjectBase* droneCaster = Spawn(obj::objLightColDrone, viewX + 20, viewY + 20);
    // The drone is 100 px right of the caster and 40 px below it. The caster's own x must not
    // change, while corner 0 moves to 5 px left of the drone.
    Spawn(obj::o_player_drone, viewX + 120, viewY + 60);
    Run(2);
    EXPECT_EQ(Get(droneCaster, "x"), viewX + 20);
    EXPECT_NEAR(Corner(droneCaster, 0, 0), viewX + 120 - 5, 1e-4);
    EXPECT_NEAR(Corner(droneCaster, 0, 1), viewY + 60, 1e-4);
}

TEST_F(LightObjectTest, ALitRoomRunsSixHundredFrames) {
    Controller();
    Spawn(obj::obj_light_torch, viewX + 80, viewY + 100);
    Spawn(obj::obj_light_torch, viewX + 300, viewY + 100);
    for (int i = 0; i < 4; ++i) {
        ZMObjectBase* caster = Spawn(obj::objLightCol, viewX + 60 + i * 80, viewY + 150);
        Set(caster, "image_xscale", 0.25);
        Set(caster, "image_yscale", 0.25);
        // The scale was written straight into the instance, so the outline has to be worked out
        // again from it.
        Call(caster, "scr_update_corners");
    }
    ZMObjectBase* controller = FirstInstance(obj::obj_uls_controller);
    // One frame runs before the composite's handle is read. The loop compares against this one
    // value, so the controller must keep the same surface for all 600 frames.
    Run(1);
    const double composite = InstanceValue(controller, "surf_final_light").real();
    CallSpy spy({"draw_surface_ext", "vertex_submit"});
    for (int frame = 0; frame < 600; ++frame) {
        spy.Clear();
        Run(1);
        size_t shown = 0;
        // Item 0 of the call is the surface and item 7 the alpha. Matching both leaves out other
        // surfaces drawn in the same frame.
        for (const CallSpy::Args& call : spy.Calls("draw_surface_ext"))
            if (call.size() > 7 && call[0].real() == composite &&
                call[7].real() == Number(controller, "final_light_alpha"))
                ++shown;
        ASSERT_EQ(shown, 1u) << "the light renderer adds the composite, frame " << frame;
        // Four casters and two torches still give two submits, so the count does not grow with the
        // casters.
        ASSERT_EQ(spy.Count("vertex_submit"), 2u) << "frame " << frame;
    }
    EXPECT_EQ(Live(obj::objLightCol), 4);
    EXPECT_EQ(Errors(), "");
}

TEST_F(LightObjectTest, TheFirstStageGivesTheControllerItsEdgeLights) {
    Enter(rm::rm_stage_start);
    Run(1);
    ZMObjectBase* control = FirstInstance(obj::o_control);
    ASSERT_NE(control, nullptr);
    for (const char* name : {"mylile", "myliri"}) {
        // The controller keeps an instance id under each name. Looking it up and checking
        // object_index shows that it names a live effect light.
        ZMObjectBase* light = Instance_Find(InstanceValue(control, name).toInt());
        ASSERT_NE(light, nullptr) << name;
        EXPECT_EQ(Get(light, "object_index"), obj::o_fx_light) << name;
    }
    EXPECT_EQ(Errors(), "");
}

}  // namespace
