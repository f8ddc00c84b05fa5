// Paragraph layout of text blocks: paragraphs, wrapping, spacing, vertical
// alignment and horizontal alignment with justification. The font is the
// writer-made test font: space 4, 'A' 7, 'B' 6, 'M' 9; line height 12.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/text_paragraphs.h"
#include "tests/support/font_fixture.h"

using namespace font_fixture;

namespace {

// Each test starts with one font loaded and chosen: SetUp writes a data file holding fnt_main,
// loads it and selects font 0. A failed load is a fatal failure, so the test body does not run.
class TextParagraphsTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        ASSERT_TRUE(Load(WriteFontFile({TestFont("fnt_main")}))) << DataFile_Error();
        Text_SetFont(0);
    }
};

// One laid-out line: its text and placement.
struct Line {
    std::u32string text;
    float x, y, width, spaceAdvance;
    bool last;
    int32_t words;
    // Floats are compared exactly. That works because the expected positions and widths are whole
    // numbers, which a float holds without rounding.
    bool operator==(const Line& o) const {
        return text == o.text && x == o.x && y == o.y && width == o.width && spaceAdvance == o.spaceAdvance &&
               last == o.last && words == o.words;
    }
};

// GoogleTest finds this function through Line's namespace and uses it to print mismatching lines.
// Each code point is narrowed to one char, which suits ASCII text only.
void PrintTo(const Line& l, std::ostream* os) {
    std::string text(l.text.begin(), l.text.end());
    *os << "{\"" << text << "\" x" << l.x << " y" << l.y << " w" << l.width << " +" << l.spaceAdvance
        << (l.last ? " last" : "") << " words " << l.words << "}";
}

TEST_F(TextParagraphsTest, ParagraphsWrapSpaceAndAlign) {
    struct Case {
        const char* name;
        const char* text;
        int32_t width, height, alignment;
        bool wrap;
        float characterSpacing, lineSpacing, paragraphSpacing;
        std::vector<Line> lines;
        float widest, totalHeight;
    };
    // The alignment's low byte is horizontal and the next byte vertical. In the second case each
    // paragraph takes 12 + 2 + 3 = 17, so B lands at 34 and the height is 34 + 12 = 46. Justifying
    // "AA BB" in a width of 34 leaves 34 - 30 = 4 for its one gap. Bottom alignment starts at 50 -
    // 29 = 21. Empty text still loses both spacings once: 0 - 3 - 4 = -7.
    const Case cases[] = {
        {"runs of spaces collapse to one",
         "AA   BB",
         100,
         100,
         0,
         true,
         0,
         0,
         0,
         {{U"AA BB", 0, 0, 30, 0, true, 2}},
         30,
         12},
        {"a paragraph of spaces moves the next one down",
         "A\n   \nB",
         100,
         100,
         0,
         true,
         0,
         2,
         3,
         {{U"A", 0, 0, 7, 0, true, 1}, {U"B", 0, 34, 6, 0, true, 1}},
         7,
         46},
        {"justify stretches all but each paragraph's last line",
         "AA BB AA\nAA BB",
         34,
         100,
         3,
         true,
         0,
         0,
         0,
         {{U"AA BB", 0, 0, 30, 4, false, 2}, {U"AA", 0, 12, 14, 0, true, 1}, {U"AA BB", 0, 24, 30, 0, true, 2}},
         30,
         36},
        {"a word wider than the box has a line of its own, never stretched",
         "MMMM A",
         20,
         100,
         3,
         true,
         0,
         0,
         0,
         {{U"MMMM", 0, 0, 36, 0, false, 1}, {U"A", 0, 12, 7, 0, true, 1}},
         36,
         24},
        {"without wrapping: lines align to the widest, the box height is ignored",
         "AB\r\nA",
         100,
         100,
         0x202,
         false,
         0,
         0,
         0,
         {{U"AB", 0, 0, 13, 0, false, 0}, {U"A", 6, 12, 7, 0, true, 0}},
         13,
         24},
        {"centre and middle in the box", "A", 21, 40, 0x101, true, 0, 0, 0, {{U"A", 7, 14, 7, 0, true, 1}}, 7, 12},
        {"bottom of the box, line spacing between lines",
         "AA BB",
         20,
         50,
         0x200,
         true,
         0,
         5,
         0,
         {{U"AA", 0, 21, 14, 0, false, 1}, {U"BB", 0, 38, 12, 0, true, 1}},
         14,
         29},
        {"character spacing widens words and lines",
         "AB A",
         100,
         100,
         0,
         true,
         2,
         0,
         0,
         {{U"AB A", 0, 0, 30, 0, true, 2}},
         30,
         12},
        {"empty text has no lines", "", 100, 100, 0, true, 0, 3, 4, {}, 0, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLineList list;
        // Starting at -1 shows that the layout writes both results even for empty text, whose
        // widest line is 0.
        float widest = -1, height = -1;
        Text_LayoutParagraphs(c.text, &list, c.width, c.height, c.alignment, c.wrap, c.characterSpacing, c.lineSpacing,
                              c.paragraphSpacing, &widest, &height);
        std::vector<Line> lines;
        for (const TextLine& l : list.lines) {
            // The line's text is read as 32-bit code points up to a zero terminator and copied
            // into the Line, so the comparison no longer depends on the list's storage.
            lines.push_back({reinterpret_cast<const char32_t*>(l.text), l.xOffset, l.yOffset, l.width, l.spaceAdvance,
                             l.lastLine, l.wordCount});
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(widest, c.widest);
        EXPECT_EQ(height, c.totalHeight);
    }
}

TEST_F(TextParagraphsTest, PrefixWidthAddsSpacingAfterEveryFollowedCodePoint) {
    CFontQX* font = Text_SelectFont();
    const std::u32string text = U"ABA";
    const auto* t = reinterpret_cast<const uint32_t*>(text.c_str());
    EXPECT_EQ(Font_TextWidthPrefix(font, t, 0, 3), 0);
    // Two code points are measured and a third follows, so both get the spacing: 19. Asking for 9
    // measures all three, but the last has no follower and adds only its own 7: 26.
    EXPECT_EQ(Font_TextWidthPrefix(font, t, 2, 3), 7 + 3 + 6 + 3) << "the next code point follows beyond n";
    EXPECT_EQ(Font_TextWidthPrefix(font, t, 9, 3), 7 + 3 + 6 + 3 + 7) << "stops at the end";
}

}  // namespace
