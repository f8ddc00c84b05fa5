// Game-shader uniforms and draws on the recording back end: name look-ups,
// how setters lay data into the constant buffers, the once-per-draw upload,
// input layouts per vertex format and the device loss.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/code/error_display.h"
#include "engine/graphics/vertex_format_internal.h"
#include "tests/support/shader_fixture.h"

namespace {

using datafile::ShaderBlob;
using datafile::ShaderBlobVariable;

// Short names that keep the uniform tables below readable, one row per variable.
constexpr uint32_t F = datafile::kShaderTypeFloat;
constexpr uint32_t M = datafile::kShaderTypeFloatMatrix;

// Vertex stage: buffer slot 0 of 160 bytes; pixel stage: slot 2 of 32 bytes.
ShaderBlob UniformVertex() {
    // Handles follow the order of this table: tint 0, offsets 1, transform 2, scale 3, counts 4,
    // weights 5. The third and fourth columns are byte offset and size, so offset / 4 is the index
    // into VertexFloats(): transform starts at float 16, scale at 32, counts at 33. The tests use
    // these numbers directly, so moving a row means changing them too.
    return StageBlob(VertexText({"in_Position", "in_Color"}), 0, 160,
                     {{"tint", 0, 0, 16, F, 4, 1, 0},
                      {"offsets", 0, 16, 40, F, 2, 1, 3},
                      {"transform", 0, 64, 64, M, 4, 4, 0},
                      {"_scale", 0, 128, 4, F, 1, 1, 0},
                      {"counts", 0, 132, 4, datafile::kShaderTypeInt, 1, 1, 0},
                      {"weights", 0, 144, 16, F, 1, 1, 0}});
}
ShaderBlob UniformPixel() {
    // This "tint" repeats a vertex uniform's name on purpose, to make the look-up choose between
    // the stages. Pixel handles continue after the six vertex ones, so this tint is 6 and fade is
    // 7.
    ShaderBlob ps = StageBlob(PixelText(), 2, 32, {{"tint", 0, 0, 16, F, 4, 1, 0}, {"fade", 0, 16, 4, F, 1, 1, 0}});
    ps.samplers = {{"sampler__noise", 4}, {"mask", 1}};
    return ps;
}

// Loads two shaders with the same uniforms that differ in name and in the last argument of
// ShaderOf, 0 or 1. The shader's index equals that kind, which the matrix test relies on.
class ShaderUniformTest : public ShaderTest {
protected:
    void SetUp() override {
        ShaderTest::SetUp();
        ASSERT_TRUE(Load({ShaderOf("sh_kind0", UniformVertex(), UniformPixel(), 0),
                          ShaderOf("sh_kind1", UniformVertex(), UniformPixel(), 1)}));
    }
    // Points into the CPU copy of the vertex stage's constant buffer, so a setter's result can be
    // read without a draw. The pixel stage's copy is buffers[1].
    const float* VertexFloats(int32_t shader = 0) {
        return reinterpret_cast<const float*>(NativeOf(shader)->buffers[0].cpu.get());
    }
    int32_t Handle(const char* name, int32_t shader = 0) { return Shader_GetUniform(Shader_GetByIndex(shader), name); }
    // One coloured triangle drawn through the batch.
    void DrawTriangle(int32_t format = VERTEX_FORMAT_COLOUR) {
        void* v = VertexBuilder_Alloc(PRIM_TRIANGLELIST, nullptr, format, 3);
        // Clears by the format's own stride, so the same helper serves formats of different size.
        // The flush then submits the triangle at once, which makes two calls two separate draws
        // instead of one joined batch.
        std::memset(v, 0, 3 * static_cast<size_t>(VertexFormat_Stride(format)));
        VertexBuilder_Flush();
    }
};

TEST_F(ShaderUniformTest, NameLookups) {
    const CShader* s = Shader_GetByIndex(0);
    struct Case {
        const char* name;
        int32_t uniform;
        int32_t sampler;
    };
    // Each name goes through both look-ups, and a name of one kind must give -1 in the other. A
    // prefixed uniform is found with or without its prefix: "scale" and "_scale" both give 3.
    const Case cases[] = {
        {"tint", 0, -1},    // in both stages: the vertex one
        {"scale", 3, -1},   // stored as "_scale"
        {"_scale", 3, -1},
        {"fade", 7, -1},    // pixel uniforms follow the vertex ones
        {"noise", -1, 4},   // stored as "sampler__noise"
        {"mask", -1, 1},
        {"missing", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shader_GetUniform(s, c.name), c.uniform);
        EXPECT_EQ(Shader_GetSamplerIndex(s, c.name), c.sampler);
    }
    EXPECT_EQ(Shader_GetUniform(nullptr, "tint"), -1);
    EXPECT_EQ(Shader_GetUniform(s, nullptr), -1);
    EXPECT_EQ(Shader_GetSamplerIndex(nullptr, "noise"), -1);
    // A name that with its prefix would not fit the name buffer is still
    // compared as given.
    const std::string longName(2000, 'x');
    // 2000 characters are meant to overflow the buffer in which the prefixed name is put together;
    // the look-up has to end in a plain -1.
    EXPECT_EQ(Shader_GetUniform(s, longName.c_str()), -1);
    EXPECT_EQ(Shader_GetSamplerIndex(s, longName.c_str()), -1);
}

TEST_F(ShaderUniformTest, SettersNeedABoundShaderWithTheHandle) {
    const double values[4] = {1, 2, 3, 4};
    const float data[16] = {};
    // Handles refer to the bound shader, so even handle 0 is refused before Bind.
    EXPECT_FALSE(Shader_SetUniformF(0, 4, values));  // nothing bound
    Bind(0);
    EXPECT_FALSE(Shader_SetUniformF(-1, 4, values));
    // Six vertex and two pixel uniforms give handles 0 to 7, which makes 8 the first one past the
    // end.
    EXPECT_FALSE(Shader_SetUniformF(8, 4, values));
    EXPECT_FALSE(Shader_SetUniformMatrix(8, 1, data));
    EXPECT_TRUE(Shader_SetUniformF(0, 4, values));
    // Handle 7 is the float uniform "fade". An integer setter is accepted on it, as the setters do
    // not demand the declared type.
    EXPECT_TRUE(Shader_SetUniformI(7, 1, values));
    EXPECT_TRUE(Shader_SetUniformMatrix(2, 1, data));
}

TEST_F(ShaderUniformTest, ScalarSettersConvertAndTakeAtMostFourValues) {
    Bind(0);
    // 1e40 is beyond the range of a float and must arrive as infinity; -2.75 tells truncation (-2)
    // from rounding down (-3).
    const double values[4] = {1.75, -2.75, 3.5, 1e40};
    ASSERT_TRUE(Shader_SetUniformF(Handle("tint"), 4, values));
    EXPECT_FLOAT_EQ(VertexFloats()[0], 1.75f);
    EXPECT_FLOAT_EQ(VertexFloats()[1], -2.75f);
    EXPECT_TRUE(std::isinf(VertexFloats()[3]));
    // Integers truncate toward zero; only the values given are written.
    ASSERT_TRUE(Shader_SetUniformI(Handle("tint"), 2, values));
    // The integers are stored as raw bits in the same bytes as the floats, so they are copied out
    // with memcpy instead of being read through the float pointer.
    int32_t ints[2];
    std::memcpy(ints, VertexFloats(), 8);
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[1], -2);
    EXPECT_FLOAT_EQ(VertexFloats()[2], 3.5f);
    // More than four values: only four are taken, nothing past the uniform.
    const double one[4] = {9, 9, 9, 9};
    // "scale" holds a single float and the source only four doubles, while the count says seven.
    // The setter must respect both limits: float 32 becomes 9 and "counts", right behind it at
    // float 33, keeps its 0.
    ASSERT_TRUE(Shader_SetUniformF(Handle("scale"), 7, one));
    EXPECT_FLOAT_EQ(VertexFloats()[32], 9.0f);
    int32_t count = -1;
    std::memcpy(&count, VertexFloats() + 33, 4);
    EXPECT_EQ(count, 0);
    // Only the handle: no value changes.
    ASSERT_TRUE(Shader_SetUniformF(Handle("scale"), 0, one));
    EXPECT_FLOAT_EQ(VertexFloats()[32], 9.0f);
}

