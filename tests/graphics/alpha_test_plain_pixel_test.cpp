// Alpha-tested draws through the plain program on the OpenGL device (EGL
// surfaceless, llvmpipe when headless): where the test can reject only clear
// pixels that change nothing (opaque vertices, a point-sampled page with no
// alpha between 0 and the reference, blending that ignores a clear source, no
// depth writes or stencil), the bytes are exactly the full program's; where
// any of that fails the full program draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/texture_table.h"
#include "tests/support/gl_pixel_fixture.h"

namespace {

// Each case draws one picture twice, first with the plain program forbidden and then with it
// allowed, and compares the surface bytes and the counter of plain draws. The choice between
// programs hangs on a switch in the shared graphics state, which the tests flip and the teardown
// turns back on. DrawCase sets up the whole picture itself, so two calls with the same case differ
// only by that switch. A second test follows the number the choice rests on, the page's lowest
// alpha above 0, through an upload, a later write and a render target.
constexpr int32_t kPlainW = 48, kPlainH = 32, kPageSize = 16;

// A page of pseudo-random colours whose alphas are drawn from `alphas`.
std::vector<uint8_t> PlainTestPage(const std::vector<uint8_t>& alphas, uint32_t seed) {
    // The alpha is picked by bits above the low eight of the generator's state, so `alphas` must
    // not be empty. A repeated entry weighs more: in {0, 0, 3, 90, 200, 255, 255} the value 0
    // fills two of seven places.
    return GlPixelFixture<>::RandomPage(kPageSize, seed,
                                        [&alphas](uint8_t, uint32_t state) { return alphas[(state >> 8) % alphas.size()]; });
}

class AlphaTestPlainPixelTest : public GlPixelFixture<> {
protected:
    AlphaTestPlainPixelTest() : GlPixelFixture(kPlainW, kPlainH) {}

    void TearDown() override {
        // The switch and the render states outlive a test, so both go back here even when an
        // assertion ended the body early; without a device there is nothing to put back.
        if (GlReady()) {
            Graphics_State().builtinShaders.plainUnderAlphaTest = true;
            GR_RenderStates().Reset();
        }
        GlPixelFixture::TearDown();
    }

    static GpuTexture* Page(const std::vector<uint8_t>& pixels) { return PageTexture(kPageSize, pixels); }

    // The page twice its size at an odd place, so texels of every alpha land.
    static void PageQuad(GpuTexture* page, uint32_t colour) {
        // The quad spans 3 to 35 across and 1 to 33 down, so each texel covers two by two pixels
        // and the last row falls below the 32-row surface.
        const float x1 = 3, y1 = 1;
        TexturedRect(page, x1, y1, x1 + 2 * kPageSize, y1 + 2 * kPageSize, colour);
    }

