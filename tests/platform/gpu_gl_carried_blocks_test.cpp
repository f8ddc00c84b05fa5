// Pixel programs whose block values the vertex program carries: which texts
// are rewritten, which values a draw carries, and that the draws give the
// bytes of the program that reads its blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/gpu/gl/gl_objects.h"
#include "tests/platform/gpu_gl_fixture.h"

namespace {

// Checks the rewriting that lets a vertex program read a pixel program's uniform blocks and hand
// the values on as inputs of the pixel program. The first test works on texts alone: which pairs
// GlShader_CarriedBlockTexts accepts and what it returns for them. The fixture's test draws each
// set of values twice, with carrying switched off and then on, and compares the two read-backs
// byte by byte. Equal pictures don't tell which path a draw took, so the count of carried draws is
// checked as well.
const char* kPlainVS = "#version 330 core\nin vec3 in_Position;\nvoid main() { gl_Position = vec4(in_Position, 1.0); }\n";

// A pair is accepted or refused as a whole: a block of floats next to a block with a matrix isn't
// carried on its own. Each refused case differs from a plain block of floats in one respect, so a
// failure points at one rule.
TEST(GlCarriedBlockTextsTest, OnlyBlocksOfScalarAndVectorMembersAreCarried) {
    struct Case {
        const char* name;
        const char* vertex;
        const char* pixel;
        bool rewritten;
    };
    const Case cases[] = {
        {"floats, integers and vectors, two names a declaration", kPlainVS,
         "#version 330 core\nlayout(std140) uniform B_b0 { float a, b; vec3 c; ivec2 d; uint e; };\nout vec4 o;\n"
         "void main() { o = vec4(a, b, c.x, float(d.y + int(e))); }\n",
         true},
        {"no block", kPlainVS, "#version 330 core\nuniform sampler2D t_s0;\nout vec4 o;\nvoid main() { o = vec4(1.0); }\n",
         false},
        {"a bool member", kPlainVS,
         "#version 330 core\nuniform B_b0 { float a; bool n; };\nout vec4 o;\nvoid main() { o = vec4(n ? a : 0.0); }\n",
         false},
        {"an instance name", kPlainVS,
         "#version 330 core\nuniform B_b0 { float a; } b;\nout vec4 o;\nvoid main() { o = vec4(b.a); }\n", false},
        {"an array member", kPlainVS,
         "#version 330 core\nuniform B_b0 { vec4 a[2]; };\nout vec4 o;\nvoid main() { o = a[1]; }\n", false},
        {"a matrix member", kPlainVS,
         "#version 330 core\nuniform B_b0 { mat4 m; };\nout vec4 o;\nvoid main() { o = m[0]; }\n", false},
        {"a block of floats beside a block of another kind", kPlainVS,
         "#version 330 core\nuniform A_b0 { float a; };\nuniform B_b1 { mat4 m; };\nout vec4 o;\n"
         "void main() { o = m[0] * a; }\n",
         false},
        {"the vertex program declares a block of the same name",
         "#version 330 core\nuniform B_b0 { float a; };\nin vec3 in_Position;\n"
         "void main() { gl_Position = vec4(in_Position * a, 1.0); }\n",
         "#version 330 core\nuniform B_b0 { float a; };\nout vec4 o;\nvoid main() { o = vec4(a); }\n", false},
        {"a vertex program without main", "#version 330 core\nin vec3 in_Position;\n",
         "#version 330 core\nuniform B_b0 { float a; };\nout vec4 o;\nvoid main() { o = vec4(a); }\n", false},
        {"a name the rewrite would add", kPlainVS,
         "#version 330 core\nuniform B_b0 { float a; };\nout vec4 o;\nfloat vx_carried_B_b0_a;\n"
         "void main() { o = vec4(a); }\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlCarriedTexts texts;
        EXPECT_EQ(GlShader_CarriedBlockTexts(c.vertex, c.pixel, &texts), c.rewritten);
        if (!c.rewritten) {
            // A refusal leaves the output empty, with no half-finished text or block name that a
            // caller could take for a result.
            EXPECT_TRUE(texts.vertex.empty() && texts.pixel.empty() && texts.blocks.empty());
            continue;
        }
        EXPECT_EQ(texts.blocks, std::vector<std::string>{"B_b0"});
        // This pixel text has no sampler, so any uniform found here would be a block left behind.
        EXPECT_EQ(texts.pixel.find("uniform"), std::string::npos) << texts.pixel;
        // The third member of the block keeps its width as a vec3. With noperspective the value is
        // interpolated linearly in window space, with no division by w.
        EXPECT_NE(texts.pixel.find("noperspective in vec3 vx_carried_B_b0_c;"), std::string::npos) << texts.pixel;
        EXPECT_NE(texts.vertex.find("layout(std140) uniform B_b0 {"), std::string::npos) << texts.vertex;
        // The input holds floats, so the macro turns them back into integers under the old name
        // and the body of main can go on using d.
        EXPECT_NE(texts.pixel.find("#define d ivec2(vx_carried_B_b0_d)"), std::string::npos) << texts.pixel;
        // The other half of the trip: the vertex program turns the uint into a float. That is
        // exact up to 2^24, the limit that the sets of the drawing test step over.
        EXPECT_NE(texts.vertex.find("vx_carried_B_b0_e = float(e);"), std::string::npos) << texts.vertex;
    }
}

// A vertex program with a block of its own and a pixel program with two
// blocks, each value used so that a wrong one shows: scales of a stripe
// pattern, an integer count, steps and bits, and the sign of a zero (1 / -0.0
// is below 0).
constexpr char kBlocksVS[] = R"(#version 330 core
layout(std140) uniform Move_b0 { vec4 shift; };
in vec3 in_Position;
in vec2 in_TexCoord;
out vec2 v_uv;
void main() {
    float scale = 1.0;
    v_uv = in_TexCoord * scale;
    gl_Position = vec4(in_Position + shift.xyz, 1.0);
    gl_Position.y = -gl_Position.y;
}
)";
// With count 9, steps (3, 1) and bits 5, a v_uv.y of 0.5 gives floor(4.5) = 4, step 4 * 3 + 1 =
// 13, and 13 & 5 = 5, so lit is 1. With zero at +0.0 the quotient is positive infinity and alpha
// takes 1 - lit = 0 before the edge term is added; at -0.0 it would take lit.
constexpr char kBlocksPS[] = R"(#version 330 core
layout(std140) uniform Look_b0 {
    float stripes;
    vec3 tint;
    int count;
    ivec2 steps;
    uint bits;
};
layout(std140) uniform Edge_b1 { vec4 edge; float zero; };
uniform sampler2D tex_s0;
in vec2 v_uv;
out vec4 fragColour;
void main() {
    vec4 texel = texture(tex_s0, v_uv);
    float band = fract(v_uv.x * stripes + v_uv.y * edge.w + edge.x);
    int step = int(floor(v_uv.y * float(count))) * steps.x + steps.y;
    float lit = float((uint(step) & bits) != 0u);
    fragColour = vec4(texel.rgb * tint * band, 1.0 / zero < 0.0 ? lit : 1.0 - lit) + edge * 0.0625;
}
)";

