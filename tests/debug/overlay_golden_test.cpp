// The debug overlay on the OpenGL device (EGL surfaceless, llvmpipe when
// headless) at a fixed frame with fixed timing figures: the menu bar, the
// FPS window with its plot and bar, and outlined debug text, read back and
// compared with the golden picture tests/debug/golden/overlay_frame.png.
// VANTOR_WRITE_GOLDEN=1 writes the picture instead of comparing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/image_decode.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debug_text.h"
#include "engine/debug/overlay.h"
#include "engine/debug/overlay_fps_window.h"
#include "engine/debug/overlay_imgui.h"
#include "engine/graphics/image_encode.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/view.h"
#include "tests/support/gl_pixel_fixture.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 380;
// A pixel matches when every channel is within this of the golden one; a
// few pixels may differ more (edges the rasteriser rounds otherwise).
constexpr int kChannelTolerance = 24;
constexpr double kMismatchShare = 0.0025;

int64_t g_now = 0;
int64_t Clock() { return g_now; }

std::string GoldenPath() {
    const std::string program = Runner_GetProgramPath();
    return program.substr(0, program.rfind('/') + 1) + VANTOR_DEBUG_GOLDEN_FROM_TESTS + "/overlay_frame.png";
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    uint8_t chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return bytes;
}

class OverlayGoldenTest : public GlPixelFixture<> {
protected:
    OverlayGoldenTest() : GlPixelFixture(kWidth, kHeight) {}
    void SetUp() override {
        GlPixelFixture::SetUp();
        if (!GlReady()) return;
        g_now = 1000000;
        Debug_ResetState();
        DebugOverlay_SetClock(Clock);
        DebugOverlay_Init();
        m_flags = Process_Settings().debugOverlayFlags;
    }
    void TearDown() override {
        if (GlReady()) {
            Process_Settings().debugOverlayFlags = m_flags;
            Debug_ResetState();
        }
        GlPixelFixture::TearDown();
    }
    // One overlay frame of 16.667 ms with three bars of fixed lengths,
    // drawn over a dark grey clear of the surface.
    void Frame(int32_t surface) {
        ASSERT_TRUE(Surface_PushTarget(0, surface));
        GR_SetView2D(0, 0, kWidth, kHeight, 0);
        GR_Draw_ClearAlpha(0x302820, 1.0f);
        const int64_t start = g_now;
        DebugOverlay_BeginFrame();
        const struct {
            uint32_t colour;
            const char* name;
            int64_t from, to;
        } bars[] = {{0xff00ff00, "IO&Zumo", 500, 1500}, {0xff0000ff, "Update", 1500, 6000}, {0xff00ffff, "Draw", 6000, 11000}};
        for (const auto& b : bars) {
            g_now = start + b.from;
            DebugOverlay_BeginTiming(b.colour, b.name);
            g_now = start + b.to;
            DebugOverlay_EndTiming();
        }
        g_now = start + 16667;
        DebugOverlay_EndFrame();
        DebugOverlay_Begin2D();
        Debug_DrawTextOutlined(8, 36, 0xFF000000u, 0xFF40E0FFu, "Frame %d: 0123 ABC xyz!", 42);
        DebugOverlay_End2D();
        VertexBuilder_Flush();
        ASSERT_TRUE(Surface_PopTarget());
    }
    uint32_t m_flags = 0;
};

TEST_F(OverlayGoldenTest, FpsWindowAndDebugTextMatchTheGoldenPicture) {
    Process_Settings().debugOverlayFlags = OVERLAY_SHOWN | OVERLAY_FPS_WINDOW;
    const int32_t surface = Surface_Create(kWidth, kHeight, -1, 6);
    ASSERT_GE(surface, 0);
    // The stacked plot over the last half second: five frames the FPS
    // window skips, then frames enough to draw the lines across most of it.
    Debug_State().fpsHistory.stacked = true;
    Debug_State().fpsHistory.historySeconds = 0.5f;
    for (int i = 0; i < 30; ++i) Frame(surface);
    const std::vector<uint8_t> picture = ReadSurface(surface);
    Surface_Free(surface, true);
    ASSERT_EQ(picture.size(), size_t(kWidth) * kHeight * 4);

    const std::string path = GoldenPath();
    if (const char* write = std::getenv("VANTOR_WRITE_GOLDEN"); write != nullptr && write[0] == '1') {
        std::vector<uint8_t> png;
        ASSERT_TRUE(Image_EncodePNG(picture.data(), kWidth, kHeight, &png));
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
        GTEST_SKIP() << "golden picture written to " << path;
    }
    const std::vector<uint8_t> file = ReadFile(path);
    ASSERT_FALSE(file.empty()) << "no golden picture at " << path << " (VANTOR_WRITE_GOLDEN=1 writes it)";
    const DecodedImage golden = Image_Decode(file.data(), file.size(), false);
    ASSERT_EQ(golden.width, kWidth);
    ASSERT_EQ(golden.height, kHeight);
    int mismatches = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t got = PixelAt(picture, x, y), want = PixelAt(golden.pixels, x, y);
            if (Near(got, want, kChannelTolerance)) continue;
            if (mismatches++ == 0) firstX = x, firstY = y;
        }
    }
    EXPECT_LE(mismatches, int(kWidth * kHeight * kMismatchShare))
        << "first at " << firstX << "," << firstY << std::hex << " got " << PixelAt(picture, firstX, firstY)
        << " want " << PixelAt(golden.pixels, firstX, firstY);
    // The picture is not blank where the overlay draws: the menu bar across
    // the top.
    int lit = 0;
    for (int x = 0; x < kWidth; ++x) lit += PixelAt(picture, x, 4) != PixelAt(picture, 0, kHeight / 2) ? 1 : 0;
    EXPECT_GT(lit, kWidth / 2);
}

}  // namespace
