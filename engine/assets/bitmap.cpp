// TBitmap, BitmapLoader and CBitmap32 (see bitmap.h).
#include "engine/assets/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

namespace {

// memcpy puts no alignment demand on p. The bytes are taken in the host's order, the same order
// WriteU32 uses, so a header written here reads back unchanged.
uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void WriteU32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
void WriteU16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

// Formats 4 and 5 both take two bytes per pixel in StrideOf, yet they keep separate depths so that
// FormatOfBits can tell them apart when TBitmap::CopyFrom rebuilds the format from a header.
int32_t BitsOfFormat(int32_t format) {
    switch (format) {
    case 1: return 1;
    case 2: return 4;
    case 3: return 8;
    case 4: return 15;
    case 5: return 16;
    case 6: return 24;
    default: return 32;
    }
}

int32_t FormatOfBits(int32_t bits) {
    switch (bits) {
    case 1: return 1;
    case 4: return 2;
    case 8: return 3;
    case 15: return 4;
    case 16: return 5;
    case 24: return 6;
    default: return 7;
    }
}

// Writes the header of a block whose pixels start at kBitmapHeaderSize.
void WriteHeader(uint8_t* block, int32_t width, int32_t height, int32_t bits) {
    // BitmapLoader passes memory fresh from malloc, so clearing comes first: it gives a value to
    // the header bytes that no line below writes.
    std::memset(block, 0, kBitmapHeaderSize);
    // TBitmap::Attach reads bytes 8, 16 and 20 back, and TBitmap::CopyFrom reads 16, 20 and 26.
    // Moving a field means changing those readers too.
    WriteU32(block + 8, kBitmapHeaderSize);
    WriteU32(block + 12, 40);
    WriteU32(block + 16, static_cast<uint32_t>(width));
    WriteU32(block + 20, static_cast<uint32_t>(height));
    WriteU16(block + 24, 1);
    WriteU16(block + 26, static_cast<uint16_t>(bits));
}

// The default limit leaves room for the header, so header plus pixels still fits an int32_t size.
// At four bytes per pixel, 23170 x 23170 needs 2147395600 bytes and passes, while 23171 x 23171
// does not. A zero width or height passes.
bool SizeFits(int64_t width, int64_t height, int64_t bytesPerPixel, int64_t limit = INT32_MAX - kBitmapHeaderSize) {
    return width >= 0 && height >= 0 && width * height * bytesPerPixel <= limit;
}

}  // namespace

// --- TBitmap ---------------------------------------------------------------------------

TBitmap::~TBitmap() { std::free(m_data); }

// Rows are packed without padding: format 6 at width 5 gives 15 bytes, not 16.
int32_t TBitmap::StrideOf(int32_t format, int32_t width) {
    switch (format) {
    case 1: return width / 8;
    case 2: return width / 2;
    case 3: return width;
    case 4:
    case 5: return 2 * width;
    case 6: return 3 * width;
    default: return 4 * width;
    }
}

// The setters end here, so the stride is right whatever order they are called in. Pixels already
// allocated are not touched, so set the shape before the first Lock or after FreePixels. The count
// starts at -1 and rises even when a value is set again unchanged.
void TBitmap::Recompute() {
    m_stride = StrideOf(m_format, m_width);
    ++m_changeCount;
}

void TBitmap::SetWidth(int32_t width) {
    m_width = std::max(0, width);
    Recompute();
}
void TBitmap::SetHeight(int32_t height) {
    m_height = std::max(0, height);
    Recompute();
}
void TBitmap::SetFormat(int32_t format) {
    m_format = format;
    Recompute();
}

// The block is allocated on the first call and reused afterwards. On failure null is returned
// before stride or rowPointer is written. A row outside the bitmap gives a null row pointer,
// though the first row is still returned.
uint8_t* TBitmap::Lock(int32_t row, uint8_t** rowPointer, int32_t* stride) {
    if (m_data == nullptr) {
        if (!SizeFits(m_stride, m_height, 1)) return nullptr;
        const size_t size = kBitmapHeaderSize + size_t(m_stride) * size_t(m_height);
        m_data = static_cast<uint8_t*>(std::calloc(size, 1));
        if (m_data == nullptr) return nullptr;
        m_dataSize = static_cast<int32_t>(size);
        WriteHeader(m_data, m_width, m_height, BitsOfFormat(m_format));
        m_pixels = m_data + kBitmapHeaderSize;
    }
    if (stride) *stride = m_stride;
    if (rowPointer) {
        *rowPointer = (row >= 0 && row < m_height) ? m_pixels + size_t(row) * size_t(m_stride) : nullptr;
    }
    return m_pixels;
}

