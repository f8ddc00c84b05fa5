// Plain textured draws of white vertices through the program that samples
// without the colour, on the OpenGL device (EGL surfaceless, llvmpipe when
// headless): the bytes are exactly those of the program that multiplies by the
// colour, under each blend and sampling the game uses; tinted or translucent
// vertices, the alpha-tested program and a transform that changes w keep the
// colour. A batch of tinted quads with a large white one among them draws
// that one apart, through the program without the colour, with the bytes of
// the batch drawn whole.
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
#include "engine/graphics/vertex_white_runs.h"
#include "tests/support/gl_pixel_fixture.h"

namespace {

constexpr int32_t kWhiteW = 64, kWhiteH = 40, kWhitePage = 16;

// A page of pseudo-random colours and alphas, some texels clear.
std::vector<uint8_t> WhiteTestPage(uint32_t seed) {
    return GlPixelFixture<>::RandomPage(kWhitePage, seed,
                                        [](uint8_t a, uint32_t state) { return (state >> 8) % 5 == 0 ? 0 : a; });
}

class WhiteVerticesPixelTest : public GlPixelFixture<> {
protected:
    WhiteVerticesPixelTest() : GlPixelFixture(kWhiteW, kWhiteH) {}

    void TearDown() override {
        if (GlReady()) {
            Graphics_State().builtinShaders.whiteWithoutColour = true;
            VertexBuilder_WhiteRunSettings() = VertexWhiteRunSettings();
            GR_RenderStates().Reset();
        }
        GlPixelFixture::TearDown();
    }

    // The page stretched by 2.5 at an odd place, so that texels land on pixel
    // edges and linear sampling mixes them.
    static void WhitePageQuad(GpuTexture* page, uint32_t colour) {
        const float x1 = 3.25f, y1 = 1.5f;
        TexturedRect(page, x1, y1, x1 + 2.5f * kWhitePage, y1 + 2.25f * kWhitePage, colour);
    }

    // The surface's bytes after a picture of translucent bars, the case's
    // states and the page drawn with `colour`.
    std::vector<uint8_t> DrawWhiteCase(int32_t surface, GpuTexture* page, uint32_t colour,
                                       const std::function<void()>& states) {
        EXPECT_TRUE(Surface_PushTarget(0, surface));
        RenderStateManager& rs = GR_RenderStates();
        rs.Reset();
        rs.SetRenderState(RS_ALPHABLENDENABLE, 1);
        GR_Draw_Clear(0x60203040u);
        for (int i = 0; i < 8; ++i) {
            const float x = static_cast<float>(i * 8);
            Rect(x, 0, x + 8, static_cast<float>(kWhiteH - 3 * i),
                 0x1F000000u * static_cast<uint32_t>(i + 1) + 0x00335577u * static_cast<uint32_t>(i + 1));
        }
        rs.SetSamplerState(0, SS_MAGFILTER, 0);
        rs.SetSamplerState(0, SS_MINFILTER, 0);
        states();
        WhitePageQuad(page, colour);
        VertexBuilder_Flush();
        EXPECT_TRUE(Surface_PopTarget());
        return ReadSurface(surface);
    }

