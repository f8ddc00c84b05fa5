// Drawing with surfaces: where the quads of the draw_surface forms land, the
// error for a missing surface, and the forms that draw nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/draw/surface_draw.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

// Draws from a 32 x 16 surface and checks the vertices that come out, through the built-ins called
// by name and through the Surface_ functions directly. SetUp registers the built-ins and makes the
// surface before Start(), and what a test emits after the last Start() is read back with QuadBox
// or VertexTotal. TearDown flushes the vertex builder before the base fixture is taken down.
class SurfaceDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        SurfaceDraw_RegisterBuiltins();
        m_surface = Surface_Create(32, 16, -1, 6);
        ASSERT_GE(m_surface, 0);
        Start();
    }
    void TearDown() override {
        VertexBuilder_Flush();
        DrawTest::TearDown();
    }
    // The corners of the one quad emitted since Start().
    struct Box {
        float left, top, right, bottom;
    };
    // Reduces the six vertices (two triangles) to their extremes, so the order of the vertices
    // does not matter. The box starts inside out, at 1e9 and -1e9, so the first vertex replaces
    // all four sides.
    Box QuadBox() {
        const EmittedBatch b = Only();
        EXPECT_EQ(b.Count(), 6u);
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (size_t i = 0; i < b.Count(); ++i) {
            box.left = std::min(box.left, b.X(i));
            box.top = std::min(box.top, b.Y(i));
            box.right = std::max(box.right, b.X(i));
            box.bottom = std::max(box.bottom, b.Y(i));
        }
        return box;
    }

    int32_t m_surface = -1;
};

TEST_F(SurfaceDrawTest, EachFormPlacesItsQuad) {
    const double s = m_surface;
    // The expected box is left, top, right, bottom. draw_surface_ext scales 32 x 16 by 2 and 3 to
    // 64 x 48, so from (5, 6) it ends at (69, 54).
    struct Case {
        const char* name;
        std::vector<CValue> args;
        Box expected;
    } cases[] = {
        {"draw_surface", {s, 5.0, 6.0}, {5, 6, 37, 22}},
        {"draw_surface_ext", {s, 5.0, 6.0, 2.0, 3.0, 0.0, 0xFFFFFF, 1.0}, {5, 6, 69, 54}},
        {"draw_surface_stretched", {s, 10.0, 20.0, 64.0, 32.0}, {10, 20, 74, 52}},
        {"draw_surface_stretched_ext", {s, 10.0, 20.0, 16.0, 8.0, 0xFFFFFF, 0.5}, {10, 20, 26, 28}},
        {"draw_surface_part", {s, 4.0, 2.0, 8.0, 6.0, 100.0, 50.0}, {100, 50, 108, 56}},
        {"draw_surface_part_ext", {s, 4.0, 2.0, 8.0, 6.0, 100.0, 50.0, 2.0, 2.0, 0xFFFFFF, 1.0}, {100, 50, 116, 62}},
    };
    for (Case& c : cases) {
        // Starts again for each case, because QuadBox accepts one batch of six vertices only.
        Start();
        EXPECT_EQ(ReportOf([&] { CallBuiltinByName(c.name, c.args); }), "") << c.name;
        const Box box = QuadBox();
        EXPECT_FLOAT_EQ(box.left, c.expected.left) << c.name;
        EXPECT_FLOAT_EQ(box.top, c.expected.top) << c.name;
        EXPECT_FLOAT_EQ(box.right, c.expected.right) << c.name;
        EXPECT_FLOAT_EQ(box.bottom, c.expected.bottom) << c.name;
    }
}

TEST_F(SurfaceDrawTest, AMissingSurfaceIsReportedAndNothingDrawn) {
    for (const char* name : {"draw_surface", "draw_surface_part"}) {
        std::vector<CValue> args = {99.0, 0.0, 0.0};
        // The part form takes seven arguments, so it needs its own list.
        if (std::string(name) == "draw_surface_part") args = {99.0, 0.0, 0.0, 4.0, 4.0, 0.0, 0.0};
        EXPECT_EQ(ReportOf([&] { CallBuiltinByName(name, args); }), "Trying to use non-existing surface.") << name;
    }
    EXPECT_EQ(VertexTotal(), 0u);
}

TEST_F(SurfaceDrawTest, FormsThatDrawNothing) {
    // A stretch to no size, and tiling without a room.
    Surface_DrawStretched(m_surface, 0, 0, 0, 10, 0xFFFFFF, 1);
    // A negative height counts as no size too.
    Surface_DrawStretched(m_surface, 0, 0, 10, -1, 0xFFFFFF, 1);
    Surface_DrawTiled(m_surface, 0, 0, 1, 1, 0xFFFFFF, 1);
    EXPECT_EQ(VertexTotal(), 0u);
}

}  // namespace
