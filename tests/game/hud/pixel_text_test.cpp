// Pixel-font text, digit numbers, scanline text and Roman numerals: glyph
// frames, cells and line steps, button icons by pad type, the special rooms,
// and the game's own callers passing the text first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/game/hud_fixture.h"

namespace {

// Runs the game's text scripts under a spy and compares the sprite draws they make, listed as
// quads. Text() covers draw_text_pixel, whose arguments are text, x, y, spacing, scale, colour,
// alpha, alignment and style; the number, scanline and Roman numeral tests set up spies of their
// own. Two globals steer the glyphs, control_gptype for the button characters and blink2 for the
// story room's cursor, so SetUp and InRoom both reset them. The last test goes the other way: it
// runs game objects for a frame and reads the arguments they pass.
constexpr double kWhite = 16777215;

class PixelTextTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // A failed ASSERT in HudTest::SetUp leaves just that function, so without this check the
        // globals would be set in a game that did not start.
        if (HasFatalFailure()) return;
        SetGlobal("control_gptype", 0);
        SetGlobal("blink2", 0);
    }
    // The quads of one draw_text_pixel call.
    static std::vector<Quad> Text(std::initializer_list<CValue> args) {
        CallSpy spy({HUD_DRAWS});
        CallScript("draw_text_pixel", args);
        return Quads(spy);
    }
    static std::vector<double> Frames(const std::vector<Quad>& quads) {
        std::vector<double> frames;
        for (const Quad& q : quads) frames.push_back(q.frame);
        return frames;
    }
    // Enters a room holding the controller, keeping the test's globals.
    void InRoom(int32_t room) {
        // Ui() runs on m_controller, so the pointer has to follow the room change.
        m_controller = Enter(room);
        SetGlobal("control_gptype", 0);
        SetGlobal("blink2", 0);
    }
};

// An expected white, unrotated quad. Size 5 means the 5 x 6 glyph of style 0; another size means a
// square glyph.
Quad Glyph(int32_t sprite, double frame, double x, double y, double size, double alpha = 1) {
    return {sprite, frame, x, y, size == 5 ? 5.0 : size, size == 5 ? 6.0 : size, kWhite, alpha, 0};
}

// Both lines hold two 5-px cells, so the centred text starts at 100 - 10 / 2 = 95. The hash has a
// glyph of its own, frame 37: it keeps the column after B, 95 + 2 * 5 = 105, but already stands on
// the new line at 50 + 7 = 57. C then starts again at 95.
TEST_F(PixelTextTest, CentredTextBreaksItsLineAtTheHashAndDrawsItOnTheNextLine) {
    const std::vector<Quad> quads = Text({"AB#CD", 100, 50, 1, 1, kWhite, 1, 0, 0});
    EXPECT_EQ(quads, (std::vector<Quad>{
                         Glyph(spr::spr_983, 1, 95, 50, 5), Glyph(spr::spr_983, 2, 100, 50, 5),
                         Glyph(spr::spr_983, 37, 105, 57, 5), Glyph(spr::spr_983, 3, 95, 57, 5),
                         Glyph(spr::spr_983, 4, 100, 57, 5)}));
}

