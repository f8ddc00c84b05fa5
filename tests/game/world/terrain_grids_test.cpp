// The minimap's terrain grids: one 16 px cell per element, probed one cell up
// and to the left of the cell's lower right corner, blocks under a container
// free, water in its own grid.
#include <gtest/gtest.h>

#include "tests/game/world/world_fixture.h"

namespace {

class TerrainGridsTest : public WorldTest {};

TEST_F(TerrainGridsTest, AStageFloorFillsItsRowButNotColumnZero) {
    ZMObjectBase* control = EnterStage(rm::rm_stage_minigame);
    ASSERT_NE(control, nullptr);
    const CValue data = InstanceValue(control, "mapData");
    const CValue water = InstanceValue(control, "mapWata");
    ASSERT_TRUE(data.isArray());
    EXPECT_EQ(data.length(), 66);
    EXPECT_EQ(water.length(), 66);
    // Vare Rivi's arena floor (top 224) has the two-cell hole of the ladder up from the hall
    // in cells 5 and 6; the blocks in its folded ladder's hole count as ground.
    EXPECT_EQ(Cell2(data, 0, 15), 0) << "column 0 is probed left of the room";
    // Columns 6 and 7 are probed in the ladder's hole.
    for (int c = 1; c <= 63; ++c) EXPECT_EQ(Cell2(data, c, 15), c == 6 || c == 7 ? 0 : 1) << c;
    // The hall's floor: the one-way cover over the gap to the exit down counts as ground.
    for (int c = 1; c <= 63; ++c) EXPECT_EQ(Cell2(data, c, 35), 1) << c;
    // Rows 0 to 35 are probed; the room's last row (36) and column (64) never are.
    EXPECT_EQ(data[10].length(), 36);
    EXPECT_EQ(Cell2(data, 10, 34), 0);
    EXPECT_FALSE(data[64].isArray());
    EXPECT_EQ(data[65].length(), 38);
    for (int c = 0; c < 64; ++c) EXPECT_EQ(Cell2(water, c, 35), 0) << c;
}

TEST_F(TerrainGridsTest, ContainersAreFreeAndWaterIsMarkedBesideBlocks) {
    ZMObjectBase* control = EnterStage(rm::rm_stage_test);
    // Cell (i, j) is probed at (16 i - 8, 16 j - 8).
    Make(obj::obj_184, 144, 144);          // cell (10, 10): solid
    Make(obj::obj_184, 176, 144);          // cell (12, 10): a block under a container
    Make(obj::o_block_16161, 176, 144);
    Make(obj::o_block_16161, 208, 144);    // cell (14, 10): a container alone
    Make(obj::obj_184, 240, 144);          // cell (16, 10): a block in water
    Make(obj::o_water, 240, 144);
    Make(obj::o_water, 272, 144);          // cell (18, 10): water alone
    CallScriptAs(control, "scrMapInit");
    const CValue data = InstanceValue(control, "mapData");
    const CValue water = InstanceValue(control, "mapWata");
    struct Case {
        int column, solid, wet;
    };
    for (const Case& c : {Case{10, 1, 0}, Case{12, 0, 0}, Case{14, 0, 0}, Case{16, 1, 1}, Case{18, 0, 1},
                          Case{11, 0, 0}}) {
        EXPECT_EQ(Cell2(data, c.column, 10), c.solid) << c.column;
        EXPECT_EQ(Cell2(water, c.column, 10), c.wet) << c.column;
    }
}

TEST_F(TerrainGridsTest, ColumnsFollowTheRoundedRoomWidth) {
    ZMObjectBase* control = EnterStage(rm::rm_stage_test);
    Set(control, "room_width", 1000);  // 62.5 columns round to 62
    Make(obj::obj_184, 976, 0);        // would be cell (62, 1): past the probed columns
    Make(obj::obj_184, 960, 0);        // cell (61, 1)
    CallScriptAs(control, "scrMapInit");
    const CValue data = InstanceValue(control, "mapData");
    EXPECT_EQ(data.length(), 64);
    EXPECT_TRUE(data[61].isArray());
    EXPECT_EQ(Cell2(data, 61, 1), 1);
    EXPECT_FALSE(data[62].isArray());
}

// The grids agree cell by cell with probing every cell of the room against the
// three objects, for scaled, rotated and partly outside instances.
TEST_F(TerrainGridsTest, EveryCellAgreesWithAProbeOfItsPoint) {
    ZMObjectBase* control = EnterStage(rm::rm_stage_test);
    ZMObjectBase* wide = Make(obj::obj_184, 300, 200);
    Set(wide, "image_xscale", 3.5);
    Set(wide, "image_yscale", 2);
    ZMObjectBase* turned = Make(obj::obj_184, 500, 300);
    Set(turned, "image_angle", 30);
    Set(turned, "image_xscale", 2);
    Make(obj::obj_184, -20, 100);                 // hangs over the left edge
    Make(obj::obj_184, 1016, 560);                // the last column and row
    Make(obj::o_block_16161, 330, 210);           // a container over part of the wide block
    ZMObjectBase* pool = Make(obj::o_water, 600, 400);
    Set(pool, "image_xscale", 5);
    Set(pool, "image_angle", 45);
    Make(obj::o_water, 8, 8);
    CallScriptAs(control, "scrMapInit");
    const CValue data = InstanceValue(control, "mapData");
    const CValue water = InstanceValue(control, "mapWata");
    const int w = 64, h = 36;
    ASSERT_EQ(data.length(), w + 2);
    int solid = 0, wet = 0;
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < h; ++j) {
            const double px = 16.0 * i - 8, py = 16.0 * j - 8;
            const auto at = [&](int32_t object) {
                return CallBuiltin("collision_point", {px, py, object, false, false}).real() != -4;
            };
            const int wantSolid = at(obj::obj_184) && !at(obj::o_block_16161) ? 1 : 0;
            const int wantWet = at(obj::o_water) ? 1 : 0;
            ASSERT_EQ(Cell2(data, i, j), wantSolid) << i << ", " << j;
            ASSERT_EQ(Cell2(water, i, j), wantWet) << i << ", " << j;
            solid += wantSolid;
            wet += wantWet;
        }
    }
    EXPECT_GT(solid, 64 + 8) << "the floor row and the placed blocks";
    EXPECT_GT(wet, 4);
}

}  // namespace
