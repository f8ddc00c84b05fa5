// The small effect objects: one-shot animations, placed decorations, the
// implosion, the trash bin, glitch bands, lightning, rising and falling
// pixels, the replicator beam and the light-dust particle type.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Steps the effect objects in a running room and checks how long they live, what they draw and how
// they react to the global "stop". SetUp gives high detail, no debug drawing and a fixed random
// seed. Make places an instance with the sprite a test names, while Spawn leaves the object's own
// sprite. Since many effects destroy themselves, tests keep an instance's id and look it up again
// instead of relying on its pointer.
class SmallEffectsTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stop", 0);
        SetGlobal("hardmode", 1);  // the controller leaves the freeze to the test
        SetGlobal("details", 5);
        SetGlobal("zdebug", 0);
        // Several effects pick their values at random, so a fixed seed makes the runs repeatable.
        CallBuiltin("random_set_seed", {9});
    }
    // Must be taken while the instance is alive, because it reads from the instance itself.
    static int32_t Id(ZMObjectBase* instance) { return int32_t(Get(instance, "id")); }
    // An instance with its object's own sprite.
    static ZMObjectBase* Spawn(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
};

TEST_F(SmallEffectsTest, OneShotEffectsPlayOnceAndGo) {
    const int32_t objects[] = {obj::o_fx_impact,     obj::o_fx_lavasplash, obj::objFxBullet,    obj::o_fx_bulletend,
                               obj::o_fx_bulletendred, obj::o_bulletend_blu, obj::o_fx_muzzle,   obj::o_fx_anyanim,
                               obj::o_fx_explodrone, obj::o_fx_showdir,   obj::o_fx_ping,       obj::o_fx_groundstomp,
                               obj::objTrail,        obj::o_fx_splash};
    for (int32_t object : objects) {
        // The id is kept, not the pointer: after 60 steps the instance should be gone, and looking
        // up its id then gives null.
        const int32_t id = CallBuiltin("instance_create_depth", {100, 100, 0, object}).toInt();
        ASSERT_NE(Instance_Find(id), nullptr);
        Run(60);
        EXPECT_EQ(Instance_Find(id), nullptr) << "object " << object;
    }
}

TEST_F(SmallEffectsTest, StopAwareOneShotsHoldWhileTheGameIsStopped) {
    SetGlobal("stop", 1);
    // The launch flash's four frames run at its create-event speed until its
    // first stop check, four steps on, and so end before it.
    const int32_t flash = CallBuiltin("instance_create_depth", {100, 100, 0, obj::objFxBullet}).toInt();
    Run(3);
    ASSERT_NE(Instance_Find(flash), nullptr);
    // Index 3 is the last of the four frames, counted from 0.
    EXPECT_EQ(Get(Instance_Find(flash), "image_index"), 3);
    Run(2);
    EXPECT_EQ(Instance_Find(flash), nullptr);
    const int32_t objects[] = {obj::o_fx_impact, obj::o_fx_lavasplash, obj::o_fx_groundstomp, obj::objTrail};
    for (int32_t object : objects) {
        ZMObjectBase* fx = Instance_Find(CallBuiltin("instance_create_depth", {100, 100, 0, object}).toInt());
        // The objects check the stop flag only now and then, so a few steps pass before the frame
        // is recorded. From then on it must not move for 40 steps.
        Run(6);
        const double frame = Get(fx, "image_index");
        Run(40);
        EXPECT_EQ(Get(fx, "image_index"), frame) << "object " << object;
        EXPECT_EQ(Get(fx, "image_speed"), 0) << "object " << object;
    }
    SetGlobal("stop", 0);
    // The held effects were never destroyed, so all four resume together and must finish by
    // themselves within 60 steps.
    Run(60);
    for (int32_t object : objects) EXPECT_EQ(Live(object), 0) << "object " << object;
}

