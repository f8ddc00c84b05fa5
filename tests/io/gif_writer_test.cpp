// GIF recording: the fixed palette and background, frames decoded back through
// the engine's own decoder, delays and looping blocks, quantised frames, and
// the builtins' argument errors.
#include "engine/io/gif_writer.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/file/buffer.h"
#include "engine/graphics/image_decode.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/io_state.h"
#include "engine/value/convert.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"

namespace {

// The GIF entries, the buffers they end in and the function table outlive a single call, so they
// are cleared after each test, before the value fixture goes down.
class GifWriterTest : public ValueTest {
protected:
    void TearDown() override {
        Io_ResetState();
        Function_FreeTable();
        ValueTest::TearDown();
    }
    // Red follows x, green follows y and blue their sum, so a shifted or swapped frame shows up.
    // Up to 32 by 32 nothing wraps (31 * 8 = 248); in a 40 wide frame red starts again at column
    // 32, where 256 becomes 0.
    static std::vector<uint8_t> Pixels(int32_t width, int32_t height) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                p[0] = static_cast<uint8_t>(x * 8);
                p[1] = static_cast<uint8_t>(y * 8);
                p[2] = static_cast<uint8_t>((x + y) * 4);
                p[3] = 255;
            }
        }
        return rgba;
    }
    static std::string Bytes(int32_t buffer) {
        IBuffer* b = Buffer_Get(buffer);
        // Copies the used bytes, not the whole allocation, so the last character is the last byte
        // of the GIF. The buffer index must be valid.
        return std::string(reinterpret_cast<char*>(b->m_data), static_cast<size_t>(b->m_usedSize));
    }
};

// Feeds a GIF held in memory to giflib and keeps the decoded file until destruction. giflib holds
// a pointer to this object, and the destructor closes the file, so a reader must not be copied.
// Tests check gif for null before using it.
struct GifReader {
    explicit GifReader(const std::string& bytes) : data(bytes) {
        int error = 0;
        gif = DGifOpen(this, Read, &error);
        // Decodes all frames at once. A file that opens but does not decode is closed and set to
        // null here, so the destructor does not close it a second time.
        if (gif != nullptr && DGifSlurp(gif) != GIF_OK) {
            DGifCloseFile(gif, &error);
            gif = nullptr;
        }
    }
    ~GifReader() {
        int error = 0;
        if (gif != nullptr) DGifCloseFile(gif, &error);
    }
    static int Read(GifFileType* file, GifByteType* out, int length) {
        auto* self = static_cast<GifReader*>(file->UserData);
        // Near the end fewer bytes are given than asked for: with 3 left and 10 wanted it copies
        // and returns 3, which tells giflib that the data has run out.
        const size_t n = std::min(static_cast<size_t>(length), self->data.size() - self->at);
        std::memcpy(out, self->data.data() + self->at, n);
        self->at += n;
        return static_cast<int>(n);
    }
    std::string data;
    size_t at = 0;
    GifFileType* gif = nullptr;
};

