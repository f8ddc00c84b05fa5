// Tilemap builtins: tile data words, cell reads and writes, the pixel-to-cell
// mapping, resizing, legacy single tiles, and the errors of missing elements,
// wrong kinds and wrong argument counts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/room/layer/layer.h"
#include "tests/room/tilemap_fixture.h"

namespace {

// Every test starts from a 3 x 2 map with 16-pixel cells and from tile set 3, whose eight tiles
// give the valid indices 0 to 7. The limits in the tests (column 3, row 2, tile 8) are each the
// first value past those sizes, so changing the setup shifts them.
class TilemapBuiltinTest : public LayerBuiltinTest {
protected:
    void SetUp() override {
        // The base setup comes first because it registers the builtins and creates the layer
        // "Tiles" that the rest of this method uses.
        LayerBuiltinTest::SetUp();
        AddTileSet(3);
        layer->xOffset = 5;
        // A 3 x 2 map of tile set 3 at (10, 20) on the layer.
        map = static_cast<int32_t>(Num("layer_tilemap_create", {"Tiles", 10, 20, 3, 3, 2}));
    }
    // Looks the element up by id on each call, so it gives null once the map is destroyed. The
    // cast does not check the kind, so `map` must name a tilemap.
    CLayerTilemapElement* Map() {
        return static_cast<CLayerTilemapElement*>(Layer_FindElement(room, map));
    }
    // Stays -1 until SetUp stores the id. Tests that go through Map() assert that it is not
    // negative before they dereference the result.
    int32_t map = -1;
};

// The index is the low 19 bits (0x7123456 & 0x7FFFF is 0x23456), mirror is bit 28, flip bit 29 and
// rotate bit 30. Setting the index or emptying the tile keeps the flags: 0x70000005 emptied is
// 0x70000000.
TEST_F(TilemapBuiltinTest, TileWordsReadAndChangeTheirBits) {
    struct Case {
        const char* builtin;
        // Doubles, because the cases need values above the int32 range, such as 4294967295, as
        // well as fractions around 0.5.
        std::vector<double> args;
        double expected;
    } cases[] = {
        {"tile_get_index", {0x7123456}, 0x23456},
        {"tile_get_index", {4294967295.0}, 0x7FFFF},
        {"tile_get_empty", {0x70000000}, 1},
        {"tile_get_empty", {5}, 0},
        {"tile_get_mirror", {0x10000000}, 1},
        {"tile_get_mirror", {0x20000000}, 0},
        {"tile_get_flip", {0x20000000}, 1},
        {"tile_get_rotate", {0x40000000}, 1},
        {"tile_get_rotate", {0x3FFFFFFF}, 0},
        {"tile_set_rotate", {0, 1}, 1073741824},
        {"tile_set_flip", {0, 0.5}, 0},
        {"tile_set_flip", {0, 0.51}, 536870912},
        {"tile_set_mirror", {0x10000005, 0.1}, 5},  // the flag is read as a number above 0.5
        {"tile_set_mirror", {2147483648.0, 1}, -1879048192},  // bit 31 comes back negative
        {"tile_set_index", {0x30000005, 9}, 0x30000009},
        {"tile_set_index", {0, 0x80000}, 0x80000},  // the index is not masked
        {"tile_set_empty", {0x70000005}, 0x70000000},
    };
    for (const Case& c : cases) {
        // Reads the first argument, so a new case needs at least one.
        SCOPED_TRACE(std::string(c.builtin) + " " + std::to_string(c.args[0]));
        std::vector<CValue> args(c.args.begin(), c.args.end());
        EXPECT_EQ(Num(c.builtin, args), c.expected);
    }
}

TEST_F(TilemapBuiltinTest, CellsAreReadUnsignedAndWrittenOnlyInsideTheGridAndTileSet) {
    ASSERT_GE(map, 0);
    EXPECT_EQ(Num("tilemap_get_width", {map}), 3);
    EXPECT_EQ(Num("tilemap_get_height", {map}), 2);
    // Cells are stored row by row: column 2 of row 1 is 1 * 3 + 2 = 5. With all bits set the cell
    // must read as 4294967295, which keeps it distinct from the -1 for a cell outside the grid.
    Map()->cells[5] = 0xFFFFFFFF;
    EXPECT_EQ(Num("tilemap_get", {map, 2, 1}), 4294967295.0);
    for (int cx : {-1, 3}) EXPECT_EQ(Num("tilemap_get", {map, cx, 0}), -1) << cx;
    EXPECT_EQ(Num("tilemap_get", {map, 0, 2}), -1);
    EXPECT_EQ(Debug(), "") << "cells outside the grid are silent";

    struct Case {
        double data;
        int cx, cy;
        // Applies to the range check only: 8 & 0x7FFFFFF7 is 0, which is inside the eight tiles,
        // while the word written is still 8. Flags do not count as index either, so 7 with the
        // mirror bit passes.
        uint32_t mask;
        // Serves both as the expected return value and as the switch for reading the cell back.
        bool stored;
        const char* line;
    } cases[] = {
        {0, 0, 0, 0x7FFFFFFF, true, ""},  // the empty tile fits any tile set with a tile
        {7 | 0x10000000, 1, 0, 0x7FFFFFFF, true, ""},
        {8, 1, 1, 0x7FFFFFFF, false, "tilemap_set() - tile index outside tile set size\n"},
        {8, 1, 1, 0x7FFFFFF7, true, ""},  // the mask clears the index bit: stored unmasked
        {1, 3, 0, 0x7FFFFFFF, false, ""},
        {1, 0, -1, 0x7FFFFFFF, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.data) + " at " + std::to_string(c.cx) + "," + std::to_string(c.cy));
        Map()->mask = c.mask;
        // Each case compares the whole debug text, so the message of a refused tile must not carry
        // over into the next case.
        ClearDebug();
        // Call keeps the raw value, so that the kind can be checked: the builtin returns a
        // boolean, not a number.
        CValue ok = Call("tilemap_set", {map, c.data, c.cx, c.cy});
        EXPECT_EQ(RValue_Kind(ok.raw()), VALUE_BOOL);
        EXPECT_EQ(RValue_ToReal(ok.raw()) != 0, c.stored);
        EXPECT_EQ(Debug(), c.line);
        if (c.stored) {
            EXPECT_EQ(Num("tilemap_get", {map, c.cx, c.cy}), c.data);
        }
    }
}

