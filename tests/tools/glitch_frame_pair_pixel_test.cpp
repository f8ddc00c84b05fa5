// The glitch pass and the television frame over it, as the game draws them
// into the window (a cleared target, the application surface through the
// glitch program, then a page's texel stretched over the same quad, both
// with normal blending): drawn as one pass through the OpenGL device on
// llvmpipe, they give every byte of the two draws, at rest and in each of the
// controller's frames, and blend every texel, alpha and destination byte as
// the target's blend does, a flash of one colour over the window blended in
// as well; and the pair is drawn as two wherever anything differs. The
// window's clear is left out only under a pass that writes every pixel, and
// made before any other work that could see the target.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/process_services.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/vertex_builder.h"
#include "platform/gpu/gl/gl_objects.h"
#include "tests/platform/gpu_gl_fixture.h"
#include "tests/tools/pass_pixel_support.h"

namespace {

// The glitch block's inputs of one controller frame (the order of the block).
struct PairFrame {
    const char* name;
    float values[15];
};
const PairFrame kPairFrames[] = {
    {"at rest", {0, 0, 0.000001f, 0, 0, 0, 0, 0, 0, 0.001f, 0.002f, 0.04f, 0, 512, 0.5f}},
    {"line drift", {0.02f, 0.002f, 0.1f, 0.02f, 0.02f, 0, 0, 0, 0, 0.001f, 0.002f, 0.04f, 0, 512, 0.5f}},
    {"strong wave", {0.02f, 0.002f, 0.1f, 0.02f, 4, 0, 0, 0, 0, 0.001f, 0.002f, 0.04f, 0, 512, 0.5f}},
    {"glitch burst", {0, 0, 0.000001f, 0, 0, 0.1f, 0.1f, 0.1f, 1, 0.001f, 0.002f, 0.04f, 0, 512, 0.5f}},
    {"partial jumble", {0, 0, 0.000001f, 0, 0, 0.05f, 0.2f, 0.3f, 0.4f, 0.001f, 0.002f, 0.04f, 0, 512, 0.5f}},
    {"shake", {0.006f, 0.004f, 0.000001f, 0.03f, 0, 0, 0, 0, 0, 0.002f, 0.002f, 0.041f, 1, 512, 0.5f}},
};

// How a case departs from the game's pair.
enum class PairChange {
    None,
    DrawBetween,
    FrameMoved,
    FrameTinted,
    FrameAdded,
    NoClear,
    OtherMatrix,
    ValuesMapped,
    QuadsAfterFrame,
    QuadBeforeFrame,
    Flash,
    FlashThenQuad,
    FlashInside,
    FlashOfTwoColours,
    FlashAdded,
    FlashBeyondFarPlane,
    DrawBeforeGlitch,
    ReadBackBeforeGlitch,
    DepthClearAfterClear,
    SameDepthClearAfterClear,
    QuadsShortOfRightEdge,
    QuadsShortOfTopEdge,
    CopyBeforeGlitch,
    OtherTargetDrawnBeforeGlitch,
    TargetsBoundElsewhereAndBack,
    BufferFreedBeforeGlitch,
    TargetWrittenBeforeGlitch,
    ClearedAgainBeforeGlitch,
    PassesColourMasked,
    PassesScissored,
    PassesBehindTheDepth,
    PassesCullingFront,
    PassesCullingBack,
};

// A draw between the glitch pass and the television frame, over the window.
enum class BesideKind {
    Panel,           // a quad of another page through the plain texel program
    Tinted,          // a tinted quad of the frame's page
    Triangles,       // three tinted triangles (nine vertices)
    WNotOne,         // a tinted quad through a matrix that gives w = 2
    BeyondFarPlane,  // a tinted quad with a corner beyond the far plane
    Scissored,       // a tinted quad with a scissor of its own (`scissor`, in the window's pixels of 160 x 90)
};
struct BesideDraw {
    BesideKind kind;
    float x0, y0, x1, y1;  // in the picture's units
    GpuRect scissor{};
};
constexpr size_t kMostBesideDraws = 3;
struct BesideCase {
    const char* name;
    BesideDraw draws[kMostBesideDraws];
    size_t count;
    uint32_t lettersBefore = 0, quadsAfter = 0;  // quads in the frame's draw before and after it
    bool flash = false;
    bool split = true, paired = true, flashed = false;
};

class GlitchFramePairPixelTest : public GlDeviceTest {
protected:
    static constexpr float kGuiW = 384, kGuiH = 216;

