// The engine's own "fioq" images (a QOI variant) and their bzip2-packed form
// "2zoq". The stream is read with bounds checks: a stream that ends early
// fails, and runs stop at the last pixel.
#include <bzlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/console.h"
#include "engine/graphics/image_decode.h"

namespace {

constexpr size_t QOI_HEADER = 12;
// The most pixels one stream byte can stand for: the long run writes up to
// 8224 pixels from two bytes. A stream shorter than its pixel count allows is
// refused before the pixels are allocated.
constexpr uint64_t QOI_MOST_PIXELS_PER_BYTE = 4112;

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t ReadU32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// Sign-extends the low `bits` bits of v.
int32_t Signed(uint32_t v, int bits) {
    const uint32_t mask = (1u << bits) - 1;
    v &= mask;
    return (v & (1u << (bits - 1))) != 0 ? static_cast<int32_t>(v) - static_cast<int32_t>(mask + 1)
                                          : static_cast<int32_t>(v);
}

DecodedImage Fail(const char* why) {
    DebugConsole->Output("ReadQOI :: %s\n", why);
    return DecodedImage();
}

// Decodes the stream after a "fioq" header into width x height pixels.
bool DecodeStream(const uint8_t* in, size_t size, uint8_t* out, uint64_t pixelCount) {
    uint8_t px[4] = {0, 0, 0, 255};
    uint32_t index[64] = {};
    size_t at = 0;
    uint64_t written = 0;
    auto write = [&](uint64_t times) {
        for (; times > 0 && written < pixelCount; --times, ++written) std::memcpy(out + written * 4, px, 4);
    };
    auto remember = [&] {
        uint32_t word;
        std::memcpy(&word, px, 4);
        index[(px[0] ^ px[1] ^ px[2] ^ px[3]) & 63] = word;
    };
    while (written < pixelCount) {
        if (at >= size) return false;
        const uint8_t b0 = in[at++];
        if ((b0 & 0xC0) == 0x00) {
            std::memcpy(px, &index[b0], 4);
            write(1);
        } else if ((b0 & 0xE0) == 0x40) {
            write((b0 & 31u) + 1);
        } else if ((b0 & 0xE0) == 0x60) {
            if (at >= size) return false;
            write((b0 & 31u) * 256u + in[at++] + 33u);
        } else if ((b0 & 0xC0) == 0x80) {
            px[0] = static_cast<uint8_t>(px[0] + Signed(b0 >> 4, 2));
            px[1] = static_cast<uint8_t>(px[1] + Signed(b0 >> 2, 2));
            px[2] = static_cast<uint8_t>(px[2] + Signed(b0, 2));
            remember();
            write(1);
        } else if ((b0 & 0xE0) == 0xC0) {
            if (at >= size) return false;
            const uint8_t b1 = in[at++];
            px[0] = static_cast<uint8_t>(px[0] + Signed(b0, 5));
            px[1] = static_cast<uint8_t>(px[1] + Signed(b1 >> 4, 4));
            px[2] = static_cast<uint8_t>(px[2] + Signed(b1, 4));
            remember();
            write(1);
        } else if ((b0 & 0xF0) == 0xE0) {
            if (size - at < 2) return false;
            const uint32_t v = static_cast<uint32_t>(b0) << 16 | in[at] << 8 | in[at + 1];
            at += 2;
            px[0] = static_cast<uint8_t>(px[0] + Signed(v >> 15, 5));
            px[1] = static_cast<uint8_t>(px[1] + Signed(v >> 10, 5));
            px[2] = static_cast<uint8_t>(px[2] + Signed(v >> 5, 5));
            px[3] = static_cast<uint8_t>(px[3] + Signed(v, 5));
            remember();
            write(1);
        } else {
            for (int bit = 3, channel = 0; bit >= 0; --bit, ++channel) {
                if ((b0 & (1u << bit)) == 0) continue;
                if (at >= size) return false;
                px[channel] = in[at++];
            }
            remember();
            write(1);
        }
    }
    return true;
}

// Unpacks a bzip2 stream of at most `limit` bytes, growing the output as the
// stream gives data (never by the size a damaged header claims). False when
// the stream is damaged, ends early or holds more than `limit` bytes.
bool Unpack(const uint8_t* in, size_t size, size_t limit, std::vector<uint8_t>* out) {
    bz_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) return false;
    stream.next_in = const_cast<char*>(reinterpret_cast<const char*>(in));
    stream.avail_in = static_cast<unsigned int>(size);
    // One byte of room past the limit tells a stream that ends there from one
    // that goes on.
    const size_t room = limit + 1;
    int result = BZ_OK;
    while (result == BZ_OK) {
        const size_t used = out->size();
        if (used >= room) break;
        const size_t step = std::min<size_t>(room - used, 1 << 16);
        out->resize(used + step);
        stream.next_out = reinterpret_cast<char*>(out->data() + used);
        stream.avail_out = static_cast<unsigned int>(step);
        result = BZ2_bzDecompress(&stream);
        out->resize(used + step - stream.avail_out);
        if (result == BZ_OK && stream.avail_in == 0 && stream.avail_out != 0) break;  // input used up early
    }
    BZ2_bzDecompressEnd(&stream);
    return result == BZ_STREAM_END && out->size() <= limit;
}

}  // namespace

bool QOI_GetSize(const void* data, size_t size, int32_t* width, int32_t* height) {
    *width = *height = -1;
    const ImageKind kind = Image_Sniff(data, size);
    if ((kind != ImageKind::Qoi && kind != ImageKind::QoiBz2) || size < QOI_HEADER) return false;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    *width = ReadU16(p + 4);
    *height = ReadU16(p + 6);
    return true;
}

DecodedImage QOI_Decode(const void* data, size_t size) {
    const ImageKind kind = Image_Sniff(data, size);
    if ((kind != ImageKind::Qoi && kind != ImageKind::QoiBz2) || size < QOI_HEADER) return Fail("not a fioq image");
    const uint8_t* p = static_cast<const uint8_t*>(data);
    const int32_t width = ReadU16(p + 4), height = ReadU16(p + 6);
    if (!Image_SizeAllowed(width, height)) return Fail("image size out of range");
    const uint64_t pixelCount = static_cast<uint64_t>(width) * height;
    std::vector<uint8_t> unpacked;
    const uint8_t* blob = p;
    size_t blobSize = size;
    if (kind == ImageKind::QoiBz2) {
        // The packed blob is a whole "fioq" image: its header plus at most
        // five bytes a pixel.
        const uint32_t declared = ReadU32(p + 8);
        if (declared < QOI_HEADER || declared > QOI_HEADER + pixelCount * 5) return Fail("packed size out of range");
        if (!Unpack(p + QOI_HEADER, size - QOI_HEADER, declared, &unpacked)) {
            return Fail("bzip2 stream does not decompress");
        }
        blob = unpacked.data();
        blobSize = unpacked.size();
        if (blobSize < QOI_HEADER || Image_Sniff(blob, blobSize) != ImageKind::Qoi) return Fail("not a fioq image");
        if (ReadU16(blob + 4) != width || ReadU16(blob + 6) != height) return Fail("inner size differs");
    }
    if (pixelCount > (blobSize - QOI_HEADER) * QOI_MOST_PIXELS_PER_BYTE) return Fail("stream too short for the image size");
    DecodedImage out;
    out.pixels.resize(pixelCount * 4);
    if (!DecodeStream(blob + QOI_HEADER, blobSize - QOI_HEADER, out.pixels.data(), pixelCount)) {
        return Fail("stream ends before the last pixel");
    }
    out.width = width;
    out.height = height;
    return out;
}
