// The context leaves out GL calls that bind what GL already holds: the
// draws give the bytes of a context that binds everything at every draw, GL
// holds what the bindings say afterwards, and objects made in place of
// deleted ones (GL gives their names out again) are bound all the same.
#include <gtest/gtest.h>

#include <EGL/egl.h>

#include <cstring>
#include <vector>

#include "platform/gpu/gl/gl_objects.h"
#include "tests/platform/gpu_gl_fixture.h"

namespace {

constexpr uint32_t kSize = 16;

// Two textures (units 0 and 3) under a tint from a constant buffer.
constexpr char kTwoUnitsPS[] = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D a_s0;
uniform sampler2D b_s3;
layout(std140) uniform Tint_b0 { vec4 tint; };
out vec4 fragColour;
void main() { fragColour = (texture(a_s0, v_uv) * 0.5 + texture(b_s3, v_uv) * 0.5) * tint; }
)";

class GlBindingsTest : public GlDeviceTest {
protected:
    void TearDown() override {
        GlContext_SetBindingsKept(true);
        GlDeviceTest::TearDown();
    }

    GpuRef<IGpuShaderResourceView> View(IGpuTexture2D* texture) {
        GpuRef<IGpuShaderResourceView> view;
        EXPECT_EQ(GPU_OK, device->CreateShaderResourceView(texture, nullptr, &view));
        return view;
    }
    void SetUnit(uint32_t unit, IGpuTexture2D* texture) {
        GpuRef<IGpuShaderResourceView> view = texture != nullptr ? View(texture) : GpuRef<IGpuShaderResourceView>();
        IGpuShaderResourceView* views[] = {view.Get()};
        context->PSSetShaderResources(unit, 1, views);
    }
    GpuRef<IGpuSamplerState> Sampler(GpuTextureAddress address) {
        GpuSamplerDesc s = Point();
        s.addressU = s.addressV = address;
        GpuRef<IGpuSamplerState> state;
        EXPECT_EQ(GPU_OK, device->CreateSamplerState(s, &state));
        return state;
    }
    GpuRef<IGpuBuffer> Tint(float r, float g, float b, float a) {
        const float value[4] = {r, g, b, a};
        GpuBufferDesc d;
        d.byteWidth = sizeof value;
        d.bindFlags = GPU_BIND_CONSTANT_BUFFER;
        GpuSubresourceData init;
        init.data = value;
        GpuRef<IGpuBuffer> buffer;
        EXPECT_EQ(GPU_OK, device->CreateBuffer(d, &init, &buffer));
        return buffer;
    }
    void SetTint(IGpuBuffer* buffer) {
        IGpuBuffer* buffers[] = {buffer};
        context->PSSetConstantBuffers(0, 1, buffers);
    }
    // A full-target quad with texture coordinates 0..2 (the sampler's address mode shows).
    void DrawQuad(IGpuSamplerState* sampler) {
        IGpuSamplerState* samplers[] = {sampler};
        context->PSSetSamplers(0, 1, samplers);
        DrawFullQuad({0, 0, 2, 2});
    }
    void Bind(const GlTarget& t) { BindTarget(t, kSize, kSize); }