    void SetUp() override {
        GlDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::string glitchVS = PassTest_ContentShader("3_shd_3.vsh"), glitchPS = PassTest_ContentShader("3_shd_3.fsh");
        ASSERT_NE(glitchPS.find("Glitch_b0"), std::string::npos) << "the game's glitch program was not found";
        Program(glitchVS.c_str(), glitchPS.c_str(), &m_glitchVS, &m_glitchPS, &m_glitchLayout);
        // The program the engine draws white vertices with: its colour input as the constant white.
        const std::string whitePS = NativeShader_WhiteColourText(glitchVS, glitchPS);
        ASSERT_FALSE(whitePS.empty());
        ASSERT_EQ(GPU_OK, device->CreatePixelShader(whitePS.data(), whitePS.size(), &m_whiteGlitchPS));
        Program(VertexBuilder_BuiltinVertexSource(1), VertexBuilder_BuiltinWhitePixelSource(), &m_frameVS,
                &m_framePS, &m_frameLayout);
        Program(VertexBuilder_BuiltinVertexSource(1), VertexBuilder_BuiltinPlainPixelSource(true), &m_frameVS,
                &m_tintedPS, &m_frameLayout);
        Program(VertexBuilder_BuiltinVertexSource(0), VertexBuilder_BuiltinPlainPixelSource(false), &m_flashVS,
                &m_flashPS, &m_flashLayout);
        GpuSamplerDesc clamp = Point();
        GpuSamplerDesc repeat = Point();
        repeat.addressU = repeat.addressV = GpuTextureAddress::Wrap;
        ASSERT_EQ(GPU_OK, device->CreateSamplerState(clamp, &m_clamp));
        ASSERT_EQ(GPU_OK, device->CreateSamplerState(repeat, &m_repeat));
        GpuBlendDesc normal;
        normal.renderTarget[0].blendEnable = true;
        normal.renderTarget[0].srcBlend = normal.renderTarget[0].srcBlendAlpha = GpuBlend::SrcAlpha;
        normal.renderTarget[0].destBlend = normal.renderTarget[0].destBlendAlpha = GpuBlend::InvSrcAlpha;
        GpuBlendDesc added = normal;
        added.renderTarget[0].destBlend = GpuBlend::One;
        ASSERT_EQ(GPU_OK, device->CreateBlendState(normal, &m_normal));
        ASSERT_EQ(GPU_OK, device->CreateBlendState(added, &m_added));
        GpuDepthStencilDesc noDepth;
        noDepth.depthEnable = false;
        ASSERT_EQ(GPU_OK, device->CreateDepthStencilState(noDepth, &m_noDepth));
        GpuRasterizerDesc rd;
        rd.cullMode = GpuCullMode::None;
        rd.scissorEnable = true;
        ASSERT_EQ(GPU_OK, device->CreateRasterizerState(rd, &m_raster));
        rd.cullMode = GpuCullMode::Front;
        ASSERT_EQ(GPU_OK, device->CreateRasterizerState(rd, &m_cullFront));
        rd.cullMode = GpuCullMode::Back;
        ASSERT_EQ(GPU_OK, device->CreateRasterizerState(rd, &m_cullBack));
        GpuBlendDesc colourOnly = normal;
        colourOnly.renderTarget[0].renderTargetWriteMask = 0x7;  // red, green and blue: alpha left as it is
        ASSERT_EQ(GPU_OK, device->CreateBlendState(colourOnly, &m_normalColourOnly));
        GpuDepthStencilDesc behind;  // a test every pass fails over a depth of 1, nothing written
        behind.depthWriteAll = false;
        behind.depthFunc = GpuComparison::Greater;
        ASSERT_EQ(GPU_OK, device->CreateDepthStencilState(behind, &m_behindDepth));
    }

    void TearDown() override {
        GlContext_SetDrawPairs(true);
        GlContext_SetDrawSplits(true);
        GlDeviceTest::TearDown();
    }

    void Program(const char* vs, const char* ps, GpuRef<IGpuVertexShader>* v, GpuRef<IGpuPixelShader>* p,
                 GpuRef<IGpuInputLayout>* layout) {
        PassTest_Program(device.Get(), vs, ps, v, p, layout);
    }

    GpuRef<IGpuTexture2D> Picture(uint32_t w, uint32_t h, uint32_t seed, bool clearRows) {
        std::vector<uint8_t> bytes = PassTest_Bytes(size_t(w) * h * 4, seed);
        // Scanlines: every other row clear, the others of any alpha, a third of them opaque.
        for (uint32_t y = 0; y < h && clearRows; ++y)
            for (uint32_t x = 0; x < w; ++x) {
                uint8_t& a = bytes[(size_t(y) * w + x) * 4 + 3];
                a = (y & 1) ? 0 : (a < 85 ? 255 : a);
            }
        return RgbaTexture(w, h, bytes.data());
    }

    GpuRef<IGpuBuffer> Constants(const void* bytes, uint32_t size, bool mapped) {
        GpuBufferDesc d;
        d.byteWidth = size;
        d.usage = mapped ? GpuUsage::Dynamic : GpuUsage::Default;
        d.bindFlags = GPU_BIND_CONSTANT_BUFFER;
        d.cpuAccessFlags = mapped ? GPU_CPU_ACCESS_WRITE : 0;
        GpuRef<IGpuBuffer> buffer;
        EXPECT_EQ(GPU_OK, device->CreateBuffer(d, nullptr, &buffer));
        if (!buffer) return buffer;
        if (mapped) {
            GpuMappedSubresource m;
            EXPECT_EQ(GPU_OK, context->Map(buffer.Get(), 0, GpuMap::WriteDiscard, 0, &m));
            std::memcpy(m.data, bytes, size);
            context->Unmap(buffer.Get(), 0);
        } else {
            context->UpdateSubresource(buffer.Get(), 0, nullptr, bytes, 0, 0);
        }
        return buffer;
    }

    // The GUI's projection into clip space, row major: x' = x * 2 / W - 1, y' = y * 2 / H - 1.
    static std::vector<float> Projection(float shift = 0) {
        std::vector<float> m(16, 0.0f);
        m[0] = 2.0f / kGuiW;
        m[5] = 2.0f / kGuiH;
        m[10] = 1;
        m[12] = -1 + shift;
        m[13] = -1;
        m[15] = 1;
        return m;
    }

    static void Quad(PassTestVertex* out, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     uint32_t colour) {
        const PassTestVertex a{u0, v0, colour, x0, y0, 0}, b{u1, v0, colour, x1, y0, 0}, c{u1, v1, colour, x1, y1, 0},
            d{u0, v1, colour, x0, y1, 0};
        const PassTestVertex quad[6] = {a, b, c, c, d, a};
        std::memcpy(out, quad, sizeof quad);
    }

    void Bind(uint32_t slot, IGpuShaderResourceView* view, IGpuSamplerState* sampler) {
        context->PSSetShaderResources(slot, 1, &view);
        context->PSSetSamplers(slot, 1, &sampler);
    }

    // The glitch pass's program, blocks and textures bound for its quad.
    void BindGlitchPass(IGpuBuffer* matrices, IGpuBuffer* block, IGpuPixelShader* ps, IGpuShaderResourceView* picture,
                        IGpuShaderResourceView* noise) {
        context->VSSetConstantBuffers(0, 1, &matrices);
        context->PSSetConstantBuffers(0, 1, &block);
        context->IASetInputLayout(m_glitchLayout.Get());
        context->VSSetShader(m_glitchVS.Get());
        context->PSSetShader(ps);
        Bind(0, picture, m_clamp.Get());
        Bind(1, noise, m_repeat.Get());
    }

    GpuRef<IGpuShaderResourceView> View(IGpuTexture2D* texture) {
        GpuRef<IGpuShaderResourceView> view;
        EXPECT_EQ(GPU_OK, device->CreateShaderResourceView(texture, nullptr, &view));
        return view;
    }

