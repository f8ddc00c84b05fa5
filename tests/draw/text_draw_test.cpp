// Text drawing on the recording device: the quads the draw_text back ends put
// into the vertex batch (positions, texture coordinates with the one-texel
// margin, colours, corner ids, kerning, alignments, separation, scale and
// rotation) for the writer-made test font on its 128 x 64 page at (16, 8).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/debug_provider.h"
#include "engine/graphics/colour.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/vertex_builder.h"
#include "tests/support/font_fixture.h"
#include "tests/support/shader_fixture.h"
#include "tests/support/builtin_call.h"

using namespace font_fixture;

namespace {

// One glyph, rebuilt from six batch vertices. The sides come from the first and third vertex only,
// so for turned text they are two opposite corners rather than edges, and `v` has to be used.
struct Quad {
    float left, top, right, bottom;
    float u0, v0, u1, v1;
    uint32_t colours[4];  // top-left, top-right, bottom-right, bottom-left
    // Points into the fixture's m_vertices and becomes invalid with the next call of Quads().
    const VertexTextured* v;
};

// Draws through the real text code into a recording device and turns the recorded vertices back
// into quads. Font 0 is the plain test font and font 1 the same font with a distance-field spread.
class TextDrawTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        datafile::FontEntry sdf = TestFont("fnt_sdf");  // font 1: distance fields
        sdf.sdfSpread = 3;
        ASSERT_TRUE(Load(WriteFontFile({TestFont("fnt_main"), sdf}))) << DataFile_Error();
        Text_SetFont(0);
        // Quads() reads the vertex bytes stored in the draw records, so capturing has to be on
        // before a test draws.
        m_gpu.Recorder().SetCaptureVertices(true);
        m_gpu.Recorder().SetDrawRingSize(1024);
        // Pushes out whatever is pending and then drops it from the log, so the first Quads() call
        // sees only the test's own text.
        VertexBuilder_Flush();
        m_gpu.Recorder().ClearLog();
    }
    void TearDown() override {
        // Empties the batch while the recording device is still there to take it.
        VertexBuilder_Flush();
        FontTest::TearDown();
    }
    // The glyph quads drawn since the last call (the batch is flushed first).
    std::vector<Quad> Quads() {
        VertexBuilder_Flush();
        m_vertices.clear();
        for (const GpuDrawRecord& d : m_gpu.Recorder().Draws()) {
            const size_t n = d.vertices.size() / sizeof(VertexTextured);
            const auto* v = reinterpret_cast<const VertexTextured*>(d.vertices.data());
            // Vertices of all draws are joined before any quad is built. Adding to the vector
            // later could move its storage and break the pointers kept in the quads.
            m_vertices.insert(m_vertices.end(), v, v + n);
        }
        m_gpu.Recorder().ClearLog();
        std::vector<Quad> quads;
        // A glyph is two triangles, so six vertices; a leftover of fewer than six is not counted.
        for (size_t i = 0; i + 6 <= m_vertices.size(); i += 6) {
            const VertexTextured* q = &m_vertices[i];
            // Vertices 0, 1, 2 and 4 are the top-left, top-right, bottom-right and bottom-left
            // corners; 3 and 5 repeat corners shared by the two triangles.
            quads.push_back({q[0].x, q[0].y, q[2].x, q[2].y, q[0].u, q[0].v, q[2].u, q[2].v,
                             {q[0].colour, q[1].colour, q[2].colour, q[4].colour}, q});
        }
        return quads;
    }
    std::vector<VertexTextured> m_vertices;
};

// The size of one texel in texture coordinates, 1/128 across and 1/64 down, so expected values can
// be written in texels of the page.
constexpr float kTw = 1.0f / kTextureWidth, kTh = 1.0f / kTextureHeight;