TEST_F(GifWriterTest, FixedPaletteFramesDecodeToTheFramesDrawn) {
    // A 64 by 64 canvas with the fixed palette; the 32 by 32 frame added below covers only its top
    // left quarter, so the background stays visible elsewhere.
    const int32_t gif = Gif_Open(64, 64, true, 0x0000FF);  // pure red
    ASSERT_GE(gif, 0);
    const std::vector<uint8_t> drawn = Pixels(32, 32);
    ASSERT_EQ(Gif_AddFrame(gif, drawn.data(), 32, 32, 0, 0, 5, 0), 0);
    const int32_t buffer = Gif_Finish(gif);
    ASSERT_GE(buffer, 0);
    const std::string bytes = Bytes(buffer);
    EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
    // The byte that ends every GIF stream.
    EXPECT_EQ(bytes.back(), '\x3B');
    EXPECT_EQ(Gif_Finish(gif), -1);  // the entry is closed

    const DecodedImage image = GIF_Decode(bytes.data(), bytes.size(), false);
    ASSERT_TRUE(image.Ok());
    ASSERT_EQ(image.width, 64);
    auto at = [&](int32_t x, int32_t y) { return &image.pixels[(static_cast<size_t>(y) * 64 + x) * 4]; };
    for (int32_t y = 0; y < 32; y += 7) {
        for (int32_t x = 0; x < 32; x += 5) {
            const uint8_t* p = &drawn[(static_cast<size_t>(y) * 32 + x) * 4];
            // The index packs three bits of red, three of green and two of blue. Each channel
            // decodes to the middle of its step: red step 7 gives 7.5 * 255 / 8 = 239 and step 0
            // gives 15.
            const int32_t index = Gif_FixedIndex(p[0], p[1], p[2]);
            EXPECT_EQ(at(x, y)[0], static_cast<uint8_t>(((index >> 5) + 0.5) * 255 / 8));
            EXPECT_EQ(at(x, y)[1], static_cast<uint8_t>((((index >> 2) & 7) + 0.5) * 255 / 8));
            EXPECT_EQ(at(x, y)[2], static_cast<uint8_t>(((index & 3) + 0.5) * 255 / 4));
        }
    }
    // Full red is step 7 in the top three bits, 7 * 32 = 224, with green and blue at 0.
    EXPECT_EQ(Gif_FixedIndex(255, 0, 0), 224);
    EXPECT_EQ(at(40, 40)[0], 239);  // uncovered: the red background entry
    EXPECT_EQ(at(40, 40)[1], 15);
}

TEST_F(GifWriterTest, FramesCarryDelaysLoopingAndTheirOwnPalettes) {
    const int32_t gif = Gif_Open(40, 40, false, 0);
    const std::vector<uint8_t> drawn = Pixels(40, 40);
    ASSERT_EQ(Gif_AddFrame(gif, drawn.data(), 40, 40, 0, 0, 5, 0), 0);
    // The source is shifted by (10, 10), so frame pixel (0, 0) shows source pixel (10, 10), and
    // the last ten columns and rows have no source.
    ASSERT_EQ(Gif_AddFrame(gif, drawn.data(), 40, 40, 10, 10, 50, 3), 0);
    GifReader reader(Bytes(Gif_Finish(gif)));
    ASSERT_NE(reader.gif, nullptr);
    ASSERT_EQ(reader.gif->ImageCount, 2);
    const int delays[] = {5, 50};
    for (int i = 0; i < 2; ++i) {
        GraphicsControlBlock control;
        ASSERT_EQ(DGifSavedExtensionToGCB(reader.gif, i, &control), GIF_OK);
        // GIF delays count hundredths of a second and come back as the numbers passed in.
        EXPECT_EQ(control.DelayTime, delays[i]);
        const SavedImage& image = reader.gif->SavedImages[i];
        bool loops = false;
        for (int b = 0; b < image.ExtensionBlockCount; ++b) {
            const ExtensionBlock& block = image.ExtensionBlocks[b];
            // The length is tested before the comparison because the block's bytes carry no
            // terminator.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                loops = true;
            }
        }
        EXPECT_TRUE(loops) << i;
        ASSERT_NE(image.ImageDesc.ColorMap, nullptr);
    }
    // The quantised frame, read through its own palette, is close to the
    // pixels from (10, 10); beyond the source it is black.
    const SavedImage& second = reader.gif->SavedImages[1];
    int32_t worst = 0;
    int64_t sum = 0;
    int64_t fixedSum = 0;  // the same pixels through the fixed palette
    // 30 is 40 less the offset of 10, the part of the frame that has source pixels; the rest would
    // be read past the drawn image.
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 30; ++x) {
            const GifColorType c = second.ImageDesc.ColorMap->Colors[second.RasterBits[y * 40 + x]];
            const uint8_t* p = &drawn[(static_cast<size_t>(y + 10) * 40 + x + 10) * 4];
            // The error of a pixel is the sum of its three channel differences, so the limit of 96
            // below averages 32 a channel.
            const int32_t error = std::abs(c.Red - p[0]) + std::abs(c.Green - p[1]) + std::abs(c.Blue - p[2]);
            worst = std::max(worst, error);
            sum += error;
            const int32_t index = Gif_FixedIndex(p[0], p[1], p[2]);
            fixedSum += std::abs(static_cast<int32_t>(((index >> 5) + 0.5) * 255 / 8) - p[0]) +
                        std::abs(static_cast<int32_t>((((index >> 2) & 7) + 0.5) * 255 / 8) - p[1]) +
                        std::abs(static_cast<int32_t>(((index & 3) + 0.5) * 255 / 4) - p[2]);
        }
    }
    EXPECT_LT(worst, 96);
    // The learnt palette must do at least a quarter better in total than the fixed one on the same
    // 900 pixels.
    EXPECT_LT(sum, fixedSum * 3 / 4);  // 900 colours in 253 learnt entries beat the fixed palette
    // Pixel (39, 39) would come from source (49, 49), outside the 40 by 40 image. The sum is zero
    // only if all three channels are.
    const GifColorType corner = second.ImageDesc.ColorMap->Colors[second.RasterBits[39 * 40 + 39]];
    EXPECT_EQ(corner.Red + corner.Green + corner.Blue, 0);
}

