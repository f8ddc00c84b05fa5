// OpenGL back end on a software device: a clear of a bound view clears
// exactly that view, in order with the draws around it; a clear of another
// view leaves the bound ones alone. Empty RGBA render targets, stored in
// B, G, R, A byte order on a CPU rasteriser, read, sample, update and copy
// as RGBA.
#include "tests/platform/gpu_gl_fixture.h"

namespace {
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFFFF0000u;

const char* kTwoTargetPS = R"(#version 330 core
in vec4 v_colour;
layout(location = 0) out vec4 first;
layout(location = 1) out vec4 second;
void main() { first = v_colour; second = v_colour.bgra; }
)";
}  // namespace

class GlClearTargetTest : public GlDeviceTest {
protected:
    void AllPixels(const GlTarget& t, uint32_t w, uint32_t h, uint32_t expected, const char* what) {
        std::vector<uint8_t> image = ReadBack(t.texture.Get());
        ASSERT_EQ(image.size(), static_cast<size_t>(w) * h * 4) << what;
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                ASSERT_EQ(expected, Pixel(image, w, x, y)) << what << " at " << x << "," << y;
    }
};

TEST_F(GlClearTargetTest, ClearingTheSecondBoundTargetClearsOnlyIt) {
    GlTarget a = MakeTarget(4, 4), b = MakeTarget(4, 4);
    BindTargets({&a, &b}, 4, 4);
    Clear(a, 1, 0, 0, 1);
    Clear(b, 0, 1, 0, 1);
    AllPixels(a, 4, 4, kRed, "first target");
    AllPixels(b, 4, 4, kGreen, "second target");
    Clear(b, 0, 0, 1, 1);
    AllPixels(a, 4, 4, kRed, "first target after clearing the second");
    AllPixels(b, 4, 4, kBlue, "second target");
}

TEST_F(GlClearTargetTest, ClearingAViewNotBoundLeavesTheBoundOneAndItsDrawsAlone) {
    UseColourProgram();
    GlTarget bound = MakeTarget(4, 4), other = MakeTarget(4, 4);
    BindTarget(bound, 4, 4);
    Clear(bound, 1, 0, 0, 1);
    Clear(other, 0, 1, 0, 1);
    AllPixels(bound, 4, 4, kRed, "bound target");
    AllPixels(other, 4, 4, kGreen, "other target");
    // The draw after the other view's clear still lands on the bound target.
    DrawColoured(Rect(0, 0, 4, 4, 4, 4, kBlue));
    AllPixels(bound, 4, 4, kBlue, "bound target after the draw");
    AllPixels(other, 4, 4, kGreen, "other target after the draw");
}

TEST_F(GlClearTargetTest, ClearsBetweenDrawsKeepTheirOrder) {
    UseColourProgram();
    GlTarget t = MakeTarget(4, 4);
    BindTarget(t, 4, 4);
    Clear(t, 0, 0, 0, 1);
    DrawColoured(Rect(0, 0, 4, 4, 4, 4, kRed));
    Clear(t, 0, 1, 0, 1);  // wipes the red draw
    DrawColoured(Rect(0, 0, 2, 4, 4, 4, kBlue));
    std::vector<uint8_t> image = ReadBack(t.texture.Get());
    EXPECT_EQ(kBlue, Pixel(image, 4, 0, 1));
    EXPECT_EQ(kBlue, Pixel(image, 4, 1, 3));
    EXPECT_EQ(kGreen, Pixel(image, 4, 2, 1));
    EXPECT_EQ(kGreen, Pixel(image, 4, 3, 3));
}

TEST_F(GlClearTargetTest, AClearWithTwoBoundTargetsThenAMultiTargetDrawWritesBoth) {
    UseColourProgram(kTwoTargetPS);
    GlTarget a = MakeTarget(4, 4), b = MakeTarget(4, 4);
    BindTargets({&a, &b}, 4, 4);
    Clear(a, 0, 1, 0, 1);
    Clear(b, 0, 1, 0, 1);
    DrawColoured(Rect(0, 0, 2, 4, 4, 4, kRed));
    std::vector<uint8_t> first = ReadBack(a.texture.Get()), second = ReadBack(b.texture.Get());
    EXPECT_EQ(kRed, Pixel(first, 4, 0, 0));
    EXPECT_EQ(kGreen, Pixel(first, 4, 3, 0));
    EXPECT_EQ(kBlue, Pixel(second, 4, 0, 0));  // red with blue and red swapped
    EXPECT_EQ(kGreen, Pixel(second, 4, 3, 0));
}

