// Shared between the batch and its draw call.
#pragma once

#include <cstdint>

struct GpuTexture;

void VertexBuilder_ReleaseRing();
void VertexBuilder_CountDraw();
