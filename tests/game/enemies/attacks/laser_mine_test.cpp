// The laser mine shot: bounces off blocks or the marker box, its budget, the
// cryo freeze and the melee smash, and the trail.
#include <gtest/gtest.h>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// Flies a mine between blocks or inside a box given by two markers, and follows its bounce budget,
// which starts at 8 and is spent by bounces and by being frozen. Mine makes the shot and then
// gives it its speed, and Column builds walls for it. The freeze tests add a charged shot while
// player_cryo is set and count the frozen frames down through the mine's own freeze variable. What
// surrounds the mine matters at its creation, because the markers are read there.
class LaserMineTest : public AttackTest {
protected:
    static ZMObjectBase* Mine(double x, double y, double hspeed, double vspeed) {
        ZMObjectBase* m = Make(obj::o_bulletlasmin, x, y);
        Set(m, "hspeed", hspeed);
        Set(m, "vspeed", vspeed);
        return m;
    }
    // Blocks are 16 px apart and y1 is left out: 0 to 176 gives eleven blocks, the last at 160.
    static void Column(double x, double y0, double y1) {
        for (double y = y0; y < y1; y += 16) Make(obj::obj_184, x, y);
    }
};

TEST_F(LaserMineTest, BetweenTwoWallsItBouncesEightTimesAndEndsTheFrameAfter) {
    Column(48, 0, 176);
    Column(112, 0, 176);
    ZMObjectBase* m = Mine(80, 60, 2, 0);
    SpyAttacks();
    int flips = 0, frames = 0, lastFlip = 0;
    double h = 2;
    while (Live(obj::o_bulletlasmin) > 0 && frames < 400) {
        Run(1);
        ++frames;
        // Leaves before the speed is read, since the mine no longer exists after its last frame.
        if (Live(obj::o_bulletlasmin) == 0) break;
        // A bounce shows up as a change of sign in hspeed, so comparing it with the last value
        // seen counts each bounce once.
        if (Get(m, "hspeed") != h) {
            ++flips;
            lastFlip = frames;
            h = Get(m, "hspeed");
        }
    }
    EXPECT_EQ(flips, 8);
    // The eighth bounce uses up the budget, and the mine explodes in the next frame rather than on
    // the wall.
    EXPECT_EQ(frames, lastFlip + 1);
    EXPECT_EQ(Created(obj::o_fx_explosion), 1);
    EXPECT_EQ(CreatedAt(obj::o_fx_explosion).at(2).real(), -400);
    EXPECT_EQ(Created(obj::obj_614), frames) << "one trail per flying frame, the last included";
}

TEST_F(LaserMineTest, ACornerBouncesBothWaysAndCostsTwo) {
    ZMObjectBase* m = Mine(100, 60, 0, 0);
    Make(obj::obj_184, 116, 60);
    Make(obj::obj_184, 100, 76);
    Set(m, "hspeed", 0.0);
    SetInstanceValue(m, "temp_hs", 0);
    Run(1);
    // One block to the right and one below touch the mine in the same frame. Each direction costs
    // one, so 8 becomes 6.
    EXPECT_NEAR(Number(m, "bounce"), 6, 1e-6);
}

TEST_F(LaserMineTest, WithBothMarkersItBouncesInTheirBoxAndIgnoresBlocks) {
    // The markers must stand before the mine is made: its limits are already filled in when they
    // are read just below.
    Make(obj::o_anker_dirleft, 60, 20);
    Make(obj::o_anker_dirright, 200, 150);
    ZMObjectBase* m = Mine(100, 60, 0, 0);
    EXPECT_EQ(Number(m, "xmin"), 60);
    EXPECT_EQ(Number(m, "ymax"), 150);
    Make(obj::obj_184, 116, 60);
    Set(m, "hspeed", 20);
    Run(1);
    EXPECT_EQ(Get(m, "hspeed"), 20) << "the block is not looked at";
    // Five frames at 20 px lead from x = 100 towards the box edge at 200, where the one bounce
    // takes the budget from 8 to 7.
    Run(4);
    EXPECT_LT(Get(m, "hspeed"), 0) << "the box's right edge turns it";
    EXPECT_NEAR(Number(m, "bounce"), 7, 1e-6);
}

