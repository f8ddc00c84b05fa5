// GPU texture records: creation, decoding into device objects on first use,
// mip chains, CPU copies and region uploads.
#include <algorithm>
#include <cstring>

#include "engine/core/console.h"
#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/image_decode.h"
#include "engine/graphics/texture_internal.h"

namespace {

GraphicsState::Textures& Textures() { return Graphics_State().textures; }

// Lives beside the TEXFLAG values of the header, so its bit must stay clear of theirs.
// GR_Gpu_ReleaseObjects leaves it set, so a flush does not cause another decoding attempt.
constexpr uint32_t TEXFLAG_UNDECODABLE = 0x1000;  // the source failed to decode; not retried

// Puts the record at the head in constant time and does not look for duplicates. Linking the
// current head a second time would make it point at itself and the list walks would not end, so
// each creation path links once.
void Link(GpuTexture* texture) {
    texture->next = Textures().head;
    Textures().head = texture;
}

int32_t ClampSize(int32_t size) { return std::min(size, Textures().maxSize); }

// Mip level `src` (w x h RGBA words) halved into `dst`; returns false after 1 x 1.
void MakeMip(const uint8_t* src, int32_t w, int32_t h, uint8_t* dst, int32_t* outW, int32_t* outH) {
    // Sizes round down but stop at 1: 5 x 3 becomes 2 x 1. In the two-dimensional case the last
    // column of an odd width and the last row of an odd height are not read.
    const int32_t nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    if (w == 1 || h == 1) {
        // A single row or column: each output pixel averages two neighbours.
        const int32_t n = std::max(nw, nh);
        for (int32_t i = 0; i < n; ++i) {
            const uint8_t* a = src + static_cast<size_t>(2 * i) * 4;
            // The clamp matters for a 1 x 1 source, where i is 0 and the neighbour at index 1
            // would lie past the end; the pixel is then averaged with itself.
            const uint8_t* b = src + static_cast<size_t>(std::min(2 * i + 1, std::max(w, h) - 1)) * 4;
            // The sum is formed in int, so it cannot wrap, and the division rounds down: 255 and
            // 254 give 254.
            for (int k = 0; k < 4; ++k) dst[static_cast<size_t>(i) * 4 + k] = static_cast<uint8_t>((a[k] + b[k]) / 2);
        }
    } else {
        for (int32_t y = 0; y < nh; ++y) {
            for (int32_t x = 0; x < nw; ++x) {
                const uint8_t* p00 = src + (static_cast<size_t>(2 * y) * w + 2 * x) * 4;
                // p01 is the right neighbour and p10 the pixel one source row down. Both sides are
                // at least 2 here, so the 2 x 2 block lies inside the source.
                const uint8_t* p01 = p00 + 4;
                const uint8_t* p10 = p00 + static_cast<size_t>(w) * 4;
                const uint8_t* p11 = p10 + 4;
                uint8_t* out = dst + (static_cast<size_t>(y) * nw + x) * 4;
                for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>((p00[k] + p01[k] + p10[k] + p11[k]) / 4);
            }
        }
    }
    *outW = nw;
    *outH = nh;
}

// Counts the full-size level plus one for each halving of the longer edge until it reaches 1. A 16
// x 4 texture passes through 16, 8, 4, 2 and 1, which gives 5 levels.
uint32_t MipLevelCount(int32_t width, int32_t height) {
    uint32_t levels = 1;
    for (int32_t edge = std::max(width, height); edge > 1; edge /= 2) ++levels;
    return levels;
}

}  // namespace

GpuTexture* GR_Gpu_TextureListHead() { return Textures().head; }
void GR_Gpu_UnlinkTexture(GpuTexture* texture) {
    // Walks the addresses of the links instead of the records, so removing the head needs no
    // special case. A record that is not in the list leaves it unchanged.
    for (GpuTexture** link = &Textures().head; *link != nullptr; link = &(*link)->next) {
        if (*link == texture) {
            *link = texture->next;
            return;
        }
    }
}