class GlCarriedBlocksPixelTest : public GlDeviceTest {
protected:
    void TearDown() override {
        // The drawing test switches carrying off for half of its passes. Turning it on here keeps
        // a test that ends early from handing the off state to the next one.
        GlProgram_SetCarriedBlocks(true);
        GlDeviceTest::TearDown();
    }

    // Makes a constant buffer the size of the given bytes and fills it in the way its usage calls
    // for: a mapping for Dynamic, an update for the rest. The way of filling matters to the test,
    // which expects mapped values not to be carried.
    GpuRef<IGpuBuffer> Block(const std::vector<uint8_t>& bytes, GpuUsage usage) {
        GpuBufferDesc d;
        d.byteWidth = static_cast<uint32_t>(bytes.size());
        d.usage = usage;
        d.bindFlags = GPU_BIND_CONSTANT_BUFFER;
        d.cpuAccessFlags = usage == GpuUsage::Dynamic ? GPU_CPU_ACCESS_WRITE : 0;
        GpuRef<IGpuBuffer> buffer;
        EXPECT_EQ(GPU_OK, device->CreateBuffer(d, nullptr, &buffer));
        // A failed EXPECT doesn't stop the function, so the null reference is returned before
        // anything is written through it.
        if (!buffer) return buffer;
        if (usage == GpuUsage::Dynamic) {
            GpuMappedSubresource m;
            // WriteDiscard gives up the old contents, so the copy below has to fill the whole
            // buffer.
            EXPECT_EQ(GPU_OK, context->Map(buffer.Get(), 0, GpuMap::WriteDiscard, 0, &m));
            std::memcpy(m.data, bytes.data(), bytes.size());
            context->Unmap(buffer.Get(), 0);
        } else {
            context->UpdateSubresource(buffer.Get(), 0, nullptr, bytes.data(), 0, 0);
        }
        return buffer;
    }

