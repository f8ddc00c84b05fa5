// OpenGL back end on a software device: clears, viewports, scissor, fill
// rule, culling, depth and blending give Direct3D's exact pixels.
#include "tests/platform/gpu_gl_fixture.h"

namespace {
// Colours are packed as 0xAABBGGRR, red in the lowest byte, the order GlTestVertex::colour and
// Pixel use. So 0xFF0000FF is opaque red and 0xFFFF0000 is opaque blue.
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFFFF0000u;
constexpr uint32_t kBlack = 0xFF000000u;

// Pixels of a w x h image holding `inside` within [x0, x1) x [y0, y1) and `outside` elsewhere.
std::vector<uint32_t> Expected(uint32_t w, uint32_t h, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                               uint32_t inside, uint32_t outside) {
    // The whole image starts as `outside` and the half-open loops overwrite the rectangle, so x0
    // == x1 or y0 == y1 leaves no inside pixel. Nothing is clamped: callers must keep x1 <= w and
    // y1 <= h, or the writes run past the vector.
    std::vector<uint32_t> out(static_cast<size_t>(w) * h, outside);
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x) out[y * w + x] = inside;
    return out;
}

// Regroups a read-back into one value a pixel. ReadBack has already dropped any row padding, so
// the result is indexed y * width + x like Expected's and the two vectors compare directly, size
// included. Copying the bytes avoids reading them through a wrongly typed pointer.
std::vector<uint32_t> AsPixels(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}
}  // namespace

TEST_F(GlDeviceTest, ClearWritesExactBytesAndIgnoresScissorAndWriteMask) {
    GlTarget t = MakeTarget(8, 4);
    BindTarget(t, 8, 4);
    // A scissor of one pixel and a write mask of nothing must not limit a clear.
    GpuRasterizerDesc rd;
    rd.scissorEnable = true;
    GpuRef<IGpuRasterizerState> raster;
    ASSERT_EQ(GPU_OK, device->CreateRasterizerState(rd, &raster));
    context->RSSetState(raster.Get());
    GpuRect one{0, 0, 1, 1};
    context->RSSetScissorRects(1, &one);
    GpuBlendDesc bd;
    // A mask of zero stops draws from writing any of the four channels, so a clear that obeyed it
    // would leave the texels as they were.
    bd.renderTarget[0].renderTargetWriteMask = 0;
    GpuRef<IGpuBlendState> blend;
    ASSERT_EQ(GPU_OK, device->CreateBlendState(bd, &blend));
    context->OMSetBlendState(blend.Get(), nullptr, 0xFFFFFFFF);

    Clear(t, 1.0f, 0.5f, 0.0f, 0.25f);
    std::vector<uint8_t> image = ReadBack(t.texture.Get());
    // Pixel does no bounds check, so the size has to be right before the loop indexes 32 pixels.
    ASSERT_EQ(image.size(), 8u * 4 * 4);
    // 1.0 becomes 0xFF, 0.5 * 255 = 127.5 rounds up to 0x80, 0 stays 0 and 0.25 * 255 = 63.75
    // becomes 0x40. With alpha on top and red at the bottom that reads 0x400080FF.
    for (uint32_t i = 0; i < 32; ++i) ASSERT_EQ(0x400080FFu, Pixel(image, 8, i % 8, i / 8)) << "pixel " << i;
}

