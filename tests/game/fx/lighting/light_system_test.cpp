// The light-and-shadow system: the controller's composite, blur, dust and
// flat colour fallback, the shadow-casting lights with their surfaces and
// shadow buffers, the two renderers and the lighting scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "tests/game/call_spy.h"
#include "tests/game/lighting_fixture.h"

namespace {

// Runs real frames of the lighting objects and judges them from two sides: instance variables and
// surfaces read after a Run, and the engine calls a CallSpy records during it. SetUp switches
// shadows on, fixes the random seed and writes a 384 by 216 view, whose corner viewX and viewY the
// helpers use to place things. A test makes the controller before its lights, because a light that
// finds no active controller turns into a sprite light. Many checks recognise a drawing step by
// one argument, such as a surface or shader handle, so handles are read before the spied frame
// runs.
class LightSystemTest : public LightingTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the lines below would run against a game that never started.
        if (HasFatalFailure()) return;
        // Has to be set before any controller exists: the controller's Create event picks between
        // the lighting objects and the flat colour layer by this value.
        SetGlobal("fx_shadows", 1);
        SetGlobal("stop", 0);
        SetGlobal("pause", 0);
        SetGlobal("loading", 0);
        CallBuiltin("random_set_seed", {42});
        viewX = CallScript("__view_get", {0, 0}).real();
        viewY = CallScript("__view_get", {1, 0}).real();
        View();
    }
    // Writes the four edges the game reads as its view: with viewX 0, view_xw becomes 384. The
    // composite has the same width, which later tests check.
    void View() const {
        SetGlobal("view_x", viewX);
        SetGlobal("view_y", viewY);
        SetGlobal("view_xw", viewX + 384);
        SetGlobal("view_yh", viewY + 216);
    }
    // An instance made as a script makes it, without a sprite of the test's.
    static ZMObjectBase* Spawn(int32_t object, double x, double y) {
        // Create runs inside the builtin call, so an object that removes itself there is already
        // gone when the lookup happens. Tests that expect this ignore the returned pointer.
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    static std::vector<ZMObjectBase*> Instances(int32_t object) {
        // Collects the pointers first, so a caller can destroy the instances while looping over
        // the result without walking a list that changes under it.
        std::vector<ZMObjectBase*> out;
        const CObject* record = Object_GetByIndex(object);
        // An unknown object index gives a null record and therefore an empty result. Instances
        // flagged as not live are still linked in the list and have to be skipped.
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) out.push_back(node->instance);
        return out;
    }
    static bool SurfaceExists(const CValue& surface) { return CallBuiltin("surface_exists", {surface}).truth(); }
    // Counts recorded calls whose argument at index arg equals value exactly; calls with too few
    // arguments are passed over. For example, arg 1 and value 1 on draw_clear_alpha counts the
    // clears to full opacity and leaves out the transparent ones.
    static size_t CallsWith(const CallSpy& spy, const char* name, size_t arg, double value) {
        size_t n = 0;
        for (const CallSpy::Args& call : spy.Calls(name))
            if (call.size() > arg && call[arg].real() == value) ++n;
        return n;
    }
    ZMObjectBase* Controller() { return Spawn(obj::obj_uls_controller, viewX, viewY); }
    ZMObjectBase* Light(double dx = 100, double dy = 100) {
        return Spawn(obj::obj_uls_light, viewX + dx, viewY + dy);
    }
    double viewX = 0;
    double viewY = 0;
};

