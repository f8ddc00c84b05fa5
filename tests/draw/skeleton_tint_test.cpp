// The tint-black uniform of skeleton drawing: written only when a slot's
// value differs from the last one sent (or once after the shader changed),
// and never for a shader that does not declare it.
#include <gtest/gtest.h>

#include "engine/assets/assets_state.h"
#include "engine/draw/draw_state.h"
#include "engine/draw/skeleton_draw.h"
#include "engine/graphics/view.h"
#include "tests/support/skeleton_test_fixture.h"
#include "tests/support/shader_fixture.h"

namespace {

constexpr uint32_t F = datafile::kShaderTypeFloat;
constexpr int16_t kPage = 3;

// Loads two shaders that differ in the name of one vertex uniform: shader 0 declares the tint,
// shader 1 does not. The same skeleton is drawn with either, and a counter of uniform writes shows
// what was sent.
class SkeletonTintTest : public ShaderTest {
protected:
    void SetUp() override {
        ShaderTest::SetUp();
        m_seams = std::make_unique<SkeletonSeams>();
        Draw_ResetState();
        m_textures.Add(kPage, 64, 32);
        datafile::ShaderBlob tinted = StageBlob(VertexText({"in_Position", "in_Colour", "in_TextureCoord"}), 0, 16,
                                                {{"qx_SpineTintBlackColour", 0, 0, 16, F, 4, 1, 0}});
        datafile::ShaderBlob plain = StageBlob(VertexText({"in_Position", "in_Colour", "in_TextureCoord"}), 0, 16,
                                               {{"other", 0, 0, 16, F, 4, 1, 0}});
        const datafile::ShaderBlob pixel = StageBlob(PixelText(), 0, 0, {});
        ASSERT_TRUE(Load({ShaderOf("sh_tint", tinted, pixel), ShaderOf("sh_plain", plain, pixel)}));
        m_sprite = SkeletonFixture_AddSprite("spr_hero", kPage);
    }
    void TearDown() override {
        // Waiting vertices go out before the pending shader is dropped and the assets are reset,
        // so that they are still drawn with the state they were built for.
        VertexBuilder_Flush();
        Shader_SetPending(nullptr);
        Assets_ResetState();
        Draw_ResetState();
        m_seams.reset();
        ShaderTest::TearDown();
    }
    void Draw() {
        Sprite_Data(m_sprite)->skeleton->DrawPose(nullptr, nullptr, 0, 100, 200, 1, 1, 0, 0xFFFFFF, 1, nullptr);
    }
    // Reads shader 0's buffer, the only one of the two with the tint; it holds the last value
    // written.
    const float* Tint() { return reinterpret_cast<const float*>(NativeOf(0)->buffers[0].cpu.get()); }

    TableTextures m_textures;
    std::unique_ptr<SkeletonSeams> m_seams;
    int32_t m_sprite = -1;
};

TEST_F(SkeletonTintTest, WrittenWhenTheSlotsValueChanges) {
    Bind(0);
    Draw();
    // body (no dark colour), head (dark 102030), hitbox (none again); cape shows nothing.
    EXPECT_EQ(SkeletonDraw_TintWrites(), 3u);
    EXPECT_FLOAT_EQ(Tint()[0], 0);
    EXPECT_FLOAT_EQ(Tint()[3], 1) << "(0, 0, 0, draw alpha) without a dark colour";
    Draw();
    EXPECT_EQ(SkeletonDraw_TintWrites(), 5u) << "the body repeats the hitbox's value: no write";
}

TEST_F(SkeletonTintTest, AShaderWithoutTheUniformGetsNoWrites) {
    Bind(1);
    Draw();
    // Drawn twice, so that neither the first draw after the change of shader nor a repeat counts a
    // write.
    Draw();
    EXPECT_EQ(SkeletonDraw_TintWrites(), 0u);
    Bind(0);
    Draw();
    EXPECT_EQ(SkeletonDraw_TintWrites(), 3u) << "a changed shader forces the first write";
}

}  // namespace
