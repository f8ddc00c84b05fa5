// Laser mines: the figure-eight path (mirrored by negative sizes), a trail
// segment every active frame also while the player halts the mine, the
// 121-frame freeze by a charged shot that a second shot does not prolong,
// and a flag set before the set-up frame that keeps the mine still.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// The timing checks rest on one schedule: two frames to start and set up, then 2 px a frame. A
// frame count changed in one place shifts the later checks in the same test.
class StageLaserMineTest : public HazardTest {
protected:
    static ZMObjectBase* Mine(double x, double y) { return Make(obj::o_stage_lasermin, x, y, spr::spr_474); }
    // The corners the mine stops at, in order, over `frames` frames.
    static std::vector<std::pair<double, double>> Corners(ZMObjectBase* mine, int frames) {
        std::vector<std::pair<double, double>> corners;
        // The starting value is read before the loop, so the mine's first leg is not taken for a
        // corner. A corner is the position on the frame in which "select" changes.
        double select = Number(mine, "select");
        for (int i = 0; i < frames; ++i) {
            Run(1);
            if (Number(mine, "select") != select) {
                select = Number(mine, "select");
                corners.emplace_back(Get(mine, "x"), Get(mine, "y"));
            }
        }
        return corners;
    }
};

TEST_F(StageLaserMineTest, PatrolsTheFigureEightMirroredByNegativeSizes) {
    struct Case {
        double xdis, ydis;
    };
    for (const Case& c : {Case{160, 72}, Case{-160, -72}}) {
        const double x0 = 200, y0 = 100;
        ZMObjectBase* mine = Mine(x0, y0);
        SetInstanceValue(mine, "xdis", c.xdis);
        SetInstanceValue(mine, "ydis", c.ydis);
        // With 160 and 72 the path uses x = 200, 280, 360 and y = 100, 172. With -160 and -72 it
        // uses x = 200, 120, 40 and y = 100, 28, so one expected list serves both signs.
        const double xh = x0 + c.xdis / 2, xm = x0 + c.xdis, ym = y0 + c.ydis;
        const std::vector<std::pair<double, double>> expected = {{xh, y0}, {xh, ym}, {xm, ym}, {xm, y0},
                                                                 {xh, y0}, {xh, ym}, {x0, ym}, {x0, y0}};
        // Frame 1 starts, frame 2 sets up; then 40 moving frames a horizontal leg
        // and 36 a vertical one, each with one frame at the corner.
        const auto corners = Corners(mine, 2 + 4 * 41 + 4 * 37);
        // The budget is 2 + 164 + 148 = 314 frames, just enough for eight corners. The comparison
        // is exact in count, order and position, so a mine that is late by one frame loses its
        // last corner and fails.
        EXPECT_EQ(corners, expected) << c.xdis;
        EXPECT_EQ(Number(mine, "select"), 0);
        CallBuiltin("instance_destroy", {Get(mine, "id")});
        Run(1);
    }
}

TEST_F(StageLaserMineTest, FacesItsTravel) {
    ZMObjectBase* mine = Mine(200, 100);
    // Frame 3 is the first moving one. The later counts land just inside the next leg: 41 frames
    // on is the first frame down, then 37 + 41 + 2 reaches the third frame up, and 37 + 2 the
    // fifth frame left.
    Run(3);
    EXPECT_EQ(Get(mine, "image_angle"), 0) << "right";
    Run(41);
    EXPECT_EQ(Get(mine, "image_angle"), 270) << "down";
    Run(37 + 41 + 2);
    EXPECT_EQ(Get(mine, "image_angle"), 90) << "up";
    Run(37 + 2);
    EXPECT_EQ(Get(mine, "image_angle"), 180) << "left";
}

