// The clone machine: the tube stands empty and see-through when idle; cloning,
// the liquid rises, a figure forms in it from the feet up, and the liquid
// drains from the finished figure by the last frame, when the game brings the
// real clone in.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/clone_machine_art.h"

namespace {
namespace clone_machine_art_test {

using content::Picture;

// Rows of a colour in the tube's column x (counted from the whole tube).
int32_t RowsOf(const Picture& p, int32_t x, uint32_t colour) {
    int32_t n = 0;
    for (int32_t y = content::kCloneMachineCap; y < p.height - content::kCloneMachineBase; ++y)
        n += committed_content::Rgba(p, x, y) == colour;
    return n;
}

TEST(CloneMachineArtTest, TheLiquidRisesTheFigureFormsAndTheLiquidDrains) {
    const content::SpriteRow& row = committed_content::SpriteRows().at(783);
    ASSERT_EQ(row.frames, 256);
    committed_content::ExpectPlacement(row, 32, 64, 16, 32);
    committed_content::ExpectPlacement(committed_content::SpriteRows().at(18), 32, 64, 16, 32);
    const int32_t rise = row.frames * 3 / 8, form = row.frames * 6 / 8;
    const int32_t side = 10;  // a tube column beside the figure, clear of the bubbles and the shine
    int32_t liquid = -1, figure = -1;
    for (int32_t f = 0; f < row.frames; ++f) {
        const Picture p = committed_content::Frame(783, f);
        const int32_t l = RowsOf(p, side, content::kCloneMachineLiquid);
        const int32_t body = RowsOf(p, p.width / 2 - 3, content::kCloneMachineFigure);  // a leg's column
        if (f < rise) {
            EXPECT_GE(l, liquid) << "rising, frame " << f;
        }
        if (f >= rise && f < form) {
            EXPECT_GE(body, figure) << "forming, frame " << f;
        }
        if (f >= form) {
            EXPECT_LE(l, liquid) << "draining, frame " << f;
        }
        liquid = l;
        figure = body;
    }
    EXPECT_EQ(liquid, 0) << "drained by the last frame";
    EXPECT_GE(figure, 28) << "the figure stands whole";
    const int32_t tube = 64 - content::kCloneMachineCap - content::kCloneMachineBase;
    EXPECT_EQ(RowsOf(committed_content::Frame(783, rise - 1), side, content::kCloneMachineLiquid), tube)
        << "the liquid fills the tube before the figure forms";

    const Picture idle = committed_content::Frame(18, 0);
    for (int32_t y = content::kCloneMachineCap; y < idle.height - content::kCloneMachineBase; ++y)
        EXPECT_LT(idle.Alpha(16, y), 255) << "see-through, row " << y;
    EXPECT_EQ(RowsOf(idle, 16, content::kCloneMachineFigure), 0);
    Picture untouched;
    EXPECT_FALSE(content::Art_CloneMachineFrame("clonemachine:broken", 32, 64, 0, 1, &untouched));
    EXPECT_EQ(untouched.width, 0);
}

}  // namespace clone_machine_art_test
}  // namespace
