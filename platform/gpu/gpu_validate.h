// Argument checks both GPU back ends make before they act: descriptions and
// call arguments are judged here once, as Direct3D 11 judges them.
//
// Design principles
// - Each check is a pure function of its arguments: no device, no state, no
//   allocation. It answers true (valid) or false.
// - The back end turns false into Direct3D's result for that call (mostly
//   GPU_E_INVALIDARG) and adds only the limits of its own kind (formats or
//   sample counts it lacks, sizes its driver caps, objects of other devices),
//   never a second copy of a rule here.
// - Nothing here calls a back end or the engine.
#pragma once

#include <cstdint>

#include "platform/gpu/gpu_device.h"

// The largest texture edge and swap-chain size.
constexpr uint32_t GPU_MAX_TEXTURE_SIZE = 16384;
// The largest buffer a device makes.
constexpr uint32_t GPU_MAX_BUFFER_BYTES = 1u << 30;

// A rectangle of a mip level in pixels.
struct GpuRegion {
    uint32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Levels of a full mip chain down to 1 x 1.
uint32_t GpuMip_FullChain(uint32_t width, uint32_t height);
// Size of a level: the size halved per level, at least 1.
uint32_t GpuMip_Size(uint32_t size, uint32_t level);
bool GpuFormat_IsDepth(GpuFormat format);
// The GPU_FORMAT_SUPPORT_ bits a device offers for `format`; 0: none.
uint32_t GpuFormat_SupportBits(GpuFormat format);

// --- device: creation ---
// Fills in mipLevels 0 (the full chain) as Direct3D does.
bool GpuValidate_Texture2D(GpuTexture2DDesc* desc, const GpuSubresourceData* initial);
bool GpuValidate_Buffer(const GpuBufferDesc& desc, const GpuSubresourceData* initial);
bool GpuValidate_Blend(const GpuBlendDesc& desc);
bool GpuValidate_DepthStencil(const GpuDepthStencilDesc& desc);
bool GpuValidate_Rasterizer(const GpuRasterizerDesc& desc);
bool GpuValidate_Sampler(const GpuSamplerDesc& desc);
bool GpuValidate_InputElements(const GpuInputElementDesc* elements, uint32_t count);
bool GpuValidate_SwapChain(const GpuSwapChainDesc& desc);
bool GpuValidate_MultisampleQuery(uint32_t sampleCount, const uint32_t* levels);

// --- swap chain ---
// Width or height 0 keeps the window's; format Unknown keeps the old one.
bool GpuValidate_ResizeBuffers(uint32_t width, uint32_t height, GpuFormat format);
bool GpuValidate_PresentInterval(uint32_t syncInterval);

// --- context: resources ---
bool GpuValidate_MapBuffer(const GpuBufferDesc& desc, uint32_t subresource, GpuMap type);
bool GpuValidate_MapTexture(const GpuTexture2DDesc& desc, uint32_t subresource, GpuMap type);
// The box of a level (null: the whole level) as a pixel region inside it;
// block-compressed boxes start on a block.
bool GpuValidate_Box(const GpuTexture2DDesc& desc, uint32_t level, const GpuBox* box, GpuRegion* out);
// The byte range [left, right) an update writes.
bool GpuValidate_UpdateBuffer(const GpuBufferDesc& desc, uint32_t subresource, const GpuBox* box, uint32_t* left,
                              uint32_t* right);
bool GpuValidate_UpdateTexture(const GpuTexture2DDesc& desc, uint32_t subresource, const GpuBox* box,
                               uint32_t rowPitch, GpuRegion* out);
// Two different textures (the caller checks they are not the same one); the
// source region in `out`. The destination must hold the whole region, in
// whole blocks for block-compressed formats.
bool GpuValidate_CopyTextureRegion(const GpuTexture2DDesc& dst, uint32_t dstSubresource, uint32_t dstX,
                                   uint32_t dstY, uint32_t dstZ, const GpuTexture2DDesc& src,
                                   uint32_t srcSubresource, const GpuBox* srcBox, GpuRegion* out);
// Two different buffers; the source byte range [left, right).
bool GpuValidate_CopyBufferRegion(const GpuBufferDesc& dst, uint32_t dstSubresource, uint32_t dstX,
                                  const GpuBufferDesc& src, uint32_t srcSubresource, const GpuBox* srcBox,
                                  uint32_t* left, uint32_t* right);
// Whole-resource copies between two different resources of one shape.
bool GpuValidate_CopyTexture(const GpuTexture2DDesc& dst, const GpuTexture2DDesc& src);
bool GpuValidate_CopyBuffer(const GpuBufferDesc& dst, const GpuBufferDesc& src);
