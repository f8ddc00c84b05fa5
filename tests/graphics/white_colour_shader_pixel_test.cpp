// A game shader whose vertex program hands the vertex colour on as it is:
// white vertices draw through its pixel program with the colour input as
// exactly white, on the OpenGL device (EGL surfaceless), with the bytes of
// the program as written; tinted vertices, and programs that write their
// colour otherwise, keep the colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "tests/support/gl_pixel_fixture.h"
#include "tests/support/shader_fixture.h"
#include "tools/shader_pack_gl.h"

namespace {

// Draws one picture twice for each vertex colour, with the white variant of a game shader switched
// off and then on, and compares the surfaces byte for byte. The shader is packed in a context of
// its own, loaded from a shader file built in memory and drawn by DrawCase. The switch and the
// count of white draws are shared in Graphics_State().builtinShaders, so TearDown puts the switch
// back on. A separate test checks the text rewriting without a device.
constexpr int32_t kSize = 48, kPage = 16;

// The tests below search this text for the exact statement "v_colour = in_Color;" and replace it,
// so its spelling and spacing must stay as they are.
const char* kVertex = R"(#version 330 core
layout(std140, row_major) uniform Matrices_b0 { mat4 qx_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Color;
in vec2 in_TexCoord;
out vec4 v_colour;
out vec2 v_texcoord;
void main() {
    gl_Position = vec4(in_Position, 1.0) * qx_Matrices[4];
    gl_Position.y = -gl_Position.y;
    v_colour = in_Color;
    v_texcoord = in_TexCoord;
}
)";

// Arithmetic before the product, as the glitch program's.
const char* kPixel = R"(#version 330 core
uniform sampler2D qx_BaseTexture_s0;
in vec4 v_colour;
in vec2 v_texcoord;
out vec4 colour;
void main() {
    vec4 t = texture(qx_BaseTexture_s0, v_texcoord);
    colour = vec4(t.rgb * 0.75 + 0.1, t.a) * v_colour;
}
)";

TEST(WhiteColourTextTest, OnlyAColourHandedOnAsItIsIsFolded) {
    const std::string folded = NativeShader_WhiteColourText(kVertex, kPixel);
    // The define comes after the declaration, so the input itself stays declared and the uses that
    // follow it read as vec4(1.0).
    EXPECT_NE(folded.find("in vec4 v_colour;\n#define v_colour vec4(1.0)\n"), std::string::npos) << folded;
    std::string scaled = kVertex;
    // 20 is the length of "v_colour = in_Color;", so the whole statement is swapped, semicolon
    // included.
    scaled.replace(scaled.find("v_colour = in_Color;"), 20, "v_colour = in_Color * 0.5;");
    std::string twice = kVertex;
    twice.replace(twice.find("v_colour = in_Color;"), 20, "v_colour = in_Color; v_colour.a = 1.0;");
    std::string constant = kVertex;
    constant.replace(constant.find("v_colour = in_Color;"), 20, "v_colour = vec4(1.0);");
    // A scaled colour, one written a second time and one that ignores in_Color are all refused,
    // for white vertices need not reach the pixel program as white, or the text does not show it.
    // An empty string means no variant.
    for (const std::string& vertex : {scaled, twice, constant})
        EXPECT_EQ(NativeShader_WhiteColourText(vertex, kPixel), "") << vertex;
    // A pixel program without a colour input has nothing to fold.
    EXPECT_EQ(NativeShader_WhiteColourText(kVertex, "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n"),
              "");
}

class WhiteColourShaderPixelTest : public GlPixelFixture<> {
protected:
    WhiteColourShaderPixelTest() : GlPixelFixture(kSize, kSize) {}
    void SetUp() override {
        {
            // The packer's context lives in this inner block, so it is gone before the base class
            // sets up the device. A skip here returns with the base class not yet set up, which is
            // why TearDown looks at m_system.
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
            Graphics_State().builtinShaders.whiteWithoutColour = true;
            // The shader is taken off the device before the tables that own it are freed.
            Shader_SetPending(nullptr);
            Shader_Apply();
            Shader_FreeAll();
            NativeShader_FreeAll();
        }
        GlPixelFixture::TearDown();
    }

