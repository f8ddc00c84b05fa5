// Read-back, write and region copy of GPU texture pixels.
#include "engine/graphics/readback.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/device.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/quad_draw.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/memory/memory_manager.h"

// Moves pixels between CPU memory and GPU textures, and answers what a texture format code means
// in bytes and device formats. Reads and writes share one path: flush the vertex batch, clip the
// rectangle to the texture, then copy the part inside at its offset in a block laid out for the
// full requested rectangle. Screen reads and the single-pixel read end in that same texture read,
// whose block the caller must free through MemoryManager. The region copy works differently: it
// draws a textured quad under a temporary 2D projection and then puts matrices and viewport back.
int32_t GR_FormatBytesPerPixel(uint32_t format) {
    switch (format) {
        case 6:
        case 10: return 4;
        case 9:
        case 11:
        case 13: return 2;
        case 14: return 8;
        case 15: return 16;
        default: return 1;
    }
}

// Codes 1 and 2 share one device format, as do 3 and 4, so the mapping cannot be reversed. A code
// with no case, such as 0, 7 or 8, gives 0, and GR_Gpu_CheckFormatSupport passes that on for the
// device to judge.
uint32_t GR_FormatToGpuCode(uint32_t format) {
    switch (format) {
        case 1:
        case 2: return static_cast<uint32_t>(GpuFormat::BC1_Unorm);
        case 3:
        case 4: return static_cast<uint32_t>(GpuFormat::BC2_Unorm);
        case 5: return static_cast<uint32_t>(GpuFormat::BC3_Unorm);
        case 6: return static_cast<uint32_t>(GpuFormat::R8G8B8A8_Unorm);
        case 9: return static_cast<uint32_t>(GpuFormat::R16_Float);
        case 10: return static_cast<uint32_t>(GpuFormat::R32_Float);
        case 11: return static_cast<uint32_t>(GpuFormat::B4G4R4A4_Unorm);
        case 12: return static_cast<uint32_t>(GpuFormat::R8_Unorm);
        case 13: return static_cast<uint32_t>(GpuFormat::R8G8_Unorm);
        case 14: return static_cast<uint32_t>(GpuFormat::R16G16B16A16_Float);
        case 15: return static_cast<uint32_t>(GpuFormat::R32G32B32A32_Float);
        default: return 0;
    }
}

namespace {

// Origin and size in texture pixels; after ClipRect returns true, cw and ch are at least 1.
struct Clip {
    int32_t x0, y0, cw, ch;
};

// The part of (x, y, w, h) inside a width x height texture; false when empty.
bool ClipRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height, Clip* out) {
    if (w <= 0 || h <= 0) return false;
    // The sums are done in 64 bits so that x + w near the int32 limit does not wrap.
    const int64_t x0 = x > 0 ? x : 0;
    const int64_t y0 = y > 0 ? y : 0;
    // For a texture 100 wide: x = -10, w = 50 gives x0 = 0, cw = 40; x = 80, w = 50 gives x0 = 80,
    // cw = 20; x = -10, w = 200 gives the full 100.
    int64_t cw = static_cast<int64_t>(x) + w > width ? width - x0 : static_cast<int64_t>(w) + (x < 0 ? x : 0);
    int64_t ch = static_cast<int64_t>(y) + h > height ? height - y0 : static_cast<int64_t>(h) + (y < 0 ? y : 0);
    if (cw > width - x0) cw = width - x0;
    if (ch > height - y0) ch = height - y0;
    // A rectangle wholly outside ends up zero or negative here (x = -60, w = 50 gives cw = -10),
    // and out is left unwritten.
    if (cw <= 0 || ch <= 0) return false;
    *out = {static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(cw), static_cast<int32_t>(ch)};
    return true;
}

void TextureSize(const GpuTexture* texture, int32_t* w, int32_t* h) {
    GR_Gpu_TextureSize(texture, w, h);
}

uint32_t TextureFormat(const GpuTexture* texture) {
    return texture != nullptr ? texture->format : 6u;
}

IGpuTexture2D* DeviceTexture(GpuTexture* texture) {
    return GR_Gpu_DeviceTexture(texture);
}

}  // namespace

