// Image decoding: every format back to its pixels, the "fioq" stream rules,
// and a table of damaged images that must fail with a message, never crash.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/console.h"
#include "engine/graphics/image_decode.h"
#include "tests/support/image_fixtures.h"
#include "tools/datafile/texture_images.h"

using namespace image_fixtures;

namespace {

// A 5 x 3 image with runs, repeats, transparency and large jumps.
std::vector<uint8_t> Sample() {
    // Row 0 is one colour throughout. Row 1 starts with two fully transparent pixels and then
    // jumps, with x = 2 giving (120, 255, 2, 128). Row 2 changes by small steps in red, green and
    // alpha, from (0, 200, 7, 250) to (12, 196, 7, 246).
    return Pixels(5, 3, [](int x, int y) {
        if (y == 0) return Rgba(200, 10, 10);
        if (y == 1) return x < 2 ? Rgba(0, 0, 0, 0) : Rgba(static_cast<uint8_t>(x * 60), 255, static_cast<uint8_t>(x), 128);
        return Rgba(static_cast<uint8_t>(x * 3), static_cast<uint8_t>(200 - x), 7, static_cast<uint8_t>(250 - x));
    });
}

// Holds the global image scale for one scope. The destructor sets it to 1 rather than to the
// previous value, and it also runs when a failed ASSERT leaves the test early, so later tests
// decode at full size.
struct Scale {
    explicit Scale(int32_t s) { Image_SetGlobalScale(s); }
    ~Scale() { Image_SetGlobalScale(1); }
};

TEST(ImageDecodeTest, LosslessFormatsDecodeToTheirPixels) {
    const std::vector<uint8_t> pixels = Sample();
    struct Case {
        const char* name;
        std::vector<uint8_t> blob;
        ImageKind kind;
    } cases[] = {
        {"raw", datafile::EncodeRawImage(5, 3, pixels), ImageKind::Raw},
        {"fioq", datafile::EncodeFioqImage(5, 3, pixels), ImageKind::Qoi},
        {"2zoq", datafile::EncodePackedFioqImage(5, 3, pixels), ImageKind::QoiBz2},
        {"png", MakePng(5, 3, pixels, 4), ImageKind::Png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Recognising the format, reading the size and decoding are checked separately on the same
        // bytes, so a failure shows which of them disagrees.
        EXPECT_EQ(Image_Sniff(c.blob.data(), c.blob.size()), c.kind);
        int32_t w = 0, h = 0;
        ASSERT_TRUE(Image_GetSize(c.blob.data(), c.blob.size(), &w, &h));
        EXPECT_EQ(w, 5);
        EXPECT_EQ(h, 3);
        // The last argument is the scale flag. With false the global scale is ignored, so the
        // pixels can be compared exactly.
        const DecodedImage image = Image_Decode(c.blob.data(), c.blob.size(), false);
        ASSERT_TRUE(image.Ok());
        EXPECT_EQ(image.pixels, pixels);
    }
}

TEST(ImageDecodeTest, PngColourTypesBecomeRgba) {
    // Grey + alpha keeps its alpha; grey and palette without tRNS become opaque.
    const std::vector<uint8_t> greyAlpha = {10, 20, 30, 40};
    // The two temporary PNGs live until the end of the full expression, so the pointer stays valid
    // during the decode. The size comes from a second encoding of the same input, which relies on
    // the encoder giving the same length both times.
    DecodedImage a = Image_Decode(MakePng(2, 1, greyAlpha, 2).data(), MakePng(2, 1, greyAlpha, 2).size(), false);
    ASSERT_TRUE(a.Ok());
    EXPECT_EQ(PixelAt(a.pixels, 2, 0, 0), Rgba(10, 10, 10, 20));
    EXPECT_EQ(PixelAt(a.pixels, 2, 1, 0), Rgba(30, 30, 30, 40));
    // The two pixels are the palette indices 1 and 0, so the first must come out as the second
    // palette entry, (200, 100, 50). Reversed indices show that the palette is really consulted.
    const std::vector<uint8_t> palettePng = MakePng(2, 1, {1, 0}, 1, {{1, 2, 3}, {200, 100, 50}});
    DecodedImage p = Image_Decode(palettePng.data(), palettePng.size(), false);
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(PixelAt(p.pixels, 2, 0, 0), Rgba(200, 100, 50, 255));
    EXPECT_EQ(PixelAt(p.pixels, 2, 1, 0), Rgba(1, 2, 3, 255));
}

TEST(ImageDecodeTest, PngScaleFlagHalvesWhileBothSidesAllowIt) {
    const std::vector<uint8_t> pixels = Pixels(10, 3, [](int x, int y) { return Rgba(static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 80), 0); });
    const std::vector<uint8_t> png = MakePng(10, 3, pixels, 4);
    // A scale of 4 asks for two halvings, but 10 x 3 becomes 5 x 1 after the first and a height of
    // 1 cannot be halved again, so the result stops at half size.
    Scale scale(4);
    const DecodedImage reduced = Image_Decode(png.data(), png.size(), true);
    ASSERT_TRUE(reduced.Ok());
    EXPECT_EQ(reduced.width, 5);
    // 3 / 2 rounds down to 1, so the third source row contributes to no output pixel.
    EXPECT_EQ(reduced.height, 1);
    // Pixel 1 averages columns 2, 3 of rows 0, 1: red (40+60+40+60)/4, green (0+0+80+80)/4.
    EXPECT_EQ(PixelAt(reduced.pixels, 5, 1, 0), Rgba(50, 40, 0, 255));
    // The global scale is still 4 here, so the full width shows that the flag alone decides
    // whether it applies.
    const DecodedImage full = Image_Decode(png.data(), png.size(), false);
    EXPECT_EQ(full.width, 10);
}

TEST(ImageDecodeTest, GifTransparencyAndBleed) {
    // Red at index 1, transparent index 0 next to it.
    const std::vector<uint8_t> indices = {0, 1, 0, 0};
    const std::vector<GifColorType> colours = {{0, 0, 0}, {255, 0, 0}};
    // The last argument names index 0 as the transparent one, so just the second of the four
    // pixels is opaque.
    const std::vector<uint8_t> gif = MakeGif(4, 1, indices, colours, 0);
    // With bleeding on, a transparent pixel takes the colour of its opaque neighbours and keeps
    // alpha 0. Filtered sampling at the edge then mixes in red instead of black.
    const DecodedImage bled = GIF_Decode(gif.data(), gif.size(), true);
    ASSERT_TRUE(bled.Ok());
    EXPECT_EQ(PixelAt(bled.pixels, 4, 0, 0), Rgba(255, 0, 0, 0));
    EXPECT_EQ(PixelAt(bled.pixels, 4, 1, 0), Rgba(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(bled.pixels, 4, 2, 0), Rgba(255, 0, 0, 0));
    EXPECT_EQ(PixelAt(bled.pixels, 4, 3, 0), Rgba(0, 0, 0, 0));  // no opaque neighbour
    const DecodedImage plain = GIF_Decode(gif.data(), gif.size(), false);
    EXPECT_EQ(PixelAt(plain.pixels, 4, 0, 0), Rgba(0, 0, 0, 0));
}

// An image smaller than the screen bleeds onto the transparent screen around
// it, one pixel deep on every side, and no further.
TEST(ImageDecodeTest, GifImageBleedsOntoTheScreenAroundIt) {
    const std::vector<GifColorType> colours = {{0, 0, 0}, {255, 0, 0}};
    // A 2 x 1 image is placed at (3, 2) on a 7 x 5 screen, and both of its pixels use the opaque
    // index 1.
    const std::vector<uint8_t> gif = MakeGifOnScreen(7, 5, 3, 2, 2, 1, {1, 1}, colours, 0);
    const DecodedImage bled = GIF_Decode(gif.data(), gif.size(), true);
    ASSERT_TRUE(bled.Ok());
    ASSERT_EQ(bled.width, 7);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            const bool image = y == 2 && (x == 3 || x == 4);
            // The image covers x 3 to 4 on row 2, so the ring one pixel around it spans x 2 to 5
            // and y 1 to 3, corners included. Pixel (1, 2) is two steps away and must stay
            // untouched.
            const bool beside = !image && x >= 2 && x <= 5 && y >= 1 && y <= 3;
            EXPECT_EQ(PixelAt(bled.pixels, 7, x, y),
                      image ? Rgba(255, 0, 0, 255) : beside ? Rgba(255, 0, 0, 0) : Rgba(0, 0, 0, 0));
        }
    }
}