// The expected freeze length for each hardmode: 200 frames, and 20 fewer for each step up.
struct FreezeCase {
    double hardmode;
    int frames;
};

class LaserMineFreezeTest : public LaserMineTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(LaserMineFreezeTest, ACryoChargedShotNearbyFreezesItAndItResumesItsMotionAfter) {
    const FreezeCase& c = GetParam();
    SetGlobal("hardmode", c.hardmode);
    SetGlobal("player_cryo", 1);
    ZMObjectBase* m = Mine(100, 60, 3, -3);
    Run(1);
    // 20 px beside the mine, so being near is enough to freeze it.
    ZMObjectBase* charge = Make(obj::o_bullet_charge, Get(m, "x") + 20, Get(m, "y"));
    Run(1);
    // Removed after one frame, so that it cannot start the freeze again while the frames are
    // counted.
    Kill(obj::o_bullet_charge);
    (void)charge;
    EXPECT_EQ(Get(m, "sprite_index"), spr::spr_475);
    // The frame that freezes the mine already counts one down, so 199 are left of 200.
    EXPECT_EQ(Number(m, "freeze"), c.frames - 1);
    const double x = Get(m, "x");
    SpyAttacks();
    // With 200 frames this runs 198, which takes the counter from 199 to 1, the last frozen value.
    Run(c.frames - 2);
    EXPECT_EQ(Number(m, "freeze"), 1);
    EXPECT_EQ(Get(m, "x"), x);
    EXPECT_EQ(Created(obj::obj_614), 0) << "no trail while frozen";
    // The first frame brings the counter to 0, the second lets the mine fly again with its old
    // sprite and speed.
    Run(1);
    Run(1);
    EXPECT_EQ(Get(m, "sprite_index"), spr::spr_474);
    EXPECT_NEAR(Get(m, "hspeed"), 3, 1e-6);
    EXPECT_NEAR(Get(m, "vspeed"), -3, 1e-6);
    // Being frozen costs budget too, 0.02 a frame: for 200 frames 8 - 0.1 - 4 = 3.9.
    EXPECT_NEAR(Number(m, "bounce"), 8 - 0.1 - 0.02 * c.frames, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Modes, LaserMineFreezeTest,
                         ::testing::Values(FreezeCase{0, 200}, FreezeCase{1, 180}, FreezeCase{2, 160}));

TEST_F(LaserMineTest, WithoutTheCryoItemAChargedShotDoesNothingAndAMeleeBlowOnlySmashesAFrozenMine) {
    // So slow that it stays between the blow and the charged shot for the whole test.
    ZMObjectBase* m = Mine(100, 60, 0.0001, 0);
    Make(obj::o_weapon_melee_col, 100, 60, spr::spr_weapon_melee_col);
    Make(obj::o_bullet_charge, 110, 60);
    Run(2);
    EXPECT_EQ(Live(obj::o_bulletlasmin), 1);
    EXPECT_EQ(Number(m, "freeze"), 0);
    SetGlobal("player_cryo", 1);
    // Either helper may have ended by itself in the two frames before, so it is made again only if
    // it is missing.
    if (Live(obj::o_bullet_charge) == 0) Make(obj::o_bullet_charge, 110, 60);
    if (Live(obj::o_weapon_melee_col) == 0) Make(obj::o_weapon_melee_col, 100, 60, spr::spr_weapon_melee_col);
    SpyAttacks();
    // One frame is enough for both steps: the charged shot freezes the mine, and the blow then
    // finds it frozen and smashes it.
    Run(1);
    EXPECT_EQ(Live(obj::o_bulletlasmin), 0);
    EXPECT_EQ(Created(obj::o_fx_explosion), 1);
}

}  // namespace