TEST_F(TextDrawTest, GlyphQuadsTakeOneExtraTexelAroundEachImageAndFollowKerning) {
    Text_Draw(100, 50, "AB", -1, -1);
    const std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 2u);
    // 'A' (x 0, y 2, 6 x 10) at pen 100; the line moves up by the ascender offset 2.
    EXPECT_FLOAT_EQ(q[0].left, 98.5f);
    // The image is 6 wide and grows by 1.5 on both sides: 100 - 1.5 to 106 + 1.5.
    EXPECT_FLOAT_EQ(q[0].right, 107.5f);
    EXPECT_FLOAT_EQ(q[0].top, 46.5f);
    EXPECT_FLOAT_EQ(q[0].bottom, 59.5f);
    // The font starts at column 16 of the page and 'A' at its column 0, so 16 - 1.5 is 14.5.
    // Position and texture grow by the same amount, which keeps one texel per pixel.
    EXPECT_FLOAT_EQ(q[0].u0, 14.5f * kTw);
    EXPECT_FLOAT_EQ(q[0].u1, 23.5f * kTw);
    EXPECT_FLOAT_EQ(q[0].v0, 8.5f * kTh);
    EXPECT_FLOAT_EQ(q[0].v1, 21.5f * kTh);
    // 'B' after 'A': pen 107, kerned by -2, offset 1.
    EXPECT_FLOAT_EQ(q[1].left, 104.5f);
    // The pen lands on 107 - 2 + 1 = 106; an image 5 wide plus 1.5 ends at 112.5.
    EXPECT_FLOAT_EQ(q[1].right, 112.5f);
    EXPECT_FLOAT_EQ(q[1].bottom, 61.5f);
    EXPECT_FLOAT_EQ(q[1].u0, (16 + 8 - 1.5f) * kTw);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(q[0].v[i].z, GR_GetDepth());
}

TEST_F(TextDrawTest, SpacesAdvanceWithoutQuadsAndUnknownCharactersUseTheReplacement) {
    Text_Draw(0, 0, "A z", -1, -1);
    const std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 2u);
    // 'A' advances 7 and the space 4, so the second quad starts at pen 11 although the space
    // itself drew nothing.
    EXPECT_FLOAT_EQ(q[1].left, 7 + 4 - 1.5f);
    EXPECT_FLOAT_EQ(q[1].u0, (16 + 26 - 1.5f) * kTw) << "the replacement glyph's image";
}

TEST_F(TextDrawTest, AlignmentsMoveLinesByTheirWidthAndHeight) {
    struct Case {
        int32_t halign, valign;
        const char* text;
        float left, top;  // first quad
    } cases[] = {
        {0, 0, "A", 98.5f, 46.5f},
        {1, 0, "A", 95.5f, 46.5f},   // a line 7 wide moves by -3
        {2, 0, "A", 91.5f, 46.5f},
        {1, 0, "AB", 92.5f, 46.5f},  // 13 wide: -6
        {0, 1, "A", 98.5f, 40.5f},   // one line: up by 12 / 2
        {0, 1, "A\nA", 98.5f, 34.5f},
        {0, 2, "A", 98.5f, 34.5f},
        {0, 2, "A\nA", 98.5f, 22.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " h" + std::to_string(c.halign) + " v" + std::to_string(c.valign));
        VertexBuilder_Flush();
        Text_SetHAlign(c.halign);
        Text_SetVAlign(c.valign);
        Text_Draw(100, 50, c.text, -1, -1);
        const std::vector<Quad> q = Quads();
        ASSERT_FALSE(q.empty());
        // Right alignment takes off the full width, 98.5 - 7 = 91.5. Centring halves in whole
        // numbers, so 7 gives 3 and 13 gives 6, and text stays on whole pixels.
        EXPECT_FLOAT_EQ(q[0].left, c.left);
        // The height counts every line: two lines of 12 move the first one up by 12 when centred
        // (34.5) and by 24 when bottom-aligned (22.5).
        EXPECT_FLOAT_EQ(q[0].top, c.top);
    }
}