TEST(ImageDecodeTest, JpegComponentsConvert) {
    const std::vector<uint8_t> grey(8 * 8, 90);
    const std::vector<uint8_t> greyJpeg = MakeJpeg(8, 8, grey, 1);
    const DecodedImage g = JPEG_Decode(greyJpeg.data(), greyJpeg.size());
    ASSERT_TRUE(g.Ok());
    // PixelAt packs red into the lowest byte and alpha into the highest, which the shifts below
    // rely on.
    const uint32_t p = PixelAt(g.pixels, 8, 3, 3);
    // JPEG is lossy, so the level may be off by one. The red and green made from a single grey
    // component must still be equal to each other.
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 90, 1);
    EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
    EXPECT_EQ(p >> 24, 255u);
    // Four components are copied as they are: the fourth becomes alpha.
    std::vector<uint8_t> four;
    for (int i = 0; i < 64; ++i) four.insert(four.end(), {20, 40, 60, 130});
    const std::vector<uint8_t> cmyk = MakeJpeg(8, 8, four, 4);
    const DecodedImage c = JPEG_Decode(cmyk.data(), cmyk.size());
    ASSERT_TRUE(c.Ok());
    EXPECT_NEAR(static_cast<int>(PixelAt(c.pixels, 8, 2, 2) >> 24), 130, 2);
}

