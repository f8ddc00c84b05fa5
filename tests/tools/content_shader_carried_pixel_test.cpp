// The game's other pixel programs with blocks of floats (the two blur passes
// and the shadow pass), drawn through the OpenGL device with their block
// values carried by the vertex program and read from the block: the same
// bytes, over a stretched picture of random texels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/process_services.h"
#include "platform/gpu/gl/gl_objects.h"
#include "tests/platform/gpu_gl_fixture.h"

namespace {

std::string ContentShader(const char* file) {
    const std::string program = Runner_GetProgramPath();
    std::ifstream in(program.substr(0, program.rfind('/') + 1) + VANTOR_CONTENT_FROM_TESTS + "/shaders/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The colour and texture coordinate the game's vertex programs hand on, without the matrices.
constexpr char kVertexProgram[] = R"(#version 330 core
in vec3 in_Position;
in vec2 in_TexCoord;
out vec4 v_colour;
out vec2 v_texcoord;
void main() {
    v_colour = vec4(0.9, 1.0, 0.8, 0.75);
    v_texcoord = in_TexCoord;
    gl_Position = vec4(in_Position, 1.0);
    gl_Position.y = -gl_Position.y;
}
)";

class ContentShaderCarriedPixelTest : public GlDeviceTest {
protected:
    void TearDown() override {
        GlProgram_SetCarriedBlocks(true);
        GlDeviceTest::TearDown();
    }
};

TEST_F(ContentShaderCarriedPixelTest, TheBlurAndShadowPassesDrawTheSameBytes) {
    constexpr uint32_t kW = 320, kH = 180, kPictureW = 96, kPictureH = 54;
    struct Case {
        const char* file;
        std::vector<float> block;  // the block's floats in its std140 layout
    };
    const Case cases[] = {
        {"0_shd_0.fsh", {384.0f, 216.0f, 1.5f, 0.0f}},   // the horizontal blur: resolution, strength
        {"2_shd_2.fsh", {384.0f, 216.0f, 2.25f, 0.0f}},  // the vertical blur
        {"4_shd_4.fsh", {0.05f, 0.1f, 0.2f, 0.85f}},     // the shadow colour
    };
    const GlTarget target = MakeTarget(kW, kH);
    BindTarget(target, kW, kH);
    GpuRef<IGpuTexture2D> picture = NoiseTexture(kPictureW, kPictureH, 9);
    ASSERT_TRUE(picture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string pixelProgram = ContentShader(c.file);
        ASSERT_NE(pixelProgram.find("uniform"), std::string::npos) << "the game's program was not found";
        GpuBufferDesc bd;
        bd.byteWidth = 16;
        bd.bindFlags = GPU_BIND_CONSTANT_BUFFER;
        GpuRef<IGpuBuffer> block;
        ASSERT_EQ(GPU_OK, device->CreateBuffer(bd, nullptr, &block));
        context->UpdateSubresource(block.Get(), 0, nullptr, c.block.data(), 0, 0);
        std::vector<uint8_t> images[2];
        for (int carried = 0; carried < 2; ++carried) {
            GlProgram_SetCarriedBlocks(carried == 1);
            GpuRef<IGpuVertexShader> vs;
            GpuRef<IGpuPixelShader> ps;
            GpuRef<IGpuInputLayout> layout;
            UseProgram(kVertexProgram, pixelProgram.c_str(), "TEXCOORD", GpuFormat::R32G32_Float, &vs, &ps, &layout);
            IGpuBuffer* blocks[] = {block.Get()};
            context->PSSetConstantBuffers(0, 1, blocks);
            const uint64_t before = GlProgram_CarriedDraws();
            Clear(target, 0.1f, 0.2f, 0.3f, 1.0f);
            DrawTexturedQuad(picture.Get(), 0, Point(), {-0.05f, 0.02f, 1.03f, 0.97f});
            images[carried] = ReadBack(target.texture.Get());
            EXPECT_EQ(GlProgram_CarriedDraws() > before, carried == 1);
        }
        ASSERT_EQ(images[0].size(), images[1].size());
        size_t differing = 0;
        for (size_t i = 0; i < images[0].size(); ++i) differing += images[0][i] != images[1][i];
        EXPECT_EQ(differing, 0u) << "of " << images[0].size() << " bytes";
    }
}

}  // namespace