TEST_F(TextDrawTest, SeparationAndWidthOfTheExtBuiltin) {
    // Separation is 30 and the width limit 20. "AA" and the space take 18 and the next B would
    // reach 24, so the lines are "AA", "BB" and "M" with five glyphs in all.
    CallBuiltinByName("draw_text_ext", {CValue(100.0), CValue(50.0), CValue("AA BB\nM"), CValue(30.0), CValue(20.0)});
    const std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 5u);
    EXPECT_FLOAT_EQ(q[0].top, 46.5f);
    EXPECT_FLOAT_EQ(q[2].top, 76.5f) << "the second line starts 30 lower";
    EXPECT_FLOAT_EQ(q[2].left, 99.5f);  // B has offset 1
    EXPECT_FLOAT_EQ(q[4].top, 106.5f);
}

TEST_F(TextDrawTest, ColourAlphaAndCornerIds) {
    GR_Draw_SetColour(0x123456);
    GR_Draw_SetAlpha(0.5f);
    Text_Draw(0, 0, "A", -1, -1);
    std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 1u);
    // Alpha 0.5 times 255 is 127.5, which is cut to 127, or 0x7F, in the top byte.
    for (uint32_t c : q[0].colours) EXPECT_EQ(c, 0x7F123456u);

    VertexBuilder_Flush();
    GR_Draw_SetColour(0xFFFFFF);
    GR_Draw_SetAlpha(1.0f);
    GR_Draw_SetCornerId(true);
    Text_Draw(0, 0, "A", -1, -1);
    q = Quads();
    ASSERT_EQ(q.size(), 1u);
    // The corner number is spread over bit 0 (red) and bit 16 (blue). Clockwise from the top left
    // the corners are 0 to 3, so the top right sets only bit 0, the bottom right only bit 16 and
    // the bottom left both.
    EXPECT_EQ(q[0].colours[0], 0xFFFEFFFEu);
    EXPECT_EQ(q[0].colours[1], 0xFFFEFFFFu);
    EXPECT_EQ(q[0].colours[2], 0xFFFFFFFEu);
    EXPECT_EQ(q[0].colours[3], 0xFFFFFFFFu);
    for (uint32_t c : q[0].colours) EXPECT_EQ(c & ~0x10001u, 0xFFFEFFFEu) << "only the lowest bits of red and blue";
}

TEST_F(TextDrawTest, TransformedTextScalesAndTurnsAboutThePen) {
    Text_DrawTransformed(100, 50, "A", -1, -1, 2.0f, 2.0f, 0.0f);
    std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 1u);
    // The margin of one texel doubles with the scale but the extra half pixel does not: 100 - 2 -
    // 0.5 = 97.5. On the right, 100 + 12 + 2 + 0.5 gives 114.5.
    EXPECT_FLOAT_EQ(q[0].left, 97.5f);
    EXPECT_FLOAT_EQ(q[0].right, 114.5f);
    // The ascender offset scales as well: 50 - 4 - 2.5 = 43.5.
    EXPECT_FLOAT_EQ(q[0].top, 43.5f);
    EXPECT_FLOAT_EQ(q[0].bottom, 68.5f);

    VertexBuilder_Flush();
    Text_DrawTransformed(100, 50, "A", -1, -1, 2.0f, 2.0f, 90.0f);
    q = Quads();
    ASSERT_EQ(q.size(), 1u);
    // Counter-clockwise on screen: the line runs upwards, "down" points right.
    const VertexTextured* v = q[0].v;
    // Before the turn the top-left corner lies at (-2, -6) from the pen. A quarter turn makes that
    // (-6, 2), and taking off the half pixel gives (93.5, 51.5). The tolerance covers the rounding
    // of sine and cosine.
    EXPECT_NEAR(v[0].x, 93.5f, 1e-3);
    EXPECT_NEAR(v[0].y, 51.5f, 1e-3);
    EXPECT_NEAR(v[1].x, 93.5f, 1e-3);
    EXPECT_NEAR(v[1].y, 35.5f, 1e-3);
    EXPECT_NEAR(v[2].x, 118.5f, 1e-3);
    EXPECT_NEAR(v[2].y, 36.5f, 1e-3);
}

