// Sprite lights: the light helpers' create, step and destroy scripts, the
// effect lights' pulse, view test and drawing, and the light family's
// sprite swap by colour.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/code/calling.h"
#include "tests/game/call_spy.h"
#include "tests/game/lighting_fixture.h"

namespace {

// Creates sprite lights through the scr_light scripts, runs frames and compares the instances'
// variables with the draw_sprite_ext calls they make. A light gets its tint from blendcolor, while
// its image_alpha pulses and is scaled down when drawn. A fresh light draws nothing until its
// alarm has run the first view test, so tests that want it visible at once set the alarm to 1.
// SetUp clears the stop, pause and loading globals, which would otherwise change pulsing or
// drawing. Colours are numbers with red in the lowest byte: 255 is red and 16776960, or 0xFFFF00,
// is aqua.
constexpr double kWhite = 16777215;
constexpr double kRed = 255;
constexpr double kAqua = 16776960;

class SpriteLightTest : public LightingTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stop", 0);
        SetGlobal("pause", 0);
        SetGlobal("loading", 0);
        // The first alarm varies between 3 and 5 frames; the fixed seed makes a run repeatable.
        CallBuiltin("random_set_seed", {51});
        View();
    }
    // The view globals as the camera keeps them, around the current view.
    void View() {
        // The view is taken as 384 by 216 px, so the far edges follow from its corner. The view
        // globals are written here by hand because the lights are created before a frame has run.
        viewX = CallScript("__view_get", {0, 0}).real();
        viewY = CallScript("__view_get", {1, 0}).real();
        SetGlobal("view_x", viewX);
        SetGlobal("view_y", viewY);
        SetGlobal("view_xw", viewX + 384);
        SetGlobal("view_yh", viewY + 216);
    }
    // The scripts hand back an instance id. The pointer found for it is valid while the light
    // lives, so tests that outlast the light keep the id.
    static ZMObjectBase* Light(const CValue& id) { return Instance_Find(id.toInt()); }
    // Places the light 100 px right and 50 px down from the view's corner, well inside it.
    ZMObjectBase* Create(double colour = kWhite) {
        return Light(CallScript("scr_light_create", {spr::spr_1442, viewX + 100, viewY + 50, 1, colour}));
    }
    // The alpha of the glow the light drew in the frame just run, or -1.
    static double DrawnAlpha(const CallSpy& spy, ZMObjectBase* light) {
        // Items 2 and 3 of a call are the position and item 8 the alpha. Calls are matched by the
        // light's present position, so it must not have moved since the frame, and another sprite
        // at the same spot would match too. The last match wins, so clear the spy between frames
        // when one frame's value is wanted.
        double alpha = -1;
        const auto& calls = spy.Calls("draw_sprite_ext");
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i][2].real() == Get(light, "x") && calls[i][3].real() == Get(light, "y")) alpha = calls[i][8].real();
        return alpha;
    }
    double viewX = 0;
    double viewY = 0;
};

