// The world map's pictures: a pointer's tip stands on its origin in the first
// frame and bobs above it in the others, the icon sheet's exit frame is an
// arrow, and each teleport readiness has its own icon.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tools/content/interface_art.h"
#include "tools/content/map_art.h"

namespace {

using namespace content;

bool MapPainted(const Picture& p, int32_t x, int32_t y) {
    return p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3] != 0;
}
// The lowest painted row and its painted columns' middle.
std::pair<int32_t, int32_t> LowestPoint(const Picture& p) {
    for (int32_t y = p.height - 1; y >= 0; --y) {
        int32_t first = -1, last = -1;
        for (int32_t x = 0; x < p.width; ++x)
            if (MapPainted(p, x, y)) {
                if (first < 0) first = x;
                last = x;
            }
        if (first >= 0) return {y, (first + last) / 2};
    }
    return {-1, -1};
}

TEST(MapArtTest, APointersTipBobsAboveItsOrigin) {
    const int32_t lifts[4] = {0, 1, 2, 1};
    for (PointerColour colour : {PointerColour::Light, PointerColour::Danger, PointerColour::Target}) {
        for (int32_t frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE(frame);
            const Picture pointer = Art_Pointer(9, 10, frame, colour);
            const auto [row, column] = LowestPoint(pointer);
            EXPECT_EQ(row, 9 - lifts[frame]);
            EXPECT_EQ(column, 4);
            // Wider towards the top: the row above the tip is wider than the tip.
            int32_t tip = 0, above = 0;
            for (int32_t x = 0; x < 9; ++x) tip += MapPainted(pointer, x, row), above += MapPainted(pointer, x, row - 1);
            EXPECT_EQ(tip, 1);
            EXPECT_GT(above, tip);
        }
    }
}

TEST(MapArtTest, TheExitFrameIsAnArrowAndEachReadinessHasItsIcon) {
    EXPECT_EQ(Art_MapIcons("spr_1452", 8, 8, 9).rgba, Art_Arrow(8, 8).rgba);
    EXPECT_NE(Art_MapIcons("spr_1452", 8, 8, 5).rgba, Art_Arrow(8, 8).rgba);
    std::set<std::vector<uint8_t>> states;
    for (int32_t state = 0; state < 5; ++state) states.insert(Art_TeleportState(16, 16, state).rgba);
    EXPECT_EQ(states.size(), 5u);
}

}  // namespace
