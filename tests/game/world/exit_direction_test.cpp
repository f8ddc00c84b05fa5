// Which side of its room an exit lies on: the edge within 32 px decides, the
// nearest exit's rotation and mirroring where the edges do not; and the
// exit-cell lookup of each side.
#include <gtest/gtest.h>

#include "tests/game/world/world_fixture.h"

namespace {

// Feeds positions and exit transforms to three lookups that share one numbering of sides: 0 left,
// 1 right, 2 top, 3 bottom. The position lookup reads the current room and its live exits, so a
// stage has to be entered first; the orientation and slot lookups depend on their arguments alone.
class ExitDirectionTest : public WorldTest {};

TEST_F(ExitDirectionTest, EdgesDecideAndTheNearestExitSettlesCornersAndTheMiddle) {
    EnterStage(rm::rm_stage_test);  // 1024 x 576
    struct Case {
        double x, y;
        bool exit;  // an exit instance at (x, y)
        double angle, xscale;
        int dir;
    };
    // The 32 px limit is exclusive: x 32 and x 992 (1024 - 32) already count as the middle, where
    // the exit decides, while x 993 is the right edge. With neither edge nor exit the answer is 0.
    const Case cases[] = {
        {10, 200, true, 0, 1, 0},     {10, 200, true, 90, 1, 0},   {10, 200, true, 180, -1, 0},
        {10, 10, true, 0, 1, 0},      {10, 10, true, 45, 1, 2},    {10, 10, true, 180, 1, 1},
        {500, 300, true, 90, -1, 3},  {500, 300, true, 45, 1, 0},  {500, 300, true, 270, 1, 3},
        {500, 300, true, 0, -1, 1},   {32, 300, true, 180, 1, 1},  {992, 300, true, 180, -1, 0},
        {993, 300, true, 0, 1, 1},    {500, 550, true, 0, 1, 3},   {500, 300, false, 0, 1, 0},
        {500, 5, false, 0, 1, 2},     {1020, 570, false, 0, 1, 3},
    };
    for (const Case& c : cases) {
        ZMObjectBase* exit = c.exit ? Exit(c.x, c.y, c.angle, c.xscale) : nullptr;
        EXPECT_EQ(Script("scrWorldMapGetDirection", {c.x, c.y}), c.dir)
            << c.x << "," << c.y << " angle " << c.angle << " xscale " << c.xscale;
        // A leftover exit could be the nearest one in the next case and settle its direction.
        if (exit) CallBuiltin("instance_destroy", {CValue(Get(exit, "id"))});
        Run(1);
    }
}

TEST_F(ExitDirectionTest, OrientationReadsRotationAndScaleOnly) {
    struct Case {
        double angle, xscale, yscale;
        int dir;
    };
    // The size of the scale matters as well as its sign: 180 degrees gives 1 at xscale -1 but 0 at
    // -2. The first of these gives 0 through scrWorldMapGetDirection at x 992, so expectations
    // cannot be carried from one lookup to the other.
    for (const Case& c : {Case{90, 1, 1, 2}, Case{90, 1, -1, 3}, Case{0, -2, 1, 0}, Case{180, -2, 1, 0},
                          Case{180, -1, 1, 1}, Case{0, 1, 1, 0}, Case{180, 1, 1, 1}, Case{270, 1, 1, 3},
                          Case{270, 1, 0.5, 2}, Case{45, 1, 1, 0}, Case{180, 0.5, 1, 1}})
        EXPECT_EQ(Script("scrWorldMapExitOrientation", {c.angle, c.xscale, c.yscale}), c.dir)
            << c.angle << " " << c.xscale << " " << c.yscale;
}

TEST_F(ExitDirectionTest, ExitCellsBySide) {
    struct Case {
        double dir;
        int slot;
    };
    // The slot is the first of a pair, 5 + 2 * dir, and 0 means no side. A side off by a millionth
    // still matches, 2.5 does not.
    for (const Case& c : {Case{0, 5}, Case{1, 7}, Case{2, 9}, Case{3, 11}, Case{4, 0}, Case{-1, 0},
                          Case{2.000001, 9}, Case{2.5, 0}})
        EXPECT_EQ(Script("scrWorldMapGetExitId", {c.dir}), c.slot) << c.dir;
}

}  // namespace
