// Interface placeholders: the pixels of each kind show what the sprite stands
// for (scanlines, filling bars, magazines, slots, differing icons, borders,
// numerals, an arrow, dials, a d-pad), and the kinds' names and parameters are checked.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/content/interface_art.h"

namespace {
namespace interface_art_test {

using namespace content;

// Packs one pixel into a number with red in the top byte and alpha in the lowest, so a colour
// compares directly with a literal such as 0xD8E0F0FF. Rows follow one another without padding: in
// a picture 24 wide, (5, 2) starts at byte (2 * 24 + 5) * 4 = 212. The index is not checked, so x
// and y must lie inside the picture.
uint32_t Pixel(const Picture& p, int32_t x, int32_t y) {
    const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
    // Each byte is widened to unsigned before its shift; a bare uint8_t would promote to signed
    // int, and a red of 0x80 or more would land in the sign bit.
    return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
}
uint32_t Alpha(const Picture& p, int32_t x, int32_t y) { return Pixel(p, x, y) & 0xFF; }

// The match is exact and includes alpha, so counting colour 0 finds only transparent black, not a
// clear pixel that still holds a colour.
int CountOf(const Picture& p, uint32_t colour) {
    int n = 0;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) n += Pixel(p, x, y) == colour;
    return n;
}

// Which pixels are opaque, as a text of 0 and 1.
std::string Opaque(const Picture& p) {
    // Rows are joined without a separator, so two texts compare shapes only for pictures of the
    // same size. A half-transparent pixel counts as 0.
    std::string out;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) out += Alpha(p, x, y) == 0xFF ? '1' : '0';
    return out;
}

// Frames, selected rims and lit edges are all expected in this one colour, so changing it in the
// art breaks many tests here at once.
constexpr uint32_t kLight = 0xD8E0F0FF;
constexpr uint32_t kRim = 0x101010FF;

// The colour of an icon's shape: its first opaque pixel that is not the rim.
uint32_t FillOf(const Picture& p) {
    // Scans row by row from the top left. The 0 returned when nothing is found cannot be mistaken
    // for a fill, because a fill has alpha 0xFF.
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            if (Alpha(p, x, y) == 0xFF && Pixel(p, x, y) != kRim) return Pixel(p, x, y);
    return 0;
}

TEST(InterfaceArtTest, ScanlinesAreFaintDarkLinesOnEveryOtherRowDarkerAtTheEdges) {
    const Picture tv = Art_Scanlines(384, 216);
    ASSERT_EQ(tv.width, 384);
    ASSERT_EQ(tv.height, 216);
    // Ten rows at mid-height in the middle column, far from the edges' extra darkness, so the line
    // pattern shows by itself: row 101 has alpha 0x30, row 100 has none.
    for (int32_t y = 100; y < 110; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(Pixel(tv, 192, y), y % 2 == 1 ? 0x00000030u : 0u) << "black lines of alpha 0x30, clear between";
    }
    // Faint everywhere: no pixel hides the view, and the view's middle is mostly clear.
    uint32_t most = 0;
    for (int32_t y = 0; y < tv.height; ++y)
        for (int32_t x = 0; x < tv.width; ++x) {
            // Both checks need every pixel: the strongest alpha is compared after the loop, while
            // the shift by 8 drops alpha and leaves red, green and blue, which must be 0.
            most = std::max(most, Alpha(tv, x, y));
            EXPECT_EQ(Pixel(tv, x, y) >> 8, 0u) << "black at " << x << ", " << y;
        }
    EXPECT_LT(most, 0xC0u);
    // Both samples lie on row 101, a dark line, so only their distance from the side can make them
    // differ. The next check uses rows 0 and 20, both even and so clear in mid-view: the top edge
    // must add an alpha of its own.
    EXPECT_GT(Alpha(tv, 0, 101), Alpha(tv, 20, 101)) << "the edge is darker";
    EXPECT_GT(Alpha(tv, 192, 0), Alpha(tv, 192, 20));
    EXPECT_EQ(Alpha(tv, 383, 215), Alpha(tv, 0, 215)) << "both sides alike";
}

