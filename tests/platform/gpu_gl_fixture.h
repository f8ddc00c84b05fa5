// A software OpenGL device (EGL surfaceless, llvmpipe) with helpers to make
// targets, draw coloured and textured triangles and read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/gpu/gl/gl_system.h"
#include "platform/gpu/gpu_device.h"

// Position (clip space) and colour.
struct GlTestVertex {
    float x, y, z;
    uint32_t colour;  // bytes r, g, b, a from the lowest
};
// Position (clip space) and texture coordinate.
struct GlTestTexVertex {
    float x, y, z;
    float u, v;
};

inline const char* kColourVS = R"(#version 330 core
in vec3 in_Position;
in vec4 in_Color;
out vec4 v_colour;
void main() {
    v_colour = in_Color;
    gl_Position = vec4(in_Position, 1.0);
    gl_Position.y = -gl_Position.y;
}
)";
inline const char* kColourPS = R"(#version 330 core
in vec4 v_colour;
out vec4 fragColour;
void main() { fragColour = v_colour; }
)";
inline const char* kTexVS = R"(#version 330 core
in vec3 in_Position;
in vec2 in_TexCoord;
out vec2 v_uv;
void main() {
    v_uv = in_TexCoord;
    gl_Position = vec4(in_Position, 1.0);
    gl_Position.y = -gl_Position.y;
}
)";
inline const char* kTexPS = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D tex_s0;
out vec4 fragColour;
void main() { fragColour = texture(tex_s0, v_uv); }
)";

struct GlTarget {
    GpuRef<IGpuTexture2D> texture;
    GpuRef<IGpuRenderTargetView> view;
};