// The start follows from the width, characters times cell times spacing. Right aligned at 200,
// style 1 with 12-px cells and spacing 2 is 3 * 12 * 2 = 72 wide and starts at 128. Centred at
// 100, style 0 is 15 wide, and 92.5 becomes 92.
TEST_F(PixelTextTest, AlignmentAndStyleChooseTheStartAndTheCell) {
    struct Case {
        const char* what;
        CValue align, style, spacing;
        double x;
        int32_t sprite;
        std::vector<double> xs;
    };
    const Case cases[] = {
        {"right, style 1, spacing 2", 2, 1, 2, 200, spr::spr_979, {128, 152, 176}},
        {"left", 1, 0, 1, 200.7, spr::spr_983, {200, 205, 210}},
        {"align 3 is left", 3, 0, 1, 200, spr::spr_983, {200, 205, 210}},
        {"undefined align is left", CValue(), 0, 1, 200, spr::spr_983, {200, 205, 210}},
        {"style 12: sheet 983, 19-px cells", 1, 12, 1, 10, spr::spr_983, {10, 29, 48}},
        {"style 13 is style 0", 1, 13, 1, 10, spr::spr_983, {10, 15, 20}},
        {"undefined style is style 0", 1, CValue(), 1, 10, spr::spr_983, {10, 15, 20}},
        {"style 7", 1, 7, 1, 10, spr::spr_1450, {10, 22, 34}},
        {"style 4", 1, 4, 1, 10, spr::spr_1046, {10, 29, 48}},
        {"style 11", 1, 11, 1, 10, spr::spr_352, {10, 15, 20}},
        {"centred odd width rounds down", 0, 0, 1, 100, spr::spr_983, {92, 97, 102}},
    };
    for (const Case& c : cases) {
        const std::vector<Quad> quads = Text({"ABC", c.x, 50, c.spacing, 1, kWhite, 1, c.align, c.style});
        std::vector<double> xs;
        for (const Quad& q : quads) {
            xs.push_back(q.x);
            EXPECT_EQ(q.sprite, c.sprite) << c.what;
        }
        EXPECT_EQ(xs, c.xs) << c.what;
    }
}

// Letters ignore case, and a number passed as the text is drawn by its digits. Frame 42 is shared
// by the question mark, ß, $ and the double quote, and round and square brackets share 48 and 49.
// Spaces and tabs draw a glyph too, frame 0, so they count in a list of quads.
TEST_F(PixelTextTest, CharactersMapToTheirGlyphFrames) {
    struct Case {
        CValue text;
        std::vector<double> frames;
    };
    const Case cases[] = {
        {15, {28, 32}},
        {"abz", {1, 2, 26}},
        {"ABZ", {1, 2, 26}},
        {"ß$\"", {42, 42, 42}},
        {"Ää", {68, 68}},
        {"öÜ", {69, 70}},
        {" \t-.:!?%+/\\_([)]<ç>&'\",*=", {0,  0,  38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
                                          48, 49, 49, 50, 51, 52, 53, 58, 42, 59, 71, 72}},
        {"à é £ ^", {54, 0, 55, 0, 56, 0, 57}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frames(Text({c.text, 0, 50, 1, 1, kWhite, 1, 1, 0})), c.frames) << c.text.text();
}

// The ä is two bytes in UTF-8. Columns count characters, which puts B at 5; counting bytes would
// put it at 10.
TEST_F(PixelTextTest, TheUmlautTakesOneCell) {
    const std::vector<Quad> quads = Text({"äB", 0, 50, 1, 1, kWhite, 1, 1, 0});
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].x, 5);
}

TEST_F(PixelTextTest, EachLineBreakStepsByTheStyleAdvancePlusTwo) {
    struct Case {
        CValue style;
        double step;
    };
    // The advance is the style's cell width: 5 + 2 = 7 for style 0, 12 + 2 = 14 for style 1, 19 +
    // 2 = 21 for style 12.
    for (const Case& c : {Case{0, 7}, Case{1, 14}, Case{6, 14}, Case{7, 14}, Case{2, 21}, Case{3, 21}, Case{5, 21},
                          Case{12, 21}}) {
        const std::vector<Quad> quads = Text({"A##B", 0, 50, 1, 1, kWhite, 1, 1, c.style});
        ASSERT_EQ(quads.size(), 4u);
        EXPECT_EQ(quads[3].y - quads[0].y, 2 * c.step) << c.style.real();
        EXPECT_EQ(quads[2].x, 0) << "the second # stands at column 0 of its new line";
    }
}