    // Draws through targets, units, samplers and blocks changed, switched
    // away and back, and objects deleted and made again in their place; every
    // target's bytes in the order drawn.
    std::vector<std::vector<uint8_t>> DrawSequence() {
        std::vector<std::vector<uint8_t>> out;
        UseTextureProgram(kTwoUnitsPS);
        GlTarget a = MakeTarget(kSize, kSize), b = MakeTarget(kSize, kSize);
        GpuRef<IGpuTexture2D> t1 = NoiseTexture(8, 8, 1), t2 = NoiseTexture(8, 8, 2);
        GpuRef<IGpuSamplerState> clamp = Sampler(GpuTextureAddress::Clamp);
        GpuRef<IGpuBuffer> tint = Tint(1.0f, 0.75f, 0.5f, 1.0f);
        SetTint(tint.Get());
        // Both units, then the two textures swapped across them.
        Bind(a);
        Clear(a, 0.1f, 0.2f, 0.3f, 0.4f);
        SetUnit(0, t1.Get());
        SetUnit(3, t2.Get());
        DrawQuad(clamp.Get());
        // Away to b and back with nothing drawn, then the units swapped.
        Bind(b);
        Bind(a);
        SetUnit(0, t2.Get());
        SetUnit(3, t1.Get());
        DrawQuad(clamp.Get());
        out.push_back(ReadBack(a.texture.Get()));
        // b drawn into, so that it is attached when it goes.
        Bind(b);
        Clear(b, 0.5f, 0.5f, 0.5f, 1.0f);
        DrawQuad(clamp.Get());
        out.push_back(ReadBack(b.texture.Get()));
        // t1 leaves unit 3 with no draw between, and goes; a texture made
        // after it takes unit 3. b leaves the targets the same way and goes,
        // and a target made after it is drawn into. The sampler and the
        // block go too, and are made again with other values.
        SetUnit(3, nullptr);
        t1 = nullptr;
        GpuRef<IGpuTexture2D> t3 = NoiseTexture(8, 8, 3);
        SetUnit(3, t3.Get());
        Bind(a);
        b = GlTarget{};
        GlTarget c = MakeTarget(kSize, kSize);
        IGpuSamplerState* none[] = {nullptr};
        context->PSSetSamplers(0, 1, none);
        clamp = nullptr;
        GpuRef<IGpuSamplerState> wrap = Sampler(GpuTextureAddress::Wrap);
        SetTint(nullptr);
        tint = nullptr;
        GpuRef<IGpuBuffer> tint2 = Tint(0.5f, 1.0f, 1.0f, 0.5f);
        SetTint(tint2.Get());
        Bind(c);
        Clear(c, 0.0f, 0.0f, 1.0f, 1.0f);
        DrawQuad(wrap.Get());
        out.push_back(ReadBack(c.texture.Get()));
        // The block written with the bytes it holds, then with others; then
        // copied into from another buffer and written with the bytes it held
        // before the copy.
        const float same[4] = {0.5f, 1.0f, 1.0f, 0.5f}, other[4] = {1.0f, 0.25f, 1.0f, 1.0f};
        context->UpdateSubresource(tint2.Get(), 0, nullptr, same, 0, 0);
        DrawQuad(wrap.Get());
        out.push_back(ReadBack(c.texture.Get()));
        context->UpdateSubresource(tint2.Get(), 0, nullptr, other, 0, 0);
        DrawQuad(wrap.Get());
        out.push_back(ReadBack(c.texture.Get()));
        GpuRef<IGpuBuffer> source = Tint(0.0f, 1.0f, 0.0f, 1.0f);
        context->CopyResource(tint2.Get(), source.Get());
        DrawQuad(wrap.Get());
        out.push_back(ReadBack(c.texture.Get()));
        context->UpdateSubresource(tint2.Get(), 0, nullptr, other, 0, 0);
        DrawQuad(wrap.Get());
        out.push_back(ReadBack(c.texture.Get()));
        return out;
    }
};

TEST_F(GlBindingsTest, DrawsGiveTheBytesOfBindingEverythingAtEveryDraw) {
    GlContext_SetBindingsKept(false);
    const std::vector<std::vector<uint8_t>> everything = DrawSequence();
    GlContext_SetBindingsKept(true);
    const std::vector<std::vector<uint8_t>> kept = DrawSequence();
    ASSERT_EQ(everything.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(everything[i].size(), static_cast<size_t>(kSize) * kSize * 4);
        EXPECT_TRUE(everything[i] == kept[i]);
    }
    // The steps drew what they say: the block written with its own bytes
    // changed nothing, the other tint and the copied one (green) did, and the
    // other tint written after the copy is drawn again.
    EXPECT_EQ(kept[3], kept[2]);
    EXPECT_NE(kept[4], kept[3]);
    EXPECT_NE(kept[5], kept[4]);
    EXPECT_EQ(kept[6], kept[4]);
}

