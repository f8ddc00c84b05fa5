// Stage furniture: every piece stands on the bottom row of its picture, the
// screens and tanks move from frame to frame and a broken tank is empty; the
// workstations stand on the ground of their stages by the origin the tables
// give them.
#include <gtest/gtest.h>

#include <algorithm>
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
                          Case{"cryo:60D0E0", 24, 40, true}, Case{"cryo:broken", 16, 32, false},
                          Case{"console:locked", 32, 48, true}, Case{"console:used", 32, 48, false},
                          Case{"healstation", 32, 32, true}, Case{"healstation:exp", 32, 32, true},
                          Case{"jetpackdock", 16, 32, true},
                          Case{"vrgate", 48, 64, true}, Case{"harvester", 64, 64, true},
                          Case{"harvester:destroyed", 64, 64, false}, Case{"fountain:running", 32, 48, true},
                          Case{"fountain:starting", 32, 48, true}, Case{"fountain:off", 32, 48, false},
                          Case{"boulder", 32, 32, true}}) {
        SCOPED_TRACE(c.kind);
        const Picture p = Furniture(c.kind, c.w, c.h);
        bool bottom = false;
        for (int32_t x = 0; x < c.w; ++x) bottom = bottom || p.Alpha(x, c.h - 2) == 255;
        EXPECT_TRUE(bottom || std::string(c.kind) == "office:screen") << "stands on its bottom";
        if (c.moves) {
            EXPECT_NE(p.rgba, Furniture(c.kind, c.w, c.h, 1).rgba);
        }
    }
    // The experience station is told from the heal station by its sign.
    EXPECT_NE(Furniture("healstation", 32, 32).rgba, Furniture("healstation:exp", 32, 32).rgba);
    // The tank's liquid is gone once it is broken.
    EXPECT_NE(committed_content::Rgba(Furniture("cryo:60D0E0", 16, 32), 8, 16),
              committed_content::Rgba(Furniture("cryo:broken", 16, 32), 8, 16));
    // The ready rim lies round the console's screen (its dark bezel, the
    // rows the tick is shown on) and leaves the screen to the console under it.
    const Picture ready = Furniture("console:ready", 32, 48), used = Furniture("console:used", 32, 48);
    EXPECT_NE(ready.rgba, Furniture("console:ready", 32, 48, 1).rgba) << "it blinks";
    int32_t top = 48, bottom = -1, left = 32, right = -1;
    for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 32; ++x)
            if (committed_content::Rgba(used, x, y) == 0x60FF90FF) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    ASSERT_LT(top, bottom) << "the tick";
    int32_t rim = 0;
    for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 32; ++x)
            if (ready.Alpha(x, y) != 0) {
                ++rim;
                EXPECT_FALSE(y >= top && y <= bottom && x >= left && x <= right)
                    << x << "," << y << ": over the screen";
            }
    EXPECT_GT(rim, 60);
    for (const char* kind : {"office", "office:chair", "cryo:60D0E", "cryo:broken:1", "console", "portal:1"}) {
        EXPECT_FALSE(content::Art_IsFurnitureKind(kind)) << kind;
        Picture untouched;
        EXPECT_FALSE(content::Art_FurnitureFrame(kind, 16, 16, 0, &untouched));
        EXPECT_EQ(untouched.width, 0);
    }
}

// The stamping hammer is down, its head on the bottom rows, through the frames
// its code hurts in (5-15), slams down before them and rises back after.
TEST(FurnitureArtTest, TheHammerIsDownWhileItHurts) {
    auto lowest = [](int32_t f) {
        const Picture p = Furniture("hammer", 32, 48, f);
        for (int32_t y = 47; y >= 0; --y)
            if (p.Alpha(16, y) != 0) return y;
        return -1;
    };
    for (int32_t f = 5; f <= 15; ++f) EXPECT_EQ(lowest(f), 47) << f;
    for (int32_t f = 1; f <= 5; ++f) EXPECT_GT(lowest(f), lowest(f - 1)) << f;
    for (int32_t f = 16; f < 36; ++f) EXPECT_LE(lowest(f), lowest(f - 1)) << f;
    EXPECT_LT(lowest(35), 25) << "back up at the end of its cycle";
    committed_content::ExpectPlacement(committed_content::SpriteRows().at(4726), 32, 48, 16, 0);
    EXPECT_EQ(committed_content::SpriteRows().at(4726).frames, 36) << "its code jams it at frame 31";
}

// The portal draws its planet's glimpse (frames 1-7) under the gate, then the
// gate open (frame 0) or barred (frame 9): every glimpse lies inside the
// gate's ring, the planets differ, and only the barred gate is red.
TEST(FurnitureArtTest, ThePortalShowsItsPlanetInsideTheGate) {
    const Picture open = Furniture("portal", 64, 64, 0), barred = Furniture("portal", 64, 64, 9);
    auto red = [](const Picture& p) {
        int32_t n = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4)
            n += p.rgba[i + 3] == 255 && p.rgba[i] > 0xB0 && p.rgba[i + 1] < 0x40;
        return n;
    };
    EXPECT_EQ(red(open), 0);
    EXPECT_GT(red(barred), 20);
    for (int32_t f = 1; f <= 7; ++f) {
        const Picture planet = Furniture("portal", 64, 64, f);
        EXPECT_NE(planet.rgba, Furniture("portal", 64, 64, f == 7 ? 1 : f + 1).rgba) << f;
        EXPECT_NE(planet.Alpha(32, 40), 0) << f;
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x)
                if (planet.Alpha(x, y) != 0) {
                    ASSERT_EQ(open.Alpha(x, y) == 255, false) << f << ": " << x << "," << y;
                }
    }
    committed_content::ExpectPlacement(committed_content::SpriteRows().at(4417), 64, 64, 32, 64);
}

// A workstation's picture stands 16 below its place (origin 0, 16), a guardian
// console's on its place (origin 16, 47): in every stage the cell under that
// foot is ground and the one above it is not.
TEST(FurnitureArtTest, WorkstationsStandOnTheGround) {
    for (int32_t index : {6223, 1409, 338})
        committed_content::ExpectPlacement(committed_content::SpriteRows().at(index), 16, 32, 0, 16);
    for (int32_t index : {309, 310, 312})
        committed_content::ExpectPlacement(committed_content::SpriteRows().at(index), 32, 48, 16, 47);
    std::vector<std::string> problems;
    const auto tables = content::Stage_ReadTables(committed_content::Folder(), &problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    int32_t checked = 0;
    for (const auto& [room, table] : tables) {
        std::set<std::pair<int32_t, int32_t>> cells;
        for (const content::StageCell& cell : content::Stage_TerrainCells(table)) cells.insert({cell.x, cell.y});
        auto filled = [&](int32_t x, int32_t y) { return cells.count({x / 16 * 16, y / 16 * 16}) > 0; };
        for (const content::StageRow& row : table.rows) {
            int32_t foot = 0;
            if (row.object == "o_stage_office") foot = row.y + 16;
            else if (row.object == "o_bossterminal") foot = row.y + 1;
            else continue;
            ++checked;
            EXPECT_TRUE(filled(row.x + 8, foot)) << table.file << ":" << row.line << " stands on the ground";
            EXPECT_FALSE(filled(row.x + 8, foot - 1)) << table.file << ":" << row.line << " is not sunk into it";
        }
    }
    EXPECT_GE(checked, 27);
}

}  // namespace furniture_art_test
}  // namespace
