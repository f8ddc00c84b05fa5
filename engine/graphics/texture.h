// GPU textures: the GpuTexture record behind every texture id, its device
// objects made on first use, mip chains, render-target textures with depth
// buffers, binding to the eight pixel-shader stages, freeing, and the two
// textures the device layer owns (the white texture and the screen target).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct GpuTextureObjects;
class IGpuTexture2D;

// Creation flags of GR_Gpu_NewTexture.
constexpr uint32_t TEXCREATE_RENDER_TARGET = 0x02;
constexpr uint32_t TEXCREATE_DEPTH = 0x04;
constexpr uint32_t TEXCREATE_MARK_MIPS = 0x20;
constexpr uint32_t TEXCREATE_KEEP = 0x40;

// Record flags.
constexpr uint32_t TEXFLAG_FULL_SIZE = 0x02;  // decode without the global texture scale
constexpr uint32_t TEXFLAG_MARKED_MIPS = 0x10;
constexpr uint32_t TEXFLAG_LOADED = 0x80;
constexpr uint32_t TEXFLAG_KEEP = 0x100;
constexpr uint32_t TEXFLAG_DEPTH = 0x200;
constexpr uint32_t TEXFLAG_RENDER_TARGET = 0x400;    // made as a render target
constexpr uint32_t TEXFLAG_SIZE_REPORTED = 0x800;    // the over-size refusal was logged

struct GpuTexture {
    uint32_t format = 6;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t mipCap = 0;
    int32_t textureId = -1;
    uint32_t flags = 0;
    GpuTextureObjects* objects = nullptr;
    std::vector<uint8_t> cpuPixels;      // CPU copy; empty for render targets and encoded images
    const uint8_t* source = nullptr;     // encoded image or RAW block
    uint32_t sourceSize = 0;
    std::vector<uint8_t> ownedSource;    // the source when this record owns it
    GpuTexture* next = nullptr;
    // The lowest alpha above 0 among the pixels of a single-level RGBA page
    // as uploaded (255 when every pixel is opaque or clear); 1, the worst
    // case, while unknown: before the upload, for render targets, mip chains
    // and pages written after it. An alpha test with a lower reference
    // rejects no pixel of the page but its clear ones.
    uint8_t lowestAlpha = 1;
    // Regions of the page drawn over a whole target, with whether each is one
    // colour of channels 0 or 255 (flat_quads.cpp); emptied whenever the
    // page's pixels are set, as lowestAlpha is.
    struct FlatRegion {
        int32_t x, y, width, height;
        uint32_t colour;  // 0xAABBGGRR
        bool flat;
    };
    std::vector<FlatRegion> flatRegions;
};

// The lowest alpha above 0 of `count` RGBA pixels (255 when there is none).
uint8_t GR_Gpu_LowestVisibleAlpha(const uint8_t* rgba, size_t count);

struct TextureInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    uint32_t format = 0;
};

// Bytes per pixel of a format code for uploads (1 for block and unknown codes).
uint32_t GR_Gpu_FormatBytesPerPixel(uint32_t format);
// The device format number of a texture format code, 0 for unknown codes.
uint32_t GR_Gpu_FormatToDXGI(uint32_t format);

GpuTexture* GR_Gpu_NewTexture(int32_t width, int32_t height, uint32_t mipCap, uint32_t createFlags, uint32_t format);
GpuTexture* GR_Gpu_CreateTextureFromPixels(const void* pixels, size_t length, int32_t width, int32_t height,
                                           TextureInfo* info, uint32_t format);
// A record that decodes the image at first use; null for an image of no
// known kind. `ownCopy`: the record keeps its own copy of the bytes, else it
// points at them (data file, built-in images) and they must outlive it.
GpuTexture* GR_Gpu_CreateTexture(const void* image, size_t length, TextureInfo* info, bool scale, bool ownCopy = false);

// mipMode: 0 off, 1 on, 2 only for textures marked for mips, -1 render-target use.
void SetupGpuTexture(GpuTexture* texture, int mipMode, const uint8_t* pixels, int32_t width, int32_t height);
void GR_Gpu_EnsureTexture(GpuTexture* texture, bool resolve, int mipMode, const uint8_t* pixels = nullptr,
                          int32_t width = 0, int32_t height = 0);
void GR_Gpu_PrepareTexture(GpuTexture* texture);
void GR_Gpu_SetTextureData(GpuTexture* texture, const uint8_t* pixels, int32_t width, int32_t height);
namespace Graphics {
bool CopySurface(GpuTexture* texture, int32_t width, int32_t height, const void* pixels, size_t length,
                 uint32_t format);
}
bool GR_Gpu_UpdateRegion(GpuTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height);

void GR_Gpu_SetTexture(int stage, GpuTexture* texture);
void GR_Gpu_BindTexture(int stage, GpuTexture* texture, bool force);
void GR_Gpu_ResetTextureStages();
GpuTexture* GR_Gpu_StageTexture(int stage);
uint64_t GR_Gpu_BindCount();

void GR_Gpu_ReleaseObjects(GpuTexture* texture);
void GR_Gpu_ReleaseTexture(GpuTexture* texture);
// False when the texture is still a pushed colour target (nothing freed).
bool GR_Gpu_FreeTexture(GpuTexture* texture);
// Releases the objects of every record (skipping kept ones unless forced).
void GR_Texture_FlushAll(bool force);

GpuTexture* GR_WhiteTexture();
GpuTexture* GR_ScreenTarget();
void GR_Gpu_CreateWhiteTexture();
void GR_Gpu_CreateScreenTarget();
void GR_Gpu_FreeSpecialTextures();
void GR_Gpu_RecreateSpecialTextures();
void GR_Gpu_RecreateScreenTarget();

// Six vertices of the 24-byte textured format: corners 1, 2, 3 and 3, 4, 1
// (top-left, top-right, bottom-right, bottom-left) at the drawing depth.
void GR_WriteTexturedQuad(GpuTexture* texture, const float xs[4], const float ys[4], float left, float top, float right,
                          float bottom, const uint32_t colours[4]);

// Largest texture edge for the device's feature level.
int32_t GR_MaxTextureSize();
void GR_Gpu_SetMaxTextureSize();

// The device texture behind a record, made on first use; null without one.
IGpuTexture2D* GR_Gpu_DeviceTexture(GpuTexture* texture);
// Width and height of a record: its device texture's once made, else the
// record's own (0 x 0 for null).
void GR_Gpu_TextureSize(const GpuTexture* texture, int32_t* width, int32_t* height);

// Every texture record, newest first, linked by `next`.
GpuTexture* GR_Gpu_TextureListHead();
// Counts the resets of the graphics state, which free every record at once:
// a holder of texture records that sees it change knows its records are gone.
uint32_t GR_Gpu_TextureRecordsGeneration();