// Raw "fioq" streams, hand-assembled.
DecodedImage DecodeStream(uint16_t width, uint16_t height, const std::vector<uint8_t>& stream) {
    // The header is 12 bytes: the four letters, width and height as little-endian 16-bit values,
    // and four more bytes left at zero. The operations in stream begin right after it.
    std::vector<uint8_t> blob = {'f', 'i', 'o', 'q', static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                                 static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), 0, 0, 0, 0};
    blob.insert(blob.end(), stream.begin(), stream.end());
    return QOI_Decode(blob.data(), blob.size());
}

TEST(ImageDecodeTest, FioqRunsAndIndexFollowTheirRules) {
    // Colour op (r=9), short run of 0 (one pixel), index of the stored pixel.
    const uint8_t hash = (9 ^ 0 ^ 0 ^ 255) & 63;
    DecodedImage a = DecodeStream(3, 1, {0xF8, 9, 0x40, hash});
    ASSERT_TRUE(a.Ok());
    // Each of the three operations gives one pixel: the colour itself, the run repeating it, and
    // the lookup of the stored colour.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(a.pixels, 3, x, 0), Rgba(9, 0, 0)) << x;
    // A long run of 0 writes 33 pixels.
    DecodedImage b = DecodeStream(34, 1, {0xF8, 5, 0x60, 0});
    ASSERT_TRUE(b.Ok());
    EXPECT_EQ(PixelAt(b.pixels, 34, 33, 0), Rgba(5, 0, 0));
    // Small, medium and large differences wrap modulo 256.
    // 0xBF: -1 each (two's complement 11); 0xC1 0x88: r +1, g -8, b -8; 0xE0 0x00 0x1F: a -1.
    DecodedImage c = DecodeStream(4, 1, {0xBF, 0xC1, 0x88, 0xE0, 0x00, 0x1F, 0x80 /* 0, 0, 0 */});
    ASSERT_TRUE(c.Ok());
    EXPECT_EQ(PixelAt(c.pixels, 4, 0, 0), Rgba(255, 255, 255));
    // Red goes from 255 + 1 to 0, while green and blue go from 255 - 8 to 247.
    EXPECT_EQ(PixelAt(c.pixels, 4, 1, 0), Rgba(0, 247, 247));
    EXPECT_EQ(PixelAt(c.pixels, 4, 2, 0), Rgba(0, 247, 247, 254));
    EXPECT_EQ(PixelAt(c.pixels, 4, 3, 0), Rgba(0, 247, 247, 254));
    // A run past the last pixel stops there.
    DecodedImage d = DecodeStream(2, 1, {0x5F});
    ASSERT_TRUE(d.Ok());
}