// "offsets" is an array of three two-float vectors. Each element starts a new 16-byte register,
// leaving two floats of padding, and the last one ends after its own 8 bytes: 16 + 16 + 8 = 40.
TEST_F(ShaderUniformTest, ShortVectorArraysTakeOneRegisterPerElement) {
    Bind(0);
    const int32_t offsets = Handle("offsets");
    struct Case {
        const char* what;
        int32_t floats;
        const char* message;  // last release-console line, "" when the data is set
        // Only the first ten entries are compared; the last two are there to fill up the third
        // register.
        float expect[12];     // the uniform's 40 bytes (10 floats) seen as 12 from its start
    };
    const float sentinel = -7.0f;
    // Eight floats would be four elements where three fit, and one float is less than a single
    // element, so both are refused whole. Five floats are accepted: the third element gets its
    // first half and the second half keeps the sentinel.
    const Case cases[] = {
        {"three elements", 6, "", {1, 2, sentinel, sentinel, 3, 4, sentinel, sentinel, 5, 6}},
        {"a trailing half element", 5, "", {1, 2, sentinel, sentinel, 3, 4, sentinel, sentinel, 5, sentinel}},
        {"too much data", 8, "Trying to set too much data for shader uniform offsets...\n",
         {sentinel, sentinel, sentinel, sentinel, sentinel, sentinel, sentinel, sentinel, sentinel, sentinel}},
        {"too little data", 1, "Trying to set too little data for shader uniform offsets...\n",
         {sentinel, sentinel, sentinel, sentinel, sentinel, sentinel, sentinel, sentinel, sentinel, sentinel}},
    };
    const float data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float* cpu = reinterpret_cast<float*>(NativeOf(0)->buffers[0].cpu.get());
        // Floats 4 to 15 cover the uniform and the gap up to "transform" at byte 64. Refilling
        // them for each case keeps one case's data from passing as the next one's, and shows that
        // padding is skipped rather than zeroed.
        for (int i = 4; i < 16; ++i) cpu[i] = sentinel;
        m_release.Clear();
        // The call returns true even when the data is refused. Only the console line and the
        // untouched buffer tell the difference.
        ASSERT_TRUE(Shader_SetUniformFArray(offsets, c.floats, data));
        const std::string text = m_release.Text();
        if (c.message[0] == '\0') {
            EXPECT_EQ(text, "");
        } else {
            // Eight floats also exceed what the array holds: that runtime
            // error comes first.
            ASSERT_GE(text.size(), std::strlen(c.message));
            // Compares the end of the text only, so that an error printed earlier does not matter.
            EXPECT_EQ(text.substr(text.size() - std::strlen(c.message)), c.message);
        }
        for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(cpu[4 + i], c.expect[i]) << "float " << i;
        // Nothing past the uniform's 40 bytes.
        EXPECT_FLOAT_EQ(cpu[14], sentinel);
        EXPECT_FLOAT_EQ(cpu[15], sentinel);
    }
}

