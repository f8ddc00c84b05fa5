// The solid contact flags and the scripts that get an instance out of solid
// ground: the counted rescue, the flag-driven nudge, the lift and the walk out.
#include <gtest/gtest.h>

#include "tests/game/utility_fixture.h"

namespace {

using ContactFlagTest = UtilityTest;

// Builds ground from 16 px blocks, puts a mover or a player in or beside it, calls a movement
// script as that instance and reads back its position, flags and counters. The scripts are called
// directly, so one call stands for one step of the instance. The flag tests let the collision
// script set the flags, while the nudge tests write them by hand. Where later cases need clear
// ground, the blocks are destroyed between cases.
const char* const kFlags[] = {"blocol", "blocol_up", "blocol_do", "blocol_le", "blocol_ri"};

TEST_F(ContactFlagTest, FlagsSayWhereTheGroundTouches) {
    struct Case {
        const char* what;
        double x, y;
        double flags[5];  // blocol, up, down, left, right
    };
    // A 3 by 3 square of blocks from (200, 100) to (248, 148) and a floor at y 30.
    Row(200, 248, 100);
    Row(200, 248, 116);
    Row(200, 248, 132);
    Row(0, 160, 30);
    // The mover is 16 px wide and high, so these positions touch without overlapping: 14 + 16 = 30
    // is the floor's top, 184 + 16 = 200 the square's left edge, and 148 its bottom edge.
    const Case cases[] = {
        {"standing on the floor", 40, 14, {0, 0, 1, 0, 0}},
        {"in the air", 40, 60, {0, 0, 0, 0, 0}},
        {"deep inside", 216, 116, {1, 1, 1, 1, 1}},
        {"against the square's left side", 184, 116, {0, 0, 0, 0, 1}},
        {"under the square", 216, 148, {0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ZMObjectBase* mover = Make(obj::obj_192, c.x, c.y);
        Call(mover, "scr_move_collisions_init");
        // The flags must start at 0, so that a 1 found below can come only from
        // scr_move_collisions.
        for (const char* flag : kFlags) EXPECT_EQ(Number(mover, flag), 0) << c.what << " " << flag << " after set-up";
        Call(mover, "scr_move_collisions");
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Number(mover, kFlags[i]), c.flags[i]) << c.what << " " << kFlags[i];
    }
}

TEST_F(ContactFlagTest, ARefreshIntervalKeepsTheFlagsBetweenRefreshes) {
    Row(0, 160, 30);
    ZMObjectBase* mover = Make(obj::obj_192, 40, 14);
    Call(mover, "scr_move_collisions_init");
    // With an interval of 2, a refresh is followed by two calls that keep the old flags. Calls 0,
    // 3 and 6 of the loop refresh, at y 14, 60 and 14, which gives 111, 000 and 1.
    SetInstanceValue(mover, "blocol_cd_init", 2);
    std::string seen;
    for (int call = 0; call < 7; ++call) {
        Set(mover, "y", call % 2 == 0 ? 14 : 60);  // on the floor on even calls, in the air on odd ones
        Call(mover, "scr_move_collisions");
        seen += Number(mover, "blocol_do") == 1 ? '1' : '0';
    }
    EXPECT_EQ(seen, "1110001") << "refreshed on calls 1, 4 and 7 only";
}

class AntiStuckTest : public UtilityTest {
protected:
    // A player inside a floor whose top lies 11 px into it: the nearest free
    // position is 5 px higher.
    static ZMObjectBase* StuckPlayer() {
        // The player covers y 100 to 116 and the ground starts at 111, so 95 is the first free
        // height above. The second row thickens the ground, which keeps the way up the shortest.
        Row(0, 240, 111);
        Row(0, 240, 127);
        ZMObjectBase* player = Make(obj::o_player, 100, 100);
        SetInstanceValue(player, "stucd", 0);
        return player;
    }
};

TEST_F(AntiStuckTest, TheEleventhCountedStepLiftsToTheNearestFreePosition) {
    ZMObjectBase* player = StuckPlayer();
    // Ten calls only count. The next one finds the count at 10, moves the player and sets the
    // count back to 0.
    for (int i = 0; i < 10; ++i) Call(player, "scr_antistuck2");
    EXPECT_EQ(Get(player, "y"), 100);
    EXPECT_EQ(Number(player, "stucd"), 10);
    Call(player, "scr_antistuck2");
    EXPECT_EQ(Get(player, "x"), 100);
    EXPECT_EQ(Get(player, "y"), 95);
    EXPECT_EQ(Number(player, "stucd"), 0);
}

TEST_F(AntiStuckTest, LeavingTheGroundKeepsTheCount) {
    ZMObjectBase* player = StuckPlayer();
    // Ten calls in the ground alternate with ten in the air, and the count still reaches exactly
    // 10. The next call in the ground is therefore the eleventh counted one and lifts.
    for (int i = 0; i < 10; ++i) {
        Set(player, "y", 100);
        Call(player, "scr_antistuck2");
        Set(player, "y", 40);  // out in the air: not counted, not reset
        Call(player, "scr_antistuck2");
    }
    EXPECT_EQ(Number(player, "stucd"), 10);
    Set(player, "y", 100);
    Call(player, "scr_antistuck2");
    EXPECT_EQ(Get(player, "y"), 95);
}

TEST_F(AntiStuckTest, OverlappingObjects195Or662StopsTheCount) {
    for (int32_t exempt : {obj::obj_195, obj::o_block_desert}) {
        ZMObjectBase* player = StuckPlayer();
        Make(exempt, 100, 100);
        for (int i = 0; i < 20; ++i) Call(player, "scr_antistuck2");
        EXPECT_EQ(Number(player, "stucd"), 0) << exempt;
        EXPECT_EQ(Get(player, "y"), 100) << exempt;
        // Blocks, exempt object and player all go, so that the second pass meets one floor and
        // only its own exempt object.
        CallBuiltin("instance_destroy", {obj::obj_184});
        CallBuiltin("instance_destroy", {exempt});
        CallBuiltin("instance_destroy", {obj::o_player});
    }
}

TEST_F(AntiStuckTest, TheSearchPrefersUpDownRightLeftThenDiagonals) {
    struct Case {
        const char* what;
        void (*build)();
        double x, y;  // where the rescue puts the mover from (100, 100)
    };
    // Distance counts before direction. In the column the way up is free only at y 20, 80 px off,
    // so the right side at 16 px wins although up ranks higher. In the bar, 84 and 116 are equally
    // far and the ranking decides.
    const Case cases[] = {
        // A horizontal bar: above and below are free at the same distance.
        {"up before down", [] { Row(36, 180, 100); }, 100, 84},
        // A tall column: only left and right are free.
        {"right before left", [] { for (double y = 36; y < 180; y += 16) Make(obj::obj_184, 100, y); }, 116, 100},
        // A cross: all four straight ways stay blocked, the diagonals open at 16.
        {"a diagonal when straight ways are blocked",
         [] {
             Row(20, 196, 100);
             for (double y = 20; y < 196; y += 16) Make(obj::obj_184, 100, y);
         },
         84, 84},
    };
    for (const Case& c : cases) {
        c.build();
        ZMObjectBase* mover = Make(obj::obj_192, 100, 100);
        // This variant has no count to fill: a single call already moves the mover.
        Call(mover, "scr_antistuck2_nocol");
        EXPECT_EQ(Get(mover, "x"), c.x) << c.what;
        EXPECT_EQ(Get(mover, "y"), c.y) << c.what;
        CallBuiltin("instance_destroy", {obj::obj_184});
    }
}

TEST_F(AntiStuckTest, NoFreePositionWithin118PixelsLeavesTheInstance) {
    for (double y = -32; y < 248; y += 16) Row(0, 384, y);  // 118 px of ground all round
    ZMObjectBase* mover = Make(obj::obj_192, 150, 100);
    // A count of 10 makes the single call below the eleventh, so the search runs at once. The
    // count returns to 0 even though the search finds nothing.
    SetInstanceValue(mover, "stucd", 10);
    Call(mover, "scr_antistuck2");
    EXPECT_EQ(Get(mover, "x"), 150);
    EXPECT_EQ(Get(mover, "y"), 100);
    EXPECT_EQ(Number(mover, "stucd"), 0);
}

TEST_F(AntiStuckTest, TheFlagNudgeTakesTheFirstOpenSideAfterNineSteps) {
    struct Case {
        const char* what;
        double le, ri, down, up;
        double blockY;  // a block at (100, blockY), or none when 0
        double dx, dy;
    };
    // With all four flags set, the ground 3 px away decides. A block at 114 is hit from y 103 but
    // not from 97, so the mover goes up; without a block it goes down; a block at 100 is hit both
    // ways and it stays.
    const Case cases[] = {
        {"left open", 0, 1, 1, 1, 0, -1, 0},
        {"right open", 1, 0, 1, 1, 0, 1, 0},
        {"down flag open", 1, 1, 0, 1, 100, 0, 1},
        {"ground 3 below but not 3 above", 1, 1, 1, 1, 114, 0, -1},
        {"nothing within 3 below", 1, 1, 1, 1, 0, 0, 1},
        {"all closed", 1, 1, 1, 1, 100, 0, 0},
    };
    for (const Case& c : cases) {
        if (c.blockY != 0) Make(obj::obj_184, 100, c.blockY);
        ZMObjectBase* mover = Make(obj::obj_192, 100, 100);
        SetInstanceValue(mover, "stuck", 0);
        SetInstanceValue(mover, "blocol", 1);
        SetInstanceValue(mover, "blocol_le", c.le);
        SetInstanceValue(mover, "blocol_ri", c.ri);
        SetInstanceValue(mover, "blocol_do", c.down);
        SetInstanceValue(mover, "blocol_up", c.up);
        // The nudge counts nine calls and moves by one pixel on the tenth.
        for (int i = 0; i < 9; ++i) Call(mover, "scr_move_antistuck");
        EXPECT_EQ(Get(mover, "x"), 100) << c.what << ": nine steps only count";
        Call(mover, "scr_move_antistuck");
        EXPECT_EQ(Get(mover, "x"), 100 + c.dx) << c.what;
        EXPECT_EQ(Get(mover, "y"), 100 + c.dy) << c.what;
        CallBuiltin("instance_destroy", {obj::obj_184});
        CallBuiltin("instance_destroy", {obj::obj_192});
    }
}

TEST_F(AntiStuckTest, APlayerOnObject590Or579IsNotNudged) {
    for (int32_t exempt : {obj::o_laserbarrier, obj::obj_579}) {
        Make(exempt, 100, 100);
        ZMObjectBase* player = Make(obj::o_player, 100, 100);
        ZMObjectBase* enemy = Make(obj::obj_192, 100, 100);
        for (ZMObjectBase* mover : {player, enemy}) {
            // 20 is past the waiting time, so one call is enough. Player and enemy share the spot
            // and the open left side, which shows that the exemption holds for the player alone.
            SetInstanceValue(mover, "stuck", 20);
            SetInstanceValue(mover, "blocol", 1);
            SetInstanceValue(mover, "blocol_le", 0);
            Call(mover, "scr_move_antistuck");
        }
        EXPECT_EQ(Get(player, "x"), 100) << exempt;
        EXPECT_EQ(Get(enemy, "x"), 99) << exempt;
        for (int32_t object : {exempt, obj::o_player, obj::obj_192}) CallBuiltin("instance_destroy", {object});
    }
}

TEST_F(AntiStuckTest, TheLiftRisesAtMostTwoPixelsAndSidestepsOne) {
    struct Case {
        const char* what;
        double x, y;
        double endX, endY;
    };
    // One block at (100, 84): its bottom row is 99.
    const Case cases[] = {
        {"ground above the whole width", 100, 100, 100, 98},
        {"one column of overlap: sidestep right", 115, 100, 116, 98},
        {"one column of overlap on the left: sidestep left", 85, 100, 84, 98},
        {"nothing above", 100, 120, 100, 120},
    };
    Make(obj::obj_184, 100, 84);
    for (const Case& c : cases) {
        ZMObjectBase* mover = Make(obj::obj_192, c.x, c.y);
        Call(mover, "scr_move_exit");
        EXPECT_EQ(Get(mover, "x"), c.endX) << c.what;
        EXPECT_EQ(Get(mover, "y"), c.endY) << c.what;
    }
}

TEST_F(AntiStuckTest, WalkingOutStopsAtTheFirstFreePositionOrTheCount) {
    struct Case {
        double y;
        double count;
        double endY;
    };
    // One block at (100, 100); the mover walks straight up.
    const Case cases[] = {{110, 3, 107}, {86, 3, 84}, {86, 0, 86}, {86, -2, 86}, {86, 2.9, 84}, {60, 5, 60}};
    const CValue block = CallBuiltin("instance_create_depth", {100, 100, 0, obj::obj_184});
    for (const Case& c : cases) {
        ZMObjectBase* mover = Make(obj::obj_192, 100, c.y);
        Call(mover, "scr_move_outside", {block, 90, c.count});
        EXPECT_NEAR(Get(mover, "x"), 100, 1e-4) << c.y << " count " << c.count;
        EXPECT_NEAR(Get(mover, "y"), c.endY, 1e-4) << c.y << " count " << c.count;
    }
}

}  // namespace
