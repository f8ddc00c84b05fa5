// Runs of a textured triangle list drawn apart for the program that samples without the colour.
#include "engine/graphics/vertex_white_runs.h"

#include <cmath>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The AND keeps a bit only if all three colours have it, so it equals kWhite only when each vertex
// is white with alpha 255.
bool WhiteTriangle(const VertexTextured* t) { return (t[0].colour & t[1].colour & t[2].colour) == kWhite; }

// Half the cross product of two edges, made positive so winding does not matter. A 128 x 128 quad
// is two triangles of 8192, together exactly the default minimum of 16384.
float TriangleArea(const VertexTextured* t) {
    return 0.5f * std::fabs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y));
}

uint32_t ScannedColours(const VertexTextured* v, int32_t first, int32_t count) {
    return VertexBuilder_VertexColours(reinterpret_cast<const uint8_t*>(v + first), VERTEX_FORMAT_TEXTURED,
                                       VERTEX_FORMAT_TEXTURED, count);
}

}  // namespace

VertexWhiteRunSettings& VertexBuilder_WhiteRunSettings() {
    static VertexWhiteRunSettings settings;
    return settings;
}

int32_t VertexBuilder_WhiteRuns(const VertexTextured* v, int32_t count, float minArea, VertexColourRun* runs) {
    const auto whole = [&] {
        // Rewrites runs[0], so falling back here is valid even after some runs have been written.
        runs[0] = {0, count, ScannedColours(v, 0, count), count};
        return 1;
    };
    if (count <= 0 || count % 3 != 0) return whole();
    int32_t n = 0;
    int32_t done = 0;  // vertices before this are in runs already
    for (int32_t at = 0; at < count;) {
        if (!WhiteTriangle(v + at)) {
            at += 3;
            continue;
        }
        int32_t end = at;
        float area = 0;
        for (; end < count && WhiteTriangle(v + end); end += 3) area += TriangleArea(v + end);
        // A white stretch that is too small leaves `done` where it was, so its triangles join the
        // tinted run around it.
        if (area >= minArea) {
            // Counts two slots when tinted vertices wait before the white run, which must be
            // written first to keep the draw order.
            if (n + (at > done ? 2 : 1) > VERTEX_WHITE_RUNS_MAX) return whole();
            if (at > done) runs[n++] = {done, at - done, ScannedColours(v, done, at - done), at - done};
            // No scan is needed, as WhiteTriangle has already tested each vertex of the run.
            runs[n++] = {at, end - at, VERTEX_COLOURS_OPAQUE | VERTEX_COLOURS_WHITE, end - at};
            done = end;
        }
        at = end;
    }
    if (n == 0) return whole();
    if (done < count) {
        if (n + 1 > VERTEX_WHITE_RUNS_MAX) return whole();
        runs[n++] = {done, count - done, ScannedColours(v, done, count - done), count - done};
    }
    return n;
}
