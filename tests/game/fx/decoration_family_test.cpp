// The decoration and light families of the effects: every background tile's
// still frame and overlay, the top lights' hold during a stop, each sprite
// light's pulse start, the cryo tanks' set-up, kept sprite and opening, and
// the brushed plants' looks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/code/script_api.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

// Drives single decoration and light objects through one event at a time and compares the values
// they are left with, or the calls they make, with tables of expected results. A test enters a
// stage room through EnterRoom, creates an instance with Make, overwrites the variables under test
// and performs the event itself, so no game step has to run in between. Globals such as stop are
// inputs shared by all instances, which is why tests set them right before an event. Random
// choices are checked as ranges, and draws are checked through a CallSpy filtered by sprite.
class DecorationFamilyTest : public RunningGameTest {
protected:
    // Colours are packed with red in the low byte. kAqua is kWhite minus 255: full blue and green
    // with no red.
    static constexpr double kWhite = 16777215;
    static constexpr double kAqua = 16776960;

    // The globals are written after Enter, so they replace whatever the room's start left in them.
    // view_xw and view_yh are the right and bottom edges, not sizes; the two only coincide here
    // because the view starts at 0, 0.
    void EnterRoom(int32_t room) {
        Enter(room);
        RemovePlayer();
        for (const char* name : {"loading", "pause", "stop", "stoptime", "player_cryo"}) SetGlobal(name, 0);
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 0);
        SetGlobal("view_xw", 384);
        SetGlobal("view_yh", 216);
    }
    // The Create event has already run when this returns, so a test sees its results at once. A
    // test that needs other values overwrites them afterwards.
    static ZMObjectBase* Make(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    // Get and Set reach the engine's built-in variables, such as x or image_speed. Variables that
    // the objects define themselves, such as deko, go through Number and SetInstanceValue instead.
    static double Get(ZMObjectBase* instance, const char* name) {
        const BuiltinName variable(name);
        return Builtin(instance, variable).get().real();
    }
    static void Set(ZMObjectBase* instance, const char* name, const CValue& value) {
        const BuiltinName variable(name);
        Builtin(instance, variable) = value;
    }
    static double Number(ZMObjectBase* instance, const char* name) { return InstanceValue(instance, name).real(); }
    // Destroys by id; the pointer must not be used after this call.
    static void Destroy(ZMObjectBase* instance) { CallBuiltin("instance_destroy", {CValue(Get(instance, "id"))}); }
};

TEST_F(DecorationFamilyTest, EveryTileStandsStillOnARandomFrameWithItsOverlayNumber) {
    EnterRoom(rm::rm_stage_minigame);
    struct Case {
        int32_t object;
        double blend;   // the tint after its Create (-1: any)
        int32_t sprite; // the sprite after its Create (-1: its own)
    };
    // -1 can mark an unchecked column because real colours and sprite indices start at 0, and the
    // checks below run only for values >= 0.
    const Case cases[] = {{obj::o_deko, -1, -1},          {obj::o_deko_bg64, -1, -1},     {obj::o_deko_purple64, -1, -1},
                          {obj::o_deko_cyberbg64, -1, -1}, {obj::o_deko_roadrope, -1, -1}, {obj::o_deko_ice64, -1, -1},
                          {obj::o_deko_bgcastle, kWhite, -1}, {obj::o_deko_cavebg64, -1, spr::spr_1135}};
    for (const Case& c : cases) {
        // Frame and overlay number are random, so each object is tried four times. The x position
        // moves from 100 to 103 with the rounds, which shows that xx follows the tile's own
        // position and is not a constant.
        for (int round = 0; round < 4; ++round) {
            // Placed tiles come with their sprite: the Create runs again with one of eight frames.
            ZMObjectBase* tile = Make(c.object, 100 + round, 100);
            ASSERT_NE(tile, nullptr) << c.object;
            Set(tile, "sprite_index", spr::spr_44);
            Event_Perform(tile, tile, EVENT_CREATE, 0);
            EXPECT_EQ(Get(tile, "image_speed"), 0) << c.object;
            const double frame = Get(tile, "image_index");
            EXPECT_GE(frame, 0) << c.object;
            // The bound uses the sprite the tile ends up with, as its Create may change it. Eight
            // frames allow 0 to 7; the max keeps the bound at 0 should a sprite report no frames.
            EXPECT_LE(frame, std::max(0.0, Get(tile, "image_number") - 1)) << c.object;
            EXPECT_EQ(Number(tile, "move"), 0) << c.object;
            EXPECT_EQ(Number(tile, "xx"), 100 + round) << c.object;
            const double deko = Number(tile, "deko");
            // A whole number from 0 to 30, both ends included; the floor comparison rejects
            // fractions.
            EXPECT_TRUE(deko >= 0 && deko <= 30 && deko == std::floor(deko)) << c.object << " " << deko;
            if (c.blend >= 0) {
                EXPECT_EQ(Get(tile, "image_blend"), c.blend) << c.object;
            }
            if (c.sprite >= 0) {
                EXPECT_EQ(Get(tile, "sprite_index"), c.sprite) << c.object;
            }
            Destroy(tile);
        }
    }
    // Covers all 32 tiles, eight objects in four rounds each.
    EXPECT_EQ(Errors(), "");
}

