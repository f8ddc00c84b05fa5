// Placeholder pictures: black is black, shapes take their colour from the
// name and show their index, glyph frames map to their characters and the
// renderer draws letters from the DejaVu face.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tools/content/glyph_renderer.h"
#include "tools/content/placeholder_art.h"

namespace {

using namespace content;

// The renderer test skips itself when no file stands at this path, so a machine without the font
// reports a skip and not a failure.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Packs a pixel as 0xRRGGBBAA, whatever the machine's byte order. Rows follow each other with four
// bytes a pixel, so (16, 1) in a 32-wide picture starts at byte (32 + 16) * 4 = 192. The caller
// must keep x and y inside the picture.
uint32_t Pixel(const Picture& p, int32_t x, int32_t y) {
    const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
    return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
}

// Alpha takes part in the comparison, so clear pixels (0x00000000) are not counted as opaque black
// (0x000000FF).
int CountOf(const Picture& p, uint32_t colour) {
    int n = 0;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) n += Pixel(p, x, y) == colour;
    return n;
}

// Walks the alpha bytes at offsets 3, 7, 11 and so on; a pixel counts whatever its colour, as long
// as it is not fully clear.
int Lit(const Picture& p) {
    int n = 0;
    for (size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] != 0;
    return n;
}

TEST(ContentArtTest, BlackCoversEveryPixel) {
    const Picture black = Art_Black(400, 240);
    EXPECT_EQ(CountOf(black, 0x000000FF), 400 * 240);
}

TEST(ContentArtTest, ShapesAreColouredByNameAndShowTheirIndex) {
    const Picture a = Art_Shape("spr_a", 32, 24, 1583, 0, 1);
    EXPECT_EQ(a.rgba, Art_Shape("spr_a", 32, 24, 1583, 0, 1).rgba);
    const Picture b = Art_Shape("spr_b", 32, 24, 1583, 0, 1);
    // Size, index and frame are the same in both calls, which leaves the name as the only cause of
    // a difference.
    EXPECT_NE(Pixel(a, 16, 1), Pixel(b, 16, 1)) << "the fill comes from the name";
    EXPECT_GT(CountOf(a, 0x000000FF), 20) << "the digits are drawn in black";
    EXPECT_NE(a.rgba, Art_Shape("spr_a", 32, 24, 7, 0, 1).rgba);
    // Later frames carry a longer bar along the bottom row.
    const Picture first = Art_Shape("spr_a", 32, 24, 5, 0, 4), last = Art_Shape("spr_a", 32, 24, 5, 3, 4);
    EXPECT_LT(CountOf(first, 0xFFFFFFFF), CountOf(last, 0xFFFFFFFF));
    // Too small for the number: still a picture of the asked size.
    const Picture tiny = Art_Shape("spr_a", 1, 1, 123456, 0, 1);
    EXPECT_EQ(tiny.rgba.size(), 4u);
}

TEST(ContentArtTest, GlyphFramesMapToTheirCharacters) {
    struct Case {
        int32_t frame;
        uint32_t codepoint;
    };
    // Letters start at frame 1 and digits at 27, so 36 is 27 + 9, the '9'. Frames -1 and 73 lie
    // outside the 73-frame sheet and give '?', which is also the proper character of frame 42.
    const Case cases[] = {{0, ' '},  {1, 'A'},  {26, 'Z'},  {27, '0'},  {36, '9'},  {37, ' '}, {42, '?'},
                          {46, '\\'}, {50, '<'}, {51, 0x2191}, {52, '>'}, {53, 0x2193}, {57, 'A'},
                          {58, '\''}, {68, 0xC4}, {72, '='},  {73, '?'}, {-1, '?'}};
    for (const Case& c : cases) EXPECT_EQ(Art_GlyphCodepoint(c.frame), c.codepoint) << c.frame;
}