// Scale sizes the glyph while spacing sets the cells. Scale 2 over spacing 1 lifts the glyph by
// 12, from 50 to 38; the story room test sees the same 12 at style 1, whose glyphs are twice as
// high.
TEST_F(PixelTextTest, ScaleAboveSpacingDrawsAboveTheLine) {
    const std::vector<Quad> quads = Text({"A", 0, 50, 1, 2, kWhite, 1, 1, 0});
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].y, 38);
    EXPECT_EQ(quads[0].w, 10);
}

// Pad types 0 and 3 share the plain frames; type 1 lies 6 frames further on and type 2 lies 10, so
// 54 becomes 60 or 64. Type 2 also writes a debug line for each of the four characters, and the
// two lines compared name the plain frame, 54 and 55.
TEST_F(PixelTextTest, ButtonCharactersFollowThePadType) {
    struct Case {
        double gptype;
        std::vector<double> frames;
        size_t lines;
    };
    const Case cases[] = {{0, {54, 55, 56, 57}, 0}, {3, {54, 55, 56, 57}, 0}, {1, {60, 61, 62, 63}, 0},
                          {2, {64, 65, 66, 67}, 4}};
    for (const Case& c : cases) {
        SetGlobal("control_gptype", c.gptype);
        CallSpy spy({HUD_DRAWS, "scr_debugmsg"});
        CallScript("draw_text_pixel", {"àé£^", 0, 50, 1, 1, kWhite, 1, 1, 0});
        EXPECT_EQ(Frames(Quads(spy)), c.frames) << c.gptype;
        ASSERT_EQ(spy.Count("scr_debugmsg"), c.lines) << c.gptype;
        if (c.lines) {
            EXPECT_EQ(std::string(spy.Calls("scr_debugmsg")[0][0].text()), "** TUTORIAL BUTTON 54 STYLE CHANGE: SWITCH");
            EXPECT_EQ(std::string(spy.Calls("scr_debugmsg")[1][0].text()), "*** TUTORIAL BUTTON 55 STYLE CHANGE: SWITCH");
        }
    }
}

TEST_F(PixelTextTest, TheLeaderboardDrawsLettersForTheButtons) {
    InRoom(rm::rm_leaderboards);
    // Set after InRoom, which resets the pad type to 0. The room wins over type 2, which elsewhere
    // gives 64 to 67: 2, 5 and 12 are the frames of B, E and L, and 48 is that of an opening
    // bracket.
    SetGlobal("control_gptype", 2);
    EXPECT_EQ(Frames(Text({"àé£^", 0, 50, 1, 1, kWhite, 1, 1, 0})), (std::vector<double>{2, 5, 12, 48}));
}

TEST_F(PixelTextTest, TheFinalRoomAddsTwoPixelsPerLineAndTheOverlay) {
    InRoom(rm::rm_outro3);
    const std::vector<Quad> quads = Text({"A#B", 0, 50, 1, 1, kWhite, 1, 1, 0});
    ASSERT_EQ(quads.size(), 5u) << "A, its overlay, #, B, its overlay";
    // The last quad is B's overlay, measured from the A: the usual step of 7 plus 2 makes 9.
    EXPECT_EQ(quads[4].y - quads[0].y, 9);
    EXPECT_EQ(quads[1].sprite, spr::spr_990);
}

