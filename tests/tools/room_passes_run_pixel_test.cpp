// The room's own passes over the application surface, as the game draws them
// (the light composite through the shadow-colour program, normal blending;
// the composite through the built-in textured program with fog and the alpha
// test, added at 0.95; the dust surface the same way): drawn as one pass
// through the OpenGL device on llvmpipe they give every byte of the passes
// drawn one by one, over random translucent targets; and wherever the passes
// differ in what they cover or how, they are drawn one by one.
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
#include "platform/gpu/gl/gl_run.h"
#include "tests/platform/gpu_gl_fixture.h"
#include "tests/tools/pass_pixel_support.h"

namespace {

// How a case departs from the game's passes.
enum class RunChange {
    None,
    DrawBetween,      // a small quad between the first and the second pass
    SecondMoved,      // the second pass a unit to the right
    SecondMultiplied, // the second pass with a blend the run does not reproduce
    SecondReadsTarget,// the second pass samples the target it draws into
    OtherMatrix,      // the second pass through another matrix
    SmallQuads,       // every pass over a quarter of the target
    QuadsOffTarget,   // every pass over the target two units to the left, as the light renderer draws at times
    CrossedQuad,      // a quad whose triangles overlap
    FivePasses,       // the composite added three times: four joined, the fifth alone
    ValuesWritten,    // the pixel block rewritten between the passes
    ShadowSubtracted, // the dust surface's mask: the shadow program subtracted, then the dust added
    PairBetween,      // a pair over a second, cleared target (a pass, then a texel of the same quad), then the passes again
    ClearFirst,       // the target cleared, then the passes
    ClearFirstSubtracted, // the target cleared, then the mask subtracted and the dust added: a run over the clear
    ClearBetween,     // the passes, a clear of their target, the passes again
};

// A texel of the shadow program's vertex inputs, as the television frame is drawn over the glitch pass.
constexpr char kTexelPS[] = R"(#version 330 core
uniform sampler2D qx_BaseTexture_s0;
in vec2 v_texcoord;
out vec4 colour;
void main() { colour = texture(qx_BaseTexture_s0, v_texcoord); }
)";

class RoomPassesRunPixelTest : public GlDeviceTest {
protected:
    static constexpr uint32_t kW = 384, kH = 216;

    void SetUp() override {
        GlDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::string shadowVS = PassTest_ContentShader("4_shd_4.vsh"), shadowPS = PassTest_ContentShader("4_shd_4.fsh");
        ASSERT_NE(shadowPS.find("Shadow_b0"), std::string::npos) << "the game's shadow-colour program was not found";
        Program(shadowVS.c_str(), shadowPS.c_str(), &m_shadowVS, &m_shadowPS, &m_shadowLayout);
        // The program the engine draws white vertices with: its colour input as the constant white.
        const std::string whitePS = NativeShader_WhiteColourText(shadowVS, shadowPS);
        ASSERT_FALSE(whitePS.empty());
        ASSERT_EQ(GPU_OK, device->CreatePixelShader(whitePS.data(), whitePS.size(), &m_whiteShadowPS));
        Program(VertexBuilder_BuiltinVertexSource(1), VertexBuilder_BuiltinPixelSource(1), &m_texVS, &m_texPS,
                &m_texLayout);
        ASSERT_EQ(GPU_OK, device->CreateSamplerState(Point(), &m_point));
        GpuSamplerDesc linear = Point();
        linear.filter = GPU_FILTER_MIN_MAG_MIP_LINEAR;
        ASSERT_EQ(GPU_OK, device->CreateSamplerState(linear, &m_linear));
        GpuBlendDesc normal;
        GpuRenderTargetBlendDesc& n = normal.renderTarget[0];
        n.blendEnable = true;
        n.srcBlend = n.srcBlendAlpha = GpuBlend::SrcAlpha;
        n.destBlend = n.destBlendAlpha = GpuBlend::InvSrcAlpha;
        GpuBlendDesc added = normal;
        added.renderTarget[0].destBlend = added.renderTarget[0].destBlendAlpha = GpuBlend::One;
        GpuBlendDesc subtracted = normal;
        subtracted.renderTarget[0].srcBlend = subtracted.renderTarget[0].srcBlendAlpha = GpuBlend::Zero;
        subtracted.renderTarget[0].destBlend = GpuBlend::InvSrcColor;
        GpuBlendDesc multiplied = normal;
        multiplied.renderTarget[0].srcBlend = GpuBlend::DestColor;
        multiplied.renderTarget[0].destBlend = GpuBlend::Zero;
        ASSERT_EQ(GPU_OK, device->CreateBlendState(normal, &m_normal));
        ASSERT_EQ(GPU_OK, device->CreateBlendState(added, &m_added));
        ASSERT_EQ(GPU_OK, device->CreateBlendState(subtracted, &m_subtracted));
        ASSERT_EQ(GPU_OK, device->CreateBlendState(multiplied, &m_multiplied));
        GpuDepthStencilDesc noDepth;
        noDepth.depthEnable = false;
        ASSERT_EQ(GPU_OK, device->CreateDepthStencilState(noDepth, &m_noDepth));
        GpuRasterizerDesc rd;
        rd.cullMode = GpuCullMode::None;
        rd.scissorEnable = true;
        ASSERT_EQ(GPU_OK, device->CreateRasterizerState(rd, &m_raster));
        ASSERT_EQ(GPU_OK, device->CreatePixelShader(kTexelPS, std::strlen(kTexelPS), &m_texelPS));
    }

