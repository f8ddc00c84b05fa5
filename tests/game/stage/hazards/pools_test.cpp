// Liquid pools: kinds, hidden water bodies, poison, bobbing, the level change
// by flag with its sound and camera, and what a freeze holds.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// Pool options such as the flag, the level offset and bobbing are set on the instance after
// creation and before the first frame, because a pool acts on them when it first runs.
class PoolTest : public HazardTest {
protected:
    static ZMObjectBase* Pool(int32_t object, double x, double y, double xs = 4, double ys = 2) {
        ZMObjectBase* pool = Make(object, x, y);
        Set(pool, "image_xscale", xs);
        Set(pool, "image_yscale", ys);
        return pool;
    }
    static int LiveLights() { return Live(obj::o_fx_light); }
};

TEST_F(PoolTest, KindsBodiesPoisonAndGlowByObject) {
    struct Case {
        int32_t object;
        double lava, toxic;
        bool body;
        double colour;  // glow colour; -1: no lights
    };
    const double toxicGreen = CallBuiltin("make_color_hsv", {78, 68, 42}).real();
    const Case cases[] = {
        {obj::o_water, 0, 0, false, 16776960},      {obj::o_lava, 1, 0, true, 255},
        {obj::o_lava_front, 1, 0, true, 255},       {obj::o_toxic, 0, 1, true, toxicGreen},
        {obj::o_lava_hide, 0, 0, false, -1},        {obj::o_lava_lightonly, 0, 0, false, 16776960},
    };
    for (const Case& c : cases) {
        ZMObjectBase* pool = Pool(c.object, 200, 100);
        // Counted after the pool is made, so a water pool does not count itself. What remains is
        // the hidden body that the lava and toxic kinds add.
        const int waterBefore = Live(obj::o_water);
        CallSpy spy({"scr_light_create_ext"});
        Run(2);
        EXPECT_EQ(Number(pool, "lava"), c.lava) << c.object;
        EXPECT_EQ(Number(pool, "toxic"), c.toxic) << c.object;
        EXPECT_EQ(Live(obj::o_water) - waterBefore, c.body ? 1 : 0) << c.object;
        if (c.body) {
            ZMObjectBase* body = Instance_Find(Number(pool, "myWater"));
            ASSERT_NE(body, nullptr);
            // The body must neither draw nor light itself, or the pool would appear twice. It
            // takes the pool's horizontal scale, here the helper's default of 4.
            EXPECT_EQ(Number(body, "draw"), 0);
            EXPECT_EQ(Number(body, "light"), 0);
            EXPECT_EQ(Get(body, "image_xscale"), 4);
        }
        const auto calls = spy.CallsBy("scr_light_create_ext", pool);
        // A negative colour stands for a kind that must not create a light at all, so the call
        // list has to be empty before an element is read from it.
        if (c.colour < 0) {
            EXPECT_TRUE(calls.empty()) << c.object;
        } else {
            ASSERT_FALSE(calls.empty()) << c.object;
            EXPECT_EQ(calls[0].at(5).real(), c.colour) << c.object;
            EXPECT_EQ(calls[0].at(0).real(), spr::spr_1055);
        }
        CallBuiltin("instance_destroy", {Get(pool, "id")});
        Run(1);
    }
}

TEST_F(PoolTest, LightsOnlyNeitherBobsMovesNorMakesABody) {
    // All that could move this pool or give it a body is switched on: the flag, bobbing, a level
    // offset and "addWater". The unchanged position and the request still at 1 show that it
    // ignores them.
    SetFlag(1, 1);
    ZMObjectBase* pool = Pool(obj::o_lava_lightonly, 200, 100);
    SetInstanceValue(pool, "move", 1);
    SetInstanceValue(pool, "unlockid", 1);
    SetInstanceValue(pool, "unlockup", -40);
    SetInstanceValue(pool, "addWater", 1);
    CallSpy spy({"draw_self"});
    Run(200);
    EXPECT_EQ(Get(pool, "y"), 100);
    EXPECT_EQ(Number(pool, "addWater"), 1);
    EXPECT_EQ(spy.CountBy("draw_self", pool), 0u);
    EXPECT_EQ(Number(pool, "creli"), 0) << "its lights are made";
}

TEST_F(PoolTest, ToxicContactPoisonsAboutOneFrameInEleven) {
    ZMObjectBase* player = Spawn(100, kStand);
    ZMObjectBase* pool = Pool(obj::o_toxic, 80, 100, 4, 6);
    CallSpy spy({"scrDot"});
    // One frame in eleven makes about 100 hits in 1100 frames. The hits come by chance, so the
    // test accepts a range from 71 to 129.
    RunWithPlayerAt(player, 100, 150, 1100);
    const auto calls = spy.CallsBy("scrDot", pool);
    EXPECT_GT(calls.size(), 70u);
    EXPECT_LT(calls.size(), 130u);
    for (const auto& args : calls) {
        EXPECT_EQ(args.at(0).real(), 0.02);
        EXPECT_EQ(args.at(1).real(), 0);
    }
}

TEST_F(PoolTest, BobbingStaysWithinOnePixelOfItsCentre) {
    ZMObjectBase* pool = Pool(obj::o_water, 200, 100);
    SetInstanceValue(pool, "move", 1);
    const double yy = Number(pool, "yy");
    // The extremes start far outside the possible range, so the first frame replaces both.
    double low = 1e9, high = -1e9;
    for (int i = 0; i < 600; ++i) {
        Run(1);
        low = std::min(low, Get(pool, "y"));
        high = std::max(high, Get(pool, "y"));
    }
    EXPECT_GE(low, yy - 1);
    EXPECT_LE(high, yy + 1);
    // Without this a pool that never moves would pass the two limits above.
    EXPECT_LT(low, high) << "it moves";
}