TEST(InterfaceArtTest, BarsFillFromTheLeftFrameByFrameInsideALightFrame) {
    // A one-pixel frame leaves an inside of 22 by 6, 132 pixels in all, which is what the full bar
    // must reach.
    const int32_t frames = 8, w = 24, h = 8;
    const uint32_t fill = Art_ColourOf("spr_903");
    // Starts below zero so that frame 0, with nothing filled, still passes the strict comparison.
    int previous = -1;
    for (int32_t f = 0; f < frames; ++f) {
        SCOPED_TRACE(f);
        const Picture bar = Art_Bar("spr_903", w, h, f, frames);
        EXPECT_EQ(Pixel(bar, 0, 0), kLight);
        EXPECT_EQ(Pixel(bar, w - 1, h / 2), kLight);
        const int filled = CountOf(bar, fill);
        EXPECT_GT(filled, previous) << "each frame fills more";
        previous = filled;
        // The order of the operations matters: whole columns are rounded down first, then
        // multiplied by the height. Frame 3 gives 22 * 3 / 7 = 9 columns and 9 * 6 = 54 pixels;
        // multiplying by the height before dividing would give 56.
        EXPECT_EQ(filled, (w - 2) * f / (frames - 1) * (h - 2));
        if (filled > 0) {
            EXPECT_EQ(Pixel(bar, 1, h / 2), fill) << "the fill starts at the left";
        }
    }
    EXPECT_EQ(previous, (w - 2) * (h - 2)) << "the last frame is full";
    // With one frame the formula above would divide by zero, so this case has its own rule.
    EXPECT_EQ(CountOf(Art_Bar("spr_903", w, h, 0, 1), fill), (w - 2) * (h - 2)) << "a single frame is full";
    EXPECT_NE(Art_ColourOf("spr_903"), Art_ColourOf("spr_887")) << "bars of different names differ";
}

TEST(InterfaceArtTest, AMagazineFrameLightsAsManyShotsAsItsNumber) {
    constexpr uint32_t kLit = 0xF0E060FF, kSpent = 0x505860FF;
    // Capacities of the game's magazines: 12, 18, 24 and 30 shots, and 2 to 4.
    for (const int32_t frames : {13, 14, 19, 20, 25, 26, 31, 32, 3, 4, 5, 6}) {
        SCOPED_TRACE(frames);
        // Frame 0 is the empty magazine, so 13 frames stand for 12 shots.
        const int32_t shots = frames - 1;
        const Picture empty = Art_Pips(24, 8, 0, frames), full = Art_Pips(24, 8, shots, frames);
        EXPECT_EQ(CountOf(empty, kLit), 0);
        // The size of a shot is measured, not fixed, since more shots must share the same 24 by 8
        // picture: 30 shots can have at most 192 / 30 = 6 pixels each. The division rounds down,
        // so the product checked below also proves that no pixels are left over.
        const int perShot = CountOf(empty, kSpent) / shots;
        // Stops here on zero, because every count below would then be compared with 0 and could
        // pass on a blank picture.
        ASSERT_GT(perShot, 0) << "every shot is drawn";
        EXPECT_EQ(CountOf(empty, kSpent), perShot * shots);
        EXPECT_EQ(CountOf(full, kLit), perShot * shots);
        EXPECT_EQ(CountOf(full, kSpent), 0);
        // Lit and spent pixels are both counted, so a shot may neither vanish nor be drawn twice
        // as it changes state.
        for (int32_t k = 0; k <= shots; ++k) {
            const Picture p = Art_Pips(24, 8, k, frames);
            EXPECT_EQ(CountOf(p, kLit), perShot * k) << k;
            EXPECT_EQ(CountOf(p, kSpent), perShot * (shots - k)) << k;
        }
    }
}

TEST(InterfaceArtTest, SlotsAreFramedCellsAtTheirPitch) {
    const Picture bar = Art_Slots(60, 12, 4, 15);
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Cells 12 wide at a pitch of 15 start at 0, 15, 30 and 45, which leaves three clear
        // columns between neighbours.
        const int32_t x = 15 * i;
        EXPECT_EQ(Pixel(bar, x, 0), kLight);
        EXPECT_EQ(Pixel(bar, x + 11, 11), kLight);
        EXPECT_EQ(Pixel(bar, x + 6, 6), 0x101820C0u) << "a dark, see-through inside";
        // The last cell has no neighbour; its column 45 + 13 = 58 is checked after the loop.
        if (i < 3) {
            EXPECT_EQ(Pixel(bar, x + 13, 6), 0u) << "clear between cells";
        }
    }
    EXPECT_EQ(Pixel(bar, 58, 6), 0u) << "nothing past the last cell";
}

