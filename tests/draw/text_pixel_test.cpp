// Text on the OpenGL device (EGL surfaceless, llvmpipe when headless), read
// back: a FreeType glyph lands on the screen exactly as FreeType rasterises
// it, and a distance-field font is drawn through the "__zm_sdf_shader" shader
// of the data file, with linear filtering, and back to the built-in shaders
// afterwards.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

#include "engine/core/error.h"
#include "engine/draw/draw_state.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "tests/support/font_fixture.h"
#include "tests/support/gl_pixel_fixture.h"
#include "tests/support/shader_fixture.h"
#include "tools/shader_pack_gl.h"

using namespace font_fixture;

namespace {

constexpr int kSize = 64;
constexpr const char* kDejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The position is a row vector multiplied from the left, and y is negated after the transform. The
// colour is passed on, but the pixel shader multiplies it by zero, so white text drawn through
// this pair still comes out green.
const char* kSdfVertex = R"(#version 330 core
layout(std140, row_major) uniform Transform_b0 { mat4 qx_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Color;
in vec2 in_TexCoord;
out vec4 v_colour;
out vec2 v_uv;
void main() {
    gl_Position = vec4(in_Position, 1.0) * qx_Matrices[4];
    v_colour = in_Color;
    v_uv = in_TexCoord;
    gl_Position.y = -gl_Position.y;
}
)";

// Inside the outline (distance value at least one half) is opaque green.
const char* kSdfPixel = R"(#version 330 core
uniform sampler2D qx_BaseTexture_s0;
in vec4 v_colour;
in vec2 v_uv;
out vec4 colour;
void main() {
    float d = texture(qx_BaseTexture_s0, v_uv).a;
    colour = vec4(0.0, 1.0, 0.0, d >= 0.5 ? 1.0 : 0.0) + v_colour * 0.0;
}
)";

class TextPixelTest : public GlPixelFixture<ValueTest> {
protected:
    TextPixelTest() : GlPixelFixture(kSize, kSize) {}
    void SetUp() override {
        GlPixelFixture::SetUp();
        // Without a GL device nothing below is installed and m_surface stays -1.
        if (!GlReady()) return;
        Shader_Install();
        Font_Install();
        FreeType_Init();
        FreeType_SetAntiAlias(true);
        m_surface = Surface_Create(kSize, kSize, -1, 6);
        ASSERT_GE(m_surface, 0);
    }
    // This fixture's own state, fonts and shaders are released first and the base is torn down
    // last. The m_system check skips that release when there is no system to clean up.
    void TearDown() override {
        if (m_system) {
            Draw_ResetState();
            GR_Draw_ResetState();
            Font_Shutdown();
            Font_FindSDFShader();
            Shader_FreeAll();
            NativeShader_FreeAll();
            Run_SetNewRoom(ROOM_CHANGE_NONE);
        }
        GlPixelFixture::TearDown();
    }

    // Draws `text` in white at (x, y) into the cleared surface and reads it back.
    std::vector<uint8_t> DrawAndRead(const char* text, float x, float y) {
        // The target is pushed and popped around the drawing, and the pixels are read only after
        // the pop. White text on an opaque black clear makes each colour channel equal to the
        // glyph's coverage, which the tests compare directly.
        EXPECT_TRUE(Surface_PushTarget(0, m_surface));
        GR_Gpu_Clear(0xFF000000u, 1.0f, 0, 3);
        GR_SetBlendMode(0);
        GR_Draw_SetColour(0xFFFFFF);
        GR_Draw_SetAlpha(1.0f);
        Text_Draw(x, y, text, -1, -1);
        EXPECT_TRUE(Surface_PopTarget());
        return ReadSurface(m_surface);
    }
    // Rows are kSize pixels of four bytes, top row first: (2, 2) is byte (2 * 64 + 2) * 4 = 520.
    // There is no range check, and the pointer is valid only while the caller's vector lives.
    static const uint8_t* At(const std::vector<uint8_t>& pixels, int x, int y) {
        return &pixels[(size_t(y) * kSize + x) * 4];
    }

    int32_t m_surface = -1;
    // As a member, the file image outlives the test body and still exists when TearDown frees the
    // shaders.
    std::vector<uint8_t> m_shaderFile;
};