TEST(ContentArtTest, DigitSheetsAndFlatColours) {
    // Frame 1 is the small "1" (rows 2, 6, 2, 2, 7) in white at the top left.
    const Picture one = Art_Digit(3, 5, 1);
    EXPECT_EQ(Pixel(one, 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(one, 0, 0), 0u);
    // Each row number is a three-bit mask with the high bit on the left: 2 is 010, 6 is 110 and 7
    // is 111. The lit pixels add up to 1 + 2 + 1 + 1 + 3 = 8.
    EXPECT_EQ(CountOf(one, 0xFFFFFFFF), 8);
    EXPECT_EQ(Lit(Art_Digit(3, 5, 10)), 0) << "frame 10 is blank";
    const Picture minus = Art_Digit(3, 5, 11);
    EXPECT_EQ(CountOf(minus, 0xFFFFFFFF), 3);
    EXPECT_EQ(Pixel(minus, 0, 2), 0xFFFFFFFFu);

    EXPECT_EQ(CountOf(Art_Flat(4, 3, 0x30D040FF), 0x30D040FF), 12);
    struct Case {
        const char* kind;
        bool ok;
        std::vector<uint32_t> colours;
    };
    // Six hex digits get an alpha of FF, eight bring their own, and either letter case is read. An
    // empty list, a trailing comma or a wrong digit refuses the whole kind.
    const Case cases[] = {
        {"flat:FF0000", true, {0xFF0000FF}},
        {"flat:202020,30d040,00000000", true, {0x202020FF, 0x30D040FF, 0x00000000}},
        {"flat:", false, {}},
        {"flat:FF00", false, {}},
        {"flat:GG0000", false, {}},
        {"flat:FF0000,", false, {}},
        {"shape", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> colours;
        EXPECT_EQ(Art_FlatColours(c.kind, &colours), c.ok) << c.kind;
        if (c.ok) { EXPECT_EQ(colours, c.colours) << c.kind; }
    }
}

// The kinds that carry a colour: PREFIXRRGGBB, and PREFIXNAME:RRGGBB.
TEST(ContentArtTest, ColouredAndNamedKindsParse) {
    uint32_t colour = 0;
    EXPECT_TRUE(Art_ParseColouredKind("coin:C08040", "coin:", &colour));
    EXPECT_EQ(colour, 0xC08040FFu);
    // Exactly six digits are taken here: the eight-digit form that a flat list accepts is refused.
    for (const char* kind : {"coin:C0804", "coin:C08040FF", "coin:GG8040", "coins:C08040", "coin:"})
        EXPECT_FALSE(Art_ParseColouredKind(kind, "coin:", &colour)) << kind;
    std::string name;
    EXPECT_TRUE(Art_ParseNamedKind("enemy:walker:8A6A3A", "enemy:", &name, &colour));
    EXPECT_EQ(name, "walker");
    EXPECT_EQ(colour, 0x8A6A3AFFu);
    for (const char* kind : {"enemy:walker", "enemy::8A6A3A", "enemy:walker:8A6A3", "enemy:walker:8A6A3AFF",
                             "enemy:walker:XA6A3A", "enemies:walker:8A6A3A"}) {
        // Set again for each case, so a write to the name by a refused kind shows up in that very
        // case.
        name = "unchanged";
        EXPECT_FALSE(Art_ParseNamedKind(kind, "enemy:", &name, &colour)) << kind;
        EXPECT_EQ(name, "unchanged") << kind;
    }
}

TEST(ContentArtTest, TheRendererDrawsLettersAndLeavesSpacesClear) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no DejaVu face at " << kFont;
    CGlyphRenderer renderer(kFont);
    ASSERT_TRUE(renderer.Ok());
    CGlyphRenderer::Metrics metrics;
    EXPECT_GT(Lit(renderer.Glyph('A', 12, &metrics)), 10);
    EXPECT_EQ(Lit(renderer.Glyph(' ', 12, &metrics)), 0);
    const Picture glyph = renderer.Glyph('W', 20, &metrics);
    // Glyph fills the metrics anew on each call, so these checks must follow the 'W' call
    // directly.
    EXPECT_GT(metrics.advance, 0);
    EXPECT_EQ(metrics.width, glyph.width);
    EXPECT_FALSE(CGlyphRenderer("/no/such/face.ttf").Ok());
}

}  // namespace
