// The debug font: its glyph table's fixed entries, the layout of the glyphs
// in the 256 x 128 image, and built-in image 15 being that image.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/assets/builtin_images.h"
#include "engine/assets/debug_font.h"
#include "engine/graphics/image_decode.h"

namespace {

std::vector<uint8_t> PaintedFont() {
    // The buffer starts as zeros, so a pixel the painter leaves alone reads as transparent.
    std::vector<uint8_t> rgba(size_t(DEBUG_FONT_WIDTH) * DEBUG_FONT_HEIGHT * 4);
    DebugFont_Paint(rgba.data());
    return rgba;
}

bool Ink(const std::vector<uint8_t>& rgba, int32_t x, int32_t y) {
    // Ink is judged by the alpha byte alone, the fourth of each pixel. For x = 1, y = 1 that is
    // byte (256 + 1) * 4 + 3 = 1031. Coordinates are not checked, so callers must stay inside the
    // image.
    return rgba[(size_t(y) * DEBUG_FONT_WIDTH + size_t(x)) * 4 + 3] != 0;
}

TEST(DebugFontTest, FixedEntriesKeepTheirPlacesAndSizes) {
    struct Case {
        int32_t code;
        DebugGlyph glyph;
    };
    // Each entry is a code with its u, v, width and height. Code 32, the blank, starts at column
    // 255 and is 7 wide, so its box runs past the 256 columns of the image.
    const Case cases[] = {{32, {255, 2, 7, 13}},  {33, {7, 2, 7, 13}},    {48, {0, 17, 11, 13}},
                          {64, {0, 32, 13, 13}},  {65, {14, 32, 11, 13}}, {87, {81, 48, 15, 15}},
                          {97, {11, 65, 9, 14}},  {124, {129, 81, 4, 15}}, {132, {66, 104, 18, 13}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const DebugGlyph* g = DebugFont_Glyph(c.code);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->u, c.glyph.u);
        EXPECT_EQ(g->v, c.glyph.v);
        EXPECT_EQ(g->width, c.glyph.width);
        EXPECT_EQ(g->height, c.glyph.height);
    }
    // The codes just below and just above the table give null, as does a negative one, so callers
    // must check the pointer before reading a glyph.
    EXPECT_EQ(DebugFont_Glyph(31), nullptr);
    EXPECT_EQ(DebugFont_Glyph(137), nullptr);
    EXPECT_EQ(DebugFont_Glyph(-1), nullptr);
}

// Every glyph but the blank lies inside the image in its band, overlaps no
// other glyph, and has ink; no ink lies outside the glyphs.
TEST(DebugFontTest, GlyphsTileTheImageWithoutOverlapAndCarryAllTheInk) {
    const std::vector<uint8_t> rgba = PaintedFont();
    // Holds the code of the glyph covering each pixel. 0 can stand for none because no glyph has
    // that code.
    std::vector<int32_t> owner(size_t(DEBUG_FONT_WIDTH) * DEBUG_FONT_HEIGHT, 0);
    const uint8_t bands[7] = {2, 17, 32, 48, 65, 81, 104};
    // Starts one past the first code, since the blank has no ink and its box leaves the image.
    for (int32_t code = DEBUG_GLYPH_FIRST + 1; code <= DEBUG_GLYPH_LAST; ++code) {
        SCOPED_TRACE(code);
        const DebugGlyph* g = DebugFont_Glyph(code);
        ASSERT_NE(g, nullptr);
        // Each band holds 16 codes in order. 'A' is 65, and (65 - 32) / 16 = 2 selects the band at
        // row 32.
        EXPECT_EQ(g->v, bands[(code - DEBUG_GLYPH_FIRST) / 16]);
        // These two must stop the test on failure: the loops below index owner and the pixels with
        // no bounds check of their own.
        ASSERT_LE(g->u + g->width, DEBUG_FONT_WIDTH);
        ASSERT_LE(g->v + g->height, DEBUG_FONT_HEIGHT);
        EXPECT_GE(g->width, 3);
        int32_t ink = 0;
        for (int32_t y = g->v; y < g->v + g->height; ++y) {
            for (int32_t x = g->u; x < g->u + g->width; ++x) {
                int32_t& o = owner[size_t(y) * DEBUG_FONT_WIDTH + size_t(x)];
                EXPECT_EQ(o, 0) << "overlaps code " << o << " at " << x << "," << y;
                // The pixel is claimed even after an overlap was reported, so a later glyph is
                // compared with the latest owner.
                o = code;
                if (Ink(rgba, x, y)) ++ink;
            }
        }
        EXPECT_GT(ink, 0);
        // The last column is spacing (the next glyph may start right after).
        for (int32_t y = g->v; y < g->v + g->height; ++y) EXPECT_FALSE(Ink(rgba, g->u + g->width - 1, y)) << y;
    }
    // What is left at 0 belongs to no glyph; ink there would never be drawn as part of a
    // character.
    for (int32_t y = 0; y < DEBUG_FONT_HEIGHT; ++y)
        for (int32_t x = 0; x < DEBUG_FONT_WIDTH; ++x)
            if (owner[size_t(y) * DEBUG_FONT_WIDTH + size_t(x)] == 0) {
                EXPECT_FALSE(Ink(rgba, x, y)) << x << "," << y;
            }
    // Ink is white and opaque: the text colour alone tints it.
    const DebugGlyph* a = DebugFont_Glyph('A');
    // Without this flag the loop would pass on a row that has no ink at all, having compared
    // nothing.
    bool sawInk = false;
    for (int32_t x = a->u; x < a->u + a->width; ++x) {
        const uint8_t* p = &rgba[(size_t(a->v) * DEBUG_FONT_WIDTH + size_t(x)) * 4];
        if (p[3] == 0) continue;
        sawInk = true;
        // The AND of the four bytes is 255 only when each of them is 255, so one comparison covers
        // colour and alpha.
        EXPECT_EQ(p[0] & p[1] & p[2] & p[3], 255);
    }
    EXPECT_TRUE(sawInk) << "the top of A has ink";
}

TEST(DebugFontTest, BuiltInImageFifteenIsTheFont) {
    // The embedded images are set up before one is fetched by its number.
    GR_EmbeddedImages_Init();
    uint32_t size = 0;
    const uint8_t* image = GR_EmbeddedImages_Get(15, &size);
    ASSERT_NE(image, nullptr);
    const DecodedImage decoded = Image_Decode(image, size, false);
    ASSERT_TRUE(decoded.Ok());
    ASSERT_EQ(decoded.width, DEBUG_FONT_WIDTH);
    ASSERT_EQ(decoded.height, DEBUG_FONT_HEIGHT);
    const std::vector<uint8_t> rgba = PaintedFont();
    // The sizes must agree before memcmp, which reads rgba.size() bytes from both buffers.
    ASSERT_EQ(decoded.pixels.size(), rgba.size());
    EXPECT_EQ(std::memcmp(decoded.pixels.data(), rgba.data(), rgba.size()), 0);
}

}  // namespace
