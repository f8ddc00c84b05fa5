// JPEG images through libjpeg, read from memory. libjpeg's fatal errors jump
// back here; the decode then ends without an image.
#include <cstdio>
// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>

#include "engine/core/console.h"
#include "engine/graphics/image_decode.h"

namespace {

// The manager must stay the first member: libjpeg hands back only a pointer to it, and OnFatal
// casts that pointer to JpegError to reach the jump buffer.
struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg expects error_exit not to return, so this jumps to the latest setjmp on the same reader.
// The function that called setjmp must still be running, which is why ReadHeader and ReadPixels
// each set their own.
void OnFatal(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    DebugConsole->Output("ReadJPEG :: %s\n", text);
    longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
void OnMessage(j_common_ptr) {}

// The decompressor, destroyed on every path.
class JpegReader {
public:
    JpegReader() {
        // The err pointer leads into this same object, so a reader has to stay at the address
        // where it was built.
        m_info.err = jpeg_std_error(&m_error.manager);
        m_error.manager.error_exit = OnFatal;
        m_error.manager.output_message = OnMessage;
    }
    ~JpegReader() {
        if (m_created) jpeg_destroy_decompress(&m_info);
    }

    bool ReadHeader(const void* data, size_t size) {
        if (data == nullptr || size == 0) return false;
        if (setjmp(m_error.jump)) return false;
        jpeg_create_decompress(&m_info);
        // Set only once creation has succeeded; if creating jumps out, the destructor leaves
        // m_info alone.
        m_created = true;
        jpeg_mem_src(&m_info, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
        // A stream may bring tables alone before the image, so headers are read until one
        // describes an image.
        while (jpeg_read_header(&m_info, TRUE) == JPEG_HEADER_TABLES_ONLY) {
        }
        // Fills in the output size without starting the decompression, so JPEG_GetSize needs no
        // pixels.
        jpeg_calc_output_dimensions(&m_info);
        if (!Image_SizeAllowed(m_info.output_width, m_info.output_height)) {
            // Refused before anything is allocated, through libjpeg's own message.
            m_info.err->msg_code = JERR_IMAGE_TOO_BIG;
            m_info.err->msg_parm.i[0] = IMAGE_MAX_DIMENSION;
            // This call ends in OnFatal and its jump, so ReadHeader returns false from the setjmp
            // branch and does not reach the return below.
            m_info.err->error_exit(reinterpret_cast<j_common_ptr>(&m_info));
        }
        return true;
    }

    // Needs a successful ReadHeader first.
    bool ReadPixels(std::vector<uint8_t>& pixels) {
        if (setjmp(m_error.jump)) return false;
        jpeg_start_decompress(&m_info);
        const uint32_t width = m_info.output_width, components = static_cast<uint32_t>(m_info.output_components);
        if (components != 1 && components != 3 && components != 4) return false;
        m_line.resize(static_cast<size_t>(width) * components);
        pixels.assign(static_cast<size_t>(width) * m_info.output_height * 4, 0);
        while (m_info.output_scanline < m_info.output_height) {
            // Taken before the read, because jpeg_read_scanlines advances output_scanline.
            const size_t row = m_info.output_scanline;
            JSAMPROW line = m_line.data();
            if (jpeg_read_scanlines(&m_info, &line, 1) != 1) return false;
            uint8_t* out = &pixels[row * width * 4];
            for (uint32_t x = 0; x < width; ++x, out += 4) {
                const uint8_t* in = &m_line[static_cast<size_t>(x) * components];
                // A grey sample of 100 becomes 100, 100, 100, 255.
                if (components == 1) out[0] = out[1] = out[2] = in[0], out[3] = 255;
                if (components == 3) out[0] = in[0], out[1] = in[1], out[2] = in[2], out[3] = 255;
                if (components == 4) out[0] = in[0], out[1] = in[1], out[2] = in[2], out[3] = in[3];
            }
        }
        jpeg_finish_decompress(&m_info);
        return true;
    }

    int32_t Width() const { return static_cast<int32_t>(m_info.output_width); }
    int32_t Height() const { return static_cast<int32_t>(m_info.output_height); }

private:
    jpeg_decompress_struct m_info{};
    JpegError m_error{};
    bool m_created = false;
    // A member, not a local of ReadPixels, because a longjmp would skip a local vector's
    // destructor.
    std::vector<uint8_t> m_line;
};

}  // namespace

bool JPEG_GetSize(const void* data, size_t size, int32_t* width, int32_t* height) {
    *width = *height = -1;
    JpegReader reader;
    if (!reader.ReadHeader(data, size)) return false;
    *width = reader.Width();
    *height = reader.Height();
    return true;
}

DecodedImage JPEG_Decode(const void* data, size_t size) {
    DecodedImage out;
    JpegReader reader;
    std::vector<uint8_t> pixels;
    // The pixels reach the result only after both steps succeed; a failure returns it without any.
    if (!reader.ReadHeader(data, size) || !reader.ReadPixels(pixels)) return out;
    out.pixels = std::move(pixels);
    out.width = reader.Width();
    out.height = reader.Height();
    return out;
}