TEST_F(GifWriterTest, AFewColoursQuantiseToThemselves) {
    const uint8_t colours[4][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {250, 250, 0}};
    // Filled with 255 first, so alpha stays opaque when only the three colour bytes are copied
    // over.
    std::vector<uint8_t> rgba(32 * 32 * 4, 255);
    // Runs of seven pixels: 0 to 6 take the first colour, 7 to 13 the second, and 28 starts again.
    // Seven does not divide the width, so the runs shift from row to row.
    for (size_t i = 0; i < 32 * 32; ++i) std::memcpy(&rgba[i * 4], colours[(i / 7) % 4], 3);
    const int32_t gif = Gif_Open(32, 32, false, 0);
    ASSERT_EQ(Gif_AddFrame(gif, rgba.data(), 32, 32, 0, 0, 1, 3), 0);
    GifReader reader(Bytes(Gif_Finish(gif)));
    ASSERT_NE(reader.gif, nullptr);
    const SavedImage& image = reader.gif->SavedImages[0];
    for (size_t i = 0; i < 32 * 32; i += 13) {
        const GifColorType c = image.ImageDesc.ColorMap->Colors[image.RasterBits[i]];
        const uint8_t* want = colours[(i / 7) % 4];
        // Learnt entries need not be exact; the three channels together may be off by 6.
        EXPECT_LE(std::abs(c.Red - want[0]) + std::abs(c.Green - want[1]) + std::abs(c.Blue - want[2]), 6) << i;
    }
}

TEST_F(GifWriterTest, BuiltinErrors) {
    Function_FreeTable();
    Misc_RegisterGifBuiltins();
    CValue result;
    EXPECT_EQ(ReportOf([&] { result = CallBuiltinByName("gif_open", {64}); }), "gif_open: must specify dimensions for gif");
    EXPECT_EQ(RValue_ToReal(result.raw()), -1);
    const double gif = RValue_ToReal(CallBuiltinByName("gif_open", {20, 20}).raw());
    // Surface 99 does not exist: the call returns -1, and the recording stays open for the calls
    // below.
    EXPECT_EQ(RValue_ToReal(CallBuiltinByName("gif_add_surface", {gif, 99, 5}).raw()), -1);
    std::vector<uint8_t> small(20 * 20 * 4, 0);
    // The pixel data has the right size for 20 by 20, so the report is about the frame being too
    // small to quantise.
    EXPECT_EQ(ReportOf([&] { Gif_AddFrame(static_cast<int32_t>(gif), small.data(), 20, 20, 0, 0, 1, 2); }),
              "Gif too small");
    const double buffer = RValue_ToReal(CallBuiltinByName("gif_save_buffer", {gif}).raw());
    ASSERT_GE(buffer, 0);
    EXPECT_NE(Buffer_Get(static_cast<int32_t>(buffer)), nullptr);
    // Saving closed the recording, so the same handle no longer names one.
    EXPECT_EQ(RValue_ToReal(CallBuiltinByName("gif_save_buffer", {gif}).raw()), -1);
}

}  // namespace