// The dimensions, format and stride survive, so the next Lock allocates a zeroed block of the same
// shape.
void TBitmap::FreePixels() {
    std::free(m_data);
    m_data = nullptr;
    m_pixels = nullptr;
    m_dataSize = 0;
    ++m_changeCount;
}

void TBitmap::CopyFrom(const IBitmap* other) {
    std::free(m_data);
    m_data = nullptr;
    m_pixels = nullptr;
    m_dataSize = 0;
    if (other == nullptr) return;
    m_width = other->GetWidth();
    m_height = other->GetHeight();
    const TBitmap* source = dynamic_cast<const TBitmap*>(other);
    // With no pixels to copy, just the dimensions are taken over; the format stays this bitmap's
    // own and the stride is worked out from it.
    if (source == nullptr || source->m_data == nullptr) {
        m_stride = StrideOf(m_format, m_width);
        return;
    }
    // The copy follows the stored pixel offset of the header (headers made
    // here put the pixels right after it).
    m_data = static_cast<uint8_t*>(std::malloc(size_t(source->m_dataSize)));
    if (m_data == nullptr) return;
    std::memcpy(m_data, source->m_data, size_t(source->m_dataSize));
    m_dataSize = source->m_dataSize;
    // The offset is carried over as a distance, since an attached block may have its pixels
    // further in than kBitmapHeaderSize.
    m_pixels = m_data + (source->m_pixels - source->m_data);
    // The setters do not rewrite a header, so the shape is read from the copied header, which
    // describes the block itself, rather than from the source's fields.
    m_width = static_cast<int32_t>(ReadU32(m_data + 16));
    m_height = static_cast<int32_t>(ReadU32(m_data + 20));
    uint16_t bits;
    std::memcpy(&bits, m_data + 26, 2);
    m_format = FormatOfBits(bits);
    m_stride = StrideOf(m_format, m_width);
}

// Takes ownership either way, so the caller must not free block afterwards, and it must come from
// malloc because free releases it. The old pixels are gone even when the result is false; the old
// dimensions and format then remain.
bool TBitmap::Attach(uint8_t* block, int32_t size) {
    std::free(m_data);
    m_data = nullptr;
    m_pixels = nullptr;
    m_dataSize = 0;
    if (block == nullptr || size < kBitmapHeaderSize) {
        std::free(block);
        return false;
    }
    const uint32_t offset = ReadU32(block + 8);
    const int32_t width = static_cast<int32_t>(ReadU32(block + 16));
    const int32_t height = static_cast<int32_t>(ReadU32(block + 20));
    // The offset is compared with size before being subtracted from it, so the space left cannot
    // be negative. A 4 x 4 image at offset 52 needs 64 bytes: a size of 116 is accepted, 115 is
    // refused.
    if (offset < kBitmapHeaderSize || offset > uint32_t(size) || !SizeFits(width, height, 4) ||
        int64_t(width) * height * 4 > int64_t(size) - offset) {
        std::free(block);
        return false;
    }
    m_data = block;
    m_dataSize = size;
    m_pixels = block + offset;
    m_width = width;
    m_height = height;
    m_format = 7;
    m_stride = 4 * width;
    return true;
}

// --- BitmapLoader -----------------------------------------------------------------------

BitmapLoader::BitmapLoader(const uint8_t* pixels, int32_t width, int32_t height) {
    // Both early returns leave m_block null and m_frameCount 0, so CreateBitmap then gives null
    // for every frame.
    if (pixels == nullptr || !SizeFits(width, height, 4)) return;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    m_block = static_cast<uint8_t*>(std::malloc(kBitmapHeaderSize + bytes));
    if (m_block == nullptr) return;
    WriteHeader(m_block, width, height, 32);
    if (bytes) std::memcpy(m_block + kBitmapHeaderSize, pixels, bytes);
    m_size = static_cast<int32_t>(kBitmapHeaderSize + bytes);
    m_frameCount = 1;
}

BitmapLoader::~BitmapLoader() { std::free(m_block); }

