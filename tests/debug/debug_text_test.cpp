// Debug text in the bitmap font and debug rectangles: advances with scale,
// tab stops, limits, undrawn characters, the outlined form, the glyph
// geometry and texture coordinates, and the 2D state pair.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/debug/debug_text.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/vertex_builder.h"
#include "tests/support/graphics_fixture.h"

namespace {

class DebugTextTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        InitDevice();
        Rec().SetCaptureVertices(true);
    }
    void TearDown() override {
        DebugOverlay_End2D();
        GraphicsTest::TearDown();
    }
    // The vertices drawn since the last call.
    std::vector<VertexTextured> Drawn() {
        VertexBuilder_Flush();
        std::vector<VertexTextured> all;
        for (const GpuDrawRecord& d : Rec().Draws()) {
            const size_t n = d.vertices.size() / sizeof(VertexTextured);
            const size_t at = all.size();
            all.resize(at + n);
            std::memcpy(all.data() + at, d.vertices.data(), n * sizeof(VertexTextured));
        }
        Rec().ClearLog();
        return all;
    }
};

TEST_F(DebugTextTest, AdvanceFollowsScaleTabsLimitsAndUndrawnCharacters) {
    struct Case {
        float x, sx;
        const char* text;
        int32_t limit;
        int32_t advance;
        size_t vertices;
    };
    const Case cases[] = {
        {0, 2, "AA", -1, 44, 12},        // twice 11 pixels, scaled by 2
        {0, 1, "\tA", -1, 11, 6},        // a tab at pen 0 stays at 0
        {1, 1, "\tA", -1, 74, 6},        // at 1 it goes to 64
        {64, 1, "\tA", -1, 11, 6},       // at 64 it stays
        {0, 1, "AAA", 2, 22, 12},        // the limit cuts the text
        {0, 1, "A A", -1, 29, 12},       // a space advances 7, undrawn
        {0, 1, "A\n\x7f\xc8", -1, 20, 12},  // no glyph below 32 or past 136; 127 has one
        {0, 1, "", -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DebugText_Draw(c.x, 10, c.sx, 1, 0xFFFFFFFFu, c.text, c.limit), c.advance);
        EXPECT_EQ(Drawn().size(), c.vertices);
    }
}

TEST_F(DebugTextTest, GlyphQuadsCarryTheirPixelsAndTexels) {
    // The pen starts at the truncated 10; the advance counts from 10.7.
    EXPECT_EQ(DebugText_Draw(10.7f, 20.2f, 2, 3, 0x80FF0000u, "A", -1), 21);
    const std::vector<VertexTextured> v = Drawn();
    ASSERT_EQ(v.size(), 6u);
    // 'A' is 11 x 13 at (14, 32).
    const float expect[6][4] = {{10, 20, 14, 32}, {32, 20, 25, 32}, {32, 59, 25, 45},
                                {32, 59, 25, 45}, {10, 59, 14, 45}, {10, 20, 14, 32}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expect[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expect[i][1]) << i;
        EXPECT_FLOAT_EQ(v[i].u, expect[i][2] / 256.0f) << i;
        EXPECT_FLOAT_EQ(v[i].v, expect[i][3] / 128.0f) << i;
        EXPECT_FLOAT_EQ(v[i].z, 0.7f);
        EXPECT_EQ(v[i].colour, 0x80FF0000u);
    }
    EXPECT_FLOAT_EQ(DebugText_LineHeight(), 15.0f);
}

TEST_F(DebugTextTest, WidthOutlineAndRectangles) {
    EXPECT_EQ(DebugText_Width("A", 0), 0);
    EXPECT_EQ(DebugText_Width("A", 1), 11);
    EXPECT_EQ(DebugText_Width("W|a", -1), 15 + 4 + 9);
    EXPECT_EQ(DebugText_Width(nullptr, -1), 0);

    const int32_t plain = DebugText_Draw(5, 5, 1, 1, 0xFFFFFFFFu, "A1", -1);
    Drawn();
    EXPECT_EQ(Debug_DrawTextOutlined(5, 5, 0xFF000000u, 0xFFFFFFFFu, "A%d", 1), plain + 2);
    const std::vector<VertexTextured> outlined = Drawn();
    ASSERT_EQ(outlined.size(), 5u * 12u);
    EXPECT_FLOAT_EQ(outlined[0].x, 4.0f);   // outline at (x - 1, y - 1) first
    EXPECT_EQ(outlined[0].colour, 0xFF000000u);
    EXPECT_FLOAT_EQ(outlined[48].x, 5.0f);  // the text itself last
    EXPECT_EQ(outlined[48].colour, 0xFFFFFFFFu);
    EXPECT_EQ(Debug_DrawTextOutlined(5, 5, 0, 0, nullptr), 0);

    ASSERT_NE(Debug_DrawRect(1, 2, 30, 40, 0xFF00FF00u), nullptr);
    const std::vector<VertexTextured> rect = Drawn();
    ASSERT_EQ(rect.size(), 4u);
    const float corners[4][2] = {{1, 42}, {1, 2}, {31, 42}, {31, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(rect[i].x, corners[i][0]);
        EXPECT_FLOAT_EQ(rect[i].y, corners[i][1]);
        EXPECT_EQ(rect[i].colour, 0xFF00FF00u);
    }
}

TEST_F(DebugTextTest, Begin2DBindsTheFontAndEnd2DPutsTheStateBack) {
    RenderStateManager& rs = GR_RenderStates();
    rs.SetRenderState(RS_CULLMODE, 2);
    const int depth = rs.StackDepth();
    DebugOverlay_Begin2D();
    EXPECT_EQ(rs.GetTexture(0), DebugText_FontTexture());
    EXPECT_NE(DebugText_FontTexture(), nullptr);
    EXPECT_EQ(rs.GetRenderState(RS_CULLMODE), 0u);
    DebugOverlay_Begin2D();  // a second begin keeps the first saved state
    DebugOverlay_End2D();
    EXPECT_EQ(rs.StackDepth(), depth);
    EXPECT_EQ(rs.GetRenderState(RS_CULLMODE), 2u);
    DebugOverlay_End2D();  // an unmatched end does nothing
    EXPECT_EQ(rs.StackDepth(), depth);
}

}  // namespace