    // The surface's bytes after a picture, the case's states with an alpha
    // test of reference 2 and point sampling, and the case's draw.
    std::vector<uint8_t> DrawCase(int32_t surface, const std::function<void()>& states,
                                  const std::function<void()>& draw) {
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the bytes.
        EXPECT_TRUE(Surface_PushTarget(0, surface));
        RenderStateManager& rs = GR_RenderStates();
        rs.Reset();
        rs.SetRenderState(RS_ALPHABLENDENABLE, 1);
        // The clear and the six bars give the target varied colours and alphas, so a source pixel
        // that should leave it alone but does not shows up in the bytes. They are drawn before the
        // alpha test is switched on, and so must not raise the counter of plain draws: the cases
        // that expect the full program would fail.
        GR_Draw_Clear(0x60203040u);
        for (int i = 0; i < 6; ++i) {
            const float x = static_cast<float>(i * 8);
            Rect(x, 0, x + 8, static_cast<float>(kPlainH - 2 * i), 0x28000000u * static_cast<uint32_t>(i) + 0x00335577u * static_cast<uint32_t>(i + 1));
        }
        rs.SetRenderState(RS_ALPHATESTENABLE, 1);
        rs.SetRenderState(RS_ALPHAREF, 2);
        rs.SetSamplerState(0, SS_MAGFILTER, 0);
        rs.SetSamplerState(0, SS_MINFILTER, 0);
        // Runs after the defaults above, so a case can override any of them, such as the
        // reference, the filter or the blending.
        states();
        draw();
        // Vertices still waiting in the batch must be drawn while the surface is the target;
        // popping it first would leave them out of the bytes read back.
        VertexBuilder_Flush();
        EXPECT_TRUE(Surface_PopTarget());
        return ReadSurface(surface);
    }
};

TEST_F(AlphaTestPlainPixelTest, ThePlainProgramDrawsOnlyWhereTheAlphaTestChangesNothing) {
    // Page "clean": no alpha in (0, 2]; page "faint": alphas 1 and 2 as well.
    GpuTexture* clean = Page(PlainTestPage({0, 0, 3, 90, 200, 255, 255}, 5));
    // With reference 2 the alphas 1 and 2 are texels the test rejects although they would tint the
    // target a little, so dropping the test would change the picture.
    GpuTexture* faint = Page(PlainTestPage({0, 1, 2, 3, 90, 255}, 9));
    ASSERT_NE(clean, nullptr);
    ASSERT_NE(faint, nullptr);
    RenderStateManager& rs = GR_RenderStates();
    auto none = [] {};
    struct Case {
        const char* name;
        std::function<void()> states;
        std::function<void()> draw;
        // Whether the plain program is expected to be chosen; the bytes have to match in either
        // case.
        bool plain;
    };
    // The blend cases turn on what a pixel of alpha 0 does when it is not rejected. Its colour
    // times its alpha adds nothing, even additively, but its colour times one does. Its alpha
    // times one is still 0, while a target alpha times zero is wiped, and with blending off the
    // pixel overwrites the target. Linear sampling can mix alphas 0 and 3 into 1 or 2. Reference 3
    // reaches the clean page's lowest alpha, just as alpha 0x60 meets reference 96.
    const Case cases[] = {
        {"clean page, normal blend", none, [clean] { PageQuad(clean, 0xFFFFFFFFu); }, true},
        {"clean page, tinted", none, [clean] { PageQuad(clean, 0xFF80C0FFu); }, true},
        {"clean page, additive", [&rs] { rs.SetRenderState(RS_DESTBLEND, 2); },
         [clean] { PageQuad(clean, 0xFFFFFFFFu); }, true},
        {"clean page, source times one", [&rs] { rs.SetRenderState(RS_SRCBLEND, 2); },
         [clean] { PageQuad(clean, 0xFFFFFFFFu); }, false},
        {"clean page, source alpha times one", [&rs] { rs.SetRenderState(RS_SRCBLENDALPHA, 2); },
         [clean] { PageQuad(clean, 0xFFFFFFFFu); }, true},
        {"clean page, target alpha times zero", [&rs] { rs.SetRenderState(RS_DESTBLENDALPHA, 1); },
         [clean] { PageQuad(clean, 0xFFFFFFFFu); }, false},
        {"clean page, blending off", [&rs] { rs.SetRenderState(RS_ALPHABLENDENABLE, 0); },
         [clean] { PageQuad(clean, 0xFFFFFFFFu); }, false},
        {"clean page, linear sampling", [&rs] { rs.SetSamplerState(0, SS_MAGFILTER, 1); },
         [clean] { PageQuad(clean, 0xFFFFFFFFu); }, false},
        {"clean page, depth written",
         [&rs] {
             // A clear pixel that is not rejected would still write its depth, even though its
             // colour leaves the target as it was.
             rs.SetRenderState(RS_ZTESTENABLE, 1);
             rs.SetRenderState(RS_ZWRITEENABLE, 1);
             rs.SetRenderState(RS_ZFUNC, 8);
         },
         [clean] { PageQuad(clean, 0xFFFFFFFFu); }, false},
        {"clean page, reference 3", [&rs] { rs.SetRenderState(RS_ALPHAREF, 3); },
         [clean] { PageQuad(clean, 0xFFFFFFFFu); }, false},
        {"clean page, vertex alpha 254", none, [clean] { PageQuad(clean, 0xFEFFFFFFu); }, false},
        {"faint page", none, [faint] { PageQuad(faint, 0xFFFFFFFFu); }, false},
        {"opaque shape", none, [] { Rect(5, 5, 30, 20, 0xFF10E0A0u); }, true},
        {"faint shape", none, [] { Rect(5, 5, 30, 20, 0x0210E0A0u); }, false},
        {"translucent shape of one alpha", none, [] { Rect(5, 5, 30, 20, 0x6010E0A0u); }, true},
        {"shape of alpha 3 over reference 2", none, [] { Rect(5, 5, 30, 20, 0x0310E0A0u); }, true},
        {"translucent shape, reference 96", [&rs] { rs.SetRenderState(RS_ALPHAREF, 0x60); },
         [] { Rect(5, 5, 30, 20, 0x6010E0A0u); }, false},
        {"shape of two alphas, one at the reference", none,
         [] {
             // Written by hand because Rect takes a single colour. The triangles a-b-c and c-d-a
             // share the diagonal; only b has alpha 2, so across the first one the alpha falls
             // from 0x60 towards the reference, and one such corner is enough to need the full
             // program.
             auto* v = VertexBuilder_AllocAs<VertexColoured>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_COLOUR, 6);
             const VertexColoured a{5, 5, 0, 0x6010E0A0u}, b{30, 5, 0, 0x0210E0A0u};
             const VertexColoured c{30, 20, 0, 0x6010E0A0u}, d{5, 20, 0, 0x6010E0A0u};
             v[0] = a, v[1] = b, v[2] = c, v[3] = c, v[4] = d, v[5] = a;
         },
         false},
        {"translucent shapes of one alpha over a shape drawn first", none,
         [] {
             // The shapes overlap from (5, 5) to (30, 12) and differ in colour but not in alpha,
             // which is what matters for the choice.
             Rect(2, 2, 40, 12, 0x6010E0A0u);
             Rect(5, 5, 30, 20, 0x6080A0C0u);
         },
         true},
    };
    const int32_t surface = Surface_Create(kPlainW, kPlainH, -1, 6);
    ASSERT_GE(surface, 0);
    GraphicsState::BuiltinShaders& programs = Graphics_State().builtinShaders;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The full program's picture comes first as the yardstick. Both pictures go to the same
        // surface, which DrawCase clears before drawing.
        programs.plainUnderAlphaTest = false;
        const std::vector<uint8_t> full = DrawCase(surface, c.states, c.draw);
        programs.plainUnderAlphaTest = true;
        // Read between the two pictures, so only the second one can raise it.
        const uint64_t before = programs.plainUnderAlphaTestDraws;
        const std::vector<uint8_t> chosen = DrawCase(surface, c.states, c.draw);
        EXPECT_EQ(programs.plainUnderAlphaTestDraws > before, c.plain) << "the program chosen";
        // Fatal, since the loop below indexes both vectors by one length.
        ASSERT_EQ(chosen.size(), full.size());
        size_t differing = 0;
        for (size_t i = 0; i < chosen.size(); ++i) differing += chosen[i] != full[i];
        EXPECT_EQ(differing, 0u) << "of " << chosen.size() << " bytes";
    }
}

