// A game shader packed by the packing tool's GL reflection, written into a
// data file's shader chunk, loaded by the engine and drawn on the OpenGL
// device (EGL surfaceless): its uniforms land where the program reads them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/error.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "tests/support/gl_pixel_fixture.h"
#include "tests/support/shader_fixture.h"
#include "tools/shader_pack_gl.h"

namespace {

const char* kVertex = R"(#version 330 core
layout(std140, row_major) uniform Transform_b0 { mat4 qx_Matrices[5]; vec2 shift; };
in vec3 in_Position;
in vec4 in_Color;
out vec4 v_colour;
void main() {
    gl_Position = vec4(in_Position.xy + shift, in_Position.z, 1.0) * qx_Matrices[4];
    v_colour = in_Color;
    gl_Position.y = -gl_Position.y;
}
)";

// std140 puts `strength` inside the register of `bias` (offset 12) and
// `tint` at 16; the packer must read that back from the compiler.
const char* kPixel = R"(#version 330 core
layout(std140, row_major) uniform Look_b1 { vec3 bias; float strength; vec4 tint; };
in vec4 v_colour;
out vec4 colour;
void main() { colour = vec4(tint.rgb * strength + bias, 1.0) + v_colour * 0.0; }
)";

class ShaderPixelTest : public GlPixelFixture<> {
protected:
    ShaderPixelTest() : GlPixelFixture(32, 32) {}
    void SetUp() override {
        {
            shader_pack::EglContextScope context;
            shader_pack::GlFunctions gl;
            if (!context.Ok() || !gl.Load()) GTEST_SKIP() << "no EGL surfaceless context for the packer";
            m_packed = shader_pack::Pack(gl, kVertex, kPixel);
        }
        GlPixelFixture::SetUp();
        if (!GlReady()) return;
        Shader_Install();
    }
    void TearDown() override {
        if (m_system) {
            Shader_FreeAll();
            NativeShader_FreeAll();
        }
        GlPixelFixture::TearDown();
    }

    shader_pack::PackResult m_packed;
    std::vector<uint8_t> m_file;
};

TEST_F(ShaderPixelTest, PackedShaderWithUniformsDrawsItsColour) {
    ASSERT_TRUE(m_packed.ok) << m_packed.log;
    // What the compiler reported for the pixel block.
    ASSERT_EQ(m_packed.pixel.buffers.size(), 1u);
    EXPECT_EQ(m_packed.pixel.buffers[0].name, "Look");
    EXPECT_EQ(m_packed.pixel.buffers[0].slot, 1u);
    EXPECT_EQ(m_packed.vertex.buffers[0].slot, 0u);
    ASSERT_EQ(m_packed.vertex.inputs.size(), 2u);
    EXPECT_EQ(m_packed.vertex.inputs[1].semantic, "COLOR");

    m_file = ShaderFile({ShaderOf("sh_tint", m_packed.vertex, m_packed.pixel)});
    ASSERT_TRUE(ShaderFile_Load(m_file));
    CShader* shader = Shader_GetByIndex(0);
    ASSERT_EQ(shader->errorText, nullptr);
    ASSERT_NE(shader->matricesHandle, -1);
    Shader_SetPending(shader);
    Shader_Apply();

    const int32_t strength = Shader_GetUniform(shader, "strength");
    const int32_t tint = Shader_GetUniform(shader, "tint");
    const int32_t bias = Shader_GetUniform(shader, "bias");
    const int32_t shift = Shader_GetUniform(shader, "shift");
    ASSERT_GE(strength, 0);
    ASSERT_GE(tint, 0);
    const double tintValues[4] = {1.0, 0.5, 0.0, 1.0};
    const double strengthValue[4] = {0.8, 0, 0, 0};
    const double biasValues[4] = {0.0, 0.0, 0.2, 0};
    const double shiftValues[4] = {8.0, 4.0, 0, 0};
    EXPECT_TRUE(Shader_SetUniformF(tint, 4, tintValues));
    EXPECT_TRUE(Shader_SetUniformF(strength, 1, strengthValue));
    EXPECT_TRUE(Shader_SetUniformF(bias, 3, biasValues));
    EXPECT_TRUE(Shader_SetUniformF(shift, 2, shiftValues));
    Rect(0, 0, 8, 8);  // drawn at (8, 4) - (16, 12) by the shift
    ExpectNear(Pixel(12, 8), 0xFF3366CC);  // (0.8, 0.4, 0.2)
    EXPECT_EQ(Pixel(4, 2), 0x00000000u);
    EXPECT_EQ(Pixel(16, 8), 0x00000000u);

    // Unbound: the built-in programs draw the vertex colour.
    Shader_SetPending(nullptr);
    Shader_Apply();
    Rect(20, 20, 24, 24);
    EXPECT_EQ(Pixel(21, 21), 0xFFFFFFFFu);
}

TEST_F(ShaderPixelTest, ProgramsThatDoNotCompileGiveTheCompilersText) {
    shader_pack::PackResult broken;
    {
        shader_pack::EglContextScope context;
        shader_pack::GlFunctions gl;
        ASSERT_TRUE(context.Ok() && gl.Load());
        broken = shader_pack::Pack(gl, kVertex, "#version 330 core\nvoid main() { undeclared = 1.0; }\n");
    }
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.failedStage, 1);
    EXPECT_FALSE(broken.log.empty());
    // The device of the test is still current and drawing after the packer ran.
    Rect(0, 0, 4, 4);
    EXPECT_EQ(Pixel(1, 1), 0xFFFFFFFFu);
}

}  // namespace