// While stopped the puff is drawn in each step, but neither its step nor its stay advances. The
// lifetime after that depends on the random stay: with 14 it is alive after 21 steps and gone
// after the 22nd.
TEST_F(SmallEffectsTest, ASmokePuffHoldsFadesAndIsDrawnWhileStopped) {
    ZMObjectBase* smoke = Make(obj::o_fx_smoke, 100, 100, spr::spr_fx_smoke);
    const double stay = Number(smoke, "stay");
    EXPECT_GE(stay, 14);
    EXPECT_LE(stay, 20);
    CallSpy spy({"draw_self"});
    SetGlobal("stop", 1);
    Run(10);
    EXPECT_EQ(Number(smoke, "step"), 0);
    EXPECT_EQ(Number(smoke, "stay"), stay);
    EXPECT_EQ(spy.CountBy("draw_self", smoke), 10u);
    SetGlobal("stop", 0);
    // One draw ends the fade-in (alpha already 1), stay + 1 the hold, five
    // fade it to 0 and the next destroys it.
    Run(int(stay) + 7);
    EXPECT_EQ(Live(obj::o_fx_smoke), 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_fx_smoke), 0);
}

// The fade between 1 and 0.4 goes at about 0.02 a step, so a direction takes about 30 steps and
// one more to turn, which changeAlpha reports. The alpha tolerance of 0.021 allows one step past
// the limit.
TEST_F(SmallEffectsTest, TheColourLayerBreathesBetweenOneAndFourTenths) {
    ZMObjectBase* layer = Make(obj::o_fx_colorlayer, 0, 0, spr::spr_fx_colorlayer);
    SetGlobal("stop", 1);  // it ignores the freeze
    int down = 0;
    // The cap of 100 ends the loop if the direction never changes, and the check on the count then
    // fails instead of hanging.
    while (Number(layer, "changeAlpha") == 0 && down < 100) {
        Run(1);
        ++down;
    }
    EXPECT_NEAR(down, 31, 1);
    EXPECT_NEAR(Get(layer, "image_alpha"), 0.4, 0.021);
    int up = 0;
    while (Number(layer, "changeAlpha") == 1 && up < 100) {
        Run(1);
        ++up;
    }
    EXPECT_NEAR(up, 31, 1);
    EXPECT_NEAR(Get(layer, "image_alpha"), 1, 0.021);
}

TEST_F(SmallEffectsTest, TheDotHidesWhileTheOnlineFlagIsSet) {
    ZMObjectBase* dot = Make(obj::objDot, 50, 50, spr::spr_fx_dot);
    // The flag goes back to 0 at the end to show that the dot is only hidden and not destroyed.
    for (double flag : {0.0, 1.0, 0.0}) {
        SetGlobal("killNumba", flag);
        CallSpy spy({"draw_self"});
        Run(1);
        EXPECT_EQ(spy.CountBy("draw_self", dot), flag == 0 ? 1u : 0u) << flag;
    }
}

TEST_F(SmallEffectsTest, AnImplosionsLightFadesHoldsWhileStoppedAndGoesWithIt) {
    // The spy has to exist before the implosion, whose light and sound are already requested when
    // it is made.
    CallSpy spy({"scr_light_create", "scr_light_step_ext", "scr_light_destroy", "scr_sfx"});
    ZMObjectBase* implosion = Make(obj::o_fx_implosion, 100, 100, spr::spr_fx_implosion);
    // Holds the animation on its frame so that the implosion does not finish while its light is
    // being checked.
    Set(implosion, "image_speed", 0);
    const auto lights = spy.CallsBy("scr_light_create", implosion);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0][0], CValue(spr::spr_1442));
    EXPECT_EQ(lights[0][4], CValue(16776960));
    const auto sounds = spy.CallsBy("scr_sfx", implosion);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0][0], CValue(68));
    Run(3);
    EXPECT_NEAR(Number(implosion, "ial"), 0.85, 1e-9);
    SetGlobal("stop", 1);
    // One stopped step lets the object react before its frame is recorded.
    Run(1);
    const double frame = Get(implosion, "image_index");
    Run(10);
    EXPECT_NEAR(Number(implosion, "ial"), 0.85, 1e-9);
    EXPECT_EQ(Get(implosion, "image_index"), frame);
    // Three calls belong to the three steps before the stop; the eleven stopped steps added none.
    EXPECT_EQ(spy.CountBy("scr_light_step_ext", implosion), 3u);
    SetGlobal("stop", 0);
    Run(1);
    // The object sets its own animation speed again after the stop, replacing the 0 given above.
    EXPECT_GT(Get(implosion, "image_speed"), 0.39);
    EXPECT_EQ(spy.CountBy("scr_light_destroy", implosion), 0u);
    // Read before the destruction, to compare with the light handed to scr_light_destroy.
    const CValue light = InstanceValue(implosion, "mylight");
    CallBuiltin("instance_destroy", {obj::o_fx_implosion});
    const auto destroyed = spy.CallsBy("scr_light_destroy", implosion);
    ASSERT_EQ(destroyed.size(), 1u) << "its destroy event takes the light along";
    EXPECT_EQ(destroyed[0][0], light);
}