// Must agree with GR_Gpu_FormatToDXGI. CPU buffer sizes, copy lengths and upload pitches are
// computed from this number, so a wider format added there without a case here would get buffers
// that are too small.
uint32_t GR_Gpu_FormatBytesPerPixel(uint32_t format) {
    switch (format) {
        case 6: case 10: return 4;
        case 9: case 11: case 13: return 2;
        case 14: return 8;
        case 15: return 16;
        default: return 1;
    }
}

// The result is the numeric value of a GpuFormat, which SetupGpuTexture casts back for the texture
// description. Codes 1 and 2 share one device format, as do 3 and 4.
uint32_t GR_Gpu_FormatToDXGI(uint32_t format) {
    switch (format) {
        case 1: case 2: return static_cast<uint32_t>(GpuFormat::BC1_Unorm);
        case 3: case 4: return static_cast<uint32_t>(GpuFormat::BC2_Unorm);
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

int32_t GR_MaxTextureSize() { return Textures().maxSize; }

// Sets the limit that ClampSize applies to new records, so it has to run before they are created;
// existing records keep the size they got. Without a device the old limit stays, and an unlisted
// feature level gets the smallest one, 2048.
void GR_Gpu_SetMaxTextureSize() {
    IGpuDevice* device = GR_Gpu_Device();
    if (device == nullptr) return;
    switch (device->FeatureLevel()) {
        case GpuFeatureLevel::Level_9_1: case GpuFeatureLevel::Level_9_2: Textures().maxSize = 2048; break;
        case GpuFeatureLevel::Level_9_3: Textures().maxSize = 4096; break;
        case GpuFeatureLevel::Level_10_0: case GpuFeatureLevel::Level_10_1: Textures().maxSize = 8192; break;
        case GpuFeatureLevel::Level_11_0: case GpuFeatureLevel::Level_11_1: Textures().maxSize = 16384; break;
        default: Textures().maxSize = 2048; break;
    }
}

// Makes only the CPU-side record; device objects wait for GR_Gpu_EnsureTexture. The result is not
// null even for a bad size: such a record stays 0 x 0 without flags or pixels, but it is linked
// and must be freed like the others.
GpuTexture* GR_Gpu_NewTexture(int32_t width, int32_t height, uint32_t mipCap, uint32_t createFlags, uint32_t format) {
    auto* texture = new GpuTexture();
    texture->format = format;
    if (width <= 0 || height <= 0) {
        Link(texture);
        return texture;
    }
    if ((createFlags & TEXCREATE_RENDER_TARGET) != 0) {
        // A target keeps the requested size unclamped and gets no CPU pixels. An empty cpuPixels
        // together with a null source is how SetupGpuTexture later recognises a render target.
        texture->width = width;
        texture->height = height;
        texture->flags |= TEXFLAG_RENDER_TARGET;
        if ((createFlags & TEXCREATE_DEPTH) != 0) texture->flags |= TEXFLAG_DEPTH;
    } else {
        // With a limit of 2048, a request for 4096 x 512 gives a 2048 x 512 record, and
        // CopySurface then crops the right half of the caller's rows.
        texture->width = ClampSize(width);
        texture->height = ClampSize(height);
        texture->mipCap = mipCap;
        texture->cpuPixels.assign(
            static_cast<size_t>(texture->width) * texture->height * GR_Gpu_FormatBytesPerPixel(format), 0);
    }
    if ((createFlags & TEXCREATE_MARK_MIPS) != 0) texture->flags |= TEXFLAG_MARKED_MIPS;
    if ((createFlags & TEXCREATE_KEEP) != 0) texture->flags |= TEXFLAG_KEEP;
    Link(texture);
    return texture;
}

GpuTexture* GR_Gpu_CreateTextureFromPixels(const void* pixels, size_t length, int32_t width, int32_t height,
                                           TextureInfo* info, uint32_t format) {
    GpuTexture* texture = GR_Gpu_NewTexture(width, height, 0, 0, format);
    // The caller's own size is passed, not the clamped one, because CopySurface needs it to step
    // through the source rows. If the copy is refused the record is still returned, with its
    // pixels left at zero.
    Graphics::CopySurface(texture, width, height, pixels, length, format);
    if (info != nullptr) {
        info->width = ClampSize(width);
        info->height = ClampSize(height);
        info->bitsPerPixel = static_cast<int32_t>(8 * GR_Gpu_FormatBytesPerPixel(format));
        info->format = format;
    }
    return texture;
}

// Reads only the size and kind of the image; the pixels are decoded in SetupGpuTexture. A
// recognised image that turns out damaged still gives a linked record, which binds as white if it
// cannot be decoded.
GpuTexture* GR_Gpu_CreateTexture(const void* image, size_t length, TextureInfo* info, bool scale, bool ownCopy) {
    const ImageKind kind = Image_Sniff(image, length);
    if (kind == ImageKind::Unknown) return nullptr;
    auto* texture = new GpuTexture();
    if (ownCopy) {
        const auto* bytes = static_cast<const uint8_t*>(image);
        texture->ownedSource.assign(bytes, bytes + length);
        // `source` points into the record's own vector, so ownedSource must not be resized
        // afterwards, and a copied record would still point at the first one's bytes.
        texture->source = texture->ownedSource.data();
    } else {
        texture->source = static_cast<const uint8_t*>(image);
    }
    texture->sourceSize = static_cast<uint32_t>(length);
    int32_t bits = 32;
    if (kind == ImageKind::Raw) {
        RawImageInfo raw;
        if (RAW_GetInfo(image, length, &raw)) {
            texture->width = raw.width;
            texture->height = raw.height;
            // Kind 1 holds 16-bit pixels with 4 bits per channel, format 11; other kinds are
            // treated as 32-bit RGBA, format 6.
            texture->format = raw.kind == 1 ? 11 : 6;
            bits = raw.kind == 1 ? 16 : 32;
        } else {
            // A header that does not match its data never decodes.
            DebugConsole->Output("an error occured\n");
            texture->width = texture->height = 1;
            texture->flags |= TEXFLAG_UNDECODABLE;
        }
    } else {
        texture->width = texture->height = 1;
        // SetupGpuTexture hands this flag inverted to Image_Decode. The device texture takes the
        // decoded size, which may differ from the width and height stored here.
        if (!scale) texture->flags |= TEXFLAG_FULL_SIZE;
        int32_t w = 0, h = 0;
        if (Image_GetSize(image, length, &w, &h) && w > 0 && h > 0) {
            texture->width = w;
            texture->height = h;
            texture->format = 6;
        } else {
            DebugConsole->Output("an error occured\n");
        }
    }
    if (info != nullptr) {
        info->width = texture->width;
        info->height = texture->height;
        info->bitsPerPixel = bits;
        info->format = texture->format;
    }
    Link(texture);
    return texture;
}

// Expects a record without objects, because the pointer is overwritten at the end;
// GR_Gpu_EnsureTexture releases the old ones first. Each early return leaves `objects` null, which
// makes BindTexture fall back to white.
void SetupGpuTexture(GpuTexture* texture, int mipMode, const uint8_t* pixels, int32_t width, int32_t height) {
    IGpuDevice* device = GR_Gpu_Device();
    IGpuContext* context = GR_Gpu_Context();
    if (texture == nullptr || device == nullptr || context == nullptr) return;
    // 1. The pixel source.
    DecodedImage decoded;
    const uint8_t* source = nullptr;
    int32_t w = texture->width, h = texture->height;
    // A record without an encoded source uses its CPU pixels and ignores the `pixels` argument.
    // With an encoded source, `pixels` takes the place of decoding, and width and height must then
    // describe that buffer.
    if (texture->source == nullptr) {
        if (!texture->cpuPixels.empty()) source = texture->cpuPixels.data();
    } else if (pixels != nullptr) {
        source = pixels;
        w = width;
        h = height;
    } else {
        if ((texture->flags & TEXFLAG_UNDECODABLE) != 0) return;
        const ImageKind kind = Image_Sniff(texture->source, texture->sourceSize);
        if (kind == ImageKind::Raw) {
            RawImageInfo raw;
            if (RAW_GetInfo(texture->source, texture->sourceSize, &raw)) {
                source = raw.pixels;
                w = raw.width;
                h = raw.height;
            }
        } else if (kind != ImageKind::Unknown) {
            decoded = Image_Decode(texture->source, texture->sourceSize, (texture->flags & TEXFLAG_FULL_SIZE) == 0);
            if (decoded.Ok()) {
                source = decoded.pixels.data();
                w = decoded.width;
                h = decoded.height;
            }
        }
        if (source == nullptr) {
            // A damaged image is refused once; the texture binds as white.
            texture->flags |= TEXFLAG_UNDECODABLE;
            return;
        }
    }
    // Failed decodes have returned by now, so a null source means that the record has neither an
    // image nor CPU pixels and is to be drawn into.
    const bool renderTarget = source == nullptr;
    // 2. The size limit, logged once per texture.
    if (w > IMAGE_MAX_DIMENSION || h > IMAGE_MAX_DIMENSION || w <= 0 || h <= 0) {
        // Since no objects get attached, each later use comes back to this refusal; the flag keeps
        // it to one line in the log.
        if ((texture->flags & TEXFLAG_SIZE_REPORTED) == 0) {
            texture->flags |= TEXFLAG_SIZE_REPORTED;
            DebugConsole->Output(
                "Attempting to create a texture of size %d x %d in SetupGpuTexture, this is bigger than the maximum "
                "allowable dimension (%d)\n",
                texture->width, texture->height, IMAGE_MAX_DIMENSION);
        }
        return;
    }
    // 3-5. Description and mip levels.
    auto* objects = new GpuTextureObjects();
    GpuTexture2DDesc& desc = objects->description;
    desc.width = static_cast<uint32_t>(w);
    desc.height = static_cast<uint32_t>(h);
    desc.format = static_cast<GpuFormat>(GR_Gpu_FormatToDXGI(texture->format));
    desc.bindFlags = GPU_BIND_SHADER_RESOURCE;
    // MakeMip averages four 8-bit channels, so chains are limited to format 6. The flag also tells
    // GR_Gpu_EnsureTexture whether a rebuild in mode 1 could add mips.
    if (texture->format == 6 && source != nullptr) objects->flags |= TEXOBJ_MIPS_ALLOWED;
    const bool wantMips = (objects->flags & TEXOBJ_MIPS_ALLOWED) != 0 &&
                          (mipMode == 1 || (mipMode == 2 && (texture->flags & TEXFLAG_MARKED_MIPS) != 0));
    desc.mipLevels = 1;
    if (wantMips) {
        desc.mipLevels = MipLevelCount(w, h);
        // mipCap counts the levels below the full-size one, and 0 means no cap. A 256 x 256
        // texture has 9 levels; with mipCap 3 it gets 4: 256, 128, 64 and 32.
        if (texture->mipCap > 0 && desc.mipLevels > texture->mipCap + 1) desc.mipLevels = texture->mipCap + 1;
    }
    // 6. Render targets, multisampled when the device offers it.
    const int32_t samples = GR_Gpu_MultisampleCount();
    if (renderTarget) {
        uint32_t levels = 0;
        if (samples > 0) {
            GR_CHECK_HR(device->CheckMultisampleQualityLevels(desc.format, static_cast<uint32_t>(samples), &levels),
                        "GR_Gpu_Device->CheckMultisampleQualityLevels");
        }
        // When the device supports the sample count, drawing goes to a separate multisampled
        // texture, and the plain one serves as the resolve destination that shaders read.
        // Otherwise the plain texture takes both roles and needs the render-target bind flag as
        // well.
        if (samples > 0 && levels > 0) {
            GpuTexture2DDesc ms = desc;
            ms.sampleCount = static_cast<uint32_t>(samples);
            ms.bindFlags = GPU_BIND_RENDER_TARGET;
            GR_CHECK_HR(device->CreateTexture2D(ms, nullptr, &objects->multisampled),
                        "GR_Gpu_Device->CreateTexture2D");
            objects->flags |= TEXOBJ_MULTISAMPLED;
        } else {
            desc.bindFlags |= GPU_BIND_RENDER_TARGET;
        }
    }
    // 7-8. The texture, its pixels and its mip chain.
    GR_CHECK_HR(device->CreateTexture2D(desc, nullptr, &objects->texture), "GR_Gpu_Device->CreateTexture2D");
    // Facts gathered about earlier pixels no longer hold for the new texture, so they go back to
    // the unknown state before the upload.
    texture->lowestAlpha = 1;
    texture->flatRegions.clear();
    // Limited to one level because averaging makes lower alphas than the page holds: 255 beside 0
    // becomes 127 in the next level, and an alpha test relying on the page's minimum would be
    // wrong there.
    if (objects->texture && source != nullptr && texture->format == 6 && desc.mipLevels == 1)
        texture->lowestAlpha = GR_Gpu_LowestVisibleAlpha(source, static_cast<size_t>(w) * static_cast<size_t>(h));
    if (objects->texture && source != nullptr) {
        const uint32_t bpp = GR_Gpu_FormatBytesPerPixel(texture->format);
        context->UpdateSubresource(objects->texture.Get(), 0, nullptr, source, bpp * static_cast<uint32_t>(w), 0);
        if (desc.mipLevels > 1) {
            // Both buffers have the size of the full level, which is enough for the smaller ones.
            // After each upload they are swapped, so every level is made from the one before: 8 x
            // 4 gives 4 x 2, 2 x 1 and 1 x 1.
            std::vector<uint8_t> a(source, source + static_cast<size_t>(w) * h * 4), b(a.size());
            int32_t mw = w, mh = h;
            for (uint32_t level = 1; level < desc.mipLevels && (mw > 1 || mh > 1); ++level) {
                MakeMip(a.data(), mw, mh, b.data(), &mw, &mh);
                context->UpdateSubresource(objects->texture.Get(), level, nullptr, b.data(), 4 * static_cast<uint32_t>(mw), 0);
                a.swap(b);
            }
            objects->flags |= TEXOBJ_MIPS_MADE;
        }
    }
    // 9-10. Views.
    if (objects->texture) {
        GR_CHECK_HR(device->CreateShaderResourceView(objects->texture.Get(), nullptr, &objects->shaderView),
                    "GR_Gpu_Device->CreateShaderResourceView");
    }
    if (renderTarget) {
        // The target view has to sit on the texture that is drawn to, which is the multisampled
        // one when it exists; the shader view above stays on the plain one.
        IGpuTexture2D* target = objects->multisampled ? objects->multisampled.Get() : objects->texture.Get();
        if (target != nullptr) {
            GR_CHECK_HR(device->CreateRenderTargetView(target, nullptr, &objects->targetView),
                        "GR_Gpu_Device->CreateRenderTargetView");
        }
        if ((texture->flags & TEXFLAG_DEPTH) != 0) {
            GpuTexture2DDesc depth = desc;
            depth.format = GpuFormat::D24_Unorm_S8_Uint;
            depth.bindFlags = GPU_BIND_DEPTH_STENCIL;
            depth.mipLevels = 1;
            // Direct3D needs the depth buffer and the colour target bound with it to have the same
            // sample count. The size already matches, as the description is copied from the colour
            // texture.
            if (objects->multisampled) depth.sampleCount = static_cast<uint32_t>(samples);
            GR_CHECK_HR(device->CreateTexture2D(depth, nullptr, &objects->depthTexture),
                        "GR_Gpu_Device->CreateTexture2D");
            if (objects->depthTexture) {
                GR_CHECK_HR(device->CreateDepthStencilView(objects->depthTexture.Get(), nullptr, &objects->depthView),
                            "GR_Gpu_Device->CreateDepthStencilView");
            }
        }
    }
    // 11-12. Attach; the record counts as loaded.
    texture->objects = objects;
    texture->flags |= TEXFLAG_LOADED;
}

// Brings the device objects in line with the requested mip mode, then resolves if asked. A rebuild
// repeats the decoding or the upload of the CPU copy and gives a render target a fresh texture
// without its old contents. Mode -1 matches none of the rebuild tests, so existing objects are
// kept.
void GR_Gpu_EnsureTexture(GpuTexture* texture, bool resolve, int mipMode, const uint8_t* pixels, int32_t width,
                          int32_t height) {
    if (texture == nullptr) return;
    GpuTextureObjects* o = texture->objects;
    bool rebuild = o == nullptr;
    if (o != nullptr) {
        const bool made = (o->flags & TEXOBJ_MIPS_MADE) != 0;
        if (mipMode == 0 && made) rebuild = true;
        if (mipMode == 1 && !made && (o->flags & TEXOBJ_MIPS_ALLOWED) != 0) rebuild = true;
        // In mode 2 the chain should exist exactly when the record is marked: an unmarked texture
        // whose mips were made under mode 1 is rebuilt without them.
        if (mipMode == 2 && ((texture->flags & TEXFLAG_MARKED_MIPS) != 0) != made) rebuild = true;
    }
    if (rebuild) {
        GR_Gpu_ReleaseObjects(texture);
        SetupGpuTexture(texture, mipMode, pixels, width, height);
        o = texture->objects;
    }
    // Both bits are needed: the target is multisampled and has drawing not yet copied to the plain
    // texture. Without this step a shader would read the contents of the previous resolve.
    // Clearing the bit spares the copy until the target is marked again.
    if (resolve && o != nullptr && (o->flags & (TEXOBJ_UNRESOLVED | TEXOBJ_MULTISAMPLED)) ==
                                       (TEXOBJ_UNRESOLVED | TEXOBJ_MULTISAMPLED) &&
        GR_Gpu_Context() != nullptr) {
        GR_Gpu_Context()->ResolveSubresource(o->texture.Get(), 0, o->multisampled.Get(), 0, o->description.format);
        o->flags &= ~TEXOBJ_UNRESOLVED;
    }
}

// Drops the device side and keeps the CPU pixels or encoded source, from which the next use can
// rebuild. The contents of a render target have no such copy and are lost.
void GR_Gpu_ReleaseObjects(GpuTexture* texture) {
    if (texture == nullptr || texture->objects == nullptr) return;
    texture->flags &= ~TEXFLAG_LOADED;
    GpuTextureObjects* o = texture->objects;
    o->targetView = nullptr;
    o->shaderView = nullptr;
    o->texture = nullptr;
    o->depthView = nullptr;
    o->depthTexture = nullptr;
    o->multisampled = nullptr;
    delete o;
    texture->objects = nullptr;
}

namespace Graphics {

// Writes the pixels to the top left of the CPU copy, cropping or padding where sizes differ, and
// then to the device texture if there is one. There is no conversion between formats. An empty
// size or a null record counts as success.
bool CopySurface(GpuTexture* texture, int32_t width, int32_t height, const void* pixels, size_t length,
                 uint32_t format) {
    if (texture == nullptr || width == 0 || height == 0) return true;
    if (format != texture->format) {
        DebugConsole->Output("Graphics::CopySurface - source buffer does not match format of destination texture\n");
        return false;
    }
    const size_t bpp = GR_Gpu_FormatBytesPerPixel(format);
    // Only rows that fit the texture have to be present in the source: for 16 x 100 RGBA pixels
    // going into a 16 x 16 texture, 1024 bytes are enough.
    const int32_t rows = std::min(texture->height, height);
    if (width < 0 || height < 0 || pixels == nullptr || length < bpp * static_cast<size_t>(rows) * width) {
        DebugConsole->Output("Graphics::CopySurface - source buffer does not have enough data for specified width/height\n");
        return false;
    }
    // Render targets and encoded images have no CPU buffer to write to, so they are turned down
    // here without a message.
    if (texture->cpuPixels.size() < bpp * static_cast<size_t>(texture->width) * texture->height) return false;
    const auto* in = static_cast<const uint8_t*>(pixels);
    uint8_t* out = texture->cpuPixels.data();
    const int32_t cols = std::min(texture->width, width);
    const size_t outPitch = bpp * static_cast<size_t>(texture->width);
    for (int32_t y = 0; y < rows; ++y) {
        uint8_t* row = out + static_cast<size_t>(y) * outPitch;
        // Source rows are `width` pixels apart even when fewer are copied, so a cropped copy still
        // starts each row at the right place.
        std::memcpy(row, in + static_cast<size_t>(y) * width * bpp, static_cast<size_t>(cols) * bpp);
        // A narrower source repeats its last pixel in the column beside it.
        if (cols < texture->width) std::memcpy(row + cols * bpp, row + (cols - 1) * bpp, bpp);
    }
    // A lower source repeats its last row (and the corner pixel) below it.
    if (rows < texture->height && rows > 0) {
        // The span includes the repeated column, if there is one, so that the corner is filled
        // too: 10 copied columns in a 16-wide texture give 11 pixels.
        const size_t span = std::min(static_cast<size_t>(cols) + (cols < texture->width ? 1 : 0),
                                     static_cast<size_t>(texture->width)) * bpp;
        std::memcpy(out + static_cast<size_t>(rows) * outPitch, out + static_cast<size_t>(rows - 1) * outPitch, span);
    }
    texture->lowestAlpha = 1;
    texture->flatRegions.clear();
    // Without device objects the CPU copy is enough, as SetupGpuTexture uploads it on first use.
    if (texture->objects != nullptr && texture->objects->texture && GR_Gpu_Context() != nullptr) {
        GR_Gpu_Context()->UpdateSubresource(texture->objects->texture.Get(), 0, nullptr, out,
                                            static_cast<uint32_t>(outPitch), 0);
    }
    return true;
}

}  // namespace Graphics

// Fully clear pixels are skipped, so alphas of 0, 128 and 255 give 128. The caller must provide
// four bytes for each counted pixel.
uint8_t GR_Gpu_LowestVisibleAlpha(const uint8_t* rgba, size_t count) {
    uint8_t lowest = 255;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t a = rgba[i * 4 + 3];
        if (a != 0 && a < lowest) lowest = a;
    }
    return lowest;
}

// Sends a rectangle of the CPU copy to the device texture, so the caller writes cpuPixels first.
// It returns false only when there is no CPU copy; with no device texture yet it returns true,
// because the first use uploads the whole page.
bool GR_Gpu_UpdateRegion(GpuTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (texture == nullptr || texture->cpuPixels.empty()) return false;
    texture->lowestAlpha = 1;
    texture->flatRegions.clear();
    if (texture->objects == nullptr || !texture->objects->texture || GR_Gpu_Context() == nullptr) return true;
    // Clips the rectangle to the texture, with right and bottom exclusive: x = -4 and width 10
    // leave columns 0 to 5. A rectangle wholly outside is a success with nothing to send.
    const int32_t left = std::max(x, 0), top = std::max(y, 0);
    const int32_t right = std::min(x + width, texture->width), bottom = std::min(y + height, texture->height);
    if (right <= left || bottom <= top) return true;
    const size_t bpp = GR_Gpu_FormatBytesPerPixel(texture->format);
    const size_t rowBytes = static_cast<size_t>(right - left) * bpp;
    // The rows are packed without gaps, so the pitch given to the upload is rowBytes and not the
    // pitch of the whole texture.
    std::vector<uint8_t> block(rowBytes * static_cast<size_t>(bottom - top));
    for (int32_t row = top; row < bottom; ++row) {
        std::memcpy(&block[static_cast<size_t>(row - top) * rowBytes],
                    &texture->cpuPixels[(static_cast<size_t>(row) * texture->width + left) * bpp], rowBytes);
    }
    GpuBox box;
    box.left = static_cast<uint32_t>(left);
    box.top = static_cast<uint32_t>(top);
    box.right = static_cast<uint32_t>(right);
    box.bottom = static_cast<uint32_t>(bottom);
    GR_Gpu_Context()->UpdateSubresource(texture->objects->texture.Get(), 0, &box, block.data(),
                                        static_cast<uint32_t>(rowBytes), 0);
    return true;
}
