// GIF images through giflib (first image only), read from memory.
#include <gif_lib.h>

#include <cstring>
#include <vector>

#include "engine/core/console.h"
#include "engine/graphics/image_decode.h"

namespace {

struct GifSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    if (length < 0 || static_cast<size_t>(length) > source->size - source->offset) return 0;
    std::memcpy(out, source->data + source->offset, static_cast<size_t>(length));
    source->offset += static_cast<size_t>(length);
    return length;
}

struct GifCloser {
    GifFileType* gif;
    ~GifCloser() {
        int error = 0;
        if (gif != nullptr) DGifCloseFile(gif, &error);
    }
};

GifFileType* Open(GifSource* source) {
    int error = 0;
    return DGifOpen(source, ReadFromMemory, &error);
}

// The first image of a GIF: its descriptor, its colour indices (rows in
// display order) and the transparent index of the graphic control block
// before it (-1: none).
struct FirstImage {
    GifImageDesc desc{};
    std::vector<GifPixelType> raster;
    int transparent = -1;
};

// Reads records up to the first image. Its raster is allocated only when the
// image lies within the screen, which the caller has checked against the
// engine's limits, so a descriptor claiming a huge image is refused first.
bool ReadFirstImage(GifFileType* gif, FirstImage* image) {
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
        if (type == TERMINATE_RECORD_TYPE) return false;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] == 4 && (block[1] & 1) != 0) {
                image->transparent = block[4];
            }
            while (block != nullptr) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) != GIF_OK) return false;
        const GifImageDesc& desc = gif->Image;
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > gif->SWidth || desc.Height > gif->SHeight) {
            return false;
        }
        image->desc = desc;
        image->raster.resize(static_cast<size_t>(desc.Width) * desc.Height);
        if (desc.Interlace) {
            // The four passes of an interlaced image: rows from `start`, every `step`.
            static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass) {
                for (int y = start[pass]; y < desc.Height; y += step[pass]) {
                    if (DGifGetLine(gif, &image->raster[static_cast<size_t>(y) * desc.Width], desc.Width) != GIF_OK) {
                        return false;
                    }
                }
            }
        } else if (DGifGetLine(gif, image->raster.data(), desc.Width * desc.Height) != GIF_OK) {
            return false;
        }
        return true;
    }
}

}  // namespace

bool GIF_GetSize(const void* data, size_t size, int32_t* width, int32_t* height) {
    *width = *height = -1;
    if (data == nullptr || size == 0) return false;
    GifSource source{static_cast<const uint8_t*>(data), size, 0};
    GifCloser gif{Open(&source)};
    if (gif.gif == nullptr) return false;
    *width = gif.gif->SWidth;
    *height = gif.gif->SHeight;
    return true;
}

DecodedImage GIF_Decode(const void* data, size_t size, bool bleed) {
    DecodedImage out;
    if (data == nullptr || size == 0) return out;
    GifSource source{static_cast<const uint8_t*>(data), size, 0};
    GifCloser gif{Open(&source)};
    // The screen size bounds the output; an image larger than the screen is
    // refused before its raster is allocated.
    FirstImage image;
    if (gif.gif == nullptr || !Image_SizeAllowed(gif.gif->SWidth, gif.gif->SHeight) ||
        !ReadFirstImage(gif.gif, &image)) {
        DebugConsole->Output("ReadGIF :: a GIF error occured\n");
        return out;
    }
    const int32_t width = gif.gif->SWidth, height = gif.gif->SHeight;
    const int transparent = image.transparent;
    const ColorMapObject* map = gif.gif->SColorMap != nullptr ? gif.gif->SColorMap : gif.gif->Image.ColorMap;
    out.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    const GifImageDesc& desc = image.desc;
    if (map != nullptr) {
        // Only the part of the first image that lies on the screen is drawn.
        for (int32_t y = 0; y < desc.Height; ++y) {
            const int32_t sy = desc.Top + y;
            if (sy < 0 || sy >= height) continue;
            for (int32_t x = 0; x < desc.Width; ++x) {
                const int32_t sx = desc.Left + x;
                if (sx < 0 || sx >= width) continue;
                const int index = image.raster[static_cast<size_t>(y) * desc.Width + x];
                uint8_t* p = &out.pixels[(static_cast<size_t>(sy) * width + sx) * 4];
                if (index < map->ColorCount) {
                    p[0] = map->Colors[index].Red;
                    p[1] = map->Colors[index].Green;
                    p[2] = map->Colors[index].Blue;
                }
                p[3] = index == transparent ? 0 : 255;
            }
        }
    }
    // Only the part of the screen the image covers has alpha.
    if (bleed && map != nullptr) {
        Image_BleedAlphaWithin(out.pixels.data(), width, height, desc.Left, desc.Top, desc.Left + desc.Width - 1,
                               desc.Top + desc.Height - 1);
    }
    out.width = width;
    out.height = height;
    return out;
}