// The results follow (x - 15) / 16 and (y - 20) / 16 rounded down: x 31 gives column 1, and x
// 62.999 gives 47.999 / 16, so column 2. The right and bottom edges belong to no cell.
TEST_F(TilemapBuiltinTest, RoomPointsMapToCellsOfTheGridAtItsLayerOffset) {
    ASSERT_GE(map, 0);
    Map()->cells[4] = 6;  // cell (1, 1)
    // The grid spans x 15 ... 63 and y 20 ... 52 (origin 10 + layer offset 5).
    struct Case {
        float x, y;
        double cellX, cellY, tile;
    } cases[] = {
        {15, 20, 0, 0, 0},
        {31, 36, 1, 1, 6},
        {62.999f, 51.999f, 2, 1, 0},
        {14.9f, 20, -1, -1, -1},  // left of the grid: -1, also a valid-looking column
        {63, 20, -1, -1, -1},     // exactly on the right edge: outside
        {15, 52, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(Num("tilemap_get_cell_x_at_pixel", {map, c.x, c.y}), c.cellX);
        EXPECT_EQ(Num("tilemap_get_cell_y_at_pixel", {map, c.x, c.y}), c.cellY);
        EXPECT_EQ(Num("tilemap_get_at_pixel", {map, c.x, c.y}), c.tile);
    }
    // 63 - 15 is 48, exactly three columns, so the write is refused. Just below it, 62.99 still
    // falls in column 2 of row 0, which is cells[2].
    CValue onEdge = Call("tilemap_set_at_pixel", {map, 2, 63, 20});
    EXPECT_EQ(RValue_ToReal(onEdge.raw()), 0);
    CValue lastColumn = Call("tilemap_set_at_pixel", {map, 2, 62.99f, 20});
    EXPECT_EQ(RValue_ToReal(lastColumn.raw()), 1);
    EXPECT_EQ(Map()->cells[2], 2u);
    // The point lies in cell (0, 0), so only the tile index can be the cause of the refusal. The
    // exact text check below also shows that the refusal at the edge printed nothing.
    CValue tooBig = Call("tilemap_set_at_pixel", {map, 8, 20, 20});
    EXPECT_EQ(RValue_ToReal(tooBig.raw()), 0);
    EXPECT_EQ(Debug(), "tilemap_set_at_pixel() - tile index outside tile set count\n");
    EXPECT_EQ(Map()->cells[0], 0u);

    // No tile set has this index, so both pixel builtins must report an error. Their texts differ
    // in the ending: only the setter's has a newline.
    Map()->tileSet = 99;
    EXPECT_EQ(ReportOf([&] { Num("tilemap_get_at_pixel", {map, 20, 20}); }),
              "tilemap_get_at_pixel() - could not find tileset for this map");
    EXPECT_EQ(ReportOf([&] { Num("tilemap_set_at_pixel", {map, 1, 20, 20}); }),
              "tilemap_set_at_pixel() - could not find tileset for this map\n");
}

TEST_F(TilemapBuiltinTest, ResizingKeepsCellsInPlaceAndNeverGoesBelowOneCell) {
    ASSERT_GE(map, 0);
    for (uint32_t i = 0; i < 6; ++i) Map()->cells[i] = i + 1;  // rows 1 2 3 / 4 5 6
    // A new width moves every row but the first: the 4 at the start of row 1 goes from index 3 to
    // index 5, and the added columns are filled with 0.
    Num("tilemap_set_width", {map, 5});
    EXPECT_EQ(Map()->width, 5);
    const uint32_t wide[] = {1, 2, 3, 0, 0, 4, 5, 6, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Map()->cells[i], wide[i]) << i;
    // Zero and negative sizes both end up as 1, and the cell that remains is the top-left one with
    // its old value.
    Num("tilemap_set_width", {map, 0});
    Num("tilemap_set_height", {map, -4});
    EXPECT_EQ(Map()->width, 1);
    EXPECT_EQ(Map()->height, 1);
    EXPECT_EQ(Map()->cells[0], 1u);
    // With one row this asks for 2^30 cells of 4 bytes, or 2^32 bytes, a size that would wrap to 0
    // in 32-bit arithmetic.
    EXPECT_NE(ReportOf([&] { Num("tilemap_set_width", {map, 1 << 30}); }), "");
    EXPECT_EQ(Map()->width, 1) << "a grid too large is refused, not allocated";
}

TEST_F(TilemapBuiltinTest, CreatedMapsAreFoundByIdNotByNameAndDestroyRemovesAnyKind) {
    ASSERT_GE(map, 0);
    // The layer was created as "Tiles", so finding it here shows that layer names are matched
    // without regard to case.
    EXPECT_EQ(Num("layer_tilemap_exists", {"tiles", map}), 1);
    EXPECT_EQ(Num("layer_tilemap_get_id", {"Tiles"}), -1) << "made at run time: no name";
    EXPECT_EQ(Num("tilemap_get_x", {map}), 10);
    Num("tilemap_x", {map, 12.5});
    EXPECT_EQ(Num("tilemap_get_x", {map}), 12.5);
    EXPECT_EQ(Num("tilemap_get_tile_width", {map}), 16);
    EXPECT_EQ(Num("tilemap_get_mask", {map}), 0x7FFFFFFF);
    // All 32 bits are kept and come back unsigned, not as -1, which is the answer for a missing
    // tilemap.
    Num("tilemap_set_mask", {map, 4294967295.0});
    EXPECT_EQ(Num("tilemap_get_mask", {map}), 4294967295.0);
    // This setting outlives the map and the room, so the fixture's TearDown puts it back to
    // 0x7FFFFFFF.
    Num("tilemap_set_global_mask", {0x1234});
    EXPECT_EQ(Num("tilemap_get_global_mask", {}), 0x1234);

    // A negative width gives an empty map with a valid id; the message below shows that the height
    // of 4 is dropped too. On such a map the setter only prints a line, while the getter reports
    // an error.
    const int32_t empty = static_cast<int32_t>(Num("layer_tilemap_create", {"Tiles", 0, 0, 3, -2, 4}));
    ASSERT_GE(empty, 0);
    EXPECT_EQ(Num("tilemap_get_width", {empty}), 0);
    CValue set = Call("tilemap_set", {empty, 1, 0, 0});
    EXPECT_EQ(RValue_ToReal(set.raw()), 0);
    EXPECT_EQ(Debug(), "tilemap_set() - tilemap is 0 by 0, not setting anything\n");
    EXPECT_EQ(ReportOf([&] { Num("tilemap_get", {empty, 0, 0}); }), "tilemap_get() - tilemap element corrupted");
    EXPECT_NE(ReportOf([&] { Num("layer_tilemap_create", {"Tiles", 0, 0, 3, 100000, 100000}); }), "");

    const int32_t sprite = static_cast<int32_t>(Num("layer_sprite_create", {"Tiles", 0, 0, 1}));
    Num("layer_tilemap_destroy", {sprite});
    EXPECT_EQ(Layer_FindElement(room, sprite), nullptr) << "any kind is removed";
    Num("layer_tilemap_destroy", {map});
    EXPECT_EQ(Layer_FindElement(room, map), nullptr);
}

TEST_F(TilemapBuiltinTest, MissingOrForeignElementsKeepDefaultsWithTheirMessages) {
    // An element that exists but has the wrong kind. It must be treated like a missing id, with
    // its fields left alone.
    const int32_t sprite = static_cast<int32_t>(Num("layer_sprite_create", {"Tiles", 0, 0, 1}));
    struct Case {
        const char* builtin;
        std::vector<CValue> args;
        double expected;
        const char* line;
    };
    // Whether a message is printed depends on the builtin: the width and tile set getters return
    // -1 silently, while the frame and mask getters print a line.
    const Case cases[] = {
        {"tilemap_get", {sprite, 0, 0}, -1, "tilemap_get() - couldn't find specified tilemap\n"},
        {"tilemap_get_frame", {sprite}, -1, "tilemap_get_frame() - couldn't find specified tilemap\n"},
        {"tilemap_get_mask", {sprite}, -1, "tilemap_get_mask() - couldn't find specified tilemap\n"},
        {"tilemap_get_width", {sprite}, -1, ""},
        {"tilemap_get_tileset", {12345}, -1, ""},
        {"tilemap_get_cell_x_at_pixel", {sprite, 0, 0}, -1,
         "tilemap_get_cell_x_at_pixel() - couldn't find specified tilemap\n"},
        {"layer_tilemap_exists", {"nowhere", map}, 0, "layer_tilemap_exists() - specified tilemap not found\n"},
        {"layer_tilemap_exists", {"Tiles", sprite}, 0, ""},
        {"layer_tilemap_get_id", {"nowhere"}, -1, "layer_tilemap_get_id() - specified tilemap not found\n"},
        {"draw_tilemap", {sprite, 0, 0}, -1, "draw_tilemap() - couldn't find specified tilemap\n"},
        {"draw_tile", {42, 1, 0, 0, 0}, -1, "draw_tile() - couldn't find specified tilemap\n"},
        {"draw_tile", {3, 8, 0, 0, 0}, -1, "draw_tile() - tile index outside tile set count\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.builtin);
        ClearDebug();
        EXPECT_EQ(Num(c.builtin, c.args), c.expected);
        EXPECT_EQ(Debug(), c.line);
    }
    Num("tilemap_x", {sprite, 99});
    EXPECT_EQ(Num("layer_sprite_get_x", {sprite}), 0) << "a tilemap setter leaves a sprite alone";
}

TEST_F(TilemapBuiltinTest, WrongArgumentCountsAreReportedWithEachBuiltinsOwnText) {
    struct Case {
        const char* builtin;
        std::vector<CValue> args;
        // Compared exactly, so the irregular prefixes, quotes and newlines are part of what is
        // tested: tile_get_index reports itself as tilemap_tile_get_index.
        const char* message;
    };
    const Case cases[] = {
        {"tilemap_get", {map, 0}, "tilemap_get() - wrong number of arguments"},
        {"tilemap_set", {map, 0, 0}, "tilemap_set() - wrong number of arguments\n"},
        {"tile_get_index", {}, "tilemap_tile_get_index() - wrong number of arguments"},
        {"tile_get_rotate", {1, 2}, "tilemap_tile_get_rotate() - wrong number of arguments"},
        {"tile_set_flip", {1}, "tile_set_flip() - wrong number of arguments"},
        {"layer_tile_alpha", {1}, "\"layer_tile_alpha\"() - wrong number of arguments"},
        {"layer_tile_create", {1}, "layer_tile_create() - wrong number of arguments"},
        {"layer_tile_exists", {1, 2, 3}, "layer_tile_exists() - takes one or two parameters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.builtin);
        // Starts at 0, so an expected -1 can only have come from the call.
        double result = 0;
        EXPECT_EQ(ReportOf([&] { result = Num(c.builtin, c.args); }), c.message);
        // The result of tilemap_set is not compared. The others leave -1, except
        // layer_tile_exists, which answers 0.
        if (std::string(c.builtin) != "tilemap_set") {
            EXPECT_EQ(result, std::string(c.builtin) == "layer_tile_exists" ? 0 : -1);
        }
    }
}

TEST_F(TilemapBuiltinTest, LegacyTilesKeepTheirFieldsAndReadFlagsTheirOwnWay) {
    // The last four arguments are the region, returned below as an array in the same order.
    const int32_t tile = static_cast<int32_t>(Num("layer_tile_create", {"Tiles", 4, 5, 2, 8, 9, 16, 17}));
    ASSERT_GE(tile, 0);
    EXPECT_EQ(Num("layer_tile_get_visible", {tile}), 1);
    CValue region = Call("layer_tile_get_region", {tile});
    ASSERT_EQ(RValue_Kind(region.raw()), VALUE_ARRAY);
    // Points into the array held by `region`, which must stay in scope while the elements are
    // read.
    const RefArray* a = region.raw()->arr;
    ASSERT_EQ(a->m_length, 4);
    const double expected[] = {8, 9, 16, 17};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a->m_elements[i].real, expected[i]);
    // Unlike the tile word setters, where 0.1 counts as off, this flag is on for 0.1.
    Num("layer_tile_visible", {tile, 0.1});
    EXPECT_EQ(Num("layer_tile_get_visible", {tile}), 1) << "any value but 0 shows the tile";
    Num("layer_tile_visible", {tile, 0});
    EXPECT_EQ(Num("layer_tile_get_visible", {tile}), 0);
    // The colour is kept as 32 unsigned bits, so -1 reads back as 2^32 - 1.
    Num("layer_tile_blend", {tile, -1});
    EXPECT_EQ(Num("layer_tile_get_blend", {tile}), 4294967295.0);
    EXPECT_EQ(Num("layer_tile_exists", {map}), 1) << "one argument: any element";
    EXPECT_EQ(Num("layer_tile_exists", {"Tiles", map}), 0) << "two: a tile element only";
    EXPECT_EQ(Num("layer_tile_exists", {"Tiles", tile}), 1);
    EXPECT_EQ(Num("layer_tile_get_x", {map}), -1) << "a tilemap is not a tile";
}

}  // namespace