    // The surface's bytes after translucent bars and the page stretched by
    // 2.5 at an odd place with `colour`, through the shader, normal blending.
    std::vector<uint8_t> DrawCase(int32_t surface, GpuTexture* page, CShader* shader, uint32_t colour) {
        EXPECT_TRUE(Surface_PushTarget(0, surface));
        RenderStateManager& rs = GR_RenderStates();
        rs.Reset();
        rs.SetRenderState(RS_ALPHABLENDENABLE, 1);
        GR_Draw_Clear(0x60203040u);
        for (int i = 0; i < 6; ++i) {
            const float x = static_cast<float>(i * 8);
            // Six bars of 8 fill the width of 48. Their alpha rises in steps of 0x24 up to 0xD8,
            // so the page blends over many different backgrounds.
            Rect(x, 0, x + 8, static_cast<float>(kSize - 5 * i), 0x24000000u * static_cast<uint32_t>(i + 1) + 0x00224466u);
        }
        // The bars go out before the shader is put on, so that they draw through the built-in
        // program.
        VertexBuilder_Flush();
        Shader_SetPending(shader);
        Shader_Apply();
        TexturedRect(page, 3.25f, 1.5f, 3.25f + 2.5f * kPage, 1.5f + 2.25f * kPage, colour);
        // Flushed while the shader is still on; the quad waits in the vertex builder until then.
        VertexBuilder_Flush();
        Shader_SetPending(nullptr);
        Shader_Apply();
        EXPECT_TRUE(Surface_PopTarget());
        return ReadSurface(surface);
    }

    shader_pack::PackResult m_packed;
    // Kept in the fixture so that the file's bytes outlive the shaders, which TearDown frees.
    std::vector<uint8_t> m_file;
};

TEST_F(WhiteColourShaderPixelTest, WhiteVerticesDrawWithTheColourFoldedAndTheSameBytes) {
    ASSERT_TRUE(m_packed.ok) << m_packed.log;
    m_file = ShaderFile({ShaderOf("sh_textured", m_packed.vertex, m_packed.pixel)});
    ASSERT_TRUE(ShaderFile_Load(m_file));
    CShader* shader = Shader_GetByIndex(0);
    // No error text means the packed program was accepted, so a later difference comes from
    // drawing and not from a fallback.
    ASSERT_EQ(shader->errorText, nullptr);
    const NativeShader* native = NativeShader_Get(shader->nativeIndex);
    ASSERT_NE(native, nullptr);
    ASSERT_TRUE(native->whitePixelShader) << "the white variant was made";

    GpuTexture* page = PageTexture(kPage, RandomPage(kPage, 11));
    ASSERT_NE(page, nullptr);
    const int32_t surface = Surface_Create(kSize, kSize, -1, 6);
    ASSERT_GE(surface, 0);
    GraphicsState::BuiltinShaders& programs = Graphics_State().builtinShaders;
    struct Case {
        const char* name;
        uint32_t colour;
        bool white;  // draws through the variant
    };
    // An alpha of 254 is one step from white in a single channel, which is enough to keep the
    // multiplying program.
    for (const Case& c : {Case{"white", 0xFFFFFFFFu, true}, Case{"tinted", 0xFF80C0FFu, false},
                          Case{"vertex alpha 254", 0xFEFFFFFFu, false}}) {
        SCOPED_TRACE(c.name);
        // The reference picture, drawn by the program as written with the variant switched off.
        programs.whiteWithoutColour = false;
        const std::vector<uint8_t> written = DrawCase(surface, page, shader, c.colour);
        programs.whiteWithoutColour = true;
        const uint64_t before = programs.whiteDraws;
        const std::vector<uint8_t> chosen = DrawCase(surface, page, shader, c.colour);
        // The count shows which program ran; equal bytes alone would also pass if the variant were
        // never chosen.
        EXPECT_EQ(programs.whiteDraws > before, c.white) << "the program chosen";
        ASSERT_EQ(chosen.size(), written.size());
        size_t differing = 0;
        for (size_t i = 0; i < chosen.size(); ++i) differing += chosen[i] != written[i];
        EXPECT_EQ(differing, 0u) << "of " << chosen.size() << " bytes";
    }
}

}  // namespace
