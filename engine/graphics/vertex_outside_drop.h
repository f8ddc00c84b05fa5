// Triangles of a textured list that lie wholly beyond one side of the clip
// volume draw no pixel; they are left out of the batch's draw, so the
// driver neither shades their vertices nor clips the draw they are in. The
// triangles that reach beyond its edges are drawn apart from long stretches
// wholly inside: the rasteriser clips a draw with any such triangle through
// a slower path, for every triangle of the draw.
#pragma once

#include <cstdint>

#include "engine/graphics/vertex_builder.h"

// At most this many triangles reaching beyond the clip volume are listed;
// a list with more draws whole.
constexpr int32_t VERTEX_BEYOND_LISTED_MAX = 128;

// The triangles kept that may reach beyond a plane of the clip volume
// (depth included), by their place among the kept ones, in order.
struct VertexBeyondList {
    int32_t count = 0;
    bool overflowed = false;  // more than VERTEX_BEYOND_LISTED_MAX
    int32_t triangles[VERTEX_BEYOND_LISTED_MAX];
};

// Moves the triangles of the `count` vertices at `v` (whole triangles, a
// triangle list) that have any part inside the clip volume's x and y planes
// to the front, in their order, and returns how many vertices they are. A
// triangle is left out only when its three vertices, transformed by the
// row-major world-view-projection `matrix` (its fourth column 0, 0, 0, 1, so
// w is 1), all lie beyond the same plane by more than the rounding of the
// transform can move them. `count` itself when nothing is left out, the
// vertices are not whole triangles or the transform is not affine (nothing
// is listed then). `beyond`, when given, lists the kept triangles that may
// reach beyond the clip volume.
int32_t VertexBuilder_DropOutsideTriangles(VertexTextured* v, int32_t count, const float matrix[16],
                                           VertexBeyondList* beyond = nullptr);

// A stretch of a triangle list's vertices drawn as a draw of its own.
struct VertexDrawPart {
    int32_t first;
    int32_t count;
};

// At most this many parts a list: the stretches inside and the parts around them.
constexpr int32_t VERTEX_CLIP_PARTS_MAX = 25;
// Triangles between two that reach beyond that stay in their draw: fewer
// than this are not worth a draw of their own (twice as many, then four
// times, ... where the parts would be too many).
constexpr int32_t VERTEX_CLIP_INSIDE_RUN_MIN = 32;

// Splits a list of `count` vertices whose triangles reaching beyond are
// `beyond` into parts drawn one after the other, in order: stretches of
// triangles wholly inside, and the triangles that reach beyond (with the
// stretches of fewer than the length between them; the shortest length that
// keeps the parts within VERTEX_CLIP_PARTS_MAX). Writes the parts and returns
// how many; 1 (the whole) when no triangle reaches beyond, the list
// overflowed or no length keeps the parts few enough.
int32_t VertexBuilder_ClipParts(const VertexBeyondList& beyond, int32_t count, VertexDrawPart* parts);

// Whether batches drop such triangles and draw the ones that reach beyond
// the clip volume apart (vertex_draw.cpp: the built-in programs under an
// affine transform, on a device that shades vertices on the CPU); tests turn
// it off to compare.
bool& VertexBuilder_DropsOutsideTriangles();