TEST_F(GlDeviceTest, ViewportAndScissorUseTheTopLeftOrigin) {
    struct Case {
        const char* name;
        GpuViewport viewport;
        bool scissor;
        GpuRect rect;
        uint32_t x0, y0, x1, y1;
    };
    // Viewports are x, y, width, height, but rectangles are left, top, right, bottom. In the last
    // case the viewport covers x 4..8 and the scissor x 0..6, y 3..6, which leaves x 4..6, y 3..6.
    // Most rectangles are off-centre vertically, so counting rows from the bottom would move them:
    // rows 4..6 of 6 would land on rows 0..2.
    const Case cases[] = {
        {"full viewport", {0, 0, 8, 6, 0, 1}, false, {}, 0, 0, 8, 6},
        {"viewport offset right and down", {2, 1, 4, 3, 0, 1}, false, {}, 2, 1, 6, 4},
        {"viewport at the bottom rows", {0, 4, 8, 2, 0, 1}, false, {}, 0, 4, 8, 6},
        {"scissor clips a full viewport", {0, 0, 8, 6, 0, 1}, true, {1, 2, 5, 4}, 1, 2, 5, 4},
        {"scissor and viewport intersect", {4, 0, 4, 6, 0, 1}, true, {0, 3, 6, 6}, 4, 3, 6, 6},
    };
    UseColourProgram();
    GlTarget t = MakeTarget(8, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BindTarget(t, 8, 6);
        Clear(t, 0, 0, 0, 1);
        // Must come after BindTarget, which sets a viewport over the whole target.
        context->RSSetViewports(1, &c.viewport);
        GpuRasterizerDesc rd;
        rd.cullMode = GpuCullMode::None;
        rd.scissorEnable = c.scissor;
        GpuRef<IGpuRasterizerState> raster;
        ASSERT_EQ(GPU_OK, device->CreateRasterizerState(rd, &raster));
        // The rectangle is set in the cases without scissoring too, where it must have no effect.
        context->RSSetScissorRects(1, &c.rect);
        // Whole clip space, so the viewport alone decides the pixels.
        std::vector<GlTestVertex> quad = {{-1, 1, 0.5f, kRed}, {1, 1, 0.5f, kRed}, {1, -1, 0.5f, kRed},
                                          {1, -1, 0.5f, kRed}, {-1, -1, 0.5f, kRed}, {-1, 1, 0.5f, kRed}};
        // The quad is drawn by hand because DrawColoured binds a rasterizer state of its own,
        // which would replace the one carrying this case's scissorEnable. The 16 here and in the
        // stride is the size of GlTestVertex: three floats and a packed colour.
        GpuRef<IGpuBuffer> vb = MakeVertexBuffer(quad.data(), static_cast<uint32_t>(quad.size() * 16));
        IGpuBuffer* buffers[] = {vb.Get()};
        uint32_t stride = 16, offset = 0;
        context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
        context->IASetPrimitiveTopology(GpuPrimitiveTopology::TriangleList);
        context->RSSetState(raster.Get());
        context->Draw(6, 0);
        EXPECT_EQ(Expected(8, 6, c.x0, c.y0, c.x1, c.y1, kRed, kBlack), AsPixels(ReadBack(t.texture.Get())));
    }
}

TEST_F(GlDeviceTest, EdgesThroughPixelCentresFollowTheTopLeftRule) {
    // Edges exactly on pixel centres: the top and left edges own them, the
    // bottom and right edges do not.
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        uint32_t px0, py0, px1, py1;
    };
    // A pixel is covered when its centre, at index + 0.5, is inside. For 0.5..2.5 the centres 0.5
    // and 1.5 count, the first because it lies on the left or top edge, while 2.5 lies on the
    // right or bottom edge and does not: pixels 0..2, end excluded. The row from 1.5 to 2.5
    // therefore fills row 1 alone.
    const Case cases[] = {
        {"rectangle on centres", 0.5f, 0.5f, 2.5f, 2.5f, 0, 0, 2, 2},
        {"rectangle off centres", 1.0f, 1.0f, 3.0f, 4.0f, 1, 1, 3, 4},
        {"thin row on a centre line", 0.0f, 1.5f, 4.0f, 2.5f, 0, 1, 4, 2},
        {"thin column on a centre line", 2.5f, 0.0f, 3.5f, 4.0f, 2, 0, 3, 4},
    };
    UseColourProgram();
    GlTarget t = MakeTarget(6, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BindTarget(t, 6, 6);
        Clear(t, 0, 0, 0, 1);
        // Rect turns pixel positions into clip space for the 6 x 6 target, so x = 0.5 becomes 0.5
        // / 6 * 2 - 1 = -0.833. The sizes passed here must match the viewport, or the edges no
        // longer meet the centres.
        DrawColoured(Rect(c.x0, c.y0, c.x1, c.y1, 6, 6, kGreen));
        EXPECT_EQ(Expected(6, 6, c.px0, c.py0, c.px1, c.py1, kGreen, kBlack), AsPixels(ReadBack(t.texture.Get())));
    }
}

