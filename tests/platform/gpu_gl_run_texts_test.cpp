// The texts of a run of passes drawn as one: which pass texts are taken, how
// their names are kept apart, and what the joined program does with each
// pass's colour (the pixels themselves are in
// tests/tools/room_passes_run_pixel_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gpu/gl/gl_run.h"

namespace {

// Joins shader texts through GlShader_RunTexts and checks the result as strings, without creating
// a device here. Pixel wraps declarations and a body into a pixel program, and Joins runs that
// program as the first pass with a plain texture read as the second. One test walks a table of
// texts that are taken or refused; the other looks for exact fragments of the joined vertex and
// pixel programs. The fragments are matched character for character, so a change of spacing or
// naming in the joiner shows up here too.
const char* kVertex =
    "#version 330 core\n"
    "layout(std140, row_major) uniform M_b0 { mat4 m[5]; };\n"
    "in vec3 in_P;\nin vec2 in_T;\nout vec2 v_uv;\n"
    "void main() {\n    gl_Position = vec4(in_P, 1.0) * m[4];\n    gl_Position.y = -gl_Position.y;\n"
    "    v_uv = in_T;\n}\n";

// A pixel program of `declarations` and a main of `body`.
std::string Pixel(const std::string& declarations, const std::string& body) {
    // The sampler t_s0 and the input v_uv are declared in each program, so two passes built here
    // clash by name unless the joiner separates them. The declarations stand before main, so a
    // case can add outputs, blocks or preprocessor lines there.
    return "#version 330 core\nuniform sampler2D t_s0;\nin vec2 v_uv;\n" + declarations + "\nvoid main() {\n" + body +
           "\n}\n";
}

// The text under test goes first with a Normal blend; `blend` applies to the plain second pass
// only. Both passes share one vertex text. The pass entries hold pointers to the strings, so
// `plain` has to live until the call returns.
bool Joins(const std::string& vertex, const std::string& pixel, GlRunTexts* out,
           GlBlendKind blend = GlBlendKind::Added) {
    const std::string plain = Pixel("out vec4 o;", "o = texture(t_s0, v_uv);");
    const std::vector<GlRunPassText> passes = {{&vertex, &pixel, GlBlendKind::Normal}, {&vertex, &plain, blend}};
    return GlShader_RunTexts(passes, out);
}

TEST(GlRunTextsTest, PassTextsThatCannotBeKeptApartAreRefused) {
    struct Case {
        const char* name;
        std::string vertex, pixel;
        bool taken;
    };
    const std::string plain = "out vec4 o;";
    // Only the first two cases are taken; each later one adds a single thing the joiner refuses.
    // kVertex + 18 skips the first line, since "#version 330 core" is 17 characters plus its
    // newline. The point size case replaces the last closing brace, so its extra statement lands
    // inside main.
    const Case cases[] = {
        {"a plain texel", kVertex, Pixel(plain, "o = texture(t_s0, v_uv);"), true},
        {"a definition and a discard", kVertex,
         Pixel("out vec4 o;\n#define TINT vec4(0.5)", "o = texture(t_s0, v_uv) * TINT; if (o.a < 0.1) discard;"), true},
        {"no colour output", kVertex, Pixel("", "float x = 1.0;"), false},
        {"two colour outputs", kVertex, Pixel("out vec4 o;\nout vec4 p;", "o = p = vec4(1.0);"), false},
        {"an output array", kVertex, Pixel("out vec4 o[2];", "o[0] = vec4(1.0);"), false},
        {"a colour output of another type", kVertex, Pixel("out vec3 o;", "o = vec3(1.0);"), false},
        {"an output at a location", kVertex, Pixel("layout(location = 0) out vec4 o;", "o = vec4(1.0);"), false},
        {"the depth written", kVertex, Pixel(plain, "o = vec4(1.0); gl_FragDepth = 0.5;"), false},
        {"a flat input", kVertex, Pixel("flat in float f;\nout vec4 o;", "o = vec4(f);"), false},
        {"an input read and written", kVertex, Pixel("inout vec4 o;", "o = vec4(1.0);"), false},
        {"another preprocessor line", kVertex, Pixel("#if 1\nout vec4 o;\n#endif", "o = vec4(1.0);"), false},
        {"a continued line", kVertex, Pixel("#define A \\\n 1.0\nout vec4 o;", "o = vec4(A);"), false},
        {"another version", std::string("#version 450\n") + (kVertex + 18), Pixel(plain, "o = vec4(1.0);"), false},
        {"no version", kVertex + 18, Pixel(plain, "o = vec4(1.0);"), false},
        {"the run's prefix", kVertex, Pixel(plain, "float vx_run_x = 1.0; o = vec4(vx_run_x);"), false},
        {"a block at a binding", kVertex,
         Pixel("layout(binding = 2) uniform B_b0 { float f; };\nout vec4 o;", "o = vec4(f);"), false},
        {"an output inside a definition", kVertex, Pixel("#define OUT out\nOUT vec4 o;", "o = vec4(1.0);"), false},
        {"an unclosed comment", kVertex, Pixel(plain + "/* x", "o = vec4(1.0);"), false},
        {"the point size written",
         std::string(kVertex).replace(std::string(kVertex).rfind('}'), 1, "gl_PointSize = 2.0; }"),
         Pixel(plain, "o = vec4(1.0);"), false},
        {"unbalanced braces", kVertex, Pixel(plain, "o = vec4(1.0); }"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh result for each case: after a refusal both texts must still be empty, and a text
        // left from an earlier case would hide that.
        GlRunTexts out;
        EXPECT_EQ(Joins(c.vertex, c.pixel, &out), c.taken);
        EXPECT_EQ(out.pixel.empty(), !c.taken);
        EXPECT_EQ(out.vertex.empty(), !c.taken);
    }
    GlRunTexts out;
    EXPECT_FALSE(Joins(kVertex, Pixel(plain, "o = vec4(1.0);"), &out, GlBlendKind::Other)) << "a blend of another kind";
    const std::string vertex = kVertex, pixel = Pixel(plain, "o = vec4(1.0);");
    EXPECT_FALSE(GlShader_RunTexts({{&vertex, &pixel, GlBlendKind::Normal}}, &out)) << "a single pass";
    // One entry over kGlMostRunPasses, so the case follows the limit if the constant changes.
    std::vector<GlRunPassText> five(kGlMostRunPasses + 1, {&vertex, &pixel, GlBlendKind::Added});
    EXPECT_FALSE(GlShader_RunTexts(five, &out)) << "more passes than a run holds";
}

TEST(GlRunTextsTest, EachPassKeepsItsOwnNamesAndItsColourIsBlendedUnlessDiscarded) {
    // One text covers several kinds of name: a block and its member, a macro with a parameter, a
    // local and a discard. The swizzles .a and .bgra must survive, as they belong to GLSL and not
    // to the pass.
    const std::string pixel =
        Pixel("layout(std140) uniform C_b0 { vec4 tint; };\nout vec4 o;\n#define SCALE(x) (x * tint.a)",
              "vec4 t = texture(t_s0, v_uv);\n    o = SCALE(t.bgra) * tint;\n    if (o.a < 0.5) discard;");
    GlRunTexts out;
    ASSERT_TRUE(Joins(kVertex, pixel, &out, GlBlendKind::Subtracted));
    // A pass's discard turns into a flag, because a real discard would end the whole joined
    // program and lose the other pass's colour. The target is handled as bytes: 128 / 255 * 255 +
    // 0.5 is 128.5, which uvec4 cuts to 128.
    for (const char* expected :
         {// the first pass's names, and what is GLSL's or a member's as it was
          "uniform vx_run0_C_b0 { vec4 vx_run0_tint; }", "in vec2 vx_run0_v_uv;", "uniform sampler2D vx_run0_t_s0;",
          "#define vx_run0_SCALE(vx_run0_x) (vx_run0_x * vx_run0_tint.a)", "vec4 vx_run0_t = texture(vx_run0_t_s0",
          "vx_run0_t.bgra", "if (vx_run0_o.a < 0.5) vx_run_discarded = true;",
          // the colour output a plain global; the second pass's own
          " vec4 vx_run0_o;", " vec4 vx_run1_o;", "void vx_run1_main()",
          // the target read once, each pass blended as its blend, the result written
          "inout vec4 vx_run_target;", "uvec4 value = uvec4(vx_run_target * 255.0 + 0.5);",
          "if (!vx_run_discarded) value = vx_run_normal(vx_run_bytes(vx_run0_o), value);",
          "if (!vx_run_discarded) value = vx_run_subtracted(vx_run_bytes(vx_run1_o), value);",
          "vx_run_target = vec4(value) * (1.0 / 255.0);"})
        EXPECT_NE(out.pixel.find(expected), std::string::npos) << expected << "\n" << out.pixel;
    // The search for " vec4 vx_run0_o;" above would also match a declaration with `out` before it,
    // so its absence needs a check of its own.
    EXPECT_EQ(out.pixel.find("out vec4 vx_run0_o"), std::string::npos) << "the pass's output is no output";
    // Searching from index 1 passes over the version line at the very start and finds any second
    // one.
    EXPECT_EQ(out.pixel.find("#version", 1), std::string::npos) << "one version line";
    for (const char* expected :
         {"uniform vx_run0_M_b0 { mat4 vx_run0_m[5]; }", "gl_Position = vec4(vx_run0_in_P, 1.0)",
          "gl_Position.y = -gl_Position.y;", "void main() {\n    vx_run0_main();\n    vx_run1_main();"})
        EXPECT_NE(out.vertex.find(expected), std::string::npos) << expected << "\n" << out.vertex;

    // 9 is neither the expected pass nor zero, so reading 3 afterwards shows that the call wrote
    // it.
    size_t pass = 9;
    std::string name;
    ASSERT_TRUE(GlShader_RunPassOf(GlShader_RunName(3, "M_b0"), &pass, &name));
    EXPECT_EQ(pass, 3u);
    EXPECT_EQ(name, "M_b0");
    // In order: no prefix, no pass number, a letter for the number, nothing after the number's
    // underscore, and no underscore after the number.
    for (const char* other : {"M_b0", "vx_run_x", "vx_runA_x", "vx_run0_", "vx_run0x"})
        EXPECT_FALSE(GlShader_RunPassOf(other, &pass, &name)) << other;
}

}  // namespace