// Overwrites bytes of a blob (little-endian words).
std::vector<uint8_t> Patched(std::vector<uint8_t> blob, size_t at, std::vector<uint8_t> bytes) {
    // A patch reaching past the end grows the blob first, so the copy stays inside it. The blob is
    // taken by value, which leaves the caller's image intact for the other cases.
    if (at + bytes.size() > blob.size()) blob.resize(at + bytes.size());
    std::memcpy(&blob[at], bytes.data(), bytes.size());
    return blob;
}
std::vector<uint8_t> Cut(std::vector<uint8_t> blob, size_t keep) {
    // The minimum means a cut can shorten a blob but never pad it with zeros.
    blob.resize(std::min(keep, blob.size()));
    return blob;
}
// A PNG whose header declares another size, with a valid CRC.
std::vector<uint8_t> PngWithSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
    const uint8_t w[4] = {static_cast<uint8_t>(width >> 24), static_cast<uint8_t>(width >> 16),
                          static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width)};
    const uint8_t h[4] = {static_cast<uint8_t>(height >> 24), static_cast<uint8_t>(height >> 16),
                          static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height)};
    std::memcpy(&png[16], w, 4);
    std::memcpy(&png[20], h, 4);
    // The checksum covers the chunk type and its data, 4 + 13 = 17 bytes from offset 12. It has to
    // be computed after the new size is written, or the decoder would stop at the checksum and
    // never judge the size.
    const uLong crc = crc32(0, &png[12], 17);
    const uint8_t c[4] = {static_cast<uint8_t>(crc >> 24), static_cast<uint8_t>(crc >> 16),
                          static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc)};
    std::memcpy(&png[29], c, 4);
    return png;
}
// A JPEG whose frame header declares another size.
std::vector<uint8_t> JpegWithSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
    // The search starts after the two-byte start marker. The loop bound keeps every write up to i
    // + 8 inside the file, and a file without a matching marker comes back unchanged.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        // 0xC0 marks a baseline frame and 0xC2 a progressive one. The marker is followed by a
        // two-byte length and a one-byte precision, so the height is at i + 5 and the width after
        // it at i + 7, both big-endian.
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width);
            break;
        }
    }
    return jpeg;
}

