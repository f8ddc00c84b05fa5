// The present's copy of the screen target onto the back buffer, with the real
// texture area on the recording back end: a device copy when the two match
// texel for texel, the full-screen quad otherwise; the back buffer ends with
// the screen target's pixels either way.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/device_internal.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/state_cache.h"
#include "tests/support/texture_fixture.h"

namespace {

constexpr int32_t kWidth = 32, kHeight = 16;

class PresentCopyTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ResetTextureAreas();
        InitDevice(kWidth, kHeight);
    }
    void TearDown() override {
        ResetTextureAreas();
        GraphicsTest::TearDown();
    }
    // Opaque pixels no two of which match, written into the screen target.
    void FillScreenTarget() {
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(i * 7 + i / 64);
        GR_Texture_WritePixels(pixels.data(), GR_ScreenTarget(), 0, 0, kWidth, kHeight);
    }
    static const std::vector<uint8_t>* BackBufferBytes() {
        return RecordingGpu_Memory(GR_Gpu_BackBufferView()->Texture());
    }
    static const std::vector<uint8_t>* ScreenTargetBytes() {
        return RecordingGpu_Memory(GR_Gpu_DeviceTexture(GR_ScreenTarget()));
    }
    uint64_t Calls(GpuCall call) { return Rec().CallCount(call); }
};

TEST_F(PresentCopyTest, AMatchingScreenTargetIsCopiedWithoutADraw) {
    GR_Gpu_StartFrame();
    FillScreenTarget();
    Rec().ResetCounts();
    GR_Gpu_Present(true);
    EXPECT_EQ(Calls(GpuCall::CopyResource), 1u);
    EXPECT_EQ(Calls(GpuCall::Draw), 0u);
    EXPECT_EQ(Calls(GpuCall::Present), 1u);
    ASSERT_NE(BackBufferBytes(), nullptr);
    ASSERT_NE(ScreenTargetBytes(), nullptr);
    EXPECT_EQ(*BackBufferBytes(), *ScreenTargetBytes());
    // The state record is left as the drawn copy leaves it.
    EXPECT_EQ(GR_RenderStates().GetTexture(0), GR_ScreenTarget());
}

// Fog would tint the quad, and a back buffer of another size needs the
// quad's scaling: both keep the drawn copy.
TEST_F(PresentCopyTest, FogOrAnotherSizeDrawsTheCopy) {
    struct Case {
        const char* name;
        bool fog;
        int32_t swapWidth, swapHeight;
    } cases[] = {{"fog on", true, kWidth, kHeight}, {"back buffer resized", false, kWidth * 2, kHeight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.swapWidth != kWidth) GR_Gpu_CreateSwapChain(nullptr, c.swapWidth, c.swapHeight, 0);
        GR_Gpu_StartFrame();
        FillScreenTarget();
        GpuStateCache_SetRenderState(13, c.fog ? 1u : 0u);
        Rec().ResetCounts();
        GR_Gpu_Present(true);
        EXPECT_EQ(Calls(GpuCall::CopyResource), 0u);
        EXPECT_EQ(Calls(GpuCall::Draw), 1u);
        EXPECT_EQ(GR_RenderStates().GetTexture(0), GR_ScreenTarget());
        GpuStateCache_SetRenderState(13, 0);
    }
}

}  // namespace