TEST_F(PoolTest, AFlagSetDuringPlayRaisesThePoolWithSoundAndAShortPan) {
    for (int noCam : {0, 1}) {
        // The flag has to be clear while the pool starts, so that setting it later counts as a
        // change during play and not as a level reached before entry.
        SetFlag(1, 0);
        ZMObjectBase* pool = Pool(obj::o_water, 200, 100);
        SetInstanceValue(pool, "unlockid", 1);
        SetInstanceValue(pool, "unlockup", -80);
        SetInstanceValue(pool, "noCam", noCam);
        Run(5);
        EXPECT_EQ(Get(pool, "y"), 100);
        SetFlag(1, 1);
        CallSpy spy({"scr_sfx", "scr_camove"});
        // The 80 px rise from y = 100 to 20 takes about 800 frames at roughly 0.1 px each, so 900
        // are enough to finish. The pool may stop up to 1 px short of its target.
        Run(900);
        const double y = Get(pool, "y");
        EXPECT_LT(y, 21);
        EXPECT_GE(y, 20);
        int sounds = 0;
        for (const auto& args : spy.CallsBy("scr_sfx", pool)) sounds += args.at(0).real() == 78;
        // The sound is requested once in nearly every moving frame, so its count is also a measure
        // of how long the rise lasts.
        EXPECT_GE(sounds, 789);
        EXPECT_LE(sounds, 800);
        // The camera call is made in the first 60 frames only, and "camSet" counts them. With
        // "noCam" both stay at 0.
        EXPECT_EQ(spy.CountBy("scr_camove", pool), noCam ? 0u : 60u);
        EXPECT_EQ(Number(pool, "camSet"), noCam ? 0 : 60);
        // Clearing the flag outside the pool stage room leaves it where it is.
        SetFlag(1, 0);
        Run(50);
        EXPECT_EQ(Get(pool, "y"), y);
        CallBuiltin("instance_destroy", {Get(pool, "id")});
    }
}

TEST_F(PoolTest, AFlagSetBeforeTheRoomShowsTheFinalLevelAtOnceAndSilently) {
    SetFlag(1, 1);
    // The flag and a room time of 0 are in place before the first frame, so the pool jumps the
    // whole 48 px to y = 148 at once.
    SetGlobal("time_room", 0);
    ZMObjectBase* pool = Pool(obj::o_lava, 200, 100);
    SetInstanceValue(pool, "unlockid", 1);
    SetInstanceValue(pool, "unlockup", 48);
    CallSpy spy({"scr_sfx", "scr_camove"});
    Run(1);
    EXPECT_EQ(Get(pool, "y"), 148);
    EXPECT_EQ(spy.Count("scr_camove"), 0u);
    EXPECT_EQ(spy.CountBy("scr_sfx", pool), 0u);
}

TEST_F(PoolTest, AFlaglessLevelOffsetKeepsThePoolStill) {
    SetFlag(1, 1);
    ZMObjectBase* pool = Pool(obj::o_water, 200, 100);
    // The pool gets a flag number but keeps its default offset of 0, so even a set flag has
    // nowhere to move it.
    SetInstanceValue(pool, "unlockid", 1);
    Run(20);
    EXPECT_EQ(Get(pool, "y"), 100);
    EXPECT_EQ(Number(pool, "unlockup"), 0);
}

TEST_F(PoolTest, TheHiddenBodyFollowsOneFrameLate) {
    ZMObjectBase* pool = Pool(obj::o_lava, 200, 100);
    // The body does not exist at creation. The pool makes it within its first frames, so "myWater"
    // is read only after them.
    Run(2);
    ZMObjectBase* body = Instance_Find(Number(pool, "myWater"));
    ASSERT_NE(body, nullptr);
    // Position and scale are changed directly, as a level change would do, and one frame must be
    // enough for the body to take both over.
    Set(pool, "y", 140);
    Set(pool, "image_xscale", 6);
    Run(1);
    EXPECT_EQ(Get(body, "y"), 140);
    EXPECT_EQ(Get(body, "image_xscale"), 6);
}

TEST_F(PoolTest, AFrozenPoolIsDrawnButChangesNothing) {
    // The freeze comes before the pool is made, so even its first set-up is held back: "addWater"
    // stays at 1 and no light is created, while it is still drawn once in each of the 100 frames.
    Freeze(true);
    SetFlag(1, 1);
    ZMObjectBase* pool = Pool(obj::o_toxic, 200, 100);
    SetInstanceValue(pool, "move", 1);
    SetInstanceValue(pool, "unlockid", 1);
    SetInstanceValue(pool, "unlockup", -40);
    CallSpy spy({"draw_self", "scr_light_create_ext"});
    Run(100);
    EXPECT_EQ(Get(pool, "y"), 100);
    EXPECT_EQ(Number(pool, "addWater"), 1);
    EXPECT_EQ(Get(pool, "image_speed"), 0);
    EXPECT_EQ(spy.CountBy("draw_self", pool), 100u);
    EXPECT_EQ(spy.Count("scr_light_create_ext"), 0u);
}

}  // namespace
