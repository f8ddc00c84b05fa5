// Path-moving blocks turning at the nearest direction anchor at the end of a
// leg, and floating blocks splashing into water, braking and rising to the
// surface.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Calls scr_block_movepath and scr_block_water directly and compares the block's variables before
// and after, so one call stands for one frame of the script alone. The path tests place a block at
// the end of its leg with PathBlock, add direction anchors and read the result through State. The
// water tests put crates into one pool from SetUp. Run serves here to let destroyed instances
// disappear, not to move blocks.
class BlockPathTest : public UtilityTest {
protected:
    // A path block at the end of a 64 px leg, moving right.
    static ZMObjectBase* PathBlock(double x = 100, double y = 100) {
        ZMObjectBase* block = Make(obj::obj_184, x, y);
        // The distance equals its maximum, so the leg is complete, and setOnce, hdir, vdir, updowa
        // and hspeed get values that differ from those after a turn, so that each reset can be
        // seen.
        SetInstanceValue(block, "move_path", 1);
        SetInstanceValue(block, "move", 1);
        SetInstanceValue(block, "dir", 1);
        SetInstanceValue(block, "hdir", 1);
        SetInstanceValue(block, "vdir", -1);
        SetInstanceValue(block, "mo_dist", 64);
        SetInstanceValue(block, "mo_dist_max", 64);
        SetInstanceValue(block, "setOnce", 1);
        SetInstanceValue(block, "updowa", 60);
        Set(block, "hspeed", 1);
        return block;
    }
    // A distSet of 0 leaves the block's leg length as it is; another value replaces it.
    static ZMObjectBase* Anchor(double x, double y, double adir, double distSet = 0) {
        ZMObjectBase* anchor = Make(obj::o_anker_parent, x, y);
        SetInstanceValue(anchor, "adir", adir);
        SetInstanceValue(anchor, "mo_dist_set", distSet);
        return anchor;
    }
    // move, dir, mo_dist, setOnce, hdir, vdir, updowa, mo_dist_max and hspeed.
    static std::string State(ZMObjectBase* b) {
        // The values are cut to whole numbers and joined in a fixed order, so one string
        // comparison covers all nine.
        std::string s;
        for (const char* name : {"move", "dir", "mo_dist", "setOnce", "hdir", "vdir", "updowa", "mo_dist_max"})
            s += std::to_string(static_cast<int>(Number(b, name))) + " ";
        return s + std::to_string(static_cast<int>(Get(b, "hspeed")));
    }
};

TEST_F(BlockPathTest, TheNearestAnchorTurnsABlockAtTheEndOfItsLeg) {
    const std::string unchanged = "1 1 64 1 1 -1 60 64 1";
    struct Case {
        double adir, distSet;
        std::string state;
    };
    // Anchors 1 to 4 set move to 1 for horizontal or 2 for vertical and dir to -1 or 1. Row 4
    // changes 1 1 to 2 1, makes the leg 96 long, zeroes the travelled distance and the speed, and
    // puts updowa at 4. An adir of 0 changes the length to 48 and nothing else, while 5 starts a
    // new leg with the old direction.
    const Case cases[] = {
        {1, 0, "1 -1 0 0 0 0 4 64 0"},  {2, 0, "2 -1 0 0 0 0 4 64 0"},   {3, 0, "1 1 0 0 0 0 4 64 0"},
        {4, 96, "2 1 0 0 0 0 4 96 0"},  {0, 48, "1 1 64 1 1 -1 60 48 1"}, {5, 0, "1 1 0 0 0 0 4 64 0"},
    };
    for (const Case& c : cases) {
        ZMObjectBase* block = PathBlock();
        Anchor(100, 100, c.adir, c.distSet);
        Call(block, "scr_block_movepath");
        EXPECT_EQ(State(block), c.state) << "adir " << c.adir;
        // The anchor must go as well as the block, or it would still be there as a candidate in
        // the next case.
        CallBuiltin("instance_destroy", {obj::obj_184});
        CallBuiltin("instance_destroy", {obj::o_anker_parent});
        Run(1);
    }
    // No anchor at all.
    ZMObjectBase* alone = PathBlock();
    Call(alone, "scr_block_movepath");
    EXPECT_EQ(State(alone), unchanged);
}