TEST(InterfaceArtTest, IconsDifferByShapeAndColourFromFrameToFrame) {
    // Holds each distinct picture once, so it reaches 83 only if no two frames are equal.
    // Comparing neighbours alone would miss a repeat further along.
    std::set<std::vector<uint8_t>> pictures;
    for (int32_t f = 0; f < 83; ++f) {
        SCOPED_TRACE(f);
        const Picture icon = Art_Icon("spr_1018", 12, 12, f);
        pictures.insert(icon.rgba);
        EXPECT_GT(CountOf(icon, FillOf(icon)), 20) << "a solid shape";
        // On the last pass this asks for frame 83, one more than the set collects, and that frame
        // must still differ from frame 82.
        const Picture next = Art_Icon("spr_1018", 12, 12, f + 1);
        // The opaque pattern ignores colour, so a mere recolouring of the same shape fails here.
        EXPECT_NE(Opaque(icon), Opaque(next)) << "the next frame has another shape";
        EXPECT_NE(FillOf(icon), FillOf(next)) << "and another colour";
    }
    EXPECT_EQ(pictures.size(), 83u) << "every frame is its own icon";
    EXPECT_NE(Art_Icon("spr_1416", 8, 8, 0).rgba, Art_Icon("spr_932", 8, 8, 0).rgba) << "sheets differ by name";
}

TEST(InterfaceArtTest, ItemSheetsHaveABackdropIconsAndACover) {
    const int32_t frames = 83;
    // An item sheet reserves its first frame for the backdrop and its last for the cover, so the
    // frame count must be passed along for the last one to be recognised.
    const Picture backdrop = Art_ItemIcon("spr_1018", 12, 12, 0, frames);
    EXPECT_EQ(Pixel(backdrop, 0, 0), kLight);
    EXPECT_EQ(Pixel(backdrop, 6, 6), 0x101820C0u);
    const Picture cover = Art_ItemIcon("spr_1018", 12, 12, frames - 1, frames);
    EXPECT_EQ(CountOf(cover, 0x000000A0), 144) << "the cooldown cover darkens the whole slot";
    const Picture icon = Art_ItemIcon("spr_1018", 12, 12, 7, frames);
    EXPECT_EQ(Alpha(icon, 0, 0), 0u) << "icons leave the slot's rim clear";
    EXPECT_EQ(Alpha(icon, 6, 6), 0xFFu);
    EXPECT_NE(icon.rgba, Art_ItemIcon("spr_1018", 12, 12, 8, frames).rgba);
}