TEST_F(TextDrawTest, ColourTextBlendsTheCornerColoursAlongTheLine) {
    const uint32_t red = 0x0000FF, blue = 0xFF0000, green = 0x00FF00, white = 0xFFFFFF;
    // The colours go clockwise from the top left: red, blue, white, green.
    Text_DrawColour(0, 0, "AB", -1, -1, red, blue, white, green, 1.0f);
    const std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 2u);
    // The gradient spans the measured width, 7 + 6, which leaves out the kerning of -2.
    const float L = 13.0f;
    EXPECT_EQ(q[0].colours[0] & 0xFFFFFF, red);
    // 'A' ends at its advance of 7, so its right corner is 7/13 of the way from red to blue. The
    // mask leaves alpha out of the comparison.
    EXPECT_EQ(q[0].colours[1] & 0xFFFFFF, GR_Colour_Merge(red, blue, 7 / L) & 0xFFFFFF);
    EXPECT_EQ(q[0].colours[3] & 0xFFFFFF, green);
    EXPECT_EQ(q[1].colours[0] & 0xFFFFFF, GR_Colour_Merge(red, blue, 5 / L) & 0xFFFFFF) << "after kerning";
    // 'B' starts at 5 and ends at 11, so with kerning the last corner stops at 11/13 and never
    // reaches pure white.
    EXPECT_EQ(q[1].colours[2] & 0xFFFFFF, GR_Colour_Merge(green, white, 11 / L) & 0xFFFFFF);
}

TEST_F(TextDrawTest, TextWithNoFontUsesTheDefaultFont) {
    Text_SetFont(-1);
    Text_Draw(0, 0, "Hi", -1, -1);
    const std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 2u);
    // Glyph measures belong to the default font, so only the number of quads and a visible colour
    // are checked.
    EXPECT_NE(q[0].v[0].colour, 0u);
}

// A data-file font with a spread above 0 is drawn line by line through the
// data file's "__zm_sdf_shader"; a shader the script bound keeps drawing it.
TEST_F(TextDrawTest, DistanceFieldLinesUseTheSdfShaderUnlessAUserShaderIsBound) {
    Shader_Install();
    const std::vector<std::string> inputs = {"in_Position", "in_Color", "in_TexCoord"};
    // The order in the file sets the indexes used below: the distance-field shader is 0 and the
    // script's shader 1.
    const std::vector<uint8_t> shaders = ShaderFile({ShaderOf("__zm_sdf_shader", StageBlob(VertexText(inputs), 0, 0, {}),
                                                              StageBlob(PixelText(), 0, 0, {})),
                                                     ShaderOf("sh_user", StageBlob(VertexText(inputs), 0, 0, {}),
                                                              StageBlob(PixelText(), 0, 0, {}))});
    uint32_t length = 0;
    const uint8_t* chunk = FindChunk(shaders, "SHDR", &length);
    ASSERT_TRUE(Shader_LoadChunk(chunk, length, shaders.data(), shaders.size()));
    // The lookup goes by name among the loaded shaders, so it has to follow the loading of the
    // chunk.
    Font_FindSDFShader();
    ASSERT_EQ(Font_SDFShader(), Shader_GetByIndex(0));
    ASSERT_TRUE(Font_Data(1)->sdfEnabled);
    const uint32_t magnification = GR_RenderStates().GetSamplerState(0, SS_MAGFILTER);
    // Draws one 'A' and returns the pixel shader of its last draw, or 0 if nothing was drawn. The
    // records are copied before the log is cleared, and clearing keeps one call's draws out of the
    // next.
    auto pixelShaderOf = [&](int32_t font) {
        Text_SetFont(font);
        Text_Draw(100, 50, "A", -1, -1);
        VertexBuilder_Flush();
        const std::vector<GpuDrawRecord> draws = m_gpu.Recorder().Draws();
        m_gpu.Recorder().ClearLog();
        return draws.empty() ? 0u : draws.back().pixelShader;
    };
    const uint32_t plain = pixelShaderOf(0);
    const uint32_t spread = pixelShaderOf(1);
    // Rules out the 0 for "nothing drawn", which would let the comparisons below pass for the
    // wrong reason.
    EXPECT_NE(plain, 0u);
    EXPECT_NE(spread, plain) << "the distance-field shader draws the SDF font";
    // The shader used for the line is not left bound, so later drawing is unaffected.
    EXPECT_EQ(Shader_Bound(), nullptr);
    EXPECT_EQ(GR_RenderStates().GetSamplerState(0, SS_MAGFILTER), magnification) << "filters restored after the line";

    // Setting a shader only marks it as pending; Shader_Apply makes it the bound one.
    Shader_SetPending(Shader_GetByIndex(1));
    Shader_Apply();
    const uint32_t user = pixelShaderOf(0);
    EXPECT_NE(user, plain);
    EXPECT_NE(user, spread);
    EXPECT_EQ(pixelShaderOf(1), user) << "the script's shader keeps drawing";
    EXPECT_EQ(Shader_Bound(), Shader_GetByIndex(1));
    // The script's shader is unbound before it is freed. The last lookup runs once the shaders are
    // gone, so the font code does not hold on to a freed one.
    Shader_SetPending(nullptr);
    Shader_Apply();
    Shader_FreeAll();
    NativeShader_FreeAll();
    Font_FindSDFShader();
}

