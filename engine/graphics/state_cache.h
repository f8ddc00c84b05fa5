// The device-side state cache: the render and sampler states the render
// state manager hands over at a batch flush, turned into blend, depth-stencil,
// rasterizer and sampler state objects and into the built-in shaders'
// constant buffers right before a draw. Also the eight fixed-function lights.
#pragma once

#include <cstdint>

// Dirty flag word bits.
constexpr uint32_t SC_DIRTY_MATRICES = 0x1;
constexpr uint32_t SC_DIRTY_BLEND = 0x2;
constexpr uint32_t SC_DIRTY_DEPTHSTENCIL = 0x4;
constexpr uint32_t SC_DIRTY_RASTERIZER = 0x8;
constexpr uint32_t SC_DIRTY_SAMPLER0 = 0x10;  // << stage
constexpr uint32_t SC_DIRTY_SAMPLERS = 0xFF0;
constexpr uint32_t SC_DIRTY_PIXEL_MATERIAL = 0x1000;
constexpr uint32_t SC_DIRTY_VERTEX_MATERIAL = 0x2000;
constexpr uint32_t SC_DIRTY_LIGHTING = 0x4000;

struct GpuStageSampler {
    uint32_t magFilter, minFilter, mipFilter, addressU, addressV;
    float minLOD, maxLOD, lodBias;
    uint32_t maxAnisotropy;
};

struct GpuStateCache {
    uint32_t srcBlend, destBlend, srcBlendAlpha, destBlendAlpha;
    uint32_t colourWriteMask;
    uint8_t blendEnable, depthEnable;
    uint32_t depthFunc;
    uint8_t depthWrite, lightingEnable;
    uint32_t cullMode, fillMode;
    GpuStageSampler stages[8];
    uint8_t alphaTestEnable;
    uint32_t alphaRef;
    uint8_t fogEnable;
    uint32_t fogColour;
    float fogStart, fogEnd;
    uint8_t stencilEnable;
    uint32_t stencilRef, stencilReadMask, stencilWriteMask, stencilFunc;
    uint32_t stencilFail, stencilDepthFail, stencilPass;
};

struct FixedLight {
    int32_t type;       // 0 directional, 1 point
    float colour[4];
    float position[3];  // direction for a directional light
    float range;
    uint8_t enabled;
};

// The cache record (read by tests and the debugger).
const GpuStateCache& GpuStateCache_Get();
uint32_t GpuStateCache_DirtyFlags();
void GpuStateCache_RaiseDirty(uint32_t bits);
bool GpuStateCache_LightingCopy();

void GpuStateCache_SetRenderState(int id, uint32_t value);
void GpuStateCache_SetSamplerState(int stage, int kind, uint32_t value);
void GpuStateCache_Reset();
void GpuStateCache_Save();
void GpuStateCache_Restore();
// Called by the draw call right before Draw.
void FlushDirtyState(bool builtinShaders);
// Highest rebuilt stage + 1.
int GpuStateCache_RebuildSamplers();
void GpuStateCache_ReleaseObjects();
// Marks every state dirty (device creation and recovery).
void GpuStateCache_MarkAllDirty();

// The current device state objects (tests and the debugger); null before the
// first draw that needed them.
class IGpuBlendState;
class IGpuRasterizerState;
class IGpuDepthStencilState;
class IGpuSamplerState;
IGpuBlendState* GpuStateCache_BlendObject();
IGpuRasterizerState* GpuStateCache_RasterizerObject();
IGpuDepthStencilState* GpuStateCache_DepthStencilObject();
IGpuSamplerState* GpuStateCache_SamplerObject(int stage);

// Lights.
void GR_Light_DefineDirection(int index, float dx, float dy, float dz, uint32_t colour);
void GR_Light_DefinePoint(int index, float x, float y, float z, float range, uint32_t colour);
void GR_Light_Enable(int index, bool on);
void GR_Light_SetAmbient(uint32_t colour);
const FixedLight& GR_Light_Get(int index);

// Enum maps of the engine's values to the device's.
uint32_t StateCache_MapColourBlend(uint32_t v);
uint32_t StateCache_MapAlphaBlend(uint32_t v);
uint32_t StateCache_MapComparison(uint32_t v);
uint32_t StateCache_MapStencilOp(uint32_t v);

// The constant buffer contents the built-in shaders read (byte layouts of
// their uniform blocks).
struct MaterialVSConstants {
    int32_t lightingenable, fogenable;
    float fogstart, rcpfogrange;
};
struct MaterialPSConstants {
    int32_t fogenable;
    float fogcol[3];
    int32_t alphatestenable;
    float alpharef;
    float pad[2];
};
struct LightSlotConstants {
    float position[3];
    float range;
    float colour[4];
};
struct LightingConstants {
    float ambientcol[4];
    LightSlotConstants dirlights[8];
    LightSlotConstants pointlights[8];
};
static_assert(sizeof(MaterialVSConstants) == 16 && sizeof(MaterialPSConstants) == 32 && sizeof(LightingConstants) == 528,
              "constant buffer layouts");
void StateCache_BuildVertexMaterial(MaterialVSConstants* out);
void StateCache_BuildPixelMaterial(MaterialPSConstants* out);
void StateCache_BuildLighting(LightingConstants* out);