TEST(InterfaceArtTest, BorderPiecesLineTheirOuterSides) {
    struct Case {
        int32_t frame;
        bool top, right, bottom, left;
    };
    // Frames 0 to 3 are the corners, clockwise from the top left; 4 to 7 are single sides in the
    // order left, top, right, bottom.
    const Case cases[] = {{0, true, false, false, true},  {1, true, true, false, false}, {2, false, true, true, false},
                          {3, false, false, true, true},  {4, false, false, false, true}, {5, true, false, false, false},
                          {6, false, true, false, false}, {7, false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const Picture p = Art_Border(6, 6, c.frame);
        // Samples the middle of each side, since a corner pixel belongs to two sides. Comparing
        // two truth values also fails a piece that lights a side it should not.
        EXPECT_EQ(Pixel(p, 3, 0) == kLight, c.top);
        EXPECT_EQ(Pixel(p, 5, 3) == kLight, c.right);
        EXPECT_EQ(Pixel(p, 3, 5) == kLight, c.bottom);
        EXPECT_EQ(Pixel(p, 0, 3) == kLight, c.left);
        EXPECT_EQ(Pixel(p, 3, 3), 0x101820C0u);
    }
}

TEST(InterfaceArtTest, BarPartsAreOutlinesOrFills) {
    const Picture outline = Art_BarPart("spr_261", 32, 4, 'o'), fill = Art_BarPart("spr_261", 32, 4, 'f');
    EXPECT_EQ(Pixel(outline, 0, 0), kLight);
    EXPECT_EQ(Pixel(outline, 31, 3), kLight);
    EXPECT_EQ(Pixel(outline, 10, 1), 0x101820C0u);
    // 32 * 4 = 128 is the whole picture: a fill has no rim.
    EXPECT_EQ(CountOf(fill, Art_ColourOf("spr_261")), 128);
    // Through the kind: one letter a frame, the last one repeated.
    Picture p;
    // Frame 1 picks the second letter, f. Frame 2 runs past the two letters and stays on f. Frame
    // 0 comes last, so the reused picture must really be overwritten to match the outline.
    ASSERT_TRUE(Art_InterfaceFrame("parts:of", "spr_261", 32, 4, 1, 3, &p));
    EXPECT_EQ(p.rgba, fill.rgba);
    ASSERT_TRUE(Art_InterfaceFrame("parts:of", "spr_261", 32, 4, 2, 3, &p));
    EXPECT_EQ(p.rgba, fill.rgba);
    ASSERT_TRUE(Art_InterfaceFrame("parts:of", "spr_261", 32, 4, 0, 3, &p));
    EXPECT_EQ(p.rgba, outline.rgba);
    // The rim alone leaves the inside clear, so a fill drawn first shows.
    const Picture rim = Art_BarPart("spr_246", 48, 8, 'r');
    EXPECT_EQ(Pixel(rim, 0, 0), kLight);
    EXPECT_EQ(Pixel(rim, 47, 7), kLight);
    EXPECT_EQ(Pixel(rim, 10, 3), 0u);
}

TEST(InterfaceArtTest, RomanNumeralsShowTheFrameNumber) {
    EXPECT_EQ(CountOf(Art_Roman(16, 16, 0), 0xFFFFFFFF), 0) << "frame 0 is blank";
    // I is a 1x5 stroke, V and X 9 pixels of 3x5; twice the size where they fit.
    struct Case {
        int32_t frame, white;
    };
    // The white counts add up letter by letter: 4 is IV, 5 + 9 = 14 pixels, times 4 when doubled
    // in both directions. 8 is VIII, 9 + 15 = 24 pixels, and stays at single size because doubled
    // it would be too wide.
    for (const Case& c : {Case{1, 5 * 4}, Case{2, 10 * 4}, Case{4, 14 * 4}, Case{5, 9 * 4}, Case{10, 9 * 4},
                          Case{8, 9 + 15}, Case{9, 14 * 4}})
        EXPECT_EQ(CountOf(Art_Roman(16, 16, c.frame), 0xFFFFFFFF), c.white) << c.frame;
    std::set<std::vector<uint8_t>> numbers;
    for (int32_t f = 0; f <= 10; ++f) numbers.insert(Art_Roman(16, 16, f).rgba);
    EXPECT_EQ(numbers.size(), 11u);
}

TEST(InterfaceArtTest, TheArrowPointsRight) {
    const Picture arrow = Art_Arrow(16, 6);
    constexpr uint32_t kArrow = 0xF0F0F0FF;
    // Stays at -1 if no pixel has the arrow's colour, so a blank picture fails the check below.
    int rightmost = -1;
    for (int32_t x = 0; x < 16; ++x)
        for (int32_t y = 0; y < 6; ++y)
            if (Pixel(arrow, x, y) == kArrow) rightmost = std::max(rightmost, x);
    EXPECT_EQ(rightmost, 15) << "the tip reaches the right edge";
    EXPECT_EQ(Pixel(arrow, 15, 2), kArrow);
    EXPECT_NE(Pixel(arrow, 15, 1), kArrow) << "the tip is a point";
    EXPECT_EQ(Pixel(arrow, 0, 2), kArrow) << "the tail starts at the left edge";
    // Columns 4 and 11 are read on the same row, just above the tip's row: clear beside the shaft,
    // painted in the head.
    EXPECT_NE(Pixel(arrow, 4, 1), kArrow) << "the shaft is thin";
    EXPECT_EQ(Pixel(arrow, 11, 1), kArrow) << "the head is wide";
}

TEST(InterfaceArtTest, TheDialLightsClockwiseFromTheTopAndTheSpinnerTurns) {
    constexpr uint32_t kLit = 0xF0E060FF;
    // 33 frames make 32 steps round the ring, so frame 8 is a quarter, 16 a half and 32 the full
    // circle.
    const int32_t frames = 33;
    int previous = -1;
    for (int32_t f = 0; f < frames; ++f) {
        const int lit = CountOf(Art_Dial(24, 24, f, frames), kLit);
        // Equality is allowed, as a small step may reach no new pixel's centre; the count must
        // only never fall.
        EXPECT_GE(lit, previous) << f;
        previous = lit;
    }
    const Picture empty = Art_Dial(24, 24, 0, frames), quarter = Art_Dial(24, 24, 8, frames),
                  half = Art_Dial(24, 24, 16, frames), full = Art_Dial(24, 24, 32, frames);
    EXPECT_EQ(CountOf(empty, kLit), 0);
    EXPECT_EQ(CountOf(full, 0x101820C0), 0) << "the last frame is lit all round";
    EXPECT_GT(CountOf(full, kLit), 100);
    // A quarter: the top-right of the ring only; a half: the right side only.
    EXPECT_EQ(Pixel(quarter, 17, 3), kLit);
    // Seen from the centre (12, 12), (20, 17) lies at the lower right and (6, 3) at the upper
    // left. Both must stay unlit at a quarter; at a half the lower right lights up while (3, 17),
    // at the lower left, does not.
    EXPECT_NE(Pixel(quarter, 20, 17), kLit);
    EXPECT_NE(Pixel(quarter, 6, 3), kLit);
    EXPECT_EQ(Pixel(half, 20, 17), kLit);
    EXPECT_NE(Pixel(half, 3, 17), kLit);
    EXPECT_EQ(Alpha(full, 12, 12), 0u) << "the middle stays clear";

    std::set<std::vector<uint8_t>> turns;
    for (int32_t f = 0; f < 4; ++f) {
        const Picture spin = Art_Spinner(16, 16, f);
        turns.insert(spin.rgba);
        EXPECT_GT(CountOf(spin, kLight), 10) << f;
        // Frame f + 4 must wrap to the very same bytes, while the set below proves that the four
        // turns differ from each other.
        EXPECT_EQ(Art_Spinner(16, 16, f + 4).rgba, spin.rgba) << "four frames a turn";
    }
    EXPECT_EQ(turns.size(), 4u);
    EXPECT_EQ(Pixel(Art_Spinner(16, 16, 0), 10, 1), kLight) << "the first quarter is the top right";
}

TEST(InterfaceArtTest, TheDpadIsACrossOfCellsAndTheShoulderABarOnTop) {
    // Cells of 12 pixels 15 apart round the centre (24, 24): the left one spans 3..14.
    for (const int32_t frame : {0, 3, 4}) {
        SCOPED_TRACE(frame);
        const Picture pad = Art_Dpad(48, 48, frame);
        // The middle cell would span 18 to 29, so the right and bottom cells span 33 to 44. These
        // four samples lie on the outer edges of the cross and fail if a cell moves inward.
        EXPECT_NE(Alpha(pad, 3, 18), 0u);
        EXPECT_NE(Alpha(pad, 18, 3), 0u);
        EXPECT_NE(Alpha(pad, 44, 18), 0u);
        EXPECT_NE(Alpha(pad, 18, 44), 0u);
        EXPECT_EQ(Alpha(pad, 24, 24), 0u) << "clear in the middle";
        EXPECT_EQ(Alpha(pad, 3, 3), 0u) << "and in the corners";
    }
    EXPECT_NE(Art_Dpad(48, 48, 0).rgba, Art_Dpad(48, 48, 3).rgba) << "the Switch pad differs";
    const Picture shoulder = Art_Dpad(48, 48, 1);
    EXPECT_EQ(Pixel(shoulder, 24, 1), kLight);
    EXPECT_EQ(Alpha(shoulder, 24, 24), 0u);
    EXPECT_EQ(CountOf(Art_Dpad(48, 48, 2), 0), 48 * 48) << "frame 2 is clear";
}

// A label is drawn over the button: no frame holds anything but its inside
// and its rim, and the selected frame stands out from the plain one.
TEST(InterfaceArtTest, AButtonIsARimmedInsideLitWhenSelected) {
    const Picture plain = Art_Button(112, 14, 0);
    const Picture selected = Art_Button(112, 14, 1);
    for (const Picture* p : {&plain, &selected}) {
        // Both colours are read from the picture itself, so the counts below hold whatever shades
        // the two states use.
        const uint32_t rim = Pixel(*p, 0, 0), inside = Pixel(*p, 56, 7);
        EXPECT_NE(rim, inside);
        // The rim is 224 + 24 = 248 pixels and the inside 1320, together 1568 = 112 * 14, so no
        // room remains for a third colour.
        EXPECT_EQ(CountOf(*p, rim), 2 * 112 + 2 * 12) << "a one-pixel rim";
        EXPECT_EQ(CountOf(*p, inside), 110 * 12) << "one colour inside, nothing drawn on it";
        EXPECT_GE(Alpha(*p, 56, 7), 0xE0u) << "the label reads on it over a busy room";
    }
    EXPECT_EQ(Pixel(selected, 0, 0), kLight);
    EXPECT_NE(Pixel(plain, 0, 0), kLight);
    // Sums red, green and blue, 0 to 765, and leaves alpha out. The label's grey sums to 384, so
    // the last check requires the plain inside to stay below 184.
    const auto brightness = [](uint32_t c) { return (c >> 24) + ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF); };
    EXPECT_GT(brightness(Pixel(selected, 56, 7)), brightness(Pixel(plain, 56, 7)) + 60);
    // The plain label (grey 0x808080) stands well clear of the plain inside.
    EXPECT_LT(brightness(Pixel(plain, 56, 7)) + 200, 3u * 0x80);
}

