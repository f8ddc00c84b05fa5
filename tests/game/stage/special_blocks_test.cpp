// Special blocks: the container's overlay, crush test and explosive variant,
// the ramp's cap, the ramp placement stand-in, the crates set off by icicles
// and the touch mine, and the charged platform with its ghost.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Tests blocks mostly by firing one event at a time, so that it shows which event causes which
// effect; the laser test runs whole frames instead, because there the timing matters. Helper
// objects such as icicles, shots and players are laid over a block first, and the event then finds
// them by overlap. Some blocks only mark themselves in iDestroy while others vanish within the
// event, so the tests read either the field or the live count. Several need twoStep raised to 3
// before they react.
class SpecialBlocksTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("mouselock", 0);
        for (const char* name : {"stop", "stoptime", "stage_camx", "stage_camy", "autoedge", "player_exists"})
            SetGlobal(name, 0);
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 0);
        SetGlobal("view_xw", 384);
        SetGlobal("view_yh", 216);
    }
    static ZMObjectBase* Block(int32_t object, double x = 100, double y = 100) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    // The block is both self and other, and the lookup starts at its own object type. Nothing else
    // on the stage moves or steps meanwhile.
    static void Event(ZMObjectBase* i, int32_t type, int32_t subtype = 0) {
        PerformEvent(i, i, int32_t(Get(i, "object_index")), type, subtype);
    }
};

TEST_F(SpecialBlocksTest, TheContainerDrawsItsOverlayAndIsCrushedByAnIcicleOnItsTimer) {
    ZMObjectBase* crate = Block(obj::o_block_16161);
    const double lines = Number(crate, "blocklines");
    EXPECT_TRUE(lines >= 0 && lines <= 3);
    CallSpy spy({"draw_sprite_ext"});
    for (double l : {0.0, 3.0}) {
        // A new crate's value may be anything from 0 to 3, so the test sets both ends itself: 0
        // draws no overlay and 3 draws one.
        SetInstanceValue(crate, "blocklines", l);
        SetInstanceValue(crate, "blocklines_rnd", 0.3);
        spy.Clear();
        Event(crate, EVENT_DRAW);
        size_t overlays = 0;
        for (const CallSpy::Args& a : spy.Calls("draw_sprite_ext"))
            if (a.at(0).real() == spr::spr_206) {
                ++overlays;
                // Argument 8 of draw_sprite_ext is the alpha; the overlay is drawn fully opaque.
                EXPECT_EQ(a.at(8).real(), 1);
            }
        EXPECT_EQ(overlays, l > 0 ? 1u : 0u) << l;
    }
    Make(obj::o_block_zapfen, 96, 96);
    // The icicle already overlaps the crate here, yet a step leaves it alone; the crush test
    // belongs to alarm 0.
    Event(crate, EVENT_STEP);
    EXPECT_EQ(Number(crate, "iDestroy"), 0) << "only on the timer";
    Event(crate, EVENT_ALARM, 0);
    EXPECT_EQ(Number(crate, "iDestroy"), 1);
}

TEST_F(SpecialBlocksTest, AnExplosiveContainerShowsItsSpriteAndBlastsAtFullSize) {
    ZMObjectBase* crate = Block(obj::o_block_16161);
    SetInstanceValue(crate, "isExplosive", 1);
    Event(crate, EVENT_STEP);
    EXPECT_EQ(Number(crate, "sprite"), spr::spr_1219);
    EXPECT_EQ(Number(crate, "explode"), 3);
}

