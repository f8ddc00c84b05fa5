// The argument checks shared by the GPU back ends (see gpu_validate.h).
#include "platform/gpu/gpu_validate.h"

#include <initializer_list>

namespace {

// The accepted values have a gap: 12 and 13 are refused, as are 0 and everything above 15.
bool ValidBlend(GpuBlend b) {
    const uint32_t v = static_cast<uint32_t>(b);
    return (v >= 1 && v <= 11) || v == 14 || v == 15;
}
bool ValidBlendOp(GpuBlendOp op) { return static_cast<uint32_t>(op) >= 1 && static_cast<uint32_t>(op) <= 5; }
bool ValidComparison(GpuComparison c) { return static_cast<uint32_t>(c) >= 1 && static_cast<uint32_t>(c) <= 8; }
bool ValidStencilOp(GpuStencilOp op) { return static_cast<uint32_t>(op) >= 1 && static_cast<uint32_t>(op) <= 8; }
bool ValidAddress(GpuTextureAddress a) { return static_cast<uint32_t>(a) >= 1 && static_cast<uint32_t>(a) <= 5; }
// One stencil face: its three operations and its comparison must all be in range, so a zero-filled
// face is refused.
bool ValidFace(const GpuDepthStencilOpDesc& d) {
    return ValidStencilOp(d.stencilFailOp) && ValidStencilOp(d.stencilDepthFailOp) &&
           ValidStencilOp(d.stencilPassOp) && ValidComparison(d.stencilFunc);
}
// The formats a vertex element may have. This list is separate from GpuFormat_SupportBits, which
// gives 0 for R32G32_Float although it is valid here.
bool ValidVertexFormat(GpuFormat f) {
    switch (f) {
        case GpuFormat::R32_Float:
        case GpuFormat::R32G32_Float:
        case GpuFormat::R32G32B32_Float:
        case GpuFormat::R32G32B32A32_Float:
        case GpuFormat::R8G8B8A8_Unorm:
        case GpuFormat::R8G8B8A8_Uint:
        case GpuFormat::B8G8R8A8_Unorm: return true;
        default: return false;
    }
}
bool BackBufferFormat(GpuFormat f) { return f == GpuFormat::B8G8R8A8_Unorm || f == GpuFormat::R8G8B8A8_Unorm; }

// Ties usage to CPU access. Staging needs some access and no bind flags, Dynamic exactly write
// access, Immutable its data at creation, since neither a map nor an update can fill it later.
// Both creation checks call this.
bool ValidUsage(GpuUsage usage, uint32_t bind, uint32_t cpuAccess, bool hasInitial) {
    switch (usage) {
        case GpuUsage::Staging: return bind == 0 && cpuAccess != 0;
        case GpuUsage::Dynamic: return cpuAccess == GPU_CPU_ACCESS_WRITE;
        case GpuUsage::Immutable: return hasInitial && cpuAccess == 0;
        case GpuUsage::Default: return cpuAccess == 0;
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return false;
}

// Staging resources map for reading and writing as their CPU access allows;
// dynamic ones only for discarding writes (buffers: or appending ones).
bool ValidMapType(GpuUsage usage, uint32_t cpuAccess, GpuMap type, bool appendAllowed) {
    // Both kinds that never wait for old contents; which of them a dynamic resource may use is
    // decided below.
    const bool discardKind = type == GpuMap::WriteDiscard || type == GpuMap::WriteNoOverwrite;
    const bool reads = type == GpuMap::Read || type == GpuMap::ReadWrite;
    const bool writes = type == GpuMap::Write || type == GpuMap::ReadWrite;
    // Each direction asked for needs its own access flag: ReadWrite on a staging resource with
    // only GPU_CPU_ACCESS_READ fails. The discard kinds set neither reads nor writes, so they are
    // refused for staging.
    if (usage == GpuUsage::Staging)
        return (reads || writes) && (!reads || (cpuAccess & GPU_CPU_ACCESS_READ) != 0) &&
               (!writes || (cpuAccess & GPU_CPU_ACCESS_WRITE) != 0);
    // WriteDiscard is valid for each dynamic resource; WriteNoOverwrite passes only with
    // appendAllowed, which GpuValidate_MapBuffer sets and GpuValidate_MapTexture does not.
    if (usage == GpuUsage::Dynamic) return type == GpuMap::WriteDiscard || (appendAllowed && discardKind);
    // Default and immutable resources cannot be mapped.
    return false;
}

// Storage units across `pixels`: blocks for block-compressed formats.
uint64_t Units(GpuFormat format, uint64_t pixels) {
    // Rounds up, so 6 pixels take 2 blocks. The 64-bit type keeps the + 3, and sums of two
    // results, from wrapping for offsets near the 32-bit limit.
    return GpuFormat_IsBlockCompressed(format) ? (pixels + 3) / 4 : pixels;
}

}  // namespace

// The longer edge decides: 256 x 64 goes 256, 128, ... 1 and gives 9 levels; 5 x 3 goes 5, 2, 1
// and gives 3.
uint32_t GpuMip_FullChain(uint32_t width, uint32_t height) {
    uint32_t levels = 1;
    for (uint32_t size = width > height ? width : height; size > 1; size >>= 1) ++levels;
    return levels;
}

uint32_t GpuMip_Size(uint32_t size, uint32_t level) {
    // Shifting a 32-bit value by 32 or more is undefined, so such levels skip the shift and end up
    // as size 1. Otherwise 100 at level 3 gives 12.
    const uint32_t s = level < 32 ? size >> level : 0;
    return s > 0 ? s : 1;
}

bool GpuFormat_IsDepth(GpuFormat format) { return format == GpuFormat::D24_Unorm_S8_Uint; }

// A format missing from this switch has no support bits at all. A render target format here is
// also blendable; the 4-bit and block-compressed ones can only be sampled, and the depth format
// can only be a texture.
uint32_t GpuFormat_SupportBits(GpuFormat format) {
    switch (format) {
        case GpuFormat::R8G8B8A8_Unorm:
        case GpuFormat::B8G8R8A8_Unorm:
        case GpuFormat::R16_Float:
        case GpuFormat::R32_Float:
        case GpuFormat::R8_Unorm:
        case GpuFormat::R8G8_Unorm:
        case GpuFormat::R16G16B16A16_Float:
        case GpuFormat::R32G32B32A32_Float:
            return GPU_FORMAT_SUPPORT_TEXTURE2D | GPU_FORMAT_SUPPORT_SHADER_SAMPLE | GPU_FORMAT_SUPPORT_RENDER_TARGET |
                   GPU_FORMAT_SUPPORT_BLENDABLE;
        case GpuFormat::B4G4R4A4_Unorm:
        case GpuFormat::BC1_Unorm:
        case GpuFormat::BC2_Unorm:
        case GpuFormat::BC3_Unorm: return GPU_FORMAT_SUPPORT_TEXTURE2D | GPU_FORMAT_SUPPORT_SHADER_SAMPLE;
        case GpuFormat::D24_Unorm_S8_Uint: return GPU_FORMAT_SUPPORT_TEXTURE2D;
        default: return 0;
    }
}

// Checks the description in an order that matters: size first, then the mip count is filled in,
// and the later tests and the walk over the initial data use that final count.
bool GpuValidate_Texture2D(GpuTexture2DDesc* desc, const GpuSubresourceData* initial) {
    if (desc->width == 0 || desc->height == 0 || desc->width > GPU_MAX_TEXTURE_SIZE ||
        desc->height > GPU_MAX_TEXTURE_SIZE || desc->arraySize != 1 || desc->sampleCount == 0)
        return false;
    const uint32_t full = GpuMip_FullChain(desc->width, desc->height);
    // Written into the caller's description, and it stays written even when a later check returns
    // false.
    if (desc->mipLevels == 0) desc->mipLevels = full;
    // A 16 x 16 texture has at most 5 levels, so asking for 6 fails.
    if (desc->mipLevels > full) return false;
    // Multisampled textures: one level, drawn into by the GPU only.
    if (desc->sampleCount > 1 && (desc->mipLevels != 1 || desc->usage != GpuUsage::Default)) return false;
    const uint32_t bind = desc->bindFlags;
    const bool depth = GpuFormat_IsDepth(desc->format);
    // A depth texture can be bound as depth-stencil or not at all; the next test is the reverse,
    // keeping other formats from the depth-stencil bind.
    if (depth && (bind & (GPU_BIND_SHADER_RESOURCE | GPU_BIND_RENDER_TARGET)) != 0) return false;
    if ((bind & GPU_BIND_DEPTH_STENCIL) != 0 && !depth) return false;
    if (GpuFormat_IsBlockCompressed(desc->format) && (bind & (GPU_BIND_RENDER_TARGET | GPU_BIND_DEPTH_STENCIL)) != 0)
        return false;
    if ((bind & (GPU_BIND_VERTEX_BUFFER | GPU_BIND_INDEX_BUFFER | GPU_BIND_CONSTANT_BUFFER)) != 0) return false;
    if (!ValidUsage(desc->usage, bind, desc->cpuAccessFlags, initial != nullptr)) return false;
    // A dynamic texture: one level, read by shaders only.
    if (desc->usage == GpuUsage::Dynamic && ((bind & ~GPU_BIND_SHADER_RESOURCE) != 0 || desc->mipLevels != 1))
        return false;
    // `initial` is an array with one entry per level, counted after mipLevels 0 was filled in; a
    // caller that left it 0 must supply the whole chain. Each row pitch must cover a row of its
    // own level, not of level 0.
    if (initial != nullptr) {
        for (uint32_t level = 0; level < desc->mipLevels; ++level) {
            if (initial[level].data == nullptr ||
                initial[level].rowPitch < GpuFormat_RowPitch(desc->format, GpuMip_Size(desc->width, level)))
                return false;
        }
    }
    return true;
}

bool GpuValidate_Buffer(const GpuBufferDesc& desc, const GpuSubresourceData* initial) {
    if (desc.byteWidth == 0 || desc.byteWidth > GPU_MAX_BUFFER_BYTES) return false;
    // A constant buffer is made of 16-byte units and shares its memory with no other bind: 32
    // bytes pass, 20 fail, and adding GPU_BIND_VERTEX_BUFFER fails.
    if ((desc.bindFlags & GPU_BIND_CONSTANT_BUFFER) != 0 &&
        (desc.byteWidth % 16 != 0 || desc.byteWidth > 65536 || desc.bindFlags != GPU_BIND_CONSTANT_BUFFER))
        return false;
    if ((desc.bindFlags & (GPU_BIND_RENDER_TARGET | GPU_BIND_DEPTH_STENCIL)) != 0) return false;
    if (!ValidUsage(desc.usage, desc.bindFlags, desc.cpuAccessFlags, initial != nullptr)) return false;
    // Initial data is optional here, but a given entry must point at something. Immutable buffers
    // without an entry were already refused by ValidUsage.
    return initial == nullptr || initial->data != nullptr;
}

// Each render target entry of the description must be valid, so a caller has to fill in the
// entries it does not use too. The write mask has four bits, one per channel.
bool GpuValidate_Blend(const GpuBlendDesc& desc) {
    for (const GpuRenderTargetBlendDesc& rt : desc.renderTarget) {
        if (!ValidBlend(rt.srcBlend) || !ValidBlend(rt.destBlend) || !ValidBlendOp(rt.blendOp) ||
            !ValidBlendOp(rt.blendOpAlpha) || rt.renderTargetWriteMask > 0xF)
            return false;
        // Alpha factors may not name colour channels.
        for (GpuBlend b : {rt.srcBlendAlpha, rt.destBlendAlpha}) {
            if (!ValidBlend(b) || b == GpuBlend::SrcColor || b == GpuBlend::InvSrcColor || b == GpuBlend::DestColor ||
                b == GpuBlend::InvDestColor)
                return false;
        }
    }
    return true;
}

// Both faces are checked whatever else the description says, so the face a caller does not care
// about still needs valid values.
bool GpuValidate_DepthStencil(const GpuDepthStencilDesc& desc) {
    return ValidComparison(desc.depthFunc) && ValidFace(desc.frontFace) && ValidFace(desc.backFace);
}

bool GpuValidate_Rasterizer(const GpuRasterizerDesc& desc) {
    return (desc.fillMode == GpuFillMode::Solid || desc.fillMode == GpuFillMode::Wireframe) &&
           static_cast<uint32_t>(desc.cullMode) >= 1 && static_cast<uint32_t>(desc.cullMode) <= 3;
}

bool GpuValidate_Sampler(const GpuSamplerDesc& desc) {
    // The anisotropic filter is let through by name; any other value may use only the bits of the
    // mask 0x15, so 0x14 passes and 0x02 does not. maxAnisotropy may be 0 unless the filter is
    // anisotropic, and equal LOD limits are valid.
    const bool anisotropic = desc.filter == GPU_FILTER_ANISOTROPIC;
    return ValidAddress(desc.addressU) && ValidAddress(desc.addressV) && ValidAddress(desc.addressW) &&
           desc.maxAnisotropy <= 16 && (!anisotropic || desc.maxAnisotropy >= 1) &&
           ValidComparison(desc.comparisonFunc) && (anisotropic || (desc.filter & ~0x15u) == 0) &&
           !(desc.minLOD > desc.maxLOD);
}

bool GpuValidate_InputElements(const GpuInputElementDesc* elements, uint32_t count) {
    // An empty layout is valid and may come with a null array; otherwise at most 32 elements, each
    // reading from one of 16 slots.
    if (count > 32 || (count > 0 && elements == nullptr)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (elements[i].semanticName == nullptr || !ValidVertexFormat(elements[i].format) ||
            elements[i].inputSlot >= 16)
            return false;
    }
    return true;
}

// Unlike GpuValidate_ResizeBuffers, this needs a real size and format: there is no earlier buffer
// to take them from.
bool GpuValidate_SwapChain(const GpuSwapChainDesc& desc) {
    return desc.width > 0 && desc.height > 0 && desc.width <= GPU_MAX_TEXTURE_SIZE &&
           desc.height <= GPU_MAX_TEXTURE_SIZE && BackBufferFormat(desc.format);
}

// Judges only whether the question is well formed: a count of 3 passes, though a device may offer
// no levels for it.
bool GpuValidate_MultisampleQuery(uint32_t sampleCount, const uint32_t* levels) {
    return levels != nullptr && sampleCount >= 1 && sampleCount <= 32;
}

bool GpuValidate_ResizeBuffers(uint32_t width, uint32_t height, GpuFormat format) {
    return width <= GPU_MAX_TEXTURE_SIZE && height <= GPU_MAX_TEXTURE_SIZE &&
           (format == GpuFormat::Unknown || BackBufferFormat(format));
}

bool GpuValidate_PresentInterval(uint32_t syncInterval) { return syncInterval <= 4; }

// A buffer has the single subresource 0. Vertex and index buffers that are dynamic may also be
// mapped with WriteNoOverwrite.
bool GpuValidate_MapBuffer(const GpuBufferDesc& desc, uint32_t subresource, GpuMap type) {
    if (subresource != 0) return false;
    // A constant buffer may not be mapped without discarding it.
    if (type == GpuMap::WriteNoOverwrite && (desc.bindFlags & GPU_BIND_CONSTANT_BUFFER) != 0) return false;
    return ValidMapType(desc.usage, desc.cpuAccessFlags, type, true);
}

// With an array size of 1, the subresource index is simply the mip level.
bool GpuValidate_MapTexture(const GpuTexture2DDesc& desc, uint32_t subresource, GpuMap type) {
    return subresource < desc.mipLevels && ValidMapType(desc.usage, desc.cpuAccessFlags, type, false);
}

bool GpuValidate_Box(const GpuTexture2DDesc& desc, uint32_t level, const GpuBox* box, GpuRegion* out) {
    // The box is measured against the level, not the full texture: level 1 of a 64-wide texture
    // ends at 32.
    const uint32_t w = GpuMip_Size(desc.width, level), h = GpuMip_Size(desc.height, level);
    GpuRegion r{0, 0, w, h};
    if (box != nullptr) {
        // Edges are half-open, so an empty box (left equal to right) is refused. A 2D texture has
        // one slice, hence front 0 and back 1.
        if (box->left >= box->right || box->top >= box->bottom || box->right > w || box->bottom > h ||
            box->front != 0 || box->back != 1)
            return false;
        r = {box->left, box->top, box->right, box->bottom};
    }
    // Only the start must lie on a block. The end may not be a multiple of 4, as in a level 6
    // pixels wide, and users of the region round it up to whole blocks.
    if (GpuFormat_IsBlockCompressed(desc.format) && (r.left % 4 != 0 || r.top % 4 != 0)) return false;
    *out = r;
    return true;
}

bool GpuValidate_UpdateBuffer(const GpuBufferDesc& desc, uint32_t subresource, const GpuBox* box, uint32_t* left,
                              uint32_t* right) {
    // Bytes run along the box's left and right; its other edges are not read. Without a box the
    // range is the whole buffer.
    const uint32_t l = box != nullptr ? box->left : 0;
    const uint32_t r = box != nullptr ? box->right : desc.byteWidth;
    const bool constant = (desc.bindFlags & GPU_BIND_CONSTANT_BUFFER) != 0;
    // A constant buffer is only ever updated whole.
    if (subresource != 0 || l >= r || r > desc.byteWidth || desc.usage != GpuUsage::Default || (constant && box != nullptr))
        return false;
    *left = l;
    *right = r;
    return true;
}

bool GpuValidate_UpdateTexture(const GpuTexture2DDesc& desc, uint32_t subresource, const GpuBox* box,
                               uint32_t rowPitch, GpuRegion* out) {
    GpuRegion r;
    // The level test must come before GpuValidate_Box, which does not check the level itself.
    if (subresource >= desc.mipLevels || desc.usage != GpuUsage::Default || desc.sampleCount != 1 ||
        !GpuValidate_Box(desc, subresource, box, &r))
        return false;
    // The pitch has to cover the updated region only, not the full width of the level.
    if (rowPitch < GpuFormat_RowPitch(desc.format, r.right - r.left)) return false;
    *out = r;
    return true;
}

bool GpuValidate_CopyTextureRegion(const GpuTexture2DDesc& dst, uint32_t dstSubresource, uint32_t dstX,
                                   uint32_t dstY, uint32_t dstZ, const GpuTexture2DDesc& src,
                                   uint32_t srcSubresource, const GpuBox* srcBox, GpuRegion* out) {
    GpuRegion r;
    // Both level indexes are tested before the box is measured. Formats and sample counts must
    // match because the copy moves raw storage without converting it.
    if (dstZ != 0 || dstSubresource >= dst.mipLevels || srcSubresource >= src.mipLevels ||
        dst.usage == GpuUsage::Immutable || dst.format != src.format || dst.sampleCount != src.sampleCount ||
        !GpuValidate_Box(src, srcSubresource, srcBox, &r))
        return false;
    // Example with blocks: a destination level 6 pixels wide holds 2. A 4-pixel region at dstX 4
    // needs 1 + 1 = 2 and fits, although 4 + 4 is more than 6 pixels.
    const GpuFormat format = dst.format;
    if (GpuFormat_IsBlockCompressed(format) && (dstX % 4 != 0 || dstY % 4 != 0)) return false;
    // The region must fit the destination level, counted in whole blocks for
    // block-compressed formats (a level's last block may be partly outside it).
    if (Units(format, dstX) + Units(format, r.right - r.left) > Units(format, GpuMip_Size(dst.width, dstSubresource)) ||
        Units(format, dstY) + Units(format, r.bottom - r.top) > Units(format, GpuMip_Size(dst.height, dstSubresource)))
        return false;
    *out = r;
    return true;
}

bool GpuValidate_CopyBufferRegion(const GpuBufferDesc& dst, uint32_t dstSubresource, uint32_t dstX,
                                  const GpuBufferDesc& src, uint32_t srcSubresource, const GpuBox* srcBox,
                                  uint32_t* left, uint32_t* right) {
    const uint32_t l = srcBox != nullptr ? srcBox->left : 0;
    const uint32_t r = srcBox != nullptr ? srcBox->right : src.byteWidth;
    // dstX is compared with the size first so that byteWidth - dstX cannot wrap. With 64 bytes and
    // dstX 48, 16 bytes fit and 17 do not.
    if (dstSubresource != 0 || srcSubresource != 0 || dst.usage == GpuUsage::Immutable || l >= r ||
        r > src.byteWidth || dstX > dst.byteWidth || r - l > dst.byteWidth - dstX)
        return false;
    *left = l;
    *right = r;
    return true;
}

// The array size is not compared, since GpuValidate_Texture2D only allows 1.
bool GpuValidate_CopyTexture(const GpuTexture2DDesc& dst, const GpuTexture2DDesc& src) {
    return dst.usage != GpuUsage::Immutable && dst.width == src.width && dst.height == src.height &&
           dst.format == src.format && dst.mipLevels == src.mipLevels && dst.sampleCount == src.sampleCount;
}

// Equal sizes are required; a copy of part of a buffer goes through GpuValidate_CopyBufferRegion.
bool GpuValidate_CopyBuffer(const GpuBufferDesc& dst, const GpuBufferDesc& src) {
    return dst.usage != GpuUsage::Immutable && dst.byteWidth == src.byteWidth;
}
