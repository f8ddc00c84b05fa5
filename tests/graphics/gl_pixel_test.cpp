// The built-in shaders and the batch on the OpenGL device (EGL surfaceless,
// llvmpipe when headless): exact pixels of coloured quads, blending, the
// alpha test, fog and the fixed-function lights.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/graphics/texture.h"
#include "engine/graphics/state_cache.h"
#include "tests/support/gl_pixel_fixture.h"

namespace {

class GlPixelTest : public GlPixelFixture<> {
protected:
    void SetUp() override {
        GlPixelFixture::SetUp();
        if (!GlReady()) return;
        ASSERT_NE(GR_Gpu_Device(), nullptr);
    }

    static int Channel(uint32_t rgba, int i) { return static_cast<int>((rgba >> (8 * i)) & 0xFF); }
};

TEST_F(GlPixelTest, AQuadFillsExactlyItsPixelsTopLeftFirst) {
    Rect(8, 8, 24, 16, 0xFF0000FF);
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{8, 8, true}, {23, 15, true}, {16, 12, true}, {24, 8, false}, {7, 8, false}, {8, 16, false}, {8, 7, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Pixel(c.x, c.y), c.inside ? 0xFF0000FFu : 0x00000000u) << c.x << "," << c.y;
    }
}

TEST_F(GlPixelTest, BlendModesCombineWithWhatIsThere) {
    struct Case {
        int mode;
        uint32_t expected;  // over opaque blue (0, 0, 255, 255), red at alpha 0x80
    } cases[] = {
        {0, 0xFF7F0080},  // normal: rgb = src * a + dst * (1 - a); alpha = a*a + 1*(1-a)
        {1, 0xFFFF0080},  // add: rgb = src * a + dst
        {3, 0xFFFF0000},  // subtract: rgb = 0 * src + dst * (1 - src): red removed, blue kept
    };
    int x = 0;
    for (const Case& c : cases) {
        GR_SetBlendMode(0);
        Rect(static_cast<float>(x), 0, static_cast<float>(x + 4), 4, 0xFFFF0000);
        GR_SetBlendMode(c.mode);
        Rect(static_cast<float>(x), 0, static_cast<float>(x + 4), 4, 0x800000FF);
        const uint32_t got = Pixel(x + 1, 1);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Channel(got, i), Channel(c.expected, i), 1) << "mode " << c.mode << " channel " << i;
        x += 8;
    }
}

TEST_F(GlPixelTest, TheAlphaTestDiscardsPixelsNotAboveTheReference) {
    GR_RenderStates().SetRenderState(RS_ALPHATESTENABLE, 1);
    GR_RenderStates().SetRenderState(RS_ALPHAREF, 128);
    GR_RenderStates().SetRenderState(RS_ALPHABLENDENABLE, 0);
    Rect(0, 0, 4, 4, 0x800000FF);   // alpha 128: discarded
    Rect(8, 0, 12, 4, 0x8100FF00);  // alpha 129: kept
    EXPECT_EQ(Pixel(1, 1), 0x00000000u);
    EXPECT_EQ(Pixel(9, 1), 0x8100FF00u);
}

TEST_F(GlPixelTest, FogBlendsTowardsTheFogColourByViewDepth) {
    // The 2D camera sits at z = -16000, so view depth = z + 16000.
    GR_RenderStates().SetRenderState(RS_FOGENABLE, 1);
    GR_RenderStates().SetRenderState(RS_FOGCOLOR, 0xFF0000);  // blue
    GR_RenderStates().SetRenderState(RS_FOGSTART, RS_FloatBits(16000.0f));
    GR_RenderStates().SetRenderState(RS_FOGEND, RS_FloatBits(16100.0f));
    GR_RenderStates().SetRenderState(RS_ALPHABLENDENABLE, 0);
    struct Case {
        float z;
        uint32_t expected;
    } cases[] = {{-50.0f, 0xFF0000FF}, {50.0f, 0xFF7F0080}, {200.0f, 0xFFFF0000}};
    int x = 0;
    for (const Case& c : cases) {
        Rect(static_cast<float>(x), 0, static_cast<float>(x + 4), 4, 0xFF0000FF, c.z);
        ExpectNear(Pixel(x + 1, 1), c.expected, "fog");
        x += 8;
    }
}

TEST_F(GlPixelTest, DirectionalAndPointLightsLightThe3DFormat) {
    // The 3D format's pixel shader samples stage 0: bind a white texture there
    // (the texture layer's stand-in for "no texture").
    const uint32_t white = 0xFFFFFFFFu;
    GpuTexture2DDesc desc;
    desc.width = desc.height = 1;
    desc.format = GpuFormat::R8G8B8A8_Unorm;
    desc.bindFlags = GPU_BIND_SHADER_RESOURCE;
    GpuSubresourceData initial;
    initial.data = &white;
    initial.rowPitch = 4;
    GpuRef<IGpuTexture2D> texture;
    GpuRef<IGpuShaderResourceView> view;
    ASSERT_TRUE(Gpu_Succeeded(GR_Gpu_Device()->CreateTexture2D(desc, &initial, &texture)));
    ASSERT_TRUE(Gpu_Succeeded(GR_Gpu_Device()->CreateShaderResourceView(texture.Get(), nullptr, &view)));
    IGpuShaderResourceView* raw = view.Get();
    GR_Gpu_Context()->PSSetShaderResources(0, 1, &raw);
    GR_SetLighting(true);
    GR_RenderStates().SetRenderState(RS_ALPHABLENDENABLE, 0);
    GR_Light_SetAmbient(0x000020);  // a little red
    GR_Light_DefineDirection(0, 0, 0, 1, 0x008000);  // half green, shining along +z
    GR_Light_Enable(0, true);
    GR_Light_DefinePoint(1, 40, 2, 0, 5, 0x0000FF);  // red point light, range 5 around (40, 2)
    GR_Light_Enable(1, true);
    auto quad = [](float x1, float x2) {
        auto* v = VertexBuilder_AllocAs<Vertex3D>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_3D, 6);
        const float xs[6] = {x1, x2, x2, x2, x1, x1}, ys[6] = {0, 0, 4, 4, 4, 0};
        for (int i = 0; i < 6; ++i) v[i] = {xs[i], ys[i], 0, 0, 0, -1, 0xFFFFFFFFu, 0, 0};
    };
    quad(0, 4);    // facing the directional light only
    quad(36, 44);  // inside the point light's range too, lit from in front of... its own plane
    // Normal (0, 0, -1) against direction (0, 0, 1): full directional light.
    ExpectNear(Pixel(1, 1), 0xFF008020, "directional + ambient");
    // The point light sits in the quad's plane: dot(-N, P - L) = 0 adds nothing.
    ExpectNear(Pixel(40, 1), 0xFF008020, "point light in plane");
    GR_SetLighting(false);
    quad(8, 12);
    ExpectNear(Pixel(9, 1), 0xFFFFFFFF, "lighting off");
}

}  // namespace