// The card's frames are drawn over one another round its texts: only the
// bodies cover the middle, and each slot number is its own.
TEST(InterfaceArtTest, ASaveSlotCardsOverlaysLeaveItsMiddleClear) {
    const int32_t w = 88, h = 112;
    const auto clearMiddle = [&](const Picture& p) {
        // The tested block runs over columns 12 to 75 and rows 16 to 95; an overlay may paint only
        // in the margin round it.
        for (int32_t y = 16; y < h - 16; ++y)
            for (int32_t x = 12; x < w - 12; ++x)
                if (Alpha(p, x, y) != 0) return false;
        return true;
    };
    for (int32_t frame = 0; frame < 16; ++frame) {
        SCOPED_TRACE(frame);
        const Picture p = Art_Card(w, h, frame);
        if (frame <= 2) {
            EXPECT_GE(Alpha(p, w / 2, h / 2), 0xE0u) << "a body is nearly opaque";
            EXPECT_EQ(Alpha(p, 0, 0), 0xFFu) << "inside a rim";
        } else {
            EXPECT_TRUE(clearMiddle(p)) << "an overlay keeps off the card's texts";
            EXPECT_GT(CountOf(p, 0), 0);
        }
        // One limit serves both groups: a body may have no fully clear pixel at all, while an
        // overlay may have at most 9855 of its 9856, so it paints at least one.
        EXPECT_LT(CountOf(p, 0), frame <= 2 ? 1 : w * h) << "every frame but the spare ones draws something";
    }
    EXPECT_NE(Pixel(Art_Card(w, h, 0), 0, 0), Pixel(Art_Card(w, h, 1), 0, 0)) << "a used slot's rim stands out";
    EXPECT_NE(Pixel(Art_Card(w, h, 5), 2, 2), Pixel(Art_Card(w, h, 6), 2, 2)) << "pressed once, then about to act";
    // The slot numbers differ, in white so the tint they are drawn with shows.
    std::set<std::string> numbers;
    for (int32_t frame = 10; frame <= 13; ++frame) {
        const Picture p = Art_Card(w, h, frame);
        numbers.insert(Opaque(p));
        // White and clear pixels together must cover the whole card, which rules out soft edges
        // and any other colour.
        EXPECT_EQ(CountOf(p, 0xFFFFFFFFu) + CountOf(p, 0), w * h);
    }
    EXPECT_EQ(numbers.size(), 4u);
    // More clear pixels mean fewer painted ones, so frame 9 has to draw more than frame 8.
    EXPECT_GT(CountOf(Art_Card(w, h, 8), 0), CountOf(Art_Card(w, h, 9), 0)) << "two pips draw more than one";
    // Frame 16 is past the last one in use and comes back entirely clear.
    EXPECT_EQ(CountOf(Art_Card(w, h, 16), 0), w * h);
}