TEST_F(SpriteLightTest, CreateScriptsSetSpriteDepthScaleAndColour) {
    struct Case {
        const char* script;
        std::initializer_list<CValue> args;
        int32_t object;
        double depth;
        double xscale;
        double yscale;
        double blend;
    };
    // Scripts with one scale use it for both axes; the scale and ext forms take x and y apart.
    // Depth depends on the script: -38500 for scr_light_create and -38000 for the others.
    const Case cases[] = {
        {"scr_light_create", {spr::spr_1442, 100, 50, 1, kRed}, obj::o_fx_light, -38500, 1, 1, kRed},
        {"scr_light_create", {spr::spr_167, 100, 50, 2, kWhite}, obj::o_fx_light, -38500, 2, 2, kWhite},
        {"scr_light_create_scale", {spr::spr_1431, 100, 50, 3, 0.5, 65280}, obj::o_fx_light, -38000, 3, 0.5, 65280},
        {"scr_light_create_deko", {spr::spr_167, 100, 50, 1.6, kWhite}, obj::o_fx_light_deko, -38000, 1.6, 1.6, kWhite},
        {"scr_light_create_ext", {spr::spr_167, 100, 50, 1, 2, kAqua, 1, 0.2, 0.1, 0.24, 30}, obj::o_fx_light, -38000, 1,
         2, kAqua},
    };
    for (const Case& c : cases) {
        ZMObjectBase* light = Light(CallScript(c.script, c.args));
        ASSERT_NE(light, nullptr) << c.script;
        EXPECT_EQ(Get(light, "object_index"), c.object) << c.script;
        EXPECT_EQ(Get(light, "depth"), c.depth) << c.script;
        EXPECT_EQ(Get(light, "sprite_index"), c.args.begin()->real()) << c.script;
        EXPECT_EQ(Get(light, "x"), 100) << c.script;
        EXPECT_EQ(Get(light, "y"), 50) << c.script;
        // Scales are kept in single precision, where 1.6 has no exact value, hence the float
        // comparison.
        EXPECT_FLOAT_EQ(Get(light, "image_xscale"), c.xscale) << c.script;
        EXPECT_FLOAT_EQ(Get(light, "image_yscale"), c.yscale) << c.script;
        EXPECT_EQ(Number(light, "blendcolor"), c.blend) << c.script;
    }
    // After the colour come the motion, the starting alpha, the target alpha, the dimming and the
    // angle. The values differ from one another, so a swapped pair would show.
    ZMObjectBase* last = Light(CallScript("scr_light_create_ext", {spr::spr_167, 0, 0, 1, 1, kAqua, 0, 0.2, 0.1, 0.24, 30}));
    EXPECT_EQ(Number(last, "target_motion"), 0);
    EXPECT_FLOAT_EQ(Get(last, "image_alpha"), 0.2);
    EXPECT_DOUBLE_EQ(Number(last, "target_alpha"), 0.1);
    EXPECT_DOUBLE_EQ(Number(last, "target_dimme"), 0.24);
    EXPECT_EQ(Get(last, "image_angle"), 30);
}

TEST_F(SpriteLightTest, EveryHelperIsReachableByItsName) {
    for (const char* name : {"scr_light_create", "scr_light_create_scale", "scr_light_create_deko", "scr_light_create_ext",
                             "scr_light_step", "scr_light_step_ext", "scr_light_step_extc", "scr_light_destroy"}) {
        const CValue method = GlobalValue(name);
        EXPECT_TRUE(method.isObject()) << name;
    }
    // The two helpers no game object calls, through their global method.
    CValue args[6] = {spr::spr_167, viewX + 10, viewY + 10, 2, 3, kRed};
    // The call takes pointers to its arguments, so args has to stay alive until it returns.
    RValue* argv[6];
    for (int i = 0; i < 6; ++i) argv[i] = const_cast<RValue*>(args[i].raw());
    CValue light;
    // Neither a self nor an other instance is passed, so the helper must work without a caller.
    // The new light's id is written into the third argument.
    Code_CallMethod(nullptr, nullptr, light.raw(), 6, GlobalValue("scr_light_create_scale").raw(), argv);
    ASSERT_NE(Light(light), nullptr);
    EXPECT_EQ(Get(Light(light), "image_yscale"), 3);
    CValue stepArgs[9] = {light, 5, 6, 1, 1, 0, 1, 0.5, kAqua};
    RValue* stepArgv[9];
    for (int i = 0; i < 9; ++i) stepArgv[i] = const_cast<RValue*>(stepArgs[i].raw());
    CValue none;
    Code_CallMethod(nullptr, nullptr, none.raw(), 9, GlobalValue("scr_light_step_extc").raw(), stepArgv);
    EXPECT_EQ(Number(Light(light), "blendcolor"), kAqua);
    EXPECT_EQ(Errors(), "");
}

TEST_F(SpriteLightTest, AFreshLightWaitsForItsViewTestThenFadesIn) {
    ZMObjectBase* light = Create();
    // oiv already reads 1 at creation although nothing is drawn yet, so it is the alarm that holds
    // the first drawing back.
    EXPECT_EQ(Number(light, "oiv"), 1);
    const double alarm = Get(light, "alarm");
    EXPECT_GE(alarm, 3);
    EXPECT_LE(alarm, 5);
    CallSpy spy({"draw_sprite_ext"});
    int firstDrawn = 0;
    // Six frames are one more than the longest wait. With an alarm of 4, frames 1 to 3 draw
    // nothing and frame 4 ends the loop; firstDrawn stays 0 if the light does not draw at all.
    for (int frame = 1; frame <= 6 && !firstDrawn; ++frame) {
        Run(1);
        if (DrawnAlpha(spy, light) >= 0) firstDrawn = frame;
    }
    EXPECT_EQ(firstDrawn, int(alarm)) << "drawn in the frame of its first view test";
    // The glow is drawn at 0.2 of the light's alpha. A single increment here means the alpha did
    // not climb while the light was waiting.
    EXPECT_NEAR(DrawnAlpha(spy, light), Number(light, "target_inc") * 0.2, 1e-8) << "one increment above 0";

    // A light out of view stops drawing at its next test.
    Set(light, "x", viewX - 2000);
    spy.Clear();
    // Six frames give the next view test time to run. The spy is cleared again after them, so the
    // count covers just the frame that follows.
    Run(6);
    spy.Clear();
    Run(1);
    EXPECT_EQ(spy.CountBy("draw_sprite_ext", light), 0u);
}