// "lid" selects the entry of the stage's row in stage_drop, here stage_drop[3][5]. The burst puts
// the explosion and the item 16 px above the bin's origin, at y 200 - 16 = 184, and sets that
// entry at once.
TEST_F(SmallEffectsTest, ABinWithADropBurstsOnceAndStaysGone) {
    SetGlobal("stage_id", 3);
    ZMObjectBase* bin = Make(obj::o_fx_trash, 200, 200, spr::spr_fx_trash);
    SetInstanceValue(bin, "lid", 5);
    Make(obj::obj_183, Get(bin, "x") - 8, Get(bin, "y") - 16);
    const int32_t id = Id(bin);
    Run(1);
    EXPECT_EQ(Instance_Find(id), nullptr);
    ZMObjectBase* boom = FirstInstance(obj::o_fx_explosion);
    ASSERT_NE(boom, nullptr);
    EXPECT_NEAR(Get(boom, "y"), 184, 0.5) << "it drifts a little";
    ZMObjectBase* item = FirstInstance(obj::o_item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Get(item, "x"), 200);
    EXPECT_EQ(Get(item, "y"), 184);
    EXPECT_EQ(Number(item, "myid"), 13);
    EXPECT_EQ(Number(item, "moveOut"), 1);
    const CValue drops = GlobalValue("stage_drop");
    const CValue stage = drops[3];
    EXPECT_EQ(stage[5].real(), 1) << "the drop counts as taken at the hit";
    // Entering again: the bin goes at its first step, though its item was never picked up.
    CallBuiltin("instance_destroy", {obj::obj_183});
    ZMObjectBase* again = Make(obj::o_fx_trash, 200, 200, spr::spr_fx_trash);
    SetInstanceValue(again, "lid", 5);
    const int32_t againId = Id(again);
    Run(1);
    EXPECT_EQ(Instance_Find(againId), nullptr);
}

// The first bin has a lid and an overlapping hit object but stays for 200 steps because "deko" is
// set. The second has neither "deko" nor "lid" set here: it bursts, but leaves no item.
TEST_F(SmallEffectsTest, ADecorationBinIgnoresHitsAndPlainBinsDropNothing) {
    SetGlobal("stage_id", 3);
    ZMObjectBase* deko = Make(obj::o_fx_trash, 200, 200, spr::spr_fx_trash);
    SetInstanceValue(deko, "deko", 1);
    SetInstanceValue(deko, "lid", 5);
    // Removes items already in the room, so that the final count of 0 speaks for these bins alone.
    CallBuiltin("instance_destroy", {obj::o_item});
    Make(obj::obj_183, 192, 184);
    Run(200);
    EXPECT_EQ(Live(obj::o_fx_trash), 1);
    ZMObjectBase* plain = Make(obj::o_fx_trash, 400, 200, spr::spr_fx_trash);
    Make(obj::obj_183, 392, 184);
    const int32_t id = Id(plain);
    int steps = 0;
    // The number of steps before the burst is not fixed, so the loop waits for it, up to 500
    // steps.
    while (Instance_Find(id) && steps < 500) {
        Run(1);
        ++steps;
    }
    EXPECT_EQ(Instance_Find(id), nullptr) << "bursts after some steps of overlap";
    EXPECT_EQ(Live(obj::o_item), 0);
}