// Four cells of 12 px from x 10 put the cursor at 10 + 4 * 12 = 58. It takes the text's colour and
// raised y but keeps its 5 x 6 size and full alpha, although the text has scale 2 and alpha 0.5.
// The A and the dot are followed by their overlay; the space and the exclamation mark have none.
TEST_F(PixelTextTest, TheStoryRoomOverlaysLettersAndEndsWithTheCursor) {
    InRoom(rm::rm_story);
    const std::vector<Quad> quads = Text({"A. !", 10, 50, 1, 2, 255, 0.5, 1, 1});
    const std::vector<Quad> expected = {
        {spr::spr_979, 1, 10, 38, 24, 24, 255, 0.5, 0}, {spr::spr_990, 0, 10, 38, 10, 12, 255, 0.5, 0},
        {spr::spr_979, 39, 22, 38, 24, 24, 255, 0.5, 0}, {spr::spr_990, 1, 22, 38, 10, 12, 255, 0.5, 0},
        {spr::spr_979, 0, 34, 38, 24, 24, 255, 0.5, 0},  {spr::spr_979, 41, 46, 38, 24, 24, 255, 0.5, 0},
        {spr::spr_983, 71, 58, 38, 5, 6, 255, 1, 0}};
    EXPECT_EQ(quads, expected);

    SetGlobal("blink2", 0.8);
    const std::vector<Quad> blinked = Text({"A", 10, 50, 1, 1, kWhite, 1, 1, 0});
    ASSERT_FALSE(blinked.empty());
    EXPECT_EQ(blinked.back().frame, 72);
    EXPECT_TRUE(Text({"", 10, 50, 1, 1, kWhite, 1, 1, 0}).empty()) << "no cursor after an empty text";
}

// The x is that of the last glyph, and the others go left in steps of 4, so 1234 starts at 88. The
// minus sign, frame 11, takes a place of its own. Drawing stops after six glyphs from the front:
// 1234567 shows 123456. A value that is not finite draws nothing.
TEST_F(PixelTextTest, NumbersDrawRoundedDigitsRightAligned) {
    struct Case {
        CValue value, font;
        int32_t sprite;
        std::vector<double> frames, xs;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {0, 0, spr::spr_985, {0}, {100}},
        {7.6, 0, spr::spr_985, {8}, {100}},
        {1234, 0, spr::spr_985, {1, 2, 3, 4}, {88, 92, 96, 100}},
        {-45, 0, spr::spr_985, {11, 4, 5}, {92, 96, 100}},
        {-7, 1, spr::spr_730, {11, 7}, {96, 100}},
        {999999, 2, spr::spr_985, {9, 9, 9, 9, 9, 9}, {80, 84, 88, 92, 96, 100}},
        {1234567, CValue(), spr::spr_985, {1, 2, 3, 4, 5, 6}, {80, 84, 88, 92, 96, 100}},
        {1e21, 0, spr::spr_985, {1, 0, 0, 0, 0, 0}, {80, 84, 88, 92, 96, 100}},
        {"12", 0, spr::spr_985, {1, 2}, {96, 100}},
        {nan, 0, spr::spr_985, {}, {}},
        {std::numeric_limits<double>::infinity(), 0, spr::spr_985, {}, {}},
    };
    for (const Case& c : cases) {
        CallSpy spy({HUD_DRAWS});
        CallScript("draw_number", {c.value, 100, 30, 255, 0.5, c.font});
        const std::vector<Quad> quads = Quads(spy);
        std::vector<double> xs;
        for (const Quad& q : quads) {
            xs.push_back(q.x);
            EXPECT_EQ(q.sprite, c.sprite);
            EXPECT_EQ(q.y, 30);
            EXPECT_EQ(q.colour, 255);
            EXPECT_EQ(q.alpha, 0.5);
        }
        EXPECT_EQ(Frames(quads), c.frames) << c.value.real();
        EXPECT_EQ(xs, c.xs) << c.value.real();
    }
}

