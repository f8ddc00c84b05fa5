// The state cache: mapping of engine values to device states, the objects
// and constant buffers built before a draw, and the lights.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/graphics/shader.h"
#include "engine/graphics/state_cache.h"
#include "tests/support/graphics_fixture.h"

namespace {

// Values without a mapping of their own fall back to a default: blend factors and stencil
// operations to 1, comparisons to 8. The alpha map also turns colour factors into their alpha
// twins, for example 3 into 5 and 10 into 8, because the alpha channel cannot blend by a colour
// factor.
TEST(StateCacheMapTest, EngineValuesMapToDeviceValues) {
    struct Case {
        uint32_t (*map)(uint32_t);
        uint32_t in, out;
    } cases[] = {
        {StateCache_MapColourBlend, 2, 2},   {StateCache_MapColourBlend, 11, 11}, {StateCache_MapColourBlend, 12, 1},
        {StateCache_MapColourBlend, 15, 15}, {StateCache_MapColourBlend, 0, 1},   {StateCache_MapAlphaBlend, 3, 5},
        {StateCache_MapAlphaBlend, 4, 6},    {StateCache_MapAlphaBlend, 9, 7},    {StateCache_MapAlphaBlend, 10, 8},
        {StateCache_MapAlphaBlend, 1, 1},    {StateCache_MapAlphaBlend, 13, 1},   {StateCache_MapComparison, 7, 7},
        {StateCache_MapComparison, 0, 8},    {StateCache_MapComparison, 9, 8},    {StateCache_MapStencilOp, 8, 8},
        {StateCache_MapStencilOp, 1, 1},     {StateCache_MapStencilOp, 9, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.map(c.in), c.out) << c.in;
}

// Adds a device to the graphics fixture. State setters only note a change, so the tests go through
// Draw() or ApplyDirty() before they look at the cache's objects.
class StateCacheTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        InitDevice();
    }
    // Draws one triangle so that pending states reach the device.
    const GpuDrawRecord& Draw() {
        // The vertices are not filled in, since the tests look at the state around the draw and
        // not at its geometry.
        VertexBuilder_Alloc(PRIM_TRIANGLELIST, TableTextures::Token(1), VERTEX_FORMAT_TEXTURED, 3);
        VertexBuilder_Flush();
        return *Rec().LastDraw();
    }
};

TEST_F(StateCacheTest, TheDepthTestTurnsDepthWritingOnOnlyForOldDataFiles) {
    for (bool version2 : {false, true}) {
        GeneralInfo_State().version2 = version2;
        // Depth writing is switched off and applied first, so that a 1 read later can only come
        // from enabling the depth test.
        GR_RenderStates().SetRenderState(RS_ZWRITEENABLE, 0);
        GR_RenderStates().ApplyDirty();
        GR_RenderStates().SetRenderState(RS_ZTESTENABLE, 1);
        GR_RenderStates().ApplyDirty();
        // With version2 false, enabling the test brings writing back to 1; with version2 true, the
        // explicit 0 stands.
        EXPECT_EQ(GpuStateCache_Get().depthWrite, version2 ? 0u : 1u) << version2;
        // Switches the test off again so that the next pass enables it as a real change from 0 to
        // 1.
        GR_RenderStates().SetRenderState(RS_ZTESTENABLE, 0);
        GR_RenderStates().ApplyDirty();
    }
}

TEST_F(StateCacheTest, AlphaFactorsDriveTheAlphaChannelWhateverTheSeparateSwitchSays) {
    GR_RenderStates().SetRenderState(RS_SEPARATEALPHABLENDENABLE, 0);
    // The same factor 3 is given to both channels: colour keeps it as SrcColor, while alpha must
    // receive SrcAlpha. The separate switch stays 0 throughout, so the alpha factors are shown to
    // count without it.
    GR_RenderStates().SetRenderState(RS_SRCBLENDALPHA, 3);  // source colour
    GR_RenderStates().SetRenderState(RS_DESTBLENDALPHA, 2);
    GR_RenderStates().SetRenderState(RS_SRCBLEND, 3);
    Draw();
    const GpuBlendDesc& desc = GpuStateCache_BlendObject()->Desc();
    EXPECT_EQ(desc.renderTarget[0].srcBlend, GpuBlend::SrcColor);
    EXPECT_EQ(desc.renderTarget[0].srcBlendAlpha, GpuBlend::SrcAlpha);  // the alpha twin
    EXPECT_EQ(desc.renderTarget[0].destBlendAlpha, GpuBlend::One);
    EXPECT_TRUE(desc.renderTarget[0].blendEnable);
}