TEST_F(ShaderUniformTest, MatricesAreTransposedOnlyInKindOneShaders) {
    float matrix[16];
    for (int i = 0; i < 16; ++i) matrix[i] = static_cast<float>(i);
    for (int32_t shader : {0, 1}) {
        SCOPED_TRACE(shader);
        Bind(shader);
        ASSERT_TRUE(Shader_SetUniformMatrix(Handle("transform", shader), 1, matrix));
        const float* stored = VertexFloats(shader) + 16;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                // The kind 1 shader must hold rows and columns swapped: with matrix[i] = i,
                // stored[1] is 4 there and 1 in the kind 0 shader.
                EXPECT_FLOAT_EQ(stored[r * 4 + c], shader == 1 ? matrix[c * 4 + r] : matrix[r * 4 + c]);
            }
        }
        // Two matrices into a one-matrix uniform write only the first.
        float two[32];
        for (int i = 0; i < 32; ++i) two[i] = 100.0f + static_cast<float>(i);
        // 32 floats are offered to a uniform of 16. A copy without a limit would put 116 into
        // float 32, where "scale" lives.
        ASSERT_TRUE(Shader_SetUniformMatrix(Handle("transform", shader), 2, two));
        EXPECT_FLOAT_EQ(VertexFloats(shader)[32], 0.0f);  // "scale" after it is untouched
    }
}