// The page's lowest alpha above 0 is known from its upload, and forgotten
// once its pixels are written again.
TEST_F(AlphaTestPlainPixelTest, APageKnowsItsLowestAlphaUntilItIsWrittenAgain) {
    GpuTexture* clean = Page(PlainTestPage({0, 3, 255}, 5));
    GpuTexture* opaque = Page(PlainTestPage({255}, 7));
    ASSERT_NE(clean, nullptr);
    ASSERT_NE(opaque, nullptr);
    // The lowest alpha is read only after the texture has been ensured, as it is learned at the
    // upload.
    GR_Gpu_EnsureTexture(clean, true, 0);
    GR_Gpu_EnsureTexture(opaque, true, 0);
    // The page also holds texels of alpha 0, which are passed over: the lowest of {0, 3, 255}
    // counts as 3.
    EXPECT_EQ(clean->lowestAlpha, 3);
    EXPECT_EQ(opaque->lowestAlpha, 255);
    const uint32_t pixel = 0xFFFFFFFFu;
    // The pixel written is itself opaque, yet the page's value drops from 255 to 1. That is the
    // lowest alpha above 0, so a reference of 1 or more now falls in the range that calls for the
    // full program.
    GR_Texture_WritePixels(&pixel, opaque, 0, 0, 1, 1);
    EXPECT_EQ(opaque->lowestAlpha, 1) << "written after the upload: unknown";
    const int32_t surface = Surface_Create(8, 8, -1, 6);
    ASSERT_GE(surface, 0);
    GpuTexture* target = GR_Texture_GetGpu(Surface_GetTexture(surface));
    ASSERT_NE(target, nullptr);
    // Draws can change a target's pixels without an upload, so no alpha known from one would hold.
    GR_Gpu_EnsureTexture(target, true, -1);
    EXPECT_EQ(target->lowestAlpha, 1) << "a render target: unknown";
}

}  // namespace