    // One frame of the window: the clear, the glitch pass, the frame over it
    // (with `change`), as one ring buffer of vertices mapped between the draws.
    std::vector<uint8_t> DrawFrame(uint32_t w, uint32_t h, const PairFrame& frame, PairChange change) {
        // Every object is made first: making one is GL work, which draws a held draw.
        const GpuRef<IGpuShaderResourceView> picture = View(m_picture.Get()), noise = View(m_noise.Get()),
                                             page = View(m_frame.Get());
        std::vector<float> matrices(80, 0.0f);
        const std::vector<float> projection = Projection();
        std::memcpy(matrices.data() + 64, projection.data(), 64);
        GpuRef<IGpuBuffer> glitchMatrices = Constants(matrices.data(), 320, false);
        float block[24] = {};
        std::memcpy(block, frame.values, sizeof frame.values);
        block[15] = 4321.5f;
        block[16] = static_cast<float>(w);
        block[17] = static_cast<float>(h);
        block[20] = 0.31f;
        block[21] = 0.62f;
        block[22] = 0.93f;
        GpuRef<IGpuBuffer> glitchBlock = Constants(block, sizeof block, change == PairChange::ValuesMapped);
        GpuRef<IGpuBuffer> frameMatrices = BuiltinMatrices(Projection()),
                           otherMatrices = BuiltinMatrices(Projection(0.25f));
        const int32_t material[4] = {0, 0, 0, 0};
        GpuRef<IGpuBuffer> frameMaterial = Constants(material, 16, false);
        GlTarget target = MakeTarget(w, h), other = MakeTarget(w, h);
        GpuRef<IGpuDepthStencilView> depth = MakeDepthView(w, h);
        GpuRef<IGpuTexture2D> copy = MakeTarget(w, h).texture;
        GpuRef<IGpuBuffer> freed = Constants(material, 16, false);
        BindPassTarget(target, w, h, depth.Get());
        const float blendFactor[4] = {0, 0, 0, 0};  // for the blend states the cases set
        GpuRef<IGpuBuffer> ring = MakeRingBuffer(4096);
        uint32_t written = 0;
        // A draw of one quad, with `before` and `after` quads (small white
        // ones over the same page) in the same draw.
        auto drawQuad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                            uint32_t colour, uint32_t before = 0, uint32_t after = 0) {
            GpuMappedSubresource m;
            ASSERT_EQ(GPU_OK, context->Map(ring.Get(), 0, written ? GpuMap::WriteNoOverwrite : GpuMap::WriteDiscard, 0,
                                           &m));
            auto* out = reinterpret_cast<PassTestVertex*>(static_cast<uint8_t*>(m.data) + written);
            uint32_t quads = 0;
            for (uint32_t i = 0; i < before; ++i, ++quads)
                Quad(out + quads * 6, 20.0f * i, 30, 20.0f * i + 50, 70, 0.1f, 0.1f, 0.2f, 0.15f, 0xFFFFFFFFu);
            Quad(out + quads++ * 6, x0, y0, x1, y1, u0, v0, u1, v1, colour);
            for (uint32_t i = 0; i < after; ++i, ++quads)
                Quad(out + quads * 6, 150.0f - 30 * i, 100, 230.0f - 30 * i, 180, 0.3f, 0.3f, 0.45f, 0.4f, 0xFFFFFFFFu);
            context->Unmap(ring.Get(), 0);
            IGpuBuffer* buffers[] = {ring.Get()};
            uint32_t stride = sizeof(PassTestVertex), offset = written;
            context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
            context->Draw(6 * quads, 0);
            written += 6 * quads * sizeof(PassTestVertex);
        };
        // A quad of the page through the frame's own program, with its blocks.
        auto drawPageQuad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
            context->IASetInputLayout(m_frameLayout.Get());
            context->VSSetShader(m_frameVS.Get());
            context->PSSetShader(m_framePS.Get());
            Bind(0, page.Get(), m_clamp.Get());
            IGpuBuffer* blocks[] = {frameMatrices.Get(), frameMaterial.Get()};
            context->VSSetConstantBuffers(0, 2, blocks);
            drawQuad(x0, y0, x1, y1, u0, v0, u1, v1, 0xFFFFFFFFu);
        };

        if (change == PairChange::SameDepthClearAfterClear || change == PairChange::PassesBehindTheDepth)
            context->ClearDepthStencilView(depth.Get(), GPU_CLEAR_DEPTH | GPU_CLEAR_STENCIL, 1.0f, 0);
        if (change == PairChange::NoClear) {
            drawPageQuad(0, 0, kGuiW, kGuiH, 0, 0, 1, 1);
        } else {
            Clear(target, 0.2f, 0.5f, 0.7f, 0.4f);
        }
        std::vector<uint8_t> between;
        if (change == PairChange::DrawBeforeGlitch) drawPageQuad(10, 10, 40, 30, 0, 0, 0.5f, 0.5f);
        if (change == PairChange::ReadBackBeforeGlitch) between = ReadBack(target.texture.Get());
        if (change == PairChange::CopyBeforeGlitch) {
            context->CopyResource(copy.Get(), target.texture.Get());
            between = ReadBack(copy.Get());
        }
        if (change == PairChange::OtherTargetDrawnBeforeGlitch || change == PairChange::TargetsBoundElsewhereAndBack) {
            BindTarget(other, w, h, depth.Get());
            if (change == PairChange::OtherTargetDrawnBeforeGlitch) {
                drawPageQuad(10, 10, 40, 30, 0, 0, 0.5f, 0.5f);
                between = ReadBack(other.texture.Get());
            }
            BindTarget(target, w, h, depth.Get());
        }
        if (change == PairChange::BufferFreedBeforeGlitch) freed = nullptr;
        if (change == PairChange::TargetWrittenBeforeGlitch) {
            const std::vector<uint8_t> texels = PassTest_Bytes(8 * 4 * 4, 17);
            const GpuBox box{3, 5, 0, 11, 9, 1};
            context->UpdateSubresource(target.texture.Get(), 0, &box, texels.data(), 8 * 4, 0);
        }
        if (change == PairChange::ClearedAgainBeforeGlitch) Clear(target, 0.9f, 0.1f, 0.3f, 0.6f);
        // The states both passes are drawn in.
        if (change == PairChange::PassesColourMasked)
            context->OMSetBlendState(m_normalColourOnly.Get(), blendFactor, 0xFFFFFFFFu);
        if (change == PairChange::PassesScissored) {
            const GpuRect inside{1, 2, static_cast<int32_t>(w) - 3, static_cast<int32_t>(h) - 1};
            context->RSSetScissorRects(1, &inside);
        }
        if (change == PairChange::PassesBehindTheDepth) context->OMSetDepthStencilState(m_behindDepth.Get(), 0);
        if (change == PairChange::PassesCullingFront) context->RSSetState(m_cullFront.Get());
        if (change == PairChange::PassesCullingBack) context->RSSetState(m_cullBack.Get());
        if (change == PairChange::DepthClearAfterClear) context->ClearDepthStencilView(depth.Get(), GPU_CLEAR_DEPTH, 0.5f, 0);
        if (change == PairChange::SameDepthClearAfterClear)
            context->ClearDepthStencilView(depth.Get(), GPU_CLEAR_DEPTH | GPU_CLEAR_STENCIL, 1.0f, 0);
        // The quads of both passes, as the game's or short of an edge by two pixels of the window.
        const float right = change == PairChange::QuadsShortOfRightEdge ? kGuiW - 2 * kGuiW / w : kGuiW;
        const float top = change == PairChange::QuadsShortOfTopEdge ? 2 * kGuiH / h : 0;
        // The glitch pass: the application surface stretched over the window.
        BindGlitchPass(glitchMatrices.Get(), glitchBlock.Get(), m_whiteGlitch ? m_whiteGlitchPS.Get() : m_glitchPS.Get(),
                       picture.Get(), noise.Get());
        drawQuad(0, top, right, kGuiH, 0, 0, 1, 1, 0xFFFFFFFFu);

