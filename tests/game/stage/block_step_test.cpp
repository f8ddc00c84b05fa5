// The block step: the rest schedule, the out-of-view gate, moving blocks and
// their unlock, one-way platforms and their collision instances, ramps, the
// crumbling block and the scan timer.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// The row of stage_unlock that the helpers write, and the stage_id the blocks look it up with. The
// two have to agree or a flag set here is never seen.
constexpr int kStage = 3;

// Drives scr_block_step by hand, one call per frame, on blocks placed in a 384 by 216 view at the
// origin. Since no engine frame runs between the calls, nothing moves by its speed, no other event
// interferes and the calls can be counted exactly. Tests tell a full step from a skipped one by
// spying on a script that only the full step reaches. Those that need real motion or the removal
// of destroyed instances use Run instead.
class BlockStepTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        CallBuiltin("random_set_seed", {4044});
        // Most of these are read by the step or by scripts it calls, so each gets a neutral 0
        // first: no freeze, no pan, no input, no player. A test then switches on only what it is
        // about.
        for (const char* name : {"stop", "stoptime", "loading", "pause", "inventory", "hardmode", "stage_camx",
                                 "stage_camy", "player_exists", "move_jump_press", "move_down", "player_fire",
                                 "autoedge", "view_x", "view_y", "playerx", "playery"})
            SetGlobal(name, 0);
        SetGlobal("canPlatform", 1);
        SetGlobal("view_xw", 384);
        SetGlobal("view_yh", 216);
        SetGlobal("stage_id", kStage);
        // Flag 4 is the one the unlock tests tie their blocks to; it starts closed.
        SetUnlock(4, 0);
    }
    // Writes one flag of this stage. The row goes back into the table and the table back into the
    // global, so the change arrives whether or not a CValue shares its array with the copy it came
    // from.
    static void SetUnlock(int id, double value) {
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[kStage];
        row[id] = value;
        table[kStage] = row;
        SetGlobal("stage_unlock", table);
    }
    static double Unlock(int id) {
        const CValue table = GlobalValue("stage_unlock");
        const CValue row = table[kStage];
        return row[id].real();
    }
    // A block of the object, set up, with no events of its own run afterwards.
    static ZMObjectBase* Block(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    // Calls the script only. The engine's own movement is not part of it, so hspeed stays a number
    // on the block until a test applies it.
    static void Step(ZMObjectBase* block, int times = 1) {
        for (int i = 0; i < times; ++i) Call(block, "scr_block_step");
    }
};

// Pins the schedule: a resting block runs the whole step on calls 4, 8 and 12, an active one on
// each call once its first full step has come.
TEST_F(BlockStepTest, ARestingBlockTakesEveryFourthCallActiveOnesEveryCall) {
    CallSpy spy({"scr_block_water"});
    ZMObjectBase* resting = Block(obj::o_block_1616, 100, 100);
    std::string trace;
    for (int i = 0; i < 12; ++i) {
        // The count before and after the call tells whether this very call got as far as the water
        // script.
        const size_t before = spy.CountBy("scr_block_water", resting);
        Step(resting);
        trace += spy.CountBy("scr_block_water", resting) > before ? 'F' : '.';
    }
    EXPECT_EQ(trace, "...F...F...F");
    struct Case {
        const char* what;
        const char* variable;
        double value;
    };
    for (const Case& c : {Case{"falling", "bottom", 0}, Case{"platform", "platform", 1}, Case{"rolling", "roll", 1}}) {
        ZMObjectBase* block = Block(obj::o_block_1616, 200, 40);
        Make(obj::obj_184, 192, 48);  // ground under it
        // Each case changes a single variable of an otherwise resting block, so the extra steps
        // can only come from that one.
        SetInstanceValue(block, c.variable, c.value);
        spy.Clear();
        Step(block, 10);
        // The first three calls are still skipped, as the block finds out that it is active only
        // in its first full step. Calls 4 to 10 then all count, which makes 7 of 10.
        EXPECT_EQ(spy.CountBy("scr_block_water", block), 7u) << c.what;
        CallBuiltin("instance_destroy", {obj::obj_184});
        Run(1);
    }
    // A breakable block steps fully every call while a player shot exists.
    ZMObjectBase* breakable = Block(obj::o_block_16161, 300, 100);
    // This object has bottom 0 by its settings and would step fully as a falling block anyway.
    // Putting it at rest leaves the shot as the only reason.
    SetInstanceValue(breakable, "bottom", 1);
    Make(obj::obj_183, 0, 0);
    spy.Clear();
    Step(breakable, 10);
    EXPECT_EQ(spy.CountBy("scr_block_water", breakable), 7u);
}

