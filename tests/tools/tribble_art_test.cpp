// The tribble: centred on its origin, resting on the ground where it stands,
// off the ground in the middle of its hop and down again for the rest of the
// cycle; the burning drop has no eyes to show on a figure it glows over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/tribble_art.h"

namespace {
namespace tribble_art_test {

using content::Picture;

// Bounds are inclusive. The start values lie outside a 16 x 16 picture on the wrong side, so the
// first painted pixel replaces all four, and a blank picture keeps right and bottom at -1.
struct Extent {
    int32_t left = 99, right = -1, top = 99, bottom = -1;
};
Extent ExtentOf(const Picture& p) {
    Extent e;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            if (p.Alpha(x, y) != 0) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

Picture TribbleFrame(const std::string& kind, int32_t frame, int32_t frames) {
    Picture p;
    EXPECT_TRUE(content::Art_TribbleFrame(kind, 16, 16, frame, frames, &p)) << kind;
    return p;
}

// A figure centred in 16 columns has left + right = 15, for example columns 3 to 12. Moving it one
// pixel sideways changes that sum by 2, so the tolerance of 2 allows a shift of one pixel.
TEST(TribbleArtTest, ItStandsOnTheGroundAndHopsOffItOnlyInTheFirstHalfOfTheCycle) {
    for (int32_t f = 0; f < 4; ++f) {
        const Extent e = ExtentOf(TribbleFrame("tribble:stand", f, 4));
        EXPECT_EQ(e.bottom, 15) << "standing, frame " << f;
        EXPECT_LE(std::abs((e.left + e.right) - 15), 2) << "centred, frame " << f;
    }
    const int32_t frames = 20;
    for (int32_t f = 0; f < frames; ++f) {
        const Extent e = ExtentOf(TribbleFrame("tribble:move", f, frames));
        SCOPED_TRACE(f);
        EXPECT_GE(e.top, 0);
        // Frames 1, 2, 8 and 9 are left unchecked as the way up and down, so the exact curve of
        // the hop may change. With 20 frames, frame 0 and frames 10 to 19 must touch the bottom
        // row, 15.
        if (f >= 3 && f <= 7) {
            EXPECT_LT(e.bottom, 14) << "in the air";
        }
        if (f == 0 || f >= frames / 2) {
            EXPECT_EQ(e.bottom, 15) << "on the ground";
        }
    }
}

TEST(TribbleArtTest, TheDropIsAFlameWithoutEyes) {
    for (int32_t f = 0; f < 4; ++f) {
        const Picture p = TribbleFrame("tribble:drop", f, 4);
        const Extent e = ExtentOf(p);
        EXPECT_LE(std::abs((e.left + e.right) - 15), 2) << f;
        // Steps over whole RGBA pixels. A pupil here is a fully opaque pixel whose red and green
        // are both below 0x30; blue is not looked at, and translucent dark pixels are allowed.
        for (size_t i = 0; i < p.rgba.size(); i += 4)
            EXPECT_FALSE(p.rgba[i] < 0x30 && p.rgba[i + 1] < 0x30 && p.rgba[i + 3] == 255) << "no pupil, frame " << f;
    }
    // A kind the drawer does not know must be refused before the output picture is given a size.
    Picture untouched;
    EXPECT_FALSE(content::Art_TribbleFrame("tribble:sleep", 16, 16, 0, 1, &untouched));
    EXPECT_EQ(untouched.width, 0);
}

TEST(TribbleArtTest, TheTribblesOfTheTablesAreCentredOnTheirOrigin) {
    for (int32_t index : {1204, 1551, 1552, 8003}) {
        const content::SpriteRow& row = committed_content::SpriteRows().at(index);
        EXPECT_TRUE(content::Art_IsTribbleKind(row.kind)) << index;
        committed_content::ExpectPlacement(row, 16, 16, 8, 8);
    }
}

}  // namespace tribble_art_test
}  // namespace
