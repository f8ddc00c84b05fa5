// Read-back and write of texture rectangles, one screen pixel, and the
// format-support test.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/graphics/readback.h"
#include "engine/memory/memory_manager.h"
#include "tests/support/graphics_fixture.h"

namespace {

// A 4 x 4 screen target whose pixel (x, y) holds bytes (x, y, 7, 255).
class ReadbackTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        InitDevice(4, 4);
        uint8_t pixels[4 * 4 * 4];
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                uint8_t* p = pixels + (y * 4 + x) * 4;
                p[0] = static_cast<uint8_t>(x);
                p[1] = static_cast<uint8_t>(y);
                p[2] = 7;
                p[3] = 255;
            }
        }
        // The fill goes through the same write function that a later test checks. Since red holds
        // the column and green the row, a misplaced pixel shows up in its own bytes.
        GR_Texture_WritePixels(pixels, Texture(), 0, 0, 4, 4);
    }
    static GpuTexture* Texture() { return GR_ScreenTarget(); }
};

TEST_F(ReadbackTest, ARectangleReachingOutsideTheTextureReadsZerosThere) {
    // Block pixel (x, y) stands for texture pixel (x - 2, y - 2). Block (2, 2) is therefore
    // texture (0, 0), and only the lower right 2 x 2 part has data.
    uint8_t* block = GR_Texture_ReadPixelsEx(Texture(), -2, -2, 4, 4);
    ASSERT_NE(block, nullptr);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const uint8_t* p = block + (y * 4 + x) * 4;
            if (x < 2 || y < 2) {
                EXPECT_EQ(p[3], 0) << x << "," << y;
            } else {
                EXPECT_EQ(p[0], x - 2);
                EXPECT_EQ(p[1], y - 2);
                EXPECT_EQ(p[3], 255);
            }
        }
    }
    // The block belongs to the caller and goes back through the engine's memory manager.
    MemoryManager::Free(block);
}

TEST_F(ReadbackTest, RectanglesWhollyOutsideOrEmptyGiveNothing) {
    struct Case {
        int32_t x, y, w, h;
    } cases[] = {{4, 0, 2, 2}, {-3, 0, 3, 1}, {0, 5, 1, 1}, {0, 0, 0, 4}, {0, 0, 4, -1}};
    for (const Case& c : cases) EXPECT_EQ(GR_Texture_ReadPixelsEx(Texture(), c.x, c.y, c.w, c.h), nullptr) << c.x;
    EXPECT_EQ(GR_Texture_ReadPixelsEx(nullptr, 0, 0, 1, 1), nullptr);
}

TEST_F(ReadbackTest, WritingAtANegativeColumnUpdatesOnlyTheInsideRowByRow) {
    uint32_t image[16];
    for (int i = 0; i < 16; ++i) image[i] = 0xAA000000u | static_cast<uint32_t>(i);
    Rec().ResetCounts();
    // Image column 0 falls on column -1 and is dropped, while columns 1 to 3 land on texture
    // columns 0 to 2. The source rows stay four pixels apart, so the clipped write takes one
    // update per row.
    GR_Texture_WritePixels(image, Texture(), -1, 0, 4, 4);
    EXPECT_EQ(Rec().CallCount(GpuCall::UpdateSubresource), 4u);
    uint8_t* block = GR_Texture_ReadPixelsEx(Texture(), 0, 0, 4, 4);
    ASSERT_NE(block, nullptr);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 3; ++x) {
            uint32_t v;
            std::memcpy(&v, block + (y * 4 + x) * 4, 4);
            // For example, texture pixel (0, 1) receives image[5], which is 0xAA000005.
            EXPECT_EQ(v, image[y * 4 + x + 1]) << x << "," << y;
        }
        EXPECT_EQ(block[(y * 4 + 3) * 4], 3);  // column 3 untouched
    }
    MemoryManager::Free(block);
    // A rectangle wholly inside is one update.
    Rec().ResetCounts();
    GR_Texture_WritePixels(image, Texture(), 1, 1, 2, 2);
    EXPECT_EQ(Rec().CallCount(GpuCall::UpdateSubresource), 1u);
}

TEST_F(ReadbackTest, OnePixelOfTheScreenTargetAsAColourValue) {
    double value = -1;
    ASSERT_TRUE(GR_GetPixel(2, 1, &value));
    // The stored bytes 2, 1, 7, 255 read as one little-endian word give 0xFF070102.
    EXPECT_EQ(value, static_cast<double>(0xFF070102u));
    EXPECT_FALSE(GR_GetPixel(9, 9, &value));
    // A failed read overwrites the output with 0, so the value from the previous call does not
    // survive.
    EXPECT_EQ(value, 0.0);
}

TEST_F(ReadbackTest, FormatSupportWithAndWithoutADevice) {
    EXPECT_TRUE(GR_Gpu_CheckFormatSupport(6));
    // The check above ran with the device from SetUp; the table below is answered after the
    // graphics state has been reset.
    ResetGraphicsState();
    struct Case {
        uint32_t format;
        bool supported;
    } cases[] = {{6, true}, {9, true}, {10, true}, {12, true}, {13, true}, {14, true}, {15, true},
                 {7, false}, {8, false}, {11, false}, {0, false}, {16, false}};
    for (const Case& c : cases) EXPECT_EQ(GR_Gpu_CheckFormatSupport(c.format), c.supported) << c.format;
}

}  // namespace