        if (change == PairChange::DrawBetween) drawQuad(10, 10, 40, 30, 0, 0, 0.5f, 0.5f, 0xFFFFFFFFu);
        // The television frame: a part of a page stretched over the same quad.
        context->IASetInputLayout(m_frameLayout.Get());
        context->VSSetShader(m_frameVS.Get());
        context->PSSetShader(change == PairChange::FrameTinted ? m_tintedPS.Get() : m_framePS.Get());
        if (change == PairChange::FrameAdded) context->OMSetBlendState(m_added.Get(), blendFactor, 0xFFFFFFFFu);
        IGpuBuffer* blocks[] = {change == PairChange::OtherMatrix ? otherMatrices.Get() : frameMatrices.Get(),
                                frameMaterial.Get()};
        context->VSSetConstantBuffers(0, 2, blocks);
        Bind(0, page.Get(), m_clamp.Get());
        const float shift = change == PairChange::FrameMoved ? 1.0f : 0.0f;
        const uint32_t colour = change == PairChange::FrameTinted ? 0xFF80C0FFu : 0xFFFFFFFFu;
        drawQuad(shift, top, right + shift, kGuiH, 0.5458984375f, 0.13981f, 0.7333984375f, 0.24690f, colour,
                 change == PairChange::QuadBeforeFrame ? 1 : 0, change == PairChange::QuadsAfterFrame ? 6 : 0);

