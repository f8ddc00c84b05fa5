// Image kinds, RAW images, the size limits, box halving, alpha bleed and the
// global texture scale; the per-format decoders live in image_decode_*.cpp.
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/image_decode.h"

#include <cstring>
#include <vector>

#include "engine/core/console.h"

namespace {

// Recognises a stored image by its first four bytes, passes it to the decoder or size query for
// that kind, and handles RAW images itself. Image_Sniff steers both Image_GetSize and
// Image_Decode, and RAW data must also pass RAW_GetInfo before a pixel is touched. The remaining
// functions shrink pixels or fill in colour on tightly packed four-byte pixels in the caller's
// buffer. The value kept between calls is the global divisor in the graphics state, which
// Image_ReduceByGlobalScale turns into repeated halvings.
uint32_t ReadU32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

}  // namespace

// The first byte lands in the lowest bits, so the bytes 52 41 57 20 ("RAW ") read as 0x20574152.
// Null data or fewer than four bytes is Unknown.
ImageKind Image_Sniff(const void* data, size_t size) {
    if (data == nullptr || size < 4) return ImageKind::Unknown;
    const uint32_t word = ReadU32(static_cast<const uint8_t*>(data));
    switch (word) {
        case 0x20574152u: return ImageKind::Raw;
        case 0x474E5089u: return ImageKind::Png;
        case 0x38464947u: return ImageKind::Gif;
        case 0x716F6966u: return ImageKind::Qoi;
        case 0x716F7A32u: return ImageKind::QoiBz2;
        default: break;
    }
    // Only three bytes are fixed for JPEG and the fourth varies, so it is masked off: FF D8 FF E0
    // reads as 0xE0FFD8FF and still matches.
    if ((word & 0xFFFFFFu) == 0xFFD8FFu) return ImageKind::Jpeg;
    return ImageKind::Unknown;
}

// The 64-bit parameters keep an unsigned header value such as 0xFFFFFFFF large, so it fails the
// edge limit instead of turning into -1. Both limits matter: 16384 x 4096 is exactly the allowed
// pixel count, while 16384 x 16384 passes the edge test and fails the area test.
bool Image_SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= IMAGE_MAX_DIMENSION && height <= IMAGE_MAX_DIMENSION &&
           static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= IMAGE_MAX_PIXELS;
}

bool RAW_GetInfo(const void* data, size_t size, RawImageInfo* out) {
    // The size test has to come before the header reads and before size - 16 below, which would
    // wrap round for shorter data.
    if (Image_Sniff(data, size) != ImageKind::Raw || size < 16) return false;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    const uint32_t width = ReadU32(p + 4), height = ReadU32(p + 8), kind = ReadU32(p + 12);
    if (!Image_SizeAllowed(width, height)) return false;
    const uint32_t bpp = kind == 1 ? 2 : 4;
    // A 100 x 50 image of kind 1 needs 10000 bytes after the header, so 10016 in all; extra bytes
    // at the end are accepted.
    if (static_cast<uint64_t>(width) * height * bpp > size - 16) return false;
    out->width = static_cast<int32_t>(width);
    out->height = static_cast<int32_t>(height);
    out->kind = kind;
    out->bytesPerPixel = bpp;
    // Points into the caller's data without copying, so it is valid only as long as that data is.
    out->pixels = p + 16;
    return true;
}

// A 16-bit RAW image gets its size here although Image_Decode refuses it, so success does not
// promise that the image can be decoded.
bool Image_GetSize(const void* data, size_t size, int32_t* width, int32_t* height) {
    *width = *height = -1;
    switch (Image_Sniff(data, size)) {
        case ImageKind::Raw: {
            RawImageInfo info;
            if (!RAW_GetInfo(data, size, &info)) return false;
            *width = info.width;
            *height = info.height;
            return true;
        }
        case ImageKind::Png: return PNG_GetSize(data, size, width, height);
        case ImageKind::Gif: return GIF_GetSize(data, size, width, height);
        case ImageKind::Qoi:
        case ImageKind::QoiBz2: return QOI_GetSize(data, size, width, height);
        case ImageKind::Jpeg: return JPEG_GetSize(data, size, width, height);
        case ImageKind::Unknown: break;
    }
    return false;
}