TEST_F(BlockPathTest, OnlyTheExactEndsOfALegOfAPathBlockTurnIt) {
    struct Case {
        double movePath, distance;
        bool turns;
    };
    // Both ends of the leg count, 64 and -64, but the match is exact: at 63 the leg is not
    // finished, and at 65 the end has been passed and no turn follows.
    for (const Case& c : {Case{1, 64, true}, Case{1, -64, true}, Case{1, 63, false}, Case{1, 65, false},
                          Case{1, -65, false}, Case{0, 64, false}}) {
        ZMObjectBase* block = PathBlock();
        SetInstanceValue(block, "move_path", c.movePath);
        SetInstanceValue(block, "mo_dist", c.distance);
        // This anchor switches move from 1 to 2, so move alone tells whether the block turned.
        Anchor(100, 100, 2);
        Call(block, "scr_block_movepath");
        EXPECT_EQ(Number(block, "move"), c.turns ? 2 : 1) << c.movePath << " " << c.distance;
        EXPECT_EQ(Number(block, "mo_dist"), c.turns ? 0 : c.distance) << c.movePath << " " << c.distance;
        CallBuiltin("instance_destroy", {obj::obj_184});
        CallBuiltin("instance_destroy", {obj::o_anker_parent});
        Run(1);
    }
}

TEST_F(BlockPathTest, TheNearestAnchorWinsByDistanceAloneAndChildAnchorsCount) {
    ZMObjectBase* block = PathBlock(100, 100);
    // 200 px away in the direction of travel, against 40 px for the one behind the block, which
    // must win.
    Anchor(300, 100, 3);               // ahead, far
    Make(obj::o_anker_dirup, 60, 100);  // behind, near: up
    Call(block, "scr_block_movepath");
    EXPECT_EQ(Number(block, "move"), 2);
    EXPECT_EQ(Number(block, "dir"), -1);
}

// Floating blocks in a pool that SetUp creates anew for each test. A crate starts dry or, with
// water at 1, already afloat, so the splash and the rise can be tested apart.
class BlockWaterTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        m_pool = Make(obj::o_water, 100, 80);  // top at y 80, surface rest at 64
    }
    static ZMObjectBase* Crate(double y, double water = 0, double vspeed = 0) {
        ZMObjectBase* block = Make(obj::obj_184, 100, y);
        SetInstanceValue(block, "canswim", 1);
        SetInstanceValue(block, "bottom", 0);
        SetInstanceValue(block, "water", water);
        Set(block, "vspeed", vspeed);
        // A gravity other than 0 shows whether the script took the block over, since floating sets
        // it to 0.
        Set(block, "gravity", 0.3);
        return block;
    }
    ZMObjectBase* m_pool = nullptr;
};

TEST_F(BlockWaterTest, AFloatingBlockSplashesOnceWhenItsUpperHalfMeetsTheWater) {
    CallSpy spy({"scr_sfx"});
    ZMObjectBase* high = Crate(60);  // 16 px higher it is still above the water
    Call(high, "scr_block_water");
    EXPECT_EQ(Number(high, "water"), 0);
    ZMObjectBase* under = Crate(100);
    Make(obj::obj_184, 100, 110);  // it still overlaps a solid block: the splash waits
    Call(under, "scr_block_water");
    EXPECT_EQ(Number(under, "water"), 0);
    EXPECT_EQ(spy.Count("scr_sfx"), 0u);
    // The crates are obj_184 too, so this removes both earlier ones along with the solid.
    CallBuiltin("instance_destroy", {obj::obj_184});
    Run(1);
    ZMObjectBase* block = Crate(95, 0, 3);
    Call(block, "scr_block_water");
    EXPECT_EQ(Number(block, "water"), 1);
    EXPECT_NEAR(Get(block, "gravity"), 0.3, 1e-6) << "nothing else happens in the splash frame";
    EXPECT_EQ(Get(block, "vspeed"), 3);
    // The second call finds water at 1: it takes the gravity away and must not play the sound
    // again.
    Call(block, "scr_block_water");
    ASSERT_EQ(spy.Count("scr_sfx"), 1u);
    EXPECT_EQ(spy.Calls("scr_sfx")[0].at(0).real(), 4);
    EXPECT_EQ(Get(block, "gravity"), 0);
}