TEST_F(StageLaserMineTest, LeavesATrailEveryActiveFrameAlsoWhileThePlayerHaltsIt) {
    ZMObjectBase* player = Spawn(60, kStand);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* mine = Mine(200, 100);
    // The start and set-up frames pass before the spy exists, so the trail count begins with the
    // first moving frame.
    Run(2);
    CallSpy spy({"scr_create_depth"});
    auto trails = [&] {
        int n = 0;
        for (const auto& a : spy.CallsBy("scr_create_depth", mine))
            n += a.at(3).real() == obj::o_stage_lasertrail && a.at(2).real() == 700;
        return n;
    };
    Run(5);
    EXPECT_EQ(trails(), 5);
    EXPECT_EQ(Get(mine, "x"), 210);
    const double x = Get(mine, "x");
    // The player is put 4 px below the mine for four frames. The position must not change while
    // the trail count still goes from 5 to 9.
    RunWithPlayerAt(player, x, Get(mine, "y") + 4, 4);
    EXPECT_EQ(Get(mine, "x"), x) << "halted by the player";
    EXPECT_EQ(trails(), 9);
    RunWithPlayerAt(player, 60, kStand, 1);
    // The mine gets a second frame after the player has left before its motion is checked.
    Run(1);
    EXPECT_GT(Get(mine, "x"), x);
    EXPECT_GT(Live(obj::o_stage_lasertrail), 0);
    SetInstanceValue(mine, "iDestroy", 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_stage_lasermin), 0);
    Run(60);
    EXPECT_EQ(Live(obj::o_stage_lasertrail), 0) << "segments remove themselves at their animation's end";
}

TEST_F(StageLaserMineTest, AChargedShotFreezesIt121FramesWithoutRefresh) {
    // Set before the mine is made, because the mine takes its starting "cryocd" from the
    // difficulty at creation, as the hardmode 2 test below shows.
    SetGlobal("hardmode", 0);
    ZMObjectBase* mine = Mine(200, 100);
    Run(4);
    CallSpy spy({"draw_line_color"});
    ZMObjectBase* shot = Make(obj::o_bullet_charge, 220, 100);
    Run(1);
    EXPECT_EQ(spy.CountBy("draw_line_color", mine), 1u);
    EXPECT_EQ(Number(mine, "cryocharge"), 1);
    const double x = Get(mine, "x");
    Run(1);
    EXPECT_EQ(Get(mine, "sprite_index"), spr::spr_475);
    // The frozen frames add up as 1 + 1 + 60 + 59 = 121. A refresh by the lingering shot would
    // draw a second line and move the end of the freeze.
    Run(60);  // the shot stays near: no refresh
    EXPECT_EQ(spy.CountBy("draw_line_color", mine), 1u);
    CallBuiltin("instance_destroy", {Get(shot, "id")});
    Run(59);
    EXPECT_EQ(Number(mine, "cryocharge"), 1);
    // The count is already 0 while the charge is still 1. The charge is dropped on the following
    // frame, which is why one more Run comes before the next check.
    EXPECT_EQ(Number(mine, "cryocd"), 0);
    Run(1);
    EXPECT_EQ(Number(mine, "cryocharge"), 0) << "121 frozen frames";
    EXPECT_EQ(Get(mine, "x"), x);
    Run(2);
    EXPECT_GT(Get(mine, "x"), x);
    EXPECT_EQ(Get(mine, "sprite_index"), spr::spr_474);
}

TEST_F(StageLaserMineTest, AFlagSetBeforeTheSetUpKeepsItStillUntilClearedAndRunOut) {
    SetGlobal("hardmode", 2);
    ZMObjectBase* mine = Mine(200, 100);
    EXPECT_EQ(Number(mine, "cryocd"), 180);
    SetInstanceValue(mine, "unlockid", 1);
    SetFlag(1, 1);
    // 400 frames are well beyond the starting count of 180, so the mine has had time to run out
    // the count and would have moved if the flag did not hold it.
    Run(400);
    EXPECT_EQ(Get(mine, "x"), 200);
    EXPECT_EQ(Number(mine, "xneg"), 0) << "never set up";
    SetFlag(1, 0);
    Run(2);
    EXPECT_EQ(Number(mine, "cryocharge"), 0) << "the count ran out while the flag held it";
    Run(3);
    EXPECT_GT(Get(mine, "x"), 200);
    SetGlobal("hardmode", 0);
}

}  // namespace
