// An opaque fill of the whole target by a colour clear on the OpenGL device
// (EGL surfaceless, llvmpipe when headless): where it is taken, the bytes are
// exactly those of the full-viewport quad it stands for; where the states
// make the quad differ from a clear, it is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/graphics/matrix_store.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/view.h"
#include "tests/support/gl_pixel_fixture.h"

namespace {

constexpr int32_t kFillW = 32, kFillH = 16;
constexpr uint32_t kFillColour = 0xFF3C82D2u;

class FillClearPixelTest : public GlPixelFixture<> {
protected:
    FillClearPixelTest() : GlPixelFixture(kFillW, kFillH) {}

    // A picture of mixed colours and alphas over the whole surface, drawn
    // with the default states, then the case's states.
    void Prepare(int32_t surface, const std::function<void()>& states) {
        ASSERT_TRUE(Surface_PushTarget(0, surface));
        GR_RenderStates().Reset();
        GR_RenderStates().SetRenderState(RS_ALPHABLENDENABLE, 1);
        GR_Draw_Clear(0x40102030u);
        for (int i = 0; i < 8; ++i) {
            const float x = static_cast<float>(i * 4);
            Rect(x, 0, x + 4, static_cast<float>(kFillH / 2 + i), 0x20000000u * (i % 8) + 0x00123456u * (i + 1));
        }
        VertexBuilder_Flush();
        states();
    }

