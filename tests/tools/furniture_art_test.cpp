// Stage furniture: every piece stands on the bottom row of its picture, the
// screens and tanks move from frame to frame and a broken tank is empty; the
// workstations stand on the ground of their stages by the origin the tables
// give them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/committed_content.h"
#include "tools/content/furniture_art.h"
#include "tools/content/stage_table.h"

namespace {
namespace furniture_art_test {

using content::Picture;

Picture Furniture(const std::string& kind, int32_t w, int32_t h, int32_t frame = 0) {
    Picture p;
    EXPECT_TRUE(content::Art_FurnitureFrame(kind, w, h, frame, &p)) << kind;
    return p;
}

TEST(FurnitureArtTest, PiecesStandOnTheirBottomRowAndMove) {
    struct Case {
        const char* kind;
        int32_t w, h;
        bool moves;
    };
    for (const Case& c : {Case{"office:desk", 16, 32, true}, Case{"office:computer", 16, 16, true},
                          Case{"office:screen", 16, 16, true}, Case{"cryo:60D0E0", 16, 32, true},
                          Case{"cryo:60D0E0", 24, 40, true}, Case{"cryo:broken", 16, 32, false}}) {
        SCOPED_TRACE(c.kind);
        const Picture p = Furniture(c.kind, c.w, c.h);
        bool bottom = false;
        for (int32_t x = 0; x < c.w; ++x) bottom = bottom || p.Alpha(x, c.h - 2) == 255;
        EXPECT_TRUE(bottom || std::string(c.kind) == "office:screen") << "stands on its bottom";
        if (c.moves) EXPECT_NE(p.rgba, Furniture(c.kind, c.w, c.h, 1).rgba);
    }
    // The tank's liquid is gone once it is broken.
    EXPECT_NE(committed_content::Rgba(Furniture("cryo:60D0E0", 16, 32), 8, 16),
              committed_content::Rgba(Furniture("cryo:broken", 16, 32), 8, 16));
    for (const char* kind : {"office", "office:chair", "cryo:60D0E", "cryo:broken:1"}) {
        EXPECT_FALSE(content::Art_IsFurnitureKind(kind)) << kind;
        Picture untouched;
        EXPECT_FALSE(content::Art_FurnitureFrame(kind, 16, 16, 0, &untouched));
        EXPECT_EQ(untouched.width, 0);
    }
}

// A workstation's picture stands 16 below its place (origin 0, 16): in every
// stage the cell under that foot is ground and the one above it is not.
TEST(FurnitureArtTest, WorkstationsStandOnTheGround) {
    for (int32_t index : {6223, 1409, 338})
        committed_content::ExpectPlacement(committed_content::SpriteRows().at(index), 16, 32, 0, 16);
    std::vector<std::string> problems;
    const auto tables = content::Stage_ReadTables(committed_content::Folder(), &problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    int32_t checked = 0;
    for (const auto& [room, table] : tables) {
        std::set<std::pair<int32_t, int32_t>> cells;
        for (const content::StageCell& cell : content::Stage_TerrainCells(table)) cells.insert({cell.x, cell.y});
        auto filled = [&](int32_t x, int32_t y) { return cells.count({x / 16 * 16, y / 16 * 16}) > 0; };
        for (const content::StageRow& row : table.rows) {
            if (row.object != "o_stage_office") continue;
            ++checked;
            EXPECT_TRUE(filled(row.x + 8, row.y + 16)) << table.file << ":" << row.line << " stands on the ground";
            EXPECT_FALSE(filled(row.x + 8, row.y + 15)) << table.file << ":" << row.line << " is not sunk into it";
        }
    }
    EXPECT_GE(checked, 10);
}

}  // namespace furniture_art_test
}  // namespace
