// Triangles of a textured list that lie wholly beyond one side of the clip
// volume draw no pixel; they are left out of the batch's draw, so the
// driver neither shades their vertices nor clips the draw they are in.
#pragma once

#include <cstdint>

#include "engine/graphics/vertex_builder.h"

// Moves the triangles of the `count` vertices at `v` (whole triangles, a
// triangle list) that have any part inside the clip volume's x and y planes
// to the front, in their order, and returns how many vertices they are. A
// triangle is left out only when its three vertices, transformed by the
// row-major world-view-projection `matrix` (its fourth column 0, 0, 0, 1, so
// w is 1), all lie beyond the same plane by more than the rounding of the
// transform can move them. `count` itself when nothing is left out, the
// vertices are not whole triangles or the transform is not affine.
int32_t VertexBuilder_DropOutsideTriangles(VertexTextured* v, int32_t count, const float matrix[16]);

// A stretch of a triangle list's vertices drawn as a draw of its own.
struct VertexDrawPart {
    int32_t first;
    int32_t count;
};

// At most this many parts a list; one that would need more draws whole.
constexpr int32_t VERTEX_CLIP_PARTS_MAX = 25;  // the stretches inside and the parts around them
// Triangles between two that cross the clip volume's edges that stay in
// their draw: fewer than this are not worth a draw of their own (twice as
// many, then four times, ... where the parts would be too many).
constexpr int32_t VERTEX_CLIP_INSIDE_RUN_MIN = 32;

// Splits the `count` vertices at `v` (whole triangles, transformed as above)
// into parts drawn one after the other, in order: stretches of triangles
// wholly inside the clip volume, and the triangles that reach beyond it
// (with stretches of fewer than VERTEX_CLIP_INSIDE_RUN_MIN triangles between
// them; the shortest length that keeps the parts within
// VERTEX_CLIP_PARTS_MAX). The rasteriser clips a draw with any such triangle through a slower
// path, for every triangle of the draw; split apart, the triangles inside
// draw through its fast path. Writes the parts and returns how many; 1 (the
// whole) when no triangle reaches beyond, the list is not whole triangles,
// the transform is not affine or no length keeps the parts few enough.
int32_t VertexBuilder_ClipParts(const VertexTextured* v, int32_t count, const float matrix[16], VertexDrawPart* parts);

// Whether batches drop such triangles and draw the ones that reach beyond
// the clip volume apart (vertex_draw.cpp: the built-in programs under an
// affine transform); tests turn it off to compare.
bool& VertexBuilder_DropsOutsideTriangles();