    // The quad the clear stands for: the whole viewport in clip space, the
    // built-in colour program, fog and culling off.
    static void FullViewportQuad(uint32_t colour) {
        float world[16], view[16], projection[16];
        GR_Matrix_Get(MATRIX_WORLD, world);
        GR_Matrix_Get(MATRIX_VIEW, view);
        GR_Matrix_Get(MATRIX_PROJECTION, projection);
        static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        GR_Matrix_SetAll(kIdentity, kIdentity, kIdentity);
        GR_RenderStates().SetRenderState(RS_CULLMODE, 0);
        GR_RenderStates().SetRenderState(RS_FOGENABLE, 0);
        auto* v = VertexBuilder_AllocAs<VertexColoured>(PRIM_TRIANGLESTRIP, nullptr, VERTEX_FORMAT_COLOUR, 4);
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        for (int i = 0; i < 4; ++i) v[i] = {corners[i][0], corners[i][1], 1.0f, colour};
        VertexBuilder_Flush();
        GR_Matrix_SetAll(world, view, projection);
    }
};

TEST_F(FillClearPixelTest, AClearStandsInForTheQuadOnlyWhereItGivesTheSameBytes) {
    RenderStateManager& rs = GR_RenderStates();
    struct Case {
        const char* name;
        std::function<void()> states;
        bool cleared;
    };
    const Case cases[] = {
        {"blend normal", [] {}, true},
        {"blend off", [&rs] { rs.SetRenderState(RS_ALPHABLENDENABLE, 0); }, true},
        {"one, zero", [&rs] {
             rs.SetRenderState(RS_SRCBLEND, 2);
             rs.SetRenderState(RS_DESTBLEND, 1);
         }, true},
        {"alpha test at 2", [&rs] {
             rs.SetRenderState(RS_ALPHATESTENABLE, 1);
             rs.SetRenderState(RS_ALPHAREF, 2);
         }, true},
        {"additive", [&rs] { rs.SetRenderState(RS_DESTBLEND, 2); }, false},
        {"alpha kept", [&rs] {
             rs.SetRenderState(RS_SRCBLENDALPHA, 1);
             rs.SetRenderState(RS_DESTBLENDALPHA, 2);
         }, false},
        {"red written only", [&rs] { rs.SetRenderState(RS_COLORWRITEENABLE, 1); }, false},
        {"alpha test at 255", [&rs] {
             rs.SetRenderState(RS_ALPHATESTENABLE, 1);
             rs.SetRenderState(RS_ALPHAREF, 255);
         }, false},
        {"depth test", [&rs] { rs.SetRenderState(RS_ZTESTENABLE, 1); }, false},
        {"wireframe", [&rs] { rs.SetRenderState(RS_FILLMODE, 2); }, false},
        {"half the viewport", [] { GR_SetViewport(0, 0, kFillW / 2, kFillH); }, false},
    };
    const int32_t surface = Surface_Create(kFillW, kFillH, -1, 6);
    ASSERT_GE(surface, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(surface, c.states);
        FullViewportQuad(kFillColour);
        ASSERT_TRUE(Surface_PopTarget());
        const std::vector<uint8_t> quad = ReadSurface(surface);

        Prepare(surface, c.states);
        const bool cleared = GR_Draw_FillByClear(kFillColour);
        ASSERT_TRUE(Surface_PopTarget());
        EXPECT_EQ(cleared, c.cleared);
        const std::vector<uint8_t> fill = ReadSurface(surface);
        ASSERT_EQ(fill.size(), quad.size());
        if (!cleared) continue;
        size_t differing = 0;
        for (size_t i = 0; i < fill.size(); ++i) differing += fill[i] != quad[i];
        EXPECT_EQ(differing, 0u) << "of " << fill.size() << " bytes";
    }
    // A translucent colour is never a clear.
    Prepare(surface, [] {});
    EXPECT_FALSE(GR_Draw_FillByClear(kFillColour & 0xFEFFFFFFu));
    ASSERT_TRUE(Surface_PopTarget());
    GR_RenderStates().Reset();
}

// A batch still pending when the fill becomes a clear is left undrawn where
// the clear covers all it would change; where it would change more (a depth
// or stencil test applied to it) or the fill is no clear, it is drawn. The
// bytes match the batch drawn first in every case, including a later
// depth-tested rect that the batch's depth would hold back.
TEST_F(FillClearPixelTest, ABatchPendingUnderTheClearIsDrawnOnlyWhereItLeavesATrace) {
    RenderStateManager& rs = GR_RenderStates();
    struct Case {
        const char* name;
        std::function<void()> batchStates;  // applied to the pending batch
        std::function<void()> fillStates;   // set after it, before the fill
        bool drawn;
        bool cleared;
    };
    const Case cases[] = {
        {"colour only", [] {}, [] {}, false, true},
        {"blend off for the fill", [] {}, [&rs] { rs.SetRenderState(RS_ALPHABLENDENABLE, 0); }, false, true},
        {"depth test on the batch", [&rs] {
             rs.SetRenderState(RS_ZTESTENABLE, 1);
             rs.SetRenderState(RS_ZWRITEENABLE, 1);
         }, [&rs] { rs.SetRenderState(RS_ZTESTENABLE, 0); }, true, true},
        {"stencil on the batch", [&rs] { rs.SetRenderState(RS_STENCILENABLE, 1); },
         [&rs] { rs.SetRenderState(RS_STENCILENABLE, 0); }, true, true},
        {"the fill over half the viewport", [] {}, [] { GR_SetViewportAndScissor(0, 0, kFillW / 2, kFillH); }, true,
         false},
    };
    const int32_t surface = Surface_Create(kFillW, kFillH, -1, 6);
    ASSERT_GE(surface, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes[2];
        for (int pending = 0; pending < 2; ++pending) {
            Prepare(surface, c.batchStates);
            Rect(2, 2, 20, 12, 0xC0FF8040u, 0.0f);
            c.fillStates();
            if (pending == 0) VertexBuilder_Flush();
            const uint64_t before = VertexBuilder_DrawCount();
            EXPECT_EQ(GR_Draw_FillByClear(kFillColour), c.cleared);
            if (pending == 1) { EXPECT_EQ(VertexBuilder_DrawCount() - before, c.drawn ? 1u : 0u); }
            // A depth-tested rect behind where the batch was.
            GR_SetViewport(0, 0, kFillW, kFillH);
            rs.SetRenderState(RS_ZTESTENABLE, 1);
            rs.SetRenderState(RS_ZWRITEENABLE, 0);
            Rect(0, 0, static_cast<float>(kFillW), static_cast<float>(kFillH), 0xFF20A0F0u, 100.0f);
            VertexBuilder_Flush();
            ASSERT_TRUE(Surface_PopTarget());
            bytes[pending] = ReadSurface(surface);
        }
        ASSERT_EQ(bytes[0].size(), bytes[1].size());
        size_t differing = 0;
        for (size_t i = 0; i < bytes[0].size(); ++i) differing += bytes[0][i] != bytes[1][i];
        EXPECT_EQ(differing, 0u) << "of " << bytes[0].size() << " bytes";
    }
    GR_RenderStates().Reset();
}

}  // namespace
