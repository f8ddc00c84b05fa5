// Encoders of test images in the formats the engine decodes (PNG, GIF, JPEG
// through their libraries) and small pixel helpers.
#pragma once

#include <gif_lib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>
// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>

namespace image_fixtures {

inline uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return r | g << 8 | b << 16 | static_cast<uint32_t>(a) << 24;
}

// A width x height RGBA block from a function of (x, y) giving a packed colour.
template <typename F>
std::vector<uint8_t> Pixels(int width, int height, F colourAt) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colourAt(x, y);
            for (int k = 0; k < 4; ++k) out[(static_cast<size_t>(y) * width + x) * 4 + k] = static_cast<uint8_t>(c >> (8 * k));
        }
    }
    return out;
}

inline uint32_t PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// PNG of `channels` bytes a pixel: 1 grey, 2 grey+alpha, 3 RGB, 4 RGBA; or a
// palette image (`palette` non-empty: data are indices, no tRNS chunk).
inline std::vector<uint8_t> MakePng(int width, int height, const std::vector<uint8_t>& data, int channels,
                                    const std::vector<png_color>& palette = {}) {
    // What the writing reads lives in memory and is settled before setjmp, so
    // nothing in a register is lost when libpng jumps back.
    struct Job {
        std::vector<uint8_t> out;
        const uint8_t* rows;
        size_t rowBytes;
        png_uint_32 width, height;
        int type;
        const std::vector<png_color>* palette;
    } job{{},
          data.data(),
          static_cast<size_t>(width) * (palette.empty() ? channels : 1),
          static_cast<png_uint_32>(width),
          static_cast<png_uint_32>(height),
          !palette.empty()  ? PNG_COLOR_TYPE_PALETTE
          : channels == 1 ? PNG_COLOR_TYPE_GRAY
          : channels == 2 ? PNG_COLOR_TYPE_GRAY_ALPHA
          : channels == 3 ? PNG_COLOR_TYPE_RGB
                          : PNG_COLOR_TYPE_RGBA,
          &palette};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &job,
        [](png_structp p, png_bytep bytes, png_size_t n) {
            auto* j = static_cast<Job*>(png_get_io_ptr(p));
            j->out.insert(j->out.end(), bytes, bytes + n);
        },
        [](png_structp) {});
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_IHDR(png, info, job.width, job.height, 8, job.type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!job.palette->empty())
        png_set_PLTE(png, info, job.palette->data(), static_cast<int>(job.palette->size()));
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < job.height; ++y) png_write_row(png, const_cast<png_bytep>(job.rows + y * job.rowBytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::move(job.out);
}

// GIF of palette indices with a global colour map; `transparent` >= 0 adds a
// graphic control extension naming that index.
// A GIF whose one image of width x height lies at (left, top) on a screen of
// screenWidth x screenHeight.
inline std::vector<uint8_t> MakeGifOnScreen(int screenWidth, int screenHeight, int left, int top, int width, int height,
                                            const std::vector<uint8_t>& indices,
                                            const std::vector<GifColorType>& colours, int transparent = -1) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(
        &out,
        [](GifFileType* g, const GifByteType* bytes, int n) {
            auto* v = static_cast<std::vector<uint8_t>*>(g->UserData);
            v->insert(v->end(), bytes, bytes + n);
            return n;
        },
        &error);
    int size = 2;
    while (size < static_cast<int>(colours.size())) size *= 2;
    std::vector<GifColorType> padded(colours);
    padded.resize(static_cast<size_t>(size));
    ColorMapObject* map = GifMakeMapObject(size, padded.data());
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map);
    if (transparent >= 0) {
        const GifByteType ext[4] = {1, 0, 0, static_cast<GifByteType>(transparent)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    }
    EGifPutImageDesc(gif, left, top, width, height, false, nullptr);
    for (int y = 0; y < height; ++y) {
        EGifPutLine(gif, const_cast<GifPixelType*>(&indices[static_cast<size_t>(y) * width]), width);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

inline std::vector<uint8_t> MakeGif(int width, int height, const std::vector<uint8_t>& indices,
                                    const std::vector<GifColorType>& colours, int transparent = -1) {
    return MakeGifOnScreen(width, height, 0, 0, width, height, indices, colours, transparent);
}

// JPEG of `components` (1 grey, 3 RGB, 4 CMYK-tagged raw) bytes a pixel.
inline std::vector<uint8_t> MakeJpeg(int width, int height, const std::vector<uint8_t>& data, int components,
                                     int quality = 100) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&data[static_cast<size_t>(info.next_scanline) * width * components]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

}  // namespace image_fixtures
