// The shader table: loading the shader chunk, error texts of unusable
// entries, damaged chunks, binding and the built-in uniforms.
#include <gtest/gtest.h>

#include "engine/code/error_context.h"
#include "engine/graphics/shader.h"
#include "engine/code/error_display.h"
#include "engine/graphics/state_cache.h"
#include "engine/value/graphics_facts_provider.h"
#include "tests/support/shader_fixture.h"

namespace {

using datafile::ShaderBlob;
using datafile::ShaderBlobVariable;
using datafile::ShaderEntry;

// Builds data files with shader chunks in memory, loads them and checks the resulting shader
// table, the binding of its entries and the uniforms a bind uploads. Stage blobs are put into
// entries, the entries into a file, and the loader turns that file into table entries which either
// have a native shader or carry an error text. A shader is first made pending and becomes the
// bound one when it is applied. Table, pending shader and bound shader are shared state, so a
// reload has to drop both references along with the old entries.
ShaderBlob PlainVertex() { return StageBlob(VertexText({"in_Position", "in_Color"}), 0, 0, {}); }
ShaderBlob PlainPixel() { return StageBlob(PixelText(), 0, 0, {}); }

// The flag selects the stage whose blob holds the error text; the other stage stays without a
// blob.
ShaderEntry ErrorOnly(const std::string& name, const char* text, bool pixel) {
    ShaderEntry e;
    e.name = name;
    (pixel ? e.pixel : e.vertex) = datafile::ShaderBlob_ErrorText(text);
    return e;
}

TEST_F(ShaderTest, LoadsEntriesSkippingEmptyOffsetsAndRecordsWhyShadersCannotBeUsed) {
    ShaderEntry notGlsl = ShaderOf("sh_hlsl", PlainVertex(), PlainPixel());
    ShaderBlob hlslVertex = PlainVertex();
    // Only the program text differs from a usable blob, so the rejection must come from the
    // loader's look at the code itself.
    hlslVertex.code = "DXBC\x01\x02";
    notGlsl.vertex = datafile::ShaderBlob_Build(hlslVertex);
    ShaderEntry badPixel = ShaderOf("sh_badpixel", PlainVertex(), PlainPixel());
    ShaderBlob hlslPixel = PlainPixel();
    hlslPixel.code = "ps_5_0";
    badPixel.pixel = datafile::ShaderBlob_Build(hlslPixel);
    // Neither stage gets a blob here, which leads to the general "Invalid shader" text instead of
    // one that names a stage.
    ShaderEntry none;
    none.name = "sh_other_target";
    ShaderEntry extended = ShaderOf("sh_extended", PlainVertex(), PlainPixel(), 1);
    extended.extendedVersion = 2;
    extended.attributes = {std::string("in_Position"), std::string("in_Color")};

    // The second of the nine entries is empty and takes no index. The table therefore has eight
    // shaders, and sh_vbroken, third in the list, gets index 1.
    ASSERT_TRUE(Load({ShaderOf("sh_plain", PlainVertex(), PlainPixel()), std::nullopt,
                      ErrorOnly("sh_vbroken", "line 3: syntax error", false),
                      ErrorOnly("sh_pbroken", "line 9: undeclared", true), none, notGlsl, badPixel, extended,
                      ShaderOf("sh_plain", PlainVertex(), PlainPixel())}));

    struct Expect {
        const char* name;
        const char* error;  // null: usable
        int stage;
    };
    const Expect expected[] = {
        {"sh_plain", nullptr, 0},
        {"sh_vbroken", "line 3: syntax error", 0},
        {"sh_pbroken", "line 9: undeclared", 1},
        {"sh_other_target", "Invalid shader", 0},
        {"sh_hlsl", "Vertex shader not compatible with this device", 0},
        {"sh_badpixel", "Pixel shader not compatible with this device", 1},
        {"sh_extended", nullptr, 0},
        {"sh_plain", nullptr, 0},
    };
    // The loop indexes both the table and the expectations, so a wrong count has to stop the test
    // here.
    ASSERT_EQ(Shader_Count(), 8);
    for (int32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(expected[i].name);
        const CShader* s = Shader_GetByIndex(i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->id, i);
        EXPECT_STREQ(Shader_GetName(i), expected[i].name);
        if (expected[i].error == nullptr) {
            EXPECT_EQ(s->errorText, nullptr);
            EXPECT_GE(s->nativeIndex, 0);
        } else {
            EXPECT_STREQ(s->errorText, expected[i].error);
            EXPECT_EQ(s->errorStage, expected[i].stage);
            EXPECT_EQ(s->nativeIndex, -1);
        }
    }
    // Only the entry without programs is logged as invalid.
    EXPECT_EQ(DebugText(), "Invalid shader (is it marked as incompatible type for this target?) \"sh_other_target\":\n");
    const CShader* ext = Shader_GetByIndex(6);
    EXPECT_EQ(ext->kind, 1);
    ASSERT_EQ(ext->attributeCount, 2);
    EXPECT_STREQ(ext->attributeNames[1], "in_Color");
    // Look-ups: first match, exact case.
    EXPECT_EQ(Shader_FindByName("sh_plain"), 0);
    // The two sh_plain entries sit at 0 and 7, and the look-up above gives the first. A name in
    // different case is not found at all.
    EXPECT_EQ(Shader_FindByName("SH_PLAIN"), -1);
    EXPECT_EQ(Shader_FindByName("sh_extended"), 6);
    EXPECT_STREQ(Shader_GetName(8), "<undefined>");
    EXPECT_STREQ(Shader_GetName(-1), "<undefined>");
    // One past the end gives a null shader, whereas the name look-up gives a printable placeholder
    // for the same index.
    EXPECT_EQ(Shader_GetByIndex(8), nullptr);
}

TEST_F(ShaderTest, ReloadReplacesTheTableAndForgetsTheBoundShader) {
    ASSERT_TRUE(Load({ShaderOf("a", PlainVertex(), PlainPixel()), ShaderOf("b", PlainVertex(), PlainPixel())}));
    Bind(1);
    EXPECT_NE(Shader_Bound(), nullptr);
    ASSERT_TRUE(Load({ShaderOf("c", PlainVertex(), PlainPixel())}));
    EXPECT_EQ(Shader_Count(), 1);
    // The bound shader belonged to the replaced table, so keeping the pointer would leave it
    // referring to an entry that is gone.
    EXPECT_EQ(Shader_Bound(), nullptr);
    EXPECT_EQ(Shader_Pending(), nullptr);
    EXPECT_EQ(Shader_FindByName("b"), -1);
    // Native shaders are never removed: the reload appended one.
    EXPECT_EQ(NativeShader_Count(), 3);
}

TEST_F(ShaderTest, DamagedChunksFailWithoutReadingOutsideTheFile) {
    struct Case {
        const char* what;
        // A damage function patches 32-bit fields in place, starting from the chunk's offset in
        // the file. The first entry's offset is at chunk + 4 and counts from the start of the
        // file; within the entry, the vertex blob offset is at 0x20 and the pixel blob offset at
        // 0x24.
        void (*damage)(std::vector<uint8_t>& file, size_t chunk);
        // Damage to the chunk or entry structure rejects the whole chunk. Damage inside a stage
        // blob only makes that one shader unusable, with an error text for its stage.
        bool loads;        // the chunk is accepted
        const char* error;  // error text of shader 0 when loaded
    };
    // The huge counts also test the arithmetic of the bounds checks: 0x40000000 entries of 4 bytes
    // are 2^32 bytes, which would wrap to 0 in 32 bits and look as if they fit.
    const Case cases[] = {
        {"entry count beyond the chunk", [](std::vector<uint8_t>& f, size_t c) { uint32_t v = 0x40000000; std::memcpy(f.data() + c, &v, 4); }, false, nullptr},
        {"entry offset past the file end", [](std::vector<uint8_t>& f, size_t c) { uint32_t v = static_cast<uint32_t>(f.size()) - 8; std::memcpy(f.data() + c + 4, &v, 4); }, false, nullptr},
        {"name offset outside the file", [](std::vector<uint8_t>& f, size_t c) {
             uint32_t entry; std::memcpy(&entry, f.data() + c + 4, 4);
             uint32_t v = 0xFFFFFF00; std::memcpy(f.data() + entry, &v, 4); }, false, nullptr},
        {"attribute count beyond the file", [](std::vector<uint8_t>& f, size_t c) {
             uint32_t entry; std::memcpy(&entry, f.data() + c + 4, 4);
             uint32_t v = 0x20000000; std::memcpy(f.data() + entry + 0x28, &v, 4); }, false, nullptr},
        {"pixel blob offset outside the file", [](std::vector<uint8_t>& f, size_t c) {
             uint32_t entry; std::memcpy(&entry, f.data() + c + 4, 4);
             // The offset points 64 bytes past the end of the file, so the entry is rejected
             // before its blob is looked at.
             uint32_t v = static_cast<uint32_t>(f.size()) + 64; std::memcpy(f.data() + entry + 0x24, &v, 4); }, false, nullptr},
        {"variable table past the blob", [](std::vector<uint8_t>& f, size_t c) {
             uint32_t entry, blob; std::memcpy(&entry, f.data() + c + 4, 4); std::memcpy(&blob, f.data() + entry + 0x20, 4);
             uint32_t v = 0x0FFFFFFF; std::memcpy(f.data() + blob + 0x08, &v, 4); }, true, "Vertex shader not compatible with this device"},
        {"program size past the blob", [](std::vector<uint8_t>& f, size_t c) {
             uint32_t entry, blob; std::memcpy(&entry, f.data() + c + 4, 4); std::memcpy(&blob, f.data() + entry + 0x24, 4);
             // A size this close to 2^32 would wrap if an offset were added in 32 bits: 0xFFFFFFF0
             // + 0x10 is 0.
             uint32_t v = 0xFFFFFFF0; std::memcpy(f.data() + blob + 0x18, &v, 4); }, true, "Pixel shader not compatible with this device"},
        {"variable name without an end", [](std::vector<uint8_t>& f, size_t c) {
             uint32_t entry, blob; std::memcpy(&entry, f.data() + c + 4, 4); std::memcpy(&blob, f.data() + entry + 0x20, 4);
             uint32_t table; std::memcpy(&table, f.data() + blob + 0x20, 4);
             // The name offset counts from the start of the blob. In a file of 1000 bytes with the
             // blob at 600 it becomes 399, which is byte 999, the last one.
             uint32_t v = static_cast<uint32_t>(f.size()) - blob - 1; std::memcpy(f.data() + blob + table, &v, 4);
             // With the last byte no longer zero, the name has no terminator before the file ends,
             // and a plain string read would run past the buffer.
             f.back() = 'x'; }, true, "Vertex shader not compatible with this device"},
    };
    ShaderBlobVariable colour{"colour", 0, 0, 16, datafile::kShaderTypeFloat, 4, 1, 0};
    // The vertex stage needs a real variable, because the last case damages the first record of
    // its variable table.
    ShaderBlob vs = StageBlob(VertexText({"in_Position"}), 0, 16, {colour});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is built anew for each case, so the damage does not add up.
        m_file = ShaderFile({ShaderOf("sh", vs, PlainPixel())});
        uint32_t length = 0;
        const uint8_t* chunk = FindChunk(m_file, "SHDR", &length);
        ASSERT_NE(chunk, nullptr);
        // The damage functions never resize the file, so the chunk pointer into it stays valid for
        // the load below.
        c.damage(m_file, static_cast<size_t>(chunk - m_file.data()));
        EXPECT_EQ(Shader_LoadChunk(chunk, length, m_file.data(), m_file.size()), c.loads);
        if (c.loads) {
            ASSERT_EQ(Shader_Count(), 1);
            EXPECT_STREQ(Shader_GetByIndex(0)->errorText, c.error);
        } else {
            EXPECT_EQ(Shader_Count(), 0);
        }
    }
}

