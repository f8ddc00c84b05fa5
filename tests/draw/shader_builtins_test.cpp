// Shader builtins over a writer-made shader chunk: binding, look-ups by name,
// uniform setters and the texture stage helpers.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/code/io_provider.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_buffer.h"
#include "tests/support/gpu_state_builtins_fixture.h"
#include "tests/support/shader_fixture.h"

namespace {

using datafile::ShaderBlob;

constexpr uint32_t F = datafile::kShaderTypeFloat;
constexpr uint32_t M = datafile::kShaderTypeFloatMatrix;

// Vertex stage: one 256-byte buffer with a vec4, a float[6] array, an int and two matrices.
ShaderBlob Vertex() {
    // Byte offsets divided by 4 give the indices used with Floats(): tint at 0, weights at 4,
    // count at 28, bones at 32. Each element of weights takes 16 bytes, hence 96 bytes for six
    // floats, and the two matrices fill the buffer up to 256.
    return StageBlob(VertexText({"in_Position", "in_Color"}), 0, 256,
                     {{"tint", 0, 0, 16, F, 4, 1, 0},
                      {"weights", 0, 16, 96, F, 1, 1, 6},
                      {"count", 0, 112, 4, datafile::kShaderTypeInt, 1, 1, 0},
                      {"bones", 0, 128, 128, M, 4, 4, 2}});
}
ShaderBlob Pixel() {
    ShaderBlob ps = StageBlob(PixelText(), 2, 16, {{"fade", 0, 0, 4, F, 1, 1, 0}});
    // The only sampler sits at 3 rather than 0, so a look-up that returned its position in the
    // list would be noticed.
    ps.samplers = {{"mask", 3}};
    return ps;
}

// One byte buffer for shader_set_uniform_f_buffer.
std::vector<uint8_t>* g_bytes = nullptr;

// The input/output area with one byte buffer, index 4, over g_bytes.
class ShaderTestBufferFour : public CNullIoProvider {
public:
    // Any other id fails, which is how the tests get an illegal buffer index. The view points
    // straight into the vector behind g_bytes, so that vector must stay alive and keep its size
    // while a setter reads it.
    bool BufferView(int32_t id, ByteBufferView* out) override {
        if (id != 4 || g_bytes == nullptr) return false;
        out->data = g_bytes->data();
        out->size = static_cast<uint32_t>(g_bytes->size());
        out->used = out->size;
        return true;
    }
};

// Three shaders are loaded in a fixed order: 0 is sh_tint, 1 is sh_broken and 2 is sh_other, so 3
// is the first illegal handle. The tests call builtins by name and then look at the bound shader
// or at the bytes of its constant buffer.
class ShaderBuiltinsTest : public ShaderTest, public BuiltinHelpers {
protected:
    void SetUp() override {
        ShaderTest::SetUp();
        BeginBuiltins();
        Shader_RegisterBuiltins();
        datafile::ShaderEntry broken = ShaderOf("sh_broken", Vertex(), Pixel());
        ShaderBlob hlsl = Pixel();
        // Replacing the pixel code gives a shader that loads, and keeps its index, but does not
        // count as compiled.
        hlsl.code = "ps_5_0";
        broken.pixel = datafile::ShaderBlob_Build(hlsl);
        ASSERT_TRUE(Load({ShaderOf("sh_tint", Vertex(), Pixel()), broken, ShaderOf("sh_other", Vertex(), Pixel())}));
    }
    void TearDown() override {
        // The pointer refers to a local vector of the test that set it, which is gone by now.
        g_bytes = nullptr;
        EndBuiltins();
        ShaderTest::TearDown();
    }
    // Views the CPU copy of the shader's first buffer as floats, so a setter's result can be read
    // without drawing anything.
    const float* Floats(int32_t shader = 0) {
        return reinterpret_cast<const float*>(NativeOf(shader)->buffers[0].cpu.get());
    }
    // Looks the name up in shader 0, so the handle is meant for calls made while that shader is
    // bound or pending.
    int32_t Uniform(const char* name) { return static_cast<int32_t>(Real("shader_get_uniform", {0, name})); }
};

TEST_F(ShaderBuiltinsTest, SetCurrentAndReset) {
    EXPECT_EQ(Real("shader_current"), -1.0);
    Call("shader_set", {2});
    EXPECT_EQ(Real("shader_current"), 2.0);  // before anything is drawn
    EXPECT_EQ(Shader_Bound(), Shader_GetByIndex(2));
    Call("shader_set", {-1});
    EXPECT_EQ(Shader_Bound(), nullptr);
    EXPECT_EQ(Real("shader_current"), -1.0);

    Call("shader_set", {0});
    Call("shader_reset");
    EXPECT_EQ(Real("shader_current"), -1.0);
    EXPECT_EQ(Shader_Bound(), nullptr);

    Call("shader_set", {0});
    // With three shaders loaded, 3 is one past the end. -1 means no shader and is accepted, while
    // -2 is an error; a refused call leaves shader 0 current.
    EXPECT_EQ(ErrorOf("shader_set", {3}), "Illegal shader handle");
    EXPECT_EQ(ErrorOf("shader_set", {-2}), "Illegal shader handle");
    EXPECT_EQ(Real("shader_current"), 0.0);
    F_ShaderSet_Direct(-1);
    EXPECT_EQ(Real("shader_current"), -1.0);
}

TEST_F(ShaderBuiltinsTest, NamesCompiledStateAndLookups) {
    EXPECT_STREQ(Call("shader_get_name", {2}).text(), "sh_other");
    ClearErrors();
    EXPECT_TRUE(Call("shader_get_name", {5}).isUndefined());
    EXPECT_EQ(LastError(), "Illegal shader index 5");

    EXPECT_EQ(Real("shader_is_compiled", {0}), 1.0);
    // An index in range whose shader did not compile answers 0; only an index out of range, such
    // as 9 below, raises the error.
    EXPECT_EQ(Real("shader_is_compiled", {1}), 0.0);
    EXPECT_EQ(ErrorOf("shader_is_compiled", {9}), "Illegal shader handle");
    EXPECT_EQ(Real("shaders_are_supported"), 1.0);

    EXPECT_EQ(Uniform("tint"), 0);
    // Pixel uniforms are numbered after the four of the vertex stage, so the first one gets handle
    // 4.
    EXPECT_EQ(Uniform("fade"), 4);
    EXPECT_EQ(Uniform("missing"), -1);
    EXPECT_EQ(Real("shader_get_sampler_index", {0, "mask"}), 3.0);
    // Samplers and uniforms are looked up separately: tint exists, but only as a uniform.
    EXPECT_EQ(Real("shader_get_sampler_index", {0, "tint"}), -1.0);
    EXPECT_EQ(ErrorOf("shader_get_uniform", {7, "tint"}), "Illegal shader handle");
    EXPECT_EQ(Real("shader_get_sampler_index", {-1, "mask"}), -1.0);
}

TEST_F(ShaderBuiltinsTest, ScalarSettersBindThePendingShaderFirst) {
    Shader_SetPending(Shader_GetByIndex(0));  // pending, not yet bound
    ASSERT_TRUE(Shader_Dirty());
    // Five values go to a vec4, and the first four fill it. The write needs a bound shader, so the
    // setter has to bind the pending one before it stores anything.
    Call("shader_set_uniform_f", {Uniform("tint"), 0.5, 0.25, 2, 4, 99});
    EXPECT_EQ(Shader_Bound(), Shader_GetByIndex(0));
    EXPECT_EQ(Floats()[0], 0.5f);
    EXPECT_EQ(Floats()[1], 0.25f);
    EXPECT_EQ(Floats()[2], 2.0f);
    EXPECT_EQ(Floats()[3], 4.0f);

    // Only the handle: nothing changes.
    Call("shader_set_uniform_f", {Uniform("tint")});
    EXPECT_EQ(Floats()[0], 0.5f);

    Call("shader_set_uniform_i", {Uniform("count"), -7.9});
    int32_t count = 0;
    // The uniform lies at byte 112, float index 28, and holds integer bits. Copying them avoids
    // reading them as a float; rounding down instead of truncating would give -8.
    std::memcpy(&count, &Floats()[28], 4);
    EXPECT_EQ(count, -7);  // truncated toward zero

    RValue a, b;
    RValue_InitReal(&a, Uniform("tint"));
    RValue_InitInt32(&b, 3);
    RValue* values[2] = {&a, &b};
    // The count includes the handle, so 2 means one value. That value is an int32 and still
    // arrives as 3.0f.
    F_ShaderSetUniformF_Direct(2, values);
    EXPECT_EQ(Floats()[0], 3.0f);
}

TEST_F(ShaderBuiltinsTest, ArraySettersCheckTypeAndLength) {
    Call("shader_set", {0});
    Call("shader_set_uniform_f_array", {Uniform("weights"), ArrayOf({1, 2, 3})});
    EXPECT_EQ(Floats()[4], 1.0f);
    EXPECT_EQ(Floats()[8], 2.0f);  // array elements sit 16 bytes apart
    EXPECT_EQ(Floats()[12], 3.0f);

    struct Case {
        const char* name;
        std::vector<CValue> args;
        const char* error;
    } cases[] = {
        {"shader_set_uniform_f_array", {0, 5}, "Illegal argument type"},
        {"shader_set_uniform_f_array", {0, ArrayOf({})}, "Illegal array count"},
        {"shader_set_uniform_i_array", {0, "text"}, "Illegal argument type"},
        {"shader_set_uniform_i_array", {0, ArrayOf({})}, "Illegal array count"},
        {"shader_set_uniform_matrix_array", {0, 1}, "Illegal argument type"},
        {"shader_set_uniform_matrix_array", {0, ArrayOf({1, 2, 3})}, "Illegal array count"},
    };
    // An empty array is refused by all three setters, and the matrix setter also refuses three
    // elements, since one matrix needs sixteen.
    for (Case& c : cases) EXPECT_EQ(ErrorOf(c.name, c.args), c.error) << c.name;

    // Twenty elements set one matrix from the first sixteen.
    std::vector<double> twenty(20);
    for (int i = 0; i < 20; ++i) twenty[static_cast<size_t>(i)] = i + 1;
    ClearErrors();
    Call("shader_set_uniform_matrix_array", {Uniform("bones"), ArrayOf(twenty)});
    EXPECT_EQ(LastError(), "");
    float sum = 0;
    // The range covers both matrices, so leftovers written into the second would show: with 17 to
    // 20 added the sum would be 210. A sum also holds whichever way round the matrix is stored.
    for (int i = 32; i < 64; ++i) sum += Floats()[i];
    EXPECT_EQ(sum, 136.0f);  // 1 + ... + 16, the second matrix untouched

    const float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 7, 8, 9, 1};
    GR_Matrix_Set(MATRIX_WORLD, world);
    // Only the handle is passed; the values come from the world matrix set above: 2 + 2 + 2 + 7 +
    // 8 + 9 + 1 = 31.
    Call("shader_set_uniform_matrix", {Uniform("bones")});
    float stored = 0;
    for (int i = 32; i < 48; ++i) stored += Floats()[i];
    EXPECT_EQ(stored, 31.0f);
}

