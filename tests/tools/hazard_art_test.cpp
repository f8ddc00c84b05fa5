// Stage hazards: the spike block bristles on all four sides, the spike strip
// stands on the bottom of its cell, and the saw blade turns from frame to
// frame without changing its size; frozen, it is a picture of its own.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/hazard_art.h"

namespace {
namespace hazard_art_test {

int32_t Painted(const content::Picture& p) {
    int32_t n = 0;
    for (size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] != 0;
    return n;
}

TEST(HazardArtTest, SpikesBristleAndTheSawTurns) {
    const committed_content::Box block = committed_content::PaintedBox(152, 0, 8, 8);
    EXPECT_EQ(block.left, 0);
    EXPECT_EQ(block.top, 0);
    EXPECT_EQ(block.right, 16);
    EXPECT_EQ(block.bottom, 16);
    const content::Picture strip = committed_content::Frame(4718, 0);
    for (int32_t x = 0; x < 16; ++x) EXPECT_EQ(strip.Alpha(x, 15), 255) << "the strip's foot, column " << x;
    EXPECT_LT(committed_content::PaintedBox(4718, 0, 8, 8).top, 8) << "the spikes rise into the cell's upper half";

    const int32_t frames = committed_content::SpriteRows().at(426).frames;
    const int32_t size = Painted(committed_content::Frame(426, 0));
    for (int32_t f = 1; f < frames; ++f) {
        const content::Picture p = committed_content::Frame(426, f);
        EXPECT_NE(p.rgba, committed_content::Frame(426, f - 1).rgba) << "turning, frame " << f;
        EXPECT_NEAR(Painted(p), size, size / 8) << "the same size, frame " << f;
    }
    EXPECT_NE(committed_content::Frame(427, 0).rgba, committed_content::Frame(426, 0).rgba);
    for (int32_t index : {152, 4718, 426, 427}) {
        const content::SpriteRow& row = committed_content::SpriteRows().at(index);
        EXPECT_TRUE(content::Art_IsHazardKind(row.kind)) << index;
        committed_content::ExpectPlacement(row, 16, 16, 8, 8);
    }
    content::Picture untouched;
    EXPECT_FALSE(content::Art_HazardFrame("hazard:lava", 16, 16, 0, 1, &untouched));
    EXPECT_EQ(untouched.width, 0);
}

}  // namespace hazard_art_test
}  // namespace