// Texture coordinates of a quad's top-left (u0, v0) and bottom-right (u1, v1) corners.
struct GlTexRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class GlDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GlSystem_Available()) GTEST_SKIP() << "EGL surfaceless software rendering is not available here";
        m_system = GlSystem_Create();
        ASSERT_EQ(GPU_OK, m_system->CreateDevice(GpuDriverType::Software, 0, nullptr, 0, &device, &level, &context));
        ASSERT_TRUE(device);
        ASSERT_TRUE(context);
    }
    void TearDown() override {
        context = nullptr;
        device = nullptr;
        m_system.reset();
    }

    GlTarget MakeTarget(uint32_t w, uint32_t h, GpuFormat format = GpuFormat::R8G8B8A8_Unorm) {
        GlTarget t;
        GpuTexture2DDesc d;
        d.width = w;
        d.height = h;
        d.format = format;
        d.bindFlags = GPU_BIND_RENDER_TARGET | GPU_BIND_SHADER_RESOURCE;
        EXPECT_EQ(GPU_OK, device->CreateTexture2D(d, nullptr, &t.texture));
        EXPECT_EQ(GPU_OK, device->CreateRenderTargetView(t.texture.Get(), nullptr, &t.view));
        return t;
    }

    // A w x h picture of pseudo-random texel bytes from `seed`, for shading.
    GpuRef<IGpuTexture2D> NoiseTexture(uint32_t w, uint32_t h, uint32_t seed) {
        std::vector<uint8_t> texels(size_t(w) * h * 4);
        for (uint8_t& b : texels) b = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
        return RgbaTexture(w, h, texels.data());
    }

    // A w x h RGBA8 picture of the texel bytes `texels` (rows packed), for shading.
    GpuRef<IGpuTexture2D> RgbaTexture(uint32_t w, uint32_t h, const uint8_t* texels) {
        GpuTexture2DDesc d;
        d.width = w;
        d.height = h;
        d.format = GpuFormat::R8G8B8A8_Unorm;
        d.bindFlags = GPU_BIND_SHADER_RESOURCE;
        GpuSubresourceData init;
        init.data = texels;
        init.rowPitch = w * 4;
        GpuRef<IGpuTexture2D> texture;
        EXPECT_EQ(GPU_OK, device->CreateTexture2D(d, &init, &texture));
        return texture;
    }

    // Binds targets (and a depth view) with a w x h viewport.
    void BindTargets(std::initializer_list<const GlTarget*> targets, uint32_t w, uint32_t h,
                     IGpuDepthStencilView* depth = nullptr) {
        std::vector<IGpuRenderTargetView*> views;
        for (const GlTarget* t : targets) views.push_back(t->view.Get());
        context->OMSetRenderTargets(static_cast<uint32_t>(views.size()), views.data(), depth);
        GpuViewport vp;
        vp.width = static_cast<float>(w);
        vp.height = static_cast<float>(h);
        context->RSSetViewports(1, &vp);
    }
    void BindTarget(const GlTarget& t, uint32_t w, uint32_t h, IGpuDepthStencilView* depth = nullptr) {
        BindTargets({&t}, w, h, depth);
    }

    // A swap chain of w x h on `window`, its back buffer bound as the target.
    void BindWindowChain(void* window, uint32_t w, uint32_t h, GpuRef<IGpuSwapChain>* chain, GlTarget* back) {
        GpuSwapChainDesc sd;
        sd.width = w;
        sd.height = h;
        sd.window = window;
        ASSERT_EQ(GPU_OK, device->CreateSwapChain(sd, chain));
        ASSERT_EQ(GPU_OK, (*chain)->GetBuffer(0, &back->texture));
        ASSERT_EQ(GPU_OK, device->CreateRenderTargetView(back->texture.Get(), nullptr, &back->view));
        BindTarget(*back, w, h);
    }

    // A 4 x 4 depth view bound with `t` under the default depth test.
    GpuRef<IGpuDepthStencilView> BindWithDepthTest(const GlTarget& t) {
        GpuRef<IGpuDepthStencilView> dsv = MakeDepthView(4, 4);
        BindTarget(t, 4, 4, dsv.Get());
        UseDefaultDepthTest();
        return dsv;
    }

    // The default depth test: nearer (less) passes, depth written.
    void UseDefaultDepthTest() {
        GpuDepthStencilDesc ds;
        GpuRef<IGpuDepthStencilState> state;
        ASSERT_EQ(GPU_OK, device->CreateDepthStencilState(ds, &state));
        context->OMSetDepthStencilState(state.Get(), 0);
    }

    void Clear(const GlTarget& t, float r, float g, float b, float a) {
        const float rgba[4] = {r, g, b, a};
        context->ClearRenderTargetView(t.view.Get(), rgba);
    }

    // Reads level 0 of a texture back through a staging copy; 4 bytes a pixel.
    std::vector<uint8_t> ReadBack(IGpuTexture2D* texture) {
        GpuTexture2DDesc d = texture->Desc();
        d.mipLevels = 1;
        d.bindFlags = 0;
        d.usage = GpuUsage::Staging;
        d.cpuAccessFlags = GPU_CPU_ACCESS_READ;
        GpuRef<IGpuTexture2D> staging;
        EXPECT_EQ(GPU_OK, device->CreateTexture2D(d, nullptr, &staging));
        if (!staging) return {};
        context->CopySubresourceRegion(staging.Get(), 0, 0, 0, 0, texture, 0, nullptr);
        GpuMappedSubresource m;
        EXPECT_EQ(GPU_OK, context->Map(staging.Get(), 0, GpuMap::Read, 0, &m));
        uint32_t rowBytes = d.width * GpuFormat_BytesPerPixel(d.format);
        std::vector<uint8_t> out(static_cast<size_t>(rowBytes) * d.height);
        for (uint32_t y = 0; y < d.height; ++y)
            std::memcpy(out.data() + static_cast<size_t>(y) * rowBytes, static_cast<uint8_t*>(m.data) + y * m.rowPitch,
                        rowBytes);
        context->Unmap(staging.Get(), 0);
        return out;
    }

    // The pixel (x, y) of an RGBA8 read-back as 0xAABBGGRR.
    static uint32_t Pixel(const std::vector<uint8_t>& image, uint32_t width, uint32_t x, uint32_t y) {
        uint32_t v;
        std::memcpy(&v, image.data() + (static_cast<size_t>(y) * width + x) * 4, 4);
        return v;
    }

    GpuRef<IGpuBuffer> MakeVertexBuffer(const void* data, uint32_t bytes) {
        GpuBufferDesc d;
        d.byteWidth = bytes;
        d.bindFlags = GPU_BIND_VERTEX_BUFFER;
        GpuSubresourceData init;
        init.data = data;
        GpuRef<IGpuBuffer> buffer;
        EXPECT_EQ(GPU_OK, device->CreateBuffer(d, &init, &buffer));
        return buffer;
    }

    // A vertex buffer of `bytes` the test writes through mappings, as the
    // engine's ring of batched vertices is written.
    GpuRef<IGpuBuffer> MakeRingBuffer(uint32_t bytes) {
        GpuBufferDesc d;
        d.byteWidth = bytes;
        d.usage = GpuUsage::Dynamic;
        d.bindFlags = GPU_BIND_VERTEX_BUFFER;
        d.cpuAccessFlags = GPU_CPU_ACCESS_WRITE;
        GpuRef<IGpuBuffer> buffer;
        EXPECT_EQ(GPU_OK, device->CreateBuffer(d, nullptr, &buffer));
        return buffer;
    }

    // Makes the colour program and layout current (`pixelSource`: another
    // pixel shader over the colour vertices).
    void UseColourProgram(const char* pixelSource = kColourPS) {
        UseProgram(kColourVS, pixelSource, "COLOR", GpuFormat::R8G8B8A8_Unorm, &colourVS, &colourPS, &colourLayout);
    }
    // The same for textured vertices (position, texture coordinate).
    void UseTextureProgram(const char* pixelSource = kTexPS) {
        UseProgram(kTexVS, pixelSource, "TEXCOORD", GpuFormat::R32G32_Float, &texVS, &texPS, &texLayout);
    }
    // A program over vertices of a position and one more element at byte 12.
    void UseProgram(const char* vertexSource, const char* pixelSource, const char* second, GpuFormat secondFormat,
                    GpuRef<IGpuVertexShader>* vs, GpuRef<IGpuPixelShader>* ps, GpuRef<IGpuInputLayout>* layout) {
        ASSERT_EQ(GPU_OK, device->CreateVertexShader(vertexSource, std::strlen(vertexSource), vs));
        ASSERT_EQ(GPU_OK, device->CreatePixelShader(pixelSource, std::strlen(pixelSource), ps));
        GpuInputElementDesc elements[2];
        elements[0].semanticName = "POSITION";
        elements[0].format = GpuFormat::R32G32B32_Float;
        elements[1].semanticName = second;
        elements[1].format = secondFormat;
        elements[1].alignedByteOffset = 12;
        ASSERT_EQ(GPU_OK, device->CreateInputLayout(elements, 2, vertexSource, std::strlen(vertexSource), layout));
        context->VSSetShader(vs->Get());
        context->PSSetShader(ps->Get());
        context->IASetInputLayout(layout->Get());
    }

    // A full-target quad with (0, 0) at the top-left of the texture, or the
    // corners `uv` gives.
    void DrawTexturedQuad(IGpuTexture2D* texture, uint32_t slot, const GpuSamplerDesc& sampler, GlTexRect uv = {}) {
        GpuRef<IGpuSamplerState> state;
        ASSERT_EQ(GPU_OK, device->CreateSamplerState(sampler, &state));
        DrawTexturedQuad(texture, slot, state.Get(), uv);
    }
    void DrawTexturedQuad(IGpuTexture2D* texture, uint32_t slot, IGpuSamplerState* state, GlTexRect uv = {}) {
        GpuRef<IGpuShaderResourceView> view;
        ASSERT_EQ(GPU_OK, device->CreateShaderResourceView(texture, nullptr, &view));
        IGpuShaderResourceView* views[] = {view.Get()};
        IGpuSamplerState* samplers[] = {state};
        context->PSSetShaderResources(slot, 1, views);
        context->PSSetSamplers(slot, 1, samplers);
        DrawFullQuad(uv);
    }
    // A full-target quad with the corners `uv` gives, through what is bound.
    void DrawFullQuad(GlTexRect uv = {}) {
        GlTestTexVertex quad[6] = {{-1, 1, 0.5f, uv.u0, uv.v0},  {1, 1, 0.5f, uv.u1, uv.v0},
                                   {1, -1, 0.5f, uv.u1, uv.v1},  {1, -1, 0.5f, uv.u1, uv.v1},
                                   {-1, -1, 0.5f, uv.u0, uv.v1}, {-1, 1, 0.5f, uv.u0, uv.v0}};
        GpuRef<IGpuBuffer> vb = MakeVertexBuffer(quad, sizeof quad);
        IGpuBuffer* buffers[] = {vb.Get()};
        uint32_t stride = 20, offset = 0;
        context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
        context->IASetPrimitiveTopology(GpuPrimitiveTopology::TriangleList);
        GpuRasterizerDesc rd;
        rd.cullMode = GpuCullMode::None;
        GpuRef<IGpuRasterizerState> raster;
        ASSERT_EQ(GPU_OK, device->CreateRasterizerState(rd, &raster));
        context->RSSetState(raster.Get());
        context->Draw(6, 0);
    }

    static GpuSamplerDesc Point() {
        GpuSamplerDesc s;
        s.filter = GPU_FILTER_MIN_MAG_MIP_POINT;
        return s;
    }

    // A w x h depth-stencil view (24-bit depth, 8-bit stencil).
    GpuRef<IGpuDepthStencilView> MakeDepthView(uint32_t w, uint32_t h) {
        GpuTexture2DDesc dd;
        dd.width = w;
        dd.height = h;
        dd.format = GpuFormat::D24_Unorm_S8_Uint;
        dd.bindFlags = GPU_BIND_DEPTH_STENCIL;
        GpuRef<IGpuTexture2D> depth;
        EXPECT_EQ(GPU_OK, device->CreateTexture2D(dd, nullptr, &depth));
        GpuRef<IGpuDepthStencilView> view;
        if (depth) {
            EXPECT_EQ(GPU_OK, device->CreateDepthStencilView(depth.Get(), nullptr, &view));
        }
        return view;
    }

    // Draws a triangle list of coloured vertices with no culling.
    void DrawColoured(const std::vector<GlTestVertex>& vertices, GpuCullMode cull = GpuCullMode::None) {
        GpuRef<IGpuBuffer> vb = MakeVertexBuffer(vertices.data(), static_cast<uint32_t>(vertices.size() * 16));
        IGpuBuffer* buffers[] = {vb.Get()};
        uint32_t stride = 16, offset = 0;
        context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
        context->IASetPrimitiveTopology(GpuPrimitiveTopology::TriangleList);
        GpuRasterizerDesc rd;
        rd.cullMode = cull;
        GpuRef<IGpuRasterizerState> raster;
        ASSERT_EQ(GPU_OK, device->CreateRasterizerState(rd, &raster));
        context->RSSetState(raster.Get());
        context->Draw(static_cast<uint32_t>(vertices.size()), 0);
    }

    // Two triangles covering the pixel rectangle [x0, x1) x [y0, y1) of a w x h target.
    static std::vector<GlTestVertex> Rect(float x0, float y0, float x1, float y1, uint32_t w, uint32_t h,
                                          uint32_t colour, float z = 0.5f) {
        auto cx = [w](float x) { return x / static_cast<float>(w) * 2.0f - 1.0f; };
        auto cy = [h](float y) { return 1.0f - y / static_cast<float>(h) * 2.0f; };
        GlTestVertex a{cx(x0), cy(y0), z, colour}, b{cx(x1), cy(y0), z, colour}, c{cx(x1), cy(y1), z, colour},
            d{cx(x0), cy(y1), z, colour};
        return {a, b, c, c, d, a};  // clockwise on screen
    }

    std::unique_ptr<IGpuSystem> m_system;
    GpuRef<IGpuDevice> device;
    GpuRef<IGpuContext> context;
    GpuFeatureLevel level = GpuFeatureLevel::Level_9_1;
    GpuRef<IGpuVertexShader> colourVS;
    GpuRef<IGpuPixelShader> colourPS;
    GpuRef<IGpuInputLayout> colourLayout;
    GpuRef<IGpuVertexShader> texVS;
    GpuRef<IGpuPixelShader> texPS;
    GpuRef<IGpuInputLayout> texLayout;
};