TEST_F(ShaderTest, ChunkLoaderIsRegisteredForTheMainPass) {
    m_file = ShaderFile({ShaderOf("sh_registered", PlainVertex(), PlainPixel())});
    // This goes through the registry of chunk handlers instead of calling the loader directly, so
    // it fails if the registration is lost.
    const ChunkHandler* handler = ChunkLoaders_Find(ChunkTag("SHDR"));
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(handler->mainPass, nullptr);
    uint32_t length = 0;
    const uint8_t* chunk = FindChunk(m_file, "SHDR", &length);
    EXPECT_TRUE(handler->mainPass(chunk, length, m_file.data(), m_file.size()));
    EXPECT_EQ(Shader_FindByName("sh_registered"), 0);
}

TEST_F(ShaderTest, BindingAShaderWithACompileErrorReportsItOnEveryBind) {
    ASSERT_TRUE(Load({ErrorOnly("sh_vbroken", "line 3: syntax error", false),
                      ErrorOnly("sh_pbroken", "line 9: undeclared", true)}));
    // Shader 0 appears twice: its second bind has to report the error again, although it was
    // already reported.
    const struct {
        int32_t index;
        const char* text;
    } cases[] = {
        {0, "FATAL ERROR in Vertex Shader compilation\n\nShaderName: sh_vbroken\n\n\nline 3: syntax error\n"},
        {1, "FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_pbroken\n\n\nline 9: undeclared\n"},
        {0, "FATAL ERROR in Vertex Shader compilation\n\nShaderName: sh_vbroken\n\n\nline 3: syntax error\n"},
    };
    // A value other than the default makes it visible if reporting the error fails to restore the
    // event context.
    Error_Context().eventType = 3;
    // The error text asks the shader table which shader it reports (as the
    // drawing area's provider does).
    struct ShaderNames : CNullGraphicsFactsProvider {
        const char* CompilingShader(bool* fragment) override { return Shader_ReportingName(fragment); }
    } names;
    // The provider object is declared before this scope and so is destroyed after it; the
    // installed pointer stays valid for as long as it is in use.
    const ProviderScope<IGraphicsFactsProvider> installed{GraphicsFacts_SetProvider, &names};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Error_ClearAbortLatch();
        // The flag would otherwise still be set from the previous case and hide a bind that
        // reports nothing.
        Error_State().occurred = false;
        Bind(c.index);
        EXPECT_TRUE(Error_State().occurred);
        // Only the beginning is compared, so the error text may go on after the part expected
        // here.
        EXPECT_EQ(std::string(Error_LastText()).substr(0, std::strlen(c.text)), c.text);
        // The event context is back as it was.
        EXPECT_EQ(Error_Context().eventType, 3);
        Bind(-1);
    }
    // The context is global, so the value set above would otherwise carry over into later tests.
    Error_Context() = ErrorEventContext{};
}