TEST_F(ShaderUniformTest, ArraySettersReportArraysLargerThanTheUniform) {
    Bind(0);
    const float values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const int32_t ints[2] = {4, 5};
    struct Case {
        const char* what;
        bool integer;
        int32_t handle, count;
        bool reported;
    };
    // Each count is tried at the uniform's exact size and at one more, to fix where the report
    // begins.
    const Case cases[] = {
        {"four floats into a vec4", false, Handle("tint"), 4, false},
        {"five floats into a vec4", false, Handle("tint"), 5, true},
        {"one int", true, Handle("counts"), 1, false},
        {"two ints into one", true, Handle("counts"), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The error state outlives a call, so it is reset for each case; otherwise a report from
        // an earlier case would count for a later one.
        Error_ClearAbortLatch();
        Error_State().occurred = false;
        // An array that is too large is reported but still returns true, because the part that
        // fits is written.
        ASSERT_TRUE(c.integer ? Shader_SetUniformIArray(c.handle, c.count, ints)
                              : Shader_SetUniformFArray(c.handle, c.count, values));
        EXPECT_EQ(Error_State().occurred, c.reported);
        if (c.reported) {
            EXPECT_NE(std::string(Error_LastText()).find(c.integer ? "shader_set_uniform_i_array: Array too large for shader"
                                                                   : "shader_set_uniform_f_array: Array too large for shader"),
                      std::string::npos);
        }
    }
    // The data is still set, within the uniform.
    EXPECT_FLOAT_EQ(VertexFloats()[3], 4.0f);
    EXPECT_FLOAT_EQ(VertexFloats()[4], 0.0f);
}

TEST_F(ShaderUniformTest, DrawsBindTheProgramsAndUploadChangedBuffersOnce) {
    Bind(0);
    const double values[4] = {0.5, 0.25, 0.125, 1.0};
    // "tint" resolves to the vertex stage and "fade" to the pixel stage, so these two calls leave
    // both buffers waiting for an upload. The counters are reset after them to count the work of
    // the draws alone.
    ASSERT_TRUE(Shader_SetUniformF(Handle("tint"), 4, values));
    ASSERT_TRUE(Shader_SetUniformF(Handle("fade"), 1, values));
    Rec().ResetCounts();
    DrawTriangle();
    DrawTriangle();
    ASSERT_EQ(Draws(), 2u);
    const NativeShader* n = NativeOf(0);
    const GpuDrawRecord* draw = Rec().LastDraw();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->vertexShader, RecordingGpu_ObjectId(n->vertexShader.Get()));
    EXPECT_EQ(draw->pixelShader, RecordingGpu_ObjectId(n->pixelShader.Get()));
    EXPECT_EQ(draw->vsConstantBuffers[0], RecordingGpu_ObjectId(n->buffers[0].buffer.Get()));
    // The index in buffers is not the device slot: the pixel buffer is the second entry but is
    // bound at slot 2, as its blob asks.
    EXPECT_EQ(draw->psConstantBuffers[2], RecordingGpu_ObjectId(n->buffers[1].buffer.Get()));
    EXPECT_NE(draw->inputLayout, 0u);
    // Both buffers once, at the first draw.
    EXPECT_EQ(Rec().CallCount(GpuCall::UpdateSubresource), 2u);
    const std::vector<uint8_t>* vsMemory = RecordingGpu_Memory(n->buffers[0].buffer.Get());
    ASSERT_NE(vsMemory, nullptr);
    float tint[4];
    // Reads the device-side memory rather than the CPU copy, to show that the upload carried the
    // values.
    std::memcpy(tint, vsMemory->data(), 16);
    EXPECT_FLOAT_EQ(tint[1], 0.25f);
    // A change reaches only its own buffer, at the next draw.
    ASSERT_TRUE(Shader_SetUniformF(Handle("fade"), 1, values + 1));
    DrawTriangle();
    EXPECT_EQ(Rec().CallCount(GpuCall::UpdateSubresource), 3u);
    // The layout was made once for the format.
    EXPECT_EQ(Rec().CallCount(GpuCall::CreateInputLayout), 1u);
}

// Registers a vertex format from type and usage pairs and returns its id, or -1 when the builder
// cannot begin. Each element gets a bit of its own, 1, 2, 4 and so on. The format pointer is used
// only between Begin and End.
int32_t CustomFormat(std::initializer_list<std::pair<int32_t, int32_t>> elements) {
    if (!VertexFormatBuilder_Begin()) return -1;
    CVertexFormat* f = VertexFormatBuilder_Current();
    int32_t bit = 1;
    for (const auto& [type, usage] : elements) {
        VertexFormat_AddElement(f, type, usage, bit);
        bit <<= 1;
    }
    return VertexFormatBuilder_End();
}