// Each call hands out a bitmap with its own copy of the block, so the caller owns the result and
// it may outlive the loader.
TBitmap* BitmapLoader::CreateBitmap(int32_t frame) const {
    if (frame < 0 || frame >= m_frameCount || m_block == nullptr) return nullptr;
    auto* copy = static_cast<uint8_t*>(std::malloc(size_t(m_size)));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, m_block, size_t(m_size));
    auto* bitmap = new TBitmap();
    // Attach has already freed copy when it returns false; freeing it here as well would be a
    // double free.
    if (!bitmap->Attach(copy, m_size)) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

// --- CBitmap32 ------------------------------------------------------------------------

void CBitmap32::Invalidate() {
    delete[] m_pixels;
    m_pixels = nullptr;
    m_valid = false;
    m_width = m_height = 0;
    m_byteSize = 0;
}

void CBitmap32::Allocate(int32_t width, int32_t height) {
    delete[] m_pixels;
    m_pixels = nullptr;
    // The old pixels are already released, so a refused size must also clear the old dimensions. A
    // width or height of 0 is accepted and gives a valid bitmap with m_byteSize 0.
    if (!SizeFits(width, height, 4)) {
        Invalidate();
        return;
    }
    m_width = width;
    m_height = height;
    m_byteSize = width * height * 4;
    m_pixels = new uint32_t[size_t(width) * size_t(height)]();
    m_valid = true;
}

CBitmap32::CBitmap32(int32_t width, int32_t height, uint32_t colour) {
    Allocate(std::max(1, width), std::max(1, height));
    if (!m_valid) return;
    // The lowest and third bytes of colour trade places and alpha becomes 255: 0x00112233 is
    // stored as 0xFF332211.
    const uint32_t pixel = 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
    std::fill(m_pixels, m_pixels + size_t(m_width) * size_t(m_height), pixel);
}

CBitmap32::CBitmap32(const IBitmap* source, bool removeBackground, bool smooth) {
    if (source == nullptr) return;
    const TBitmap* platform = dynamic_cast<const TBitmap*>(source);
    if (platform != nullptr && (platform->GetFormat() == 6 || platform->GetFormat() == 7)) {
        FromTBitmap(platform, removeBackground, smooth, false);
        return;
    }
    TBitmap copy;
    // A source that is not a TBitmap yields just its dimensions here. The copy then keeps its
    // initial format 7 and passes the test below, but it has no pixels, so FromTBitmap returns
    // early and this bitmap stays invalid.
    copy.CopyFrom(source);
    if (copy.GetFormat() == 6 || copy.GetFormat() == 7) FromTBitmap(&copy, removeBackground, smooth, false);
}

CBitmap32::CBitmap32(const TBitmap* source, bool removeBackground, bool smooth, bool keepAlpha) {
    if (source == nullptr) return;
    if (!keepAlpha) {
        if (source->GetFormat() == 6 || source->GetFormat() == 7) FromTBitmap(source, removeBackground, smooth, false);
        return;
    }
    // Format 6 has no fourth byte to take alpha from, so it is refused here.
    if (source->GetFormat() == 7) FromTBitmap(source, removeBackground, smooth, true);
}

void CBitmap32::FromTBitmap(const TBitmap* source, bool removeBackground, bool smooth, bool keepAlpha) {
    const uint8_t* pixels = source->Pixels();
    const int32_t width = source->GetWidth(), height = source->GetHeight();
    const int32_t bytesPerPixel = source->GetFormat() == 6 ? 3 : 4;
    if (pixels == nullptr || !SizeFits(width, height, 4)) return;
    // The rows must lie inside the block the bitmap holds.
    const int64_t end = (pixels - source->Data()) + int64_t(source->Stride()) * height;
    // Setters called after Lock can leave a shape that no longer matches the block, and this test
    // keeps the loops from reading past its end. A 4 x 4 format 7 block holds 116 bytes; after
    // SetHeight(8), end is 52 + 128 = 180 and the conversion is refused.
    if (source->Stride() < width * bytesPerPixel || end > source->DataSize()) return;
    Allocate(width, height);
    if (!m_valid) return;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = pixels + size_t(y) * size_t(source->Stride());
        uint32_t* out = m_pixels + size_t(y) * size_t(width);
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = row + size_t(x) * size_t(bytesPerPixel);
            const uint32_t alpha = keepAlpha ? p[3] : 0xFFu;
            out[x] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | alpha << 24;
        }
    }
    // The order matters: the other two steps act on pixels with alpha 0, which RemoveBackground
    // creates. Without removeBackground, smooth has no effect.
    if (removeBackground) {
        RemoveBackground();
        ColourFromNeighbours();
        if (smooth) Smooth();
    }
}