TEST_F(StateCacheTest, SamplersFollowTheFiltersAndMipFilterTwoIsAnisotropic) {
    struct Case {
        uint32_t mag, min, mip;
        // The expected filter is a sum of bits: 0x4 for linear magnification, 0x10 for
        // minification and 0x01 for mip, so {0, 1, 1} gives 0x11. Mip filter 2 replaces the whole
        // value with 0x55, even though the other two filters are 0.
        uint32_t filter;
    } cases[] = {{0, 0, 0, 0x0}, {1, 0, 0, 0x4}, {0, 1, 1, 0x11}, {1, 1, 1, 0x15}, {0, 0, 2, 0x55}};
    for (const Case& c : cases) {
        GR_RenderStates().SetSamplerState(0, SS_MAGFILTER, c.mag);
        GR_RenderStates().SetSamplerState(0, SS_MINFILTER, c.min);
        GR_RenderStates().SetSamplerState(0, SS_MIPFILTER, c.mip);
        GR_RenderStates().SetSamplerState(0, SS_ADDRESSV, 0);
        Draw();
        ASSERT_NE(GpuStateCache_SamplerObject(0), nullptr);
        EXPECT_EQ(GpuStateCache_SamplerObject(0)->Desc().filter, c.filter) << c.mag << c.min << c.mip;
        // Only the V address is set by this test. U staying at Clamp shows that the two axes are
        // kept apart.
        EXPECT_EQ(GpuStateCache_SamplerObject(0)->Desc().addressV, GpuTextureAddress::Wrap);
        EXPECT_EQ(GpuStateCache_SamplerObject(0)->Desc().addressU, GpuTextureAddress::Clamp);
    }
}

// A stage whose sampling changes and changes back takes the sampler object
// made for it before (a frame that switches a texture's sampling and
// restores it makes none); past the objects kept, each draw still samples
// as asked.
TEST_F(StateCacheTest, SamplersComeBackToTheObjectsMadeForThem) {
    // Sets the sampling, draws and returns the object in use, so that callers can compare objects
    // by pointer. It also checks that the object describes what was asked, since a reused object
    // with the wrong description would otherwise go unnoticed. ASSERT macros cannot be used in a
    // lambda that returns a value, hence the explicit null check.
    const auto sample = [&](uint32_t mag, uint32_t aniso) {
        GR_RenderStates().SetSamplerState(0, SS_MAGFILTER, mag);
        GR_RenderStates().SetSamplerState(0, SS_MAXANISO, aniso);
        Draw();
        IGpuSamplerState* state = GpuStateCache_SamplerObject(0);
        EXPECT_NE(state, nullptr);
        if (state) {
            EXPECT_EQ(state->Desc().filter & 0x4u, mag == 1 ? 0x4u : 0u) << mag << " " << aniso;
            EXPECT_EQ(state->Desc().maxAnisotropy, aniso) << mag << " " << aniso;
        }
        return state;
    };
    IGpuSamplerState* plain = sample(0, 1);
    IGpuSamplerState* linear = sample(1, 1);
    EXPECT_NE(plain, linear);
    // Both objects exist by now, so the switching below must leave this count as it is.
    const uint64_t made = Rec().CallCount(GpuCall::CreateSamplerState);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sample(0, 1), plain) << i;
        EXPECT_EQ(sample(1, 1), linear) << i;
    }
    EXPECT_EQ(Rec().CallCount(GpuCall::CreateSamplerState), made);
    // Twelve anisotropy levels, run through twice, put more descriptions through the stage than
    // the two above. Whether an object is found again or made anew is left open here; the checks
    // inside sample() demand only that each draw gets the right one.
    for (int round = 0; round < 2; ++round)
        for (uint32_t aniso = 1; aniso <= 12; ++aniso) sample(aniso % 2, aniso);
    EXPECT_GT(Rec().CallCount(GpuCall::CreateSamplerState), made);
}