TEST_F(BlockWaterTest, ItBrakesThenRisesAPixelAFrameAndSnapsOntoTheSurface) {
    ZMObjectBase* block = Crate(70, 1, 0.5);
    std::string trace;
    // Two calls use up the downward speed of 0.5, shown by the v. The next six lift the block from
    // 70 to 64, where it stays. y holds still while braking because the script is called without
    // the engine applying vspeed.
    for (int i = 0; i < 10; ++i) {
        Call(block, "scr_block_water");
        trace += std::to_string(static_cast<int>(Get(block, "y"))) + (Get(block, "vspeed") > 0 ? "v " : " ");
    }
    EXPECT_EQ(trace, "70v 70v 69 68 67 66 65 64 64 64 ");
    EXPECT_EQ(Number(block, "ytarg"), 64);
    // This crate starts above the surface, at 50 against 64. Downwards it is placed at once,
    // whereas upwards it moves one pixel a call.
    ZMObjectBase* pushedUp = Crate(50, 1);
    Set(pushedUp, "x", 200);  // clear of the first block
    Call(pushedUp, "scr_block_water");
    EXPECT_EQ(Get(pushedUp, "y"), 64) << "back down in one frame";
    // Stretching the pool moves the surface under a block already at rest, which must then follow
    // it.
    Set(m_pool, "image_yscale", 2.5);
    Call(pushedUp, "scr_block_water");
    EXPECT_EQ(Number(pushedUp, "ytarg"), 40) << "80 - 16 x 2.5";
    EXPECT_EQ(Get(pushedUp, "y"), 63) << "rising a pixel towards it";
}

TEST_F(BlockWaterTest, ASolidAboveHoldsItAndWithoutWaterItStops) {
    ZMObjectBase* held = Crate(90, 1);
    Make(obj::obj_184, 100, 74);  // its bottom row is the row above the block
    // Without the solid, five calls would have lifted the block towards 64.
    for (int i = 0; i < 5; ++i) Call(held, "scr_block_water");
    EXPECT_EQ(Get(held, "y"), 90);
    // Destroyed by its id, so this one pool goes and the blocks stay.
    CallBuiltin("instance_destroy", {Get(m_pool, "id")});
    Run(1);
    ZMObjectBase* adrift = Crate(120, 1, 0.1);
    Call(adrift, "scr_block_water");
    EXPECT_EQ(Get(adrift, "y"), 120);
    EXPECT_EQ(Get(adrift, "vspeed"), 0);
    EXPECT_EQ(Get(adrift, "gravity"), 0);
}

TEST_F(BlockWaterTest, BlocksThatCannotFloatOrAreHeldAreNeverTouched) {
    for (const char* name : {"canswim", "bottom"}) {
        ZMObjectBase* block = Crate(95, 1, 2);
        // One condition is broken in each pass, canswim at 0 or bottom at 1, while the other keeps
        // the value that Crate gave it. With water at 1 the block would otherwise be braked and
        // lose its gravity.
        SetInstanceValue(block, name, std::string(name) == "canswim" ? 0 : 1);
        Call(block, "scr_block_water");
        EXPECT_EQ(Get(block, "vspeed"), 2) << name;
        EXPECT_NEAR(Get(block, "gravity"), 0.3, 1e-6) << name;
    }
}

}  // namespace