// Copies the clipped part into a staging texture, maps that for reading and spreads its rows into
// a new block of w x h pixels. The caller owns the block and releases it with MemoryManager::Free,
// as GR_GetPixel does.
uint8_t* GR_Texture_ReadPixelsEx(GpuTexture* texture, int32_t x, int32_t y, int32_t w, int32_t h) {
    // Quads still in the batch may be meant for this texture; without the flush the read would
    // miss them.
    VertexBuilder_Flush();
    if (texture == nullptr) return nullptr;
    int32_t width, height;
    TextureSize(texture, &width, &height);
    Clip c;
    if (!ClipRect(x, y, w, h, width, height, &c)) return nullptr;
    IGpuTexture2D* source = DeviceTexture(texture);
    IGpuDevice* device = GR_Gpu_Device();
    IGpuContext* context = GR_Gpu_Context();
    if (source == nullptr || device == nullptr || context == nullptr) return nullptr;
    const int64_t bpp = GR_FormatBytesPerPixel(TextureFormat(texture));
    // Sized by the requested rectangle, not the clipped one, because the block keeps room for the
    // pixels outside. Exactly 2^31 bytes still passes (32768 x 16384 at 4 bytes); anything larger
    // is refused.
    const int64_t total = static_cast<int64_t>(w) * h * bpp;
    if (total <= 0 || total > (int64_t{1} << 31)) return nullptr;
    GpuTexture2DDesc desc;
    desc.width = static_cast<uint32_t>(c.cw);
    desc.height = static_cast<uint32_t>(c.ch);
    desc.mipLevels = 1;
    desc.arraySize = 1;
    // Taken from the device texture itself, since a region copy needs matching formats on both
    // sides.
    desc.format = source->Desc().format;
    desc.usage = GpuUsage::Staging;
    desc.bindFlags = 0;
    desc.cpuAccessFlags = GPU_CPU_ACCESS_READ;
    GpuRef<IGpuTexture2D> staging;
    GR_CHECK_HR(device->CreateTexture2D(desc, nullptr, &staging), "GR_Gpu_Device->CreateTexture2D");
    if (!staging) return nullptr;
    GpuBox box;
    box.left = static_cast<uint32_t>(c.x0);
    box.top = static_cast<uint32_t>(c.y0);
    box.right = static_cast<uint32_t>(c.x0 + c.cw);
    box.bottom = static_cast<uint32_t>(c.y0 + c.ch);
    context->CopySubresourceRegion(staging.Get(), 0, 0, 0, 0, source, 0, &box);
    GpuMappedSubresource mapped;
    const GpuResult hr = context->Map(staging.Get(), 0, GpuMap::Read, 0, &mapped);
    GR_CHECK_HR(hr, "GR_Gpu_Context->Map");
    // Leaving here costs no memory: the block is allocated only once the map has succeeded.
    if (Gpu_Failed(hr) || mapped.data == nullptr) return nullptr;
    auto* block = static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(total), VANTOR_HERE, true));
    // Columns and rows of the block that lie left of and above the texture. With x = -2 and w = 8,
    // each copied row starts at pixel 2 of its block row.
    const int32_t dx = x < 0 ? -x : 0, dy = y < 0 ? -y : 0;
    const size_t rowBytes = static_cast<size_t>(c.cw * bpp);
    for (int32_t row = 0; row < c.ch; ++row) {
        // The mapped rows may be padded, so the source steps by rowPitch while the block steps by
        // w pixels; one copy of the whole image would shear it.
        const uint8_t* in = static_cast<const uint8_t*>(mapped.data) + static_cast<size_t>(row) * mapped.rowPitch;
        uint8_t* out = block + (static_cast<int64_t>(row + dy) * w + dx) * bpp;
        std::memcpy(out, in, rowBytes);
    }
    context->Unmap(staging.Get(), 0);
    return block;
}

uint8_t* GR_Texture_ReadPixels(GpuTexture* texture, int32_t x, int32_t y, int32_t w, int32_t h) {
    return GR_Texture_ReadPixelsEx(texture, x, y, w, h);
}

// The data must hold h tightly packed rows of w pixels, including those that fall outside the
// texture, because the source offsets are computed from the full rectangle.
void GR_Texture_WritePixels(const void* data, GpuTexture* texture, int32_t x, int32_t y, int32_t w, int32_t h) {
    VertexBuilder_Flush();
    if (data == nullptr || texture == nullptr) return;
    // Reset ahead of the clip test, so even a write that lands wholly outside the texture clears
    // both.
    texture->lowestAlpha = 1;
    texture->flatRegions.clear();
    int32_t width, height;
    TextureSize(texture, &width, &height);
    Clip c;
    if (!ClipRect(x, y, w, h, width, height, &c)) return;
    IGpuTexture2D* target = DeviceTexture(texture);
    IGpuContext* context = GR_Gpu_Context();
    if (target == nullptr || context == nullptr) return;
    const int64_t bpp = GR_FormatBytesPerPixel(TextureFormat(texture));
    const uint32_t pitch = static_cast<uint32_t>(w * bpp);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // A rectangle fully inside goes up in a single update; a clipped one is sent row by row below.
    if (x >= 0 && y >= 0 && c.cw == w && c.ch == h) {
        GpuBox box;
        box.left = static_cast<uint32_t>(x);
        box.top = static_cast<uint32_t>(y);
        box.right = static_cast<uint32_t>(x + w);
        box.bottom = static_cast<uint32_t>(y + h);
        context->UpdateSubresource(target, 0, &box, bytes, pitch, 0);
        return;
    }
    const int32_t sx = x < 0 ? -x : 0, sy = y < 0 ? -y : 0;
    for (int32_t row = 0; row < c.ch; ++row) {
        GpuBox box;
        box.left = static_cast<uint32_t>(c.x0);
        box.right = static_cast<uint32_t>(c.x0 + c.cw);
        box.top = static_cast<uint32_t>(c.y0 + row);
        box.bottom = box.top + 1;
        // Skips the clipped rows and columns of the source. With x = -2, y = -1, w = 8, the first
        // row sent starts at pixel 1 * 8 + 2 = 10 of the data.
        const uint8_t* src = bytes + (static_cast<int64_t>(sy + row) * w + sx) * bpp;
        context->UpdateSubresource(target, 0, &box, src, pitch, 0);
    }
}