CBitmap32::CBitmap32(const CBitmap32& other) { CopyFrom(other); }

CBitmap32::CBitmap32(const CBitmap32& source, int32_t x, int32_t y, int32_t width, int32_t height) {
    // The sums are made in 64 bits because x + width could overflow int32_t. Touching the edge is
    // allowed: x 6 with width 4 fits a source 10 wide.
    if (!source.m_valid || x < 0 || y < 0 || width < 0 || height < 0 || int64_t(x) + width > source.m_width ||
        int64_t(y) + height > source.m_height) {
        return;
    }
    Allocate(width, height);
    if (!m_valid) return;
    for (int32_t row = 0; row < height; ++row) {
        std::memcpy(m_pixels + size_t(row) * size_t(width),
                    source.m_pixels + size_t(y + row) * size_t(source.m_width) + size_t(x), size_t(width) * 4);
    }
}

CBitmap32* CBitmap32::FromPixels(const uint8_t* rgba, int32_t width, int32_t height) {
    // There is no default constructor, so a 1 x 1 bitmap is made and emptied at once. Null or
    // oversized input still returns an object, which the caller owns; IsValid tells whether it has
    // pixels.
    auto* bitmap = new CBitmap32(1, 1, 0);
    bitmap->Invalidate();
    if (rgba == nullptr) return bitmap;
    bitmap->Allocate(width, height);
    if (bitmap->m_valid && bitmap->m_byteSize > 0) std::memcpy(bitmap->m_pixels, rgba, size_t(bitmap->m_byteSize));
    return bitmap;
}

CBitmap32::~CBitmap32() { delete[] m_pixels; }

void CBitmap32::CopyFrom(const CBitmap32& other) {
    // Allocate frees m_pixels before the copy, so copying a bitmap onto itself would destroy its
    // own source.
    if (&other == this) return;
    if (!other.m_valid) {
        Invalidate();
        return;
    }
    Allocate(other.m_width, other.m_height);
    if (m_valid && m_byteSize > 0) std::memcpy(m_pixels, other.m_pixels, size_t(m_byteSize));
}

const uint32_t* CBitmap32::GetPixels(int32_t* byteSize) const {
    if (byteSize) *byteSize = m_byteSize;
    return m_pixels;
}

BitmapBounds CBitmap32::GetOpaqueBounds() const {
    BitmapBounds box;
    if (!m_valid || m_width <= 0 || m_height <= 0) return box;
    // The box starts inside out, so the first pixel found sets its edges. They are inclusive
    // indices: a lone visible pixel at (2, 1) gives 2, 1, 2, 1, and the width in pixels is right -
    // left + 1.
    box.left = float(m_width - 1);
    box.top = float(m_height - 1);
    for (int32_t y = 0; y < m_height; ++y) {
        for (int32_t x = 0; x < m_width; ++x) {
            if ((Pixel(x, y) >> 24) == 0) continue;
            box.left = std::min(box.left, float(x));
            box.top = std::min(box.top, float(y));
            box.right = std::max(box.right, float(x));
            box.bottom = std::max(box.bottom, float(y));
        }
    }
    return box;
}

TBitmap* CBitmap32::ToTBitmap() const {
    if (!m_valid) return nullptr;
    auto* bitmap = new TBitmap();
    bitmap->SetFormat(7);
    bitmap->SetWidth(m_width);
    bitmap->SetHeight(m_height);
    // Lock allocates from the shape set above. Format 7 rows are packed just like m_pixels, so one
    // memcpy moves the whole image.
    uint8_t* pixels = bitmap->Lock(0, nullptr, nullptr);
    if (pixels == nullptr) {
        delete bitmap;
        return nullptr;
    }
    if (m_byteSize > 0) std::memcpy(pixels, m_pixels, size_t(m_byteSize));
    return bitmap;
}

