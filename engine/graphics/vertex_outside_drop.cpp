// Triangles of a textured list beyond the clip volume, left out of the draw,
// and the parts the ones reaching beyond its edges are drawn in.
#include "engine/graphics/vertex_outside_drop.h"

#include <cmath>
#include <cstring>

namespace {

// Relative room for the rounding of a transformed coordinate: the program
// computes each of x, y, z as four products summed (perhaps fused), which is
// within a few units in the last place of the sum of the terms' sizes.
constexpr float kRoundingRoom = 1.0e-5f;
constexpr float kRoundingFloor = 1.0e-6f;
// Bits of the planes a vertex lies beyond: 1 left, 2 right, 4 below, 8 above.
constexpr uint32_t kBeyondSides = 0xF;
// A vertex that may lie beyond any plane, depth (0 <= z <= 1) included.
constexpr uint32_t kMayReachBeyond = 0x10;

// The sides a vertex lies beyond (of the clip volume, -1 <= x, y <= 1 with w
// at 1), each only when the transform's rounding cannot bring it back, and
// kMayReachBeyond when the rounding could put it beyond any plane. A
// coordinate that is not a number lies beyond no side and may reach beyond.
uint32_t Classify(const VertexTextured& p, const float* m) {
    uint32_t bits = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float a = p.x * m[0 + axis], b = p.y * m[4 + axis], c = p.z * m[8 + axis], d = m[12 + axis];
        const float value = a + b + c + d;
        const float room = kRoundingRoom * (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d)) + kRoundingFloor;
        const float low = axis == 2 ? 0.0f : -1.0f;
        if (!(value - room >= low && value + room <= 1.0f)) bits |= kMayReachBeyond;
        if (axis == 2) break;
        if (value - room > 1.0f) bits |= 2u << (2 * axis);
        if (value + room < -1.0f) bits |= 1u << (2 * axis);
    }
    return bits;
}

bool Affine(const float* m) { return m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f; }

// The parts with stretches inside of at least `minRun` triangles drawn
// apart, or 0 when more than VERTEX_CLIP_PARTS_MAX would be needed. Parts
// alternate: a stretch inside, then one that reaches beyond (taking in the
// short stretches inside after it), and so on.
int32_t PartsWithRuns(const VertexBeyondList& beyond, int32_t triangles, int32_t minRun, VertexDrawPart* parts) {
    int32_t n = 0;
    int32_t start = 0;        // first triangle of the part being built
    int32_t insideSince = 0;  // first triangle of the stretch inside at its end
    const auto add = [&](int32_t first, int32_t end) {
        if (n == VERTEX_CLIP_PARTS_MAX) return false;
        parts[n++] = {3 * first, 3 * (end - first)};
        return true;
    };
    for (int32_t i = 0; i < beyond.count; ++i) {
        const int32_t at = beyond.triangles[i];
        if (i == 0) {
            // A long enough stretch before is a part of its own.
            if (at - start >= minRun) {
                if (!add(start, at)) return 0;
                start = at;
            }
        } else if (at - insideSince >= minRun) {
            // A long stretch inside ends the part that reaches beyond.
            if (!add(start, insideSince) || !add(insideSince, at)) return 0;
            start = at;
        }
        insideSince = at + 1;
    }
    if (triangles - insideSince >= minRun) {
        if (!add(start, insideSince) || !add(insideSince, triangles)) return 0;
    } else if (!add(start, triangles)) {
        return 0;
    }
    return n;
}

}  // namespace

bool& VertexBuilder_DropsOutsideTriangles() {
    static bool drops = true;
    return drops;
}

int32_t VertexBuilder_DropOutsideTriangles(VertexTextured* v, int32_t count, const float matrix[16],
                                           VertexBeyondList* beyond) {
    if (beyond != nullptr) *beyond = VertexBeyondList{};
    if (v == nullptr || count <= 0 || count % 3 != 0 || !Affine(matrix)) return count;
    int32_t kept = 0;
    for (int32_t at = 0; at < count; at += 3) {
        const uint32_t a = Classify(v[at], matrix), b = Classify(v[at + 1], matrix), c = Classify(v[at + 2], matrix);
        if ((a & b & c & kBeyondSides) != 0) continue;
        if (beyond != nullptr && ((a | b | c) & kMayReachBeyond) != 0) {
            if (beyond->count < VERTEX_BEYOND_LISTED_MAX)
                beyond->triangles[beyond->count++] = kept / 3;
            else
                beyond->overflowed = true;
        }
        if (kept != at) std::memmove(v + kept, v + at, 3 * sizeof(VertexTextured));
        kept += 3;
    }
    return kept;
}

int32_t VertexBuilder_ClipParts(const VertexBeyondList& beyond, int32_t count, VertexDrawPart* parts) {
    parts[0] = {0, count};
    if (beyond.count == 0 || beyond.overflowed || count <= 0 || count % 3 != 0) return 1;
    // Longer stretches inside are asked for until the parts are few enough.
    const int32_t triangles = count / 3;
    for (int32_t minRun = VERTEX_CLIP_INSIDE_RUN_MIN; minRun < triangles; minRun *= 2) {
        const int32_t n = PartsWithRuns(beyond, triangles, minRun, parts);
        if (n > 0) return n;
    }
    parts[0] = {0, count};
    return 1;
}
