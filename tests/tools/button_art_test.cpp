// Button icons and the storage screen's marks: every frame of a sheet is its
// own picture, the frames follow the input codes (the Xbox pad's coloured
// faces, the arrow keys' ways), and the marks show what their frames say.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tools/content/button_art.h"

namespace {

using namespace content;

uint32_t IconPixel(const Picture& p, int32_t x, int32_t y) {
    const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
    return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
}
bool IconPainted(const Picture& p, int32_t x, int32_t y) { return (IconPixel(p, x, y) & 0xFF) != 0; }
int32_t IconPaintedCount(const Picture& p) {
    int32_t n = 0;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) n += IconPainted(p, x, y) ? 1 : 0;
    return n;
}

TEST(ButtonArtTest, EverySheetDrawsThirteenDifferentIconsAndThePadsDifferFromEachOther) {
    std::set<std::vector<uint8_t>> faces;
    for (ButtonSheet sheet : {ButtonSheet::Keyboard, ButtonSheet::Xbox, ButtonSheet::PlayStation, ButtonSheet::Switch}) {
        SCOPED_TRACE(int(sheet));
        std::set<std::vector<uint8_t>> icons;
        for (int32_t frame = 0; frame < 13; ++frame) {
            const Picture icon = Art_ButtonIcon(sheet, 12, 12, frame);
            EXPECT_GT(IconPaintedCount(icon), 20) << frame;
            icons.insert(icon.rgba);
        }
        // The keyboard's frame 12 is the up arrow of frame 7 again.
        EXPECT_EQ(icons.size(), sheet == ButtonSheet::Keyboard ? 12u : 13u);
        faces.insert(Art_ButtonIcon(sheet, 12, 12, 0).rgba);
    }
    EXPECT_EQ(faces.size(), 4u) << "each kind shows its own bottom face button";
}

// The frames are picked by input code: on the Xbox pad frame 0 is A (green),
// 1 X (blue), 2 Y (yellow) and 3 B (red).
TEST(ButtonArtTest, XboxFaceButtonsFollowTheirCodes) {
    struct Case {
        int32_t frame;
        int channel;  // 0 red, 1 green, 2 blue: the strongest in the rim
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 0}, Case{3, 0}}) {
        SCOPED_TRACE(c.frame);
        const Picture icon = Art_ButtonIcon(ButtonSheet::Xbox, 12, 12, c.frame);
        const uint32_t rim = IconPixel(icon, 6, 0);
        const int32_t rgb[3] = {int32_t(rim >> 24), int32_t(rim >> 16 & 0xFF), int32_t(rim >> 8 & 0xFF)};
        for (int channel = 0; channel < 3; ++channel)
            if (channel != c.channel) {
                EXPECT_GE(rgb[c.channel], rgb[channel]);
            }
    }
    const Picture y = Art_ButtonIcon(ButtonSheet::Xbox, 12, 12, 2), b = Art_ButtonIcon(ButtonSheet::Xbox, 12, 12, 3);
    EXPECT_GT(IconPixel(y, 6, 0) >> 16 & 0xFF, IconPixel(b, 6, 0) >> 16 & 0xFF) << "yellow Y, red B";
}

// The arrow keys (frames 4-7: right, down, left, up) point their ways: the
// arrow's base, its widest line, lies opposite its tip.
TEST(ButtonArtTest, ArrowKeysPointTheirWays) {
    const uint32_t name = 0x182028FF;
    for (int32_t frame = 4; frame <= 7; ++frame) {
        SCOPED_TRACE(frame);
        const Picture key = Art_ButtonIcon(ButtonSheet::Keyboard, 12, 12, frame);
        std::vector<int32_t> columns(12, 0), rows(12, 0);
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t x = 0; x < 12; ++x)
                if (IconPixel(key, x, y) == name) ++columns[x], ++rows[y];
        auto widest = [](const std::vector<int32_t>& line) {
            int32_t best = 0, first = -1, last = -1;
            for (int32_t i = 0; i < int32_t(line.size()); ++i) {
                if (line[i] > 0 && first < 0) first = i;
                if (line[i] > 0) last = i;
                if (line[i] > line[best]) best = i;
            }
            return std::make_pair(best - first, last - best);  // distance to either end
        };
        const bool horizontal = frame == 4 || frame == 6;
        const auto [toStart, toEnd] = widest(horizontal ? columns : rows);
        const bool baseAtStart = frame == 4 || frame == 5;  // right and down begin at their base
        EXPECT_EQ(baseAtStart ? toStart : toEnd, 0);
        EXPECT_GT(baseAtStart ? toEnd : toStart, 1);
    }
}