TEST_F(SpriteLightTest, ThePulseSwingsOrRisesAndStays) {
    // With 1 the alpha swings between the starting alpha and the target. With 0 it rises to the
    // target and stays there.
    struct Case {
        double motion;
        double alpha;
        double target;
        double dim;
        double low;
        double high;
        double last;  // -1: keeps swinging
    };
    // The swing may overshoot each end by one increment of at most 0.008, so 0.3 to 0.6 becomes
    // 0.292 to 0.608. The third light starts above its target, at 0.2 against 0.1, and is left
    // where it is.
    const Case cases[] = {
        {1, 0.3, 0.6, 0.3, 0.3 - 0.008, 0.6 + 0.008, -1},
        {0, 0, 0.8, 0.3, 0, 0.8 + 0.008, 0.8},
        {0, 0.2, 0.1, 0.05, 0.2, 0.2, 0.2},
    };
    for (const Case& c : cases) {
        ZMObjectBase* light = Light(CallScript(
            "scr_light_create_ext", {spr::spr_167, viewX + 100, viewY + 50, 1, 1, kWhite, c.motion, c.alpha, c.target, c.dim, 0}));
        Set(light, "alarm", 1);
        Run(1);
        double lowest = 1, highest = 0;
        bool fell = false;
        double previous = Get(light, "image_alpha");
        // The second light has to get from 0 to 0.8 in this time, which takes at least 0.005 a
        // frame.
        for (int i = 0; i < 160; ++i) {
            Run(1);
            const double a = Get(light, "image_alpha");
            lowest = std::min(lowest, a);
            highest = std::max(highest, a);
            // The margin keeps rounding in the single-precision alpha from counting as a fall.
            if (a < previous - 1e-7) fell = true;
            previous = a;
        }
        EXPECT_GE(lowest, c.low - 1e-6) << c.motion << " " << c.alpha;
        EXPECT_LE(highest, c.high + 1e-6) << c.motion << " " << c.alpha;
        if (c.last < 0) {
            EXPECT_TRUE(fell) << "swings back down";
            EXPECT_GT(highest, c.target - 0.01);
        } else {
            EXPECT_FALSE(fell);
            // The alpha stops at the first value that reaches the target, so it may lie up to one
            // increment above it but not below.
            EXPECT_NEAR(Get(light, "image_alpha"), c.last, 0.0081);
            EXPECT_GE(Get(light, "image_alpha"), c.last - 1e-6);
        }
        CallScript("scr_light_destroy", {Get(light, "id")});
    }
}

TEST_F(SpriteLightTest, TheParentSwapsGenericSpritesForColouredOnes) {
    struct Case {
        double colour;
        int32_t sprite;
        int32_t after;
        double blendAfter;
    };
    // Red and aqua each have a coloured version of three generic sprites. After a swap blendcolor
    // becomes white, as the colour is now in the sprite and tinting would apply it twice. A sprite
    // outside the three, or another colour such as 65280, leaves both as they were.
    const Case cases[] = {
        {kRed, spr::spr_167, spr::spr_570, kWhite},    {kRed, spr::spr_1442, spr::spr_1538, kWhite},
        {kRed, spr::spr_1431, spr::spr_341, kWhite},   {kAqua, spr::spr_167, spr::spr_365, kWhite},
        {kAqua, spr::spr_1442, spr::spr_1074, kWhite}, {kAqua, spr::spr_1431, spr::spr_1403, kWhite},
        {kAqua, spr::spr_block, spr::spr_block, kAqua}, {65280, spr::spr_167, spr::spr_167, 65280},
    };
    for (const Case& c : cases) {
        ZMObjectBase* light = Make(obj::o_light_parent, viewX + 10, viewY + 10, c.sprite);
        SetInstanceValue(light, "blendcolor", c.colour);
        // Red is put in first so that a reset shows: a swap turns image_blend white, and without
        // one it stays red. The parent does not take it over as tint, unlike the effect light.
        Set(light, "image_blend", kRed);
        CallSpy spy({"draw_sprite_ext"});
        Run(1);
        EXPECT_EQ(Get(light, "sprite_index"), c.after) << c.colour << " " << c.sprite;
        EXPECT_EQ(Number(light, "blendcolor"), c.blendAfter) << c.colour << " " << c.sprite;
        EXPECT_EQ(Get(light, "image_blend"), c.after != c.sprite ? kWhite : kRed);
        EXPECT_NEAR(Get(light, "image_alpha"), 0.01, 1e-7) << "fixed-rate pulse";
        EXPECT_EQ(spy.CountBy("draw_sprite_ext", light), 0u) << "the parent draws nothing";
        CallBuiltin("instance_destroy", {Get(light, "id")});
    }
}