// A draw that switches the blend, depth or cull state and the next that
// switches it back take the objects made the first time; the objects keep
// describing the state asked for, and a lost device's are made again.
TEST_F(StateCacheTest, BlendDepthAndRasterizerStatesComeBackToTheObjectsMadeForThem) {
    // One row per kind of state. The getters return const void* so that three unrelated object
    // types fit one table, and they ask the cache anew on each call, as the current object changes
    // with the draws.
    struct Case {
        const char* name;
        int state;
        uint32_t first, second;
        GpuCall create;
        const void* (*object)();
        bool (*holds)(uint32_t value);
    };
    const Case cases[] = {
        {"blend", RS_ALPHABLENDENABLE, 0, 1, GpuCall::CreateBlendState,
         [] { return static_cast<const void*>(GpuStateCache_BlendObject()); },
         [](uint32_t value) { return GpuStateCache_BlendObject()->Desc().renderTarget[0].blendEnable == (value != 0); }},
        {"depth", RS_ZTESTENABLE, 0, 1, GpuCall::CreateDepthStencilState,
         [] { return static_cast<const void*>(GpuStateCache_DepthStencilObject()); },
         [](uint32_t value) { return GpuStateCache_DepthStencilObject()->Desc().depthEnable == (value != 0); }},
        {"cull", RS_CULLMODE, 0, 2, GpuCall::CreateRasterizerState,
         [] { return static_cast<const void*>(GpuStateCache_RasterizerObject()); },
         [](uint32_t value) {
             // Matches the two values this row uses: 2 culls back faces and 0 culls nothing.
             return GpuStateCache_RasterizerObject()->Desc().cullMode ==
                    (value == 2 ? GpuCullMode::Back : GpuCullMode::None);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto draw = [&](uint32_t value) {
            GR_RenderStates().SetRenderState(c.state, value);
            Draw();
            EXPECT_NE(c.object(), nullptr);
            // The null test comes first because holds() dereferences the object; a missing one
            // then fails the check instead of crashing the run.
            EXPECT_TRUE(c.object() && c.holds(value)) << value;
            return c.object();
        };
        // Each draw changes the state (the previous case's release left its
        // objects out only for states it changes).
        const void* second = draw(c.second);
        const void* first = draw(c.first);
        EXPECT_NE(first, second);
        // Counted once both objects have been made, so the six draws that follow must add nothing.
        const uint64_t made = Rec().CallCount(c.create);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(draw(c.first), first) << i;
            EXPECT_EQ(draw(c.second), second) << i;
        }
        EXPECT_EQ(Rec().CallCount(c.create), made);
        // The objects of a released device are not taken again.
        GpuStateCache_ReleaseObjects();
        // The loop ended on the second value, so this is a change back to the first. Creations are
        // counted instead of comparing pointers, because a new object may get the address of a
        // released one.
        draw(c.first);
        EXPECT_GT(Rec().CallCount(c.create), made);
    }
}

TEST_F(StateCacheTest, CullAndFillModesMakeTheRasterizerState) {
    struct Case {
        uint32_t cull, fill;
        GpuCullMode cullMode;
        // Fill modes 1 and 2 both give wireframe. The last row has values outside the usual ones:
        // cull 5 and fill 0 fall back to no culling and solid.
        GpuFillMode fillMode;
    } cases[] = {{0, 3, GpuCullMode::None, GpuFillMode::Solid},
                 {1, 1, GpuCullMode::Front, GpuFillMode::Wireframe},
                 {2, 2, GpuCullMode::Back, GpuFillMode::Wireframe},
                 {5, 0, GpuCullMode::None, GpuFillMode::Solid}};
    for (const Case& c : cases) {
        GR_RenderStates().SetRenderState(RS_CULLMODE, c.cull);
        GR_RenderStates().SetRenderState(RS_FILLMODE, c.fill);
        Draw();
        const GpuRasterizerDesc& desc = GpuStateCache_RasterizerObject()->Desc();
        EXPECT_EQ(desc.cullMode, c.cullMode) << c.cull;
        EXPECT_EQ(desc.fillMode, c.fillMode) << c.fill;
        // Winding and scissoring do not follow the two modes and must be the same in every row.
        EXPECT_FALSE(desc.frontCounterClockwise);
        EXPECT_TRUE(desc.scissorEnable);
    }
}

TEST_F(StateCacheTest, MaterialConstantsCarryFogAndAlphaTest) {
    GR_RenderStates().SetRenderState(RS_FOGENABLE, 1);
    // Colours carry red in the lowest byte, so 0x0000FF must give 1 in fogcol[0] and 0 in
    // fogcol[2].
    GR_RenderStates().SetRenderState(RS_FOGCOLOR, 0x0000FF);
    // Render states are 32-bit integers, so a float travels as its bit pattern and not as a
    // converted number.
    GR_RenderStates().SetRenderState(RS_FOGSTART, RS_FloatBits(10.0f));
    GR_RenderStates().SetRenderState(RS_FOGEND, RS_FloatBits(30.0f));
    GR_RenderStates().SetRenderState(RS_ALPHATESTENABLE, 1);
    GR_RenderStates().SetRenderState(RS_ALPHAREF, 51);
    // The draw applies the pending states; the two build functions below are called after it to
    // read the applied values.
    const GpuDrawRecord& draw = Draw();
    (void)draw;
    MaterialVSConstants vs;
    StateCache_BuildVertexMaterial(&vs);
    EXPECT_EQ(vs.fogenable, 1);
    EXPECT_FLOAT_EQ(vs.fogstart, 10.0f);
    // The shader gets the reciprocal of the fog range: 1 / (30 - 10) = 0.05.
    EXPECT_FLOAT_EQ(vs.rcpfogrange, 1.0f / 20.0f);
    MaterialPSConstants ps;
    StateCache_BuildPixelMaterial(&ps);
    EXPECT_EQ(ps.fogcol[0], 1.0f);
    EXPECT_EQ(ps.fogcol[2], 0.0f);
    // The reference is scaled from a byte to the range 0 to 1: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(ps.alpharef, 0.2f);
    // An empty or inverted fog range does not divide by zero.
    GR_RenderStates().SetRenderState(RS_FOGEND, RS_FloatBits(10.0f));
    GR_RenderStates().ApplyDirty();
    StateCache_BuildVertexMaterial(&vs);
    EXPECT_EQ(vs.rcpfogrange, 1.0f);
}

TEST_F(StateCacheTest, BuiltinDrawsBindTheirConstantBuffersToTheirSlots) {
    const GpuDrawRecord& draw = Draw();
    EXPECT_NE(draw.vsConstantBuffers[0], 0u);
    EXPECT_NE(draw.vsConstantBuffers[1], 0u);
    EXPECT_NE(draw.psConstantBuffers[0], 0u);
    // The draw has to clear the flags of what it uploaded, or the next draw would repeat the work.
    EXPECT_EQ(GpuStateCache_DirtyFlags(), 0u);
}

TEST_F(StateCacheTest, AGameShaderLeavesTheBuiltinConstantBuffersPending) {
    // A bound game shader without native programs: the draw skips the
    // built-in constant buffers.
    CShader shader;
    // -1 marks a handle as absent, so this shader offers no place for the engine's own matrices,
    // lights or ambient colour.
    shader.baseTextureSlot = shader.matricesHandle = shader.lightsDirectionHandle = shader.lightsPosRangeHandle = -1;
    shader.lightsColourHandle = shader.ambientColourHandle = shader.lightingEnabledHandle = -1;
    Shader_Bind(&shader);
    GR_RenderStates().SetRenderState(RS_FOGENABLE, 1);
    Draw();
    // Whatever is still dirty must lie within this mask, and the next line demands that the pixel
    // material is part of it. Other states must have been applied in spite of the game shader.
    EXPECT_EQ(GpuStateCache_DirtyFlags() & ~0x7001u, 0u);
    EXPECT_NE(GpuStateCache_DirtyFlags() & SC_DIRTY_PIXEL_MATERIAL, 0u);
    // Unbinding lets the next draw upload what was held back. It also has to happen before the
    // function ends, because the shader is a local object.
    Shader_Bind(nullptr);
    Draw();
    EXPECT_EQ(GpuStateCache_DirtyFlags(), 0u);
}

TEST_F(StateCacheTest, LightsFillTheirSlotsAndDisabledSlotsAreNeutral) {
    GR_Light_DefineDirection(0, 0, 0, 1, 0x0000FF);
    GR_Light_Enable(0, true);
    GR_Light_DefinePoint(1, 5, 6, 7, 100, 0xFF0000);
    GR_Light_Enable(1, true);
    GR_Light_DefinePoint(2, 1, 1, 1, 10, 0xFFFFFF);  // defined but disabled
    // Index 9 is no valid light slot; the call must leave the others as they were.
    GR_Light_DefineDirection(9, 1, 1, 1, 0);          // ignored
    GR_Light_SetAmbient(0x00FF00);
    LightingConstants c;
    // The constants are built straight from the light definitions, without a draw in between.
    StateCache_BuildLighting(&c);
    EXPECT_EQ(c.ambientcol[1], 1.0f);
    EXPECT_EQ(c.ambientcol[3], 1.0f);
    // A light fills only the array of its own type. The colours again have red lowest: 0x0000FF
    // shows up in colour[0] and 0xFF0000 in colour[2].
    EXPECT_EQ(c.dirlights[0].position[2], 1.0f);
    EXPECT_EQ(c.dirlights[0].colour[0], 1.0f);
    EXPECT_EQ(c.pointlights[1].position[0], 5.0f);
    EXPECT_EQ(c.pointlights[1].range, 100.0f);
    EXPECT_EQ(c.pointlights[1].colour[2], 1.0f);
    // Slot 0 is directional: its point slot is neutral; slot 2 is disabled.
    for (const LightSlotConstants* slot : {&c.pointlights[0], &c.pointlights[2], &c.dirlights[1]}) {
        EXPECT_EQ(slot->position[1], 1.0f);
        EXPECT_EQ(slot->range, 1.0f);
        EXPECT_EQ(slot->colour[3], 0.0f);
    }
    // No draw has followed the light calls, so the lighting constants must still be waiting for
    // their upload.
    EXPECT_NE(GpuStateCache_DirtyFlags() & SC_DIRTY_LIGHTING, 0u);
    // The lights are set through global functions and not held by the fixture object, so they are
    // put back by hand. The checks above are EXPECTs, which do not leave the test early and skip
    // this.
    GR_Light_Enable(0, false);
    GR_Light_Enable(1, false);
    GR_Light_SetAmbient(0);
}

}  // namespace