// Places three blocks far right of the view, which ends at x = 384. Only the one at rest may be
// put to sleep; the loose crate and the mover have to go on working out of sight.
TEST_F(BlockStepTest, AStillBlockOutOfViewChangesNothingWhileMovingOnesKeepStepping) {
    ZMObjectBase* still = Block(obj::o_block_1616, 2000, 100);
    ZMObjectBase* crate = Block(obj::o_block_16161, 2000, 300);
    Make(obj::obj_184, 1992, 308);
    ZMObjectBase* mover = Block(obj::o_block_1616, 2000, 500);
    SetInstanceValue(mover, "move", 1);
    // The view is tested on the fourth call, so four calls are needed before oov is set and the
    // values below stand still.
    Step(still, 4);
    const double initcd = Number(still, "initcd");
    const double timer = Number(still, "setTimer");
    EXPECT_EQ(Number(still, "oov"), 1);
    CallSpy spy({"scrConstructorGetStatus"});
    // 600 calls are well past the longest timer of 240. Had the timer still been running, it would
    // have run out and called the status script.
    Step(still, 600);
    EXPECT_EQ(Number(still, "initcd"), initcd);
    EXPECT_EQ(Number(still, "setTimer"), timer);
    EXPECT_EQ(spy.CountBy("scrConstructorGetStatus", still), 0u);
    Step(crate, 10);
    Step(mover, 10);
    EXPECT_EQ(Number(crate, "oov"), 0);
    EXPECT_EQ(Number(crate, "initcd"), 50);
    EXPECT_EQ(Number(mover, "initcd"), 50);
}

// Between its view tests (every fourth step of a resting block) the gate
// reads the flag the last test stored: an out-of-view block stays shut
// however its schedule is reset, and opens once the flag is cleared.
TEST_F(BlockStepTest, BetweenViewTestsTheGateReadsTheStoredFlag) {
    ZMObjectBase* still = Block(obj::o_block_1616, 2000, 100);
    Step(still, 4);
    ASSERT_EQ(Number(still, "oov"), 1);
    const double initcd = Number(still, "initcd");
    // Back to the start of the schedule, so that the next three calls stay short of the next view
    // test and depend on the stored flag alone.
    SetInstanceValue(still, "twoStep", 0);
    Step(still, 3);
    EXPECT_EQ(Number(still, "twoStep"), 0) << "shut: the schedule does not move";
    EXPECT_EQ(Number(still, "initcd"), initcd);
    // The block is still at x = 2000. Only the flag changes, which shows that the gate trusts it
    // until the next view test.
    SetInstanceValue(still, "oov", 0);
    Step(still);
    EXPECT_EQ(Number(still, "twoStep"), 1) << "open: the step goes on past the gate";
    EXPECT_EQ(Number(still, "oov"), 0) << "no view test before the fourth step";
}

TEST_F(BlockStepTest, TheScanFlagIsRefreshedWithin240Frames) {
    ZMObjectBase* block = Block(obj::o_block_1616, 100, 100);
    CallSpy spy({"scrConstructorGetStatus"});
    spy.Answer("scrConstructorGetStatus", [](const CallSpy::Args&) { return CValue(1); });
    int first = 0;
    // The timer starts between 120 and 240, so 241 calls cover the longest draw. The loop ends at
    // the first refresh; if none comes, first stays 0 and fails the lower bound below.
    for (int i = 1; i <= 241 && first == 0; ++i) {
        Step(block);
        if (Number(block, "canScanBlocks") > 0) first = i;
    }
    EXPECT_GT(first, 119);
    EXPECT_LE(first, 241);
    // Read right after the refresh, when the timer has just been drawn anew. The later draws start
    // at 180, not at 120 like the first.
    const double next = Number(block, "setTimer");
    EXPECT_GE(next, 180);
    EXPECT_LE(next, 240);
}

TEST_F(BlockStepTest, AMovingBlockWaitsForItsUnlockThenPansOnceAndTravels) {
    CallSpy spy({"scr_light_create", "scr_camove"});
    // The camera script is replaced by an empty answer, so the pan is counted but does not take
    // place.
    spy.Answer("scr_camove", [](const CallSpy::Args&) { return CValue(); });
    ZMObjectBase* block = Block(obj::o_block_1616, 100, 100);
    SetInstanceValue(block, "move", 1);
    SetInstanceValue(block, "dir", 1);
    // 64 px of travel is more than the 30 px moved below, so the block does not reach its turning
    // point during the test.
    SetInstanceValue(block, "mo_dist_max", 64);
    SetInstanceValue(block, "unlockid", 4);
    // With the flag at 0 the block waits: 20 calls leave it in place with its waiting sprite and a
    // single light, so the light is not made again on each step.
    Step(block, 20);
    EXPECT_EQ(Get(block, "x"), 100);
    EXPECT_EQ(Number(block, "sprite"), spr::spr_144);
    ASSERT_EQ(spy.CountBy("scr_light_create", block), 1u);
    EXPECT_EQ(spy.CallsBy("scr_light_create", block)[0].at(0).real(), spr::spr_167);
    EXPECT_EQ(spy.CallsBy("scr_light_create", block)[0].at(4).real(), 16776960);
    EXPECT_EQ(spy.Count("scr_camove"), 0u);
    SetUnlock(4, 1);
    for (int i = 0; i < 30; ++i) {
        Step(block);
        // Does the engine's part of the movement by hand. Over 30 calls this adds up to 30 px,
        // from 100 to 130.
        Set(block, "x", Get(block, "x") + Get(block, "hspeed"));
    }
    EXPECT_EQ(spy.Count("scr_camove"), 1u);
    EXPECT_EQ(Get(block, "x"), 130);
    // The object's settings give platform 0; the step turned it on because the block moves.
    EXPECT_EQ(Number(block, "platform"), 1) << "a moving block is a platform";
}

