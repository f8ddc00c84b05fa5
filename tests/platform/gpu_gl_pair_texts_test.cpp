// The texts of two draws drawn as one pass: which vertex programs are read
// as a matrix product of their position, which hand a coordinate on, which
// pixel programs are a single texel, and which can shade the first draw of a
// pair (the pixels themselves are in tests/tools/glitch_frame_pair_pixel_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "platform/gpu/gl/gl_objects.h"

namespace {

// GlShader_PositionTransform has to accept a program only when gl_Position is a vec4 of an input
// and 1.0, times a matrix on the right, followed by the y flip and no other write. Each refused
// body breaks one part of that pattern.
TEST(GlPairTextsTest, APositionIsReadOnlyAsAMatrixProductWrittenOnce) {
    struct Case {
        const char* name;
        const char* body;
        const char* position;  // null: not read
        const char* matrix;
        // The constant index into a matrix array, 4 for `m[4]`, or -1 when the matrix is not an
        // array element, as with `w`. Refused cases never compare it.
        int element;
    };
    const Case cases[] = {
        {"the product itself", "gl_Position = vec4(in_P, 1.0) * m[4]; gl_Position.y = -gl_Position.y;", "in_P", "m", 4},
        {"through a local", "vec4 p = vec4(in_P, 1.0); gl_Position = p * w; gl_Position.y = -gl_Position.y; f = p.z;",
         "in_P", "w", -1},
        {"the local written again", "vec4 p = vec4(in_P, 1.0); p.x += 1.0; gl_Position = p * w; "
                                    "gl_Position.y = -gl_Position.y;", nullptr, nullptr, 0},
        {"the local increased", "vec4 p = vec4(in_P, 1.0); ++p; gl_Position = p * w; gl_Position.y = -gl_Position.y;",
         nullptr, nullptr, 0},
        {"without the y flip", "gl_Position = vec4(in_P, 1.0) * w;", nullptr, nullptr, 0},
        {"the flip before the product", "gl_Position.y = -gl_Position.y; gl_Position = vec4(in_P, 1.0) * w;", nullptr,
         nullptr, 0},
        {"written again", "gl_Position = vec4(in_P, 1.0) * w; gl_Position.y = -gl_Position.y; gl_Position.x += 1.0;",
         nullptr, nullptr, 0},
        {"a matrix on the left", "gl_Position = w * vec4(in_P, 1.0); gl_Position.y = -gl_Position.y;", nullptr, nullptr,
         0},
        {"an index that is not a constant", "gl_Position = vec4(in_P, 1.0) * m[i]; gl_Position.y = -gl_Position.y;",
         nullptr, nullptr, 0},
        {"w not 1", "gl_Position = vec4(in_P, 2.0) * w; gl_Position.y = -gl_Position.y;", nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All bodies share these declarations: a lone matrix `w`, an array `m`, a variable `i` for
        // the index that is not constant, and an output `f`, so that a case can read its local
        // again without writing it.
        const std::string text = std::string("#version 330 core\nuniform M_b0 { mat4 w; mat4 m[5]; };\nin vec3 in_P;\n"
                                             "int i; out float f;\nvoid main() {\n") + c.body + "\n}\n";
        GlPositionTransform t;
        ASSERT_EQ(GlShader_PositionTransform(text, &t), c.position != nullptr);
        // A refused case ends here, because its expected strings are null and must not be compared
        // with a std::string.
        if (c.position == nullptr) continue;
        EXPECT_EQ(t.position, c.position);
        EXPECT_EQ(t.matrix, c.matrix);
        EXPECT_EQ(t.element, c.element);
    }
}

// Two questions are asked in turn: whether the pixel program is nothing but one texture lookup at
// an unmodified input, and whether the vertex program fills that input straight from one of its
// own. Together the answers lead from the texel back to a vertex input, here t_s0 and v_uv, then
// in_T.
TEST(GlPairTextsTest, ASingleTexelIsTheWholePixelProgramAndItsCoordinateAnInputHandedOn) {
    const char* white = "#version 330 core\nuniform sampler2D t_s0;\nin vec2 v_uv;\nout vec4 o;\n"
                        "void main() {\n    o = texture(t_s0, v_uv);\n}\n";
    std::string sampler, texcoord;
    ASSERT_TRUE(GlShader_SingleTexelPixel(white, &sampler, &texcoord));
    EXPECT_EQ(sampler, "t_s0");
    EXPECT_EQ(texcoord, "v_uv");
    // A tint, a second write to the output and a scaled coordinate each make the result more than
    // the plain texel, so each is refused.
    const char* others[] = {
        "#version 330 core\nuniform sampler2D t_s0;\nin vec2 v_uv;\nin vec4 v_c;\nout vec4 o;\n"
        "void main() { o = v_c * texture(t_s0, v_uv); }\n",
        "#version 330 core\nuniform sampler2D t_s0;\nin vec2 v_uv;\nout vec4 o;\n"
        "void main() { o = texture(t_s0, v_uv); o.a = 1.0; }\n",
        "#version 330 core\nuniform sampler2D t_s0;\nin vec2 v_uv;\nout vec4 o;\n"
        "void main() { o = texture(t_s0, v_uv * 2.0); }\n",
    };
    for (const char* text : others) EXPECT_FALSE(GlShader_SingleTexelPixel(text, &sampler, &texcoord)) << text;

    // The declarations are shared and each check appends its own main. The second input, in_U, is
    // there for the last check, where a later write to v_uv.x spoils an otherwise plain
    // assignment.
    const std::string vertex = "#version 330 core\nin vec2 in_T;\nin vec2 in_U;\nout vec2 v_uv;\n";
    std::string input;
    EXPECT_TRUE(GlShader_PassedInput(vertex + "void main() { v_uv = in_T; }\n", "v_uv", &input));
    EXPECT_EQ(input, "in_T");
    EXPECT_FALSE(GlShader_PassedInput(vertex + "void main() { v_uv = in_T * 0.5; }\n", "v_uv", &input));
    EXPECT_FALSE(GlShader_PassedInput(vertex + "void main() { v_uv = in_T; v_uv.x += in_U.x; }\n", "v_uv", &input));
}

TEST(GlPairTextsTest, AFlashIsTheWholePixelProgramAndItsColourAnInputHandedOn) {
    std::string colour;
    EXPECT_TRUE(GlShader_SingleColourPixel(
        "#version 330 core\nin vec4 v_colour;\nout vec4 o;\nvoid main() {\n    o = v_colour;\n}\n", &colour));
    EXPECT_EQ(colour, "v_colour");
    // An extra input or sampler is enough for a refusal even though main never uses it. The last
    // text declares `o` as both input and output, so its assignment hands no separate input on.
    const char* others[] = {
        "#version 330 core\nin vec4 v_colour;\nout vec4 o;\nvoid main() { o = v_colour * 0.5; }\n",
        "#version 330 core\nin vec4 v_colour;\nout vec4 o;\nvoid main() { o = v_colour; o.a = 1.0; }\n",
        "#version 330 core\nin vec4 v_colour;\nin vec4 v_other;\nout vec4 o;\nvoid main() { o = v_colour; }\n",
        "#version 330 core\nuniform sampler2D t_s0;\nin vec4 v_colour;\nout vec4 o;\nvoid main() { o = v_colour; }\n",
        "#version 330 core\nin vec4 o;\nout vec4 o;\nvoid main() { o = o; }\n",
    };
    for (const char* text : others) EXPECT_FALSE(GlShader_SingleColourPixel(text, &colour)) << text;
    const std::string vertex = "#version 330 core\nin vec4 in_C;\nin vec2 in_T;\nout vec4 v_colour;\n";
    std::string input;
    EXPECT_TRUE(GlShader_PassedInput(vertex + "void main() { v_colour = in_C; }\n", "v_colour", &input, "vec4"));
    EXPECT_EQ(input, "in_C");
    // The same text as the accepted one, but without the type argument. A vec4 is then refused,
    // whereas the vec2 coordinate in the test above needs no type, so callers asking about a
    // colour must pass "vec4".
    EXPECT_FALSE(GlShader_PassedInput(vertex + "void main() { v_colour = in_C; }\n", "v_colour", &input));
    EXPECT_FALSE(
        GlShader_PassedInput(vertex + "void main() { v_colour = in_C * 2.0; }\n", "v_colour", &input, "vec4"));
}

TEST(GlPairTextsTest, OnlyAProgramOfOnePlainColourOutputShadesAPair) {
    const char* vertex = "#version 330 core\nin vec3 in_P;\nvoid main() { gl_Position = vec4(in_P, 1.0); }\n";
    // One byte per channel, red to alpha: opaque black. The made pixel text must carry these as
    // the literal uvec4(0u, 0u, 0u, 255u) looked for below.
    const uint8_t under[4] = {0, 0, 0, 255};
    struct Case {
        const char* name;
        const char* pixel;
        bool made;
    };
    // The one accepted program also declares a sampler, p_s0, so a sampler as such is no reason to
    // refuse; p_s7 is. `vx_pair_x` is refused because the made texts use names beginning with
    // vx_pair_ themselves, and a program's own could collide.
    const Case cases[] = {
        {"one output", "#version 330 core\nuniform sampler2D p_s0;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n",
         true},
        {"it can discard", "#version 330 core\nout vec4 c;\nvoid main() { if (c.a < 0.5) discard; c = vec4(1.0); }\n",
         false},
        {"two outputs", "#version 330 core\nout vec4 c;\nout vec4 d;\nvoid main() { c = d = vec4(1.0); }\n", false},
        {"it writes depth", "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); gl_FragDepth = 0.5; }\n",
         false},
        {"a sampler at the last unit",
         "#version 330 core\nuniform sampler2D p_s7;\nout vec4 c;\nvoid main() { c = texture(p_s7, vec2(0.0)); }\n",
         false},
        {"a name of the pair's", "#version 330 core\nout vec4 c;\nfloat vx_pair_x;\nvoid main() { c = vec4(1.0); }\n",
         false},
        {"no main", "#version 330 core\nout vec4 c;\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so text made for an earlier one cannot hide that a refusal
        // has to leave the vertex text empty.
        GlPairTexts texts;
        EXPECT_EQ(GlShader_PairTexts(vertex, c.pixel, under, true, false, &texts), c.made);
        EXPECT_EQ(texts.vertex.empty(), !c.made);
        if (!c.made) continue;
        // The written main runs first under another name, the colour under it as the literal bytes.
        EXPECT_NE(texts.pixel.find("void vx_pair_first_main()"), std::string::npos);
        EXPECT_NE(texts.pixel.find("uvec4(0u, 0u, 0u, 255u)"), std::string::npos);
        // The vertex text must also hand on a coordinate of its own, since the vertex program
        // given here has none.
        EXPECT_NE(texts.vertex.find("vx_pair_uv = vx_pair_texcoord;"), std::string::npos);
    }
}

}  // namespace