// Direction and speed are random, so bands are made until one rises at 3 px per step, and only
// that one is followed across the view. The start position and the sign of the speed are checked
// on the others too: a falling band starts 32 px above the view, a rising one 32 px below it.
TEST_F(SmallEffectsTest, AGlitchBandSweepsAcrossTheViewAndLeavesBeyondIt) {
    for (int round = 0; round < 40; ++round) {
        ZMObjectBase* band = Spawn(obj::o_fx_error, 0, 0);
        const double up = Number(band, "up");
        const double inc = Number(band, "inc");
        const double sprite = Get(band, "sprite_index");
        EXPECT_TRUE(sprite == spr::spr_51 || sprite == spr::spr_52);
        const double viewY = GlobalValue("view_y").real(), viewYH = GlobalValue("view_yh").real();
        EXPECT_EQ(Get(band, "x"), GlobalValue("view_x").real());
        EXPECT_EQ(Get(band, "y"), up == 0 ? viewY - 32 : viewYH + 32);
        EXPECT_EQ(up == 0 ? inc > 0 : inc < 0, true);
        if (up == 1 && inc == -3) {
            const int32_t id = Id(band);
            // The path is the view's height plus 32 px at both ends. For a height of 216 that is
            // 280 px: 93 steps cover 279 and leave the band 1 px short, and the 94th carries it
            // past the end, where it is removed.
            const int steps = int(std::floor((viewYH - viewY + 64) / 3.0)) + 1;
            Run(steps - 1);
            ASSERT_NE(Instance_Find(id), nullptr);
            EXPECT_LT(Get(band, "y"), viewY - 32 + 3);
            Run(1);
            EXPECT_EQ(Instance_Find(id), nullptr);
            return;
        }
        // Clears the unsuitable band before the next try.
        CallBuiltin("instance_destroy", {obj::o_fx_error});
    }
    ADD_FAILURE() << "no band rose at 3 px per step in 40 tries";
}

// Placed 100 px down on purpose: a single step must move the bolt to the view's top edge.
TEST_F(SmallEffectsTest, ABoltIsHeldAtTheViewsTopEdgeAndFlashesAgain) {
    const double viewY = GlobalValue("view_y").real();
    ZMObjectBase* bolt = Make(obj::o_fx_blitz, 100, viewY + 100, spr::spr_fx_blitz);
    Run(1);
    ASSERT_NE(Instance_Find(Id(bolt)), nullptr);
    EXPECT_EQ(Get(bolt, "y"), GlobalValue("view_y").real());
    SetGlobal("stop", 1);
    const double alpha = Get(bolt, "image_alpha");
    Run(20);
    EXPECT_EQ(Get(bolt, "image_alpha"), alpha) << "no fade while stopped";
    SetGlobal("stop", 0);
    int reflashes = 0;
    // New flashes come at random intervals, so their number over 2000 steps is only held between
    // wide bounds.
    for (int i = 0; i < 2000; ++i) {
        Run(1);
        reflashes = int(Number(bolt, "reactivated"));
    }
    EXPECT_GT(reflashes, 5);
    EXPECT_LT(reflashes, 40);
}

// The glyphs are drawn from the tail up: the oldest 24 px below the pixel at a quarter of its
// alpha, then 16 and 8 px below, and last the pixel's own at full alpha. On a shift the current
// bit moves to lastbit, the previous lastbit to thirdbit, and a new bit is chosen.
TEST_F(SmallEffectsTest, ARisingPixelTrailsFourGlyphsThatShift) {
    ZMObjectBase* pixel = Make(obj::o_fx_pixup, 100, 300, spr::spr_fx_pixel);
    Set(pixel, "image_speed", 0);
    // Without movement the glyphs stay at y 300 plus their offsets.
    Set(pixel, "vspeed", 0);
    const double bit = Number(pixel, "bit");
    CallSpy spy({"draw_sprite_ext"});
    Run(1);
    // The pixel's own glyphs (the room's menu tiles draw too).
    const auto glyphs = spy.CallsBy("draw_sprite_ext", pixel);
    ASSERT_EQ(glyphs.size(), 4u);
    const double below[4] = {24, 16, 8, 0};
    const double colour[4] = {4210752, 12632256, 12632256, 12632256};
    const double share[4] = {0.25, 0.5, 0.75, 1};
    const double alpha = Get(pixel, "image_alpha");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(glyphs[i][0], CValue(spr::spr_70));
        // No shift has happened after one step, so the three trailing glyphs still show frame 0.
        EXPECT_EQ(glyphs[i][1].real(), i == 3 ? bit : 0);
        EXPECT_EQ(glyphs[i][3].real(), 300 + below[i]);
        EXPECT_EQ(glyphs[i][7].real(), colour[i]);
        EXPECT_NEAR(glyphs[i][8].real(), alpha * share[i], 1e-9);
    }
    // This makes nine steps in all, one short of the first shift.
    Run(8);
    EXPECT_EQ(Number(pixel, "lastbit"), 0);
    Run(1);
    EXPECT_EQ(Number(pixel, "lastbit"), bit) << "the first shift after 10 steps";
    // The next shift replaces "bit", so the value is kept to be found in lastbit afterwards.
    const double second = Number(pixel, "bit");
    // Step 29 in all: the second shift comes 20 steps after the first, not 10.
    Run(19);
    EXPECT_EQ(Number(pixel, "thirdbit"), 0);
    Run(1);
    EXPECT_EQ(Number(pixel, "thirdbit"), bit) << "the second after 30";
    EXPECT_EQ(Number(pixel, "lastbit"), second);
}