// Passes 1 draws the pair's first sheet at x 40, 2 draws the second at x 60, and 0 draws both in
// that order. Undefined passes draw nothing, unlike an undefined style in draw_text_pixel, which
// counts as 0.
TEST_F(PixelTextTest, ScanlinesDrawTheChosenPassesOfAStylePair) {
    struct Case {
        CValue group, passes;
        std::vector<int32_t> sprites;
        std::vector<double> xs;
    };
    const Case cases[] = {
        {1, 1, {spr::spr_180}, {40}},
        {1, 2, {spr::spr_1450}, {60}},
        {1, 0, {spr::spr_180, spr::spr_1450}, {40, 60}},
        {0, 0, {spr::spr_1558, spr::spr_1046}, {40, 60}},
        {3, 0, {spr::spr_983, spr::spr_983}, {40, 60}},
        {1, CValue(), {}, {}},
        {1, 3, {}, {}},
    };
    for (const Case& c : cases) {
        CallSpy spy({HUD_DRAWS});
        CallScript("draw_text_scanlines", {"A", 40, 50, 60, c.group, 1, 1, kWhite, 1, 1, c.passes});
        std::vector<int32_t> sprites;
        std::vector<double> xs;
        for (const Quad& q : Quads(spy)) {
            sprites.push_back(q.sprite);
            xs.push_back(q.x);
        }
        EXPECT_EQ(sprites, c.sprites) << c.group.real() << " " << c.passes.real();
        EXPECT_EQ(xs, c.xs);
    }
}

TEST_F(PixelTextTest, RomanNumerals) {
    struct Case {
        CValue number;
        const char* text;
    };
    for (const Case& c : {Case{1, "I"}, Case{4, "IV"}, Case{9, "IX"}, Case{14, "XIV"}, Case{19, "XIX"}, Case{20, "XX"},
                          Case{0, ""}, Case{21, ""}, Case{2.5, ""}, Case{"4", ""}, Case{CValue(), ""}})
        EXPECT_EQ(std::string(CallScript("scrNumberGetRome", {c.number}).text()), c.text) << c.number.real();

    struct Draw {
        CValue number;
        std::vector<double> frames;
    };
    // A numeral is drawn as one frame, and that frame need not equal the number: 12 uses frame 10.
    // A numeric string draws nothing, although draw_number accepts one.
    for (const Draw& d : {Draw{12, {10}}, Draw{3, {3}}, Draw{"3", {}}}) {
        CallSpy spy({HUD_DRAWS});
        CallScript("draw_text_rome", {d.number, 5, 6, kWhite, 1});
        EXPECT_EQ(Frames(QuadsOf(spy, spr::spr_987)), d.frames);
        EXPECT_EQ(Quads(spy).size(), d.frames.size());
    }
}

struct DrawnText {
    std::string text;
    double x, y;
    bool operator==(const DrawnText&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DrawnText& t) {
    return out << '"' << t.text << "\" at (" << t.x << ", " << t.y << ")";
}

TEST_F(PixelTextTest, TheGameObjectsPassTheTextFirst) {
    struct Case {
        int32_t object;
        std::vector<DrawnText> texts;  // for an instance at (100, 60)
    };
    const Case cases[] = {
        {obj::o_test, {{"XAaBbCcHALLO", 100, 60}, {"TEST123", 100, 92}, {"Saleeee", 100, 28}}},
        {obj::objProjectile, {{"0", 100, 36}, {"0", 100, 44}, {"0", 96, 52}, {"0", 104, 52}}},
    };
    for (const Case& c : cases) {
        ZMObjectBase* instance = Make(c.object, 100, 60);
        Set(instance, "speed", 0);
        Set(instance, "direction", 0);
        CallSpy spy({"draw_text_pixel"});
        Run(1);
        std::vector<DrawnText> drawn;
        // The text goes through the string builtin because draw_text_pixel also takes numbers,
        // which must compare equal to the expected strings.
        for (const CallSpy::Args& args : spy.Calls("draw_text_pixel"))
            drawn.push_back({CallBuiltin("string", {args[0]}).text(), args[1].real(), args[2].real()});
        // A superset match tolerates other texts drawn in the same frame, in whatever order.
        EXPECT_THAT(drawn, ::testing::IsSupersetOf(c.texts)) << c.object;
        CallBuiltin("instance_destroy", {Get(instance, "id")});
    }
}

}  // namespace