TEST_F(GlClearTargetTest, DepthClearOfTheBoundViewWorksWithTargetsBoundAndNot) {
    UseColourProgram();
    GlTarget t = MakeTarget(4, 4);
    GpuRef<IGpuDepthStencilView> dsv = BindWithDepthTest(t), spareView = MakeDepthView(4, 4);
    ASSERT_TRUE(dsv && spareView);

    Clear(t, 0, 0, 0, 1);
    context->ClearDepthStencilView(dsv.Get(), GPU_CLEAR_DEPTH | GPU_CLEAR_STENCIL, 1.0f, 0);
    DrawColoured(Rect(0, 0, 4, 4, 4, 4, kRed, 0.3f));
    // Clearing a depth view that is not bound leaves the bound one's depth.
    context->ClearDepthStencilView(spareView.Get(), GPU_CLEAR_DEPTH | GPU_CLEAR_STENCIL, 1.0f, 0);
    DrawColoured(Rect(0, 0, 4, 4, 4, 4, kGreen, 0.6f));
    EXPECT_EQ(kRed, Pixel(ReadBack(t.texture.Get()), 4, 1, 1)) << "the bound depth was cleared";
    // The bound one's clear (depth only) lets the far draw through.
    context->ClearDepthStencilView(dsv.Get(), GPU_CLEAR_DEPTH, 1.0f, 0);
    DrawColoured(Rect(0, 0, 4, 4, 4, 4, kGreen, 0.6f));
    EXPECT_EQ(kGreen, Pixel(ReadBack(t.texture.Get()), 4, 1, 1)) << "the bound depth was not cleared";
}

// An empty RGBA render target: values read back, update, copy and sample as
// RGBA whatever byte order it is stored in.
TEST_F(GlClearTargetTest, EmptyRgbaTargetsReadUpdateCopyAndSampleAsRgba) {
    GlTarget t = MakeTarget(4, 2);
    BindTarget(t, 4, 2);
    Clear(t, 1.0f, 0.5f, 0.25f, 0.75f);
    AllPixels(t, 4, 2, 0xBF4080FFu, "cleared");

    // An update of one pixel, given in RGBA bytes.
    const uint8_t rgba[4] = {0x11, 0x22, 0x33, 0x44};
    GpuBox box{1, 0, 0, 2, 1, 1};
    context->UpdateSubresource(t.texture.Get(), 0, &box, rgba, 4, 0);
    std::vector<uint8_t> image = ReadBack(t.texture.Get());
    EXPECT_EQ(0x44332211u, Pixel(image, 4, 1, 0));
    EXPECT_EQ(0xBF4080FFu, Pixel(image, 4, 0, 0));

    // A copy into a texture made from data (stored as given).
    GpuTexture2DDesc d = t.texture->Desc();
    d.bindFlags = GPU_BIND_SHADER_RESOURCE;
    std::vector<uint8_t> zero(4 * 2 * 4, 0);
    GpuSubresourceData init;
    init.data = zero.data();
    init.rowPitch = 16;
    GpuRef<IGpuTexture2D> copy;
    ASSERT_EQ(GPU_OK, device->CreateTexture2D(d, &init, &copy));
    context->CopySubresourceRegion(copy.Get(), 0, 0, 0, 0, t.texture.Get(), 0, nullptr);
    image = ReadBack(copy.Get());
    EXPECT_EQ(0x44332211u, Pixel(image, 4, 1, 0));
    EXPECT_EQ(0xBF4080FFu, Pixel(image, 4, 3, 1));

    // Sampled into another target, point filtered: the same values.
    UseTextureProgram();
    GlTarget out = MakeTarget(4, 2);
    BindTarget(out, 4, 2);
    Clear(out, 0, 0, 0, 0);
    DrawTexturedQuad(t.texture.Get(), 0, Point());
    image = ReadBack(out.texture.Get());
    EXPECT_EQ(0x44332211u, Pixel(image, 4, 1, 0));
    EXPECT_EQ(0xBF4080FFu, Pixel(image, 4, 0, 0));
    EXPECT_EQ(0xBF4080FFu, Pixel(image, 4, 2, 1));
}