TEST_F(ShaderTest, PendingAndBoundPairAndTheBaseTextureStage) {
    ShaderBlob withBase = PlainPixel();
    withBase.samplers = {{"sampler__qx_BaseTexture", 3}};
    ShaderBlob plainBase = PlainPixel();
    // The base texture is the second sampler here, so it has to be found by name, not by position.
    // Its slot, 2, becomes the stage.
    plainBase.samplers = {{"other", 1}, {"qx_BaseTexture", 2}};
    ASSERT_TRUE(Load({ShaderOf("prefixed", PlainVertex(), withBase), ShaderOf("plain", PlainVertex(), plainBase),
                      ShaderOf("none", PlainVertex(), PlainPixel())}));
    EXPECT_EQ(Shader_BaseTextureStage(), 0);
    Shader_SetPending(Shader_GetByIndex(0));
    EXPECT_TRUE(Shader_Dirty());
    // Making a shader pending does not bind it; that happens in Shader_Apply.
    EXPECT_EQ(Shader_Bound(), nullptr);
    Shader_Apply();
    EXPECT_FALSE(Shader_Dirty());
    EXPECT_EQ(Shader_BaseTextureStage(), 3);
    // Pending again the bound one: not dirty.
    Shader_SetPending(Shader_GetByIndex(1));
    // Dirty means that pending and bound differ, not that pending was changed. Shader 0 is still
    // bound, so returning to it leaves nothing to apply.
    Shader_SetPending(Shader_GetByIndex(0));
    EXPECT_FALSE(Shader_Dirty());
    Bind(1);
    EXPECT_EQ(Shader_BaseTextureStage(), 2);
    Bind(2);
    // A bound shader without a base texture sampler gives -1, while no bound shader at all gives
    // stage 0.
    EXPECT_EQ(Shader_BaseTextureStage(), -1);
    Bind(-1);
    EXPECT_EQ(Shader_BaseTextureStage(), 0);
    EXPECT_EQ(Shader_Bound(), nullptr);
}

