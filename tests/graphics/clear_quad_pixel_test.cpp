// Textured quads whose four corners have alpha 0 are left out of the batch
// while the built-in programs' alpha test is on: drawn on the OpenGL device
// (EGL surfaceless, llvmpipe when headless), the bytes are exactly those of
// the same quads batched and drawn; with the test off, or any corner above
// alpha 0, the quad is batched as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/quad_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "tests/support/gl_pixel_fixture.h"

namespace {

constexpr int32_t kClearQuadW = 40, kClearQuadH = 28, kClearQuadPage = 8;

class ClearQuadPixelTest : public GlPixelFixture<> {
protected:
    ClearQuadPixelTest() : GlPixelFixture(kClearQuadW, kClearQuadH) {}

    void TearDown() override {
        if (GlReady()) GR_RenderStates().Reset();
        GlPixelFixture::TearDown();
    }

    // A page of pseudo-random colours, opaque and translucent texels mixed.
    static GpuTexture* ClearQuadPage() {
        std::vector<uint8_t> pixels = RandomPage(kClearQuadPage, 77);
        for (size_t i = 3; i < pixels.size(); i += 8) pixels[i] = 255;
        return PageTexture(kClearQuadPage, pixels);
    }

    // The quad's corners as the sprite draws write them, or straight into
    // the batch (the draw as it was before quads could be left out).
    static void ClearQuadWrite(GpuTexture* page, const uint32_t colours[4], bool direct) {
        const float xs[4] = {2.5f, 35.0f, 33.0f, 4.0f};
        const float ys[4] = {1.0f, 3.0f, 26.5f, 24.0f};
        if (!direct) {
            GR_WriteQuad(page, xs, ys, 0, 0, 1, 1, colours);
            return;
        }
        TexturedQuad(page, xs, ys, colours);
    }

    // The surface after a picture, the case's states, an opaque quad of the
    // page, the case's quad and a shape over part of it; `batched` gets the
    // vertices the case's quad added to the batch.
    std::vector<uint8_t> ClearQuadDraw(int32_t surface, GpuTexture* page, const std::function<void()>& states,
                                       const uint32_t colours[4], bool direct, int32_t* batched) {
        EXPECT_TRUE(Surface_PushTarget(0, surface));
        RenderStateManager& rs = GR_RenderStates();
        rs.Reset();
        rs.SetRenderState(RS_ALPHABLENDENABLE, 1);
        GR_Draw_Clear(0x80406020u);
        for (int i = 0; i < 5; ++i) {
            const float x = static_cast<float>(i * 8);
            Rect(x, 0, x + 8, static_cast<float>(kClearQuadH - 3 * i),
                 0x30000000u * static_cast<uint32_t>(i) + 0x00417263u * static_cast<uint32_t>(i + 1));
        }
        states();
        const uint32_t opaque[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        const float xs[4] = {20, 38, 38, 20}, ys[4] = {14, 14, 27, 27};
        GR_WriteQuad(page, xs, ys, 0, 0, 1, 1, opaque);
        const int32_t before = VertexBuilder_Batch().count;
        ClearQuadWrite(page, colours, direct);
        *batched = VertexBuilder_Batch().count - before;
        Rect(10, 8, 22, 18, 0xC0F03010u);
        VertexBuilder_Flush();
        EXPECT_TRUE(Surface_PopTarget());
        return ReadSurface(surface);
    }
};

TEST_F(ClearQuadPixelTest, ClearQuadsUnderTheAlphaTestAreLeftOutWithTheSameBytes) {
    GpuTexture* page = ClearQuadPage();
    ASSERT_NE(page, nullptr);
    RenderStateManager& rs = GR_RenderStates();
    auto alphaTest = [&rs](uint32_t reference) {
        rs.SetRenderState(RS_ALPHATESTENABLE, 1);
        rs.SetRenderState(RS_ALPHAREF, reference);
    };
    const uint32_t clear[4] = {0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu};
    const uint32_t tinted[4] = {0x0080C0FFu, 0x00102030u, 0x00FFFFFFu, 0x00000000u};
    const uint32_t oneFaint[4] = {0x00FFFFFFu, 0x00FFFFFFu, 0x01FFFFFFu, 0x00FFFFFFu};
    struct Case {
        const char* name;
        std::function<void()> states;
        const uint32_t* colours;
        bool leftOut;
    };
    const Case cases[] = {
        {"reference 2, normal blend", [&] { alphaTest(2); }, clear, true},
        {"reference 0", [&] { alphaTest(0); }, clear, true},
        {"tinted clear corners", [&] { alphaTest(2); }, tinted, true},
        {"blending off", [&] { alphaTest(2); rs.SetRenderState(RS_ALPHABLENDENABLE, 0); }, clear, true},
        {"additive", [&] { alphaTest(2); rs.SetRenderState(RS_SRCBLEND, 2); rs.SetRenderState(RS_DESTBLEND, 2); },
         clear, true},
        {"fog on",
         [&] {
             alphaTest(2);
             rs.SetRenderState(RS_FOGENABLE, 1);
             rs.SetRenderState(RS_FOGCOLOR, 0x00FF00FFu);
         },
         clear, true},
        {"depth written",
         [&] {
             alphaTest(2);
             rs.SetRenderState(RS_ZTESTENABLE, 1);
             rs.SetRenderState(RS_ZWRITEENABLE, 1);
             rs.SetRenderState(RS_ZFUNC, 8);
         },
         clear, true},
        {"one corner at alpha 1", [&] { alphaTest(2); }, oneFaint, false},
        {"alpha test off", [] {}, clear, false},
        {"alpha test off, blending off", [&] { rs.SetRenderState(RS_ALPHABLENDENABLE, 0); }, clear, false},
    };
    const int32_t surface = Surface_Create(kClearQuadW, kClearQuadH, -1, 6);
    ASSERT_GE(surface, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t batchedDirect = 0, batched = 0;
        const std::vector<uint8_t> drawn = ClearQuadDraw(surface, page, c.states, c.colours, true, &batchedDirect);
        const std::vector<uint8_t> chosen = ClearQuadDraw(surface, page, c.states, c.colours, false, &batched);
        EXPECT_EQ(batchedDirect, 6);
        EXPECT_EQ(batched, c.leftOut ? 0 : 6) << "vertices batched for the quad";
        ASSERT_EQ(chosen.size(), drawn.size());
        size_t differing = 0;
        for (size_t i = 0; i < chosen.size(); ++i) differing += chosen[i] != drawn[i];
        EXPECT_EQ(differing, 0u) << "of " << chosen.size() << " bytes";
    }
}

}  // namespace
