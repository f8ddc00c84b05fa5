// Textured batches with quads wholly outside the view, quads across its
// edges and long stretches inside, on the OpenGL device (EGL surfaceless,
// llvmpipe when headless): leaving the outside ones out and drawing the ones
// across the edges apart gives exactly the bytes of the batch drawn whole,
// under blending, linear sampling and the alpha test.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_outside_drop.h"
#include "tests/support/gl_pixel_fixture.h"

namespace {

constexpr int32_t kOutsideW = 64, kOutsideH = 48, kOutsidePage = 16;

class OutsideTrianglesPixelTest : public GlPixelFixture<> {
protected:
    OutsideTrianglesPixelTest() : GlPixelFixture(kOutsideW, kOutsideH) {}

    void TearDown() override {
        if (GlReady()) {
            VertexBuilder_DropsOutsideTriangles() = true;
            GR_RenderStates().Reset();
        }
        GlPixelFixture::TearDown();
    }

    // One batch: quads placed by a fixed generator over a region larger than
    // the surface (about a third wholly outside, some across each edge),
    // tinted, translucent and white, at depths around the middle, with
    // stretches of quads inside between them; drawn over translucent bars.
    static std::vector<uint8_t> DrawScattered(int32_t surface, GpuTexture* page, const std::function<void()>& states) {
        EXPECT_TRUE(Surface_PushTarget(0, surface));
        RenderStateManager& rs = GR_RenderStates();
        rs.Reset();
        rs.SetRenderState(RS_ALPHABLENDENABLE, 1);
        GR_Draw_Clear(0x60203040u);
        for (int i = 0; i < 8; ++i) {
            const float x = static_cast<float>(i * 8);
            Rect(x, 0, x + 8, static_cast<float>(kOutsideH - 4 * i), 0x1F000000u * static_cast<uint32_t>(i + 1));
        }
        VertexBuilder_Flush();
        states();
        uint32_t seed = 12345;
        const auto next = [&seed](uint32_t range) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % range;
        };
        const uint32_t colours[4] = {0xFFFFFFFFu, 0xFF80C0FFu, 0x90FFFFFFu, 0xC040FF80u};
        for (int q = 0; q < 400; ++q) {
            // Every 50th quad of the first 200 is inside; after that each
            // tenth may reach anywhere, the rest lie inside.
            const bool anywhere = q < 200 ? q % 50 != 0 : q % 10 == 0;
            const float x = anywhere ? static_cast<float>(next(200)) - 70.0f : static_cast<float>(next(kOutsideW - 12));
            const float y = anywhere ? static_cast<float>(next(160)) - 56.0f : static_cast<float>(next(kOutsideH - 12));
            const float w = 3.5f + static_cast<float>(next(9)), h = 2.25f + static_cast<float>(next(9));
            const uint32_t c = colours[next(4)];
            const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
            const uint32_t cs[4] = {c, c, c, c};
            TexturedQuad(page, xs, ys, cs);
        }
        VertexBuilder_Flush();
        EXPECT_TRUE(Surface_PopTarget());
        return ReadSurface(surface);
    }
};

TEST_F(OutsideTrianglesPixelTest, LeavingOutAndDrawingApartGivesTheBytesOfTheWholeBatch) {
    GpuTexture* page = PageTexture(kOutsidePage, RandomPage(kOutsidePage, 21, [](uint8_t a, uint32_t state) {
                                       return (state >> 8) % 4 == 0 ? 0 : a;
                                   }));
    ASSERT_NE(page, nullptr);
    RenderStateManager& rs = GR_RenderStates();
    struct Case {
        const char* name;
        std::function<void()> states;
    };
    const Case cases[] = {
        {"normal blend, point sampling",
         [&rs] {
             rs.SetSamplerState(0, SS_MAGFILTER, 0);
             rs.SetSamplerState(0, SS_MINFILTER, 0);
         }},
        {"additive, linear sampling",
         [&rs] {
             rs.SetRenderState(RS_DESTBLEND, 2);
             rs.SetSamplerState(0, SS_MAGFILTER, 1);
             rs.SetSamplerState(0, SS_MINFILTER, 1);
         }},
        {"alpha test", [&rs] {
             rs.SetRenderState(RS_ALPHATESTENABLE, 1);
             rs.SetRenderState(RS_ALPHAREF, 90);
         }},
    };
    const int32_t surface = Surface_Create(kOutsideW, kOutsideH, -1, 6);
    ASSERT_GE(surface, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VertexBuilder_DropsOutsideTriangles() = false;
        uint64_t draws = VertexBuilder_DrawCount();
        const std::vector<uint8_t> whole = DrawScattered(surface, page, c.states);
        const uint64_t wholeDraws = VertexBuilder_DrawCount() - draws;
        VertexBuilder_DropsOutsideTriangles() = true;
        draws = VertexBuilder_DrawCount();
        const std::vector<uint8_t> parts = DrawScattered(surface, page, c.states);
        EXPECT_GT(VertexBuilder_DrawCount() - draws, wholeDraws) << "the quads across the edges drew apart";
        ASSERT_EQ(parts.size(), whole.size());
        size_t differing = 0;
        for (size_t i = 0; i < parts.size(); ++i) differing += parts[i] != whole[i];
        EXPECT_EQ(differing, 0u) << "of " << parts.size() << " bytes";
    }
}

}  // namespace
