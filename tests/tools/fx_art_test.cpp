// Effects: a burst grows and fades round its centre, white in the middle at
// first; a puff swells and fades; a flare shortens from its muzzle; a ring
// widens; a bolt zigzags unbroken down from the top; a glint flashes up and
// away; and the kinds read their colour or are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/tools/committed_content.h"
#include "tools/content/fx_art.h"
#include "tools/content/interface_art.h"

namespace {

using namespace content;

uint8_t FxAlpha(const Picture& p, int32_t x, int32_t y) { return p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3]; }
// Painted pixels and the sum of their alphas.
int32_t FxPainted(const Picture& p) {
    int32_t n = 0;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) n += FxAlpha(p, x, y) != 0;
    return n;
}
int64_t FxAlphaSum(const Picture& p) {
    int64_t sum = 0;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) sum += FxAlpha(p, x, y);
    return sum;
}
bool FxSymmetric(const Picture& p) {
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            if (FxAlpha(p, x, y) != FxAlpha(p, p.width - 1 - x, y) || FxAlpha(p, x, y) != FxAlpha(p, x, p.height - 1 - y))
                return false;
    return true;
}

TEST(FxArtTest, BurstsAndRingsGrowRoundTheirCentreAndFade) {
    constexpr uint32_t kOrange = 0xF0A040FF;
    int32_t lastArea = 0, lastRing = 0;
    for (int32_t frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        const Picture burst = Art_Burst(32, 32, frame, 8, kOrange), ring = Art_Ring(32, 32, frame, 8, kOrange);
        EXPECT_TRUE(FxSymmetric(burst));
        EXPECT_TRUE(FxSymmetric(ring));
        EXPECT_GT(FxPainted(burst), lastArea);
        EXPECT_GT(FxPainted(ring), lastRing);
        lastArea = FxPainted(burst);
        lastRing = FxPainted(ring);
        if (frame > 0) {
            EXPECT_LT(FxAlpha(burst, 15, 15), FxAlpha(Art_Burst(32, 32, frame - 1, 8, kOrange), 15, 15));
        }
    }
    // Young, the middle is nearly white and bluer than the orange rim.
    const Picture young = Art_Burst(32, 32, 0, 8, kOrange);
    auto blue = [&](int32_t x) { return young.rgba[(15 * 32 + size_t(x)) * 4 + 2]; };
    EXPECT_GT(blue(15), 0xD0);
    EXPECT_LT(blue(11), blue(15));
    // The ring leaves its middle clear once it has left it.
    EXPECT_EQ(FxAlpha(Art_Ring(32, 32, 6, 8, kOrange), 15, 15), 0);
}

TEST(FxArtTest, PuffsSwellAndFadeAndFlaresShortenFromTheMuzzle) {
    int64_t lastSum = 1 << 30;
    for (int32_t frame = 0; frame < 6; ++frame) {
        const Picture puff = Art_Puff(16, 16, frame, 6, 0x808080FF);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 8; ++x) ASSERT_EQ(FxAlpha(puff, x, y), FxAlpha(puff, 15 - x, y));
        EXPECT_GT(FxPainted(puff), 0);
        lastSum = FxAlphaSum(puff);
    }
    EXPECT_LT(lastSum, FxAlphaSum(Art_Puff(16, 16, 1, 6, 0x808080FF)));
    int32_t lastLength = 13;
    for (int32_t frame = 0; frame < 9; ++frame) {
        SCOPED_TRACE(frame);
        const Picture flare = Art_Flare(12, 8, frame, 9, 0xF0E060FF);
        // Lit at the muzzle, the middle of the left edge.
        EXPECT_GT(FxAlpha(flare, 0, 3), 0);
        EXPECT_GT(FxAlpha(flare, 0, 4), 0);
        int32_t length = 0;
        for (int32_t x = 0; x < 12; ++x) length += FxAlpha(flare, x, 3) != 0;
        EXPECT_LE(length, lastLength);
        lastLength = length;
    }
    EXPECT_LT(lastLength, 4);
}