TEST(ButtonArtTest, MarksShowTheirFrames) {
    // The side arrows: each tab lies on its own side of the centre; the pad
    // frames name their buttons where the keyboard's names Tab.
    const Picture storage = Art_StoreSides(160, 44, 0), inventory = Art_StoreSides(160, 44, 1);
    for (int32_t x = 0; x < 160; ++x)
        for (int32_t y = 0; y < 44; ++y) {
            if (IconPainted(storage, x, y)) {
                EXPECT_GE(x, 80);
            }
            if (IconPainted(inventory, x, y)) {
                EXPECT_LT(x, 80);
            }
        }
    std::set<std::vector<uint8_t>> sides;
    for (int32_t frame = 0; frame < 6; ++frame) sides.insert(Art_StoreSides(160, 44, frame).rgba);
    EXPECT_EQ(sides.size(), 6u);

    // The trigger marks lie outside the 12-pixel icon they are drawn over.
    for (int32_t frame : {0, 1}) {
        const Picture marks = Art_TriggerMarks(24, 12, frame);
        EXPECT_GT(IconPaintedCount(marks), 0);
        for (int32_t x = 6; x < 18; ++x)
            for (int32_t y = 0; y < 12; ++y) EXPECT_FALSE(IconPainted(marks, x, y)) << frame << " " << x;
        for (int32_t y = 0; y < 12; ++y) EXPECT_FALSE(IconPainted(marks, frame == 0 ? 23 : 0, y));
    }

    // The cell cursor leaves the cell's middle clear and moves over its frames;
    // the energy mark keeps its bolt in every frame.
    std::set<std::vector<uint8_t>> cursors;
    for (int32_t frame = 0; frame < 3; ++frame) {
        const Picture cursor = Art_CellCursor(16, 16, frame);
        for (int32_t x = 5; x < 11; ++x)
            for (int32_t y = 5; y < 11; ++y) EXPECT_FALSE(IconPainted(cursor, x, y));
        cursors.insert(cursor.rgba);
    }
    EXPECT_EQ(cursors.size(), 3u);
    for (int32_t frame = 0; frame < 4; ++frame) EXPECT_TRUE(IconPainted(Art_Energy(16, 16, frame), 7, 7)) << frame;

    // The mouse pointer's tip is its top left pixel, the place it is drawn at.
    const Picture cursor = Art_Cursor(10, 15);
    EXPECT_TRUE(IconPainted(cursor, 0, 0));
    EXPECT_FALSE(IconPainted(cursor, 1, 0));
    EXPECT_FALSE(IconPainted(cursor, 9, 0));
    EXPECT_GT(IconPaintedCount(cursor), 40);
}

// The shoot hint shows the pad's fire button (the right trigger, frame 5 of
// its sheet) at the left of its box; the word, in either language, lies right
// of it inside the box.
TEST(ButtonArtTest, TheShootHintShowsTheFireTriggerBesideItsWord) {
    for (ButtonSheet sheet : {ButtonSheet::Xbox, ButtonSheet::Switch}) {
        SCOPED_TRACE(int(sheet));
        const Picture box = Art_ShootHint(sheet, 64, 18, 0);
        const Picture trigger = Art_ButtonIcon(sheet, 12, 12, 5);
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t x = 0; x < 12; ++x)
                if (IconPainted(trigger, x, y)) {
                    EXPECT_EQ(IconPixel(box, 4 + x, 3 + y), IconPixel(trigger, x, y));
                }
        for (int32_t frame : {1, 2}) {
            const Picture word = Art_ShootHint(sheet, 64, 18, frame);
            EXPECT_GT(IconPaintedCount(word), 0);
            for (int32_t y = 0; y < 18; ++y)
                for (int32_t x = 0; x < 64; ++x)
                    if (IconPainted(word, x, y)) {
                        EXPECT_TRUE(x >= 20 && x < 63 && y > 0 && y < 17) << x << "," << y;
                    }
        }
    }
}

}  // namespace
