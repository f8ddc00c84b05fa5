// Text layout: line splitting at line breaks and at spaces under a width
// limit, measuring (string_width/height and their _ext forms), the text state
// and the default font. The font is the writer-made test font: space 4, 'A'
// 7, 'B' 6, 'M' 9, anything else the replacement glyph's 5; line height 12.
#include <gtest/gtest.h>

#include "engine/draw/draw_state.h"
#include "engine/graphics/vertex_state.h"
#include "engine/value/convert.h"
#include "tests/support/font_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/sprite_fixture.h"

using namespace font_fixture;

namespace {

class TextLayoutTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        ASSERT_TRUE(Load(WriteFontFile({TestFont("fnt_main")}))) << DataFile_Error();
        Text_SetFont(0);
    }
    static std::vector<std::u32string> Lines(const char* text, int32_t width) {
        TextLineList list;
        Text_SplitLines(text, width, &list);
        std::vector<std::u32string> lines;
        for (const TextLine& line : list.lines) lines.emplace_back(reinterpret_cast<const char32_t*>(line.text));
        return lines;
    }
    static double Real(const CValue& v) { return RValue_ToReal(v.raw()); }
};

TEST_F(TextLayoutTest, LinesSplitAtBreaksAndAtSpacesUnderAWidth) {
    struct Case {
        const char* text;
        int32_t width;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"A\r\nB", -1, {U"A", U"B"}},
        {"A\n\rB", -1, {U"A", U"B"}},
        {"A\nB", -1, {U"A", U"B"}},
        {"A\n\nB", -1, {U"A", U"", U"B"}},
        {"A\r\rB", -1, {U"A", U"", U"B"}},
        {"A\n", -1, {U"A"}},
        {"", -1, {}},
        {"AA BB", -1, {U"AA BB"}},
        // AA is 14, the space makes 18, the first B 24: break at the space.
        {"AA BB", 20, {U"AA", U"BB"}},
        {"AA BB", 29, {U"AA", U"BB"}},  // the last B must fit too
        {"AA BB", 30, {U"AA BB"}},
        // Trailing spaces are removed; a third space starts the next line.
        {"AA   BB", 20, {U"AA", U" BB"}},
        // A word wider than the limit stays whole and ends at the next space.
        {"MMMM A", 20, {U"MMMM", U"A"}},
        {"A\nMMMM A", 20, {U"A", U"MMMM", U"A"}},
        {"AB\r\nAB", 20, {U"AB", U"AB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " width " + std::to_string(c.width));
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}

TEST_F(TextLayoutTest, AWidthBelowTheFirstCharacterReportsAndKeepsEarlierLines) {
    EXPECT_TRUE(Lines("MA", 5).empty());
    EXPECT_EQ(ReleaseText(), "string \"MA\" with width 5 - unable to fit\ncallstack - \n");
    EXPECT_EQ(Lines("A\nMA", 8), std::vector<std::u32string>{U"A"});
}

TEST_F(TextLayoutTest, MeasuringBuiltinsFollowTheLines) {
    struct Case {
        const char* builtin;
        std::vector<CValue> args;
        double expected;
    } cases[] = {
        {"string_width", {CValue("AB\nM")}, 13.0},
        {"string_width", {CValue("")}, 0.0},
        {"string_width", {CValue("A z")}, 16.0},  // z is the replacement glyph
        {"string_height", {CValue("")}, 0.0},
        {"string_height", {CValue("A\nB")}, 24.0},
        {"string_height_ext", {CValue("A\nB\nM"), CValue(20.0), CValue(-1.0)}, 52.0},
        {"string_height_ext", {CValue("AA BB"), CValue(-1.0), CValue(20.0)}, 24.0},
        // Widths are rounded half away from zero: 23.5 holds "AA B" (24).
        {"string_width_ext", {CValue("AA B"), CValue(99.0), CValue(23.5)}, 24.0},
        {"string_width_ext", {CValue("AA B"), CValue(99.0), CValue(23.4)}, 14.0},
        // Leading spaces of a wrapped line count toward its width.
        {"string_width_ext", {CValue("AA   BB"), CValue(-1.0), CValue(20.0)}, 16.0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.builtin);
        EXPECT_EQ(Real(CallBuiltinByName(c.builtin, c.args)), c.expected);
    }
}

TEST_F(TextLayoutTest, FontAndAlignmentStateFallsBackToDefaults) {
    struct Case {
        int32_t given, stored;
    } aligns[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
    for (const Case& c : aligns) {
        Text_SetHAlign(c.given);
        Text_SetVAlign(c.given);
        EXPECT_EQ(Text_GetHAlign(), c.stored);
        EXPECT_EQ(Text_GetVAlign(), c.stored);
    }
    Text_SetFont(0);
    EXPECT_EQ(Text_GetFont(), 0);
    EXPECT_EQ(Text_SelectFont(), Font_Data(0));
    Text_SetFont(7);
    EXPECT_EQ(Text_GetFont(), -1);
    EXPECT_EQ(Text_SelectFont(), Text_DefaultFont());
    Text_SetFont(0);
    Font_Delete(0);
    EXPECT_EQ(Text_SelectFont(), Text_DefaultFont()) << "a deleted font falls back to the default font";

    GR_Draw_SetColour(0x123456);
    GR_Draw_SetAlpha(0.25f);
    Text_SetHAlign(2);
    Text_ResetState();
    EXPECT_EQ(Text_GetFont(), -1);
    EXPECT_EQ(Text_GetHAlign(), 0);
    EXPECT_EQ(GR_Draw_GetColourRGB(), 0xFFFFFFu);
    EXPECT_FLOAT_EQ(GR_Draw_GetAlpha(), 1.0f);
}

TEST_F(TextLayoutTest, DefaultFontCoversItsCharacterRange) {
    // A version-2 game gets the built-in font (32-127), others the debug font.
    GeneralInfo_State().version2 = true;
    CFontQX* font = Text_DefaultFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name, "Roboto Mono");
    EXPECT_EQ(font->glyphs.size(), 96u);
    EXPECT_EQ(font->glyphs.front()->ch, 32);
    EXPECT_EQ(font->glyphs.back()->ch, 127);
    EXPECT_GT(font->lineHeight, 0);
    EXPECT_GT(font->GetCharShift('W'), 0);
    EXPECT_EQ(Text_DefaultFont(), font) << "made once";
    Draw_ResetState();
    GeneralInfo_State().version2 = false;
    CFontQX* debug = Text_DefaultFont();
    EXPECT_EQ(debug->name, "debug");
    EXPECT_EQ(debug->glyphs.size(), 105u);
    EXPECT_NE(debug->pageEntry, nullptr);
}

TEST_F(TextLayoutTest, SpriteFontsMeasureByTheirFrameAdvances) {
    const int32_t sprite = SpriteFixture_Add({.name = "spr_digits", .width = 10, .height = 14, .frames = 3});
    const int32_t font = Font_AddSpriteExt(sprite, "AB", false, 2);
    ASSERT_GE(font, 0);
    Text_SetFont(font);
    EXPECT_EQ(Text_Width("AB A", -1), 48);
    EXPECT_EQ(Text_Height("A\nB", -1, -1), 28);
    EXPECT_EQ(Text_Width("AB z", -1), 36) << "a character without glyph (and no replacement) adds nothing";
}

}  // namespace