    void TearDown() override {
        GlContext_SetDrawRuns(true);
        GlContext_SetDrawPairs(true);
        GlDeviceTest::TearDown();
    }

    void Program(const char* vs, const char* ps, GpuRef<IGpuVertexShader>* v, GpuRef<IGpuPixelShader>* p,
                 GpuRef<IGpuInputLayout>* layout) {
        PassTest_Program(device.Get(), vs, ps, v, p, layout);
    }

    // A w x h picture of random texels; `clearShare` of them (out of 256) fully clear, as dust is.
    GpuRef<IGpuTexture2D> Picture(uint32_t w, uint32_t h, uint32_t seed, uint32_t clearShare = 0) {
        std::vector<uint8_t> bytes = PassTest_Bytes(size_t(w) * h * 4, seed);
        for (size_t i = 0; i < bytes.size(); i += 4)
            if (bytes[i] < clearShare) bytes[i + 3] = 0;
        return RgbaTexture(w, h, bytes.data());
    }

    // A target holding random translucent bytes, as the application surface after the room's sprites.
    GlTarget Target(uint32_t seed) {
        GlTarget t;
        const std::vector<uint8_t> bytes = PassTest_Bytes(size_t(kW) * kH * 4, seed);
        GpuTexture2DDesc d;
        d.width = kW;
        d.height = kH;
        d.format = GpuFormat::R8G8B8A8_Unorm;
        d.bindFlags = GPU_BIND_RENDER_TARGET | GPU_BIND_SHADER_RESOURCE;
        GpuSubresourceData init;
        init.data = bytes.data();
        init.rowPitch = kW * 4;
        EXPECT_EQ(GPU_OK, device->CreateTexture2D(d, &init, &t.texture));
        EXPECT_EQ(GPU_OK, device->CreateRenderTargetView(t.texture.Get(), nullptr, &t.view));
        return t;
    }

    GpuRef<IGpuBuffer> Constants(const void* bytes, uint32_t size) {
        GpuBufferDesc d;
        d.byteWidth = size;
        d.bindFlags = GPU_BIND_CONSTANT_BUFFER;
        GpuRef<IGpuBuffer> buffer;
        EXPECT_EQ(GPU_OK, device->CreateBuffer(d, nullptr, &buffer));
        if (buffer) context->UpdateSubresource(buffer.Get(), 0, nullptr, bytes, 0, 0);
        return buffer;
    }

    // The room's view into clip space, row major: x' = (x - vx) * 2 / W - 1, y' = (y - vy) * 2 / H - 1.
    static std::vector<float> Projection(float shift = 0) {
        std::vector<float> m(16, 0.0f);
        m[0] = 2.0f / kW;
        m[5] = 2.0f / kH;
        m[10] = 1;
        m[12] = -1 - 2.0f * (1000.0f + shift) / kW;
        m[13] = -1 - 2.0f * 500.0f / kH;
        m[15] = 1;
        return m;
    }

    GpuRef<IGpuShaderResourceView> View(IGpuTexture2D* texture) {
        GpuRef<IGpuShaderResourceView> view;
        EXPECT_EQ(GPU_OK, device->CreateShaderResourceView(texture, nullptr, &view));
        return view;
    }