// A constant buffer written by a copy holds the copied values at the next
// draw, for the programs chosen by the values the device knows (a block
// member known to be 0.0 is drawn as the constant).
TEST_F(GlBindingsTest, ConstantsCopiedIntoABufferAreTheOnesDrawn) {
    constexpr char kLevelPS[] = R"(#version 330 core
in vec2 v_uv;
layout(std140) uniform Level_b0 { float level; float pad0; float pad1; float pad2; };
out vec4 fragColour;
void main() { fragColour = vec4(level, level, level, 1.0); }
)";
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept);
        GlContext_SetBindingsKept(kept);
        UseTextureProgram(kLevelPS);
        GlTarget t = MakeTarget(kSize, kSize);
        Bind(t);
        GpuRef<IGpuBuffer> zero = Tint(0, 0, 0, 0), half = Tint(0.5f, 0, 0, 0), copied = Tint(0, 0, 0, 0);
        GpuRef<IGpuSamplerState> clamp = Sampler(GpuTextureAddress::Clamp);
        SetTint(copied.Get());
        DrawQuad(clamp.Get());
        EXPECT_EQ(Pixel(ReadBack(t.texture.Get()), kSize, 3, 3), 0xFF000000u);
        context->CopyResource(copied.Get(), half.Get());
        DrawQuad(clamp.Get());
        EXPECT_EQ(Pixel(ReadBack(t.texture.Get()), kSize, 3, 3), 0xFF808080u);
        // Written back to the zeros it held before the copy.
        const float zeros[4] = {0, 0, 0, 0};
        context->UpdateSubresource(copied.Get(), 0, nullptr, zeros, 0, 0);
        DrawQuad(clamp.Get());
        EXPECT_EQ(Pixel(ReadBack(t.texture.Get()), kSize, 3, 3), 0xFF000000u);
    }
}

// A clear sets the scissor test and the write masks for itself; the draws
// after it have their own again, in GL and in the bytes drawn.
TEST_F(GlBindingsTest, DrawsAfterClearsKeepTheirScissorAndWriteMasks) {
    GlTarget t = MakeTarget(8, 4);
    GpuRef<IGpuDepthStencilView> depth = MakeDepthView(8, 4);
    BindTarget(t, 8, 4, depth.Get());
    UseColourProgram();
    GpuRasterizerDesc rd;
    rd.scissorEnable = true;
    rd.cullMode = GpuCullMode::None;
    GpuRef<IGpuRasterizerState> raster;
    ASSERT_EQ(GPU_OK, device->CreateRasterizerState(rd, &raster));
    const GpuRect left{0, 0, 4, 4};
    GpuBlendDesc bd;
    bd.renderTarget[0].renderTargetWriteMask = 1 | 4;  // red and blue
    GpuRef<IGpuBlendState> blend;
    ASSERT_EQ(GPU_OK, device->CreateBlendState(bd, &blend));
    GpuDepthStencilDesc dd;
    dd.depthEnable = false;
    dd.depthWriteAll = false;
    dd.stencilWriteMask = 0x0F;
    GpuRef<IGpuDepthStencilState> ds;
    ASSERT_EQ(GPU_OK, device->CreateDepthStencilState(dd, &ds));
    const GlFunctions& gl = static_cast<CGlTexture*>(t.texture.Get())->Shared()->gl;
    const std::vector<GlTestVertex> whole = Rect(0, 0, 8, 4, 8, 4, 0xFFFFFFFFu);
    GpuRef<IGpuBuffer> vb = MakeVertexBuffer(whole.data(), static_cast<uint32_t>(whole.size() * sizeof whole[0]));
    IGpuBuffer* buffers[] = {vb.Get()};
    const uint32_t stride = sizeof whole[0], offset = 0;
    context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
    context->IASetPrimitiveTopology(GpuPrimitiveTopology::TriangleList);
    for (int clears : {1, 2}) {
        SCOPED_TRACE(clears);
        Clear(t, 0.0f, 0.0f, 0.0f, 0.0f);
        if (clears == 2) context->ClearDepthStencilView(depth.Get(), GPU_CLEAR_DEPTH | GPU_CLEAR_STENCIL, 0.5f, 1);
        // The states are set once, before the first clear, and stay bound.
        if (clears == 1) {
            context->RSSetState(raster.Get());
            context->RSSetScissorRects(1, &left);
            context->OMSetBlendState(blend.Get(), nullptr, 0xFFFFFFFF);
            context->OMSetDepthStencilState(ds.Get(), 0);
            context->Draw(6, 0);
            Clear(t, 0.0f, 0.0f, 0.0f, 0.0f);
        }
        context->Draw(6, 0);
        const std::vector<uint8_t> image = ReadBack(t.texture.Get());
        EXPECT_EQ(Pixel(image, 8, 1, 1), 0x00FF00FFu);
        EXPECT_EQ(Pixel(image, 8, 6, 1), 0x00000000u);
        GLboolean colour[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE}, depthWrite = GL_TRUE;
        GLint stencilMask = 0;
        gl.GetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
        auto getBooleanv = reinterpret_cast<PFNGLGETBOOLEANVPROC>(eglGetProcAddress("glGetBooleanv"));
        ASSERT_TRUE(getBooleanv != nullptr);
        getBooleanv(GL_COLOR_WRITEMASK, colour);
        getBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
        GLboolean scissor = GL_FALSE;
        getBooleanv(GL_SCISSOR_TEST, &scissor);
        EXPECT_EQ(scissor, GL_TRUE);
        EXPECT_TRUE(colour[0] == GL_TRUE && colour[1] == GL_FALSE && colour[2] == GL_TRUE && colour[3] == GL_FALSE);
        EXPECT_EQ(depthWrite, GL_FALSE);
        EXPECT_EQ(stencilMask & 0xFF, 0x0F);
    }
}