TEST_F(DecorationFamilyTest, OnlyTheOverlayTilesDrawTheirOverlayAndTheRoadRopeRunsUnlessStopped) {
    EnterRoom(rm::rm_stage_minigame);
    struct Case {
        int32_t object;
        size_t overlays;  // with deko 4
    };
    const Case cases[] = {{obj::o_deko_cyberbg64, 1}, {obj::o_deko_bg64, 0}, {obj::o_deko_purple64, 0},
                          {obj::o_deko_cavebg64, 0}, {obj::o_deko_roadrope, 0}};
    for (const Case& c : cases) {
        ZMObjectBase* tile = Make(c.object, 100, 100);
        // Create picks deko at random, so a fixed value is needed to compare the drawn frame with.
        SetInstanceValue(tile, "deko", 4);
        // A new spy for each tile starts with no recorded calls, so the count below belongs to
        // this draw alone.
        CallSpy spy({"draw_sprite_ext"});
        Event_Perform(tile, tile, EVENT_DRAW, EVENT_DRAW_NORMAL);
        size_t overlays = 0;
        // A tile may draw other sprites through the same function, so only calls with the overlay
        // sprite count. Argument 1 is the frame, which must equal deko, and argument 7 is the
        // colour.
        for (const CallSpy::Args& a : spy.Calls("draw_sprite_ext"))
            if (a[0].real() == spr::spr_393) {
                ++overlays;
                EXPECT_EQ(a[1].real(), 4);
                EXPECT_EQ(a[7].real(), kWhite);
            }
        EXPECT_EQ(overlays, c.overlays) << c.object;
        Destroy(tile);
    }
    // The rope sets its speed in its draw event: stop 0 gives image_speed 1 and stop 1 gives 0.
    // The loop ends with the flag set, hence the reset after it.
    ZMObjectBase* rope = Make(obj::o_deko_roadrope, 100, 100);
    for (double stop : {0.0, 1.0}) {
        SetGlobal("stop", stop);
        Event_Perform(rope, rope, EVENT_DRAW, EVENT_DRAW_NORMAL);
        EXPECT_EQ(Get(rope, "image_speed"), 1 - stop);
    }
    SetGlobal("stop", 0);
}

TEST_F(DecorationFamilyTest, TopLightsStartStillAndLookAtTheStopFlagTwiceASecond) {
    EnterRoom(rm::rm_stage_minigame);
    for (int32_t object : {obj::o_stage_topblu, obj::o_stage_topred}) {
        ZMObjectBase* light = Make(object, 100, 100);
        // room_speed is in steps per second, so half of it is half a second whatever the rate: 30
        // steps at 60 per second.
        const double period = Get(light, "room_speed") / 2;
        EXPECT_EQ(Get(light, "image_speed"), 0) << object;
        const double frame = Get(light, "image_index");
        EXPECT_TRUE(frame == 0 || frame == 1 || frame == 2) << object << " " << frame;
        const BuiltinName alarm("alarm");
        EXPECT_EQ(Builtin(light, alarm, 0).get().real(), period) << object;
        // Stop comes first because the light is already still, then the cleared flag must start
        // it. This order also leaves the global at 0 for the next light.
        for (double stop : {1.0, 0.0}) {
            SetGlobal("stop", stop);
            Event_Perform(light, light, EVENT_ALARM, 0);
            EXPECT_EQ(Get(light, "image_speed"), 1 - stop) << object;
            EXPECT_EQ(Builtin(light, alarm, 0).get().real(), period) << object;
        }
        Destroy(light);
    }
}