    // The passes over a target of random bytes (with `change`), the vertices
    // in one ring buffer mapped without overwriting between the draws.
    std::vector<uint8_t> DrawPasses(RunChange change) {
        // Every object is made first: making one is GL work, which draws a held run.
        GlTarget target = Target(5), second = Target(6);
        const GpuRef<IGpuShaderResourceView> composite = View(m_composite.Get()), dust = View(m_dust.Get()),
                                             self = View(target.texture.Get());
        std::vector<float> shadowMatrices(80, 0.0f), builtinMatrices(48, 0.0f);
        std::memcpy(shadowMatrices.data() + 64, Projection().data(), 64);
        std::memcpy(builtinMatrices.data() + 32, Projection().data(), 64);
        // The world-view matrix puts the quad at depth 3, into the fog.
        builtinMatrices[0] = builtinMatrices[5] = builtinMatrices[10] = builtinMatrices[15] = 1;
        builtinMatrices[16] = builtinMatrices[21] = builtinMatrices[26] = builtinMatrices[31] = 1;
        builtinMatrices[30] = 3;
        std::vector<float> otherMatrices = builtinMatrices;
        std::memcpy(otherMatrices.data() + 32, Projection(0.25f).data(), 64);
        const GpuRef<IGpuBuffer> shadowBlock = Constants(shadowMatrices.data(), 320),
                                 texBlock = Constants(builtinMatrices.data(), 192),
                                 otherBlock = Constants(otherMatrices.data(), 192);
        const float shadowColour[4] = {0.12f, 0.05f, 0.31f, 0.64f};
        const GpuRef<IGpuBuffer> shadowValues = Constants(shadowColour, 16);
        const float mask[4] = {0, 0, 0, 1};
        const GpuRef<IGpuBuffer> maskValues = Constants(mask, 16);
        // Lighting off, fog on from depth 1 over 7 units.
        uint32_t material[4] = {0, 1, 0, 0};
        const float fogStart = 1.0f, fogScale = 1.0f / 7.0f;
        std::memcpy(&material[2], &fogStart, 4);
        std::memcpy(&material[3], &fogScale, 4);
        const GpuRef<IGpuBuffer> materialBlock = Constants(material, 16);
        // Fog of a dark blue; the alpha test with reference 0.02.
        uint32_t pixelMaterial[8] = {1, 0, 0, 0, 1, 0, 0, 0};
        const float fog[3] = {0.1f, 0.15f, 0.4f}, reference = 0.02f;
        std::memcpy(&pixelMaterial[1], fog, 12);
        std::memcpy(&pixelMaterial[5], &reference, 4);
        const GpuRef<IGpuBuffer> pixelBlock = Constants(pixelMaterial, 32);
        uint32_t otherPixelMaterial[8];
        std::memcpy(otherPixelMaterial, pixelMaterial, sizeof pixelMaterial);
        otherPixelMaterial[0] = 0;

        const GpuRect scissor{0, 0, static_cast<int32_t>(kW), static_cast<int32_t>(kH)};
        const float blendFactor[4] = {0, 0, 0, 0};
        GpuRef<IGpuBuffer> ring = MakeRingBuffer(4096);
        uint32_t written = 0;
        // A quad over [x0, x1) x [y0, y1) of the room (the view at 1000, 500), the whole texture on it.
        auto drawQuad = [&](float x0, float y0, float x1, float y1, uint32_t colour, bool crossed = false) {
            GpuMappedSubresource m;
            ASSERT_EQ(GPU_OK, context->Map(ring.Get(), 0, written ? GpuMap::WriteNoOverwrite : GpuMap::WriteDiscard, 0,
                                           &m));
            x0 += 1000, x1 += 1000, y0 += 500, y1 += 500;
            const PassTestVertex a{0, 0, colour, x0, y0, 0}, b{1, 0, colour, x1, y0, 0}, c{1, 1, colour, x1, y1, 0},
                d{0, 1, colour, x0, y1, 0};
            const PassTestVertex quad[6] = {a, b, c, c, d, a}, bowTie[6] = {a, b, d, d, c, a};
            std::memcpy(static_cast<uint8_t*>(m.data) + written, crossed ? bowTie : quad, sizeof quad);
            context->Unmap(ring.Get(), 0);
            IGpuBuffer* buffers[] = {ring.Get()};
            uint32_t stride = sizeof(PassTestVertex), offset = written;
            context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
            context->Draw(6, 0);
            written += 6 * sizeof(PassTestVertex);
        };
        auto bind = [&](IGpuShaderResourceView* view, IGpuSamplerState* sampler) {
            context->PSSetShaderResources(0, 1, &view);
            context->PSSetSamplers(0, 1, &sampler);
        };
        const float insetX = change == RunChange::SmallQuads ? kW / 4.0f : 0.0f;
        const float insetY = change == RunChange::SmallQuads ? kH / 4.0f : 0.0f;
        const float left = change == RunChange::QuadsOffTarget ? -2.0f : 0.0f;
        const bool crossed = change == RunChange::CrossedQuad;
        auto setUp = [&](const GlTarget& over) {
            BindTarget(over, kW, kH);
            context->RSSetScissorRects(1, &scissor);
            context->RSSetState(m_raster.Get());
            context->OMSetDepthStencilState(m_noDepth.Get(), 0);
            context->IASetPrimitiveTopology(GpuPrimitiveTopology::TriangleList);
        };
        IGpuBuffer* shadowBlocks[] = {shadowBlock.Get()};
        auto shadowProgram = [&](IGpuPixelShader* pixel) {
            context->VSSetConstantBuffers(0, 1, shadowBlocks);
            context->IASetInputLayout(m_shadowLayout.Get());
            context->VSSetShader(m_shadowVS.Get());
            context->PSSetShader(pixel);
        };

        auto roomPasses = [&] {
            setUp(target);
            // The shadow renderer: the composite through the shadow-colour program.
            IGpuBuffer* shadowPixelBlocks[] = {change == RunChange::ShadowSubtracted ? maskValues.Get()
                                                                                     : shadowValues.Get()};
            context->PSSetConstantBuffers(0, 1, shadowPixelBlocks);
            shadowProgram(m_whiteShadow ? m_whiteShadowPS.Get() : m_shadowPS.Get());
            context->OMSetBlendState(change == RunChange::ShadowSubtracted ? m_subtracted.Get() : m_normal.Get(),
                                     blendFactor, 0xFFFFFFFFu);
            bind(composite.Get(), m_point.Get());
            drawQuad(left + insetX, insetY, left + kW - insetX, kH - insetY, 0xFFFFFFFFu, crossed);
            if (change == RunChange::DrawBetween) drawQuad(10, 10, 40, 30, 0xFFFFFFFFu);

            // The light renderer: the composite and the dust added at 0.95 through the built-in program.
            context->IASetInputLayout(m_texLayout.Get());
            context->VSSetShader(m_texVS.Get());
            context->PSSetShader(m_texPS.Get());
            IGpuBuffer* texBlocks[] = {change == RunChange::OtherMatrix ? otherBlock.Get() : texBlock.Get(),
                                       materialBlock.Get()};
            IGpuBuffer* texPixelBlocks[] = {pixelBlock.Get()};
            context->VSSetConstantBuffers(0, 2, texBlocks);
            context->PSSetConstantBuffers(0, 1, texPixelBlocks);
            context->OMSetBlendState(change == RunChange::SecondMultiplied ? m_multiplied.Get() : m_added.Get(),
                                     blendFactor, 0xFFFFFFFFu);
            bind(change == RunChange::SecondReadsTarget ? self.Get() : composite.Get(), m_linear.Get());
            const float shift = change == RunChange::SecondMoved ? 1.0f : 0.0f;
            const uint32_t faded = 0xF2FFFFFFu;  // white at 0.95
            if (change != RunChange::ShadowSubtracted)
                drawQuad(left + insetX + shift, insetY, left + kW - insetX + shift, kH - insetY, faded, crossed);
            context->OMSetBlendState(m_added.Get(), blendFactor, 0xFFFFFFFFu);
            if (change == RunChange::FivePasses) {
                drawQuad(0, 0, kW, kH, faded);
                drawQuad(0, 0, kW, kH, faded);
            }
            if (change == RunChange::ValuesWritten)
                context->UpdateSubresource(pixelBlock.Get(), 0, nullptr, otherPixelMaterial, 0, 0);
            IGpuBuffer* dustBlocks[] = {texBlock.Get(), materialBlock.Get()};
            context->VSSetConstantBuffers(0, 2, dustBlocks);
            bind(dust.Get(), m_point.Get());
            drawQuad(left + insetX, insetY, left + kW - insetX, kH - insetY, faded, crossed);
        };
        const float clearColour[4] = {0.3f, 0.55f, 0.1f, 0.75f};
        if (change == RunChange::ClearFirst || change == RunChange::ClearFirstSubtracted) {
            setUp(target);
            context->ClearRenderTargetView(target.view.Get(), clearColour);
        }
        if (change == RunChange::ClearFirstSubtracted) change = RunChange::ShadowSubtracted;
        roomPasses();
        if (change == RunChange::ClearBetween) {
            context->ClearRenderTargetView(target.view.Get(), clearColour);
            roomPasses();
        }
        if (change != RunChange::PairBetween) return ReadBack(target.texture.Get());

        // The window's pair over the second target: its clear, a pass through the shadow
        // program and a texel of the same quad; then the room's passes again.
        setUp(second);
        const float windowColour[4] = {0.2f, 0.4f, 0.6f, 0.5f};
        context->ClearRenderTargetView(second.view.Get(), windowColour);
        IGpuBuffer* pairPixelBlocks[] = {shadowValues.Get()};
        context->PSSetConstantBuffers(0, 1, pairPixelBlocks);
        shadowProgram(m_shadowPS.Get());
        context->OMSetBlendState(m_normal.Get(), blendFactor, 0xFFFFFFFFu);
        bind(dust.Get(), m_point.Get());
        drawQuad(0, 0, kW, kH, 0xFFFFFFFFu);
        shadowProgram(m_texelPS.Get());
        bind(composite.Get(), m_point.Get());
        drawQuad(0, 0, kW, kH, 0xFFFFFFFFu);
        roomPasses();
        std::vector<uint8_t> bytes = ReadBack(target.texture.Get());
        const std::vector<uint8_t> window = ReadBack(second.texture.Get());
        bytes.insert(bytes.end(), window.begin(), window.end());
        return bytes;
    }

