// Shared between the batch and its draw call.
#pragma once

#include <cstdint>

struct GpuTexture;

void VertexBuilder_ReleaseRing();
void VertexBuilder_CountDraw();
// Whether the batch's textured draws now take the program that samples
// without the colour for white vertices (the built-in programs, no fog, an
// affine transform; the alpha test is settled draw by draw), so that a
// piece's large runs of white triangles are worth drawing apart.
bool VertexBuilder_SplitsWhiteRuns();
// Whether the batch's textured triangles now draw through a built-in
// program, whose vertex program transforms by the world-view-projection, that
// transform is affine and the device shades vertices on the CPU: `matrix` then gets it as the program reads it,
// so that triangles wholly outside the clip volume can be left out.
bool VertexBuilder_DropsOutsideWith(float matrix[16]);
