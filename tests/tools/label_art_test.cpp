// Labels in the 3x5 pixel font: every letter its own, widths at a 4-pixel
// pitch, and the inventory's stat labels on the rows and in the columns of
// the numbers they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "tools/content/label_art.h"

namespace {

using namespace content;

bool Lit(const Picture& p, int32_t x, int32_t y) {
    return p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3] != 0;
}

std::string Pixels(const Picture& p) {
    std::string out;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) out += Lit(p, x, y) ? '1' : '0';
    return out;
}

TEST(LabelArtTest, EveryCharacterHasItsOwnGlyphAtAFourPixelPitch) {
    std::set<std::string> glyphs;
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        Picture p(3, 5);
        Art_PaintLabel(&p, std::string(1, c), 0, 0, 0xFFFFFFFF);
        EXPECT_NE(Pixels(p), std::string(15, '0')) << c;
        glyphs.insert(Pixels(p));
    }
    EXPECT_EQ(glyphs.size(), 36u);
    Picture lower(3, 5), upper(3, 5);
    Art_PaintLabel(&lower, "q", 0, 0, 0xFFFFFFFF);
    Art_PaintLabel(&upper, "Q", 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(Pixels(lower), Pixels(upper));
    EXPECT_EQ(Art_LabelWidth(""), 0);
    EXPECT_EQ(Art_LabelWidth("HP"), 7);
    // An unknown character is a gap, and nothing lands outside the picture.
    Picture p(7, 5);
    Art_PaintLabel(&p, "?I", 0, 0, 0xFFFFFFFF);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 3; ++x) EXPECT_FALSE(Lit(p, x, y));
    Art_PaintLabel(&p, "WIDE LABEL", 5, 3, 0xFFFFFFFF);
}

TEST(LabelArtTest, StatLabelsLieOnTheirNumbersRowsAndEndBeforeTheNumbers) {
    struct Case {
        int32_t frame;
        int32_t end;
        std::set<int32_t> rows;
    };
    const Case cases[] = {
        {0, 37, {5, 21, 29, 37, 45}},
        {1, 31, {5, 13, 21, 37, 45}},
        {2, 37, {5, 21, 29, 37, 45}},
        {3, 31, {5, 13, 21, 37, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const Picture p = Art_StatLabels(40, 50, c.frame);
        std::set<int32_t> rows;
        for (int32_t y = 0; y < p.height; ++y)
            for (int32_t x = 0; x < p.width; ++x) {
                if (!Lit(p, x, y)) continue;
                EXPECT_LE(x, c.end) << "clear of the numbers at " << x << "," << y;
                const int32_t top = y - (y - 5) % 8;
                EXPECT_LT(y - top, 5) << "inside a row";
                rows.insert(top);
            }
        EXPECT_EQ(rows, c.rows);
        // Each row's label is right-aligned on the column's end.
        for (int32_t top : c.rows) {
            bool atEnd = false;
            for (int32_t y = top; y < top + 5; ++y) atEnd = atEnd || Lit(p, c.end, y) || Lit(p, c.end - 1, y);
            EXPECT_TRUE(atEnd) << top;
        }
    }
    EXPECT_NE(Pixels(Art_StatLabels(40, 50, 0)), Pixels(Art_StatLabels(40, 50, 2))) << "German differs";
    EXPECT_EQ(Pixels(Art_StatLabels(40, 50, 4)), std::string(40 * 50, '0'));
}

// The leaderboard's 64 x 56 strip: four tabs of 14 rows; a chosen board's
// tab is lit alone, and each name lies inside its own tab.
TEST(LabelArtTest, BoardTabsLightTheChosenBoardAndNameEachInsideItsTab) {
    const auto rgb = [](const Picture& p, int32_t x, int32_t y) {
        const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
        return uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
    };
    std::set<std::string> strips;
    for (int32_t board = 0; board < 4; ++board) {
        const Picture p = Art_BoardTabs(64, 56, board);
        strips.insert(Pixels(p));
        // The rim of the chosen tab differs from the others'.
        for (int32_t tab = 0; tab < 4; ++tab)
            if (tab != board) {
                EXPECT_NE(rgb(p, 0, board * 14), rgb(p, 0, tab * 14)) << board << " " << tab;
            }
    }
    EXPECT_EQ(strips.size(), 1u) << "the same shape, only the colours move";
    for (int32_t frame : {4, 5}) {
        SCOPED_TRACE(frame);
        const Picture p = Art_BoardTabs(64, 56, frame);
        for (int32_t tab = 0; tab < 4; ++tab) {
            int32_t lit = 0;
            for (int32_t y = tab * 14; y < tab * 14 + 14; ++y)
                for (int32_t x = 0; x < 64; ++x) {
                    const bool on = Lit(p, x, y);
                    lit += on;
                    if (on) {
                        EXPECT_GT(x, 1);
                        EXPECT_LT(x, 62);
                        EXPECT_GT(y, tab * 14);
                        EXPECT_LT(y, tab * 14 + 12) << "inside the tab's rim";
                    }
                }
            EXPECT_GT(lit, 0) << "tab " << tab << " is named";
        }
    }
    EXPECT_NE(Pixels(Art_BoardTabs(64, 56, 4)), Pixels(Art_BoardTabs(64, 56, 5))) << "German differs";
    EXPECT_EQ(Pixels(Art_BoardTabs(64, 56, 6)), std::string(64 * 56, '0'));
}

// A sign carries its word centred in white; only letters and digits make a
// word, and the odd frames light the corner.
TEST(LabelArtTest, ASignCarriesItsWordCentred) {
    std::string word;
    ASSERT_TRUE(Art_ParseSign("sign:INVENTORY", &word));
    EXPECT_EQ(word, "INVENTORY");
    EXPECT_FALSE(Art_ParseSign("sign:", &word));
    EXPECT_FALSE(Art_ParseSign("sign:A-B", &word));
    EXPECT_FALSE(Art_ParseSign("signs", &word));
    const Picture sign = Art_Sign("LAGER", 40, 9, 0), lit = Art_Sign("LAGER", 40, 9, 1);
    int32_t left = 40, right = -1;
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const uint8_t* c = &sign.rgba[(size_t(y) * 40 + size_t(x)) * 4];
            if (c[0] == 0xFF && c[1] == 0xFF && c[2] == 0xFF) left = std::min(left, x), right = std::max(right, x);
        }
    EXPECT_EQ(right - left + 1, Art_LabelWidth("LAGER"));
    EXPECT_LE(std::abs((left + right) - 39), 1) << "centred";
    EXPECT_NE(sign.rgba, lit.rgba);
}

}  // namespace
