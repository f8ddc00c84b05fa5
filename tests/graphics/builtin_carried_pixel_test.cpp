// The built-in programs' pixel block (the fog's switch and colour, the alpha
// test's switch and reference) carried by the vertex program on the OpenGL
// device: fogged and alpha-tested sprites and shapes draw the bytes of the
// program that reads its block.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/texture.h"
#include "platform/gpu/gl/gl_objects.h"
#include "tests/support/gl_pixel_fixture.h"

namespace {

// One picture of bars, a tinted page and a shape is drawn under fog, under an alpha test and under
// both, with the carried blocks switched off and then on, and the bytes must agree. A draw counter
// proves that the second picture really took the carried path. A further picture without those
// states proves that they have a visible effect, as two programs that both ignored them would
// agree as well.
constexpr int32_t kCarriedW = 48, kCarriedH = 32, kCarriedPage = 16;

class BuiltinCarriedPixelTest : public GlPixelFixture<> {
protected:
    BuiltinCarriedPixelTest() : GlPixelFixture(kCarriedW, kCarriedH) {}

    void TearDown() override {
        // The switch is global to the program objects and is restored whether or not a device came
        // up, so a test that stopped while it was off does not affect the next.
        GlProgram_SetCarriedBlocks(true);
        if (GlReady()) GR_RenderStates().Reset();
        GlPixelFixture::TearDown();
    }

    // The surface's bytes after translucent bars, the case's states and a
    // stretched page of random texels and alphas, tinted, beside a shape.
    std::vector<uint8_t> DrawCase(int32_t surface, GpuTexture* page, const std::function<void()>& states) {
        EXPECT_TRUE(Surface_PushTarget(0, surface));
        RenderStateManager& rs = GR_RenderStates();
        rs.Reset();
        rs.SetRenderState(RS_ALPHABLENDENABLE, 1);
        GR_Draw_Clear(0x60203040u);
        // The bars' alpha climbs from 0 to 0xC8 in steps of 0x28, which leaves different target
        // values under the page.
        for (int i = 0; i < 6; ++i) {
            const float x = static_cast<float>(i * 8);
            Rect(x, 0, x + 8, static_cast<float>(kCarriedH - 2 * i), 0x28000000u * static_cast<uint32_t>(i) + 0x00335577u);
        }
        rs.SetSamplerState(0, SS_MAGFILTER, 0);
        rs.SetSamplerState(0, SS_MINFILTER, 0);
        // Set after the bars, so fog and the alpha test apply only to the page and the shape.
        states();
        // The page is stretched by 2.5 across and 1.75 down, to (43, 29), so texels cover uneven
        // numbers of pixels.
        TexturedRect(page, 3, 1, 3 + 2.5f * kCarriedPage, 1 + 1.75f * kCarriedPage, 0xE0C0F0FFu);
        // Alpha 0xA0 is 160, above the reference of 90, so the shape survives the alpha test, and
        // it overlaps the page's lower right corner.
        Rect(30, 20, 46, 31, 0xA010E0A0u);
        VertexBuilder_Flush();
        EXPECT_TRUE(Surface_PopTarget());
        return ReadSurface(surface);
    }
};

TEST_F(BuiltinCarriedPixelTest, FoggedAndAlphaTestedDrawsGiveTheBytesOfTheBlocksRead) {
    GpuTexture* page = PageTexture(kCarriedPage, RandomPage(kCarriedPage, 21));
    ASSERT_NE(page, nullptr);
    RenderStateManager& rs = GR_RenderStates();
    auto fog = [&rs] {
        rs.SetRenderState(RS_FOGENABLE, 1);
        rs.SetRenderState(RS_FOGCOLOR, 0xFF3080C0u);
        // States are 32-bit words, so the distances go in as float bits. The range from -7 to 5
        // puts a distance of 0 seven twelfths of the way in, neither free of fog nor wholly
        // fogged.
        rs.SetRenderState(RS_FOGSTART, RS_FloatBits(-7.0f));
        rs.SetRenderState(RS_FOGEND, RS_FloatBits(5.0f));
    };
    auto alphaTest = [&rs] {
        rs.SetRenderState(RS_ALPHATESTENABLE, 1);
        rs.SetRenderState(RS_ALPHAREF, 90);
    };
    struct Case {
        const char* name;
        std::function<void()> states;
    };
    const Case cases[] = {
        {"fog", fog},
        {"alpha test of reference 90", alphaTest},
        {"both", [&] { fog(), alphaTest(); }},
    };
    const int32_t surface = Surface_Create(kCarriedW, kCarriedH, -1, 6);
    ASSERT_GE(surface, 0);
    // The same picture with neither fog nor alpha test, compared with each case at the end of the
    // loop.
    const std::vector<uint8_t> plain = DrawCase(surface, page, [] {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlProgram_SetCarriedBlocks(false);
        const std::vector<uint8_t> read = DrawCase(surface, page, c.states);
        GlProgram_SetCarriedBlocks(true);
        // Taken after the picture with the blocks read, so a rise can only come from the carried
        // one.
        const uint64_t before = GlProgram_CarriedDraws();
        const std::vector<uint8_t> carried = DrawCase(surface, page, c.states);
        EXPECT_GT(GlProgram_CarriedDraws(), before) << "the block carried";
        ASSERT_EQ(read.size(), carried.size());
        size_t differing = 0;
        for (size_t i = 0; i < read.size(); ++i) differing += read[i] != carried[i];
        EXPECT_EQ(differing, 0u) << "of " << read.size() << " bytes";
        // Without this, a state that reached neither program would pass the byte comparison
        // unnoticed.
        EXPECT_NE(carried, plain) << "the states change the picture";
    }
}

}  // namespace