        // A damage flash: a quad of one translucent colour over the window and beyond it.
        const bool flash = change == PairChange::Flash || change == PairChange::FlashThenQuad ||
                           change == PairChange::FlashInside || change == PairChange::FlashOfTwoColours ||
                           change == PairChange::FlashAdded || change == PairChange::FlashBeyondFarPlane;
        if (flash) {
            context->IASetInputLayout(m_flashLayout.Get());
            context->VSSetShader(m_flashVS.Get());
            context->PSSetShader(m_flashPS.Get());
            if (change == PairChange::FlashAdded) context->OMSetBlendState(m_added.Get(), blendFactor, 0xFFFFFFFFu);
            const float right = change == PairChange::FlashInside ? kGuiW - 8 : kGuiW + 32;
            GpuMappedSubresource m;
            EXPECT_EQ(GPU_OK, context->Map(ring.Get(), 0, GpuMap::WriteNoOverwrite, 0, &m));
            auto* out = reinterpret_cast<PassTestVertex*>(static_cast<uint8_t*>(m.data) + written);
            Quad(out, 0, 0, right, kGuiH + 8, 0, 0, 0, 0, 0x9A1020E0u);
            if (change == PairChange::FlashOfTwoColours) out[2].colour = 0x9A1020E1u;
            for (int v = 0; v < 6 && change == PairChange::FlashBeyondFarPlane; ++v) out[v].z = 2;
            context->Unmap(ring.Get(), 0);
            IGpuBuffer* buffers[] = {ring.Get()};
            uint32_t stride = sizeof(PassTestVertex), offset = written;
            context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
            context->Draw(6, 0);
            written += 6 * sizeof(PassTestVertex);
        }
        if (change == PairChange::FlashThenQuad) {
            context->IASetInputLayout(m_frameLayout.Get());
            context->VSSetShader(m_frameVS.Get());
            context->PSSetShader(m_tintedPS.Get());
            context->OMSetBlendState(m_normal.Get(), blendFactor, 0xFFFFFFFFu);
            drawQuad(30, 40, 200, 120, 0.2f, 0.2f, 0.6f, 0.5f, 0xC080FF40u);
        }
        // The bytes read back between the draws, then the target's.
        const std::vector<uint8_t> after = ReadBack(target.texture.Get());
        between.insert(between.end(), after.begin(), after.end());
        return between;
    }

    // One frame of the window with draws beside the glitch pass: the clear,
    // the glitch pass at rest, the case's draws, the frame's draw (letters of
    // its page before the frame, small quads after it), a flash.
    std::vector<uint8_t> DrawBesideFrame(uint32_t w, uint32_t h, const BesideCase& c) {
        const GpuRef<IGpuShaderResourceView> picture = View(m_picture.Get()), noise = View(m_noise.Get()),
                                             page = View(m_frame.Get()), panel = View(m_panel.Get());
        std::vector<float> matrices(80, 0.0f);
        const std::vector<float> projection = Projection();
        std::memcpy(matrices.data() + 64, projection.data(), 64);
        GpuRef<IGpuBuffer> glitchMatrices = Constants(matrices.data(), 320, false);
        float block[24] = {};
        std::memcpy(block, kPairFrames[0].values, sizeof kPairFrames[0].values);
        block[15] = 4321.5f;
        block[16] = static_cast<float>(w);
        block[17] = static_cast<float>(h);
        GpuRef<IGpuBuffer> glitchBlock = Constants(block, sizeof block, false);
        std::vector<float> halved = Projection();
        halved[15] = 2;  // w = 2 at every vertex
        GpuRef<IGpuBuffer> frameMatrices = BuiltinMatrices(Projection()), wMatrices = BuiltinMatrices(halved);
        const int32_t material[4] = {0, 0, 0, 0};
        GpuRef<IGpuBuffer> frameMaterial = Constants(material, 16, false);
        GlTarget target = MakeTarget(w, h);
        GpuRef<IGpuDepthStencilView> depth = MakeDepthView(w, h);
        GpuRef<IGpuRasterizerState> ownScissor;
        GpuRasterizerDesc rd;
        rd.cullMode = GpuCullMode::None;
        rd.scissorEnable = true;
        EXPECT_EQ(GPU_OK, device->CreateRasterizerState(rd, &ownScissor));
        BindPassTarget(target, w, h, depth.Get());
        const GpuRect whole{0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)};
        const float blendFactor[4] = {0, 0, 0, 0};
        GpuRef<IGpuBuffer> ring = MakeRingBuffer(16384);
        uint32_t written = 0;
        // `vertices` vertices written by `fill` into the ring, drawn as one draw.
        auto draw = [&](uint32_t vertices, auto fill) {
            GpuMappedSubresource m;
            ASSERT_EQ(GPU_OK, context->Map(ring.Get(), 0, written ? GpuMap::WriteNoOverwrite : GpuMap::WriteDiscard, 0,
                                           &m));
            fill(reinterpret_cast<PassTestVertex*>(static_cast<uint8_t*>(m.data) + written));
            context->Unmap(ring.Get(), 0);
            IGpuBuffer* buffers[] = {ring.Get()};
            uint32_t stride = sizeof(PassTestVertex), offset = written;
            context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
            context->Draw(vertices, 0);
            written += vertices * sizeof(PassTestVertex);
        };
        auto pageProgram = [&](IGpuPixelShader* ps, IGpuShaderResourceView* view, IGpuBuffer* matrices) {
            context->IASetInputLayout(m_frameLayout.Get());
            context->VSSetShader(m_frameVS.Get());
            context->PSSetShader(ps);
            Bind(0, view, m_clamp.Get());
            IGpuBuffer* blocks[] = {matrices, frameMaterial.Get()};
            context->VSSetConstantBuffers(0, 2, blocks);
        };

        Clear(target, 0.2f, 0.5f, 0.7f, 0.4f);
        BindGlitchPass(glitchMatrices.Get(), glitchBlock.Get(), m_glitchPS.Get(), picture.Get(), noise.Get());
        draw(6, [&](PassTestVertex* out) { Quad(out, 0, 0, kGuiW, kGuiH, 0, 0, 1, 1, 0xFFFFFFFFu); });

        for (size_t i = 0; i < c.count; ++i) {
            const BesideDraw& d = c.draws[i];
            const bool ownPage = d.kind == BesideKind::Panel;
            pageProgram(ownPage ? m_framePS.Get() : m_tintedPS.Get(), ownPage ? panel.Get() : page.Get(),
                        d.kind == BesideKind::WNotOne ? wMatrices.Get() : frameMatrices.Get());
            if (d.kind == BesideKind::Scissored) {
                context->RSSetState(ownScissor.Get());
                context->RSSetScissorRects(1, &d.scissor);
            }
            const uint32_t colour = ownPage ? 0xFFFFFFFFu : 0xC080FF40u;
            const uint32_t vertices = d.kind == BesideKind::Triangles ? 9 : 6;
            draw(vertices, [&](PassTestVertex* out) {
                Quad(out, d.x0, d.y0, d.x1, d.y1, 0.1f, 0.2f, 0.6f, 0.7f, colour);
                if (d.kind == BesideKind::Triangles) {
                    out[6] = out[0];
                    out[7] = out[1];
                    out[8] = out[2];
                    out[8].x = (d.x0 + d.x1) / 2;
                }
                if (d.kind == BesideKind::BeyondFarPlane) out[1].z = 2;
            });
            if (d.kind == BesideKind::Scissored) {
                context->RSSetState(m_raster.Get());
                context->RSSetScissorRects(1, &whole);
            }
        }
        // The frame's draw: letters over the panel, the frame, small quads over it.
        pageProgram(m_framePS.Get(), page.Get(), frameMatrices.Get());
        draw(6 * (c.lettersBefore + 1 + c.quadsAfter), [&](PassTestVertex* out) {
            for (uint32_t i = 0; i < c.lettersBefore; ++i, out += 6) {
                const float x = 16.0f + 29.0f * static_cast<float>(i % 12), y = i < 12 ? 168.0f : 186.0f;
                Quad(out, x, y, x + 10, y + 14, 0.02f * i, 0.3f, 0.02f * i + 0.01f, 0.32f, 0xFFFFFFFFu);
            }
            Quad(out, 0, 0, kGuiW, kGuiH, 0.5458984375f, 0.13981f, 0.7333984375f, 0.24690f, 0xFFFFFFFFu);
            out += 6;
            for (uint32_t i = 0; i < c.quadsAfter; ++i, out += 6)
                Quad(out, 150.0f - 30 * i, 100, 230.0f - 30 * i, 180, 0.3f, 0.3f, 0.45f, 0.4f, 0xFFFFFFFFu);
        });
        if (c.flash) {
            context->IASetInputLayout(m_flashLayout.Get());
            context->VSSetShader(m_flashVS.Get());
            context->PSSetShader(m_flashPS.Get());
            draw(6, [&](PassTestVertex* out) { Quad(out, 0, 0, kGuiW + 32, kGuiH + 8, 0, 0, 0, 0, 0x9A1020E0u); });
        }
        context->OMSetBlendState(m_normal.Get(), blendFactor, 0xFFFFFFFFu);
        return ReadBack(target.texture.Get());
    }

    // One quad over the whole picture through the frame's program, bound with
    // `projection` as its matrix; the buffers it is drawn from.
    struct FrameQuad {
        GpuRef<IGpuBuffer> matrices, material, vertices;
    };
    FrameQuad BindFrameQuad(const std::vector<float>& projection) {
        const int32_t material[4] = {0, 0, 0, 0};
        PassTestVertex quad[6];
        Quad(quad, 0, 0, kGuiW, kGuiH, 0, 0, 1, 1, 0xFFFFFFFFu);
        FrameQuad bound{BuiltinMatrices(projection), Constants(material, 16, false), MakeVertexBuffer(quad, sizeof quad)};
        IGpuBuffer* buffers[] = {bound.vertices.Get()};
        uint32_t stride = sizeof(PassTestVertex), offset = 0;
        context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
        context->IASetInputLayout(m_frameLayout.Get());
        context->VSSetShader(m_frameVS.Get());
        context->PSSetShader(m_framePS.Get());
        IGpuBuffer* blocks[] = {bound.matrices.Get(), bound.material.Get()};
        context->VSSetConstantBuffers(0, 2, blocks);
        return bound;
    }

    // A texel pair: the target cleared to a translucent colour, `under`
    // stretched over it through the program that returns the texel, then
    // `over` the same way, both with normal blending; the read-back bytes.
    std::vector<uint8_t> DrawTexelPair(uint32_t w, uint32_t h, IGpuTexture2D* under, IGpuTexture2D* over) {
        const GpuRef<IGpuShaderResourceView> first = View(under), second = View(over);
        GlTarget target = MakeTarget(w, h);
        GpuRef<IGpuDepthStencilView> depth = MakeDepthView(w, h);
        BindPassTarget(target, w, h, depth.Get());
        const FrameQuad quad = BindFrameQuad(Projection());
        Clear(target, 0.2f, 0.5f, 0.7f, 0.4f);
        Bind(0, first.Get(), m_clamp.Get());
        context->Draw(6, 0);
        Bind(0, second.Get(), m_clamp.Get());
        context->Draw(6, 0);
        return ReadBack(target.texture.Get());
    }

    // The pair drawn as one and as two; true when it was drawn as one.
    bool DrawTexelPairBothWays(uint32_t w, uint32_t h, IGpuTexture2D* under, IGpuTexture2D* over,
                               std::vector<uint8_t>* one, std::vector<uint8_t>* two) {
        GlContext_SetDrawPairs(false);
        *two = DrawTexelPair(w, h, under, over);
        GlContext_SetDrawPairs(true);
        const uint64_t before = GlContext_PairedDraws();
        *one = DrawTexelPair(w, h, under, over);
        return GlContext_PairedDraws() > before;
    }

    // The built-in vertex program's matrices: the world-view-projection third.
    GpuRef<IGpuBuffer> BuiltinMatrices(const std::vector<float>& projection) {
        std::vector<float> matrices(48, 0.0f);
        std::memcpy(matrices.data() + 32, projection.data(), 64);
        return Constants(matrices.data(), 192, false);
    }

    // The frame drawn with the pair taken and as two draws; true when taken.
    bool DrawBothWays(uint32_t w, uint32_t h, const PairFrame& frame, PairChange change, std::vector<uint8_t>* one,
                      std::vector<uint8_t>* two) {
        GlContext_SetDrawPairs(false);
        *two = DrawFrame(w, h, frame, change);
        GlContext_SetDrawPairs(true);
        return CountedDraw([&] { *one = DrawFrame(w, h, frame, change); });
    }

    // Draws with the pairs taken, noting what was made of them; true when a pair was taken.
    template <typename DrawFn>
    bool CountedDraw(DrawFn draw) {
        const uint64_t before = GlContext_PairedDraws(), flashedBefore = GlContext_FlashedDraws(),
                       leftOutBefore = GlContext_ClearsLeftOut(), splitBefore = GlContext_SplitPairs();
        draw();
        m_flashed = GlContext_FlashedDraws() > flashedBefore;
        m_clearLeftOut = GlContext_ClearsLeftOut() > leftOutBefore;
        m_split = GlContext_SplitPairs() > splitBefore;
        return GlContext_PairedDraws() > before;
    }

    static size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t n = a.size() == b.size() ? 0 : a.size() + b.size();
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    }

    GpuRef<IGpuVertexShader> m_glitchVS, m_frameVS, m_flashVS;
    GpuRef<IGpuPixelShader> m_glitchPS, m_whiteGlitchPS, m_framePS, m_tintedPS, m_flashPS;
    bool m_flashed = false;  // the last frame drawn both ways had its flash blended into the one pass
    bool m_clearLeftOut = false;  // the last frame drawn both ways had its clear left out
    bool m_split = false;  // the last frame drawn both ways had its pair drawn with draws beside the pass
    bool m_whiteGlitch = false;  // the glitch pass through its program for white vertices
    GpuRef<IGpuInputLayout> m_glitchLayout, m_frameLayout, m_flashLayout;
    GpuRef<IGpuSamplerState> m_clamp, m_repeat;
    // The window target and its depth bound as the game binds them for the
    // pass: the whole target scissored, no depth test, normal blending, lists.
    void BindPassTarget(const GlTarget& target, uint32_t w, uint32_t h, IGpuDepthStencilView* depth) {
        BindTarget(target, w, h, depth);
        const GpuRect scissor{0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)};
        context->RSSetScissorRects(1, &scissor);
        context->RSSetState(m_raster.Get());
        context->OMSetDepthStencilState(m_noDepth.Get(), 0);
        const float blendFactor[4] = {0, 0, 0, 0};
        context->OMSetBlendState(m_normal.Get(), blendFactor, 0xFFFFFFFFu);
        context->IASetPrimitiveTopology(GpuPrimitiveTopology::TriangleList);
    }

    GpuRef<IGpuBlendState> m_normal, m_added, m_normalColourOnly;
    GpuRef<IGpuDepthStencilState> m_noDepth, m_behindDepth;
    GpuRef<IGpuRasterizerState> m_raster, m_cullFront, m_cullBack;
    GpuRef<IGpuTexture2D> m_picture, m_noise, m_frame, m_panel;
};