TEST_F(ShaderUniformTest, InputLayoutsFollowTheFormatAndFailuresSkipTheDraw) {
    // The shader reads POSITION 0 and COLOR 0.
    Bind(0);
    // Colour comes before position here, unlike in the shader, and the texture coordinate is not
    // read by it at all. The layout has to match by usage, not by order or count.
    const int32_t matching = CustomFormat({{VET_COLOUR, VU_COLOR}, {VET_FLOAT3, VU_POSITION}, {VET_FLOAT2, VU_TEXCOORD}});
    const int32_t noColour = CustomFormat({{VET_FLOAT3, VU_POSITION}, {VET_FLOAT2, VU_TEXCOORD}});
    const int32_t nothing = CustomFormat({{VET_FLOAT3, VU_NORMAL}});
    ASSERT_GT(nothing, 0);
    const std::string failed = "Could not generate input layout (is there a mismatch between your shader and vertex format?)\n";
    const std::string skipped = "Draw failed due to invalid input layout\n";
    struct Case {
        const char* what;
        int32_t format;
        bool draws;
        std::string log;
    };
    // The order matters. The last two cases reuse formats tried earlier: the failed one must not
    // log the creation error again, only the skipped draw, and the good one must still draw after
    // failures in between.
    const Case cases[] = {
        {"custom format with both inputs", matching, true, ""},
        {"built-in 36-byte format", VERTEX_FORMAT_3D, true, ""},
        {"built-in 24-byte format", VERTEX_FORMAT_TEXTURED, true, ""},
        {"custom format without a colour", noColour, false, failed + skipped},
        {"custom format with none of the inputs", nothing, false, skipped},
        {"the failing format again (cached)", noColour, false, skipped},
        {"the matching format again (cached)", matching, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearDebug();
        Rec().ResetCounts();
        DrawTriangle(c.format);
        EXPECT_EQ(Draws(), c.draws ? 1u : 0u);
        EXPECT_EQ(DebugText(), c.log);
    }
    // One layout creation per format tried (the one without any element
    // never reaches the device).
    const NativeShader* n = NativeOf(0);
    // Seven draws used five different formats. Failures take an entry too, with a null layout,
    // which is what keeps them from being tried again. Entry 3 is the format without a colour, and
    // lastLayout is back at 0 because the final draw used the first format.
    EXPECT_EQ(n->layouts.size(), 5u);
    EXPECT_EQ(n->layouts[0].format, matching);
    EXPECT_NE(n->layouts[0].layout.Get(), nullptr);
    EXPECT_EQ(n->layouts[3].layout.Get(), nullptr);
    EXPECT_EQ(n->lastLayout, 0);
}

TEST_F(ShaderUniformTest, DeviceLossKeepsHandlesAndUploadsTheKeptValuesAgain) {
    Bind(0);
    const double values[4] = {0.75, 0, 0, 0};
    const int32_t fade = Handle("fade");
    ASSERT_TRUE(Shader_SetUniformF(fade, 1, values));
    // Uploads the value before the loss, so that the buffer has nothing pending when the device
    // goes.
    DrawTriangle();
    NativeShader_ReleaseAll();
    EXPECT_EQ(NativeOf(0)->vertexShader.Get(), nullptr);
    EXPECT_EQ(NativeOf(0)->buffers[1].buffer.Get(), nullptr);
    NativeShader_RestoreAll();
    // Callers may hold a handle across a device loss, so the number has to stay the same.
    EXPECT_EQ(Handle("fade"), fade);
    Rec().ResetCounts();
    // No setter runs after the restore. The 0.75 found at byte 16 of the new pixel buffer can
    // therefore only come from the values kept on the CPU side.
    DrawTriangle();
    EXPECT_EQ(Draws(), 1u);
    const std::vector<uint8_t>* memory = RecordingGpu_Memory(NativeOf(0)->buffers[1].buffer.Get());
    ASSERT_NE(memory, nullptr);
    float stored = 0;
    std::memcpy(&stored, memory->data() + 16, 4);
    EXPECT_FLOAT_EQ(stored, 0.75f);
    // The layout was made again for the new device.
    EXPECT_EQ(Rec().CallCount(GpuCall::CreateInputLayout), 1u);
}

}  // namespace
