// The device objects of a GPU texture (texture_*.cpp and surface_*.cpp only).
#pragma once

#include "engine/graphics/texture.h"
#include "platform/gpu/gpu_device.h"

constexpr uint32_t TEXOBJ_UNRESOLVED = 0x1;
constexpr uint32_t TEXOBJ_MULTISAMPLED = 0x2;
constexpr uint32_t TEXOBJ_MIPS_ALLOWED = 0x4;
constexpr uint32_t TEXOBJ_MIPS_MADE = 0x8;

struct GpuTextureObjects {
    GpuTexture2DDesc description;
    GpuRef<IGpuTexture2D> texture;
    GpuRef<IGpuShaderResourceView> shaderView;
    GpuRef<IGpuTexture2D> multisampled;
    GpuRef<IGpuRenderTargetView> targetView;
    GpuRef<IGpuTexture2D> depthTexture;
    GpuRef<IGpuDepthStencilView> depthView;
    uint32_t flags = 0;
};

// The render-target stack (surface_targets.cpp).
struct RenderTargetEntry {
    GpuTexture* colour[4] = {nullptr, nullptr, nullptr, nullptr};
    GpuTexture* depthOwner = nullptr;
};
constexpr int RENDER_TARGET_STACK_SIZE = 9;
int GR_Gpu_TargetStackTop();
RenderTargetEntry& GR_Gpu_TargetEntry(int index);
// Removes a texture from every entry (colour slots and depth owner).
void GR_Gpu_ForgetTarget(const GpuTexture* texture);