TEST_F(ShaderBuiltinsTest, BufferSetterReadsOnlyInsideTheBuffer) {
    std::vector<uint8_t> bytes(12);
    const float values[3] = {1.5f, 2.5f, 3.5f};
    std::memcpy(bytes.data(), values, 12);
    g_bytes = &bytes;
    ShaderTestBufferFour bufferFour;
    // Declared after the provider and the bytes, so it is destroyed before them and the installed
    // provider never outlives its object.
    const ProviderScope<IIoProvider> io{Io_SetProvider, &bufferFour};
    Call("shader_set", {0});
    const int32_t weights = Uniform("weights");
    struct Case {
        std::vector<CValue> args;
        const char* error;
    } cases[] = {
        {{weights, 3, 0, 1}, "Illegal Buffer Index 3"},
        {{weights, 4, -4, 1}, "Illegal Buffer Offset -4"},
        {{weights, 4, 4, 3}, "Illegal Buffer Count 3. Trying to read outside of the buffer."},
        {{weights, 4, 0, 0}, "Illegal Buffer Count 0. Trying to read outside of the buffer."},
    };
    // The buffer has 12 bytes. Offset 4 with count 3 would read up to byte 16 and is refused,
    // while count 2 ends exactly at 12 and passes below. Offsets are in bytes, counts in floats.
    for (Case& c : cases) EXPECT_EQ(ErrorOf("shader_set_uniform_f_buffer", c.args), c.error);
    EXPECT_EQ(Floats()[4], 0.0f);
    ClearErrors();
    Call("shader_set_uniform_f_buffer", {weights, 4, 4, 2});
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(Floats()[4], 2.5f);
    EXPECT_EQ(Floats()[8], 3.5f);
}

