// Lights: a glow fades from its middle alike on every side, and a beam starts
// narrow and bright at its origin and widens and fades along its way.
#include <gtest/gtest.h>

#include "tools/content/interface_art.h"
#include "tools/content/light_art.h"

namespace {

using namespace content;

// A light is brightest in its middle, gone at the rim of its circle and in
// the corners, and the same on every side.
TEST(LightArtTest, AGlowFadesFromItsMiddle) {
    const Picture glow = Art_Glow(16, 16);
    auto alpha = [&](int32_t x, int32_t y) { return glow.rgba[(size_t(y) * 16 + size_t(x)) * 4 + 3]; };
    EXPECT_GT(alpha(7, 7), 200);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(0, 7), 0);
    EXPECT_GT(alpha(7, 7), alpha(4, 7));
    EXPECT_GT(alpha(4, 7), alpha(1, 7));
    for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(alpha(i, 5), alpha(15 - i, 10)) << i;
}

TEST(LightArtTest, ABeamWidensAndFadesFromItsOrigin) {
    const Picture beam = Art_Beam(64, 32);
    auto alpha = [&](int32_t x, int32_t y) { return beam.rgba[(size_t(y) * 64 + size_t(x)) * 4 + 3]; };
    auto width = [&](int32_t x) {
        int32_t lit = 0;
        for (int32_t y = 0; y < 32; ++y) lit += alpha(x, y) != 0;
        return lit;
    };
    // Narrow at the origin (the middle of the left edge), the full height at the far end.
    EXPECT_EQ(width(0), 2);
    EXPECT_GT(alpha(0, 15), 200);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_GT(width(48), 20);
    // It widens over most of its length (its faint far edges fade out) and
    // dims all along it.
    for (int32_t x = 1; x < 64; ++x) {
        if (x < 48) {
            ASSERT_GE(width(x), width(x - 1)) << x;
        }
        ASSERT_LE(alpha(x, 15), alpha(x - 1, 15)) << x;
    }
    // Brighter along its middle line than towards its sides, alike on both.
    EXPECT_GT(alpha(40, 15), alpha(40, 5));
    for (int32_t x = 0; x < 64; x += 9)
        for (int32_t y = 0; y < 16; ++y) ASSERT_EQ(alpha(x, y), alpha(x, 31 - y)) << x << "," << y;
}

// The haze over a pool's surface is full on the surface (its bottom row) and
// fades to nothing at its top, the same across every row.
TEST(LightArtTest, AHazeRisesFromItsBottomEdge) {
    const Picture haze = Art_Haze(16, 16);
    auto alpha = [&](int32_t x, int32_t y) { return haze.rgba[(size_t(y) * 16 + size_t(x)) * 4 + 3]; };
    EXPECT_EQ(alpha(3, 15), 255);
    EXPECT_LT(alpha(3, 0), 2);
    for (int32_t y = 1; y < 16; ++y) {
        EXPECT_GT(alpha(0, y), alpha(0, y - 1)) << y;
        for (int32_t x = 1; x < 16; ++x) ASSERT_EQ(alpha(x, y), alpha(0, y)) << x << "," << y;
    }
}

TEST(LightArtTest, LightKindsAreInterfaceKinds) {
    for (const char* kind : {"glow", "beam", "haze"}) {
        Picture p;
        EXPECT_TRUE(Art_IsInterfaceKind(kind)) << kind;
        EXPECT_TRUE(Art_InterfaceFrame(kind, "spr", 32, 16, 3, 4, &p)) << kind;
        EXPECT_EQ(p.width, 32);
    }
    Picture untouched;
    EXPECT_FALSE(Art_LightFrame("spot", 8, 8, &untouched));
    EXPECT_EQ(untouched.width, 0);
}

}  // namespace