TEST_F(TextPixelTest, FreeTypeGlyphIsDrawnAsFreeTypeRasterisesIt) {
    const int32_t id = Font_AddFreeType(kDejaVu, 20, false, false, 32, 127);
    ASSERT_GE(id, 0);
    Text_SetFont(id);
    const std::vector<uint8_t> screen = DrawAndRead("R", 10, 8);
    ASSERT_EQ(screen.size(), size_t(kSize * kSize * 4));

    // The reference: FreeType's own image of the glyph at the same size.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Face(library, kDejaVuPath, 0, &face), 0);
    // FreeType takes the size in 1/64 points, so 20 * 64 is 20 points; at 96 dpi that is 20 * 96 /
    // 72, about 26.7 pixels per em.
    ASSERT_EQ(FT_Set_Char_Size(face, 0, 20 * 64, 96, 96), 0);
    ASSERT_EQ(FT_Load_Char(face, 'R', FT_LOAD_RENDER), 0);
    // The bitmap belongs to the face's glyph slot, so the face must stay open until the comparison
    // is done.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // These metrics are in 1/64 pixel, and adding 63 before the shift rounds up: 65 becomes 2, 64
    // becomes 1. The maximum keeps a glyph taller than the ascender from starting above the line.
    const int top = std::max(0, int((face->size->metrics.ascender - face->glyph->metrics.horiBearingY + 63) >> 6));
    const int left = int((face->glyph->metrics.horiBearingX + 63) >> 6);
    int wrong = 0, inked = 0;
    for (int r = 0; r < int(bitmap.rows); ++r) {
        for (int c = 0; c < int(bitmap.width); ++c) {
            const int want = bitmap.buffer[r * bitmap.pitch + c];
            const uint8_t* got = At(screen, 10 + left + c, 8 + top + r);
            inked += want > 128;
            for (int k = 0; k < 3; ++k) {
                // A difference of one level is allowed for blending. The counter rises only on a
                // mismatch, so at most three are reported in full.
                if (std::abs(int(got[k]) - want) > 1 && wrong++ < 3) {
                    ADD_FAILURE() << "pixel " << c << "," << r << " channel " << k << " got " << int(got[k]) << " want " << want;
                }
            }
        }
    }
    // Guards against a match of two nearly blank images.
    EXPECT_GT(inked, 20);
    EXPECT_EQ(At(screen, 2, 2)[0], 0) << "nothing drawn outside the glyph";
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST_F(TextPixelTest, DistanceFieldFontIsDrawnThroughTheDataFilesShader) {
    shader_pack::PackResult packed;
    {
        // The packer's context lives only in this block, so it is gone before the engine loads the
        // packed shader.
        shader_pack::EglContextScope context;
        shader_pack::GlFunctions gl;
        if (!context.Ok() || !gl.Load()) GTEST_SKIP() << "no EGL surfaceless context for the packer";
        packed = shader_pack::Pack(gl, kSdfVertex, kSdfPixel);
    }
    ASSERT_TRUE(packed.ok) << packed.log;
    m_shaderFile = ShaderFile({ShaderOf("__zm_sdf_shader", packed.vertex, packed.pixel)});
    ASSERT_TRUE(ShaderFile_Load(m_shaderFile));
    // The lookup has to follow the load, since it searches the shaders loaded by then.
    Font_FindSDFShader();
    ASSERT_NE(Font_SDFShader(), nullptr);
    ASSERT_EQ(Font_SDFShader()->errorText, nullptr);

    const int32_t id = Font_AddFreeType(kDejaVu, 24, false, false, 32, 127);
    ASSERT_GE(id, 0);
    FreeType_EnableSDF(Font_Data(id), true);
    Text_SetFont(id);
    const int32_t stage = 0;
    // Read before drawing, so the last check can tell that the line put the filter back.
    const uint32_t magBefore = GR_RenderStates().GetSamplerState(stage, SS_MAGFILTER);
    const std::vector<uint8_t> screen = DrawAndRead("I", 20, 6);
    ASSERT_EQ(screen.size(), size_t(kSize * kSize * 4));
    int green = 0, other = 0;
    for (int i = 0; i < kSize * kSize; ++i) {
        const uint8_t* p = &screen[size_t(i) * 4];
        // The shader's alpha is either 0 or 1, so a pixel is pure green or untouched black, with
        // no blended edge; anything else counts as other.
        if (p[0] == 0 && p[1] == 255 && p[2] == 0) ++green;
        else if (p[0] != 0 || p[1] != 0 || p[2] != 0) ++other;
    }
    EXPECT_GT(green, 30) << "the stem of the I, inside the distance field";
    EXPECT_EQ(other, 0) << "only the shader's green, no white glyph of the built-in shader";
    EXPECT_EQ(Shader_Bound(), nullptr) << "the built-in shaders are back after the line";
    EXPECT_EQ(GR_RenderStates().GetSamplerState(stage, SS_MAGFILTER), magBefore);

    // Without SDF the same font draws white through the built-in shaders.
    FreeType_EnableSDF(Font_Data(id), false);
    const std::vector<uint8_t> plain = DrawAndRead("I", 20, 6);
    int white = 0;
    // Red must be full as well as green, so a pixel from the distance-field shader, with red 0, is
    // not counted.
    for (int i = 0; i < kSize * kSize; ++i) white += plain[size_t(i) * 4] == 255 && plain[size_t(i) * 4 + 1] == 255;
    EXPECT_GT(white, 20);
}

}  // namespace