TEST_F(DecorationFamilyTest, EachSpriteLightStartsItsPulseDarkAndWhite) {
    EnterRoom(rm::rm_stage_minigame);
    struct Case {
        int32_t object;
        double bright, dim, stepMin, stepMax, blend;
    };
    const Case cases[] = {{obj::o_fx_light, 0.8, 0.3, 0.004, 0.008, -1},
                          {obj::o_fx_light_deko, 0.5, 0.2, 0.002, 0.01, -1},
                          {obj::o_fx_spotlight, 0.8, 0.2, 0.002, 0.01, kAqua}};
    for (const Case& c : cases) {
        ZMObjectBase* light = Make(c.object, 100, 100);
        EXPECT_EQ(Get(light, "image_alpha"), 0) << c.object;
        EXPECT_EQ(Number(light, "target_alpha"), c.bright) << c.object;
        EXPECT_EQ(Number(light, "target_dimme"), c.dim) << c.object;
        EXPECT_EQ(Number(light, "target_flagg"), 0) << c.object;
        EXPECT_EQ(Number(light, "target_motion"), 1) << c.object;
        // Both steps are drawn from the same range, so only the limits can be checked: 0.004 to
        // 0.008 for o_fx_light, for instance.
        for (const char* step : {"target_inc", "target_dec"}) {
            EXPECT_GE(Number(light, step), c.stepMin) << c.object << step;
            EXPECT_LE(Number(light, step), c.stepMax) << c.object << step;
        }
        // blendcolor and image_blend are separate values: the spotlight is tinted aqua while its
        // blendcolor is still white.
        EXPECT_EQ(Number(light, "blendcolor"), kWhite) << c.object;
        if (c.blend >= 0) {
            EXPECT_EQ(Get(light, "image_blend"), c.blend) << c.object;
        }
        Destroy(light);
    }
}

TEST_F(DecorationFamilyTest, CryoTanksLightUpAndDrawTheirKeptSprite) {
    EnterRoom(rm::rm_stage_minigame);
    struct Case {
        int32_t object;
        double candestroy;
        double highestFrame;  // of the frame it starts on
    };
    const Case cases[] = {{obj::o_deko_cabin, 1, 6}, {obj::o_deko_cabinNew, 0, 6}, {obj::o_deko_cabinbig, 1, 2}};
    for (const Case& c : cases) {
        // The spy has to exist before Make, because the tank creates its light during its own
        // Create.
        CallSpy spy({"scr_light_create"});
        ZMObjectBase* tank = Make(c.object, 100, 120);
        // An assert, since the next line reads the first recorded call and needs it to be there.
        ASSERT_EQ(spy.Calls("scr_light_create").size(), 1u) << c.object;
        const CallSpy::Args& light = spy.Calls("scr_light_create")[0];
        EXPECT_EQ(light[0].real(), spr::light) << c.object;
        EXPECT_EQ(light[1].real(), 100) << c.object;
        // The light sits 16 px above the tank's origin: 120 - 16 = 104.
        EXPECT_EQ(light[2].real(), 104) << c.object;
        EXPECT_EQ(light[4].real(), kAqua) << c.object;
        EXPECT_TRUE(CallBuiltin("instance_exists", {InstanceValue(tank, "mylight")}).truth()) << c.object;
        EXPECT_EQ(Number(tank, "candestroy"), c.candestroy) << c.object;
        EXPECT_EQ(Number(tank, "unlockid"), 0) << c.object;
        EXPECT_EQ(Number(tank, "autospawn"), 0) << c.object;
        EXPECT_LE(Get(tank, "image_index"), c.highestFrame) << c.object;
        EXPECT_EQ(Number(tank, "sprite"), Get(tank, "sprite_index")) << c.object;
        Destroy(tank);
    }
    // The newer and the big tank draw the kept sprite, on their frame and on their roll.
    for (int32_t object : {obj::o_deko_cabinNew, obj::o_deko_cabinbig}) {
        ZMObjectBase* tank = Make(object, 100, 120);
        // Sprite, roll and image_index get values that can be told apart. A draw on frame 3 must
        // come from image_index and a draw on frame 1 from roll.
        SetInstanceValue(tank, "sprite", spr::spr_230);
        SetInstanceValue(tank, "roll", 1);
        Set(tank, "image_index", 3);
        CallSpy spy({"draw_sprite_ext"});
        Event_Perform(tank, tank, EVENT_DRAW, EVENT_DRAW_NORMAL);
        std::vector<double> frames;
        for (const CallSpy::Args& a : spy.Calls("draw_sprite_ext"))
            if (a[0].real() == spr::spr_230 && a[2].real() == 100 && a[3].real() == 120) frames.push_back(a[1].real());
        // Comparing whole vectors also demands exactly one such draw: frame 3 for o_deko_cabinNew,
        // frame 1 for o_deko_cabinbig.
        EXPECT_EQ(frames, std::vector<double>{object == obj::o_deko_cabinNew ? 3.0 : 1.0}) << object;
        Destroy(tank);
    }
}

