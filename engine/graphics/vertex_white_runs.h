// Runs of a textured triangle list drawn apart, so that a large area of
// white vertices among tinted ones (a full-window overlay batched with the
// interface's text) draws through the program that samples without the
// colour.
#pragma once

#include <cstdint>

#include "engine/graphics/vertex_builder.h"

// Vertices [first, first + count) of a batch piece and the VERTEX_COLOURS_
// bits that hold for all of them.
struct VertexColourRun {
    int32_t first;
    int32_t count;
    uint32_t colours;
    int32_t drawn;  // vertices drawn from `first` (count, or fewer once triangles are left out)
};

// A textured batch piece of tinted vertices draws each run of white
// triangles covering at least `minArea` (square units before the transform:
// 128 x 128, a seventh of a 384 x 216 interface) as a draw of its own
// (vertex_builder.cpp); tests lower it or turn the split off.
struct VertexWhiteRunSettings {
    bool split = true;
    float minArea = 128.0f * 128.0f;
};
VertexWhiteRunSettings& VertexBuilder_WhiteRunSettings();

// At most this many runs a piece; a piece that would need more draws whole.
constexpr int32_t VERTEX_WHITE_RUNS_MAX = 5;

// Splits the `count` vertices at `v` (whole triangles, positions before the
// transform) into runs in order: each run of consecutive white triangles
// whose area is at least `minArea` (square units of the positions) is a run
// of its own, and the vertices between such runs are runs too. Writes the
// runs and returns how many; 1 (the whole piece, its colours scanned) when
// there is no such run, the vertices are not whole triangles or the piece
// would need more than VERTEX_WHITE_RUNS_MAX runs.
int32_t VertexBuilder_WhiteRuns(const VertexTextured* v, int32_t count, float minArea, VertexColourRun* runs);