TEST(FxArtTest, BoltsRunUnbrokenFromTheTopMiddleToTheBottomInShapesOfTheirOwn) {
    constexpr int32_t kW = 32, kH = 64, kFrames = 4;
    std::vector<std::vector<uint8_t>> shapes;
    for (int32_t frame = 0; frame < kFrames; ++frame) {
        SCOPED_TRACE(frame);
        const Picture bolt = Art_Bolt(kW, kH, frame, kFrames, 0xC0D0FFFF);
        // The core (opaque) starts at the origin, the middle of the top edge,
        // and steps at most one column a row down to the bottom row.
        EXPECT_EQ(FxAlpha(bolt, kW / 2, 0), 255);
        int32_t last = kW / 2;
        for (int32_t y = 0; y < kH; ++y) {
            int32_t nearest = -1;
            for (int32_t x = 0; x < kW; ++x)
                if (FxAlpha(bolt, x, y) == 255 && (nearest < 0 || std::abs(x - last) < std::abs(nearest - last)))
                    nearest = x;
            ASSERT_GE(nearest, 0) << "row " << y;
            ASSERT_LE(std::abs(nearest - last), 1) << "row " << y;
            last = nearest;
        }
        // Lit but mostly clear: a bolt, not a block.
        EXPECT_LT(FxPainted(bolt), kW * kH / 4);
        shapes.push_back(bolt.rgba);
    }
    for (int32_t a = 0; a < kFrames; ++a)
        for (int32_t b = a + 1; b < kFrames; ++b) EXPECT_NE(shapes[size_t(a)], shapes[size_t(b)]) << a << " " << b;
    // The same bolt at every build, and one painted even in a picture too narrow to zigzag.
    EXPECT_EQ(Art_Bolt(kW, kH, 2, kFrames, 0xC0D0FFFF).rgba, shapes[2]);
    EXPECT_GT(FxPainted(Art_Bolt(1, 8, 0, 1, 0xC0D0FFFF)), 0);
}

// An item's glint is a star on the item's middle, widest at the middle frame
// and small at both ends, so that it flashes up and away; the items' glint is one.
TEST(FxArtTest, AGlintFlashesUpAndAwayOnItsCentre) {
    const int32_t frames = 7;
    std::vector<int32_t> sizes;
    for (int32_t f = 0; f < frames; ++f) {
        const Picture p = Art_Glint(16, 16, f, frames, 0xF8F0A0FF);
        sizes.push_back(FxPainted(p));
        EXPECT_EQ(FxAlpha(p, 8, 8), 255) << "lit at the centre, frame " << f;
        EXPECT_EQ(FxAlpha(p, 0, 0), 0);
    }
    for (int32_t f = 1; f <= frames / 2; ++f) EXPECT_GT(sizes[f], sizes[f - 1]) << f;
    for (int32_t f = frames / 2 + 1; f < frames; ++f) EXPECT_LT(sizes[f], sizes[f - 1]) << f;
    EXPECT_EQ(sizes.front(), sizes.back());
    const content::SpriteRow& row = committed_content::SpriteRows().at(1289);
    EXPECT_TRUE(Art_IsFxKind(row.kind));
    EXPECT_EQ(row.frames, frames);
    committed_content::ExpectPlacement(row, 16, 16, 8, 8);
}

TEST(FxArtTest, KindsReadTheirColourOrAreRefused) {
    for (const char* kind :
         {"burst:F0A040", "puff:808080", "flare:f0e060", "ring:40E0E0", "bolt:C0D0FF", "glint:F8F0A0"}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(Art_IsInterfaceKind(kind));
        Picture p;
        EXPECT_TRUE(Art_InterfaceFrame(kind, "spr", 16, 16, 2, 5, &p));
        EXPECT_GT(FxPainted(p), 0);
    }
    for (const char* kind : {"burst:", "burst:F0A0", "burst:F0A040FF", "puff:GG0000", "burst", "bursts:F0A040"})
        EXPECT_FALSE(Art_IsFxKind(kind)) << kind;
    // A frame past the last or a count of none draws the last frame or the only one.
    EXPECT_EQ(Art_Burst(16, 16, 99, 6, 0xFFFFFFFF).rgba, Art_Burst(16, 16, 5, 6, 0xFFFFFFFF).rgba);
    EXPECT_EQ(Art_Burst(16, 16, 0, 0, 0xFFFFFFFF).rgba, Art_Burst(16, 16, 0, 1, 0xFFFFFFFF).rgba);
}

}  // namespace