// Both pixels survive a step at detail 5 first, so their removal one step later is due to the
// lower setting. The falling one is placed inside the view so that its position gives no other
// reason to go.
TEST_F(SmallEffectsTest, PixelsVanishAtLowDetail) {
    ZMObjectBase* up = Make(obj::o_fx_pixup, 100, 300, spr::spr_fx_pixel);
    const double viewY = GlobalValue("view_y").real();
    ZMObjectBase* down = Make(obj::o_fx_pixdo, GlobalValue("view_x").real() + 100, viewY + 10, spr::spr_fx_pixel);
    Run(1);
    EXPECT_EQ(Live(obj::o_fx_pixup), 1);
    EXPECT_EQ(Live(obj::o_fx_pixdo), 1);
    SetGlobal("details", 1);
    const int32_t a = Id(up), b = Id(down);
    Run(1);
    EXPECT_EQ(Instance_Find(a), nullptr);
    EXPECT_EQ(Instance_Find(b), nullptr);
}

TEST_F(SmallEffectsTest, AFallingPixelMarksItselfInDebug) {
    const double viewY = GlobalValue("view_y").real();
    ZMObjectBase* pixel =
        Make(obj::o_fx_pixdo, GlobalValue("view_x").real() + 192, viewY + 108, spr::spr_fx_pixel);
    // Keeps the pixel in place near the middle of the view while it is checked.
    Set(pixel, "vspeed", 0);
    SetGlobal("zdebug", 1);
    CallSpy spy({"draw_text_pixel"});
    Run(1);
    // Other debug drawing of the frame is not the pixel's.
    const std::vector<CallSpy::Args> marks = spy.CallsBy("draw_text_pixel", pixel);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0][0], CValue("X"));
    EXPECT_EQ(marks[0][1].real(), Get(pixel, "x"));
}

// Arguments are accepted and ignored: the call returns undefined and creates no instance by either
// route.
TEST_F(SmallEffectsTest, ThePixelUpScriptDoesNothing) {
    CallSpy spy({"instance_create_depth", "scr_create_depth"});
    EXPECT_TRUE(CallScript("scr_fx_pixup", {1, 2, 3}).isUndefined());
    EXPECT_EQ(spy.Count("instance_create_depth") + spy.Count("scr_create_depth"), 0u);
}

