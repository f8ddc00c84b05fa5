// Colour conversions.
#include <gtest/gtest.h>

#include "engine/graphics/colour.h"

namespace {

// Checks the arithmetic on packed colours against tables of known results. Colours are 0xBBGGRR,
// so 0x0000FF is red. Hue, saturation and value all run from 0 to 255, which puts blue's 240
// degrees at 240 * 255 / 360 = 170. The tests share no state and can run in any order.
TEST(ColourTest, RgbToHsv) {
    struct Case {
        uint32_t colour;
        float h, s, v;
    } cases[] = {
        {0x0000FF, 0, 255, 255},    // red
        {0xFF0000, 170, 255, 255},  // blue
        {0x00FF00, 85, 255, 255},   // green
        {0x000000, 0, 0, 0},
        {0x808080, 0, 0, 128},
        {0xFF00FF, 212.5f, 255, 255},  // magenta: hue 300
    };
    for (const Case& c : cases) {
        ColourHSV hsv;
        Colour_RGBToHSV(&hsv, c.colour);
        EXPECT_NEAR(hsv.h, c.h, 1e-3) << std::hex << c.colour;
        EXPECT_NEAR(hsv.s, c.s, 1e-3) << std::hex << c.colour;
        EXPECT_NEAR(hsv.v, c.v, 1e-3) << std::hex << c.colour;
    }
}

TEST(ColourTest, HsvToRgb) {
    struct Case {
        float h, s, v;
        uint32_t colour;
    } cases[] = {
        {255, 255, 255, 0x0000FF},  // hue 360 wraps to red
        {0, 255, 255, 0x0000FF},
        {170, 255, 255, 0xFF0000},
        {85, 255, 255, 0x00FF00},
        {40, 0, 128, 0x808080},  // no saturation: grey
        {0, 0, 255, 0xFFFFFF},
    };
    for (const Case& c : cases) EXPECT_EQ(Colour_HSVToRGB({c.h, c.s, c.v}), c.colour) << c.h << "," << c.s << "," << c.v;
}

TEST(ColourTest, MakeHsvClamps) {
    ColourHSV hsv;
    // Each component is limited on its own: -5 rises to 0, 300 drops to 255 and 100 passes
    // through.
    Colour_MakeHSV(&hsv, -5, 300, 100);
    EXPECT_EQ(hsv.h, 0.0f);
    EXPECT_EQ(hsv.s, 255.0f);
    EXPECT_EQ(hsv.v, 100.0f);
}

TEST(ColourTest, MergeRoundsHalfToEvenAndWrapsOutOfRangeAmounts) {
    struct Case {
        uint32_t a, b;
        float amount;
        uint32_t expected;
    } cases[] = {
        {0x000000, 0xFFFFFF, 0.5f, 0x808080},  // 127.5 rounds to even 128
        {0x000000, 0xFFFFFF, 0.0f, 0x000000},
        {0x0000FF, 0xFF0000, 1.0f, 0xFF0000},
        {0x000000, 0x000001, 0.5f, 0x000000},  // 0.5 rounds to even 0
        {0x000000, 0x0000FF, 2.0f, 0x0000FE},  // 510 wraps to 254
    };
    for (const Case& c : cases) EXPECT_EQ(GR_Colour_Merge(c.a, c.b, c.amount), c.expected) << c.amount;
}

TEST(ColourTest, MultiplyAndByteTriples) {
    // 0x80 * 0x80 is 16384, and over 255 that is 64.25, kept as 0x40. White must leave the other
    // colour unchanged; dividing by 256 and truncating would turn 0x12 into 0x11.
    EXPECT_EQ(Colour_Multiply(0x808080, 0x808080), 0x404040u);
    EXPECT_EQ(Colour_Multiply(0xFFFFFF, 0x123456), 0x123456u);
    uint8_t triple[3];
    Colour_StoreBGR(triple, 0x123456);
    // Blue, the high byte, is stored first; the load below also covers the middle byte.
    EXPECT_EQ(triple[0], 0x12);
    EXPECT_EQ(triple[2], 0x56);
    EXPECT_EQ(Colour_LoadBGR(triple), 0x123456u);
}

}  // namespace
