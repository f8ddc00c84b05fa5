// xwd_to_png: writes a 24/32-bit X window dump (such as the screen file of
// Xvfb -fbdir) as an RGB PNG. Usage: xwd_to_png <in.xwd> <out.png>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr size_t kHeaderFields = 25;
constexpr uint32_t kZPixmap = 2;

// Builds the value byte by byte, so the result depends neither on the host's byte order nor on
// alignment: 00 00 01 02 gives 258.
uint32_t BigEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Position of the lowest set bit of a colour mask (0 for an empty mask).
int Shift(uint32_t mask) {
    // Mask 0xFF0000 gives 16. The test for zero in the loop matters because an empty mask would
    // otherwise shift forever.
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) mask >>= 1, ++shift;
    return shift;
}

struct Dump {
    uint32_t width = 0, height = 0, bytesPerLine = 0, bitsPerPixel = 0, byteOrder = 0;
    uint32_t red = 0, green = 0, blue = 0;
    size_t pixels = 0;  // offset of the first row
};

bool ReadHeader(const std::vector<uint8_t>& file, Dump* d, const char** error) {
    // The size is checked before the loop below reads 100 bytes. Each failing return uses the
    // comma operator to set the message and yield false.
    if (file.size() < kHeaderFields * 4) return *error = "file shorter than an X window dump header", false;
    uint32_t f[kHeaderFields];
    for (size_t i = 0; i < kHeaderFields; ++i) f[i] = BigEndian32(file.data() + i * 4);
    const uint32_t headerSize = f[0], version = f[1], format = f[2];
    d->width = f[4], d->height = f[5], d->byteOrder = f[7], d->bitsPerPixel = f[11], d->bytesPerLine = f[12];
    d->red = f[14], d->green = f[15], d->blue = f[16];
    const uint32_t colours = f[19];
    if (version != 7 || format != kZPixmap) return *error = "not a version 7 ZPixmap dump", false;
    if (d->bitsPerPixel != 32 && d->bitsPerPixel != 24) return *error = "only 24 and 32 bits a pixel are read", false;
    // The upper limit also bounds the RGB buffer in main: 32768 * 32768 * 3 is 3221225472 bytes,
    // which still fits 32 bits.
    if (d->width == 0 || d->height == 0 || d->width > 32768 || d->height > 32768) return *error = "bad image size", false;
    // Rows may be longer than their pixels because of padding: 5 pixels of 24 bits need 15 bytes,
    // and a row of 16 is accepted.
    if (static_cast<uint64_t>(d->bytesPerLine) < static_cast<uint64_t>(d->width) * (d->bitsPerPixel / 8))
        return *error = "rows shorter than the image width", false;
    // The rows follow the header and a colour table of 12 bytes an entry: a header of 100 and 256
    // colours give 3172. The sum is 64-bit so that large header values cannot wrap and pass the
    // length check.
    const uint64_t start = static_cast<uint64_t>(headerSize) + static_cast<uint64_t>(colours) * 12;
    if (start + static_cast<uint64_t>(d->bytesPerLine) * d->height > file.size()) return *error = "file truncated", false;
    d->pixels = static_cast<size_t>(start);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: xwd_to_png <in.xwd> <out.png>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    // A file that cannot be opened gives an empty vector, which ReadHeader rejects as too short.
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Dump d;
    const char* error = nullptr;
    if (!ReadHeader(file, &d, &error)) {
        std::fprintf(stderr, "xwd_to_png: %s: %s\n", argv[1], error);
        return 1;
    }
    const int rs = Shift(d.red), gs = Shift(d.green), bs = Shift(d.blue);
    const uint32_t bytes = d.bitsPerPixel / 8;
    std::vector<uint8_t> rgb(static_cast<size_t>(d.width) * d.height * 3);
    for (uint32_t y = 0; y < d.height; ++y) {
        // Steps by the stored row length, not the width, to skip padding.
        const uint8_t* row = file.data() + d.pixels + static_cast<size_t>(y) * d.bytesPerLine;
        for (uint32_t x = 0; x < d.width; ++x) {
            const uint8_t* p = row + static_cast<size_t>(x) * bytes;
            uint32_t v = 0;
            // Byte order 0 puts the lowest byte first: bytes 11 22 33 become 0x332211, and with
            // any other order 0x112233.
            for (uint32_t b = 0; b < bytes; ++b)
                v |= static_cast<uint32_t>(p[d.byteOrder == 0 ? b : bytes - 1 - b]) << (8 * b);
            uint8_t* out = rgb.data() + (static_cast<size_t>(y) * d.width + x) * 3;
            // With v 0x123456 and a green mask of 0x00FF00, masking leaves 0x3400 and the shift by
            // 8 gives 0x34.
            out[0] = static_cast<uint8_t>((v & d.red) >> rs);
            out[1] = static_cast<uint8_t>((v & d.green) >> gs);
            out[2] = static_cast<uint8_t>((v & d.blue) >> bs);
        }
    }
    // Zeroed because libpng expects the opaque pointer to be null before the call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = d.width;
    image.height = d.height;
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng the rows are tightly packed, as rgb is; on failure it returns
    // 0 and fills image.message.
    if (png_image_write_to_file(&image, argv[2], 0, rgb.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "xwd_to_png: %s: %s\n", argv[2], image.message);
        return 1;
    }
    return 0;
}