TEST_F(GlitchFramePairPixelTest, OnePassGivesEveryByteOfTheTwoDraws) {
    // The test's size for every frame of the controller, and the game's
    // (a 384 x 216 picture over 1280 x 720) at rest.
    struct Size {
        uint32_t w, h, pictureW, pictureH;
        size_t frames;
    };
    for (const Size size : {Size{160, 90, 48, 27, std::size(kPairFrames)}, Size{1280, 720, 384, 216, 1}}) {
        m_picture = Picture(size.pictureW, size.pictureH, 7, false);
        m_noise = Picture(256, 256, 11, false);
        m_frame = Picture(2048, 1024, 13, true);
        for (size_t f = 0; f < size.frames; ++f) {
            for (const bool white : {false, true}) {
                SCOPED_TRACE(kPairFrames[f].name);
                SCOPED_TRACE(size.w);
                SCOPED_TRACE(white ? "the program for white vertices" : "the program as written");
                m_whiteGlitch = white;
                std::vector<uint8_t> one, two;
                EXPECT_TRUE(DrawBothWays(size.w, size.h, kPairFrames[f], PairChange::None, &one, &two));
                EXPECT_TRUE(m_clearLeftOut);
                EXPECT_EQ(Differing(one, two), 0u) << "of " << two.size() << " bytes";
            }
        }
    }
}

