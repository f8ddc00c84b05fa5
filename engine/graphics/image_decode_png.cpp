// PNG images through libpng, read from memory.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/core/console.h"
#include "engine/graphics/image_decode.h"

namespace {

// The offset never passes size, so size - offset cannot wrap below zero.
struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

// libpng wants exactly the requested length or an error. With size 100 and offset 90, a request
// for 20 bytes exceeds the 10 left, and png_error leaves through OnError without coming back to
// the copy.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) png_error(png, "read past the end of the image");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// Jumps to the setjmp of whichever reader method is running. The libpng text is dropped; Failed
// prints one fixed line instead.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// One libpng read, its structures destroyed on every path.
class PngReader {
public:
    // Reading starts at byte 8, behind the signature, which Open compares directly in memory. Open
    // refuses shorter data before any read can use this offset.
    PngReader(const void* data, size_t size) : m_source{static_cast<const uint8_t*>(data), size, 8} {}
    ~PngReader() {
        if (m_png != nullptr) png_destroy_read_struct(&m_png, m_info != nullptr ? &m_info : nullptr, nullptr);
    }

    // Signature check and structures; prints "Not a PNG" for a wrong signature.
    bool Open() {
        if (m_source.data == nullptr || m_source.size < 8 || png_sig_cmp(m_source.data, 0, 8) != 0) {
            DebugConsole->Output("Not a PNG\n");
            return false;
        }
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
        if (m_png == nullptr) return false;
        m_info = png_create_info_struct(m_png);
        if (m_info == nullptr) return false;
        // libpng keeps the address of m_source, so the reader must not move after this.
        png_set_read_fn(m_png, &m_source, ReadFromMemory);
        // Tells libpng that the signature is already consumed; without it, libpng would look for
        // the signature at offset 8.
        png_set_sig_bytes(m_png, 8);
        // Makes png_read_info itself fail on a larger width or height.
        png_set_user_limits(m_png, IMAGE_MAX_DIMENSION, IMAGE_MAX_DIMENSION);
        return true;
    }

    // Header and transformations to 8-bit RGBA; false on a libpng error.
    bool ReadHeader(int32_t* width, int32_t* height) {
        if (setjmp(png_jmpbuf(m_png))) return Failed();
        png_read_info(m_png, m_info);
        // These three values describe the file as stored and are taken before the transformations,
        // which they select.
        const int colourType = png_get_color_type(m_png, m_info);
        const int depth = png_get_bit_depth(m_png, m_info);
        const bool hasTrns = png_get_valid(m_png, m_info, PNG_INFO_tRNS) != 0;
        if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(m_png);
        // Palette images carry the colour bit too, so this is for grey only. A 2-bit grey of 1
        // becomes 85, and the later steps make it 85, 85, 85, 255.
        if (depth < 8 && (colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_expand_gray_1_2_4_to_8(m_png);
        if (hasTrns) png_set_tRNS_to_alpha(m_png);
        if (depth == 16) png_set_strip_16(m_png);
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(m_png);
        // Opaque alpha is added only where neither an alpha channel nor a tRNS chunk supplies one,
        // so each path ends with four channels.
        if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTrns) png_set_add_alpha(m_png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(m_png);
        // Brings m_info up to date with the transformations; the row size checked below depends on
        // it.
        png_read_update_info(m_png, m_info);
        const png_uint_32 w = png_get_image_width(m_png, m_info), h = png_get_image_height(m_png, m_info);
        // ReadPixels spaces its rows width * 4 bytes apart, so a row of 100 pixels must be exactly
        // 400 bytes or libpng would write past it.
        if (!Image_SizeAllowed(w, h) || png_get_rowbytes(m_png, m_info) != static_cast<size_t>(w) * 4) {
            return Failed();
        }
        *width = static_cast<int32_t>(w);
        *height = static_cast<int32_t>(h);
        return true;
    }

    // Call after ReadHeader has succeeded, with its width and height and a buffer of width *
    // height * 4 bytes. libpng writes straight into that buffer through the row pointers.
    bool ReadPixels(uint8_t* pixels, int32_t width, int32_t height) {
        m_rows.resize(static_cast<size_t>(height));
        for (int32_t y = 0; y < height; ++y) m_rows[static_cast<size_t>(y)] = pixels + static_cast<size_t>(y) * width * 4;
        if (setjmp(png_jmpbuf(m_png))) return Failed();
        png_read_image(m_png, m_rows.data());
        return true;
    }

private:
    bool Failed() {
        DebugConsole->Output("ReadPNG :: a PNG error occured\n");
        return false;
    }

    PngSource m_source;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    std::vector<png_bytep> m_rows;
};

}  // namespace

bool PNG_GetSize(const void* data, size_t size, int32_t* width, int32_t* height) {
    *width = *height = -1;
    PngReader reader(data, size);
    int32_t w = 0, h = 0;
    if (!reader.Open() || !reader.ReadHeader(&w, &h)) return false;
    *width = w;
    *height = h;
    return true;
}

DecodedImage PNG_Decode(const void* data, size_t size, bool scale) {
    DecodedImage out;
    PngReader reader(data, size);
    int32_t w = 0, h = 0;
    if (!reader.Open() || !reader.ReadHeader(&w, &h)) return out;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    if (!reader.ReadPixels(pixels.data(), w, h)) return out;
    // May change w and h along with the pixels, so the result's size is set afterwards.
    if (scale) Image_ReduceByGlobalScale(pixels, &w, &h);
    out.pixels = std::move(pixels);
    out.width = w;
    out.height = h;
    return out;
}
