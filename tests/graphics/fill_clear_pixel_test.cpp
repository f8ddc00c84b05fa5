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

}  // namespace
