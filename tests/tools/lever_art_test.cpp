// The stage lever: its knob stays in the picture and swings right frame by
// frame as the lever is pulled, back as it returns; the lever left pulled
// shows the pulled frame; the housing stands on the ground under the pivot.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/lever_art.h"

namespace {
namespace lever_art_test {

using content::Picture;

// The mean column of the knob's red pixels, or -1 when none is drawn.
double KnobColumn(const Picture& p) {
    double sum = 0;
    int32_t count = 0;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) {
            const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
            if (px[3] == 255 && px[0] > 0xC0 && px[1] < 0x60) sum += x, ++count;
        }
    return count == 8 ? sum / count : -1;  // the 3 x 3 knob less its highlight
}

Picture LeverFrame(const std::string& kind, int32_t frame, int32_t frames) {
    Picture p;
    EXPECT_TRUE(content::Art_LeverFrame(kind, 16, 16, frame, frames, &p)) << kind;
    return p;
}

TEST(LeverArtTest, TheKnobSwingsRightAsTheLeverIsPulledAndBackAsItReturns) {
    struct Case {
        const char* kind;
        bool rightward;
    };
    for (const Case& c : {Case{"lever:down", true}, Case{"lever:up", false}}) {
        SCOPED_TRACE(c.kind);
        double last = c.rightward ? -1 : 99;
        for (int32_t f = 0; f < 6; ++f) {
            const Picture p = LeverFrame(c.kind, f, 6);
            const double knob = KnobColumn(p);
            ASSERT_GE(knob, 0) << "the whole knob is in the picture, frame " << f;
            EXPECT_TRUE(c.rightward ? knob > last : knob < last) << "frame " << f;
            last = knob;
            EXPECT_EQ(p.Alpha(8, 15), 255) << "the housing stands on the ground";
        }
    }
    EXPECT_EQ(LeverFrame("lever:end", 0, 1).rgba, LeverFrame("lever:down", 5, 6).rgba);
    EXPECT_EQ(LeverFrame("lever:up", 0, 6).rgba, LeverFrame("lever:down", 5, 6).rgba);
    Picture untouched;
    EXPECT_FALSE(content::Art_LeverFrame("lever:sideways", 16, 16, 0, 1, &untouched));
    EXPECT_EQ(untouched.width, 0);
}

TEST(LeverArtTest, TheLeversOfTheTablesUseTheirKinds) {
    struct Row {
        int32_t index, frames;
        const char* kind;
    };
    for (const Row& r : {Row{6202, 6, "lever:down"}, Row{6203, 6, "lever:up"}, Row{6204, 1, "lever:end"}}) {
        const content::SpriteRow& row = committed_content::SpriteRows().at(r.index);
        EXPECT_EQ(row.kind, r.kind) << r.index;
        EXPECT_EQ(row.frames, r.frames) << r.index;
        committed_content::ExpectPlacement(row, 16, 16, 0, 0);
    }
}

}  // namespace lever_art_test
}  // namespace