TEST_F(SpecialBlocksTest, AnUpperRampDrawsItsCapWhileNothingCoversIt) {
    struct Case {
        double frame;
        int32_t cover;  // -1 none
        double cx, cy;
        bool cap;
    };
    // Only frames 1 and 2 carry a cap. A block straight above hides it, and so does a ramp one
    // step up on the side the slope leads to: 16 right and 12 up for frame 1, 16 left and 12 up
    // for frame 2. The same right-hand ramp leaves frame 2's cap in place.
    const Case cases[] = {{1, -1, 0, 0, true},
                          {2, -1, 0, 0, true},
                          {0, -1, 0, 0, false},
                          {3, -1, 0, 0, false},
                          {1, obj::obj_184, 92, 76, false},
                          {1, obj::o_block_16162, 116, 88, false},
                          {2, obj::o_block_16162, 116, 88, true},
                          {2, obj::o_block_16162, 84, 88, false}};
    for (const Case& c : cases) {
        ZMObjectBase* ramp = Block(obj::o_block_16162);
        SetInstanceValue(ramp, "setbloc", 0);
        Set(ramp, "image_index", c.frame);
        if (c.cover == obj::obj_184) Make(obj::obj_184, c.cx, c.cy);
        if (c.cover == obj::o_block_16162) Block(obj::o_block_16162, c.cx, c.cy);
        CallSpy spy({"draw_sprite"});
        Event(ramp, EVENT_DRAW);
        EXPECT_EQ(spy.Count("draw_sprite"), 0u) << "no cap before the first test";
        // Alarm 0 looks for a cover and the draw event only uses its result, so the alarm has to
        // run between the two draws.
        Event(ramp, EVENT_ALARM, 0);
        Event(ramp, EVENT_DRAW);
        size_t caps = 0;
        // The cap is picked out from the other draws by its sprite and its picture, number 4.
        for (const CallSpy::Args& a : spy.Calls("draw_sprite"))
            if (a.at(0).real() == spr::spr_113 && a.at(1).real() == 4) ++caps;
        EXPECT_EQ(caps, c.cap ? 1u : 0u) << c.frame << " " << c.cover << " at " << c.cx;
        CallBuiltin("instance_destroy", {obj::obj_184});
        Run(1);
    }
}

TEST_F(SpecialBlocksTest, TheRampStandInBecomesARampInItsPlace) {
    Block(obj::o_block_16162m, 40, 40);
    EXPECT_EQ(Live(obj::o_block_16162m), 0);
    ASSERT_EQ(Live(obj::o_block_16162), 1);
    ZMObjectBase* r = FirstInstance(obj::o_block_16162);
    EXPECT_EQ(Get(r, "x"), 40);
    EXPECT_EQ(Get(r, "y"), 40);
}

TEST_F(SpecialBlocksTest, IciclesSetOffCratesAtOnceAndThePlayerSetsOffTheTouchMineOnAnySide) {
    for (int32_t object : {obj::o_block_16explo, obj::o_block_woodbox, obj::o_block_woodexplo, obj::o_block_1616nocol}) {
        ZMObjectBase* crate = Block(object);
        SetInstanceValue(crate, "twoStep", 3);  // past its warm-up
        ZMObjectBase* icicle = Make(obj::o_block_zapfen, 96, 96);
        // The first two types look for icicles in their step event, the other two in their draw
        // event, so the event has to match the type.
        Event(crate, object == obj::o_block_16explo || object == obj::o_block_woodbox ? EVENT_STEP : EVENT_DRAW);
        EXPECT_EQ(Live(object), 0) << object;
        // Otherwise the icicle would already lie on the crate of the next round.
        CallBuiltin("instance_destroy", {Get(icicle, "id")});
        Run(1);
    }
    struct Case {
        double px, py;
        bool off;
    };
    // The mine's box spans 92..107 each way; the player's 16 px box by its top-left.
    for (const Case& c : {Case{76, 92, true}, Case{108, 92, true}, Case{92, 76, true}, Case{92, 108, true},
                          Case{75, 92, false}, Case{109, 92, false}}) {
        ZMObjectBase* mine = Block(obj::o_block_1616nocol);
        SetInstanceValue(mine, "explosion", 0);
        ZMObjectBase* player = Make(obj::o_player, c.px, c.py);
        // Touching is enough, without overlap: a player at x 76 covers 76..91 and borders on 92,
        // while one at 75 ends at 90 and leaves a gap of one pixel. On the far side 108 borders on
        // 107 and 109 doesn't.
        Event(mine, EVENT_DRAW);
        EXPECT_EQ(Number(mine, "iDestroy") > 0, c.off) << c.px << " " << c.py;
        CallBuiltin("instance_destroy", {Get(player, "id")});
        // Given the object type instead of an id, this clears the mine whether it was set off or
        // not.
        CallBuiltin("instance_destroy", {obj::o_block_1616nocol});
        Run(1);
    }
}

