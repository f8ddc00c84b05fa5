// The bands a pass is drawn in around the part of a target already drawn:
// every pixel of the outer rectangle outside the inner one exactly once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gpu/gl/gl_draw_bands.h"

namespace {

// Checks how the area around an inner rectangle is split into bands and how two rectangles are
// joined. The first test adds each band into a grid of 12 by 9 counters, so an overlap shows as 2
// and a gap as 0, and also checks the number of bands. The second covers unions and areas, with
// empty rectangles among the inputs.
TEST(GlDrawBandsTest, BandsCoverEveryPixelOutsideTheInnerRectangleOnce) {
    constexpr int32_t kW = 12, kH = 9;
    const GpuRect outer{0, 0, kW, kH};
    const struct {
        const char* name;
        GpuRect inner;
        uint32_t bands;
    } cases[] = {
        {"nothing drawn yet", {}, 1},
        {"in the middle", {3, 2, 7, 5}, 4},
        {"touching the left, top and bottom edges", {0, 0, 4, kH}, 1},
        {"in the right and bottom corner", {8, 6, kW, kH}, 2},
        {"a row across the whole width", {0, 4, kW, 5}, 2},
        {"a single pixel", {5, 5, 6, 6}, 4},
        {"all of it", {0, 0, kW, kH}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GpuRect bands[kGlMostBands];
        const uint32_t n = GlBands_Outside(outer, c.inner, bands);
        EXPECT_EQ(n, c.bands);
        std::vector<int> covered(size_t(kW) * kH, 0);
        for (uint32_t i = 0; i < n; ++i) {
            EXPECT_FALSE(GlBands_Empty(bands[i]));
            for (int32_t y = bands[i].top; y < bands[i].bottom; ++y)
                for (int32_t x = bands[i].left; x < bands[i].right; ++x) ++covered[size_t(y) * kW + x];
        }
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) {
                // Right and bottom are exclusive: {3, 2, 7, 5} holds 4 * 3 = 12 pixels, which
                // leaves 96 of the 108 to the bands.
                const bool inside = !GlBands_Empty(c.inner) && x >= c.inner.left && x < c.inner.right &&
                                    y >= c.inner.top && y < c.inner.bottom;
                ASSERT_EQ(covered[size_t(y) * kW + x], inside ? 0 : 1) << x << ", " << y;
            }
    }
}

TEST(GlDrawBandsTest, TheUnionHoldsBothAndAnEmptyRectangleAddsNothing) {
    // The empty one has rows but no width, and it lies outside a. Taking plain minimums and
    // maximums would stretch their union to right 6 and bottom 9, which the area check below would
    // catch.
    const GpuRect a{2, 3, 5, 7}, b{4, 1, 9, 4}, empty{6, 6, 6, 9};
    const GpuRect both = GlBands_Union(a, b);
    EXPECT_EQ(both.left, 2);
    EXPECT_EQ(both.top, 1);
    EXPECT_EQ(both.right, 9);
    EXPECT_EQ(both.bottom, 7);
    const GpuRect same = GlBands_Union(empty, a);
    EXPECT_EQ(GlBands_Area(same), GlBands_Area(a));
    EXPECT_EQ(same.left, a.left);
    EXPECT_TRUE(GlBands_Empty(GlBands_Union(empty, GpuRect{})));
    EXPECT_EQ(GlBands_Area(empty), 0);
}

}  // namespace