TEST_F(LightSystemTest, ShadowsOffAtRoomStartLayAFlatColourLayerInstead) {
    SetGlobal("fx_shadows", 0);
    {
        CallSpy spy({"layer_create", "layer_background_alpha", "layer_background_blend"});
        Controller();
        // Asserted rather than expected, because the lines below index the first recorded call.
        ASSERT_EQ(spy.Count("layer_create"), 1u);
        EXPECT_EQ(spy.Calls("layer_create")[0][0].real(), 1);
        EXPECT_STREQ(spy.Calls("layer_create")[0][1].text(), "fxColor");
        EXPECT_NEAR(spy.Calls("layer_background_alpha")[0][1].real(), 0.8, 1e-12);
        // 16777215 is 0xFFFFFF, white: an untouched controller has full blend and alpha 1, so the
        // layer gets 0.8 of that alpha.
        EXPECT_EQ(spy.Calls("layer_background_blend")[0][1].real(), 16777215);
    }
    EXPECT_EQ(Live(obj::obj_uls_controller), 0);
    EXPECT_EQ(Live(obj::obj_uls_light_renderer), 0);
    EXPECT_EQ(Live(obj::obj_uls_shadow_renderer), 0);

    // A placed dark colour at half strength: brightened to value 128.
    SetGlobal("fx_shadows", 1);
    // Created while shadows are on, since with them off it would remove itself before its colour
    // could be set.
    ZMObjectBase* placed = Controller();
    const double dark = CallBuiltin("make_colour_rgb", {40, 20, 10}).real();
    Set(placed, "image_blend", dark);
    Set(placed, "image_alpha", 0.5);
    SetGlobal("fx_shadows", 0);
    CallSpy spy({"layer_background_alpha", "layer_background_blend"});
    // Event 0, 0 is Create. Running it again lets the controller see the blend and alpha a room
    // editor would have given it before its first Create.
    CallBuiltinAs(placed, "event_perform", {0, 0});
    ASSERT_EQ(spy.Count("layer_background_blend"), 1u);
    const CValue blend = spy.Calls("layer_background_blend")[0][1];
    EXPECT_EQ(CallBuiltin("color_get_value", {blend}).real(), 128);
    // The colour goes through 8-bit channels on its way to the higher value, so the hue may shift
    // by a rounding step.
    EXPECT_NEAR(CallBuiltin("color_get_hue", {blend}).real(), CallBuiltin("color_get_hue", {dark}).real(), 1);
    // The placed alpha is scaled by the same factor as in the default case: 0.5 * 0.8 = 0.4.
    EXPECT_NEAR(spy.Calls("layer_background_alpha")[0][1].real(), 0.4, 1e-12);
    Run(1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(LightSystemTest, WithoutLightsTheShadowRendererDarkensTheWholeView) {
    ZMObjectBase* controller = Controller();
    EXPECT_EQ(Live(obj::obj_uls_light_renderer), 1);
    EXPECT_EQ(Live(obj::obj_uls_shadow_renderer), 1);
    const CValue shadow = InstanceValue(controller, "array_shadow_color");
    // The factor is a shortened 1/255, so a full channel gives 0.99999984 and not 1; comparing
    // with 1 at this tolerance would fail.
    EXPECT_NEAR(shadow[0].real(), 255 * 0.003921568, 1e-12);
    EXPECT_EQ(shadow[3].real(), 1);
    // The first frame creates the composite; its handle is needed before the spied frame below.
    Run(1);
    const CValue composite = InstanceValue(controller, "surf_final_light");
    ASSERT_TRUE(SurfaceExists(composite));
    EXPECT_EQ(CallBuiltin("surface_get_width", {composite}).real(), 384);
    CallSpy spy({"draw_surface_ext", "shader_set", "draw_clear_alpha", "shader_set_uniform_f_array"});
    Run(1);
    EXPECT_EQ(CallsWith(spy, "draw_clear_alpha", 1, 1), 1u) << "the composite starts opaque black";
    EXPECT_EQ(CallsWith(spy, "shader_set", 0, shd::shd_4), 2u) << "shadow renderer and dust mask";
    EXPECT_GE(CallsWith(spy, "draw_surface_ext", 0, composite.real()), 2u) << "light and shadow renderers";
    EXPECT_EQ(Errors(), "");
}

TEST_F(LightSystemTest, TheShaderProgramsHaveTheirUniforms) {
    ZMObjectBase* controller = Controller();
    // A uniform lookup gives -1 for a name the shader doesn't have, so a handle of 0 or more shows
    // that the program declares it.
    for (const char* handle : {"uni_sh_color", "uni_v_resolution_h", "uni_v_resolution_v", "uni_v_blur_intensity_h",
                               "uni_v_blur_intensity_v"})
        EXPECT_GE(InstanceValue(controller, handle).real(), 0) << handle;
    for (int32_t shader : {shd::shd_0, shd::shd_2, shd::shd_4})
        EXPECT_TRUE(CallBuiltin("shader_is_compiled", {shader}).truth()) << shader;
}

TEST_F(LightSystemTest, ALightWithoutAnActiveControllerBecomesASpriteLight) {
    // Two ways to lack an active controller: none in the room, or one that is present while
    // shadows are switched off.
    struct Case {
        bool controller;
        double shadows;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        // Removes the controller of the previous round, so that the result doesn't depend on the
        // order of the cases.
        for (ZMObjectBase* old : Instances(obj::obj_uls_controller)) CallBuiltin("instance_destroy", {Get(old, "id")});
        SetGlobal("fx_shadows", 1);
        // Made while fx_shadows is still 1 and switched off afterwards; in the other order the
        // controller would destroy itself and this case would repeat the first.
        if (c.controller) Controller();
        SetGlobal("fx_shadows", c.shadows);
        Light(120, 60);
        EXPECT_EQ(Live(obj::obj_uls_light), 0) << c.controller;
        // The light destroys itself in its Create and hands back no id, so its replacement is
        // found by the exact position it was given.
        ZMObjectBase* sprite = nullptr;
        for (ZMObjectBase* light : Instances(obj::o_fx_light))
            if (Get(light, "x") == viewX + 120 && Get(light, "y") == viewY + 60) sprite = light;
        ASSERT_NE(sprite, nullptr) << c.controller;
        EXPECT_EQ(Get(sprite, "sprite_index"), spr::spr_167);
        // 128 is a light's default radius, giving a scale of 1.6. The comparison allows for single
        // precision, which can't hold 1.6 exactly.
        EXPECT_FLOAT_EQ(Get(sprite, "image_xscale"), 128.0 / 80);
        EXPECT_EQ(Number(sprite, "target_motion"), 0);
        EXPECT_EQ(Get(sprite, "image_alpha"), 1);
        EXPECT_EQ(Get(sprite, "depth"), -38000);
        // The next case places its light at the same point; a sprite left here could be found in
        // place of the new one.
        CallScript("scr_light_destroy", {Get(sprite, "id")});
    }
}

TEST_F(LightSystemTest, ALightRendersItsSurfaceWithTheShadowsOfEveryCaster) {
    Controller();
    ZMObjectBase* light = Light(100, 100);
    EXPECT_EQ(Get(light, "depth"), 0);
    const CValue surface = InstanceValue(light, "light_surf");
    // The surface is 2.5 times the radius: 128 * 2.5 = 320.
    EXPECT_EQ(CallBuiltin("surface_get_width", {surface}).real(), 320);
    {
        // First a frame without casters as a baseline, so that the submit counted later can be put
        // down to the box.
        CallSpy spy({"vertex_submit", "draw_circle_color", "scr_castshadow"});
        Run(1);
        EXPECT_EQ(spy.Count("draw_circle_color"), 1u) << "no sprite: a soft disc";
        EXPECT_EQ(spy.Count("vertex_submit"), 0u) << "no caster, nothing submitted";
    }
    // A box to the right of the light: its left edge faces the light and casts.
    ZMObjectBase* caster = Make(obj::obj_uls_collider, viewX + 150, viewY + 90);
    // Defines the corners at the box's final position, before the frame that casts from them.
    Call(caster, "scr_define_corners");
    CallSpy spy({"vertex_submit", "scr_castshadow", "draw_surface_ext"});
    Run(1);
    EXPECT_EQ(spy.Count("vertex_submit"), 1u);
    ASSERT_EQ(spy.Count("scr_castshadow"), 1u);
    const CallSpy::Args& edge = spy.Calls("scr_castshadow")[0];
    // 320 / 2 = 160, the light's centre within its own surface.
    EXPECT_EQ(edge[1].real(), 160) << "half the surface";
    EXPECT_EQ(edge[2].real(), viewX + 150);
    // Arguments 2 and 4 are the x values of the edge's two ends; being equal, they describe a
    // vertical edge, the box's left side.
    EXPECT_EQ(edge[4].real(), viewX + 150) << "the edge facing the light";
    EXPECT_EQ(edge[8].real(), Number(caster, "z_height"));
    EXPECT_EQ(CallsWith(spy, "draw_surface_ext", 0, surface.real()), 1u) << "added into the composite";
    EXPECT_EQ(Errors(), "");
}

TEST_F(LightSystemTest, ALockedLightKeepsItsSurfaceUntilItsFlagIsSet) {
    Controller();
    ZMObjectBase* light = Light();
    // The id is the column in the current stage's row of stage_unlock; the light waits until that
    // entry is set.
    SetInstanceValue(light, "unlockid", 5);
    // The flags of the current stage in the game's own table (row 94 holds the
    // artifacts that the balance reads every step).
    const double stage = GlobalValue("stage_id").real();
    // Ten zeros, so index 5 exists and reads as locked.
    CValue flags = CallBuiltin("array_create", {10, 0});
    CValue table = GlobalValue("stage_unlock");
    table[int32_t(stage)] = flags;
    SetGlobal("stage_unlock", table);
    const CValue surface = InstanceValue(light, "light_surf");
    {
        CallSpy spy({"surface_set_target"});
        Run(2);
        // A light redraws by making its surface the draw target, so no such call in two frames
        // means it stayed idle although it owns a surface.
        EXPECT_EQ(CallsWith(spy, "surface_set_target", 0, surface.real()), 0u);
    }
    flags[5] = 1;
    // The changed row is stored in the table and the table in the global again, so the game sees
    // the new flag at both levels.
    table[int32_t(stage)] = flags;
    SetGlobal("stage_unlock", table);
    CallSpy spy({"surface_set_target"});
    Run(1);
    EXPECT_EQ(CallsWith(spy, "surface_set_target", 0, surface.real()), 1u);
}

TEST_F(LightSystemTest, ALightInsideACasterHidesWhileTheControllerSaysSo) {
    ZMObjectBase* controller = Controller();
    SetInstanceValue(controller, "disable_inside", true);
    // Four pixels in from the corner of the box made below, so the light's centre lies inside the
    // caster.
    ZMObjectBase* light = Light(104, 104);
    Call(Make(obj::obj_uls_collider, viewX + 100, viewY + 100), "scr_define_corners");
    CallSpy spy({"draw_surface_ext"});
    Run(1);
    EXPECT_FALSE(InstanceValue(light, "Visible").truth());
    // Hidden also means left out of the composite: the surface exists but isn't drawn.
    EXPECT_EQ(CallsWith(spy, "draw_surface_ext", 0, InstanceValue(light, "light_surf").real()), 0u);
    Set(light, "x", viewX + 200);
    // Drops the calls of the hidden frame, so the count of 1 below belongs to the next frame
    // alone.
    spy.Clear();
    Run(1);
    EXPECT_TRUE(InstanceValue(light, "Visible").truth());
    EXPECT_EQ(CallsWith(spy, "draw_surface_ext", 0, InstanceValue(light, "light_surf").real()), 1u);

    // The same position inside the box, now with the switch off: being inside doesn't hide a light
    // by itself.
    SetInstanceValue(controller, "disable_inside", false);
    Set(light, "x", viewX + 104);
    Run(1);
    EXPECT_TRUE(InstanceValue(light, "Visible").truth());
}

TEST_F(LightSystemTest, ASpriteSetsTheRadiusAndAGrownLightGetsALargerSurface) {
    Controller();
    ZMObjectBase* light = Light();
    CallBuiltinAs(light, "event_perform", {12, 0});  // let go of what the first Create made
    Set(light, "sprite_index", spr::spr_block);      // 16 px
    // 16 px * 300 / 16 = 300 px drawn width, which Create takes as the radius.
    Set(light, "image_xscale", 300.0 / 16);
    SetInstanceValue(light, "light_initial_radius", 128);
    CallBuiltinAs(light, "event_perform", {0, 0});
    EXPECT_EQ(Number(light, "light_radius"), 300);
    // Create still sizes the surface from light_initial_radius, 128 * 2.5 = 320, even though the
    // radius is already 300. The next frame corrects it.
    EXPECT_EQ(CallBuiltin("surface_get_width", {InstanceValue(light, "light_surf")}).real(), 320);
    Run(1);
    // 300 * 2.5 = 750. The handle is read from the light again, because remaking the surface may
    // change it.
    EXPECT_EQ(CallBuiltin("surface_get_width", {InstanceValue(light, "light_surf")}).real(), 750)
        << "a surface too small for the radius is made again";

    // Growing through the script takes the same path: the radius changes at once, the surface at
    // the next frame, 400 * 2.5 = 1000.
    CallScript("uls_set_light_range", {Get(light, "id"), 400});
    EXPECT_EQ(CallScript("uls_get_light_range", {Get(light, "id")}).real(), 400);
    Run(1);
    EXPECT_EQ(CallBuiltin("surface_get_width", {InstanceValue(light, "light_surf")}).real(), 1000);
}

TEST_F(LightSystemTest, SwitchingShadowsOffMidRoomStopsEverythingForTheRoom) {
    ZMObjectBase* controller = Controller();
    ZMObjectBase* light = Light();
    Run(2);
    SetGlobal("fx_shadows", 0);
    {
        // Neither a composite nor the flat layer may appear: the fallback belongs to the
        // controller's Create and isn't made in the middle of a room.
        CallSpy spy({"draw_clear_alpha", "layer_create"});
        Run(1);
        EXPECT_EQ(spy.Count("draw_clear_alpha"), 0u);
        EXPECT_EQ(spy.Count("layer_create"), 0u);
    }
    EXPECT_EQ(Live(obj::obj_uls_light_renderer), 0);
    EXPECT_EQ(Live(obj::obj_uls_shadow_renderer), 0);
    // The light has to notice the loss by itself, as nothing here touches it after the switch.
    EXPECT_EQ(Number(light, "hasController"), 0);

    // Released even though the light no longer sees a controller.
    const CValue surface = InstanceValue(light, "light_surf");
    CallBuiltin("instance_destroy", {Get(light, "id")});
    EXPECT_FALSE(SurfaceExists(surface));

    // The controller outlives the switch and resumes composing, but the renderers were destroyed
    // and aren't made again, so the result stays off screen.
    SetGlobal("fx_shadows", 1);
    CallSpy spy({"draw_clear_alpha"});
    Run(1);
    EXPECT_EQ(CallsWith(spy, "draw_clear_alpha", 1, 1), 1u) << "composed again";
    EXPECT_EQ(Live(obj::obj_uls_light_renderer), 0) << "but no renderer shows it";
    EXPECT_EQ(Number(controller, "iDeactivate"), 0);
}

TEST_F(LightSystemTest, LostSurfacesAreMadeAgainAtTheirNextUse) {
    ZMObjectBase* controller = Controller();
    ZMObjectBase* light = Light();
    // Lets the frames build each surface first; the assertion below makes sure that freeing them
    // really takes something away.
    Run(2);
    for (const char* name : {"surf_final_light", "surf_particles"}) {
        ASSERT_TRUE(SurfaceExists(InstanceValue(controller, name))) << name;
        CallBuiltin("surface_free", {InstanceValue(controller, name)});
    }
    // Surfaces are volatile in this engine and may vanish between frames, so their users must
    // check before drawing. Freeing them by hand imitates that.
    CallBuiltin("surface_free", {InstanceValue(light, "light_surf")});
    Run(1);
    // The handles are read afresh, since a remade surface need not keep its old number.
    EXPECT_TRUE(SurfaceExists(InstanceValue(controller, "surf_final_light")));
    EXPECT_TRUE(SurfaceExists(InstanceValue(controller, "surf_particles")));
    EXPECT_TRUE(SurfaceExists(InstanceValue(light, "light_surf")));
    EXPECT_EQ(Errors(), "");
}

TEST_F(LightSystemTest, TheBlurRunsOnlyWithAStrengthAndItsSwitchOn) {
    struct Case {
        double intensity;
        double blufOff;
        bool blurs;
    };
    ZMObjectBase* controller = Controller();
    // The noise overlay (on by the options' defaults) sets a resolution uniform of its own.
    SetGlobal("fx_noise", 0);
    // Zero and negative strengths both mean no blur, and blufOff wins over a positive strength.
    // The blurring case comes last, so an auxiliary surface has been in use when the strength is
    // set to 0 after the loop.
    for (const Case& c : {Case{0, 0, false}, Case{-1, 0, false}, Case{0.3, 1, false}, Case{0.3, 0, true}}) {
        SetInstanceValue(controller, "blur_effect_intensity", c.intensity);
        SetInstanceValue(controller, "blufOff", c.blufOff);
        CallSpy spy({"shader_set", "shader_set_uniform_f"});
        Run(1);
        EXPECT_EQ(CallsWith(spy, "shader_set", 0, shd::shd_0), c.blurs ? 1u : 0u) << c.intensity << " " << c.blufOff;
        EXPECT_EQ(CallsWith(spy, "shader_set", 0, shd::shd_2), c.blurs ? 1u : 0u);
        if (c.blurs) {
            // The strength reaches the shaders unscaled, so it can be matched exactly against the
            // same literal.
            EXPECT_EQ(CallsWith(spy, "shader_set_uniform_f", 1, 0.3), 2u) << "both passes";
            EXPECT_EQ(CallsWith(spy, "shader_set_uniform_f", 1, 384), 2u) << "the composite's size";
        }
    }
    // Setting the strength to 0 by script also releases the auxiliary surface at once, without
    // waiting for a frame.
    CallScript("uls_set_blur_intensity", {0});
    EXPECT_FALSE(SurfaceExists(InstanceValue(controller, "surf_aux_blur")));
}

TEST_F(LightSystemTest, DustFloatsOnlyWhileTheParticleLayerIsOn) {
    {
        ZMObjectBase* controller = Controller();
        // Switched off before the first frame, so the dust surface is never made and its handle
        // keeps the initial -1.
        SetInstanceValue(controller, "particle_layer", false);
        CallSpy spy({"part_particles_create", "part_system_drawit"});
        Run(3);
        EXPECT_EQ(spy.Count("part_particles_create"), 0u);
        EXPECT_EQ(spy.Count("part_system_drawit"), 0u);
        EXPECT_EQ(InstanceValue(controller, "surf_particles").real(), -1);
        // Leaves the room without a controller, so the second half watches a single one.
        CallBuiltin("instance_destroy", {Get(controller, "id")});
    }
    ZMObjectBase* controller = Controller();
    CallSpy spy({"part_particles_create"});
    Run(3);
    // Three steps give two particles: the first step has no dust surface yet and makes it, the
    // other two add one particle each.
    EXPECT_EQ(spy.Count("part_particles_create"), 2u) << "from the step after the dust surface was made";
    for (const CallSpy::Args& call : spy.Calls("part_particles_create")) {
        EXPECT_GE(call[1].real(), viewX);
        // Dust starts in the upper three quarters of the view, less than 162 px below its top
        // edge.
        EXPECT_LT(call[2].real(), viewY + 216 * 0.75);
    }
    CallScript("uls_set_particle_enable", {0});
    // Disabling by script resets the handle right away, before another frame runs.
    EXPECT_EQ(InstanceValue(controller, "surf_particles").real(), -1);
    spy.Clear();
    Run(2);
    EXPECT_EQ(spy.Count("part_particles_create"), 0u);
}

TEST_F(LightSystemTest, LightScriptsSetAndReadLightsAndControllers) {
    ZMObjectBase* controller = Controller();
    ZMObjectBase* light = Light();
    const double id = Get(light, "id");
    CallScript("uls_set_light_alpha", {id, 0.5});
    EXPECT_EQ(CallScript("uls_get_light_alpha", {id}).real(), 0.5);
    Call(light, "scr_light_animation");
    const double alpha = Get(light, "image_alpha");
    // One animation step scales the set alpha by a factor from 0.7 to 1, here 0.35 to 0.5. The
    // tolerance is wider than the one for the radius because image_alpha is held in lower
    // precision.
    EXPECT_GE(alpha, 0.5 * 0.7 - 1e-6);
    EXPECT_LE(alpha, 0.5 + 1e-6);
    const double radius = Number(light, "light_radius");
    // The radius swings between 0.9 and 1 times its base, 115.2 to 128.
    EXPECT_GE(radius, 128 * 0.9 - 1e-9);
    EXPECT_LE(radius, 128 + 1e-9);

    // The setter takes an object index as well as an id; reading back by id shows that the
    // instance was reached.
    CallScript("uls_set_light_color", {obj::obj_uls_light, 255});
    EXPECT_EQ(CallScript("uls_get_light_color", {id}).real(), 255);
    CallScript("uls_set_light_animation", {id, false});
    EXPECT_FALSE(CallScript("uls_get_light_animation", {id}).truth());
    // Getters answer undefined for a target that is no such light, and for -4, the engine's value
    // for no instance.
    EXPECT_TRUE(CallScript("uls_get_light_range", {obj::obj_light_torch}).isUndefined());
    EXPECT_TRUE(CallScript("uls_get_light_alpha", {-4}).isUndefined());

    CallScript("uls_set_general_light_intensity", {0.6});
    EXPECT_EQ(Number(controller, "final_light_alpha"), 0.6);
    // 65280 is 0x00FF00, pure green: red becomes 0, green nearly 1, and the given 0.7 ends up as
    // the fourth component.
    CallScript("uls_set_shadow_color", {0.7, 65280});
    const CValue shadow = InstanceValue(controller, "array_shadow_color");
    EXPECT_EQ(shadow[0].real(), 0);
    EXPECT_NEAR(shadow[1].real(), 255 * 0.003921568, 1e-12);
    EXPECT_EQ(shadow[3].real(), 0.7);
}

TEST_F(LightSystemTest, TheRenderersShowLastFramesCompositeAndOutOfViewLightsStillAdd) {
    ZMObjectBase* controller = Controller();
    ZMObjectBase* light = Light();
    Run(1);
    const CValue composite = InstanceValue(controller, "surf_final_light");
    const CValue surface = InstanceValue(light, "light_surf");
    {
        CallSpy spy({"draw_surface_ext", "draw_clear_alpha"});
        Run(1);
        // The renderers draw the composite before the end of the draw pass clears and rebuilds it.
        const std::vector<std::string>& order = spy.Order();
        // Both start at order.size(), meaning not seen; if the composite is never drawn, firstDraw
        // stays there and the comparison fails.
        size_t firstDraw = order.size(), clear = order.size();
        // Order() mixes both functions while Calls() lists one at a time, so d and c count the
        // calls of each seen so far and pair every entry with its own arguments.
        for (size_t i = 0, d = 0, c = 0; i < order.size(); ++i) {
            if (order[i] == "draw_surface_ext" && spy.Calls("draw_surface_ext")[d++][0].real() == composite.real() &&
                firstDraw == order.size())
                firstDraw = i;
            if (order[i] == "draw_clear_alpha" && spy.Calls("draw_clear_alpha")[c++][1].real() == 1) clear = i;
        }
        EXPECT_LT(firstDraw, clear);
    }
    // Far beyond the light's reach of 128 px, so nothing of it can fall within the view.
    Set(light, "x", viewX - 2000);
    CallSpy spy({"surface_set_target", "draw_surface_ext"});
    Run(1);
    EXPECT_EQ(CallsWith(spy, "surface_set_target", 0, surface.real()), 0u) << "out of view: not redrawn";
    EXPECT_EQ(CallsWith(spy, "draw_surface_ext", 0, surface.real()), 1u) << "but still added";
}

TEST_F(LightSystemTest, LightsInTheSaveSlotRoomStandByTheChosenSlot) {
    SetGlobal("saveslot", 3);
    Enter(rm::rm_saveslot);
    // Set again after the room change and before the controller is made, since its Create decides
    // by this value.
    SetGlobal("fx_shadows", 1);
    Spawn(obj::obj_uls_controller, 0, 0);
    ZMObjectBase* light = Spawn(obj::obj_uls_light, 100, 50);
    Run(1);
    // Placed at x 100 but found at 260, so the position comes from the slot and not from the
    // placement.
    EXPECT_EQ(Get(light, "x"), 260);
}

}  // namespace