// Width and height are inputs only and are not changed to the clipped size. The format is stored
// before the size check, so it can be set even when the result is null.
uint8_t* GR_ReadScreenPixels(int32_t x, int32_t y, int32_t* width, int32_t* height, uint32_t* format) {
    VertexBuilder_Flush();
    GpuTexture* screen = GR_ScreenTarget();
    if (screen != nullptr && format != nullptr) *format = TextureFormat(screen);
    if (width == nullptr || height == nullptr) return nullptr;
    return GR_Texture_ReadPixelsEx(screen, x, y, *width, *height);
}

// Gives the pixel's raw bits as an integer, which a double holds exactly. On failure the value is
// 0 and the result false, which tells it apart from a pixel that is really 0.
bool GR_GetPixel(int32_t x, int32_t y, double* value) {
    int32_t w = 1, h = 1;
    uint32_t format = 6;
    uint8_t* pixel = GR_ReadScreenPixels(x, y, &w, &h, &format);
    if (pixel == nullptr) {
        *value = 0.0;
        return false;
    }
    uint32_t packed = 0;
    if (format == 6) {
        // The first byte becomes the lowest: bytes 10 20 30 FF (hex) give 0xFF302010.
        packed = pixel[0] | pixel[1] << 8 | pixel[2] << 16 | static_cast<uint32_t>(pixel[3]) << 24;
    } else {
        // Pixels wider than 4 bytes (codes 14 and 15) contribute their first 4 bytes; narrower
        // ones leave the upper bytes zero.
        std::memcpy(&packed, pixel, static_cast<size_t>(std::min(GR_FormatBytesPerPixel(format), 4)));
    }
    MemoryManager::Free(pixel);
    *value = static_cast<double>(packed);
    return true;
}

// dest supplies only the size of the projection; the quad lands on the render target that is
// current, so the caller must have bound it first.
void GR_Texture_CopyRegion(GpuTexture* dest, float x, float y, GpuTexture* source, float left, float top, float width,
                           float height) {
    // Earlier quads have to be drawn with the matrices they were queued under, before those are
    // replaced.
    VertexBuilder_Flush();
    if (source == nullptr) return;
    float saved[3][16];
    for (int i = 0; i < 3; ++i) GR_Matrix_Get(i, saved[i]);
    int32_t dw, dh, sw, sh;
    TextureSize(dest, &dw, &dh);
    TextureSize(source, &sw, &sh);
    if (sw <= 0 || sh <= 0) return;
    GR_SetViewAndProjection2D(0.0f, 0.0f, static_cast<float>(dw), static_cast<float>(dh), 0.0f);
    const float xs[4] = {x, x + width, x + width, x};
    const float ys[4] = {y, y, y + height, y + height};
    const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    // Texture coordinates are fractions of the source: left = 32, width = 64 in a source 256 wide
    // gives 0.125 to 0.375.
    GR_WriteQuad(source, xs, ys, left / sw, top / sh, (left + width) / sw, (top + height) / sh, white);
    // The quad must leave the batch while the temporary projection is in force; restoring the
    // matrices first would misplace it.
    VertexBuilder_Flush();
    GR_Matrix_Set(MATRIX_VIEW, saved[MATRIX_VIEW]);
    GR_Matrix_Set(MATRIX_PROJECTION, saved[MATRIX_PROJECTION]);
    GR_Matrix_Set(MATRIX_WORLD, saved[MATRIX_WORLD]);
    const ViewportRect& applied = GR_View_AppliedViewport();
    GR_SetViewportAndScissor(applied.x, applied.y, applied.width, applied.height);
}

// With a ready device the device decides; before that, a fixed list answers, which leaves out
// codes 1 to 5 and 11.
bool GR_Gpu_CheckFormatSupport(uint32_t format) {
    IGpuDevice* device = GR_Gpu_Device();
    if (GR_Display().deviceReady && device != nullptr) {
        uint32_t support = 0;
        if (Gpu_Failed(device->CheckFormatSupport(static_cast<GpuFormat>(GR_FormatToGpuCode(format)), &support))) {
            return false;
        }
        // All four bits of the mask are required; a format with only some of them counts as
        // unsupported.
        return (support & 0xC220u) == 0xC220u;
    }
    switch (format) {
        case 6:
        case 9:
        case 10:
        case 12:
        case 13:
        case 14:
        case 15: return true;
        default: return false;
    }
}
