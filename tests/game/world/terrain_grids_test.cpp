// The minimap's terrain grids: one 16 px cell per element, probed one cell up
// and to the left of the cell's lower right corner, blocks under a container
// free, water in its own grid.
#include <gtest/gtest.h>

#include "tests/game/world/world_fixture.h"

namespace {

class TerrainGridsTest : public WorldTest {};

TEST_F(TerrainGridsTest, TheStartStageFloorFillsItsRowButNotColumnZero) {
    ZMObjectBase* control = EnterStage(rm::rm_stage_start);
    ASSERT_NE(control, nullptr);
    const CValue data = InstanceValue(control, "mapData");
    const CValue water = InstanceValue(control, "mapWata");
    ASSERT_TRUE(data.isArray());
    EXPECT_EQ(data.length(), 66);
    EXPECT_EQ(water.length(), 66);
    EXPECT_EQ(Cell2(data, 0, 35), 0) << "column 0 is probed left of the room";
    for (int c = 1; c <= 63; ++c) EXPECT_EQ(Cell2(data, c, 35), 1) << c;
    // Rows 0 to 35 are probed; the room's last row (36) and column (64) never are.
    EXPECT_EQ(data[10].length(), 36);
    EXPECT_EQ(Cell2(data, 10, 34), 0);
    EXPECT_FALSE(data[64].isArray());
    EXPECT_EQ(data[65].length(), 38);
    for (int c = 0; c < 64; ++c) EXPECT_EQ(Cell2(water, c, 35), 0) << c;
}

TEST_F(TerrainGridsTest, ContainersAreFreeAndWaterIsMarkedBesideBlocks) {
    ZMObjectBase* control = EnterStage();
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
    ZMObjectBase* control = EnterStage();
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

}  // namespace
