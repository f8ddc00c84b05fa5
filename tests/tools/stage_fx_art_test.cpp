// Marks and effects of the stage objects: the lock glow rims its picture and
// leaves the switch under it clear; the pad prompt points up and bobs; the
// laser trail narrows and fades over its frames; the item's name tag stands on
// a leader up from the item to the box the name is written in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/stage_fx_art.h"

namespace {
namespace stage_fx_art_test {

using committed_content::RowWidth;
using committed_content::TopRow;
using content::Picture;

Picture StageFx(const std::string& kind, int32_t w, int32_t h, int32_t frame = 0, int32_t frames = 1) {
    Picture p;
    EXPECT_TRUE(content::Art_StageFxFrame(kind, w, h, frame, frames, &p)) << kind;
    return p;
}

TEST(StageFxArtTest, TheLockGlowAndThePromptSitOverTheirObjects) {
    const Picture lock = StageFx("lockglow", 16, 16);
    for (int32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(lock.Alpha(i, 0), 255) << i;
        EXPECT_EQ(lock.Alpha(0, i), 255) << i;
    }
    EXPECT_EQ(lock.Alpha(8, 8), 0) << "the switch shows through";
    const Picture arrow = StageFx("uparrow", 16, 16, 0, 4);
    const int32_t tip = TopRow(arrow);
    EXPECT_LT(RowWidth(arrow, tip), RowWidth(arrow, tip + 4)) << "narrow at its tip, pointing up";
    EXPECT_LT(TopRow(StageFx("uparrow", 16, 16, 0, 4)), TopRow(StageFx("uparrow", 16, 16, 2, 4))) << "it bobs";
    EXPECT_EQ(StageFx("uparrow", 16, 16, 1, 4).rgba, StageFx("uparrow", 16, 16, 3, 4).rgba);
}

TEST(StageFxArtTest, TheTrailFadesAndTheLabelLeadsUpToItsBox) {
    int32_t width = 99, alpha = 256;
    for (int32_t f = 0; f < 6; ++f) {
        const Picture trail = StageFx("trail", 16, 16, f, 6);
        int32_t rows = 0;
        for (int32_t y = 0; y < 16; ++y) rows += RowWidth(trail, y) == 16;
        EXPECT_LE(rows, width) << f;
        EXPECT_LT(trail.Alpha(3, 8), alpha) << f;
        width = rows;
        alpha = trail.Alpha(3, 8);
    }
    EXPECT_EQ(width, 1) << "the last frame is a thread";
    const content::SpriteRow& row = committed_content::SpriteRows().at(538);
    committed_content::ExpectPlacement(row, 96, 64, 0, 63);
    const Picture label = committed_content::Frame(538, 0);
    for (int32_t y = 20; y < 64; ++y) EXPECT_NE(label.Alpha(0, y), 0) << "the leader at row " << y;
    EXPECT_EQ(label.Alpha(40, 40), 0);
    // The name is written 56-57 above the item, inside the box.
    EXPECT_NE(label.Alpha(40, row.yOrigin - 56), 0);
    EXPECT_NE(label.Alpha(40, row.yOrigin - 50), 0);
    // A puzzle's display lights its first lamps green in the right order and a
    // single other lamp red for a wrong start.
    auto lamps = [](const Picture& p, uint32_t colour) {
        int32_t n = 0;
        for (int32_t x = 0; x < p.width; ++x) n += committed_content::Rgba(p, x, p.height / 2) == colour;
        return n;
    };
    for (int32_t f = 1; f <= 4; ++f)
        EXPECT_GT(lamps(StageFx("puzzledisplay:4", 32, 16, f), 0x60FF80FF),
                  lamps(StageFx("puzzledisplay:4", 32, 16, f - 1), 0x60FF80FF))
            << f;
    EXPECT_GT(lamps(StageFx("puzzledisplay:4", 32, 16, 5), 0xFF4030FF), 0);
    EXPECT_EQ(lamps(StageFx("puzzledisplay:4", 32, 16, 5), 0x60FF80FF), 0);
    // The hints' pointer lies at the far end from its origin, pointing away
    // from it (the game turns it by its target's direction less 180 degrees).
    const content::SpriteRow& pointerRow = committed_content::SpriteRows().at(1407);
    committed_content::ExpectPlacement(pointerRow, 32, 16, 31, 8);
    const Picture pointer = StageFx("pointer:left", 32, 16, 0, 4);
    int32_t leftmost = 32;
    for (int32_t x = 0; x < 32; ++x)
        if (pointer.Alpha(x, 8) != 0) leftmost = std::min(leftmost, x);
    EXPECT_LT(leftmost, 4);
    EXPECT_EQ(RowWidth(pointer, 4), 1) << "the head widens away from its point, at the far left";
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 16; x < 32; ++x) ASSERT_EQ(pointer.Alpha(x, y), 0) << "clear near the origin";
    EXPECT_NE(pointer.rgba, StageFx("pointer:left", 32, 16, 2, 4).rgba) << "it reaches out";
    // The arena's pointer is turned by the enemy's direction itself: it points
    // right, away from its origin at its left end.
    const Picture right = StageFx("pointer:right", 32, 16, 2, 4);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 32; ++x) ASSERT_EQ(right.At(x, y), StageFx("pointer:left", 32, 16, 2, 4).At(31 - x, y));
    committed_content::ExpectPlacement(committed_content::SpriteRows().at(552), 32, 16, 0, 8);
    // A riddle stone lights its rune; the plate shows more lights in hard mode.
    EXPECT_NE(StageFx("riddle", 16, 16, 0).rgba, StageFx("riddle", 16, 16, 1).rgba);
    auto lit = [](const Picture& p) {
        int32_t n = 0;
        for (int32_t y = 0; y < p.height; ++y)
            for (int32_t x = 0; x < p.width; ++x) n += committed_content::Rgba(p, x, y) == 0x80F0FFFF;
        return n;
    };
    EXPECT_EQ(lit(StageFx("riddle", 16, 16, 0)), 0);
    EXPECT_GT(lit(StageFx("riddle", 16, 16, 1)), 0);
    EXPECT_GT(lit(StageFx("riddle", 16, 16, 2)), 0);
    EXPECT_NE(StageFx("riddle", 16, 16, 2).rgba, StageFx("riddle", 16, 16, 3).rgba);
    // A blueprint's light stripe crosses it over the frames.
    EXPECT_NE(StageFx("blueprint", 16, 16, 2, 11).rgba, StageFx("blueprint", 16, 16, 6, 11).rgba);
    for (const char* kind :
         {"lockglow:1", "arrow", "trails", "label", "chevron:F0D06", "crack", "planks", "ramp:9A88", "blueprints"}) {
        EXPECT_FALSE(content::Art_IsStageFxKind(kind)) << kind;
        Picture untouched;
        EXPECT_FALSE(content::Art_StageFxFrame(kind, 8, 8, 0, 1, &untouched));
        EXPECT_EQ(untouched.width, 0);
    }
}