TEST(InterfaceArtTest, KindNamesAndParametersAreChecked) {
    struct Case {
        const char* kind;
        bool ok;
    };
    // Names must match whole: bars is refused although bar exists. Parameters are checked too:
    // slots needs both numbers and refuses counts of 0 and 65, a single bad letter such as the x
    // in parts:ox spoils the kind, and answers takes one digit from 1 to 3.
    const Case cases[] = {
        {"scanlines", true}, {"bar", true},         {"pips", true},         {"icons", true},
        {"items", true},     {"outline", true},     {"border", true},       {"roman", true},
        {"arrow", true},     {"slots:4:15", true},  {"slots:1:1", true},    {"parts:offofo", true},
        {"parts:f", true},   {"parts:rf", true},    {"slots:0:15", false}, {"slots:4", false},     {"slots:4:", false},
        {"slots::15", false}, {"slots:x:15", false}, {"slots:65:2", false}, {"parts:", false},
        {"parts:ox", false}, {"shape", false},      {"bars", false},        {"", false},
        {"dial", true},      {"glow", true},        {"spinner", true},     {"dpad", true},         {"button", true},
        {"card", true},      {"statlabels", true},  {"pictogram:bubble", true}, {"pictogram:form", true},
        {"pictogram:", false}, {"pictogram:blob", false}, {"pictogram", false}, {"panel", true},
        {"closebutton", true}, {"tabbar", true},     {"sortbutton", true},   {"difficulty", true},
        {"hints:en", true},  {"hints:de", true},    {"hints:fr", false},    {"hints", false},
        {"boardtabs", true}, {"karma", true},       {"row", true},          {"tag", true},
        {"tag:on", true},    {"tag:off", false},    {"skillframe", true},   {"branches", true},
        {"craftcard", true}, {"answers:1", true},   {"answers:3", true},    {"answers:0", false},
        {"answers:4", false}, {"answers:", false},  {"answers:12", false},  {"portrait", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Art_IsInterfaceKind(c.kind), c.ok);
        // Starts at 1 by 1, a size no successful call here produces, so a refused kind that still
        // wrote to the picture would show.
        Picture p(1, 1);
        // The name check and the drawing must agree on every row; a kind added to only one of them
        // fails here.
        EXPECT_EQ(Art_InterfaceFrame(c.kind, "spr_x", 8, 8, 0, 2, &p), c.ok);
        if (c.ok) {
            EXPECT_EQ(p.width, 8);
            EXPECT_EQ(p.height, 8);
        } else {
            EXPECT_EQ(p.width, 1) << "left untouched";
        }
    }
    // The same input, the same bytes.
    Picture a, b;
    for (const char* kind : {"scanlines", "bar", "pips", "icons", "items", "border", "roman", "arrow", "dial", "spinner",
                             "dpad", "button", "card", "statlabels", "slots:3:9", "pictogram:bubble", "tabbar",
                             "sortbutton", "hints:de"}) {
        // Both pictures are reused from kind to kind, so each call must replace the earlier
        // contents completely, and nothing drawn may depend on state left by the call before.
        ASSERT_TRUE(Art_InterfaceFrame(kind, "spr_x", 30, 10, 1, 4, &a));
        ASSERT_TRUE(Art_InterfaceFrame(kind, "spr_x", 30, 10, 1, 4, &b));
        EXPECT_EQ(a.rgba, b.rgba) << kind;
    }
}

}  // namespace interface_art_test
}  // namespace
