// Markers over the world: the reticles and the scan marker are centred on the
// picture's middle and breathe inwards, the scan marker's centre blinks, and
// the scan sweep moves from top to bottom; the reward sign is a gold star on
// its centre, and the alert a red mark on the middle column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/tools/committed_content.h"
#include "tools/content/interface_art.h"
#include "tools/content/marker_art.h"

namespace {

using namespace content;

bool MarkerPainted(const Picture& p, int32_t x, int32_t y) {
    return p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3] != 0;
}
// The first painted row from the top, or -1.
int32_t TopRow(const Picture& p) {
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            if (MarkerPainted(p, x, y)) return y;
    return -1;
}

TEST(MarkerArtTest, ReticlesAreSymmetricAndBreatheInwards) {
    const int32_t inset[4] = {0, 1, 2, 1};
    for (MarkerColour colour : {MarkerColour::Enemy, MarkerColour::Aim, MarkerColour::Scan}) {
        for (int32_t frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE(testing::Message() << int(colour) << " frame " << frame);
            const Picture p = Art_Reticle(16, 16, frame, colour);
            EXPECT_EQ(TopRow(p), inset[frame]);
            for (int32_t y = 0; y < 16; ++y)
                for (int32_t x = 0; x < 16; ++x) {
                    ASSERT_EQ(MarkerPainted(p, x, y), MarkerPainted(p, 15 - x, y)) << x << "," << y;
                    ASSERT_EQ(MarkerPainted(p, x, y), MarkerPainted(p, x, 15 - y)) << x << "," << y;
                }
        }
    }
    // Only the aim reticle and the scan marker mark the centre.
    EXPECT_FALSE(MarkerPainted(Art_Reticle(16, 16, 0, MarkerColour::Enemy), 7, 7));
    EXPECT_TRUE(MarkerPainted(Art_Reticle(16, 16, 0, MarkerColour::Aim), 7, 7));
    EXPECT_TRUE(MarkerPainted(Art_Reticle(16, 16, 0, MarkerColour::Scan), 7, 7));
}

TEST(MarkerArtTest, TheScanMarkersCentreBlinksAndTheSweepRunsDown) {
    const Picture lit = Art_Reticle(16, 16, 0, MarkerColour::Scan), dark = Art_Reticle(16, 16, 2, MarkerColour::Scan);
    EXPECT_NE(lit.rgba[(7 * 16 + 7) * 4], dark.rgba[(7 * 16 + 7) * 4]);
    int32_t last = -1;
    for (int32_t frame = 0; frame < 4; ++frame) {
        const Picture sweep = Art_ScanSweep(16, 16, frame);
        int32_t lowest = -1;
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                if (MarkerPainted(sweep, x, y)) lowest = y;
        EXPECT_GT(lowest, last) << frame;
        last = lowest;
    }
    EXPECT_EQ(TopRow(Art_ScanSweep(16, 16, 0)), 2);
    EXPECT_EQ(last, 13);
}

TEST(MarkerArtTest, TheRewardSignIsAGoldStarOnItsCentre) {
    const Picture p = Art_RewardSign(16, 16);
    const uint8_t* middle = &p.rgba[(8 * 16 + 8) * 4];
    EXPECT_EQ(middle[3], 255);
    EXPECT_GT(middle[0], 0xE0) << "gold";
    EXPECT_GT(middle[1], 0xA0);
    EXPECT_LT(middle[2], 0x80);
    // Opaque only round the centre, the same on its left and right.
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const uint8_t alpha = p.rgba[(y * 16 + x) * 4 + 3];
            if (alpha == 255) {
                EXPECT_LE(std::max(std::abs(2 * x - 15), std::abs(2 * y - 15)), 11) << x << " " << y;
            }
            if (x > 0) {
                EXPECT_EQ(alpha, p.rgba[(y * 16 + 16 - x) * 4 + 3]) << x << " " << y;
            }
        }
    EXPECT_EQ(p.rgba[3], 0) << "the corners clear";
}

// The alert stands on the middle column, the column the enemy's x draws it
// at (its origin), its dot clear of its stroke.
TEST(MarkerArtTest, TheAlertIsARedMarkOverTheEnemysMiddle) {
    const Picture p = Art_AlertSign(16, 16);
    std::vector<int32_t> redRows;
    for (int32_t y = 0; y < 16; ++y) {
        bool red = false;
        for (int32_t x = 0; x < 16; ++x) {
            const uint8_t* c = &p.rgba[(y * 16 + x) * 4];
            if (c[3] == 255 && c[0] > 0xE0 && c[1] < 0x80) {
                red = true;
                EXPECT_TRUE(x == 7 || x == 8) << x << "," << y << ": on the middle";
            }
        }
        if (red) redRows.push_back(y);
    }
    ASSERT_GE(redRows.size(), 6u);
    bool gap = false;
    for (size_t i = 1; i < redRows.size(); ++i) gap = gap || redRows[i] > redRows[i - 1] + 1;
    EXPECT_TRUE(gap) << "the dot stands apart from the stroke";
    const content::SpriteRow& row = committed_content::SpriteRows().at(1193);
    EXPECT_EQ(row.kind, "alertsign");
    committed_content::ExpectPlacement(row, 16, 16, 8, 0);
}

TEST(MarkerArtTest, MarkerKindsAreInterfaceKinds) {
    for (const char* kind : {"reticle:enemy", "reticle:aim", "scanmarker", "scansweep", "pointer:scan", "rewardsign",
                             "alertsign"}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(Art_IsInterfaceKind(kind));
        Picture p;
        EXPECT_TRUE(Art_InterfaceFrame(kind, "spr", 16, 16, 1, 4, &p));
        EXPECT_EQ(p.width, 16);
    }
    Picture untouched;
    EXPECT_FALSE(Art_MarkerFrame("reticle:other", 16, 16, 0, &untouched));
    EXPECT_EQ(untouched.width, 0);
}

}  // namespace
