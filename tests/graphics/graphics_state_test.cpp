// The graphics area's one reset: every member group of the state record is
// changed through the area's own calls, the reset brings each back to its
// start-up value, and the area starts again with its ids starting over.
#include <gtest/gtest.h>

#include "engine/graphics/device_internal.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/image_decode.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/vertex_buffer.h"
#include "engine/graphics/vertex_format_internal.h"
#include "tests/support/texture_fixture.h"

namespace {

// Takes the graphics area from a fresh device to a fully disturbed state, resets it and starts it
// again. MakeOneOfEach runs once after each InitDevice, and the ids it returns are compared at the
// end to show that numbering restarts. Between the two runs the test reads the state record
// directly as well as through the accessors, so a stale value behind a getter shows up too.
class GraphicsStateTest : public GraphicsTest {
protected:
    // The ids a started area hands out first.
    struct FirstIds {
        // -2 is neither a usable id nor the -1 that the format check rejects, so a field left
        // unassigned stands out in a failure message.
        int32_t surface = -2, texture = -2, vertexBuffer = -2, vertexFormat = -2;
    };
    // Both runs create the objects in the same order, so an id that depended on earlier creations
    // would still compare equal.
    FirstIds MakeOneOfEach() {
        FirstIds ids;
        ids.surface = Surface_Create(16, 16, -1, 6);
        ids.texture = GR_Texture_CreateEmpty(8, 8, false, 6);
        ids.vertexBuffer = VertexBuffer_Create(64);
        // EXPECT is used because ASSERT macros return without a value and so cannot be used in a
        // function returning FirstIds. Nothing is added before the builder ends, so the format is
        // an empty one.
        EXPECT_TRUE(VertexFormatBuilder_Begin());
        ids.vertexFormat = VertexFormatBuilder_End();
        return ids;
    }
};

TEST_F(GraphicsStateTest, ResetStateForgetsEverythingAndTheAreaStartsAgain) {
    InitDevice();
    const FirstIds first = MakeOneOfEach();
    ASSERT_GE(first.surface, 0);
    ASSERT_GE(first.texture, 0);
    ASSERT_GE(first.vertexBuffer, 0);
    ASSERT_NE(first.vertexFormat, -1);

    // Every member group away from its start.
    GraphicsState& g = Graphics_State();
    GR_SetVsync(true);
    g.device.reportedCauses.emplace(GPU_E_FAIL, "call");
    g.presentBackoff.backoffUs = 16667;
    GR_Pacing().refreshRate = 30.0f;
    GR_SetBlendMode(1);
    GR_RenderStates().SaveStates();
    GR_Light_Enable(2, true);
    GR_Light_SetAmbient(0x00FF00);
    GpuStateCache_Save();
    float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 6, 0, 1};
    GR_Matrix_Set(MATRIX_WORLD, world);
    GR_SetView2D(10, 20, 100, 50, 0);
    GR_View_SetNoCull(true);
    GR_SetDepth(5.0f);
    GR_Draw_SetColour(0x123456);
    GR_Draw_SetAlpha(0.5f);
    GR_Draw_SetDefaultColour(0x80FF0000u);
    GR_Draw_SetCornerId(true);
    GR_Colour_CornerColours(0xFFFFFF, 0.25f);
    GR_Draw_SetCirclePrecision(8);
    // This shader lives on the test's stack, so the reset has to drop the pending pointer or it
    // would dangle once the test returns.
    CShader pending;
    Shader_SetPending(&pending);
    Surface_SetDepthEnabled(false);
    ASSERT_TRUE(Surface_PushTarget(0, first.surface));
    GR_Texture_SetFallback(first.texture);
    // Three vertices are reserved and no flush follows, so the reset meets a batch that is still
    // open.
    VertexBuilder_AllocAs<VertexColoured>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_COLOUR, 3);
    // Begin without End leaves a format under construction, which is what makes the later check
    // for a null current builder meaningful.
    ASSERT_TRUE(VertexFormatBuilder_Begin());
    g.lightTable.lightingEnabled = true;
    Draw_SetSwfAA(true);
    // Only the depth is raised, with no matrix pushed, which is enough to show that the reset
    // returns it to 0.
    g.matrixStack.depth = 3;
    Image_SetGlobalScale(4);
    const uint32_t generation = GR_Gpu_TextureRecordsGeneration();
    // These two guards prove that the list and the shader exist beforehand; otherwise the null
    // checks after the reset would pass without testing anything.
    ASSERT_NE(GR_Gpu_TextureListHead(), nullptr);
    ASSERT_NE(g.builtinShaders.vs[0].Get(), nullptr);

    // The reference g is read again after this call, so the reset must restore the record in
    // place.
    Graphics_ResetState();

    // The device and its display.
    EXPECT_EQ(GR_Gpu_Device(), nullptr);
    EXPECT_EQ(GR_Gpu_Context(), nullptr);
    EXPECT_EQ(GR_Gpu_SwapChain(), nullptr);
    EXPECT_EQ(GR_Gpu_Window(), nullptr);
    EXPECT_FALSE(GR_Display().vsync);
    // InitDevice raised the maximum to 4096, so 640 can only come from the reset.
    EXPECT_EQ(GR_GetMaxWidth(), 640);
    EXPECT_FALSE(GR_Display().deviceReady);
    EXPECT_TRUE(g.device.reportedCauses.empty());
    EXPECT_EQ(g.presentBackoff.backoffUs, 0);
    EXPECT_EQ(GR_Pacing().refreshRate, 60.0f);
    // Render states, the state cache and its lights.
    EXPECT_EQ(GR_RenderStates().StackDepth(), 0);
    EXPECT_EQ(GR_RenderStates().GetRenderState(RS_DESTBLEND), 6u);
    EXPECT_EQ(GR_Light_Get(2).enabled, 0);
    EXPECT_EQ(g.stateCache.ambient[1], 0.0f);
    EXPECT_EQ(g.stateCache.saved.srcBlend, 0u);
    EXPECT_EQ(GpuStateCache_DirtyFlags(), 0u);
    EXPECT_EQ(g.stateCache.objects.blend.Get(), nullptr);
    // Matrices and view.
    for (int i = 0; i < 5; ++i) {
        // k % 5 == 0 picks elements 0, 5, 10 and 15, the diagonal of a 4x4 matrix.
        for (int k = 0; k < 16; ++k) EXPECT_EQ(GR_Matrix_Ref(i)[k], k % 5 == 0 ? 1.0f : 0.0f) << i << " " << k;
    }
    EXPECT_EQ(GR_View_Area().width, 0.0f);
    EXPECT_FALSE(GR_View_NoCull());
    EXPECT_TRUE(GR_View_FrustumDirty());
    // Drawing state and the circle tables.
    EXPECT_EQ(GR_GetDepth(), 0.0f);
    // The fixture's own SetUp leaves the colour white, so opaque black here is the area's start
    // value and not the fixture's.
    EXPECT_EQ(GR_Draw_GetColour(), 0xFF000000u);
    EXPECT_EQ(GR_Draw_GetDefaultColour(), 0xFFFFFFFFu);
    EXPECT_FALSE(GR_Draw_GetCornerId());
    EXPECT_EQ(g.draw.whiteAlpha, -1.0f);
    // The record holds 0 while the getter reports 24, so a raw 0 stands for the default precision.
    EXPECT_EQ(g.circle.precision, 0);
    EXPECT_EQ(GR_Draw_GetCirclePrecision(), 24);
    // Shaders, surfaces, targets and textures.
    EXPECT_EQ(Shader_Pending(), nullptr);
    EXPECT_FALSE(Shader_Dirty());
    EXPECT_EQ(NativeShader_Count(), 0);
    EXPECT_EQ(Surface_Count(), 0);
    EXPECT_EQ(Surface_StackDepth(), 0);
    EXPECT_TRUE(Surface_DepthEnabled());
    EXPECT_EQ(Surface_ApplicationId(), -1);
    EXPECT_EQ(GR_Gpu_TargetStackTop(), 0);
    EXPECT_EQ(GR_Gpu_TextureListHead(), nullptr);
    EXPECT_EQ(GR_WhiteTexture(), nullptr);
    EXPECT_EQ(GR_ScreenTarget(), nullptr);
    EXPECT_EQ(GR_Gpu_BindCount(), 0u);
    // The generation moves on instead of returning to its start: if it went back, a number
    // remembered by a holder could match again.
    EXPECT_EQ(GR_Gpu_TextureRecordsGeneration(), generation + 1) << "holders of records see them gone";
    EXPECT_EQ(GR_Texture_TableSize(), 0);
    EXPECT_EQ(g.textureTable.fallbackId, -1);
    // Vertex buffers, the batch, its ring and the formats.
    EXPECT_EQ(VertexBuffer_Get(first.vertexBuffer), nullptr);
    EXPECT_EQ(VertexBuilder_Info().vertexCount, 0);
    EXPECT_EQ(VertexBuilder_Info().ringBuffers, 0);
    EXPECT_EQ(VertexBuilder_DrawCount(), 0u);
    EXPECT_EQ(VertexBuilder_Batch().heap, nullptr);
    EXPECT_EQ(g.builtinShaders.vs[0].Get(), nullptr);
    EXPECT_EQ(VertexFormatBuilder_Current(), nullptr);
    EXPECT_EQ(g.vertexFormats.endedCount, 0);
    // The builtins' tables and switches, and the image scale.
    EXPECT_FALSE(g.lightTable.lightingEnabled);
    EXPECT_FALSE(Draw_SwfAAEnabled());
    EXPECT_EQ(MatrixStack_Depth(), 0);
    // The base entry must be an identity again, because it is still the top when the depth is 0.
    EXPECT_EQ(g.matrixStack.entries[0][0], 1.0f);
    EXPECT_EQ(Image_GlobalScale(), 1);

    // The area starts again: the same first ids, and drawing reaches the device.
    InitDevice();
    const FirstIds again = MakeOneOfEach();
    EXPECT_EQ(again.surface, first.surface);
    EXPECT_EQ(again.texture, first.texture);
    EXPECT_EQ(again.vertexBuffer, first.vertexBuffer);
    EXPECT_EQ(again.vertexFormat, first.vertexFormat);
    GR_Draw_RectangleColour(0, 0, 10, 10, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, false);
    VertexBuilder_Flush();
    // InitDevice cleared the counters, so the one draw is the rectangle, sent by the flush.
    EXPECT_EQ(Draws(), 1u);
}

}  // namespace