TEST_F(ShaderTest, BindUploadsTheBuiltInUniformsItHasHandlesFor) {
    // Vertex buffer: five matrices then the light arrays; pixel buffer: the
    // ambient colour (stored with a leading underscore) and the lighting flag.
    ShaderBlob vs = StageBlob(VertexText({"in_Position", "in_Color"}), 0, 320 + 384,
                              {{"qx_Matrices", 0, 0, 320, datafile::kShaderTypeFloatMatrix, 4, 4, 5},
                               {"qx_Lights_Direction", 0, 320, 128, datafile::kShaderTypeFloat, 4, 1, 8},
                               {"qx_Lights_Colour", 0, 448, 128, datafile::kShaderTypeFloat, 4, 1, 8},
                               {"qx_Lights_PosRange", 0, 576, 128, datafile::kShaderTypeFloat, 4, 1, 8}});
    ShaderBlob ps = StageBlob(PixelText(), 1, 32,
                              {{"_qx_AmbientColour", 0, 0, 16, datafile::kShaderTypeFloat, 4, 1, 0},
                               {"qx_LightingEnabled", 0, 16, 4, datafile::kShaderTypeInt, 1, 1, 0}});
    ASSERT_TRUE(Load({ShaderOf("lit", vs, ps), ShaderOf("bare", PlainVertex(), PlainPixel())}));
    // Handles run on from the vertex stage into the pixel stage: the four vertex variables take 0
    // to 3, the two pixel variables 4 and 5. A uniform the shader lacks has handle -1.
    const CShader* lit = Shader_GetByIndex(0);
    EXPECT_EQ(lit->matricesHandle, 0);
    EXPECT_EQ(lit->lightsDirectionHandle, 1);
    EXPECT_EQ(lit->lightsColourHandle, 2);
    EXPECT_EQ(lit->lightsPosRangeHandle, 3);
    EXPECT_EQ(lit->ambientColourHandle, 4);
    EXPECT_EQ(lit->lightingEnabledHandle, 5);
    const CShader* bare = Shader_GetByIndex(1);
    EXPECT_EQ(bare->matricesHandle, -1);
    EXPECT_EQ(bare->ambientColourHandle, -1);

    float world[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1};
    GR_Matrix_Set(MATRIX_WORLD, world);
    // The colour 0xFF0000FF has its red in the lowest byte, so the red of 0 expected below can
    // only come from light 1 not being enabled.
    GR_Light_DefineDirection(1, 0.0f, 0.0f, 1.0f, 0xFF0000FF);
    GR_Light_DefinePoint(2, 10.0f, 20.0f, 30.0f, 50.0f, 0xFF00FF00);
    GR_Light_Enable(2, true);
    GR_Light_SetAmbient(0x00336699);
    // All matrices and lights are set before this point, so the values found in the buffers were
    // uploaded by the bind.
    Bind(0);
    NativeShader* n = NativeOf(0);
    const float* m = reinterpret_cast<const float*>(n->buffers[0].cpu.get());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Each matrix takes 64 bytes in index order and must match the engine's own copy bit for
        // bit.
        EXPECT_EQ(std::memcmp(m + 16 * i, GR_Matrix_Ref(i), 64), 0);
    }
    EXPECT_FLOAT_EQ(m[16 * MATRIX_WORLD + 12], 5.0f);
    // The float positions are the byte offsets of the variables divided by 4: 320, 448 and 576
    // become 80, 112 and 144. Each light takes four floats, so light n starts at 4 * n.
    const float* direction = m + 80;
    const float* colour = m + 112;
    const float* posRange = m + 144;
    EXPECT_FLOAT_EQ(direction[4 + 2], 1.0f);       // light 1 points along z
    EXPECT_FLOAT_EQ(colour[4 + 0], 0.0f);          // light 1 is not enabled
    EXPECT_FLOAT_EQ(colour[8 + 1], 1.0f);          // light 2: green, enabled
    EXPECT_FLOAT_EQ(posRange[8 + 1], 20.0f);
    EXPECT_FLOAT_EQ(posRange[8 + 3], 50.0f);
    const float* ambient = reinterpret_cast<const float*>(n->buffers[1].cpu.get());
    // The ambient colour 0x00336699 is unpacked from its lowest byte up: 0x99 / 255 = 0.6 comes
    // first and 0x33 / 255 = 0.2 third.
    EXPECT_FLOAT_EQ(ambient[0], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(ambient[2], 0x33 / 255.0f);
    int32_t lighting = -1;
    std::memcpy(&lighting, n->buffers[1].cpu.get() + 16, 4);
    // The expected flag is read from the state cache, so the test does not depend on whether
    // lighting is on by default.
    EXPECT_EQ(lighting, GpuStateCache_LightingCopy() ? 1 : 0);

    // Later matrix changes reach the bound shader.
    float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 9, 1};
    // There is no new bind after this call. The pointer m still refers to the same buffer, where
    // the 9 must appear as element 14 of the view matrix.
    GR_Matrix_Set(MATRIX_VIEW, view);
    EXPECT_FLOAT_EQ(m[16 * MATRIX_VIEW + 14], 9.0f);

    // A shader without qx_Matrices takes no upload and still moves the stage.
    Bind(1);
    EXPECT_EQ(Shader_BaseTextureStage(), -1);
    // Both stages of this shader were built with a buffer size of 0, so its native shader has no
    // buffers to write to.
    EXPECT_TRUE(NativeOf(1)->buffers.empty());
}

}  // namespace