// The hint beside a moving block climbs and fades; a breaking block's cracks
// change from frame to frame; a ladder's top is a plank on the top rows; the
// ripples over a liquid stay faint.
TEST(StageFxArtTest, HintsCracksPlanksAndRipples) {
    int32_t top = 99;
    for (int32_t f = 0; f < 8; ++f) {
        const Picture chevron = StageFx("chevron:F0D060", 16, 16, f, 8);
        EXPECT_LE(TopRow(chevron), top) << f;
        top = TopRow(chevron);
    }
    EXPECT_LT(top, TopRow(StageFx("chevron:F0D060", 16, 16, 0, 8))) << "it climbs";
    EXPECT_NE(StageFx("cracks", 16, 16, 0).rgba, StageFx("cracks", 16, 16, 1).rgba);
    const Picture plank = StageFx("plank", 16, 16);
    EXPECT_EQ(RowWidth(plank, 0), 16);
    for (int32_t y = 5; y < 16; ++y) EXPECT_EQ(RowWidth(plank, y), 0) << y;
    // A ramp piece is a whole tile, as its mask is (only its corners rounded);
    // its cap lies on the top rows.
    for (int32_t f = 0; f < 4; ++f)
        for (int32_t y = 0; y < 16; ++y)
            EXPECT_GE(RowWidth(StageFx("ramp:9A8868", 16, 16, f, 5), y), y == 0 || y == 15 ? 14 : 16) << f;
    const Picture cap = StageFx("ramp:9A8868", 16, 16, 4, 5);
    EXPECT_EQ(RowWidth(cap, 0), 16);
    for (int32_t y = 2; y < 16; ++y) EXPECT_EQ(RowWidth(cap, y), 0) << y;
    const Picture ripple = StageFx("ripple", 16, 16);
    int32_t lit = 0;
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            EXPECT_LT(ripple.Alpha(x, y), 64);
            lit += ripple.Alpha(x, y) != 0;
        }
    EXPECT_GT(lit, 20);
}

// A display's warning covers its glass and leaves its bezel; its power-core
// lamp is red while cores are missing and green once there are enough, and
// sits on the display's middle column, where the display's origin is.
TEST(StageFxArtTest, TheDisplaysWarningAndItsCoreLamp) {
    const Picture tint = StageFx("screentint", 96, 64);
    EXPECT_EQ(tint.Alpha(1, 1), 0) << "the bezel shows";
    EXPECT_NE(tint.Alpha(48, 32), 0) << "the glass is covered";
    auto has = [](const Picture& p, bool red) {
        for (size_t i = 0; i < p.rgba.size(); i += 4)
            if (p.rgba[i + 3] == 255 && (red ? p.rgba[i] > 0xE0 && p.rgba[i + 1] < 0x60
                                             : p.rgba[i + 1] > 0xE0 && p.rgba[i] < 0x80))
                return true;
        return false;
    };
    const Picture shortLamp = StageFx("status:short", 16, 16), enough = StageFx("status:enough", 16, 16);
    EXPECT_TRUE(has(shortLamp, true));
    EXPECT_FALSE(has(shortLamp, false));
    EXPECT_TRUE(has(enough, false));
    EXPECT_FALSE(has(enough, true));
    // A flag's lamp: the cross while it is not set (frame 0), the tick once it is.
    EXPECT_EQ(StageFx("status:flag", 16, 16, 0, 2).rgba, shortLamp.rgba);
    EXPECT_EQ(StageFx("status:flag", 16, 16, 1, 2).rgba, enough.rgba);
    for (int32_t index : {1059, 1162})
        committed_content::ExpectPlacement(committed_content::SpriteRows().at(index), 16, 16, 8, 0);
}

}  // namespace stage_fx_art_test
}  // namespace
