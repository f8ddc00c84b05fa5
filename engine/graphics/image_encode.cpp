/*
 * Encodes RGBA pixels as PNG in memory and saves the result under a mapped name. libpng delivers
 * its output in pieces to a callback that appends them to a vector, and reports errors by jumping
 * back into the encoder. Saving hands the bytes to the file only when the encoding is complete, so
 * a failed encode writes nothing.
 */
#include "engine/graphics/image_encode.h"

#include <png.h>

#include <csetjmp>
#include <string>

#include "engine/core/console.h"
#include "engine/core/file_areas.h"
#include "engine/file/file_bytes.h"
#include "engine/graphics/image_decode.h"

namespace {

// Appends without clearing, so the caller should pass an empty vector.
void AppendBytes(png_structp png, png_bytep bytes, png_size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + count);
}

// Given explicitly because libpng's default flush would treat the io pointer, here a vector, as a
// FILE.
void NoFlush(png_structp) {}

}  // namespace

bool Image_EncodePNG(const uint8_t* rgba, int32_t width, int32_t height, std::vector<uint8_t>* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Both pointers are set before this and not changed until they are destroyed, so they are
    // still valid after a jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool Image_SavePNG(const char* name, const uint8_t* rgba, int32_t width, int32_t height) {
    std::string path;
    std::vector<uint8_t> encoded;
    // The order matters: each step runs only if those before it succeeded, and the write comes
    // last.
    const bool written = name != nullptr && rgba != nullptr && Image_SizeAllowed(width, height) &&
                         OSFile_MapSave(name, &path) && Image_EncodePNG(rgba, width, height, &encoded) &&
                         File_WriteAtomically(path, encoded.data(), encoded.size());
    if (!written) DebugConsole->Output("Unable to save image to \"%s\"\n", name != nullptr ? name : "");
    return written;
}
