// Critters: a body on the picture's centre with its lit tail behind its dark
// head (they face right, the way they fly), a glow in the kind's colour, and
// wings that beat between the frames.
#include <gtest/gtest.h>

#include "tools/content/critter_art.h"
#include "tools/content/interface_art.h"

namespace {
namespace critter_art_test {

using namespace content;

struct Px {
    uint8_t r, g, b, a;
};
Px At(const Picture& p, int32_t x, int32_t y) {
    const uint8_t* q = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
    return {q[0], q[1], q[2], q[3]};
}

TEST(CritterArtTest, TheBodyIsCentredWithItsLitTailBehindItsHead) {
    for (int32_t size : {12, 16}) {
        SCOPED_TRACE(size);
        const Picture p = Art_Critter(size, size, 0, 0xE8F060FF);
        // Opaque pixels: the bright ones (the tail) and the dark ones (thorax and head).
        double sx = 0, sy = 0, bright = 0, brightX = 0, dark = 0, darkX = 0;
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x) {
                const Px c = At(p, x, y);
                if (c.a != 255) continue;
                sx += x + 0.5;
                sy += y + 0.5;
                if (c.r + c.g + c.b > 400) bright += 1, brightX += x;
                else dark += 1, darkX += x;
            }
        const double body = bright + dark;
        ASSERT_GT(bright, 0);
        ASSERT_GT(dark, 0);
        EXPECT_NEAR(sx / body, size / 2.0, size / 6.0) << "the body's middle near the origin";
        EXPECT_NEAR(sy / body, size / 2.0, 0.75) << "level with the origin";
        EXPECT_LT(brightX / bright, darkX / dark) << "the tail behind the head";
        EXPECT_EQ(At(p, 0, 0).a, 0) << "the corners clear";
    }
}

TEST(CritterArtTest, TheGlowIsTheKindsColourAndTheWingsBeat) {
    Picture raised, lowered;
    ASSERT_TRUE(Art_CritterFrame("critter:9CE8FF", 16, 16, 0, &raised));
    ASSERT_TRUE(Art_CritterFrame("critter:9CE8FF", 16, 16, 1, &lowered));
    EXPECT_NE(raised.rgba, lowered.rgba);
    // Frame 2 beats like frame 0.
    Picture again;
    ASSERT_TRUE(Art_CritterFrame("critter:9CE8FF", 16, 16, 2, &again));
    EXPECT_EQ(again.rgba, raised.rgba);
    // The faint halo left of the tail is the colour itself.
    const Px halo = At(raised, 1, 8);
    EXPECT_GT(halo.a, 0);
    EXPECT_LT(halo.a, 128);
    EXPECT_EQ(halo.r, 0x9C);
    EXPECT_EQ(halo.g, 0xE8);
    EXPECT_EQ(halo.b, 0xFF);
    // Raised wings reach higher above the body than lowered ones.
    auto top = [](const Picture& p) {
        for (int32_t y = 0; y < p.height; ++y)
            for (int32_t x = 0; x < p.width; ++x) {
                const Px c = At(p, x, y);
                if (c.a >= 120 && c.r > 0xD0 && c.g > 0xD0 && c.b > 0xD0) return y;
            }
        return p.height;
    };
    EXPECT_LT(top(raised), top(lowered));
}

TEST(CritterArtTest, OnlyAValidColourMakesTheKind) {
    Picture out(1, 1);
    for (const char* bad : {"critter:", "critter:12345", "critter:GGGGGG", "critter:1234567", "critters:123456"}) {
        EXPECT_FALSE(Art_IsCritterKind(bad)) << bad;
        EXPECT_FALSE(Art_CritterFrame(bad, 8, 8, 0, &out)) << bad;
        EXPECT_EQ(out.width, 1) << "left untouched";
    }
    EXPECT_TRUE(Art_IsCritterKind("critter:E8F060"));
    EXPECT_TRUE(Art_IsInterfaceKind("critter:E8F060"));
    // Pictures too small for the shapes still get a body and no fault.
    for (int32_t size : {1, 2, 3}) {
        const Picture tiny = Art_Critter(size, size, 1, 0xFFFFFFFF);
        EXPECT_EQ(tiny.rgba.size(), size_t(size) * size_t(size) * 4);
    }
}

}  // namespace critter_art_test
}  // namespace