DecodedImage Image_Decode(const void* data, size_t size, bool scale) {
    switch (Image_Sniff(data, size)) {
        case ImageKind::Raw: {
            RawImageInfo info;
            DecodedImage out;
            // On failure `out` still has its default size of -1 x -1, which Ok() reports as
            // failed.
            if (!RAW_GetInfo(data, size, &info) || info.bytesPerPixel != 4) {
                DebugConsole->Output("ReadRAW :: image size does not match its data\n");
                return out;
            }
            out.pixels.assign(info.pixels, info.pixels + static_cast<size_t>(info.width) * info.height * 4);
            out.width = info.width;
            out.height = info.height;
            return out;
        }
        case ImageKind::Png: return PNG_Decode(data, size, scale);
        case ImageKind::Gif: return GIF_Decode(data, size, true);
        case ImageKind::Qoi:
        case ImageKind::QoiBz2: return QOI_Decode(data, size);
        case ImageKind::Jpeg: return JPEG_Decode(data, size);
        case ImageKind::Unknown: break;
    }
    return DecodedImage();
}

// Working in place holds only when neither side grows: each result is then written at or before
// the source pixel it came from, and later results read further on.
void Image_HalveBox(int32_t dstWidth, int32_t dstHeight, uint8_t* dst, int32_t srcWidth, int32_t srcHeight,
                    const uint8_t* src) {
    if (dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
    // The step is a 16.16 fraction: 5 columns into 2 gives 163840 (2.5), so the results start at
    // columns 0 and 2 and column 4 is not read.
    const int64_t dx = (static_cast<int64_t>(srcWidth) << 16) / dstWidth;
    const int64_t dy = (static_cast<int64_t>(srcHeight) << 16) / dstHeight;
    for (int32_t j = 0; j < dstHeight; ++j) {
        const int32_t y = static_cast<int32_t>((j * dy) >> 16);
        // At the last row the neighbour is the row itself, so a source one pixel high is averaged
        // with itself rather than read past its end.
        const int32_t y1 = y + 1 < srcHeight ? y + 1 : y;
        for (int32_t i = 0; i < dstWidth; ++i) {
            const int32_t x = static_cast<int32_t>((i * dx) >> 16);
            const int32_t x1 = x + 1 < srcWidth ? x + 1 : x;
            const uint8_t* a = src + (static_cast<size_t>(y) * srcWidth + x) * 4;
            const uint8_t* b = src + (static_cast<size_t>(y) * srcWidth + x1) * 4;
            const uint8_t* c = src + (static_cast<size_t>(y1) * srcWidth + x) * 4;
            const uint8_t* d = src + (static_cast<size_t>(y1) * srcWidth + x1) * 4;
            uint8_t out[4];
            // Alpha is averaged like the colours, which are not weighted by it. The shift rounds
            // down: 255, 255, 255 and 254 give 254.
            for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k]) >> 2);
            std::memcpy(dst + (static_cast<size_t>(j) * dstWidth + i) * 4, out, 4);
        }
    }
}

void Image_BleedAlpha(uint8_t* pixels, int32_t width, int32_t height) {
    Image_BleedAlphaWithin(pixels, width, height, 0, 0, width - 1, height - 1);
}

