// CPU bitmaps: TBitmap blocks, the bitmap loader, and CBitmap32's
// conversions, background removal, smoothing, cropping and resizing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/assets/bitmap.h"

namespace {

// A format-7 TBitmap from RGBA pixels (0xAABBGGRR words), row by row.
std::unique_ptr<TBitmap> Rgba(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    // The format and size are set before Lock, because the block it returns must already have room
    // for width * height * 4 bytes.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetFormat(7);
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    uint8_t* data = bitmap->Lock(0, nullptr, nullptr);
    // One memcpy covers the whole image since rows carry no padding. The vector must hold width *
    // height words: more would write past the block, and fewer would leave the last pixels unset.
    std::memcpy(data, pixels.data(), pixels.size() * 4);
    return bitmap;
}

// Copies the pixels out so that a whole image can be compared in one EXPECT_EQ. The bitmap must be
// valid, as the pointer is used without a check.
std::vector<uint32_t> PixelsOf(const CBitmap32& bitmap) {
    const uint32_t* p = bitmap.GetPixels();
    return std::vector<uint32_t>(p, p + size_t(bitmap.GetWidth()) * size_t(bitmap.GetHeight()));
}

TEST(Bitmap32, FillConstructorClampsSizeAndSwapsColourBytes) {
    // Both the zero width and the negative height are raised to 1, so the bitmap stays valid. The
    // colour 0x112233 has its outer bytes swapped to 0x332211 and gets alpha 0xFF.
    const CBitmap32 tiny(0, -5, 0x112233);
    EXPECT_TRUE(tiny.IsValid());
    EXPECT_EQ(tiny.GetWidth(), 1);
    EXPECT_EQ(tiny.GetHeight(), 1);
    EXPECT_EQ(tiny.Pixel(0, 0), 0xFF332211u);
    const CBitmap32 wide(3, 2, 0x0000FF);
    int32_t bytes = 0;
    wide.GetPixels(&bytes);
    // 3 * 2 pixels of 4 bytes make 24.
    EXPECT_EQ(bytes, 24);
    // Reading the far corner shows that the fill reaches the last pixel of the last row.
    EXPECT_EQ(wide.Pixel(2, 1), 0xFFFF0000u);
}

TEST(Bitmap32, ConversionDropsAlphaThenRemovesTheBottomLeftColour) {
    // Top-left is red, bottom-left green: green is the key.
    const auto source = Rgba(2, 2, {0x800000FF, 0x10FFFFFF, 0x0000FF00, 0x00FF0000});
    // The flags after the source are background removal, smoothing and, as an optional fourth,
    // keep alpha. With all of them off, the source alphas 0x80, 0x10 and 0x00 all become 0xFF.
    const CBitmap32 opaque(source.get(), false, false);
    EXPECT_EQ(PixelsOf(opaque), (std::vector<uint32_t>{0xFF0000FF, 0xFFFFFFFF, 0xFF00FF00, 0xFFFF0000}))
        << "a 32-bit source becomes fully opaque";
    // The key comes from index 2, which is column 0 of the bottom row. No other pixel is green, so
    // one entry changes: it takes blue from 0xFFFF0000 and alpha 0, giving 0x00FF0000.
    const CBitmap32 keyed(source.get(), true, false);
    // The keyed pixel takes its right neighbour's colour and stays transparent.
    EXPECT_EQ(PixelsOf(keyed), (std::vector<uint32_t>{0xFF0000FF, 0xFFFFFFFF, 0x00FF0000, 0xFFFF0000}));
    const CBitmap32 kept(source.get(), false, false, true);
    EXPECT_EQ(kept.Pixel(0, 0), 0x800000FFu) << "keep alpha copies the rows whole";
}

TEST(Bitmap32, SmoothingTakes32FromEachNeighbourOfATransparentPixel) {
    // 3 x 3 of white with a black bottom-left corner (the key).
    std::vector<uint32_t> pixels(9, 0xFFFFFFFF);
    // Index 6 is row 2, column 0 of a 3 x 3 image (2 * 3 + 0).
    pixels[6] = 0xFF000000;
    const auto source = Rgba(3, 3, pixels);
    const CBitmap32 smooth(source.get(), true, true);
    EXPECT_EQ(smooth.Pixel(0, 2) >> 24, 0u);
    // The centre touches the keyed corner diagonally and (1, 2) touches it from the side. Each has
    // one transparent neighbour and drops to 223, so diagonals count as much as sides.
    EXPECT_EQ(smooth.Pixel(1, 1) >> 24, 255u - 32u);
    EXPECT_EQ(smooth.Pixel(1, 2) >> 24, 255u - 32u);
    // Two columns and two rows away from the corner, this pixel has no transparent neighbour and
    // keeps its full alpha.
    EXPECT_EQ(smooth.Pixel(2, 0) >> 24, 255u);
}

TEST(Bitmap32, FormatsOtherThan24And32GiveAnInvalidBitmap) {
    TBitmap paletted;
    paletted.SetFormat(3);
    paletted.SetWidth(4);
    paletted.SetHeight(2);
    // The paletted bitmap is given its block first, so the refusal below is about the format and
    // not about absent pixels.
    paletted.Lock(0, nullptr, nullptr);
    EXPECT_FALSE(CBitmap32(&paletted, false, false).IsValid());
    auto rgba = Rgba(1, 1, {0xFFFFFFFF});
    rgba->SetFormat(6);
    EXPECT_FALSE(CBitmap32(rgba.get(), false, false, true).IsValid()) << "keep alpha takes format 7 only";
    // The cast gives the null pointer a type, which selects the constructor that takes an IBitmap.
    EXPECT_FALSE(CBitmap32(static_cast<const IBitmap*>(nullptr), false, false).IsValid());
}

TEST(Bitmap32, SubRectangleMustFitInside) {
    const CBitmap32 source(4, 3, 0xFFFFFF);
    struct Case {
        int32_t x, y, w, h;
        bool valid;
    };
    // A rectangle may end exactly on the edge: 1 + 3 = 4 columns and 1 + 2 = 3 rows fit. One more
    // does not, as in 1 + 4 = 5 columns or 1 + 3 = 4 rows. Unlike the fill constructor, nothing is
    // clamped: a negative x fails, and an empty rectangle at the origin is valid.
    const Case cases[] = {{0, 0, 4, 3, true}, {1, 1, 3, 2, true}, {1, 1, 4, 2, false},
                          {0, 1, 4, 3, false}, {-1, 0, 2, 2, false}, {0, 0, 0, 0, true}};
    for (const Case& c : cases) {
        const CBitmap32 part(source, c.x, c.y, c.w, c.h);
        EXPECT_EQ(part.IsValid(), c.valid) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    const CBitmap32 invalid(CBitmap32(source, 0, 0, 9, 9));
    EXPECT_FALSE(invalid.IsValid()) << "a copy of an invalid bitmap is invalid";
}

TEST(Bitmap32, OpaqueBounds) {
    const auto clear = Rgba(3, 2, std::vector<uint32_t>(6, 0x00FFFFFF));
    // With no opaque pixel the bounds come back inverted: left and top are the last column and row
    // (2, 1), right and bottom are 0. Keep alpha is needed here, since the plain conversion would
    // make the pixels opaque.
    const BitmapBounds none = CBitmap32(clear.get(), false, false, true).GetOpaqueBounds();
    EXPECT_FLOAT_EQ(none.left, 2);
    EXPECT_FLOAT_EQ(none.top, 1);
    EXPECT_FLOAT_EQ(none.right, 0);
    EXPECT_FLOAT_EQ(none.bottom, 0);
    // Index 4 is column 1 of row 1. An alpha of 1 already counts as opaque, and the bounds are
    // inclusive, so a single pixel has left equal to right.
    const auto dot = Rgba(3, 2, {0, 0, 0, 0, 0x01000000, 0});
    const BitmapBounds one = CBitmap32(dot.get(), false, false, true).GetOpaqueBounds();
    EXPECT_FLOAT_EQ(one.left, 1);
    EXPECT_FLOAT_EQ(one.top, 1);
    EXPECT_FLOAT_EQ(one.right, 1);
    EXPECT_FLOAT_EQ(one.bottom, 1);
}

TEST(Bitmap32, ResizeAndAlphaFromBitmap) {
    const auto source = Rgba(2, 1, {0xFF0000FF, 0xFF00FF00});
    CBitmap32 bitmap(source.get(), false, false, true);
    // Doubling both sides repeats each source pixel in a 2 x 2 block; no blended colours appear
    // between red and green.
    bitmap.Resize(4, 2);
    EXPECT_EQ(PixelsOf(bitmap), (std::vector<uint32_t>{0xFF0000FF, 0xFF0000FF, 0xFF00FF00, 0xFF00FF00, 0xFF0000FF,
                                                       0xFF0000FF, 0xFF00FF00, 0xFF00FF00}));
    bitmap.Resize(0, 3);
    EXPECT_EQ(bitmap.GetWidth(), 4) << "a size below 1 is ignored";
    // Grey level (r + g + b) / 3 of the other bitmap limits the alpha.
    const auto grey = Rgba(1, 1, {0xFF303030});
    // (0x30 + 0x30 + 0x30) / 3 is 0x30, which lowers the alpha of 0xFF to 0x30 and leaves the
    // colour alone. The other bitmap is 1 x 1, so it overlaps just the first pixel.
    bitmap.AlphaFromBitmap(CBitmap32(grey.get(), false, false, true));
    EXPECT_EQ(bitmap.Pixel(0, 0), 0x300000FFu);
    EXPECT_EQ(bitmap.Pixel(1, 0), 0xFF0000FFu) << "outside the overlap nothing changes";
}

TEST(TBitmapBlock, LockCopyAttachAndLoader) {
    TBitmap bitmap;
    EXPECT_EQ(bitmap.ChangeCount(), -1);
    bitmap.SetWidth(3);
    bitmap.SetHeight(2);
    // No format was set: a new bitmap already has 4 bytes per pixel, hence 3 * 4. The copy below
    // confirms format 7.
    EXPECT_EQ(bitmap.Stride(), 12);
    uint8_t* row = nullptr;
    int32_t stride = 0;
    uint8_t* first = bitmap.Lock(1, &row, &stride);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(row, first + 12);
    EXPECT_EQ(bitmap.DataSize(), kBitmapHeaderSize + 24);
    // Writes byte 12 of the pixel data through the row pointer, which the copy must then show at
    // the same offset.
    row[0] = 7;
    TBitmap copy;
    copy.CopyFrom(&bitmap);
    EXPECT_EQ(copy.GetWidth(), 3);
    EXPECT_EQ(copy.GetFormat(), 7);
    EXPECT_EQ(copy.Pixels()[12], 7);

    // A header claiming more pixels than the block holds is refused.
    auto* block = static_cast<uint8_t*>(std::malloc(kBitmapHeaderSize + 4));
    // The copied header describes 3 x 2 pixels, 24 bytes, while the block has 4 bytes after its
    // header.
    std::memcpy(block, bitmap.Data(), kBitmapHeaderSize);
    TBitmap attached;
    EXPECT_FALSE(attached.Attach(block, kBitmapHeaderSize + 4));
    EXPECT_EQ(attached.Pixels(), nullptr);

    const uint32_t pixels[2] = {0x11223344, 0x55667788};
    BitmapLoader loader(reinterpret_cast<const uint8_t*>(pixels), 2, 1);
    EXPECT_FALSE(loader.IsMultiFrame());
    EXPECT_EQ(loader.FrameCount(), 1);
    // Raw pixels make a single frame, so index 0 is the last one and index 1 gives null.
    EXPECT_EQ(loader.CreateBitmap(1), nullptr);
    // The caller owns the bitmap that CreateBitmap returns, as with ToTBitmap below.
    std::unique_ptr<TBitmap> frame(loader.CreateBitmap(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWidth(), 2);
    EXPECT_EQ(std::memcmp(frame->Pixels(), pixels, 8), 0);
    // Keep alpha makes the round trip exact; without it the alphas 0x11 and 0x55 would become 0xFF
    // and the comparison would fail.
    std::unique_ptr<TBitmap> back(CBitmap32(frame.get(), false, false, true).ToTBitmap());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::memcmp(back->Pixels(), pixels, 8), 0);
}

}  // namespace