TEST_F(DecorationFamilyTest, TheNewerCryoTankInCryoResearchOpensWithNothingInside) {
    EnterRoom(rm::rm_stage_production);
    // The same 384 by 216 view, moved to span x 200 to 584 and y 100 to 316, so both tanks at y
    // 300 lie inside it.
    SetGlobal("view_x", 200);
    SetGlobal("view_y", 100);
    SetGlobal("view_xw", 584);
    SetGlobal("view_yh", 316);
    ZMObjectBase* tank = Make(obj::o_deko_cabinNew, 300, 300);
    SetInstanceValue(tank, "cryo", 1);
    SetInstanceValue(tank, "hp", 10);
    // The control: the same object with the same hp but without cryo set, so a drop from 10 to 0
    // can be put down to that flag.
    ZMObjectBase* plain = Make(obj::o_deko_cabinNew, 400, 300);
    SetInstanceValue(plain, "hp", 10);
    Event_Perform(tank, tank, EVENT_DRAW, EVENT_DRAW_NORMAL);
    Event_Perform(plain, plain, EVENT_DRAW, EVENT_DRAW_NORMAL);
    EXPECT_EQ(Number(tank, "hp"), 0) << "nothing inside: it opens";
    EXPECT_EQ(Number(plain, "hp"), 10) << "not a cryo tank";
}

TEST_F(DecorationFamilyTest, BrushedPlantsLookEverySixFramesAndHoldDuringAStop) {
    EnterRoom(rm::rm_stage_minigame);
    // With no move held, a look takes the idle branch, the one in which the two plants differ.
    for (const char* move : {"move_left", "move_jump", "move_right", "move_up", "move_down"}) SetGlobal(move, 0);
    struct Case {
        int32_t object;
        double firstCountdown;
        bool keepsItsSpeed;  // with no move held
    };
    for (const Case& c : {Case{obj::o_stage_liane, 10, false}, Case{obj::objWaldGras, 0, true}}) {
        ZMObjectBase* plant = Make(c.object, 100, 100);
        // Each call stands for one frame, so the countdown can be followed draw by draw.
        const auto draw = [plant]() { Event_Perform(plant, plant, EVENT_DRAW, EVENT_DRAW_NORMAL); };
        EXPECT_EQ(Number(plant, "checkcd"), c.firstCountdown) << c.object;
        // The two speeds differ, so a result of 0.5 can only come from ispeed and not from the old
        // image_speed of 0.7.
        SetInstanceValue(plant, "ispeed", 0.5);
        SetInstanceValue(plant, "checkcd", 1);
        Set(plant, "image_speed", 0.7);
        SetGlobal("stop", 1);
        draw();
        EXPECT_EQ(Get(plant, "image_speed"), 0) << c.object << " a stop holds it";
        EXPECT_EQ(Number(plant, "checkcd"), 1) << c.object << " and counts nothing";
        SetGlobal("stop", 0);
        // checkcd goes 1, 1, 0, 6 over the three draws: the stop freezes it, this draw counts it
        // down, and the next one finds 0, looks and restarts it. Until that look, image_speed
        // stays at the 0 the stop left.
        draw();
        EXPECT_EQ(Number(plant, "checkcd"), 0) << c.object;
        EXPECT_EQ(Get(plant, "image_speed"), 0) << c.object << " no look yet";
        draw();
        // The look clears the liane's ispeed, while objWaldGras keeps its 0.5; image_speed then
        // takes the same value.
        EXPECT_EQ(Number(plant, "ispeed"), c.keepsItsSpeed ? 0.5 : 0) << c.object;
        EXPECT_EQ(Get(plant, "image_speed"), c.keepsItsSpeed ? 0.5 : 0) << c.object;
        EXPECT_EQ(Number(plant, "checkcd"), 6) << c.object << " the next look six frames on";
        Destroy(plant);
    }
}

}  // namespace
