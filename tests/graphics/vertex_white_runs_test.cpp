// The runs a textured batch piece draws in: large runs of white triangles
// apart, the vertices between them as they come, whole pieces where there is
// nothing to split or too much.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/vertex_white_runs.h"

namespace {

// Alpha is the top byte. kTinted is opaque but not white; kClear has full colour channels but
// alpha 0x80, so it counts as neither opaque nor white.
constexpr uint32_t kWhite = 0xFFFFFFFFu, kTinted = 0xFF80C0FFu, kClear = 0x80FFFFFFu;
constexpr uint32_t kWhiteBits = VERTEX_COLOURS_OPAQUE | VERTEX_COLOURS_WHITE;
// Compared with the area of a whole white run, not of one quad: a side of 9 gives 81 and stays, a
// side of 20 gives 400 and draws apart, and two neighbours of side 8 reach 128 together.
constexpr float kMinArea = 100;

// A quad of two triangles, `side` units square, all four corners `colour`.
void AddQuad(std::vector<VertexTextured>& v, float side, uint32_t colour) {
    const VertexTextured a{0, 0, colour, 0, 0, 0}, b{1, 0, colour, side, 0, 0}, c{1, 1, colour, side, side, 0},
        d{0, 1, colour, 0, side, 0};
    // Six vertices per quad, as two triangles sharing the diagonal a to c, so run positions in the
    // expected texts are multiples of 6.
    for (const VertexTextured& corner : {a, b, c, c, d, a}) v.push_back(corner);
}

// The runs as text: "first+count:colours" each.
std::string Runs(const std::vector<VertexTextured>& v) {
    // The splitter writes into this fixed array and returns how many entries it filled; only those
    // are read.
    VertexColourRun runs[VERTEX_WHITE_RUNS_MAX];
    const int32_t n = VertexBuilder_WhiteRuns(v.data(), static_cast<int32_t>(v.size()), kMinArea, runs);
    std::string out;
    for (int32_t i = 0; i < n; ++i)
        out += (i ? " " : "") + std::to_string(runs[i].first) + "+" + std::to_string(runs[i].count) + ":" +
               std::to_string(runs[i].colours);
    return out;
}

struct Quad {
    float side;
    uint32_t colour;
};

TEST(VertexWhiteRunsTest, LargeWhiteRunsDrawApart) {
    const std::string white = std::to_string(kWhiteBits), opaque = std::to_string(VERTEX_COLOURS_OPAQUE);
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        std::string runs;
    };
    // A run carries a flag only if all its vertices have it: tinted with small white is opaque,
    // and one kClear quad brings the run to 0. In the last case six alternating quads would need
    // six runs, so the piece falls back to one run of 36.
    const Case cases[] = {
        {"no white quad", {{20, kTinted}, {20, kClear}}, "0+12:0"},
        {"a small white quad stays", {{20, kTinted}, {9, kWhite}}, "0+12:" + opaque},
        {"a large white quad between tinted ones", {{5, kTinted}, {20, kWhite}, {5, kClear}},
         "0+6:" + opaque + " 6+6:" + white + " 12+6:0"},
        {"first and last", {{20, kWhite}, {5, kTinted}, {20, kWhite}},
         "0+6:" + white + " 6+6:" + opaque + " 12+6:" + white},
        {"small white quads that add up to the area", {{5, kTinted}, {8, kWhite}, {8, kWhite}},
         "0+6:" + opaque + " 6+12:" + white},
        {"neighbouring white quads make one run", {{20, kTinted}, {20, kWhite}, {20, kWhite}},
         "0+6:" + opaque + " 6+12:" + white},
        {"more runs than drawn apart: whole",
         {{20, kWhite}, {5, kTinted}, {20, kWhite}, {5, kTinted}, {20, kWhite}, {5, kTinted}}, "0+36:" + opaque},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VertexTextured> v;
        for (const Quad& q : c.quads) AddQuad(v, q.side, q.colour);
        EXPECT_EQ(Runs(v), c.runs);
    }
}

TEST(VertexWhiteRunsTest, VerticesThatAreNotWholeTrianglesDrawWhole) {
    std::vector<VertexTextured> v;
    AddQuad(v, 5, kTinted);
    AddQuad(v, 20, kWhite);
    // Leaves 11 vertices, not a multiple of 3. The white quad's area of 400 would otherwise earn
    // its own run, so the single run shows that the vertex count decides first.
    v.pop_back();
    EXPECT_EQ(Runs(v), "0+11:" + std::to_string(VERTEX_COLOURS_OPAQUE));
}

}  // namespace