void CBitmap32::AlphaFromBitmap(const CBitmap32& other) {
    if (!m_valid || !other.m_valid) return;
    const int32_t width = std::min(m_width, other.m_width);
    const int32_t height = std::min(m_height, other.m_height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t source = other.Pixel(x, y);
            // The plain average of the three colour bytes acts as a ceiling on alpha. Bytes 0, 128
            // and 255 average to 127, so alpha 255 drops to 127 while alpha 50 stays.
            const uint32_t grey = ((source & 0xFF) + (source >> 8 & 0xFF) + (source >> 16 & 0xFF)) / 3;
            uint32_t& pixel = m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
            const uint32_t alpha = std::min(pixel >> 24, grey);
            pixel = (pixel & 0x00FFFFFFu) | alpha << 24;
        }
    }
}

void CBitmap32::Resize(int32_t newWidth, int32_t newHeight) {
    if (!m_valid || newWidth < 1 || newHeight < 1 || (newWidth == m_width && newHeight == m_height)) return;
    if (!SizeFits(newWidth, newHeight, 4)) return;
    auto* pixels = new uint32_t[size_t(newWidth) * size_t(newHeight)];
    for (int32_t j = 0; j < newHeight; ++j) {
        // Takes the nearest sample by rounding down: 4 rows to 2 picks rows 0 and 2, and 2 rows to
        // 4 picks 0, 0, 1, 1.
        const int32_t row = int32_t(int64_t(j) * m_height / newHeight);
        for (int32_t i = 0; i < newWidth; ++i) {
            const int32_t column = int32_t(int64_t(i) * m_width / newWidth);
            pixels[size_t(j) * size_t(newWidth) + size_t(i)] = Pixel(column, row);
        }
    }
    // The old pixels and width are needed by Pixel until the loops finish, so they are replaced
    // last.
    delete[] m_pixels;
    m_pixels = pixels;
    m_width = newWidth;
    m_height = newHeight;
    m_byteSize = newWidth * newHeight * 4;
}

void CBitmap32::RemoveBackground() {
    if (!m_valid || m_width <= 0 || m_height <= 0) return;
    // The leftmost pixel of the last row gives the background colour. Matches are cleared wherever
    // they lie, including areas enclosed by the image.
    const uint32_t key = Pixel(0, m_height - 1) & 0x00FFFFFFu;
    const size_t count = size_t(m_width) * size_t(m_height);
    for (size_t i = 0; i < count; ++i) {
        if ((m_pixels[i] & 0x00FFFFFFu) == key) m_pixels[i] &= 0x00FFFFFFu;
    }
}

void CBitmap32::ColourFromNeighbours() {
    if (!m_valid) return;
    static const int32_t kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int32_t y = 0; y < m_height; ++y) {
        for (int32_t x = 0; x < m_width; ++x) {
            uint32_t& pixel = m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
            if ((pixel >> 24) != 0) continue;
            for (const auto& step : kSteps) {
                const int32_t nx = x + step[0], ny = y + step[1];
                if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height) continue;
                const uint32_t neighbour = Pixel(nx, ny);
                if ((neighbour >> 24) == 0) continue;
                // Alpha stays 0, so a pixel coloured here never becomes a source for the next one
                // and colour spreads exactly one pixel outward. The first visible neighbour wins,
                // in the order of kSteps.
                pixel = neighbour & 0x00FFFFFFu;
                break;
            }
        }
    }
}

// Each fully transparent pixel takes 32 from the alpha of its neighbours in the surrounding 3 x 3
// square. An opaque pixel on a straight edge touches three of them and ends at 255 - 96 = 159.
void CBitmap32::Smooth() {
    if (!m_valid) return;
    for (int32_t y = 0; y < m_height; ++y) {
        for (int32_t x = 0; x < m_width; ++x) {
            if ((Pixel(x, y) >> 24) != 0) continue;
            for (int32_t ny = std::max(0, y - 1); ny <= std::min(m_height - 1, y + 1); ++ny) {
                for (int32_t nx = std::max(0, x - 1); nx <= std::min(m_width - 1, x + 1); ++nx) {
                    uint32_t& neighbour = m_pixels[size_t(ny) * size_t(m_width) + size_t(nx)];
                    const uint32_t alpha = neighbour >> 24;
                    // The test keeps alpha from wrapping below 0; from 255 it stops at 31. As the
                    // pass works in place, an alpha that is a multiple of 32 can reach 0 and then
                    // counts as transparent if the scan meets it later.
                    if (alpha >= 32) neighbour = (neighbour & 0x00FFFFFFu) | (alpha - 32) << 24;
                }
            }
        }
    }
}