TEST_F(GlDeviceTest, ClockwiseTrianglesAreFrontFacing) {
    struct Case {
        const char* name;
        GpuCullMode cull;
        bool reverse;  // counter-clockwise on screen
        bool drawn;
    };
    const Case cases[] = {
        {"clockwise, back culled", GpuCullMode::Back, false, true},
        {"counter-clockwise, back culled", GpuCullMode::Back, true, false},
        {"clockwise, front culled", GpuCullMode::Front, false, false},
        {"counter-clockwise, front culled", GpuCullMode::Front, true, true},
        {"counter-clockwise, nothing culled", GpuCullMode::None, true, true},
    };
    UseColourProgram();
    GlTarget t = MakeTarget(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BindTarget(t, 4, 4);
        Clear(t, 0, 0, 0, 1);
        std::vector<GlTestVertex> quad = Rect(0, 0, 4, 4, 4, 4, kBlue);
        // Rect gives a, b, c, c, d, a. Swapping the last two corners of each triangle gives a, c,
        // b and c, a, d: the same pixels with both windings reversed.
        if (c.reverse) quad = {quad[0], quad[2], quad[1], quad[3], quad[5], quad[4]};
        DrawColoured(quad, c.cull);
        // Both triangles share one winding and so are kept or culled together, which makes a
        // single pixel enough to tell.
        EXPECT_EQ(c.drawn ? kBlue : kBlack, Pixel(ReadBack(t.texture.Get()), 4, 1, 1));
    }
}

TEST_F(GlDeviceTest, DepthRunsFromZeroToOneAndTestsAgainstTheClearedDepth) {
    UseColourProgram();
    GlTarget t = MakeTarget(4, 4);
    // The helper always makes a 4 x 4 depth view, so the target has to be 4 x 4 as well. The
    // reference is kept because the clears below need the view.
    GpuRef<IGpuDepthStencilView> dsv = BindWithDepthTest(t);
    ASSERT_TRUE(dsv);

    Clear(t, 0, 0, 0, 1);
    context->ClearDepthStencilView(dsv.Get(), GPU_CLEAR_DEPTH | GPU_CLEAR_STENCIL, 1.0f, 0);
    // Left half near (0.2), then the whole target at 0.6: only the right half takes the far colour.
    std::vector<GlTestVertex> both = Rect(0, 0, 2, 4, 4, 4, kRed, 0.2f);
    std::vector<GlTestVertex> far = Rect(0, 0, 4, 4, 4, 4, kGreen, 0.6f);
    both.insert(both.end(), far.begin(), far.end());
    // z = 0.05 lies inside 0..1 clip depth (it would be clipped at -1..1 only if negative).
    std::vector<GlTestVertex> nearTop = Rect(0, 0, 4, 1, 4, 4, kBlue, 0.05f);
    both.insert(both.end(), nearTop.begin(), nearTop.end());
    // One draw holds all three rectangles, and triangles are depth tested in buffer order. At (0,
    // 2) red stores 0.2 and green's 0.6 fails; at (3, 2) green passes against the cleared 1.0; at
    // (3, 0) blue's 0.05 then beats green's 0.6.
    DrawColoured(both);
    std::vector<uint8_t> image = ReadBack(t.texture.Get());
    EXPECT_EQ(kBlue, Pixel(image, 4, 3, 0));
    EXPECT_EQ(kRed, Pixel(image, 4, 0, 2));
    EXPECT_EQ(kGreen, Pixel(image, 4, 3, 2));

    // Depth beyond 1 is clipped away.
    Clear(t, 0, 0, 0, 1);
    context->ClearDepthStencilView(dsv.Get(), GPU_CLEAR_DEPTH, 1.0f, 0);
    DrawColoured(Rect(0, 0, 4, 4, 4, 4, kRed, 1.5f));
    EXPECT_EQ(kBlack, Pixel(ReadBack(t.texture.Get()), 4, 1, 1));
}

// Clearing depth-stencil to the values it already holds may be skipped, but
// never after anything wrote it, nor to other values.
TEST_F(GlDeviceTest, RepeatedDepthClearsStillClearWhatWasWritten) {
    UseColourProgram();
    GlTarget t = MakeTarget(4, 4);
    GpuRef<IGpuDepthStencilView> dsv = BindWithDepthTest(t);
    ASSERT_TRUE(dsv);
    const uint32_t both = GPU_CLEAR_DEPTH | GPU_CLEAR_STENCIL;
    // Probes the stored depth: only the colour is cleared, so green appears when 0.6 is less than
    // what the depth buffer holds. A draw that passes stores 0.6 itself, so the depth must be
    // cleared again before another probe can pass.
    auto farDrawShows = [&] {
        Clear(t, 0, 0, 0, 1);
        DrawColoured(Rect(0, 0, 4, 4, 4, 4, kGreen, 0.6f));
        return Pixel(ReadBack(t.texture.Get()), 4, 1, 1) == kGreen;
    };

    context->ClearDepthStencilView(dsv.Get(), both, 1.0f, 0);
    DrawColoured(Rect(0, 0, 4, 4, 4, 4, kRed, 0.2f));  // writes depth 0.2
    context->ClearDepthStencilView(dsv.Get(), both, 1.0f, 0);
    // Only this second clear may be skipped. Were the one before it dropped, the depth would still
    // be 0.2 and the probe's 0.6 would fail.
    context->ClearDepthStencilView(dsv.Get(), both, 1.0f, 0);  // same values, nothing written between
    EXPECT_TRUE(farDrawShows()) << "the clear after a depth write was skipped";

    context->ClearDepthStencilView(dsv.Get(), both, 0.0f, 0);
    EXPECT_FALSE(farDrawShows()) << "a clear to another depth was skipped";

    context->ClearDepthStencilView(dsv.Get(), both, 1.0f, 0);
    context->ClearDepthStencilView(dsv.Get(), GPU_CLEAR_DEPTH, 0.0f, 0);  // depth only
    // These values equal those of the clear two lines up, but the depth-only clear between them
    // left 0.0. Remembering just the last full clear would take this one for a repeat, and 0.6
    // would then fail against 0.0.
    context->ClearDepthStencilView(dsv.Get(), both, 1.0f, 0);
    EXPECT_TRUE(farDrawShows()) << "a clear after a depth-only clear was skipped";
}