    // One batch on one page over translucent bars: a tinted quad, a large white
    // quad, a translucent one, a small white one and a white one stretched by
    // 2.5 over the others, under normal blending.
    static std::vector<uint8_t> DrawMixedBatch(int32_t surface, GpuTexture* page) {
        EXPECT_TRUE(Surface_PushTarget(0, surface));
        RenderStateManager& rs = GR_RenderStates();
        rs.Reset();
        rs.SetRenderState(RS_ALPHABLENDENABLE, 1);
        GR_Draw_Clear(0x60203040u);
        for (int i = 0; i < 8; ++i) {
            const float x = static_cast<float>(i * 8);
            Rect(x, 0, x + 8, static_cast<float>(kWhiteH - 3 * i), 0x1F000000u * static_cast<uint32_t>(i + 1));
        }
        VertexBuilder_Flush();
        rs.SetSamplerState(0, SS_MAGFILTER, 0);
        rs.SetSamplerState(0, SS_MINFILTER, 0);
        TexturedRect(page, 1, 1, 30, 20, 0xFF80C0FFu);
        TexturedRect(page, 5.5f, 3.25f, 45.5f, 28.25f, 0xFFFFFFFFu);
        TexturedRect(page, 20, 10, 60, 38, 0x90FFFFFFu);
        TexturedRect(page, 50, 2, 58, 10, 0xFFFFFFFFu);
        TexturedRect(page, 3.25f, 1.5f, 3.25f + 2.5f * kWhitePage, 1.5f + 2.25f * kWhitePage, 0xFFFFFFFFu);
        VertexBuilder_Flush();
        EXPECT_TRUE(Surface_PopTarget());
        return ReadSurface(surface);
    }
};

TEST_F(WhiteVerticesPixelTest, WhiteVerticesSampleWithoutTheColourAndDrawTheSameBytes) {
    const std::vector<uint8_t> pixels = WhiteTestPage(5);
    GpuTexture* page = PageTexture(kWhitePage, pixels);
    ASSERT_NE(page, nullptr);
    RenderStateManager& rs = GR_RenderStates();
    auto none = [] {};
    // w = 1 + x / 4096 at every vertex: the colour is interpolated with a
    // perspective divide, which need not give exactly 1.
    float projection[16];
    GR_Matrix_Get(MATRIX_PROJECTION, projection);
    auto leansW = [] {
        float leaning[16];
        GR_Matrix_Get(MATRIX_PROJECTION, leaning);
        leaning[3] = 1.0f / 4096;
        GR_Matrix_Set(MATRIX_PROJECTION, leaning);
    };
    struct Case {
        const char* name;
        uint32_t colour;
        std::function<void()> states;
        bool white;  // takes the program without the colour
    };
    const Case cases[] = {
        {"normal blend", 0xFFFFFFFFu, none, true},
        {"additive", 0xFFFFFFFFu, [&rs] { rs.SetRenderState(RS_DESTBLEND, 2); }, true},
        {"blending off", 0xFFFFFFFFu, [&rs] { rs.SetRenderState(RS_ALPHABLENDENABLE, 0); }, true},
        {"linear sampling", 0xFFFFFFFFu,
         [&rs] {
             rs.SetSamplerState(0, SS_MAGFILTER, 1);
             rs.SetSamplerState(0, SS_MINFILTER, 1);
         },
         true},
        {"tinted", 0xFF80C0FFu, none, false},
        {"vertex alpha 254", 0xFEFFFFFFu, none, false},
        {"alpha test that rejects texels", 0xFFFFFFFFu,
         [&rs] {
             rs.SetRenderState(RS_ALPHATESTENABLE, 1);
             rs.SetRenderState(RS_ALPHAREF, 100);
         },
         false},
        {"a transform that changes w", 0xFFFFFFFFu, leansW, false},
    };
    const int32_t surface = Surface_Create(kWhiteW, kWhiteH, -1, 6);
    ASSERT_GE(surface, 0);
    GraphicsState::BuiltinShaders& programs = Graphics_State().builtinShaders;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        programs.whiteWithoutColour = false;
        const std::vector<uint8_t> withColour = DrawWhiteCase(surface, page, c.colour, c.states);
        programs.whiteWithoutColour = true;
        const uint64_t before = programs.whiteDraws;
        const std::vector<uint8_t> chosen = DrawWhiteCase(surface, page, c.colour, c.states);
        EXPECT_EQ(programs.whiteDraws > before, c.white) << "the program chosen";
        ASSERT_EQ(chosen.size(), withColour.size());
        size_t differing = 0;
        for (size_t i = 0; i < chosen.size(); ++i) differing += chosen[i] != withColour[i];
        EXPECT_EQ(differing, 0u) << "of " << chosen.size() << " bytes";
        GR_Matrix_Set(MATRIX_PROJECTION, projection);
    }
}

TEST_F(WhiteVerticesPixelTest, LargeWhiteQuadsOfATintedBatchDrawApartWithTheSameBytes) {
    GpuTexture* page = PageTexture(kWhitePage, WhiteTestPage(9));
    ASSERT_NE(page, nullptr);
    const int32_t surface = Surface_Create(kWhiteW, kWhiteH, -1, 6);
    ASSERT_GE(surface, 0);
    GraphicsState::BuiltinShaders& programs = Graphics_State().builtinShaders;
    VertexWhiteRunSettings& runs = VertexBuilder_WhiteRunSettings();
    // Between the small white quad's 64 square units and the others' 1,000.
    runs.minArea = 600;
    runs.split = false;
    uint64_t whiteBefore = programs.whiteDraws;
    const std::vector<uint8_t> whole = DrawMixedBatch(surface, page);
    EXPECT_EQ(programs.whiteDraws, whiteBefore);
    runs.split = true;
    whiteBefore = programs.whiteDraws;
    const std::vector<uint8_t> split = DrawMixedBatch(surface, page);
    // The large white quad, and the stretched one with the small one before
    // it: two draws of their own between tinted runs.
    EXPECT_EQ(programs.whiteDraws - whiteBefore, 2u);
    ASSERT_EQ(split.size(), whole.size());
    size_t differing = 0;
    for (size_t i = 0; i < split.size(); ++i) differing += split[i] != whole[i];
    EXPECT_EQ(differing, 0u) << "of " << split.size() << " bytes";
}

}  // namespace