TEST_F(ShaderBuiltinsTest, TextureStagesAndTexelSizes) {
    const uint8_t pixels[4 * 2 * 4] = {};
    const int32_t id = GR_Texture_Create(4, 2, pixels, sizeof(pixels), 6);
    ASSERT_GE(id, 0);
    EXPECT_EQ(Real("texture_get_texel_width", {id}), 0.25);
    EXPECT_EQ(Real("texture_get_texel_height", {id}), 0.5);
    struct Case {
        double value;
    } unavailable[] = {{-1}, {id + 100.0}, {123456789.0}};
    // A texture that cannot be found gives a texel size of 1, not 0 and not an error value.
    for (const Case& c : unavailable) {
        EXPECT_EQ(Real("texture_get_texel_width", {c.value}), 1.0) << c.value;
        EXPECT_EQ(Real("texture_get_texel_height", {c.value}), 1.0) << c.value;
    }

    Call("texture_set_stage", {3, id});
    ASSERT_NE(GR_Texture_Find(id), nullptr);
    EXPECT_EQ(GR_RenderStates().GetTexture(3), GR_Texture_Find(id)->texture);
    // Needed beside the comparison above, which would also hold if both sides were null.
    EXPECT_NE(GR_RenderStates().GetTexture(3), nullptr);
    // An unknown value unbinds the stage rather than being read as an address.
    Call("texture_set_stage", {3, 123456789.0});
    EXPECT_EQ(GR_RenderStates().GetTexture(3), nullptr);
    EXPECT_EQ(LastError(), "");
}

}  // namespace
