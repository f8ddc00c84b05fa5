// Shared between the batch and its draw call.
#pragma once

#include <cstdint>

struct GpuTexture;

// GR_Gpu_SetTexture through the services (the stage record alone without them).
void GR_Svc_SetTexture(int stage, GpuTexture* texture);
void VertexBuilder_ReleaseRing();
void VertexBuilder_CountDraw();
void VertexBuilder_ResetForTests();