    // The passes drawn one by one and as one; the passes drawn in the run.
    // (Pairs of draws over a cleared target are drawn as one or one by one with the runs.)
    uint64_t DrawBothWays(RunChange change, std::vector<uint8_t>* joined, std::vector<uint8_t>* apart,
                          uint64_t* pairs = nullptr, uint64_t* clearsLeftOut = nullptr) {
        GlContext_SetDrawRuns(false);
        GlContext_SetDrawPairs(false);
        *apart = DrawPasses(change);
        GlContext_SetDrawRuns(true);
        GlContext_SetDrawPairs(true);
        const uint64_t before = GlContext_RunDraws(), pairsBefore = GlContext_PairedDraws(),
                       leftOutBefore = GlContext_ClearsLeftOut();
        *joined = DrawPasses(change);
        if (pairs != nullptr) *pairs = GlContext_PairedDraws() - pairsBefore;
        if (clearsLeftOut != nullptr) *clearsLeftOut = GlContext_ClearsLeftOut() - leftOutBefore;
        return GlContext_RunDraws() - before;
    }

    static size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t n = a.size() == b.size() ? 0 : a.size() + b.size();
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    }

    GpuRef<IGpuVertexShader> m_shadowVS, m_texVS;
    GpuRef<IGpuPixelShader> m_shadowPS, m_whiteShadowPS, m_texPS, m_texelPS;
    bool m_whiteShadow = false;  // the shadow pass through its program for white vertices
    GpuRef<IGpuInputLayout> m_shadowLayout, m_texLayout;
    GpuRef<IGpuSamplerState> m_point, m_linear;
    GpuRef<IGpuBlendState> m_normal, m_added, m_subtracted, m_multiplied;
    GpuRef<IGpuDepthStencilState> m_noDepth;
    GpuRef<IGpuRasterizerState> m_raster;
    GpuRef<IGpuTexture2D> m_composite, m_dust;
};