TEST_F(GlitchFramePairPixelTest, PairsThatDifferAreDrawnAsTwo) {
    m_picture = Picture(48, 27, 7, false);
    m_noise = Picture(256, 256, 11, false);
    m_frame = Picture(2048, 1024, 13, true);
    const struct {
        const char* name;
        PairChange change;
        bool paired, flashed = false, clearLeftOut = false, split = false;
    } cases[] = {
        {"values written through a mapping", PairChange::ValuesMapped, true, false, true},
        {"quads after the frame in its draw", PairChange::QuadsAfterFrame, true, false, true},
        {"a quad before the frame in its draw", PairChange::QuadBeforeFrame, true, false, true, true},
        {"a flash over the window", PairChange::Flash, true, true, true},
        {"a flash, then a quad over it", PairChange::FlashThenQuad, true, true, true},
        {"a flash short of the window's right edge", PairChange::FlashInside, true, false, true},
        {"a flash of two colours", PairChange::FlashOfTwoColours, true, false, true},
        {"a flash added", PairChange::FlashAdded, true, false, true},
        {"a flash beyond the far plane", PairChange::FlashBeyondFarPlane, true, false, true},
        {"a draw between the clear and the glitch pass", PairChange::DrawBeforeGlitch, false},
        {"a read-back between the clear and the glitch pass", PairChange::ReadBackBeforeGlitch, true},
        {"a depth clear after the clear", PairChange::DepthClearAfterClear, true},
        {"a depth and stencil clear the same as the last after the clear", PairChange::SameDepthClearAfterClear, true,
         false, true},
        {"the quads short of the right edge", PairChange::QuadsShortOfRightEdge, true},
        {"the quads short of the top edge", PairChange::QuadsShortOfTopEdge, true},
        {"a copy of the target between the clear and the glitch pass", PairChange::CopyBeforeGlitch, true},
        {"a draw into another target before the glitch pass", PairChange::OtherTargetDrawnBeforeGlitch, true},
        {"another target bound and the window's again, nothing drawn", PairChange::TargetsBoundElsewhereAndBack, true,
         false, true},
        {"a buffer freed between the clear and the glitch pass", PairChange::BufferFreedBeforeGlitch, true, false,
         true},
        {"a part of the target written before the glitch pass", PairChange::TargetWrittenBeforeGlitch, false},
        {"the target cleared again in another colour", PairChange::ClearedAgainBeforeGlitch, true, false, true},
        {"both passes writing colour but not alpha", PairChange::PassesColourMasked, false},
        {"both passes scissored inside the target", PairChange::PassesScissored, false},
        {"both passes behind the depth", PairChange::PassesBehindTheDepth, true},
        {"both passes culling front faces", PairChange::PassesCullingFront, true},
        {"both passes culling back faces", PairChange::PassesCullingBack, true},
        {"a draw between the two", PairChange::DrawBetween, true, false, true, true},
        {"the frame a unit to the right", PairChange::FrameMoved, false},
        {"the frame tinted", PairChange::FrameTinted, false},
        {"the frame added", PairChange::FrameAdded, false},
        {"the glitch pass over a drawn target", PairChange::NoClear, false},
        {"the frame through another matrix", PairChange::OtherMatrix, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> one, two;
        EXPECT_EQ(DrawBothWays(160, 90, kPairFrames[0], c.change, &one, &two), c.paired);
        EXPECT_EQ(m_flashed, c.flashed);
        EXPECT_EQ(m_clearLeftOut, c.clearLeftOut);
        EXPECT_EQ(m_split, c.split);
        EXPECT_EQ(Differing(one, two), 0u) << "of " << two.size() << " bytes";
    }
}


TEST_F(GlitchFramePairPixelTest, DrawsBesideThePassGiveEveryByte) {
    m_noise = Picture(256, 256, 11, false);
    m_frame = Picture(2048, 1024, 13, true);
    m_panel = Picture(64, 32, 17, false);
    using K = BesideKind;
    const BesideCase panel = {"the dialogue: a panel, then letters with the frame last", {{K::Panel, 12, 164, 372, 207}}, 1,
                              20};
    const BesideCase cases[] = {
        panel,
        {"two draws in different parts", {{K::Panel, 12, 164, 372, 207}, {K::Tinted, 300, 120, 380, 160}}, 2, 9},
        {"three draws, one of triangles",
         {{K::Tinted, 20, 150, 80, 200}, {K::Triangles, 100, 170, 160, 210}, {K::Tinted, 200, 160, 260, 190}}, 3},
        {"a draw touching the left, top and bottom edges", {{K::Tinted, 0, 0, 30, kGuiH}}, 1},
        {"a draw in the corner of the right and top edges", {{K::Tinted, 354, 186, kGuiW, kGuiH}}, 1, 3},
        {"a draw with its own scissor", {{K::Scissored, 50, 30, 250, 150, GpuRect{40, 20, 90, 61}}}, 1},
        {"the frame between letters and quads", {{K::Panel, 12, 164, 372, 207}}, 1, 12, 3},
        {"the damage flash after the frame", {{K::Panel, 12, 164, 372, 207}}, 1, 12, 0, true, true, true, true},
        {"a draw through w of 2", {{K::WNotOne, 100, 60, 200, 120}}, 1, 0, 0, false, false, false},
        {"a draw beyond the far plane", {{K::BeyondFarPlane, 100, 60, 200, 120}}, 1, 0, 0, false, false, false},
        {"draws over more than half the window",
         {{K::Tinted, 10, 10, 60, 40}, {K::Tinted, 300, 180, 370, 210}, {K::Panel, 12, 164, 372, 207}}, 3, 0, 0, false,
         false, false},
    };
    struct Size {
        uint32_t w, h, pictureW, pictureH;
    };
    for (const Size size : {Size{160, 90, 48, 27}, Size{1280, 720, 384, 216}}) {
        m_picture = Picture(size.pictureW, size.pictureH, 7, false);
        for (const BesideCase& c : cases) {
            if (size.w > 160 && &c != &cases[0]) continue;  // the game's size for the dialogue alone
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(size.w);
            GlContext_SetDrawPairs(false);
            const std::vector<uint8_t> two = DrawBesideFrame(size.w, size.h, c);
            GlContext_SetDrawPairs(true);
            std::vector<uint8_t> one;
            EXPECT_EQ(CountedDraw([&] { one = DrawBesideFrame(size.w, size.h, c); }), c.paired);
            EXPECT_EQ(m_split, c.split);
            EXPECT_EQ(m_flashed, c.flashed);
            EXPECT_EQ(m_clearLeftOut, c.paired);
            EXPECT_EQ(Differing(one, two), 0u) << "of " << two.size() << " bytes";
        }
    }
}

// A clear held for the pass, then a draw of the frame's program with no
// target, an empty viewport and a matrix of zeros, all of which a held clear
// has as well: the draw is no second of a pair, and the clear is still made.
TEST_F(GlitchFramePairPixelTest, ADrawOverNoTargetAfterAHeldClearLeavesTheClearMade) {
    constexpr uint32_t kW = 16, kH = 8;
    m_frame = Picture(64, 32, 13, true);
    const GpuRef<IGpuShaderResourceView> page = View(m_frame.Get());
    GlTarget target = MakeTarget(kW, kH);
    BindPassTarget(target, kW, kH, nullptr);
    const FrameQuad quad = BindFrameQuad(std::vector<float>(16, 0.0f));
    Bind(0, page.Get(), m_clamp.Get());

    const uint64_t leftOutBefore = GlContext_ClearsLeftOut();
    Clear(target, 1, 0, 0, 1);
    context->OMSetRenderTargets(0, nullptr, nullptr);
    const GpuViewport empty;
    context->RSSetViewports(1, &empty);
    context->RSSetState(nullptr);
    context->Draw(6, 0);
    const std::vector<uint8_t> image = ReadBack(target.texture.Get());
    EXPECT_EQ(GlContext_ClearsLeftOut(), leftOutBefore);
    ASSERT_EQ(image.size(), size_t(kW) * kH * 4);
    for (uint32_t y = 0; y < kH; ++y)
        for (uint32_t x = 0; x < kW; ++x) ASSERT_EQ(Pixel(image, kW, x, y), 0xFF0000FFu) << x << ", " << y;
}

TEST_F(GlitchFramePairPixelTest, OnePassBlendsEverySourceAlphaAndDestinationByte) {
    // An opaque picture under a texel page, drawn one to one: the picture's
    // bytes are what the second blend draws over. Pixel p has the page alpha
    // p % 256 and gives its red, green and blue the next three of the 65,536
    // (texel byte, byte under) pairs of that alpha, so every one of the
    // 256 x 256 x 256 cases is blended (and every alpha over 255 in alpha).
    constexpr uint32_t kW = 2048, kH = 2731, kAlphas = 256, kPairs = 65536;
    std::vector<uint8_t> under(size_t(kW) * kH * 4), over(size_t(kW) * kH * 4);
    for (uint32_t p = 0; p < kW * kH; ++p) {
        const uint32_t alpha = p % kAlphas, first = (p / kAlphas) * 3;
        for (uint32_t c = 0; c < 3; ++c) {
            const uint32_t pair = (first + c) % kPairs;
            over[size_t(p) * 4 + c] = static_cast<uint8_t>(pair & 255);
            under[size_t(p) * 4 + c] = static_cast<uint8_t>(pair >> 8);
        }
        over[size_t(p) * 4 + 3] = static_cast<uint8_t>(alpha);
        under[size_t(p) * 4 + 3] = 255;
    }
    ASSERT_GE(size_t(kW) * kH / kAlphas * 3, size_t(kPairs));
    GpuRef<IGpuTexture2D> picture = RgbaTexture(kW, kH, under.data()), page = RgbaTexture(kW, kH, over.data());
    std::vector<uint8_t> one, two;
    EXPECT_TRUE(DrawTexelPairBothWays(kW, kH, picture.Get(), page.Get(), &one, &two));
    EXPECT_EQ(Differing(one, two), 0u) << "of " << two.size() << " bytes";
}

TEST_F(GlitchFramePairPixelTest, OnePassClampsATexelOfFloatsAsTheBlendDoes) {
    // A page of floats from -0.5 to 1.5 over a translucent picture: the blend
    // takes each channel clamped to 0..1 first.
    constexpr uint32_t kW = 256, kH = 128;
    const std::vector<uint8_t> noise = PassTest_Bytes(size_t(kW) * kH * 4, 29);
    std::vector<float> floats(noise.size());
    for (size_t i = 0; i < noise.size(); ++i) floats[i] = -0.5f + noise[i] / 127.5f;
    GpuTexture2DDesc d;
    d.width = kW;
    d.height = kH;
    d.format = GpuFormat::R32G32B32A32_Float;
    d.bindFlags = GPU_BIND_SHADER_RESOURCE;
    GpuSubresourceData init;
    init.data = floats.data();
    init.rowPitch = kW * 16;
    GpuRef<IGpuTexture2D> page;
    ASSERT_EQ(GPU_OK, device->CreateTexture2D(d, &init, &page));
    GpuRef<IGpuTexture2D> picture = Picture(kW, kH, 31, false);
    std::vector<uint8_t> one, two;
    EXPECT_TRUE(DrawTexelPairBothWays(kW, kH, picture.Get(), page.Get(), &one, &two));
    EXPECT_EQ(Differing(one, two), 0u) << "of " << two.size() << " bytes";
}



}  // namespace
