// The six vertices a textured quad writes: two triangles sharing a diagonal,
// each shared corner written twice with every field equal.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/graphics/vertex_state.h"
#include "engine/graphics/quad_draw.h"
#include "engine/graphics/view.h"
#include "tests/support/graphics_fixture.h"

namespace {

// Draws textured quads through the engine's draw functions and checks the vertices that come out
// byte for byte. SetUp registers texture 1 at 64 x 64, turns vertex capture on and builds one page
// entry. A test then draws, and Vertices() flushes the builder and joins the captured bytes of
// every recorded draw into one list. That list covers all draws since the log was last cleared, so
// a test that draws several cases has to clear the log between them.
class QuadLayoutTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        InitDevice();
        m_textures.Add(1, 64, 64);
        Rec().SetCaptureVertices(true);
        // Page rectangle (0, 0, 8, 4), stored untrimmed.
        const int16_t fields[11] = {0, 0, 8, 4, 0, 0, 8, 4, 8, 4, 1};
        // Eleven 16-bit fields are 22 bytes, exactly the size of m_entry, so the copy fills the
        // entry without reading past the array.
        std::memcpy(m_entry, fields, sizeof(m_entry));
    }
    std::vector<VertexTextured> Vertices() {
        // Vertices still held by the builder are not yet part of a recorded draw, so the flush has
        // to come before the log is read.
        VertexBuilder_Flush();
        std::vector<VertexTextured> all;
        for (const GpuDrawRecord& d : Rec().Draws()) {
            // The bound tests the end of the next vertex, so a trailing piece shorter than one
            // vertex is never read.
            for (size_t at = 0; at + sizeof(VertexTextured) <= d.vertices.size(); at += sizeof(VertexTextured)) {
                VertexTextured v;
                std::memcpy(&v, d.vertices.data() + at, sizeof(v));
                all.push_back(v);
            }
        }
        return all;
    }
    // A byte comparison is stricter than comparing floats: 0.0 and -0.0 would count as different.
    static bool Same(const VertexTextured& a, const VertexTextured& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }
    TPageEntry* Entry() { return reinterpret_cast<TPageEntry*>(m_entry); }

    TableTextures m_textures;
    uint8_t m_entry[22] = {};
};

struct Expected {
    float x, y, u, v;
    uint32_t colour;
};

TEST_F(QuadLayoutTest, ASingleQuadRunsCorners123Then341WithItsOwnColourAtEachCorner) {
    GR_SetDepth(7.0f);
    ASSERT_TRUE(GR_TPE_DrawGeneral(Entry(), 0, 0, 8, 4, 10, 20, 1, 1, 0, 0x000001, 0x000002, 0x000003, 0x000004, 1));
    const std::vector<VertexTextured> v = Vertices();
    ASSERT_EQ(v.size(), 6u);
    const float u1 = 8.0f / 64, v1 = 4.0f / 64;
    // The page's 8 x 4 pixels on a 64 x 64 texture give u1 = 0.125 and v1 = 0.0625. The colours
    // are passed without alpha, and the alpha argument of 1 becomes the 0xFF top byte.
    const Expected expected[6] = {
        {10, 20, 0, 0, 0xFF000001u},   {18, 20, u1, 0, 0xFF000002u},  {18, 24, u1, v1, 0xFF000003u},
        {18, 24, u1, v1, 0xFF000003u}, {10, 24, 0, v1, 0xFF000004u}, {10, 20, 0, 0, 0xFF000001u},
    };
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(v[i].u, expected[i].u) << i;
        EXPECT_FLOAT_EQ(v[i].v, expected[i].v) << i;
        EXPECT_EQ(v[i].colour, expected[i].colour) << i;
        EXPECT_EQ(v[i].z, 7.0f) << i;
    }
}

TEST_F(QuadLayoutTest, EveryQuadRepeatsItsSharedCornersExactly) {
    struct Case {
        const char* name;
        bool (*draw)(TPageEntry* entry);
    } cases[] = {
        {"texture-page entry", [](TPageEntry* e) { return GR_TPE_Draw(e, 0, 0, 10, 20, 1, 1, 0, 0x336699, 0.5f); }},
        {"turned entry", [](TPageEntry* e) { return GR_TPE_Draw(e, 4, 2, 10, 20, 2, 3, 0.7f, 0xFFFFFF, 1); }},
        {"texture id", [](TPageEntry*) { return GR_Texture_Draw(1, 0, 0, 5, 6, 1, 1, 0, 0x123456, 1); }},
        {"tiled entry", [](TPageEntry* e) {
             GR_SetView2D(0, 0, 32, 16, 0);
             return GR_TPE_DrawTiled(e, 0, 0, 3, 5, 1, 1, true, true, 0, 0, 0, 0, 0x00FF00, 1);
         }},
    };
    for (const Case& c : cases) {
        // Without this, Vertices() would also return the quads of the earlier cases.
        Rec().ClearLog();
        ASSERT_TRUE(c.draw(Entry())) << c.name;
        const std::vector<VertexTextured> v = Vertices();
        ASSERT_FALSE(v.empty()) << c.name;
        // The loop below reads up to v[q + 5], so the count must be a whole number of quads.
        ASSERT_EQ(v.size() % 6, 0u) << c.name;
        for (size_t q = 0; q < v.size(); q += 6) {
            EXPECT_TRUE(Same(v[q + 3], v[q + 2])) << c.name << " quad " << q / 6;
            EXPECT_TRUE(Same(v[q + 5], v[q + 0])) << c.name << " quad " << q / 6;
            // The four corners are distinct points.
            const size_t corners[4] = {q, q + 1, q + 2, q + 4};
            for (int i = 0; i < 4; ++i) {
                for (int j = i + 1; j < 4; ++j) {
                    const VertexTextured& a = v[corners[i]];
                    const VertexTextured& b = v[corners[j]];
                    EXPECT_FALSE(a.x == b.x && a.y == b.y) << c.name << " quad " << q / 6 << " corners " << i << j;
                }
            }
        }
    }
}

}  // namespace
