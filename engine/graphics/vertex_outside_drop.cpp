// Triangles of a textured list beyond the clip volume, left out of the draw.
#include "engine/graphics/vertex_outside_drop.h"

#include <cmath>
#include <cstring>

namespace {

// Relative room for the rounding of a transformed coordinate: the program
// computes each of x, y as four products summed (perhaps fused), which is
// within a few units in the last place of the sum of the terms' sizes.
constexpr float kRoundingRoom = 1.0e-5f;
constexpr float kRoundingFloor = 1.0e-6f;

// Bits of the planes a vertex lies beyond: 1 left, 2 right, 4 below, 8 above
// (of the clip volume, -1 <= x, y <= 1 with w at 1), each only when the
// transform's rounding cannot bring it back. A coordinate that is not a
// number lies beyond none.
uint32_t OutsideBits(const VertexTextured& p, const float* m) {
    uint32_t bits = 0;
    for (int axis = 0; axis < 2; ++axis) {
        const float a = p.x * m[0 + axis], b = p.y * m[4 + axis], c = p.z * m[8 + axis], d = m[12 + axis];
        const float value = a + b + c + d;
        const float room = kRoundingRoom * (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d)) + kRoundingFloor;
        if (value - room > 1.0f) bits |= 2u << (2 * axis);
        if (value + room < -1.0f) bits |= 1u << (2 * axis);
    }
    return bits;
}

// Whether a vertex may lie beyond any plane of the clip volume, depth
// included (0 <= z <= 1): the rounding room counts the other way here.
bool MayReachBeyond(const VertexTextured& p, const float* m) {
    for (int axis = 0; axis < 3; ++axis) {
        const float a = p.x * m[0 + axis], b = p.y * m[4 + axis], c = p.z * m[8 + axis], d = m[12 + axis];
        const float value = a + b + c + d;
        const float room = kRoundingRoom * (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d)) + kRoundingFloor;
        const float low = axis == 2 ? 0.0f : -1.0f;
        if (!(value - room >= low && value + room <= 1.0f)) return true;
    }
    return false;
}

bool Affine(const float* m) { return m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f; }

}  // namespace

bool& VertexBuilder_DropsOutsideTriangles() {
    static bool drops = true;
    return drops;
}

int32_t VertexBuilder_DropOutsideTriangles(VertexTextured* v, int32_t count, const float matrix[16]) {
    if (v == nullptr || count <= 0 || count % 3 != 0) return count;
    if (!Affine(matrix)) return count;
    int32_t kept = 0;
    for (int32_t at = 0; at < count; at += 3) {
        const uint32_t beyond = OutsideBits(v[at], matrix) & OutsideBits(v[at + 1], matrix) &
                                OutsideBits(v[at + 2], matrix);
        if (beyond != 0) continue;
        if (kept != at) std::memmove(v + kept, v + at, 3 * sizeof(VertexTextured));
        kept += 3;
    }
    return kept;
}

namespace {

// The parts with stretches inside of at least `minRun` triangles drawn apart,
// or 0 when more than VERTEX_CLIP_PARTS_MAX would be needed.
int32_t PartsWithRuns(const VertexTextured* v, int32_t count, const float* matrix, int32_t minRun, VertexDrawPart* parts) {
    // Parts alternate: a stretch inside, then one that reaches beyond (which
    // takes in short stretches inside after it), and so on.
    int32_t n = 0;
    int32_t start = 0;        // first vertex of the part being built
    bool beyondPart = false;  // whether that part reaches beyond
    int32_t insideSince = 0;  // first vertex of the stretch inside at its end
    for (int32_t at = 0; at < count; at += 3) {
        const bool beyond =
            MayReachBeyond(v[at], matrix) || MayReachBeyond(v[at + 1], matrix) || MayReachBeyond(v[at + 2], matrix);
        if (!beyond) continue;
        if (!beyondPart) {
            // A long enough stretch before is a part of its own.
            if ((at - start) / 3 >= minRun) {
                if (n == VERTEX_CLIP_PARTS_MAX) return 0;
                parts[n++] = {start, at - start};
                start = at;
            }
            beyondPart = true;
        } else if ((at - insideSince) / 3 >= minRun) {
            // A long stretch inside ends the part that reaches beyond.
            if (n + 2 > VERTEX_CLIP_PARTS_MAX) return 0;
            parts[n++] = {start, insideSince - start};
            parts[n++] = {insideSince, at - insideSince};
            start = at;
        }
        insideSince = at + 3;
    }
    if (!beyondPart) {
        parts[0] = {0, count};
        return 1;
    }
    if ((count - insideSince) / 3 >= minRun) {
        if (n + 2 > VERTEX_CLIP_PARTS_MAX) return 0;
        parts[n++] = {start, insideSince - start};
        parts[n++] = {insideSince, count - insideSince};
    } else {
        if (n + 1 > VERTEX_CLIP_PARTS_MAX) return 0;
        parts[n++] = {start, count - start};
    }
    return n;
}

}  // namespace

int32_t VertexBuilder_ClipParts(const VertexTextured* v, int32_t count, const float matrix[16], VertexDrawPart* parts) {
    parts[0] = {0, count};
    if (v == nullptr || count <= 0 || count % 3 != 0 || !Affine(matrix)) return 1;
    // Longer stretches inside are asked for until the parts are few enough.
    for (int32_t minRun = VERTEX_CLIP_INSIDE_RUN_MIN; 3 * minRun < count; minRun *= 2) {
        const int32_t n = PartsWithRuns(v, count, matrix, minRun, parts);
        if (n > 0) return n;
    }
    parts[0] = {0, count};
    return 1;
}