// Ties a plain block and a floor switch to the same flag. The block disappears with the flag, but
// the switch has to survive it, because it still shows that it is pressed.
TEST_F(BlockStepTest, AStillBlockTiedToAnUnlockGoesWithIt) {
    CallSpy spy({"scr_sfx"});
    ZMObjectBase* block = Block(obj::o_block_1616, 100, 100);
    ZMObjectBase* button = Block(obj::o_block_1616_switch, 200, 100);
    for (ZMObjectBase* b : {block, button}) SetInstanceValue(b, "unlockid", 4);
    Step(block, 4);
    EXPECT_EQ(Live(obj::o_block_1616), 1);
    SetUnlock(4, 1);
    // Four calls hold one full step of a resting block, which is enough to notice the flag. The
    // switch gets eight, so it has had two chances to go and stayed.
    Step(block, 4);
    Step(button, 8);
    EXPECT_EQ(Live(obj::o_block_1616), 0);
    EXPECT_EQ(Live(obj::o_block_1616_switch), 1);
    EXPECT_TRUE(spy.Calls("scr_sfx").empty()) << "the flag was already set";
}

TEST_F(BlockStepTest, PlatformsMakeTheirCollisionInstanceByWidth) {
    struct Case {
        int32_t sprite;
        double xscale;
        int32_t object;
    };
    // The third column is the object expected for the width. spr_1563 at a quarter of its width
    // gives the same object as the unscaled spr_89, so the scale has to be part of the choice.
    const Case cases[] = {{spr::spr_block, 1, obj::obj_709}, {spr::spr_1563, 0.25, obj::obj_138},
                          {spr::spr_89, 1, obj::obj_138}, {spr::spr_116, 1, obj::obj_286}};
    for (const Case& c : cases) {
        ZMObjectBase* block = Block(obj::o_block_1616, 100, 100);
        Set(block, "sprite_index", c.sprite);
        Set(block, "image_xscale", c.xscale);
        SetInstanceValue(block, "platform", 1);
        Step(block, 4);
        // platform_noplayer was -1 after the set-up and now holds the id of the collision
        // instance.
        const CValue made = InstanceValue(block, "platform_noplayer");
        ZMObjectBase* collider = Instance_Find(made.toInt());
        ASSERT_NE(collider, nullptr) << c.sprite;
        EXPECT_EQ(Get(collider, "object_index"), c.object) << c.sprite;
        EXPECT_EQ(Get(collider, "depth"), 100);
        EXPECT_EQ(Get(collider, "image_xscale"), c.xscale);
        Set(block, "x", 140);
        // One call is enough here: a platform steps on each call after its first full one.
        Step(block);
        EXPECT_EQ(Get(collider, "x"), 140) << "it follows the platform";
        // Removes the block before the next case, and the frame that follows lets the engine
        // finish the removal, so that cases do not see each other's instances.
        CallBuiltin("instance_destroy", {obj::o_block_1616});
        Run(1);
    }
}

