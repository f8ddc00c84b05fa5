// A layer's shader on the OpenGL device (EGL surfaceless): the room's layer
// walk binds it for the layer's elements and unbinds it after them, so the
// layer's pixels come from the shader and later drawing from the built-in
// programs.
#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/texture.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/view.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/draw/room_draw.h"
#include "tests/support/gl_pixel_fixture.h"
#include "tests/support/shader_fixture.h"
#include "tools/shader_pack_gl.h"

namespace {

constexpr int kSize = 32;

const char* kVertex = R"(#version 330 core
layout(std140, row_major) uniform Transform_b0 { mat4 qx_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Color;
out vec4 v_colour;
void main() {
    gl_Position = vec4(in_Position, 1.0) * qx_Matrices[4];
    v_colour = in_Color;
    gl_Position.y = -gl_Position.y;
}
)";

// Keeps the red of what is drawn and replaces green and blue: a green fill
// comes out (0, 0.5, 1) under the shader.
const char* kPixel = R"(#version 330 core
in vec4 v_colour;
out vec4 colour;
void main() { colour = vec4(v_colour.r, 0.5, 1.0, 1.0); }
)";

class LayerShaderPixelTest : public GlPixelFixture<> {
protected:
    LayerShaderPixelTest() : GlPixelFixture(kSize, kSize) {}
    void SetUp() override {
        shader_pack::PackResult packed;
        {
            shader_pack::EglContextScope context;
            shader_pack::GlFunctions gl;
            if (!context.Ok() || !gl.Load()) GTEST_SKIP() << "no EGL surfaceless context for the packer";
            packed = shader_pack::Pack(gl, kVertex, kPixel);
        }
        ASSERT_TRUE(packed.ok) << packed.log;
        GlPixelFixture::SetUp();
        if (!GlReady()) return;
        Shader_Install();
        m_file = ShaderFile({ShaderOf("sh_layer", packed.vertex, packed.pixel)});
        ASSERT_TRUE(ShaderFile_Load(m_file));
        ASSERT_EQ(Shader_GetByIndex(0)->errorText, nullptr);

        Layer_InitPools();
        m_room = std::make_unique<CRoom>();
        m_room->width = m_room->height = kSize;
        Room_SetCurrent(m_room.get(), 0);
        GR_SetView2D(0, 0, kSize, kSize, 0);
    }
    void TearDown() override {
        if (m_system) {
            Room_SetCurrent(nullptr, -1);
            m_room.reset();
            Shader_FreeAll();
            NativeShader_FreeAll();
        }
        GlPixelFixture::TearDown();
    }

    // A layer at `depth` whose one element is a background without a sprite:
    // a fill of the whole target in `colour` (0xBBGGRR).
    CLayer* FillLayer(int32_t depth, int32_t colour) {
        CLayer* layer = Layer_Create(m_room.get(), depth, nullptr);
        auto* fill = static_cast<CLayerBackgroundElement*>(ElementPool_Alloc(LAYER_ELEMENT_BACKGROUND));
        fill->background = new LayerBackground();
        fill->background->visible = true;
        fill->background->spriteIndex = -1;
        fill->background->blendColour = colour;
        fill->background->alpha = 1.0f;
        Layer_AddElement(m_room.get(), layer, fill, false);
        return layer;
    }

    std::vector<uint8_t> m_file;
    std::unique_ptr<CRoom> m_room;
};

TEST_F(LayerShaderPixelTest, ALayersShaderColoursItsElementsAndStopsAfterThem) {
    // Without a shader the fill keeps its own colour: green.
    FillLayer(0, 0x00FF00);
    Room_DrawLayers();
    ExpectNear(Pixel(5, 5), 0xFF00FF00u);
    ExpectNear(Pixel(kSize - 1, kSize - 1), 0xFF00FF00u);

    // With the shader: red kept (0), green 0.5, blue 1, over every pixel.
    CLayer* shaded = FillLayer(-10, 0x0000FF);  // red, drawn after the green layer
    shaded->shaderId = 0;
    Room_DrawLayers();
    ExpectNear(Pixel(5, 5), 0xFFFF80FFu);  // (1, 0.5, 1) in 0xAABBGGRR
    ExpectNear(Pixel(kSize - 1, 0), 0xFFFF80FFu);
    EXPECT_EQ(Shader_Bound(), nullptr) << "the shader is unbound after its layer";
    EXPECT_EQ(Shader_Pending(), nullptr);
}

}  // namespace