TEST_F(SpecialBlocksTest, AChargedPlatformUnderARestingLaserGoesAndItsGhostReturns) {
    ZMObjectBase* platform = Block(obj::o_block_chaspa);
    // A mine with a path of no size rests on the spot.
    ZMObjectBase* mine = Make(obj::o_stage_lasermin, 96, 96);
    SetInstanceValue(mine, "xdis", 0);
    SetInstanceValue(mine, "ydis", 0);
    int gone = 0;
    for (int i = 1; i <= 40 && gone == 0; ++i) {
        Run(1);
        // Holds the first frame without the platform. If it never goes, gone stays 0 and fails the
        // lower bound.
        if (Live(obj::o_block_chaspa) == 0) gone = i;
    }
    EXPECT_GE(gone, 30);
    EXPECT_LE(gone, 33);
    EXPECT_EQ(Live(obj::o_block_chaspa_spawn), 1);
    // Counted from the frame in which the platform went. The laser still rests on the spot and
    // doesn't keep the ghost from returning after 90 to 92 frames.
    int back = 0;
    for (int i = 1; i <= 100 && back == 0; ++i) {
        Run(1);
        if (Live(obj::o_block_chaspa) == 1) back = i;
    }
    EXPECT_GE(back, 90);
    EXPECT_LE(back, 92);
    (void)platform;
}

TEST_F(SpecialBlocksTest, AChargedShotBringsTheGhostBackOnlyAfterItsFirst60Frames) {
    ZMObjectBase* ghost = Block(obj::o_block_chaspa_spawn);
    Make(obj::o_bullet_charge, 96, 96);
    // Only the ghost's step event runs, so the shot stays on it throughout. Sixty steps ignore the
    // shot and the 61st answers it.
    for (int i = 0; i < 60; ++i) Event(ghost, EVENT_STEP);
    EXPECT_EQ(Live(obj::o_block_chaspa), 0);
    Event(ghost, EVENT_STEP);
    EXPECT_EQ(Live(obj::o_block_chaspa), 1);
    EXPECT_EQ(Live(obj::o_block_chaspa_spawn), 0);
}

TEST_F(SpecialBlocksTest, APlayerDeepInsideBlowsThePlatformUp) {
    ZMObjectBase* platform = Block(obj::o_block_chaspa);
    SetInstanceValue(platform, "twoStep", 3);
    // The player's box covers the platform's exactly, from 92 to 107 both ways.
    Make(obj::o_player, 92, 92);
    Event(platform, EVENT_DRAW);
    EXPECT_EQ(Live(obj::o_block_chaspa), 0);
    EXPECT_EQ(Live(obj::o_fx_explosion_dmg_quiet), 1);
    EXPECT_EQ(Live(obj::o_block_chaspa_spawn), 1);
    ZMObjectBase* standing = Block(obj::o_block_chaspa, 200, 100);
    SetInstanceValue(standing, "twoStep", 3);
    // This player covers y 76 to 91 and the platform starts at 92, so standing on top is contact
    // without overlap and must not set it off.
    Make(obj::o_player, 192, 76);
    Event(standing, EVENT_DRAW);
    EXPECT_EQ(Live(obj::o_block_chaspa), 1);
}

}  // namespace