TEST_F(SpriteLightTest, ABlendSetFromOutsideBecomesTheTint) {
    ZMObjectBase* light = Create();
    Set(light, "alarm", 1);
    Set(light, "image_blend", kRed);
    CallSpy spy({"draw_sprite_ext"});
    Run(1);
    // The step moves the outside colour into blendcolor and sets image_blend back to white. The
    // drawn tint in item 7 is therefore red while the instance's own blend reads white.
    EXPECT_EQ(Number(light, "blendcolor"), kRed);
    EXPECT_EQ(Get(light, "image_blend"), kWhite);
    ASSERT_EQ(spy.CountBy("draw_sprite_ext", light), 1u);
    EXPECT_EQ(spy.Calls("draw_sprite_ext").back()[7].real(), kRed);
    EXPECT_EQ(spy.Calls("draw_sprite_ext").back()[0].real(), spr::spr_1442);
}

TEST_F(SpriteLightTest, StopFreezesTheAlphaAndLoadingHidesTheDecoration) {
    ZMObjectBase* light = Create();
    ZMObjectBase* deko = Light(CallScript("scr_light_create_deko", {spr::spr_167, viewX + 50, viewY + 50, 1, kWhite}));
    Set(light, "alarm", 1);
    // The alarm is 1, so the light is visible and its alpha has begun to climb before the stop.
    Run(3);
    const double frozen = Get(light, "image_alpha");
    SetGlobal("stoptime", 1000);  // the controller holds the stop while it lasts
    CallSpy spy({"draw_sprite_ext"});
    Run(3);
    EXPECT_EQ(Get(light, "image_alpha"), frozen);
    EXPECT_EQ(spy.CountBy("draw_sprite_ext", light), 3u) << "drawn every frame while stopped";

    SetGlobal("stoptime", 0);
    // One frame lets the controller lift the stop, so that loading is tested by itself.
    Run(1);
    SetGlobal("loading", 1);
    const double dekoBefore = Get(deko, "image_alpha");
    spy.Clear();
    Run(3);
    EXPECT_GT(Get(deko, "image_alpha"), dekoBefore) << "pulses while loading";
    EXPECT_EQ(spy.CountBy("draw_sprite_ext", deko), 0u);
    SetGlobal("loading", 0);
    spy.Clear();
    Run(1);
    ASSERT_EQ(spy.CountBy("draw_sprite_ext", deko), 1u);
    // The decoration draws at 0.3 of its alpha, where the plain effect light uses 0.2.
    EXPECT_NEAR(DrawnAlpha(spy, deko), Get(deko, "image_alpha") * 0.3, 1e-12);
}

