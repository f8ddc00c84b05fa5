// The data-file library's shader pieces: reading vertex inputs and slot
// suffixes from GLSL text, and the stage blob the engine parses back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/shader_native.h"
#include "tools/datafile/shader_blob.h"

namespace {

using datafile::ShaderBlobInput;

// Joins the inputs into one string, such as "POSITION0 TEXCOORD1 ", so a single comparison covers
// names, indices, order and count. Each entry ends in a space, the last one too, and the expected
// strings must do the same.
std::string Inputs(const std::vector<ShaderBlobInput>& inputs) {
    std::string out;
    for (const ShaderBlobInput& in : inputs) out += in.semantic + std::to_string(in.index) + " ";
    return out;
}

// The scan drops the in_ prefix, puts the name in capitals and takes trailing digits as the index,
// with 0 when there are none. A layout location does not count as an index: in_Colour at location
// 2 still gives COLOUR0. The case with a function body ends in a global input, so the scan has to
// pick up again after the closing brace.
TEST(ShaderBlobTest, VertexInputsAreTheGlobalInDeclarations) {
    struct Case {
        const char* what;
        const char* source;
        const char* inputs;
    };
    const Case cases[] = {
        {"plain and indexed names", "#version 330 core\nin vec3 in_Position;\nin vec2 in_TexCoord1;\n", "POSITION0 TEXCOORD1 "},
        {"layout and interpolation qualifiers",
         "#version 330 core\nlayout(location = 2) in vec4 in_Colour;\nflat in ivec4 in_BlendIndices;\n",
         "COLOUR0 BLENDINDICES0 "},
        {"comments, block members and function bodies are skipped",
         "#version 330 core\n// in vec4 in_Commented;\n/* in vec4 in_Block;\n */\n"
         "layout(std140) uniform U_b0 { vec4 in_Member; };\nout vec4 v;\n"
         "void main() { float in_Local = 1.0; v = vec4(in_Local); }\nin vec3 in_Normal;\n",
         "NORMAL0 "},
        {"several names in one declaration", "#version 330 core\nin vec2 in_TexCoord0, in_TexCoord2;\n", "TEXCOORD0 TEXCOORD2 "},
        {"a preprocessor line is not a declaration", "#version 330 core\n#define in_X 1\nin float in_Fog;\n", "FOG0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Inputs(datafile::ShaderBlob_ScanVertexInputs(c.source)), c.inputs);
    }
}

// A suffix is split off only when its letter is the one asked for and its number is accepted: 13
// is, while 99 and 123 are not. Otherwise the whole name comes back as the base.
TEST(ShaderBlobTest, SlotSuffixes) {
    struct Case {
        const char* name;
        char letter;
        bool split;
        const char* base;
        uint32_t slot;
    };
    const Case cases[] = {
        {"Transform_b0", 'b', true, "Transform", 0},  {"Look_b13", 'b', true, "Look", 13},
        {"qx_BaseTexture_s2", 's', true, "qx_BaseTexture", 2}, {"Look_s1", 'b', false, "Look_s1", 0},
        {"Look_b99", 'b', false, "Look_b99", 0},       {"Look_b123", 'b', false, "Look_b123", 0},
        {"Plain", 'b', false, "Plain", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string base;
        // Starting from 7 shows that a failed split also writes the slot, setting it to 0.
        uint32_t slot = 7;
        EXPECT_EQ(datafile::ShaderBlob_SplitSlot(c.name, c.letter, &base, &slot), c.split);
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(slot, c.slot);
    }
}

// Writes a blob with the tool library and reads it with the engine's parser, so a change of layout
// on one side alone shows up here. The table sizes are asserted before any element is indexed.
TEST(ShaderBlobTest, BuiltBlobReadsBackWithEveryTable) {
    datafile::ShaderBlob blob;
    blob.code = "#version 330 core\nvoid main() {}\n";
    blob.buffers = {{"Globals", 3, 48}, {"", 1, 16}};
    // The 40 bytes of the second variable are three elements of two floats at a 16-byte stride,
    // with no padding after the last: 2 * 16 + 8.
    blob.variables = {{"tint", 0, 16, 16, datafile::kShaderTypeFloat, 4, 1, 0},
                      {"offsets", 1, 0, 40, datafile::kShaderTypeFloat, 2, 1, 3}};
    blob.samplers = {{"qx_BaseTexture", 2}};
    blob.inputs = {{"POSITION", 0}, {"TEXCOORD", 1}};
    const std::vector<uint8_t> bytes = datafile::ShaderBlob_Build(blob);
    ShaderReflection r;
    ASSERT_TRUE(ShaderReflection_Parse(bytes.data(), bytes.size(), &r));
    EXPECT_EQ(r.header, datafile::kShaderBlobHeaderWord);
    ASSERT_EQ(r.buffers.size(), 2u);
    EXPECT_STREQ(r.buffers[0].name.get(), "Globals");
    EXPECT_EQ(r.buffers[0].slot, 3u);
    EXPECT_EQ(r.buffers[0].size, 48u);
    EXPECT_EQ(r.buffers[1].name, nullptr);  // an empty name is written as no name
    ASSERT_EQ(r.variables.size(), 2u);
    EXPECT_STREQ(r.variables[1].name.get(), "offsets");
    EXPECT_EQ(r.variables[1].buffer, 1u);
    EXPECT_EQ(r.variables[1].size, 40u);
    EXPECT_EQ(r.variables[1].columns, 2u);
    EXPECT_EQ(r.variables[1].elements, 3u);
    ASSERT_EQ(r.samplers.size(), 1u);
    EXPECT_EQ(r.samplers[0].slot, 2u);
    ASSERT_EQ(r.inputs.size(), 2u);
    EXPECT_STREQ(r.inputs[1].semantic.get(), "TEXCOORD");
    EXPECT_EQ(r.inputs[1].index, 1u);
    EXPECT_EQ(std::string(r.code.begin(), r.code.end()), blob.code);
    // Any cut of the blob that loses part of a table or the program is refused.
    for (size_t size : {size_t(0), size_t(0x33), bytes.size() - blob.code.size(), bytes.size() / 2}) {
        SCOPED_TRACE(size);
        // The reflection still holds the tables of the full parse, so only the return value tells
        // that a cut was refused.
        EXPECT_FALSE(ShaderReflection_Parse(bytes.data(), size, &r));
    }
}

// Matching ignores case, as "color" and "Normal" show. A name that is not recognised, or a null
// one, gets 4, the same code as TEXCOORD, so a result of 4 alone does not prove a match.
TEST(ShaderBlobTest, SemanticNamesToUsageCodes) {
    const struct {
        const char* name;
        int32_t usage;
    } cases[] = {{"POSITION", 1}, {"color", 2}, {"Normal", 3}, {"TEXCOORD", 4}, {"BLENDINDICES", 6},
                 {"POSITIONT", 11}, {"FOG", 12}, {"DEPTH", 4}, {"COLOUR", 4}, {nullptr, 4}};
    for (const auto& c : cases) EXPECT_EQ(Shader_UsageOfSemantic(c.name), c.usage) << (c.name ? c.name : "null");
}

}  // namespace

namespace {

// The uniform blocks and samplers of a pixel program, with std140 offsets.
TEST(ShaderBlobTest, UniformBlocksAndSamplersFromTheSource) {
    // The sampler inside the comment carries slot 3 so that it would show up as a third entry if
    // comments were scanned. The members mix widths so that both padding and packing occur.
    const char* source =
        "#version 330 core\n"
        "uniform sampler2D qx_BaseTexture_s0;\n"
        "// uniform sampler2D commented_s3;\n"
        "uniform sampler2D noiseTexture_s1;\n"
        "layout(std140) uniform Glitch_b2 {\n"
        "    float a;\n"
        "    vec2 b;\n"
        "    float c;\n"
        "    vec3 d;\n"
        "    float e;\n"
        "    vec4 f;\n"
        "};\n"
        "void main() {}\n";
    datafile::ShaderBlob blob;
    datafile::ShaderBlob_ScanUniforms(source, &blob);
    ASSERT_EQ(blob.samplers.size(), 2u);
    EXPECT_EQ(blob.samplers[0].name, "qx_BaseTexture");
    EXPECT_EQ(blob.samplers[0].slot, 0u);
    EXPECT_EQ(blob.samplers[1].name, "noiseTexture");
    EXPECT_EQ(blob.samplers[1].slot, 1u);
    // The block's _b2 suffix becomes its slot and is cut from its name, just as _s0 and _s1 are
    // for the samplers.
    ASSERT_EQ(blob.buffers.size(), 1u);
    EXPECT_EQ(blob.buffers[0].name, "Glitch");
    EXPECT_EQ(blob.buffers[0].slot, 2u);
    struct Expected {
        const char* name;
        uint32_t offset, columns;
    };
    // A vec2 aligns to 8 bytes, a vec3 and a vec4 to 16; a float after a vec3 fills its last word.
    const Expected expected[] = {{"a", 0, 1}, {"b", 8, 2}, {"c", 16, 1}, {"d", 32, 3}, {"e", 44, 1}, {"f", 48, 4}};
    // Traced through the block: a ends at 4, so b moves up to 8 and ends at 16; c takes 16 to 20;
    // d moves up to 32 and ends at 44, where e fits without a gap; f follows at 48. The loop below
    // indexes six entries, so the count has to hold first.
    ASSERT_EQ(blob.variables.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(blob.variables[i].name, expected[i].name);
        EXPECT_EQ(blob.variables[i].offset, expected[i].offset) << expected[i].name;
        EXPECT_EQ(blob.variables[i].columns, expected[i].columns) << expected[i].name;
        // The size is that of the data without padding: 12 for the vec3, not 16.
        EXPECT_EQ(blob.variables[i].size, 4 * expected[i].columns) << expected[i].name;
        // This is the position in the blob's buffer list, not the binding slot, which is 2 here.
        EXPECT_EQ(blob.variables[i].buffer, 0u);
    }
    // The last member starts at 48 and takes 16 bytes, so the block ends at 64, already a multiple
    // of 16.
    EXPECT_EQ(blob.buffers[0].size, 64u);
}

}  // namespace
