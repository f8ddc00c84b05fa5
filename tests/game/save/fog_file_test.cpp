// The explored-map (fog) file: the cells a save writes and the cells a load
// reads, stage by stage.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/call_spy.h"
#include "tests/game/save/save_fixture.h"

namespace {

// Runs the fog writer and reader over in-memory ini text, on a grid where 1 is a fogged cell and 0
// an uncovered one. Stage12 prepares the globals and the controller, Uncover changes a cell and
// Cell reads it back. A room has to be entered first, because the grid belongs to its controller.
class FogFileTest : public SaveTest {
protected:
    // A stage-12 controller of a 1280 x 720 room with every cell fogged.
    ZMObjectBase* Stage12() {
        ZMObjectBase* control = Control();
        SetGlobal("stage", 1);
        SetGlobal("stage_id", 12);
        // These are the highest column and row the reader asks for, well inside the 40 by 40 grid.
        SetInstanceValue(control, "iArrayX", 19);
        SetInstanceValue(control, "iArrayY", 10);
        CValue grid;
        for (int32_t x = 39; x >= 0; --x) {
            CValue column;  // each column its own array
            for (int32_t y = 39; y >= 0; --y) column[y] = 1;
            grid[x] = column;
        }
        SetInstanceValue(control, "mapFog", grid);
        return control;
    }
    void Uncover(ZMObjectBase* control, int32_t x, int32_t y) {
        // Column and grid are both stored back, so the change holds whether indexing yields a
        // shared array or a copy.
        CValue grid = InstanceValue(control, "mapFog");
        CValue column = grid[x];
        column[y] = 0;
        grid[x] = column;
        SetInstanceValue(control, "mapFog", grid);
    }
    double Cell(ZMObjectBase* control, int32_t x, int32_t y) {
        return Item(InstanceValue(control, "mapFog"), x, y).real();
    }
};

TEST_F(FogFileTest, OnlyUncoveredCellsAreWrittenUnderTheirStageKeys) {
    Enter(rm::rm_stats);
    ZMObjectBase* control = Stage12();
    EXPECT_TRUE(Section(Written(control, "scr_ini_save_map"), "map").empty());
    Uncover(control, 3, 5);
    Uncover(control, 0, 5);  // column 0 is never stored
    const Keys keys = Section(Written(control, "scr_ini_save_map"), "map");
    ASSERT_EQ(keys.size(), 1u);
    // Stage 12, column 3, row 5.
    EXPECT_EQ(keys.begin()->first, "12s3x5y");
    EXPECT_EQ(keys.begin()->second, "0.000000");
    SetGlobal("stage", 0);
    EXPECT_TRUE(Section(Written(control, "scr_ini_save_map"), "map").empty()) << "outside a stage";
}

TEST_F(FogFileTest, ALoadReadsTheRoomsCellsOfItsStageAndNothingElse) {
    Enter(rm::rm_stats);
    ZMObjectBase* control = Stage12();
    Uncover(control, 0, 4);
    Uncover(control, 9, 9);  // fogged again: the file does not name it
    CallSpy spy({"ini_read_real"});
    ReadText(control, "scr_ini_load_map", "[map]\n12s3x7y=\"0.000000\"\n5s4x7y=\"0.000000\"\n12s2x2y=\"0.5\"\n");
    const auto& reads = spy.Calls("ini_read_real");
    // Columns 19 to 1 times rows 10 to 1 make 190 reads, counting down; row 0 is not asked for
    // either.
    ASSERT_EQ(reads.size(), 190u);
    EXPECT_STREQ(reads.front()[1].text(), "12s19x10y");
    EXPECT_STREQ(reads.back()[1].text(), "12s1x1y");
    EXPECT_EQ(Cell(control, 3, 7), 0);
    EXPECT_EQ(Cell(control, 4, 7), 1) << "another stage's key";
    // The stored number is taken as it is, not rounded to fogged or uncovered.
    EXPECT_EQ(Cell(control, 2, 2), 0.5);
    EXPECT_EQ(Cell(control, 9, 9), 1);
    EXPECT_EQ(Cell(control, 0, 4), 0) << "column 0 is left";
    // Drops the 190 earlier reads, so that the count below covers the second load only.
    spy.Clear();
    SetGlobal("stage", 0);
    ReadText(control, "scr_ini_load_map", "[map]\n12s9x9y=\"0\"\n");
    EXPECT_EQ(spy.Count("ini_read_real"), 0u);
    EXPECT_EQ(Cell(control, 9, 9), 1);
}

}  // namespace