// Each case damages a valid image in one way and names text the decoder must print. The intact
// originals come from the same encoders as the lossless test, so a failure is due to the damage.
TEST(ImageDecodeTest, DamagedImagesFailWithAMessage) {
    const std::vector<uint8_t> pixels = Sample();
    const std::vector<uint8_t> raw = datafile::EncodeRawImage(5, 3, pixels);
    const std::vector<uint8_t> fioq = datafile::EncodeFioqImage(5, 3, pixels);
    const std::vector<uint8_t> packed = datafile::EncodePackedFioqImage(5, 3, pixels);
    const std::vector<uint8_t> png = MakePng(5, 3, pixels, 4);
    const std::vector<uint8_t> gif = MakeGif(4, 1, {0, 1, 0, 1}, {{0, 0, 0}, {255, 0, 0}});
    std::vector<uint8_t> rgb(16 * 16 * 3, 77);
    const std::vector<uint8_t> jpeg = MakeJpeg(16, 16, rgb, 3);
    // Some numbers behind the cases: the raw width over the limit is 0x4001 = 16385. In the
    // wrapping case 65536 x 65536 x 4 is 2^34, which is 0 in 32 bits, so a size check done in 32
    // bits would pass. The "2zoq" case with a differing outer size sets the outer width to 6 while
    // the packed image inside still says 5. The PNG cut at 33 bytes keeps the signature and the
    // complete 25-byte IHDR chunk.
    struct Case {
        const char* name;
        std::vector<uint8_t> blob;
        const char* message;
    } cases[] = {
        {"raw truncated", Cut(raw, raw.size() - 1), "ReadRAW :: "},
        {"raw header only", Cut(raw, 12), "ReadRAW :: "},
        {"raw width over the limit", Patched(raw, 4, {0x01, 0x40, 0, 0}), "ReadRAW :: "},
        {"raw size wraps 32 bits", Patched(Patched(raw, 4, {0, 0, 1, 0}), 8, {0, 0, 1, 0}), "ReadRAW :: "},
        {"fioq stream cut", Cut(fioq, fioq.size() - 2), "ReadQOI :: "},
        {"fioq header only", Cut(fioq, 12), "ReadQOI :: "},
        {"fioq shorter than its header", Cut(fioq, 9), "ReadQOI :: "},
        {"fioq width over the limit", Patched(fioq, 4, {0xFF, 0xFF}), "ReadQOI :: "},
        {"fioq zero height", Patched(fioq, 6, {0, 0}), "ReadQOI :: "},
        // 7941 x 7967 pixels from a few dozen stream bytes: refused before
        // the 250 MB of pixels are allocated.
        {"fioq size beyond what its stream can hold", Patched(fioq, 4, {0x05, 0x1F, 0x1F, 0x1F}),
         "ReadQOI :: stream too short for the image size"},
        {"2zoq unpacked size huge", Patched(packed, 8, {0xFF, 0xFF, 0xFF, 0x7F}), "ReadQOI :: "},
        {"2zoq stream cut", Cut(packed, packed.size() / 2), "ReadQOI :: "},
        {"2zoq stream garbage", Patched(packed, 12, {1, 2, 3, 4, 5, 6, 7, 8}), "ReadQOI :: "},
        {"2zoq outer size differs", Patched(packed, 4, {6, 0}), "ReadQOI :: "},
        {"png truncated", Cut(png, png.size() - 20), "ReadPNG :: a PNG error occured"},
        {"png header only", Cut(png, 33), "ReadPNG :: a PNG error occured"},
        {"png signature only", Cut(png, 8), "ReadPNG :: a PNG error occured"},
        {"png size larger than data", PngWithSize(png, 4000, 4000), "ReadPNG :: a PNG error occured"},
        {"png width over the limit", PngWithSize(png, 100000, 1), "ReadPNG :: a PNG error occured"},
        {"png bad signature", Patched(png, 4, {0}), "Not a PNG"},
        {"gif truncated", Cut(gif, gif.size() - 6), "ReadGIF :: a GIF error occured"},
        {"gif header only", Cut(gif, 13), "ReadGIF :: a GIF error occured"},
        {"gif screen over the limit", Patched(gif, 6, {0xFF, 0xFF}), "ReadGIF :: a GIF error occured"},
        // The image descriptor (after the 6-byte signature, the 7-byte screen
        // and 2 colours) claims 25668 x 51576 pixels on a 4 x 1 screen:
        // refused before its raster is allocated.
        {"gif image larger than its screen", Patched(gif, 24, {0x44, 0x64, 0x78, 0xC9}),
         "ReadGIF :: a GIF error occured"},
        {"jpeg truncated header", Cut(jpeg, 40), "ReadJPEG :: "},
        {"jpeg size over the limit", JpegWithSize(jpeg, 65000, 65000), "ReadJPEG :: Maximum supported image dimension"},
        {"jpeg size larger than data", JpegWithSize(jpeg, 4000, 4000), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for every case, created before the decode, so a message printed for an
        // earlier image cannot satisfy this one.
        ConsoleCapture console(DebugConsole);
        const DecodedImage image = Image_Decode(c.blob.data(), c.blob.size(), false);
        // A JPEG that runs out of data is padded by libjpeg and still decodes
        // (to grey); every other damaged image fails.
        if (std::string(c.name) == "jpeg size larger than data") {
            // Whichever way the padded JPEG ends, the buffer must agree with the reported size:
            // nothing at all, or four bytes for each pixel.
            EXPECT_TRUE(image.pixels.empty() || image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4);
            continue;
        }
        EXPECT_FALSE(image.Ok());
        // A failed decode hands back no partly filled buffer.
        EXPECT_TRUE(image.pixels.empty());
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << console.Text();
    }
}

TEST(ImageDecodeTest, HalveBoxAveragesTwoByTwoInPlace) {
    std::vector<uint8_t> pixels = Pixels(4, 2, [](int x, int y) { return Rgba(static_cast<uint8_t>(x * 10 + y), 3, 0, 255); });
    // The target size and buffer come first, then the source ones. Both buffers are the same here,
    // so the function must never overwrite a source pixel it has yet to read. The result is packed
    // at the new width, which is why the checks below use a row length of 2.
    Image_HalveBox(2, 1, pixels.data(), 4, 2, pixels.data());
    // (0 + 10 + 1 + 11) >> 2 = 5; (20 + 30 + 21 + 31) >> 2 = 25.
    EXPECT_EQ(PixelAt(pixels, 2, 0, 0), Rgba(5, 3, 0, 255));
    EXPECT_EQ(PixelAt(pixels, 2, 1, 0), Rgba(25, 3, 0, 255));
}

// Every transparent pixel takes the average colour of the pixels with alpha
// among its 3 x 3 neighbours, whatever stretch of the image they lie in: a
// straight reference pass over every pixel against the bleed, on images whose
// opaque pixels lie at the edges, in the middle, in one row or none, both over
// the whole image and over the rectangle that holds the opaque pixels.
TEST(ImageDecodeTest, BleedGivesEachTransparentPixelItsNeighboursAverage) {
    // The pattern is a plain function pointer, which works because none of the lambdas in the
    // table captures anything.
    struct Case {
        const char* name;
        int w, h;
        bool (*opaque)(int x, int y);
    };
    const Case cases[] = {
        {"none", 7, 5, [](int, int) { return false; }},
        {"all", 4, 3, [](int, int) { return true; }},
        {"left edge", 9, 6, [](int x, int y) { return x == 0 && y % 2 == 0; }},
        {"right edge", 9, 6, [](int x, int y) { return x == 8 && y != 3; }},
        {"top and bottom rows", 8, 7, [](int x, int y) { return (y == 0 || y == 6) && x % 3 == 1; }},
        {"small image on a wide screen", 40, 9, [](int x, int y) { return x >= 17 && x <= 19 && y >= 3 && y <= 4; }},
        {"one pixel", 5, 5, [](int x, int y) { return x == 2 && y == 2; }},
        {"single row", 6, 1, [](int x, int) { return x == 3; }},
        {"single column", 1, 6, [](int, int y) { return y == 0 || y == 4; }},
        {"chequer", 6, 6, [](int x, int y) { return (x + y) % 2 == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opaque here means an alpha other than zero. Alpha is 1 + x, from 1 to 40 on these
        // widths, so the average must count a nearly invisible pixel as fully as any other.
        // Colours vary with position, so a wrong neighbour changes the result.
        std::vector<uint8_t> pixels = Pixels(c.w, c.h, [&](int x, int y) {
            return c.opaque(x, y) ? Rgba(static_cast<uint8_t>(x * 29 + y * 7), static_cast<uint8_t>(y * 31 + 5),
                                         static_cast<uint8_t>(x * y + 1), static_cast<uint8_t>(1 + x % 200))
                                  : Rgba(0, 0, 0, 0);
        });
        // The reference reads from pixels and writes to this copy. If it read its own output,
        // colour filled into one pixel would travel on to the next, and the bleed would go deeper
        // than one pixel.
        std::vector<uint8_t> expected = pixels;
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                if (pixels[(static_cast<size_t>(y) * c.w + x) * 4 + 3] != 0) continue;
                unsigned sum[3] = {0, 0, 0}, count = 0;
                for (int ny = y - 1; ny <= y + 1; ++ny)
                    for (int nx = x - 1; nx <= x + 1; ++nx) {
                        // Neighbours outside the image are skipped, so a corner pixel averages at
                        // most three others.
                        if (nx < 0 || ny < 0 || nx >= c.w || ny >= c.h) continue;
                        const uint8_t* q = &pixels[(static_cast<size_t>(ny) * c.w + nx) * 4];
                        if (q[3] == 0) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += q[k];
                        ++count;
                    }
                // With no opaque neighbour the pixel keeps its old colour, and the division below
                // never meets a zero count.
                if (count == 0) continue;
                // The colour is averaged with the division rounding down. Alpha is left alone, so
                // the pixel stays transparent.
                for (int k = 0; k < 3; ++k)
                    expected[(static_cast<size_t>(y) * c.w + x) * 4 + k] = static_cast<uint8_t>(sum[k] / count);
            }
        }
        // The same pass told the rectangle that holds every pixel with alpha.
        int left = c.w, top = c.h, right = -1, bottom = -1;
        // The bounds start inside out and are inclusive once found. An image without opaque pixels
        // therefore keeps left = width and right = -1, an empty rectangle that the bleed must
        // accept without changing anything.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (pixels[(static_cast<size_t>(y) * c.w + x) * 4 + 3] != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // Copied before the bleed below changes pixels in place, so both variants start from the
        // same image.
        std::vector<uint8_t> within = pixels;
        Image_BleedAlphaWithin(within.data(), c.w, c.h, left, top, right, bottom);
        Image_BleedAlpha(pixels.data(), c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                ASSERT_EQ(PixelAt(pixels, c.w, x, y), PixelAt(expected, c.w, x, y)) << x << "," << y;
                // Opaque pixels lie inside the rectangle, but the transparent ones to fill may lie
                // one pixel outside it. Comparing the whole image catches a pass that stops at the
                // rectangle's own edge.
                ASSERT_EQ(PixelAt(within, c.w, x, y), PixelAt(expected, c.w, x, y)) << "within " << x << "," << y;
            }
    }
}

}  // namespace