    // Writes the values one after another from a byte offset, with no padding between them, so a
    // caller starts a new call wherever the block layout leaves a gap. The vector must already be
    // long enough, as nothing here grows it. Naming T at the call makes a literal 0 go in as a
    // float.
    template <typename T>
    static void Put(std::vector<uint8_t>* bytes, size_t offset, std::initializer_list<T> values) {
        for (T v : values) {
            std::memcpy(bytes->data() + offset, &v, sizeof v);
            offset += sizeof v;
        }
    }
};

TEST_F(GlCarriedBlocksPixelTest, DrawsTheBytesOfTheProgramThatReadsItsBlocks) {
    constexpr uint32_t kW = 96, kH = 64, kTexW = 13, kTexH = 7;
    const GlTarget target = MakeTarget(kW, kH);
    BindTarget(target, kW, kH);
    GpuRef<IGpuTexture2D> texture = NoiseTexture(kTexW, kTexH, 5);
    ASSERT_TRUE(texture);
    std::vector<uint8_t> moveBytes(16, 0);
    Put<float>(&moveBytes, 0, {0.125f, -0.0625f, 0, 0});
    GpuRef<IGpuBuffer> move = Block(moveBytes, GpuUsage::Default);

    // Values an interpolated input carries unchanged, and ones it would not
    // (-0.0 would come back as +0.0, so 1 / zero would change sign): those
    // draw with the program that reads its blocks.
    // Integers past 2^24 have no float of their own.
    struct Values {
        const char* name;
        float stripes, tint[3];
        int32_t count, steps[2];
        uint32_t bits;
        float edge[4], zero;
        GpuUsage usage;
        // Whether the second pass is expected to count a carried draw. The programs are the same
        // for every set, so this depends only on the values and on how the buffers were filled.
        bool carried;
    };
    // Below the smallest normal float, about 1.18e-38, where arithmetic on the way to the pixel
    // may flush it to zero.
    const float denormal = 1e-40f;
    const Values sets[] = {
        {"plain", 3.7f, {1.0f, 0.5f, 0.25f}, 9, {3, 1}, 5, {0.1f, 0.2f, 0.3f, 1.3f}, 0.0f, GpuUsage::Default, true},
        {"large and tiny, negative integers", 1234.5f, {1e-3f, 3.0f, 0.5f}, 1, {-7, -16777216}, 16777216u,
         {1e-7f, -0.5f, 0.25f, 0.01f}, 1e-30f, GpuUsage::Default, true},
        {"negative zero", 11.3f, {0.9f, 1.1f, 0.7f}, 17, {-2, 40}, 166, {0.4f, 0.0f, 0.8f, -2.1f}, -0.0f,
         GpuUsage::Default, false},
        {"a denormal", 11.3f, {0.9f, 1.1f, 0.7f}, 17, {-2, 40}, 166, {denormal, 0.0f, 0.8f, -2.1f}, 2.0f,
         GpuUsage::Default, false},
        {"an int past 2^24", 11.3f, {0.9f, 1.1f, 0.7f}, 17, {16777217, 40}, 166, {0.4f, 0.0f, 0.8f, -2.1f}, 2.0f,
         GpuUsage::Default, false},
        {"a uint past 2^24", 11.3f, {0.9f, 1.1f, 0.7f}, 17, {-2, 40}, 0xFFFFFFFFu, {0.4f, 0.0f, 0.8f, -2.1f}, 2.0f,
         GpuUsage::Default, false},
        {"values written through a mapping", 5.1f, {0.3f, 0.6f, 0.9f}, 4, {1, 3}, 6, {0.2f, 0.1f, 0.0f, 0.7f}, 1.0f,
         GpuUsage::Dynamic, false},
    };
    std::vector<uint8_t> previous;
    for (const Values& v : sets) {
        SCOPED_TRACE(v.name);
        // Sizes and offsets follow std140. In the first block stripes is at 0, tint moves up to 16
        // because a vec3 aligns to 16, count fills the gap at 28, steps is at 32 and bits at 40;
        // the end at 44 rounds up to 48. In the second, edge takes 0 to 15 and zero sits at 16,
        // rounded up to 32.
        std::vector<uint8_t> look(48, 0), edge(32, 0);
        Put<float>(&look, 0, {v.stripes});
        Put<float>(&look, 16, {v.tint[0], v.tint[1], v.tint[2]});
        Put<int32_t>(&look, 28, {v.count, v.steps[0], v.steps[1]});
        Put<uint32_t>(&look, 40, {v.bits});
        Put<float>(&edge, 0, {v.edge[0], v.edge[1], v.edge[2], v.edge[3], v.zero});
        GpuRef<IGpuBuffer> lookBuffer = Block(look, v.usage), edgeBuffer = Block(edge, v.usage);
        std::vector<uint8_t> images[2];
        // Pass 0 reads the blocks in the pixel program and gives the reference picture; pass 1
        // allows carrying.
        for (int carried = 0; carried < 2; ++carried) {
            GlProgram_SetCarriedBlocks(carried == 1);
            GpuRef<IGpuVertexShader> vs;
            GpuRef<IGpuPixelShader> ps;
            GpuRef<IGpuInputLayout> layout;
            UseProgram(kBlocksVS, kBlocksPS, "TEXCOORD", GpuFormat::R32G32_Float, &vs, &ps, &layout);
            IGpuBuffer* vertexBlocks[] = {move.Get()};
            IGpuBuffer* pixelBlocks[] = {lookBuffer.Get(), edgeBuffer.Get()};
            context->VSSetConstantBuffers(0, 1, vertexBlocks);
            context->PSSetConstantBuffers(0, 2, pixelBlocks);
            const uint64_t before = GlProgram_CarriedDraws();
            Clear(target, 0.2f, 0.3f, 0.4f, 0.5f);
            DrawTexturedQuad(texture.Get(), 0, Point(), {-0.3f, -0.2f, 1.7f, 1.4f});
            images[carried] = ReadBack(target.texture.Get());
            // The count must stay put in pass 0, and in pass 1 too for a set that can't be
            // carried, which shows that the draw fell back to the program with blocks.
            EXPECT_EQ(GlProgram_CarriedDraws() > before, carried == 1 && v.carried);
        }
        // The loop below indexes both pictures by the size of the first, so a mismatch has to end
        // the test here.
        ASSERT_EQ(images[0].size(), images[1].size());
        size_t differing = 0;
        for (size_t i = 0; i < images[0].size(); ++i) differing += images[0][i] != images[1][i];
        EXPECT_EQ(differing, 0u) << "of " << images[0].size() << " bytes";
        // Each set draws a picture of its own, of many distinct pixels.
        EXPECT_NE(images[1], previous);
        previous = images[1];
        size_t changes = 0;
        for (size_t i = 4; i < images[1].size(); i += 4) changes += std::memcmp(&images[1][i], &images[1][i - 4], 4) != 0;
        // Compares each pixel with the one before it and asks for more than 96 * 64 / 8 = 768
        // changes. A blank or flat picture would match its twin byte for byte and prove nothing.
        EXPECT_GT(changes, size_t(kW * kH / 8));
    }
}

}  // namespace
