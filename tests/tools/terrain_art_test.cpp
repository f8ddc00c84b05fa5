// Terrain blocks: an edge sheet's frame shows a rim exactly on the sides the
// block code finds open, so that blocks side by side join with no seam of rims;
// the corner marks paint their corner only; the tables give every auto-edge
// block's sprite an edge sheet.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/interface_art.h"
#include "tools/content/terrain_art.h"

namespace {
namespace terrain_art_test {

using committed_content::Rgba;
using content::Picture;

// The block code's tiles: the frame of each set of neighbours (left, right,
// down, up), stated here as the game's edge script states them.
struct EdgeTile {
    bool left, right, down, up;
    int32_t frame;
};
constexpr EdgeTile kEdgeTiles[] = {
    {false, false, false, false, 0}, {true, false, false, false, 1}, {false, true, false, false, 2},
    {false, false, true, false, 3},  {false, false, false, true, 4}, {false, true, true, false, 5},
    {true, false, true, false, 6},   {false, true, false, true, 7},  {true, false, false, true, 8},
    {true, true, false, false, 9},   {false, false, true, true, 10}, {true, true, true, false, 11},
    {true, true, false, true, 12},   {false, true, true, true, 13},  {true, false, true, true, 14},
    {true, true, true, true, 15},
};

// Whether the band of `p` along a side (rim-deep, corners left out) equals
// the same band of the fully surrounded block `inner`.
bool BandMatches(const Picture& p, const Picture& inner, char side) {
    const int32_t r = content::kTerrainRim;
    for (int32_t d = 0; d < r; ++d)
        for (int32_t t = r; t < (side == 'l' || side == 'r' ? p.height : p.width) - r; ++t) {
            const int32_t x = side == 'l' ? d : side == 'r' ? p.width - 1 - d : t;
            const int32_t y = side == 'u' ? d : side == 'd' ? p.height - 1 - d : t;
            if (Rgba(p, x, y) != Rgba(inner, x, y)) return false;
        }
    return true;
}

Picture SheetFrame(const std::string& kind, int32_t frame) {
    Picture p;
    EXPECT_TRUE(content::Art_TerrainFrame(kind, 16, 16, frame, content::kTerrainSheetFrames, &p)) << kind;
    return p;
}

TEST(TerrainArtTest, AnEdgeFrameHasARimOnItsOpenSidesOnly) {
    for (const char* kind : {"terrain:plate:8A92A0", "terrain:soil:7A5230", "terrain:brick:8C8C96",
                             "terrain:glass:A8D8F0", "terrain:grid:78A8B8", "terrain:snowbrick:8C8C96"}) {
        SCOPED_TRACE(kind);
        const Picture inner = SheetFrame(kind, 15);
        for (const EdgeTile& tile : kEdgeTiles) {
            SCOPED_TRACE(tile.frame);
            const Picture p = SheetFrame(kind, tile.frame);
            EXPECT_EQ(BandMatches(p, inner, 'l'), tile.left);
            EXPECT_EQ(BandMatches(p, inner, 'r'), tile.right);
            EXPECT_EQ(BandMatches(p, inner, 'd'), tile.down);
            EXPECT_EQ(BandMatches(p, inner, 'u'), tile.up);
        }
    }
}

// Two blocks side by side, each drawn with the frame the block code gives it,
// read as one picture: the face runs across the seam as it runs inside a block.
TEST(TerrainArtTest, NeighboursJoinWithoutARimBetweenThem) {
    const std::string kind = "terrain:brick:8C8C96";
    const Picture left = SheetFrame(kind, 2), right = SheetFrame(kind, 1);  // right neighbour, left neighbour
    const Picture lone = SheetFrame(kind, 0);
    for (int32_t y = content::kTerrainRim; y < 16 - content::kTerrainRim; ++y) {
        EXPECT_NE(Rgba(left, 0, y), Rgba(left, 15, y)) << "the outer side keeps its rim, row " << y;
        EXPECT_EQ(Rgba(left, 15, y), Rgba(SheetFrame(kind, 15), 15, y)) << y;
        EXPECT_EQ(Rgba(right, 0, y), Rgba(SheetFrame(kind, 15), 0, y)) << y;
        EXPECT_EQ(Rgba(lone, 15, y), Rgba(lone, 15, content::kTerrainRim)) << "a lone block's right rim is even";
    }
}

TEST(TerrainArtTest, CornerMarksPaintTheirCornerOnly) {
    const std::string kind = "terrain:plate:8A92A0";
    const int32_t r = content::kTerrainRim;
    struct Mark {
        int32_t frame, x0, y0;
    };
    for (const Mark& m : {Mark{16, 0, 0}, Mark{17, 0, 16 - r}, Mark{18, 16 - r, 16 - r}, Mark{19, 16 - r, 0}}) {
        SCOPED_TRACE(m.frame);
        const Picture p = SheetFrame(kind, m.frame);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) {
                const bool corner = x >= m.x0 && x < m.x0 + r && y >= m.y0 && y < m.y0 + r;
                EXPECT_EQ(p.Alpha(x, y), corner ? 255 : 0) << x << "," << y;
            }
    }
}

// A block alone: whole, rimmed all round, and scratched in its later frames
// inside the rims only; a block larger than a tile repeats the tile's face.
TEST(TerrainArtTest, ALoneBlockIsRimmedAndItsLaterFramesScratched) {
    const std::string kind = "terrain:plate:9A8868";
    Picture whole, scratched, again;
    ASSERT_TRUE(content::Art_TerrainFrame(kind, 16, 64, 0, 3, &whole));
    ASSERT_TRUE(content::Art_TerrainFrame(kind, 16, 64, 1, 3, &scratched));
    ASSERT_TRUE(content::Art_TerrainFrame(kind, 16, 64, 2, 3, &again));
    EXPECT_NE(whole.rgba, scratched.rgba);
    EXPECT_NE(scratched.rgba, again.rgba);
    const int32_t r = content::kTerrainRim;
    for (int32_t y = 0; y < whole.height; ++y)
        for (int32_t x = 0; x < whole.width; ++x) {
            const bool rim = x < r || y < r || x >= whole.width - r || y >= whole.height - r;
            if (rim) {
                EXPECT_EQ(Rgba(whole, x, y), Rgba(scratched, x, y)) << x << "," << y;
            }
        }
    for (int32_t y = r; y + 16 < whole.height - r; ++y)
        EXPECT_EQ(Rgba(whole, 8, y), Rgba(whole, 8, y + 16)) << "the face repeats every tile, row " << y;
}

TEST(TerrainArtTest, KindsOutsideTheFormAreNotTerrain) {
    for (const char* kind : {"terrain:plate:8A92A", "terrain:plate:8A92A0x", "terrain:marble:8A92A0", "terrain:plate",
                             "terrain::8A92A0", "terrain:plate:GGGGGG", "ladder:8A92A0"}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(content::Art_IsTerrainKind(kind));
        Picture untouched;
        EXPECT_FALSE(content::Art_TerrainFrame(kind, 16, 16, 0, 20, &untouched));
        EXPECT_EQ(untouched.width, 0);
    }
    EXPECT_TRUE(content::Art_IsInterfaceKind("terrain:circuit:2E4E5E"));
}

// The auto-edge blocks (the letters # and s of the stage grids among them) and
// the snowy sheets the block code swaps in are edge sheets of terrain.
TEST(TerrainArtTest, EveryAutoEdgeBlockSpriteIsAnEdgeSheet) {
    for (int32_t index : {166, 170, 171, 174, 175, 176, 177, 179, 181, 182, 183, 184, 186, 187}) {
        SCOPED_TRACE(index);
        const content::SpriteRow& row = committed_content::SpriteRows().at(index);
        EXPECT_TRUE(content::Art_IsTerrainKind(row.kind)) << row.kind;
        EXPECT_EQ(row.frames, content::kTerrainSheetFrames);
        committed_content::ExpectPlacement(row, 16, 16, 8, 8);
    }
}

}  // namespace terrain_art_test
}  // namespace