TEST_F(GlDeviceTest, BlendModesCombineSourceAndDestination) {
    struct Case {
        const char* name;
        GpuBlend src, dest, srcAlpha, destAlpha;
        // Zero marks a case whose result is computed below and compared within one step; any other
        // value must match exactly.
        uint32_t expected;  // over a background of (64, 128, 255, 255), source (255, 0, 0, 128)
    };
    const Case cases[] = {
        // 255 * 128/255 + 64 * 127/255 = 159.9; 128 * 127/255 = 63.75; 255 * 127/255 = 127
        {"normal", GpuBlend::SrcAlpha, GpuBlend::InvSrcAlpha, GpuBlend::SrcAlpha, GpuBlend::InvSrcAlpha, 0},
        {"additive", GpuBlend::SrcAlpha, GpuBlend::One, GpuBlend::SrcAlpha, GpuBlend::One, 0},
        {"replace", GpuBlend::One, GpuBlend::Zero, GpuBlend::One, GpuBlend::Zero, 0x800000FFu},
        {"keep destination", GpuBlend::Zero, GpuBlend::One, GpuBlend::Zero, GpuBlend::One, 0xFFFF8040u},
    };
    UseColourProgram();
    GlTarget t = MakeTarget(2, 2);
    const float bg[4] = {64 / 255.0f, 128 / 255.0f, 1.0f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BindTarget(t, 2, 2);
        // The preceding case's blend state is still bound here, but a clear overwrites without
        // blending, so each case starts from the same background.
        context->ClearRenderTargetView(t.view.Get(), bg);
        GpuBlendDesc bd;
        bd.renderTarget[0].blendEnable = true;
        bd.renderTarget[0].srcBlend = c.src;
        bd.renderTarget[0].destBlend = c.dest;
        bd.renderTarget[0].srcBlendAlpha = c.srcAlpha;
        bd.renderTarget[0].destBlendAlpha = c.destAlpha;
        GpuRef<IGpuBlendState> blend;
        ASSERT_EQ(GPU_OK, device->CreateBlendState(bd, &blend));
        context->OMSetBlendState(blend.Get(), nullptr, 0xFFFFFFFF);
        DrawColoured(Rect(0, 0, 2, 2, 2, 2, 0x800000FFu));
        uint32_t got = Pixel(ReadBack(t.texture.Get()), 2, 0, 0);
        if (c.expected != 0) {
            EXPECT_EQ(c.expected, got);
            continue;
        }
        // Blends through fixed-point hardware paths may round either way: one step.
        double a = 128 / 255.0;
        double src[4] = {255, 0, 0, 128}, dst[4] = {64, 128, 255, 255};
        for (int ch = 0; ch < 4; ++ch) {
            double sf = a;
            // Only "normal" and "additive" reach this point, and the name picks the destination
            // factor. A new case with expected 0 needs its factors added here.
            double df = std::string(c.name) == "normal" ? 1 - a : 1.0;
            double want = src[ch] * sf + dst[ch] * df;
            // The target stores at most 1.0, so sums saturate: additive alpha is 128 * 128/255 +
            // 255 = 319.3, held at 255, while additive red is 128 + 64 = 192.
            if (want > 255) want = 255;
            int value = static_cast<int>((got >> (8 * ch)) & 0xFF);
            EXPECT_NEAR(want, value, 1.0) << "channel " << ch;
        }
    }
}