// GL's own bindings after draws with bindings kept: each unit's texture and
// sampler, the block's buffer and the draw framebuffer's attachment.
TEST_F(GlBindingsTest, GlHoldsWhatTheBindingsSayAfterDraws) {
    auto getIntegeri = reinterpret_cast<PFNGLGETINTEGERI_VPROC>(eglGetProcAddress("glGetIntegeri_v"));
    auto getAttachment = reinterpret_cast<PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC>(
        eglGetProcAddress("glGetFramebufferAttachmentParameteriv"));
    ASSERT_TRUE(getIntegeri != nullptr && getAttachment != nullptr);
    UseTextureProgram(kTwoUnitsPS);
    GlTarget a = MakeTarget(kSize, kSize), b = MakeTarget(kSize, kSize);
    GpuRef<IGpuTexture2D> t1 = NoiseTexture(8, 8, 1), t2 = NoiseTexture(8, 8, 2);
    GpuRef<IGpuSamplerState> clamp = Sampler(GpuTextureAddress::Clamp), wrap = Sampler(GpuTextureAddress::Wrap);
    GpuRef<IGpuBuffer> k1 = Tint(1, 1, 1, 1), k2 = Tint(0.5f, 0.5f, 0.5f, 1);
    const GlFunctions& gl = static_cast<CGlTexture*>(t1.Get())->Shared()->gl;
    struct Step {
        const GlTarget* target;
        IGpuTexture2D* unit0;
        IGpuTexture2D* unit3;
        IGpuSamplerState* sampler;
        IGpuBuffer* block;
    };
    const Step steps[] = {
        {&a, t1.Get(), t2.Get(), clamp.Get(), k1.Get()}, {&b, t1.Get(), t2.Get(), clamp.Get(), k1.Get()},
        {&b, t2.Get(), t1.Get(), wrap.Get(), k2.Get()},  {&a, t2.Get(), nullptr, wrap.Get(), k2.Get()},
        {&a, t1.Get(), t1.Get(), clamp.Get(), k1.Get()},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(&s - steps);
        Bind(*s.target);
        SetUnit(0, s.unit0);
        SetUnit(3, s.unit3);
        SetTint(s.block);
        DrawQuad(s.sampler);
        auto name = [](IGpuTexture2D* t) { return t != nullptr ? static_cast<GLint>(static_cast<CGlTexture*>(t)->name) : 0; };
        // Textures of one level take the sampler's single-level twin when it has one.
        const auto* sampler = static_cast<CGlSamplerState*>(s.sampler);
        const GLint samplerName =
            static_cast<GLint>(sampler->singleLevelName != 0 ? sampler->singleLevelName : sampler->name);
        IGpuTexture2D* const units[8] = {s.unit0, nullptr, nullptr, s.unit3, nullptr, nullptr, nullptr, nullptr};
        for (GLuint unit = 0; unit < 8; ++unit) {
            GLint bound = -1;
            gl.ActiveTexture(GL_TEXTURE0 + unit);
            gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            EXPECT_EQ(bound, name(units[unit])) << "unit " << unit;
        }
        GLint boundSampler = -1;
        gl.ActiveTexture(GL_TEXTURE0);
        gl.GetIntegerv(GL_SAMPLER_BINDING, &boundSampler);
        EXPECT_EQ(boundSampler, samplerName);
        GLint block = -1;
        getIntegeri(GL_UNIFORM_BUFFER_BINDING, GlProgram_BlockBinding(1, 0), &block);
        EXPECT_EQ(block, static_cast<GLint>(static_cast<CGlBuffer*>(s.block)->name));
        GLint attached = -1;
        getAttachment(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
        EXPECT_EQ(attached, name(s.target->texture.Get()));
    }
}

}  // namespace
