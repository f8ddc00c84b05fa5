// Triangles of a textured list left out when wholly beyond one side of the
// clip volume, and the parts a list draws in so that the triangles reaching
// beyond its edges draw apart from long stretches wholly inside.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/graphics/vertex_outside_drop.h"

namespace {

// A 100 x 100 unit view: x and y from 0 to 100 map onto -1 to 1, z from 0 to
// 100 onto 0 to 1; row-major, as the vertex programs read it (p * m).
constexpr float kOutsideView[16] = {0.02f, 0, 0, 0, 0, -0.02f, 0, 0, 0, 0, 0.01f, 0, -1, 1, 0, 1};

// Two triangles over [x1, x2) x [y1, y2) at depth z; the first corner's u
// tells the quad apart.
void AddOutsideQuad(std::vector<VertexTextured>& v, float tag, float x1, float y1, float x2, float y2, float z = 50) {
    const VertexTextured a{tag, 0, ~0u, x1, y1, z}, b{tag, 0, ~0u, x2, y1, z}, c{tag, 0, ~0u, x2, y2, z},
        d{tag, 0, ~0u, x1, y2, z};
    for (const VertexTextured& corner : {a, b, c, c, d, a}) v.push_back(corner);
}

struct OutsideBox {
    float x1, y1, x2, y2;
};

// The tags of the quads kept, in order.
std::string KeptTags(std::vector<VertexTextured> v, const float* matrix) {
    const int32_t kept = VertexBuilder_DropOutsideTriangles(v.data(), static_cast<int32_t>(v.size()), matrix);
    std::string out;
    for (int32_t i = 0; i < kept; i += 6) out += (i ? " " : "") + std::to_string(static_cast<int>(v[i].u));
    if (kept % 6 != 0) out += " +" + std::to_string(kept % 6);
    return out;
}

TEST(VertexOutsideDropTest, OnlyTrianglesWhollyBeyondOneSideAreLeftOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<OutsideBox> quads;
        std::string kept;
    };
    const Case cases[] = {
        {"inside", {{10, 10, 20, 20}}, "0"},
        {"left, right, above, below", {{-30, 10, -5, 20}, {105, 10, 130, 20}, {10, -40, 20, -1}, {10, 101, 20, 140}}, ""},
        {"kept in order around the ones left out", {{10, 10, 20, 20}, {-30, 10, -5, 20}, {30, 30, 40, 40}}, "0 2"},
        {"across an edge", {{-10, 10, 10, 20}, {90, 90, 110, 110}}, "0 1"},
        {"touching the edge from outside is kept", {{100, 10, 120, 20}, {-20, 0, 0, 10}}, "0 1"},
        {"a hair beyond the edge is kept (rounding)", {{100.00001f, 10, 120, 20}}, "0"},
        {"beyond a corner is beyond a side", {{-20, -20, 5, -5}, {-20, -20, -5, 5}}, ""},
        {"spanning the view from outside", {{-50, -50, 150, 150}}, "0"},
        {"a position that is not a number is kept", {{nan, 10, -20, 20}}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VertexTextured> v;
        for (size_t i = 0; i < c.quads.size(); ++i) {
            const OutsideBox& q = c.quads[i];
            AddOutsideQuad(v, static_cast<float>(i), q.x1, q.y1, q.x2, q.y2);
        }
        EXPECT_EQ(KeptTags(v, kOutsideView), c.kept);
    }
}

TEST(VertexOutsideDropTest, DepthOutsideAndUnusualListsKeepEverything) {
    std::vector<VertexTextured> v;
    AddOutsideQuad(v, 0, 10, 10, 20, 20, -500);  // beyond the near plane: left to the rasteriser
    AddOutsideQuad(v, 1, -30, 10, -5, 20);
    EXPECT_EQ(KeptTags(v, kOutsideView), "0") << "depth is not a side that leaves triangles out";
    float leaning[16];
    for (int i = 0; i < 16; ++i) leaning[i] = kOutsideView[i];
    leaning[3] = 1.0f / 4096;  // w changes with x
    EXPECT_EQ(KeptTags(v, leaning), "0 1");
    v.pop_back();
    EXPECT_EQ(KeptTags(v, kOutsideView), "0 1 +5") << "not whole triangles";
    // Each corner beyond a different side, the triangle across the view's corner.
    std::vector<VertexTextured> corner = {{7, 0, ~0u, -10, 50, 50}, {7, 0, ~0u, 50, -10, 50}, {7, 0, ~0u, -10, -10, 50}};
    EXPECT_EQ(VertexBuilder_DropOutsideTriangles(corner.data(), 3, kOutsideView), 3);
}

// The parts of the triangles kept as text: "first+count" each (in quads).
std::string ClipPartsText(std::vector<VertexTextured> v, const float* matrix = kOutsideView) {
    VertexBeyondList beyond;
    const int32_t kept = VertexBuilder_DropOutsideTriangles(v.data(), static_cast<int32_t>(v.size()), matrix, &beyond);
    v.resize(static_cast<size_t>(kept));
    VertexDrawPart parts[VERTEX_CLIP_PARTS_MAX];
    const int32_t n = VertexBuilder_ClipParts(beyond, kept, parts);
    std::string out;
    int32_t covered = 0;
    for (int32_t i = 0; i < n; ++i) {
        out += (i ? " " : "") + std::to_string(parts[i].first / 6) + "+" + std::to_string(parts[i].count / 6);
        EXPECT_EQ(parts[i].first, covered) << "parts follow one another";
        covered += parts[i].count;
    }
    EXPECT_EQ(covered, static_cast<int32_t>(v.size())) << "every vertex in a part";
    return out;
}

// Quads in order: `inside` quads wholly inside, then one across the left
// edge, and so on; the parts are counted in quads.
std::vector<VertexTextured> QuadStretches(const std::vector<int>& insideThenAcross) {
    std::vector<VertexTextured> v;
    for (size_t i = 0; i < insideThenAcross.size(); ++i) {
        for (int k = 0; k < insideThenAcross[i]; ++k) {
            const bool across = i % 2 == 1;
            const float x = across ? -5.0f : 10.0f + static_cast<float>(k % 50);
            AddOutsideQuad(v, 0, x, 20, x + 10, 30);
        }
    }
    return v;
}

TEST(VertexOutsideDropTest, TrianglesReachingBeyondDrawApartFromLongStretchesInside) {
    constexpr int kLong = VERTEX_CLIP_INSIDE_RUN_MIN;  // in quads: twice as many triangles
    struct Case {
        const char* name;
        std::vector<int> stretches;  // inside, across, inside, across, ...
        std::string parts;
    };
    const Case cases[] = {
        {"nothing reaches beyond", {100}, "0+100"},
        {"one across the edge between long stretches", {100, 1, 80}, "0+100 100+1 101+80"},
        {"short stretches stay with the ones across", {100, 1, 3, 2, 80}, "0+100 100+6 106+80"},
        {"a short stretch first stays too", {3, 1, 100}, "0+4 4+100"},
        {"everything across", {0, 40}, "0+40"},
        {"one across at the end", {100, 1}, "0+100 100+1"},
        {"exactly long enough between", {kLong / 2, 1, kLong / 2, 1, 100}, "0+16 16+1 17+16 33+1 34+100"},
        {"a stretch short of that stays", {kLong / 2 - 1, 1, 100}, "0+16 16+100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClipPartsText(QuadStretches(c.stretches)), c.parts);
    }
}

TEST(VertexOutsideDropTest, AQuadBeyondTheDepthRangeDrawsApartToo) {
    std::vector<VertexTextured> v = QuadStretches({100});
    AddOutsideQuad(v, 0, 10, 10, 20, 20, 150);  // inside in x and y, beyond the far plane
    const std::vector<VertexTextured> after = QuadStretches({80});
    v.insert(v.end(), after.begin(), after.end());
    EXPECT_EQ(ClipPartsText(v), "0+100 100+1 101+80");
}

TEST(VertexOutsideDropTest, TooManyPartsAskForLongerStretchesOrDrawWhole) {
    // Forty quads across the edge, each after 20 inside: 81 parts at the
    // shortest length; 20 quads are 40 triangles, so longer lengths merge all.
    std::vector<int> stretches;
    for (int i = 0; i < 40; ++i) {
        stretches.push_back(20);
        stretches.push_back(1);
    }
    stretches.push_back(300);
    EXPECT_EQ(ClipPartsText(QuadStretches(stretches)), "0+840 840+300");
    // Long stretches everywhere: the length that keeps the parts few enough
    // takes them all into one.
    std::vector<int> many;
    for (int i = 0; i < VERTEX_CLIP_PARTS_MAX; ++i) {
        many.push_back(200);
        many.push_back(1);
    }
    const std::vector<VertexTextured> v = QuadStretches(many);
    EXPECT_EQ(ClipPartsText(v), "0+" + std::to_string(v.size() / 6));
    EXPECT_EQ(ClipPartsText(QuadStretches({100, VERTEX_BEYOND_LISTED_MAX / 2 + 1, 100})), "0+" + std::to_string(201 + VERTEX_BEYOND_LISTED_MAX / 2))
        << "more triangles reaching beyond than listed";
    float leaning[16];
    for (int i = 0; i < 16; ++i) leaning[i] = kOutsideView[i];
    leaning[7] = 1.0f / 4096;
    EXPECT_EQ(ClipPartsText(QuadStretches({100, 1, 80}), leaning), "0+181") << "a transform that changes w draws whole";
}

}  // namespace
