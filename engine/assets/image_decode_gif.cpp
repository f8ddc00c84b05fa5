// GIF images through giflib (first image only), read from memory.
#include <gif_lib.h>

#include <cstring>

#include "engine/assets/image_decode.h"
#include "engine/core/console.h"

namespace {

// Read position over the caller's bytes, which are not owned. The offset never passes size, so
// size - offset in ReadFromMemory cannot wrap.
struct GifSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

// giflib's read callback; UserData is the GifSource given to DGifOpen. A read is all or nothing:
// with 2 bytes left, a request for 4 returns 0 and leaves the offset where it was, which giflib
// takes as a read error.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    if (length < 0 || static_cast<size_t>(length) > source->size - source->offset) return 0;
    std::memcpy(out, source->data + source->offset, static_cast<size_t>(length));
    source->offset += static_cast<size_t>(length);
    return length;
}

// Closes the GIF on every way out of the function, and accepts a failed open (null). Declare it
// after the GifSource so that the source outlives the handle reading from it.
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

}  // namespace

// Reads the size from the logical screen, which giflib has parsed once the open succeeds, so no
// image is decoded. Both results stay -1 on failure.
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
    // The screen size bounds the output; images larger than it are refused
    // before giflib allocates their rasters.
    if (gif.gif == nullptr || !Image_SizeAllowed(gif.gif->SWidth, gif.gif->SHeight) ||
        DGifSlurp(gif.gif) != GIF_OK || gif.gif->ImageCount < 1) {
        DebugConsole->Output("ReadGIF :: a GIF error occured\n");
        return out;
    }
    const int32_t width = gif.gif->SWidth, height = gif.gif->SHeight;
    const SavedImage& image = gif.gif->SavedImages[0];
    int transparent = -1;
    for (int i = 0; i < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        // A graphics control block has four bytes: bit 0 of the first says that a transparent
        // colour is in use, and the last is its index. If several blocks qualify, the last one
        // wins.
        if (block.Function == GRAPHICS_EXT_FUNC_CODE && block.ByteCount == 4 && (block.Bytes[0] & 1) != 0) {
            transparent = block.Bytes[3];
        }
    }
    const ColorMapObject* map = gif.gif->SColorMap != nullptr ? gif.gif->SColorMap : image.ImageDesc.ColorMap;
    // Starts as transparent black, which is what remains wherever the first image does not cover
    // the screen.
    out.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    const GifImageDesc& desc = image.ImageDesc;
    if (map != nullptr && image.RasterBits != nullptr) {
        // Only the part of the first image that lies on the screen is drawn.
        for (int32_t y = 0; y < desc.Height; ++y) {
            const int32_t sy = desc.Top + y;
            if (sy < 0 || sy >= height) continue;
            for (int32_t x = 0; x < desc.Width; ++x) {
                const int32_t sx = desc.Left + x;
                if (sx < 0 || sx >= width) continue;
                const int index = image.RasterBits[static_cast<size_t>(y) * desc.Width + x];
                uint8_t* p = &out.pixels[(static_cast<size_t>(sy) * width + sx) * 4];
                // An index beyond the colour map keeps the black of the initial fill but is still
                // made opaque below, unless it is the transparent index.
                if (index < map->ColorCount) {
                    p[0] = map->Colors[index].Red;
                    p[1] = map->Colors[index].Green;
                    p[2] = map->Colors[index].Blue;
                }
                // Transparent pixels keep their palette colour and lose only their alpha. With no
                // transparent colour the index is -1, which no raster byte can equal.
                p[3] = index == transparent ? 0 : 255;
            }
        }
    }
    if (bleed) Image_BleedAlpha(out.pixels.data(), width, height);
    out.width = width;
    out.height = height;
    return out;
}