// Finds each row's span of pixels with alpha, then visits the transparent pixels around those
// spans. If pixels with alpha lie outside the rectangle, transparent pixels next to them may be
// left unfilled.
void Image_BleedAlphaWithin(uint8_t* pixels, int32_t width, int32_t height, int32_t left, int32_t top, int32_t right,
                            int32_t bottom) {
    // Colours are taken only from pixels with some alpha, which this pass
    // never changes, so working in place gives the same result in any order.
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    // The rectangle is clipped to the image, so it may hang over the edges; one wholly outside
    // ends up reversed and returns.
    left = left > 0 ? left : 0;
    top = top > 0 ? top : 0;
    right = right < width - 1 ? right : width - 1;
    bottom = bottom < height - 1 ? bottom : height - 1;
    if (left > right || top > bottom) return;
    // Each row's span of such pixels inside the rectangle (first > last:
    // none). A transparent pixel takes colour only within one column of the
    // spans of its own row and the rows beside it, so only that stretch of
    // each row is visited: the cost follows the rectangle, not the image.
    struct Span {
        int32_t first, last;
    };
    std::vector<Span> spans(static_cast<size_t>(bottom - top + 1));
    for (int32_t y = top; y <= bottom; ++y) {
        const uint8_t* alpha = pixels + static_cast<size_t>(y) * width * 4 + 3;
        int32_t first = left;
        while (first <= right && alpha[static_cast<size_t>(first) * 4] == 0) ++first;
        int32_t last = right;
        while (last > first && alpha[static_cast<size_t>(last) * 4] == 0) --last;
        spans[static_cast<size_t>(y - top)] = first <= right ? Span{first, last} : Span{width, -1};
    }
    // The rows just above and below the rectangle can also take colour from it, so they are
    // included where they exist.
    const int32_t yFrom = top > 0 ? top - 1 : 0, yTo = bottom + 1 < height ? bottom + 1 : bottom;
    for (int32_t y = yFrom; y <= yTo; ++y) {
        const int32_t y0 = y > 0 ? y - 1 : 0, y1 = y + 1 < height ? y + 1 : y;
        // Starts reversed so that the first span replaces both ends. Spans 10 to 12 and 11 to 20
        // join to 10 to 20, then widen to 9 to 21.
        int32_t from = width, to = -1;
        for (int32_t ny = y0 > top ? y0 : top; ny <= y1 && ny <= bottom; ++ny) {
            const Span& span = spans[static_cast<size_t>(ny - top)];
            if (span.first > span.last) continue;
            from = span.first < from ? span.first : from;
            to = span.last > to ? span.last : to;
        }
        if (from > to) continue;
        from = from > 0 ? from - 1 : 0;
        to = to + 1 < width ? to + 1 : to;
        uint8_t* row = pixels + static_cast<size_t>(y) * width * 4;
        for (int32_t x = from; x <= to; ++x) {
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            // A filled pixel keeps its alpha of 0, so it never serves as a source and colour
            // spreads by one pixel only.
            if (p[3] != 0) continue;
            const int32_t x0 = x > 0 ? x - 1 : 0, x1 = x + 1 < width ? x + 1 : x;
            uint32_t sum[3] = {0, 0, 0}, count = 0;
            for (int32_t ny = y0; ny <= y1; ++ny) {
                const uint8_t* q = pixels + (static_cast<size_t>(ny) * width + x0) * 4;
                for (int32_t nx = x0; nx <= x1; ++nx, q += 4) {
                    if (q[3] == 0) continue;
                    sum[0] += q[0];
                    sum[1] += q[1];
                    sum[2] += q[2];
                    ++count;
                }
            }
            // The joined stretch can contain gaps: with alpha only at columns 0 and 50, column 25
            // is visited but has no source. Skipping it keeps its colour and avoids dividing by
            // zero.
            if (count == 0) continue;
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(sum[k] / count);
        }
    }
}

int32_t Image_GlobalScale() { return Graphics_State().imageScale.load(); }

void Image_SetGlobalScale(int32_t divisor) {
    // Zero and negative divisors become 1, which means no reduction.
    if (divisor < 1) divisor = 1;
    Graphics_State().imageScale.store(divisor);
}

void Image_ReduceByGlobalScale(std::vector<uint8_t>& pixels, int32_t* width, int32_t* height) {
    // Read once, so a change made by another thread does not affect an image already being
    // reduced.
    int32_t s = Image_GlobalScale();
    // A divisor of 8 on 300 x 5 gives 150 x 2, then 75 x 1, and stops there because the height can
    // no longer be halved.
    while (s >= 2 && *width >= 2 && *height >= 2) {
        const int32_t w = *width / 2, h = *height / 2;
        Image_HalveBox(w, h, pixels.data(), *width, *height, pixels.data());
        *width = w;
        *height = h;
        s /= 2;
    }
    // The buffer keeps its full length during the halvings, which read and write the same memory,
    // and is cut to the final size once.
    pixels.resize(static_cast<size_t>(*width) * *height * 4);
}