TEST_F(SpriteLightTest, HandlesThatNameNoLightAreIgnored) {
    ZMObjectBase* light = Create();
    const double id = Get(light, "id");
    const int before = Live(obj::o_fx_light);
    for (double handle : {0.0, -4.0}) CallScript("scr_light_destroy", {handle});
    EXPECT_EQ(Live(obj::o_fx_light), before);
    CallScript("scr_light_destroy", {id});
    EXPECT_EQ(Live(obj::o_fx_light), before - 1);
    // The id is stale from here on. Destroying it again or stepping it must change no light and
    // raise no error.
    CallScript("scr_light_destroy", {id});
    CallScript("scr_light_step_ext", {id, 1, 2, 1, 1, 0, 1, 1});
    CallScript("scr_light_step", {id, 1, 2});
    EXPECT_EQ(Live(obj::o_fx_light), before - 1);
    EXPECT_EQ(Errors(), "");

    // With 0, a with-statement would reach every instance of object 0.
    ZMObjectBase* zero = Make(0, 10, 20);
    for (const char* script : {"scr_light_step_ext", "scr_light_step_extc", "scr_light_step"}) {
        // One argument list serves the three scripts. The shorter ones need fewer values than the
        // nine given, and the extra ones do no harm.
        CallScript(script, {0, 300, 400, 2, 2, 45, 1, 0.5, kRed});
        EXPECT_EQ(Get(zero, "x"), 10) << script;
        EXPECT_EQ(Get(zero, "image_xscale"), 1) << script;
    }
}

TEST_F(SpriteLightTest, StepScriptsMoveReshapeAndRecolour) {
    ZMObjectBase* light = Create();
    const double id = Get(light, "id");
    // This form moves the light and leaves scale, angle and colour alone; the extc form below sets
    // those too.
    CallScript("scr_light_step", {id, 7, 8});
    EXPECT_EQ(Get(light, "x"), 7);
    EXPECT_EQ(Get(light, "y"), 8);
    CallScript("scr_light_step_extc", {id, 9, 10, 2, 3, 45, 0, 0.7, kAqua});
    EXPECT_EQ(Get(light, "x"), 9);
    EXPECT_EQ(Get(light, "image_yscale"), 3);
    EXPECT_EQ(Get(light, "image_angle"), 45);
    EXPECT_EQ(Number(light, "target_motion"), 0);
    EXPECT_FLOAT_EQ(Get(light, "image_alpha"), 0.7);
    EXPECT_EQ(Number(light, "blendcolor"), kAqua);
}

TEST_F(SpriteLightTest, AnOwnerSteppingItsAlphaEveryStepHoldsIt) {
    ZMObjectBase* light = Create();
    const double id = Get(light, "id");
    CallSpy spy({"draw_sprite_ext"});
    // The owner writes 0.8 before each frame and the pulse then adds or takes at most 0.008, so
    // the drawn alpha stays within 0.792 to 0.808. Without the rewrite the changes would add up
    // over 30 frames.
    for (int i = 0; i < 30; ++i) {
        CallScript("scr_light_step_ext", {id, viewX + 100, viewY + 50, 1, 1, 0, 1, 0.8});
        Run(1);
        const double drawn = DrawnAlpha(spy, light);
        // The first frames pass before the view test and give -1, which is skipped. Dividing by
        // 0.2 undoes the scaling of the glow.
        if (drawn >= 0) { EXPECT_NEAR(drawn / 0.2, 0.8, 0.008 + 1e-9) << "frame " << i; }
        spy.Clear();
    }
}

TEST_F(SpriteLightTest, NoLightOutlivesItsRoom) {
    // Ids are kept instead of pointers, because the instances are expected to be gone after the
    // room change.
    const double light = Get(Create(), "id");
    const CValue deko = CallScript("scr_light_create_deko", {spr::spr_167, 0, 0, 1, kWhite});
    const double edge = InstanceValue(FirstInstance(obj::o_control), "mylile").real();
    Enter(rm::rm_stats);
    for (double id : {light, deko.real(), edge})
        EXPECT_FALSE(CallBuiltin("instance_exists", {id}).truth()) << id;
}

TEST_F(SpriteLightTest, TheControllersEdgeLightsFollowTheViewCorners) {
    ZMObjectBase* control = FirstInstance(obj::o_control);
    ASSERT_NE(control, nullptr);
    ZMObjectBase* left = Light(InstanceValue(control, "mylile"));
    ZMObjectBase* right = Light(InstanceValue(control, "myliri"));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(Get(left, "object_index"), obj::o_fx_light);
    // 8388736 is 0x800080, half red and half blue: purple.
    EXPECT_EQ(Number(left, "blendcolor"), 8388736);
    Run(2);
    EXPECT_EQ(Get(left, "x"), GlobalValue("view_x").real());
    EXPECT_EQ(Get(left, "y"), GlobalValue("view_y").real());
    // The right light takes its x from the view's far edge, 384 px from the left light; its y is
    // not checked here.
    EXPECT_EQ(Get(right, "x"), GlobalValue("view_xw").real());
}

}  // namespace