TEST_F(RoomPassesRunPixelTest, OnePassGivesEveryByteOfThePasses) {
    // The composite at the target's size and at the light surface's (stretched
    // through linear sampling); the dust mostly clear.
    for (const uint32_t compositeSize : {384u, 320u}) {
        m_composite = Picture(compositeSize, compositeSize == kW ? kH : compositeSize, 7);
        m_dust = Picture(kW, kH, 11, 200);
        for (const bool white : {false, true}) {
            SCOPED_TRACE(compositeSize);
            SCOPED_TRACE(white ? "the shadow program for white vertices" : "the shadow program as written");
            m_whiteShadow = white;
            std::vector<uint8_t> joined, apart;
            EXPECT_EQ(DrawBothWays(RunChange::None, &joined, &apart), 3u);
            EXPECT_EQ(Differing(joined, apart), 0u) << "of " << apart.size() << " bytes";
        }
    }
}

TEST_F(RoomPassesRunPixelTest, PassesThatDifferAreDrawnApart) {
    m_composite = Picture(kW, kH, 7);
    m_dust = Picture(kW, kH, 11, 200);
    const struct {
        const char* name;
        RunChange change;
        uint64_t joined;  // passes drawn in a run
        // Whether the bytes are defined: a pass sampling the target it draws into
        // reads texels the rasteriser's other threads may be writing, so the same
        // draws give different bytes from one run to the next, drawn either way.
        bool bytesDefined = true;
    } cases[] = {
        {"the mask subtracted, then the dust added", RunChange::ShadowSubtracted, 2},
        {"five passes: four joined, the fifth alone", RunChange::FivePasses, 4},
        {"a draw between the first two", RunChange::DrawBetween, 2},
        {"the second a unit to the right", RunChange::SecondMoved, 0},
        {"the second multiplied", RunChange::SecondMultiplied, 0},
        {"the second reads the target", RunChange::SecondReadsTarget, 0, false},
        {"the second through another matrix", RunChange::OtherMatrix, 0},
        {"quads over a quarter of the target", RunChange::SmallQuads, 0},
        {"quads two units off the target", RunChange::QuadsOffTarget, 3},
        {"triangles that overlap", RunChange::CrossedQuad, 0},
        {"the pixel block written between the passes", RunChange::ValuesWritten, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> joined, apart;
        EXPECT_EQ(DrawBothWays(c.change, &joined, &apart), c.joined);
        if (c.bytesDefined) {
            EXPECT_EQ(Differing(joined, apart), 0u) << "of " << apart.size() << " bytes";
        }
    }
}

// The runs and the window's pair in one sequence, as the game's frame: a run,
// the window's clear, the glitch pass and the frame over it, and a run again,
// with the bindings the device keeps between them. The glitch pass stays the
// first of the pair, and the clear under it is left out.
TEST_F(RoomPassesRunPixelTest, RunsAroundAPairGiveEveryByte) {
    m_composite = Picture(kW, kH, 7);
    m_dust = Picture(kW, kH, 11, 200);
    std::vector<uint8_t> joined, apart;
    uint64_t pairs = 0, clearsLeftOut = 0;
    EXPECT_EQ(DrawBothWays(RunChange::PairBetween, &joined, &apart, &pairs, &clearsLeftOut), 6u);
    EXPECT_EQ(pairs, 1u);
    EXPECT_EQ(clearsLeftOut, 1u);
    EXPECT_EQ(Differing(joined, apart), 0u) << "of " << apart.size() << " bytes";
}

// A clear of the target held back meets the passes: made under the first pass
// before a run starts over it, or under the pass held as the first of a pair
// that no second joins; a run held when its target is cleared is drawn first.
TEST_F(RoomPassesRunPixelTest, ClearsAndRunsOverOneTargetGiveEveryByte) {
    m_composite = Picture(kW, kH, 7);
    m_dust = Picture(kW, kH, 11, 200);
    const struct {
        const char* name;
        RunChange change;
        uint64_t joined;  // passes drawn in a run
    } cases[] = {
        // The first pass is held as the first of a pair over the clear; the other two are a run.
        {"a clear, then the passes", RunChange::ClearFirst, 2},
        {"a clear, then a run of the mask and the dust", RunChange::ClearFirstSubtracted, 2},
        {"a run, a clear of its target, the passes again", RunChange::ClearBetween, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> joined, apart;
        uint64_t pairs = 0, clearsLeftOut = 0;
        EXPECT_EQ(DrawBothWays(c.change, &joined, &apart, &pairs, &clearsLeftOut), c.joined);
        EXPECT_EQ(pairs, 0u);
        EXPECT_EQ(clearsLeftOut, 0u);
        EXPECT_EQ(Differing(joined, apart), 0u) << "of " << apart.size() << " bytes";
    }
}

}  // namespace