TEST_F(BlockStepTest, JumpWithDownMakesAPlatformPassableFor11Frames) {
    SetGlobal("player_exists", 1);
    ZMObjectBase* block = Block(obj::o_block_chaspa, 100, 100);
    SetGlobal("playerx", 100);
    SetGlobal("playery", 91);  // standing on it (feet one above its top): solid
    Step(block, 4);
    // The platform has no sprite of its own to collide with any more, so its solidity hangs on
    // mask_index alone. That is what the rest of this test watches.
    EXPECT_EQ(Get(block, "sprite_index"), -1);
    EXPECT_EQ(Get(block, "mask_index"), spr::spr_107);
    SetGlobal("move_down", 1);
    SetGlobal("move_jump_press", 1);
    std::string trace;
    for (int i = 0; i < 13; ++i) {
        Step(block);
        // The press lasts for one call while down stays held. The platform therefore has to count
        // the 11 frames by itself, and holding down must not start them again.
        SetGlobal("move_jump_press", 0);
        trace += Get(block, "mask_index") == spr::spr_1263 ? 'p' : 's';
    }
    EXPECT_EQ(trace, std::string(11, 'p') + "ss");
    // From below it is passable too; mirrored and 32 px wide, never.
    SetGlobal("playery", 110);
    Step(block);
    EXPECT_EQ(Get(block, "mask_index"), spr::spr_1263);
    ZMObjectBase* mirrored = Block(obj::o_block_chaspa, 200, 100);
    // Width and mirroring are set by hand. The player is still below at y = 110, where the
    // unmirrored block above was passable, so staying solid comes from these two.
    SetInstanceValue(mirrored, "spw", 32);
    Set(mirrored, "image_xscale", -1);
    SetGlobal("playerx", 200);
    Step(mirrored, 5);
    EXPECT_EQ(Get(mirrored, "mask_index"), spr::spr_107);
}

TEST_F(BlockStepTest, PlatformsWorkThroughATimedFreezeOnly) {
    SetGlobal("player_exists", 1);
    SetGlobal("playerx", 100);
    SetGlobal("playery", 110);
    struct Case {
        double stoptime;
        bool passable;
    };
    // The player is below the platform in both cases, which normally opens it. With 30 left on
    // stoptime the platform still reacts during the stop; with 0 it does not.
    for (const Case& c : {Case{30, true}, Case{0, false}}) {
        ZMObjectBase* block = Block(obj::o_block_chaspa, 100, 100);
        SetGlobal("stop", 1);
        SetGlobal("stoptime", c.stoptime);
        Step(block, 4);
        EXPECT_EQ(Get(block, "mask_index") == spr::spr_1263, c.passable) << c.stoptime;
        // The stop is lifted before the frame below runs, so the clean-up takes place in a normal
        // frame.
        SetGlobal("stop", 0);
        CallBuiltin("instance_destroy", {obj::o_block_chaspa});
        Run(1);
    }
}

TEST_F(BlockStepTest, RampsTakeTheirFrameFromThePlacement) {
    struct Case {
        double xs, ys, angle;
        double frame;
    };
    // Flips and quarter turns share four frames: 90 gives 3, 180 gives 2 and 270 gives 1, that is
    // 4 minus the number of quarter turns. In the last row the flips alone would give 2, but the
    // result is 1 as for a plain 270, so a turn overrides the flips.
    const Case cases[] = {{1, 1, 0, 0},  {1, -1, 0, 1},   {-1, -1, 0, 2}, {-1, 1, 0, 3},
                          {1, 1, 90, 3}, {1, 1, 180, 2}, {1, 1, 270, 1}, {-1, -1, 270, 1}};
    for (const Case& c : cases) {
        ZMObjectBase* ramp = Block(obj::o_block_16162, 100, 100);
        Set(ramp, "image_xscale", c.xs);
        Set(ramp, "image_yscale", c.ys);
        Set(ramp, "image_angle", c.angle);
        Step(ramp, 4);
        EXPECT_EQ(Get(ramp, "image_index"), c.frame) << c.xs << " " << c.ys << " " << c.angle;
        // Angle and scales go back to neutral because the frame now holds the direction; leaving
        // them would turn or flip the picture a second time.
        EXPECT_EQ(Get(ramp, "image_angle"), 0);
        EXPECT_EQ(Get(ramp, "image_xscale"), 1);
        EXPECT_EQ(Get(ramp, "image_yscale"), 1);
        EXPECT_EQ(Number(ramp, "setbloc"), 0);
    }
}

// A wood box dropped into a pool comes to rest floating on the pool's surface:
// its centre on the water's top edge, wherever the pool's origin lies.
TEST_F(BlockStepTest, ADroppedWoodBoxFloatsOnThePoolsSurface) {
    ZMObjectBase* pool = Make(obj::o_water, 96, 160, spr::spr_pool_water);
    Set(pool, "image_xscale", 2);
    Set(pool, "image_yscale", 4);
    // Read after the scaling, since stretching the pool moves its bounding box. Using the box and
    // not y keeps the test independent of the sprite's origin.
    const double surface = Get(pool, "bbox_top");
    ZMObjectBase* box = Block(obj::o_block_woodbox, 112, surface - 40);
    ASSERT_NE(box, nullptr);
    // Whole engine frames this time, because falling and floating need the real movement. 240
    // frames leave time to drop 40 px and settle.
    Run(240);
    EXPECT_EQ(Number(box, "water"), 1);
    // An exact match on purpose: with vspeed 0 below, it shows that the box rests and is not
    // caught while bobbing past the surface.
    EXPECT_EQ(Get(box, "y"), surface);
    EXPECT_EQ(Get(box, "vspeed"), 0);
}

}  // namespace
