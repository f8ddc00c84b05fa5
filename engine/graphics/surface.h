// Surfaces: off-screen render targets scripts create, draw into and draw
// with; the surface target stack (17 entries, four slots) over the
// render-target stack (9 entries), and clearing of the bound targets.
#pragma once

#include <cstdint>

struct GpuTexture;

struct CSurface {
    int32_t id = -1;
    int32_t textureId = -1;
    int32_t width = 0;
    int32_t height = 0;
};

constexpr int32_t SURFACE_STACK_SIZE = 17;
constexpr int32_t SURFACE_FREED_APPLICATION_ID = static_cast<int32_t>(0xFEEEDEADu);

int32_t Surface_Create(int32_t width, int32_t height, int32_t id, uint32_t format);
void Surface_Free(int32_t id, bool force);
void Surface_FreeAll();
bool Surface_Resize(int32_t id, int32_t width, int32_t height);
CSurface* Surface_ReleaseTexture(int32_t id);
bool Surface_Exists(int32_t id);
// Number of live surfaces.
int32_t Surface_Count();
// Writes the ids of the live surfaces, ascending, at most `capacity` of
// them; returns how many were written.
int32_t Surface_ListIds(int32_t* out, int32_t capacity);
CSurface* Surface_Get(int32_t id);
int32_t Surface_GetWidth(int32_t id);
int32_t Surface_GetHeight(int32_t id);
int32_t Surface_GetTexture(int32_t id);
uint32_t Surface_GetFormat(int32_t id);
bool Surface_IsOnStack(int32_t id);
bool Surface_IsValidFormat(uint32_t format);
const char* Surface_FormatName(uint32_t format);
bool Surface_PushTarget(int32_t slot, int32_t id);
bool Surface_PopTarget();
int32_t Surface_GetTarget();
int32_t Surface_GetTargetExt(int32_t slot);
int32_t Surface_StackDepth();

// The application surface's id (SURFACE_FREED_APPLICATION_ID after all
// surfaces were freed) and its current size.
int32_t& Surface_ApplicationId();
// Surface depth buffers (on by default).
bool Surface_DepthEnabled();
void Surface_SetDepthEnabled(bool on);

// The render-target stack.
bool GR_Gpu_PushTargets();
bool GR_Gpu_PopTargets();
bool GR_Gpu_SetRenderTarget(int slot, GpuTexture* texture);
void GR_Gpu_ApplyRenderTargets();
void GR_Gpu_Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t flags);
// True when the viewport the device was last given is the whole of the bound
// target (the back buffer without one): a clear then covers what a draw can.
bool GR_Gpu_ViewportIsWholeTarget();
