// Decoding of stored images (RAW, PNG, GIF, JPEG and the engine's own "fioq"
// and bzip2-packed "2zoq") into 32-bit RGBA pixels, rows top to bottom,
// bytes red, green, blue, alpha. Every decoder checks the sizes an image
// declares against its data and against IMAGE_MAX_DIMENSION before it
// allocates anything; a damaged image gives a failed result, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class ImageKind { Unknown, Raw, Png, Gif, Qoi, QoiBz2, Jpeg };

// Largest edge of an image the engine decodes or uploads.
constexpr int32_t IMAGE_MAX_DIMENSION = 16384;
// Largest pixel count of one decoded image (256 MB of RGBA).
constexpr uint64_t IMAGE_MAX_PIXELS = 64ull * 1024 * 1024;

// The kind by the first bytes (a little-endian word).
ImageKind Image_Sniff(const void* data, size_t size);

// Decoded pixels: width x height RGBA words; empty with width = height = -1
// on failure.
struct DecodedImage {
    std::vector<uint8_t> pixels;
    int32_t width = -1;
    int32_t height = -1;
    bool Ok() const { return width > 0 && height > 0; }
};

// True when the sizes are positive and within the limits.
bool Image_SizeAllowed(int64_t width, int64_t height);

// RAW: 16-byte header ("RAW ", width, height, kind), then the pixels: 16-bit
// (kind 1, rgba4unorm) or 32-bit. False unless the header is complete, the
// sizes allowed and the data holds every pixel.
struct RawImageInfo {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t kind = 0;
    uint32_t bytesPerPixel = 4;
    const uint8_t* pixels = nullptr;
};
bool RAW_GetInfo(const void* data, size_t size, RawImageInfo* out);

// Header-only size queries; false (and -1 x -1) on failure.
bool PNG_GetSize(const void* data, size_t size, int32_t* width, int32_t* height);
bool QOI_GetSize(const void* data, size_t size, int32_t* width, int32_t* height);
bool GIF_GetSize(const void* data, size_t size, int32_t* width, int32_t* height);
bool JPEG_GetSize(const void* data, size_t size, int32_t* width, int32_t* height);
// The size query of the image's kind (RAW included).
bool Image_GetSize(const void* data, size_t size, int32_t* width, int32_t* height);

// Decoders. `scale`: reduce a PNG by texture_global_scale after decoding.
DecodedImage PNG_Decode(const void* data, size_t size, bool scale);
DecodedImage QOI_Decode(const void* data, size_t size);
DecodedImage GIF_Decode(const void* data, size_t size, bool bleed);
DecodedImage JPEG_Decode(const void* data, size_t size);
// The decoder of the image's kind (RAW copies its 32-bit pixels; 16-bit RAW
// images are not decoded and fail here).
DecodedImage Image_Decode(const void* data, size_t size, bool scale);

// Box-filter halving (16.16 stepping, 2 x 2 average); may work in place.
void Image_HalveBox(int32_t dstWidth, int32_t dstHeight, uint8_t* dst, int32_t srcWidth, int32_t srcHeight,
                    const uint8_t* src);
// Alpha bleed of fully transparent pixels from their 3 x 3 neighbours.
void Image_BleedAlpha(uint8_t* pixels, int32_t width, int32_t height);
// The same when every pixel with alpha lies in the rectangle [left, right] x
// [top, bottom] (inclusive): costs the rectangle's area, not the image's.
void Image_BleedAlphaWithin(uint8_t* pixels, int32_t width, int32_t height, int32_t left, int32_t top, int32_t right,
                            int32_t bottom);

// texture_global_scale: a positive power of two, 1 at start.
int32_t Image_GlobalScale();
void Image_SetGlobalScale(int32_t divisor);
// Halves in place while the divisor allows and both sides are at least 2.
void Image_ReduceByGlobalScale(std::vector<uint8_t>& pixels, int32_t* width, int32_t* height);
