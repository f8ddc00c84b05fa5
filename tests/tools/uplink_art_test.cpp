// The uplink terminal's committed pictures, drawn where the terminal draws
// them: the column, its base and its beam share the box on the foot, the head
// sits on the column's top, the use prompt stands clear above the head, the heal
// sign lies on the terminal, and the waking beam rises frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/tools/committed_content.h"
#include "tools/content/interface_art.h"

namespace {
namespace uplink_art_test {

using committed_content::Box;
Box Painted(int32_t index, int32_t frame, int32_t x, int32_t y, bool opaque = false) {
    return committed_content::PaintedBox(index, frame, x, y, opaque);
}

constexpr int32_t kIdle = 5200, kWaking = 5201, kAwake = 5202, kIntro = 5203, kLoop = 5204, kBase = 5206;
constexpr int32_t kPrompt = 5207, kHeal = 5208, kRespawn = 5209;
constexpr int32_t kHeads[] = {5210, 5211, 5212};

TEST(UplinkArtTest, TheHeadSitsOnTheColumnAndThePromptStandsClearAboveIt) {
    // The terminal's box: 32 x 48 on its foot at (0, 0).
    for (int32_t index : {kIdle, kWaking, kAwake, kIntro, kLoop, kBase, kRespawn}) {
        SCOPED_TRACE(index);
        const content::SpriteRow& row = committed_content::SpriteRows().at(index);
        EXPECT_EQ(row.xOrigin, 16);
        EXPECT_EQ(row.yOrigin, 47);
        for (int32_t f = 0; f < row.frames; ++f) {
            const Box b = Painted(index, f, 0, 0);
            ASSERT_FALSE(b.Empty()) << f;
            EXPECT_GE(b.left, -16);
            EXPECT_LE(b.right, 16);
            EXPECT_LE(b.bottom, 1) << "on the foot";
        }
    }
    for (int32_t index : {kIdle, kWaking, kAwake}) {
        const Box column = Painted(index, 0, 0, 0);
        for (int32_t head : kHeads)
            for (int32_t f = 0; f < 4; ++f) {
                SCOPED_TRACE(testing::Message() << index << " head " << head << " frame " << f);
                const Box h = Painted(head, f, 0, 0);
                EXPECT_EQ(h.bottom, column.top) << "on the column's top";
                EXPECT_EQ(h.left + h.right, 0) << "centred";
                EXPECT_LE(h.right - h.left, column.right - column.left);
                // The prompt, drawn 51 above the foot, ends above the head.
                for (int32_t pf = 0; pf < 2; ++pf) {
                    const Box prompt = Painted(kPrompt, pf, 0, -51);
                    ASSERT_FALSE(prompt.Empty());
                    EXPECT_LE(prompt.bottom, h.top);
                    EXPECT_EQ(prompt.left + prompt.right, 0);
                }
            }
    }
    // The heal sign, drawn 5 above the foot, on the terminal's box.
    for (int32_t f = 0; f < 5; ++f) {
        const Box heal = Painted(kHeal, f, 0, -5);
        EXPECT_GE(heal.left, -16);
        EXPECT_LE(heal.right, 16);
        EXPECT_GE(heal.top, -47);
        EXPECT_LE(heal.bottom, 1);
    }
}

TEST(UplinkArtTest, TheWakingColumnFillsAndItsBeamRises) {
    int32_t last = 1;
    for (int32_t f = 0; f < 20; ++f) {
        const Box beam = Painted(kIntro, f, 0, 0);
        EXPECT_LE(beam.top, last) << f;
        last = beam.top;
    }
    EXPECT_EQ(last, -47) << "the whole height at the end";
    EXPECT_EQ(Painted(kLoop, 0, 0, 0).top, -47);
    // Each waking frame differs from the one before; the last looks awake.
    const content::SpriteRow& waking = committed_content::SpriteRows().at(kWaking);
    content::Picture previous;
    for (int32_t f = 0; f < waking.frames; ++f) {
        content::Picture p;
        ASSERT_TRUE(content::Art_InterfaceFrame(waking.kind, waking.name, waking.width, waking.height, f,
                                                waking.frames, &p));
        if (f > 0) {
            EXPECT_NE(p.rgba, previous.rgba) << f;
        }
        previous = p;
    }
}

}  // namespace uplink_art_test
}  // namespace