// Log shared by the two free functions below; each case has to clear it before drawing.
std::vector<std::string> g_bars;
void BarBegin(uint32_t colour, const char* name) {
    char text[64];
    std::snprintf(text, sizeof text, "begin %s %08x", name, colour);
    g_bars.push_back(text);
}
void BarEnd() { g_bars.push_back("end"); }

// Every text-drawing builtin draws inside one "Text" timing bar.
TEST_F(TextDrawTest, EachTextBuiltinDrawsInsideATextTimingBar) {
    struct Case {
        const char* builtin;
        std::vector<CValue> args;
    } cases[] = {
        {"draw_text", {1.0, 2.0, "AB"}},
        {"draw_text_ext", {1.0, 2.0, "AB", 10.0, 100.0}},
        {"draw_text_colour", {1.0, 2.0, "AB", 255.0, 255.0, 255.0, 255.0, 1.0}},
        {"draw_text_ext_colour", {1.0, 2.0, "AB", 10.0, 100.0, 255.0, 255.0, 255.0, 255.0, 1.0}},
        {"draw_text_transformed", {1.0, 2.0, "AB", 1.0, 1.0, 0.0}},
        {"draw_text_ext_transformed", {1.0, 2.0, "AB", 10.0, 100.0, 1.0, 1.0, 0.0}},
        {"draw_text_transformed_colour", {1.0, 2.0, "AB", 1.0, 1.0, 0.0, 255.0, 255.0, 255.0, 255.0, 1.0}},
        {"draw_text_ext_transformed_colour",
         {1.0, 2.0, "AB", 10.0, 100.0, 1.0, 1.0, 0.0, 255.0, 255.0, 255.0, 255.0, 1.0}},
    };
    {
        struct BarLog final : CNullDebugProvider {
            void OverlayBarBegin(uint32_t colour, const char* name) override { BarBegin(colour, name); }
            void OverlayBarEnd() override { BarEnd(); }
        } overlay;
        // Installed for the inner block only, and declared after the overlay so that it is
        // destroyed before the object it refers to.
        ProviderScope<IDebugProvider> scope(Debug_SetProvider, &overlay);
        for (const Case& c : cases) {
            g_bars.clear();
            CallBuiltinByName(c.builtin, c.args);
            // Comparing the full list shows there is exactly one begin and one end, so a builtin
            // that passes its work on to another must not open a second bar.
            EXPECT_EQ(g_bars, (std::vector<std::string>{"begin Text 00ffff00", "end"})) << c.builtin;
            // "AB" is 13 wide and fits the limit of 100, so each form gives two quads. The call
            // also empties the log for the next case.
            EXPECT_EQ(Quads().size(), 2u) << c.builtin;
        }
    }
    // Without an overlay the text is drawn all the same.
    CallBuiltinByName("draw_text", {CValue(1.0), CValue(2.0), CValue("AB")});
    EXPECT_EQ(Quads().size(), 2u);
}

}  // namespace
