// GLSL naming rules shared by the OpenGL back end and content tools: slot
// suffixes, vertex input semantics and the declared inputs of a program.
#include <gtest/gtest.h>

#include "platform/gpu/gpu_glsl_names.h"
#include "platform/gpu/gpu_glsl_scan.h"

// Runs the GLSL name helpers and the vertex input scanner over tables of names and short sources,
// with no device involved. A slot suffix gives a binding slot, an input name gives a semantic and
// its index, and the scanner gives the type and name of each declared input. Refused names and
// texts stand in the same tables as accepted ones.
TEST(GpuGlslNamesTest, SlotSuffixes) {
    struct Case {
        const char* name;
        char letter;
        bool found;
        uint32_t slot;
    };
    // The letter must match as well as the number: tex_s3 has a slot for 's' but none for 'b'. A
    // bare suffix such as _s7 is enough, and a leading zero is read as decimal, so x_b01 gives
    // slot 1.
    const Case cases[] = {
        {"Material_b1", 'b', true, 1},   {"Lights_b12", 'b', true, 12},  {"Matrices", 'b', false, 0},
        {"tex_s3", 's', true, 3},         {"tex_s3", 'b', false, 0},      {"tex_s", 's', false, 0},
        {"_s7", 's', true, 7},            {"a_s40", 's', false, 0},       {"a_s123", 's', false, 0},
        {"gm_BaseTexture", 's', false, 0}, {"x_b01", 'b', true, 1},       {nullptr, 'b', false, 0},
    };
    for (const Case& c : cases) {
        // A failed lookup must set the slot to 0, which starting from 99 makes visible.
        uint32_t slot = 99;
        EXPECT_EQ(c.found, GpuGlsl_SlotSuffix(c.name, c.letter, &slot)) << (c.name ? c.name : "null");
        EXPECT_EQ(c.slot, slot) << (c.name ? c.name : "null");
    }
}

TEST(GpuGlslNamesTest, InputSemantics) {
    struct Case {
        const char* name;
        bool ok;
        const char* semantic;
        uint32_t index;
    };
    // An in_ prefix is dropped, the letters go to upper case and trailing digits become the index,
    // 0 when there are none: in_TEXCOORD1 gives TEXCOORD and 1. A name with no letters left is
    // refused.
    const Case cases[] = {
        {"in_Position", true, "POSITION", 0}, {"in_TEXCOORD1", true, "TEXCOORD", 1},
        {"Color", true, "COLOR", 0},          {"in_BlendIndices12", true, "BLENDINDICES", 12},
        {"in_", false, "", 0},                {"123", false, "", 0},
        {"in_Normal12345", false, "", 0},
    };
    for (const Case& c : cases) {
        char semantic[16] = "";
        uint32_t index = 99;
        EXPECT_EQ(c.ok, GpuGlsl_InputSemantic(c.name, semantic, sizeof semantic, &index)) << c.name;
        if (!c.ok) continue;
        EXPECT_STREQ(c.semantic, semantic) << c.name;
        EXPECT_EQ(c.index, index) << c.name;
    }
    // POSITION needs nine bytes with its terminator, so four must give a refusal and not a
    // shortened name.
    char tiny[4];
    uint32_t index = 0;
    EXPECT_FALSE(GpuGlsl_InputSemantic("in_POSITION", tiny, sizeof tiny, &index));
}

TEST(GpuGlslNamesTest, DeclaredVertexInputs) {
    struct Case {
        const char* name;
        const char* source;
        bool ok;
        std::vector<std::string> inputs;
    };
    // The texts need not be whole programs: the third has no main. The last contains something
    // shaped like an input, yet must fail and yield none because it is not GLSL.
    const Case cases[] = {
        {"plain and layout-qualified",
         "#version 330 core\nin vec3 in_Position;\nlayout(location = 2) in vec4 in_Color;\nvoid main() {}\n", true,
         {"vec3 in_Position", "vec4 in_Color"}},
        {"comments, parameters and locals are not inputs",
         "#version 330 core\n// in vec2 in_Old;\n/* in vec2 in_Older; */\nin uvec4 in_BlendIndices;\n"
         "float f(in float x) { return x; }\nvoid main() { float in_local = f(1.0); }\n",
         true, {"uvec4 in_BlendIndices"}},
        {"qualifiers before the type", "#version 330 core\nflat in ivec2 in_TexCoord3;\n", true,
         {"ivec2 in_TexCoord3"}},
        {"not GLSL", "DXBC bytes in vec3 x;", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<GpuGlslInput> inputs;
        EXPECT_EQ(c.ok, GpuGlsl_ScanVertexInputs(c.source, std::strlen(c.source), &inputs)) << c.name;
        std::vector<std::string> got;
        // Type and name are joined so that one vector comparison checks count, order and both
        // parts.
        for (const GpuGlslInput& i : inputs) got.push_back(i.type + " " + i.name);
        EXPECT_EQ(c.inputs, got) << c.name;
    }
    // A size that stops inside the text reads only that much.
    const char* text = "#version 330 core\nin vec3 a;\nin vec3 b;\n";
    // The first line takes 18 characters and the second 11, so 30 stops after the "i" of the
    // second "in". The cut declaration is left out and the scan still succeeds.
    std::vector<GpuGlslInput> inputs;
    EXPECT_TRUE(GpuGlsl_ScanVertexInputs(text, 30, &inputs));
    EXPECT_EQ(1u, inputs.size());
}