// The beam is four lines, two from each fire point, mirrored about the caller: 100 + 6 = 106 and
// 100 - 6 = 94, both at y 100 - 4 = 96. Five random offsets serve four line ends because line k
// takes offset k for x and offset k + 1 for y. rnr counts down to the next set of offsets, so its
// start at 0 makes the first draw choose new ones.
TEST_F(SmallEffectsTest, TheReplicatorBeamFlickersFromBothFirePoints) {
    ZMObjectBase* enemy = Make(obj::o_empty, 100, 100);
    SetInstanceValue(enemy, "fireoffsetx", 6);
    SetInstanceValue(enemy, "fireoffsety", -4);
    Call(enemy, "scr_fx_rep_init");
    EXPECT_EQ(Number(enemy, "rnr"), 0);
    EXPECT_EQ(Number(enemy, "rcd"), 10);
    const CValue first = InstanceValue(enemy, "rnx");
    ASSERT_EQ(first.length(), 5);
    const int low[5] = {-1, -2, -2, -1, -3}, high[5] = {1, 2, 1, 2, 3};
    for (int k = 0; k < 5; ++k) {
        EXPECT_GE(first[k].real(), low[k]);
        EXPECT_LE(first[k].real(), high[k]);
    }
    // An alpha other than 1 beforehand makes the script's final reset to 1 visible.
    CallBuiltin("draw_set_alpha", {0.5});
    CallSpy spy({"draw_line_width_colour", "draw_set_alpha"});
    Call(enemy, "scr_fx_rep_draw", {200, 150});
    EXPECT_EQ(Number(enemy, "rnr"), 10) << "the first unfrozen draw draws new offsets";
    // Fetched again, as the draw has replaced the offsets read after the init.
    const CValue rnx = InstanceValue(enemy, "rnx");
    ASSERT_EQ(spy.Count("draw_line_width_colour"), 4u);
    for (int k = 0; k < 4; ++k) {
        const CallSpy::Args& line = spy.Calls("draw_line_width_colour")[k];
        EXPECT_EQ(line[0].real(), k % 2 == 0 ? 106 : 94);
        EXPECT_EQ(line[1].real(), 96);
        EXPECT_EQ(line[2].real(), 200 + rnx[k].real());
        EXPECT_EQ(line[3].real(), 150 + rnx[k + 1].real());
        EXPECT_EQ(line[4].real(), 1);
        // In blue-green-red order 255 is pure red and 16777215 white, and a line's two ends may
        // differ.
        for (int c : {5, 6}) EXPECT_TRUE(line[c] == CValue(255) || line[c] == CValue(16777215));
    }
    EXPECT_EQ(spy.Calls("draw_set_alpha").back()[0], CValue(1));
    SetGlobal("stop", 1);
    for (int i = 0; i < 5; ++i) Call(enemy, "scr_fx_rep_draw", {200, 150});
    EXPECT_EQ(Number(enemy, "rnr"), 10) << "held while frozen";
}

// These are the values right after the init, before any laser has been drawn.
TEST_F(SmallEffectsTest, TheLaserStateStartsReadyToFade) {
    ZMObjectBase* enemy = Make(obj::o_empty, 100, 100);
    Call(enemy, "scr_fx_laser_init");
    EXPECT_EQ(Number(enemy, "frame"), 0);
    EXPECT_EQ(Number(enemy, "dispel"), 1);
}

// The order matters because the setters take the id that part_type_create returns. The colours are
// blue-green-red numbers: 4235519 (0x40A0FF) is orange and 12251903 a pale yellow, so the dust
// goes from orange through yellow and back. A particle lives between 330 and 580 steps.
TEST_F(SmallEffectsTest, TheLightDustTypeIsSetUpInOrder) {
    ZMObjectBase* owner = Make(obj::o_empty, 0, 0);
    CallSpy spy({"part_type_create", "part_type_shape", "part_type_size", "part_type_color3", "part_type_alpha3",
                 "part_type_life", "part_type_blend", "part_type_direction", "part_type_speed"});
    Call(owner, "scr_initialize_particle_system");
    const std::vector<std::string> order(spy.Order().begin(), spy.Order().end());
    const std::vector<std::string> expected = {"part_type_create", "part_type_shape",     "part_type_size",
                                               "part_type_color3", "part_type_alpha3",    "part_type_life",
                                               "part_type_blend",  "part_type_direction", "part_type_speed"};
    EXPECT_EQ(order, expected);
    const CValue type = InstanceValue(owner, "part_dust_light");
    EXPECT_EQ(spy.Calls("part_type_color3")[0], (CallSpy::Args{type, 4235519, 12251903, 4235519}));
    EXPECT_EQ(spy.Calls("part_type_life")[0], (CallSpy::Args{type, 330, 580}));
    // The script does not look for an existing type: part_dust_light is simply given the new one.
    Call(owner, "scr_initialize_particle_system");
    EXPECT_NE(InstanceValue(owner, "part_dust_light"), type) << "a second call makes a new type";
}

}  // namespace
