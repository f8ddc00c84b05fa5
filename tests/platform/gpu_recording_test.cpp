// Recording back end: the log and counters, injected results, device loss,
// device creation choices, Direct3D's checks of descriptions, and the memory
// it keeps so updates, copies, clears and read-back behave.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gpu/recording/recording_gpu.h"

namespace {
// Exercises the recording back end through the same device, context and swap chain interfaces a
// renderer uses, then inspects what it kept. A GpuRecordingScope installs the system,
// Gpu_CreateDevice makes objects on it, and the scope's recorder exposes call lines, counters,
// draw records and settings that steer later results. Calls without a return value are judged by
// the result in the last log entry, and texture contents by mapping a staging copy or reading
// RecordingGpu_Memory. Most tests share a fixture that makes a hardware device first; the
// creation, scope and lifetime tests manage their own scopes.
const char* kVS = R"(#version 330 core
in vec3 in_Position;
in vec4 in_Color;
in vec2 in_TexCoord;
void main() { gl_Position = vec4(in_Position, 1.0); gl_Position.y = -gl_Position.y; }
)";
const char* kPS = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";

// Gives each test its own scope, device and context, so recorder settings, injected results and a
// removed device do not carry over into the next test.
class RecordingGpuTest : public ::testing::Test {
protected:
    void SetUp() override { MakeDevice(); }
    // Also called in the middle of a test to replace a removed device. The assertion leaves only
    // this function, so a failure here does not by itself stop a test body that called it.
    void MakeDevice() {
        ASSERT_EQ(GPU_OK, Gpu_CreateDevice(GpuDriverType::Hardware, 0, nullptr, 0, &device, &level, &context));
    }
    CGpuRecorder& rec() { return scope.Recorder(); }

    // Makes an RGBA8 texture with no initial data, which rules out Immutable usage. ASSERT_EQ
    // cannot be used in a function that returns a value, so a failed creation is reported and an
    // empty reference comes back.
    GpuRef<IGpuTexture2D> Texture(uint32_t w, uint32_t h, uint32_t bind = GPU_BIND_SHADER_RESOURCE,
                                  GpuUsage usage = GpuUsage::Default, uint32_t cpu = 0) {
        GpuTexture2DDesc d;
        d.width = w;
        d.height = h;
        d.format = GpuFormat::R8G8B8A8_Unorm;
        d.bindFlags = bind;
        d.usage = usage;
        d.cpuAccessFlags = cpu;
        GpuRef<IGpuTexture2D> t;
        EXPECT_EQ(GPU_OK, device->CreateTexture2D(d, nullptr, &t));
        return t;
    }

    // Declared before the references because members are destroyed in reverse order: the context
    // and device are released while the recording system is still installed.
    GpuRecordingScope scope;
    GpuRef<IGpuDevice> device;
    GpuRef<IGpuContext> context;
    GpuFeatureLevel level = GpuFeatureLevel::Level_9_1;
};
// Scopes nest like a stack: leaving the inner one must bring back the outer one and not the system
// that was there before both.
TEST(RecordingGpuScopeTest, InstallsItselfAndPutsBackTheSystemBefore) {
    IGpuSystem* before = &GpuSystem_Get();
    {
        GpuRecordingScope outer;
        EXPECT_EQ(&outer.System(), &GpuSystem_Get());
        {
            GpuRecordingScope inner;
            EXPECT_EQ(&inner.System(), &GpuSystem_Get());
        }
        EXPECT_EQ(&outer.System(), &GpuSystem_Get());
    }
    EXPECT_EQ(before, &GpuSystem_Get());
}

TEST_F(RecordingGpuTest, CountsEveryCallAndKeepsTheLastOnesInOrder) {
    rec().SetCallRingSize(3);
    // Five draws and a flush make six calls for a ring of three, so draws 1 to 3 drop out of the
    // log while the counters still show 5 and 1.
    for (uint32_t i = 1; i <= 5; ++i) context->Draw(i, 0);
    context->Flush();
    EXPECT_EQ(5u, rec().CallCount(GpuCall::Draw));
    EXPECT_EQ(1u, rec().CallCount(GpuCall::Flush));
    EXPECT_EQ((std::vector<std::string>{"Draw 4 0", "Draw 5 0", "Flush"}), rec().CallLines());
    // Size 0 empties the log and keeps it empty, but counting goes on: this draw is the sixth.
    rec().SetCallRingSize(0);
    context->Draw(9, 0);
    EXPECT_TRUE(rec().Calls().empty());
    EXPECT_EQ(6u, rec().CallCount(GpuCall::Draw));
}

TEST_F(RecordingGpuTest, DrawRecordsHoldTheBoundStateAndOptionallyTheVertices) {
    GpuRef<IGpuVertexShader> vs;
    GpuRef<IGpuPixelShader> ps;
    ASSERT_EQ(GPU_OK, device->CreateVertexShader(kVS, std::strlen(kVS), &vs));
    ASSERT_EQ(GPU_OK, device->CreatePixelShader(kPS, std::strlen(kPS), &ps));
    GpuBufferDesc bd;
    // 64 bytes hold four vertices of 16. The offset of 16 bound below skips the first, which
    // leaves three, or 48 bytes, within reach of a draw.
    bd.byteWidth = 64;
    bd.usage = GpuUsage::Dynamic;
    bd.bindFlags = GPU_BIND_VERTEX_BUFFER;
    bd.cpuAccessFlags = GPU_CPU_ACCESS_WRITE;
    GpuRef<IGpuBuffer> vb;
    ASSERT_EQ(GPU_OK, device->CreateBuffer(bd, nullptr, &vb));
    GpuMappedSubresource m;
    ASSERT_EQ(GPU_OK, context->Map(vb.Get(), 0, GpuMap::WriteDiscard, 0, &m));
    // Each byte holds its own position, so the first byte of a captured copy tells where in the
    // buffer the copy began.
    for (uint8_t i = 0; i < 64; ++i) static_cast<uint8_t*>(m.data)[i] = i;
    context->Unmap(vb.Get(), 0);
    GpuRef<IGpuTexture2D> tex = Texture(4, 4);
    GpuRef<IGpuShaderResourceView> srv;
    ASSERT_EQ(GPU_OK, device->CreateShaderResourceView(tex.Get(), nullptr, &srv));

    IGpuBuffer* buffers[] = {vb.Get()};
    uint32_t stride = 16, offset = 16;
    context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
    context->IASetPrimitiveTopology(GpuPrimitiveTopology::TriangleStrip);
    context->VSSetShader(vs.Get());
    context->PSSetShader(ps.Get());
    IGpuShaderResourceView* views[] = {srv.Get()};
    // Bound at slot 2 and not 0, so the record has to keep the slot number: entry 2 holds the
    // view's id and entry 0 stays 0.
    context->PSSetShaderResources(2, 1, views);
    GpuViewport vp{1, 2, 30, 40, 0, 1};
    context->RSSetViewports(1, &vp);

    // Drawn before capturing is switched on, so its record has the bound state but no vertex
    // bytes.
    context->Draw(2, 0);
    rec().SetCaptureVertices(true);
    context->Draw(2, 1);
    context->Draw(9, 1);  // more than the buffer holds: the copy stops at its end

    std::vector<GpuDrawRecord> draws = rec().Draws();
    ASSERT_EQ(3u, draws.size());
    const GpuDrawRecord& d = draws[0];
    EXPECT_EQ(GpuPrimitiveTopology::TriangleStrip, d.topology);
    EXPECT_EQ(RecordingGpu_ObjectId(vb.Get()), d.vertexBuffer);
    EXPECT_EQ(16u, d.stride);
    EXPECT_EQ(16u, d.offset);
    EXPECT_EQ(RecordingGpu_ObjectId(vs.Get()), d.vertexShader);
    EXPECT_EQ(RecordingGpu_ObjectId(ps.Get()), d.pixelShader);
    EXPECT_EQ(RecordingGpu_ObjectId(srv.Get()), d.shaderResources[2]);
    EXPECT_EQ(0u, d.shaderResources[0]);
    EXPECT_EQ(30.0f, d.viewport.width);
    EXPECT_TRUE(d.vertices.empty());
    // Two vertices of 16 bytes from byte 32 end exactly at byte 64. The draw of nine would need
    // 144 bytes from the same place and also gets 32.
    ASSERT_EQ(32u, draws[1].vertices.size());
    EXPECT_EQ(32, draws[1].vertices[0]);  // offset 16 + one vertex of 16
    EXPECT_EQ(32u, draws[2].vertices.size());
}

TEST_F(RecordingGpuTest, InjectedResultsHitTheChosenCallsOnly) {
    GpuSwapChainDesc sd;
    sd.width = 8;
    sd.height = 8;
    GpuRef<IGpuSwapChain> chain;
    ASSERT_EQ(GPU_OK, device->CreateSwapChain(sd, &chain));
    // The last two arguments are how many calls fail and how many pass first: 2 and 1 let the
    // first Present through, fail the second and third, and let the fourth succeed. Without them
    // only the next call of that kind fails, as CreateBuffer shows below.
    rec().InjectResult(GpuCall::Present, GPU_ERROR_INVALID_CALL, 2, 1);
    // Queued together with the Present failures to show that each kind of call has its own: the
    // four presents below do not use this one up.
    rec().InjectResult(GpuCall::CreateBuffer, GPU_E_OUTOFMEMORY);
    EXPECT_EQ(GPU_OK, chain->Present(0, 0));
    EXPECT_EQ(GPU_ERROR_INVALID_CALL, chain->Present(0, 0));
    EXPECT_EQ(GPU_ERROR_INVALID_CALL, chain->Present(1, 0));
    EXPECT_EQ(GPU_OK, chain->Present(1, 0));

    GpuBufferDesc bd;
    bd.byteWidth = 16;
    bd.bindFlags = GPU_BIND_CONSTANT_BUFFER;
    GpuRef<IGpuBuffer> buffer;
    EXPECT_EQ(GPU_E_OUTOFMEMORY, device->CreateBuffer(bd, nullptr, &buffer));
    EXPECT_FALSE(buffer);
    EXPECT_EQ(GPU_OK, device->CreateBuffer(bd, nullptr, &buffer));
    EXPECT_TRUE(buffer);

    rec().InjectResult(GpuCall::SetFullscreenState, GPU_ERROR_NOT_CURRENTLY_AVAILABLE);
    // Starts as true so that the false read back must have been written by GetFullscreenState,
    // which shows that the failed switch left the chain windowed.
    bool fullscreen = true;
    EXPECT_EQ(GPU_ERROR_NOT_CURRENTLY_AVAILABLE, chain->SetFullscreenState(true));
    ASSERT_EQ(GPU_OK, chain->GetFullscreenState(&fullscreen));
    EXPECT_FALSE(fullscreen);
}

TEST_F(RecordingGpuTest, ARemovedDeviceFailsUntilANewOneIsMade) {
    GpuSwapChainDesc sd;
    sd.width = 8;
    sd.height = 8;
    GpuRef<IGpuSwapChain> chain;
    ASSERT_EQ(GPU_OK, device->CreateSwapChain(sd, &chain));
    EXPECT_EQ(GPU_OK, device->GetDeviceRemovedReason());
    // The reason given here comes back only from GetDeviceRemovedReason. Other calls on the lost
    // device report the general GPU_ERROR_DEVICE_REMOVED, whether they go through the device or
    // its swap chain.
    rec().RemoveDevice(GPU_ERROR_DEVICE_HUNG);
    EXPECT_EQ(GPU_ERROR_DEVICE_REMOVED, chain->Present(0, 0));
    EXPECT_EQ(GPU_ERROR_DEVICE_HUNG, device->GetDeviceRemovedReason());
    GpuRef<IGpuTexture2D> texture;
    GpuTexture2DDesc td;
    td.width = td.height = 4;
    td.format = GpuFormat::R8G8B8A8_Unorm;
    EXPECT_EQ(GPU_ERROR_DEVICE_REMOVED, device->CreateTexture2D(td, nullptr, &texture));
    EXPECT_FALSE(texture);
    EXPECT_EQ(GPU_ERROR_DEVICE_REMOVED, chain->ResizeBuffers(1, 16, 16, GpuFormat::Unknown, 0));

    // A second reference keeps the lost device alive while MakeDevice puts a new one in `device`.
    // Removal belongs to the one device: the new one works at once, and the old one goes on giving
    // its reason.
    GpuRef<IGpuDevice> old = device;
    MakeDevice();
    EXPECT_EQ(GPU_OK, device->GetDeviceRemovedReason());
    EXPECT_EQ(GPU_OK, device->CreateTexture2D(td, nullptr, &texture));
    EXPECT_EQ(GPU_ERROR_DEVICE_HUNG, old->GetDeviceRemovedReason());
}

TEST(RecordingGpuCreateTest, DriverTypesAndFeatureLevelsChooseAsDirect3DDoes) {
    // Both lists have three entries, matching the count of 3 passed to Gpu_CreateDevice below; a
    // list of another length needs that count changed with it.
    const GpuFeatureLevel withNewest[] = {GpuFeatureLevel::Level_11_1, GpuFeatureLevel::Level_11_0,
                                          GpuFeatureLevel::Level_10_0};
    const GpuFeatureLevel withoutNewest[] = {GpuFeatureLevel::Level_11_0, GpuFeatureLevel::Level_10_0,
                                             GpuFeatureLevel::Level_9_3};
    struct Case {
        const char* name;
        GpuDriverType type;
        bool hardware, knows11_1;
        GpuFeatureLevel max;
        const GpuFeatureLevel* levels;
        GpuResult result;
        GpuFeatureLevel chosen;
    };
    // The first level in the caller's list that the device reaches wins: with a maximum of 10_1,
    // the list 11_0, 10_0, 9_3 gives 10_0. A list naming 11_1 fails outright when that level is
    // unknown, even though its later entries would do, so a caller has to retry with a list that
    // leaves it out.
    const Case cases[] = {
        {"newest level known", GpuDriverType::Hardware, true, true, GpuFeatureLevel::Level_11_1, withNewest, GPU_OK,
         GpuFeatureLevel::Level_11_1},
        {"newest level unknown", GpuDriverType::Hardware, true, false, GpuFeatureLevel::Level_11_0, withNewest,
         GPU_E_INVALIDARG, GpuFeatureLevel::Level_9_1},
        {"retry without it", GpuDriverType::Hardware, true, false, GpuFeatureLevel::Level_11_0, withoutNewest, GPU_OK,
         GpuFeatureLevel::Level_11_0},
        {"older device takes a lower level", GpuDriverType::Hardware, true, true, GpuFeatureLevel::Level_10_1,
         withoutNewest, GPU_OK, GpuFeatureLevel::Level_10_0},
        {"no hardware", GpuDriverType::Hardware, false, true, GpuFeatureLevel::Level_11_0, withoutNewest, GPU_E_FAIL,
         GpuFeatureLevel::Level_9_1},
        {"software without hardware", GpuDriverType::Software, false, true, GpuFeatureLevel::Level_11_0,
         withoutNewest, GPU_OK, GpuFeatureLevel::Level_11_0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scope per case, because driver availability, known levels and the maximum level are
        // settings of its recorder.
        GpuRecordingScope scope;
        scope.Recorder().SetDriverAvailable(GpuDriverType::Hardware, c.hardware);
        scope.Recorder().SetKnowsLevel11_1(c.knows11_1);
        scope.Recorder().SetMaxFeatureLevel(c.max);
        GpuRef<IGpuDevice> device;
        GpuRef<IGpuContext> context;
        // Begins at the lowest level, which is what the failing cases expect afterwards: a refused
        // creation must leave the caller's variable alone.
        GpuFeatureLevel chosen = GpuFeatureLevel::Level_9_1;
        EXPECT_EQ(c.result, Gpu_CreateDevice(c.type, GPU_CREATE_DEVICE_BGRA_SUPPORT, c.levels, 3, &device, &chosen,
                                             &context));
        EXPECT_EQ(c.result == GPU_OK, static_cast<bool>(device));
        EXPECT_EQ(c.result == GPU_OK, static_cast<bool>(context));
        EXPECT_EQ(c.chosen, chosen);
        // The type can be asked only of a device that was made; the software case shows that it
        // reports the requested type when hardware is absent.
        if (device) {
            EXPECT_EQ(c.type, device->DriverType());
        }
    }
}

TEST_F(RecordingGpuTest, MultisampleSupportIsWhatTheTestChose) {
    // The mask has one bit per sample count, with bit n standing for n samples, so 2 and 4 samples
    // give 4 + 16 = 20.
    rec().SetMultisampleCounts(GpuFormat::R8G8B8A8_Unorm, (1u << 2) | (1u << 4));
    struct Case {
        GpuFormat format;
        uint32_t count, levels;
    };
    // A count that is not supported is no error: the call succeeds and reports 0 quality levels.
    // One sample has a level even for the depth format, for which no counts were set.
    const Case cases[] = {{GpuFormat::R8G8B8A8_Unorm, 1, 1}, {GpuFormat::R8G8B8A8_Unorm, 2, 1},
                          {GpuFormat::R8G8B8A8_Unorm, 4, 1}, {GpuFormat::R8G8B8A8_Unorm, 8, 0},
                          {GpuFormat::D24_Unorm_S8_Uint, 2, 0}, {GpuFormat::D24_Unorm_S8_Uint, 1, 1}};
    for (const Case& c : cases) {
        uint32_t levels = 99;
        EXPECT_EQ(GPU_OK, device->CheckMultisampleQualityLevels(c.format, c.count, &levels));
        EXPECT_EQ(c.levels, levels) << static_cast<int>(c.format) << " x" << c.count;
    }
}

TEST_F(RecordingGpuTest, DescriptionsDirect3DRejectsAreRejected) {
    // A valid 64 x 32 description that cases start from, so a refusal can be put down to the field
    // a case changes.
    auto base = [] {
        GpuTexture2DDesc d;
        d.width = 64;
        d.height = 32;
        d.format = GpuFormat::R8G8B8A8_Unorm;
        d.bindFlags = GPU_BIND_SHADER_RESOURCE;
        return d;
    };
    struct Case {
        const char* name;
        GpuTexture2DDesc desc;
        GpuResult result;
    };
    std::vector<Case> cases;
    cases.push_back({"plain texture", base(), GPU_OK});
    GpuTexture2DDesc d = base();
    // 0 asks for the whole chain. From 64 x 32 down to 1 x 1 that is 7 levels (widths 64, 32, 16,
    // 8, 4, 2, 1), which makes the 8 tried next one too many.
    d.mipLevels = 0;
    cases.push_back({"full mip chain", d, GPU_OK});
    d.mipLevels = 8;
    cases.push_back({"more mips than the chain", d, GPU_E_INVALIDARG});
    d = base();
    d.width = 16385;
    cases.push_back({"over the size limit", d, GPU_E_INVALIDARG});
    d = base();
    d.height = 0;
    cases.push_back({"empty", d, GPU_E_INVALIDARG});
    d = base();
    d.format = GpuFormat::Unknown;
    cases.push_back({"no format", d, GPU_E_INVALIDARG});
    d = base();
    d.format = GpuFormat::D24_Unorm_S8_Uint;
    cases.push_back({"depth format as a shader resource", d, GPU_E_INVALIDARG});
    // Keeps the depth format from the case before and changes only the binding, so the pair shows
    // that the binding decides.
    d.bindFlags = GPU_BIND_DEPTH_STENCIL;
    cases.push_back({"depth format as depth", d, GPU_OK});
    d = base();
    d.format = GpuFormat::BC1_Unorm;
    d.bindFlags |= GPU_BIND_RENDER_TARGET;
    cases.push_back({"compressed render target", d, GPU_E_INVALIDARG});
    d = base();
    // No multisample counts were set on this test's recorder, so four samples are refused.
    d.sampleCount = 4;
    cases.push_back({"multisampled without support", d, GPU_E_INVALIDARG});
    d = base();
    d.usage = GpuUsage::Staging;
    d.cpuAccessFlags = GPU_CPU_ACCESS_READ;
    cases.push_back({"staging with a binding", d, GPU_E_INVALIDARG});
    // Continues from the refused staging description: with the binding gone and read access kept,
    // the same texture is accepted.
    d.bindFlags = 0;
    cases.push_back({"staging for reading", d, GPU_OK});
    d = base();
    d.usage = GpuUsage::Immutable;
    // The loop below passes no initial data to any case, which is what this one is refused for.
    cases.push_back({"immutable without data", d, GPU_E_INVALIDARG});
    for (const Case& c : cases) {
        GpuRef<IGpuTexture2D> t;
        EXPECT_EQ(c.result, device->CreateTexture2D(c.desc, nullptr, &t)) << c.name;
        // A refused creation must leave the reference empty, not only return an error.
        EXPECT_EQ(c.result == GPU_OK, static_cast<bool>(t)) << c.name;
    }

    struct BufferCase {
        const char* name;
        uint32_t bytes, bind;
        GpuUsage usage;
        uint32_t cpu;
        GpuResult result;
    };
    // Constant buffers come in whole 16-byte units, 192 being 12 of them and 200 being 12.5, and
    // cannot share their buffer with another binding. Dynamic usage needs write access from the
    // CPU.
    const BufferCase buffers[] = {
        {"constant buffer of 192 bytes", 192, GPU_BIND_CONSTANT_BUFFER, GpuUsage::Default, 0, GPU_OK},
        {"constant buffer not a multiple of 16", 200, GPU_BIND_CONSTANT_BUFFER, GpuUsage::Default, 0,
         GPU_E_INVALIDARG},
        {"constant buffer also a vertex buffer", 64, GPU_BIND_CONSTANT_BUFFER | GPU_BIND_VERTEX_BUFFER,
         GpuUsage::Default, 0, GPU_E_INVALIDARG},
        {"dynamic vertex buffer", 0x90000, GPU_BIND_VERTEX_BUFFER, GpuUsage::Dynamic, GPU_CPU_ACCESS_WRITE, GPU_OK},
        {"dynamic without write access", 64, GPU_BIND_VERTEX_BUFFER, GpuUsage::Dynamic, 0, GPU_E_INVALIDARG},
        {"empty", 0, GPU_BIND_VERTEX_BUFFER, GpuUsage::Default, 0, GPU_E_INVALIDARG},
    };
    for (const BufferCase& c : buffers) {
        GpuBufferDesc bd;
        bd.byteWidth = c.bytes;
        bd.bindFlags = c.bind;
        bd.usage = c.usage;
        bd.cpuAccessFlags = c.cpu;
        GpuRef<IGpuBuffer> b;
        EXPECT_EQ(c.result, device->CreateBuffer(bd, nullptr, &b)) << c.name;
    }
}

TEST_F(RecordingGpuTest, MapsAndCopiesDirect3DRefusesAreRefused) {
    // Staging memory created with read access only: a write map is refused, and the read map right
    // after shows that the refusal did not leave the texture mapped.
    GpuRef<IGpuTexture2D> readable = Texture(4, 4, 0, GpuUsage::Staging, GPU_CPU_ACCESS_READ);
    GpuMappedSubresource mapped;
    EXPECT_EQ(GPU_E_INVALIDARG, context->Map(readable.Get(), 0, GpuMap::Write, 0, &mapped));
    EXPECT_EQ(GPU_OK, context->Map(readable.Get(), 0, GpuMap::Read, 0, &mapped));
    context->Unmap(readable.Get(), 0);

    std::vector<uint32_t> pixels(16, 0xFFFFFFFFu);
    // 16 is the row pitch: four texels of four bytes.
    GpuSubresourceData data{pixels.data(), 16, 0};
    GpuTexture2DDesc desc;
    desc.width = desc.height = 4;
    desc.format = GpuFormat::R8G8B8A8_Unorm;
    desc.bindFlags = GPU_BIND_SHADER_RESOURCE;
    desc.usage = GpuUsage::Immutable;
    GpuRef<IGpuTexture2D> immutable;
    ASSERT_EQ(GPU_OK, device->CreateTexture2D(desc, &data, &immutable));
    GpuRef<IGpuTexture2D> source = Texture(4, 4);
    context->CopyResource(immutable.Get(), source.Get());
    // CopyResource returns nothing, so the refusal shows only in the log. This must be read before
    // another call is recorded, as it looks at the last entry.
    EXPECT_EQ(GPU_E_INVALIDARG, rec().Calls().back().result);
    EXPECT_EQ(0xFF, (*RecordingGpu_Memory(immutable.Get()))[0]);  // the source holds zeros

    GpuBufferDesc huge;
    // 16 bytes over 1 GiB and still a multiple of 16, so the size itself is what gets refused.
    huge.byteWidth = (1u << 30) + 16;
    huge.bindFlags = GPU_BIND_VERTEX_BUFFER;
    GpuRef<IGpuBuffer> buffer;
    EXPECT_EQ(GPU_E_INVALIDARG, device->CreateBuffer(huge, nullptr, &buffer));
}

// A view is granted only for a use named in the texture's bind flags: a texture that is only
// sampled gives no render target view, and one that is drawn to and sampled gives no depth view.
TEST_F(RecordingGpuTest, ViewsNeedTheMatchingBinding) {
    GpuRef<IGpuTexture2D> sampled = Texture(4, 4, GPU_BIND_SHADER_RESOURCE);
    GpuRef<IGpuTexture2D> target = Texture(4, 4, GPU_BIND_RENDER_TARGET | GPU_BIND_SHADER_RESOURCE);
    GpuRef<IGpuShaderResourceView> srv;
    GpuRef<IGpuRenderTargetView> rtv;
    GpuRef<IGpuDepthStencilView> dsv;
    EXPECT_EQ(GPU_OK, device->CreateShaderResourceView(sampled.Get(), nullptr, &srv));
    EXPECT_EQ(GPU_E_INVALIDARG, device->CreateRenderTargetView(sampled.Get(), nullptr, &rtv));
    EXPECT_EQ(GPU_OK, device->CreateRenderTargetView(target.Get(), nullptr, &rtv));
    EXPECT_EQ(GPU_E_INVALIDARG, device->CreateDepthStencilView(target.Get(), nullptr, &dsv));
    EXPECT_EQ(target.Get(), rtv->Texture());
    // The view keeps its texture alive.
    IGpuTexture2D* raw = target.Get();
    // Drops the test's own reference, so from here on only the view holds the texture; `raw` is
    // kept just to compare the address.
    target = nullptr;
    EXPECT_EQ(raw, rtv->Texture());
    EXPECT_EQ(4u, rtv->Texture()->Desc().width);
}

TEST_F(RecordingGpuTest, InputLayoutsFailWhenAVertexInputHasNoElement) {
    // The elements pair up with the inputs declared in kVS: in_Position needs POSITION 0, in_Color
    // COLOR 0 and in_TexCoord TEXCOORD 0. The lower-case "color" is deliberate in the table, as
    // semantic names match whatever their case.
    GpuInputElementDesc position{"POSITION", 0, GpuFormat::R32G32B32_Float, 0, 0, 0, 0};
    GpuInputElementDesc colour{"color", 0, GpuFormat::R8G8B8A8_Unorm, 0, 12, 0, 0};
    GpuInputElementDesc texcoord{"TEXCOORD", 0, GpuFormat::R32G32_Float, 0, 16, 0, 0};
    GpuInputElementDesc texcoord1{"TEXCOORD", 1, GpuFormat::R32G32_Float, 0, 16, 0, 0};
    GpuInputElementDesc badFormat{"TEXCOORD", 0, GpuFormat::BC1_Unorm, 0, 16, 0, 0};
    struct Case {
        const char* name;
        std::vector<GpuInputElementDesc> elements;
        GpuResult result;
    };
    // An element for TEXCOORD 1 does not serve the input at index 0, and a block-compressed format
    // cannot feed a vertex input even when its name and index match.
    const std::vector<Case> cases = {
        {"all three", {position, colour, texcoord}, GPU_OK},
        {"texture coordinate missing", {position, colour}, GPU_E_INVALIDARG},
        {"wrong semantic index", {position, colour, texcoord1}, GPU_E_INVALIDARG},
        {"not a vertex format", {position, colour, badFormat}, GPU_E_INVALIDARG},
    };
    for (const Case& c : cases) {
        GpuRef<IGpuInputLayout> layout;
        EXPECT_EQ(c.result, device->CreateInputLayout(c.elements.data(), static_cast<uint32_t>(c.elements.size()), kVS,
                                                      std::strlen(kVS), &layout))
            << c.name;
    }
    GpuRef<IGpuVertexShader> vs;
    // Text that is not GLSL fails already when the shader is created, before any layout is
    // involved.
    EXPECT_EQ(GPU_E_INVALIDARG, device->CreateVertexShader("DXBC....", 8, &vs));
}

TEST_F(RecordingGpuTest, MemoryFollowsUpdatesCopiesAndClears) {
    GpuRef<IGpuTexture2D> target = Texture(4, 2, GPU_BIND_RENDER_TARGET | GPU_BIND_SHADER_RESOURCE);
    GpuRef<IGpuRenderTargetView> rtv;
    ASSERT_EQ(GPU_OK, device->CreateRenderTargetView(target.Get(), nullptr, &rtv));
    // 0.5 becomes 0x80, so a cleared texel has the bytes FF 80 00 FF, read as 0xFF0080FF on a
    // little-endian machine.
    const float colour[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    context->ClearRenderTargetView(rtv.Get(), colour);
    const uint32_t patch[2] = {0x11223344u, 0x55667788u};
    // Left, top, front, then right, bottom, back, with the far edges excluded: columns 2 and 3 of
    // row 1. In a texture four texels wide these are texels 6 and 7.
    GpuBox box{2, 1, 0, 4, 2, 1};
    context->UpdateSubresource(target.Get(), 0, &box, patch, 8, 0);
    // Columns 3 and 4 of a texture that ends at column 3. The update is refused whole: had the
    // part inside been written, texel 7 would hold 0x11223344 below.
    GpuBox outside{3, 1, 0, 5, 2, 1};
    context->UpdateSubresource(target.Get(), 0, &outside, patch, 8, 0);  // refused: past the right edge
    EXPECT_EQ(GPU_E_INVALIDARG, rec().Calls().back().result);

    // The target has default usage and cannot be mapped for reading, as the check further down
    // shows, so its contents are read through a staging copy.
    GpuRef<IGpuTexture2D> staging = Texture(4, 2, 0, GpuUsage::Staging, GPU_CPU_ACCESS_READ);
    context->CopyResource(staging.Get(), target.Get());
    GpuMappedSubresource m;
    ASSERT_EQ(GPU_OK, context->Map(staging.Get(), 0, GpuMap::Read, 0, &m));
    const auto* px = static_cast<const uint32_t*>(m.data);
    EXPECT_EQ(16u, m.rowPitch);
    EXPECT_EQ(0xFF0080FFu, px[0]);
    EXPECT_EQ(0xFF0080FFu, px[5]);
    EXPECT_EQ(0x11223344u, px[6]);
    EXPECT_EQ(0x55667788u, px[7]);
    context->Unmap(staging.Get(), 0);
    EXPECT_EQ(GPU_E_INVALIDARG, context->Map(target.Get(), 0, GpuMap::Read, 0, &m));
    ASSERT_NE(nullptr, RecordingGpu_Memory(target.Get()));
    // Four by two texels of four bytes, with no padding between rows.
    EXPECT_EQ(32u, RecordingGpu_Memory(target.Get())->size());
}

// A whole copy gives the destination what the source holds, whether that is
// a pending clear, memory never touched (zeros) or texels written one by
// one, over whatever the destination held before.
TEST_F(RecordingGpuTest, WholeCopiesCarryClearsUntouchedAndWrittenMemory) {
    struct Source {
        const char* name;
        bool clear;
        bool patch;
        uint32_t expected[2];
    };
    // The second texel is the only one a patch touches, so the first shows what lay under it: the
    // clear colour, or zeros when there was no clear.
    const Source sources[] = {
        {"cleared", true, false, {0xFF0080FFu, 0xFF0080FFu}},
        {"untouched", false, false, {0u, 0u}},
        {"patched", false, true, {0u, 0x11223344u}},
        {"cleared, then patched", true, true, {0xFF0080FFu, 0x11223344u}},
    };
    for (const Source& source : sources) {
        GpuRef<IGpuTexture2D> target = Texture(2, 1, GPU_BIND_RENDER_TARGET | GPU_BIND_SHADER_RESOURCE);
        GpuRef<IGpuRenderTargetView> rtv;
        ASSERT_EQ(GPU_OK, device->CreateRenderTargetView(target.Get(), nullptr, &rtv));
        const float colour[4] = {1.0f, 0.5f, 0.0f, 1.0f};
        if (source.clear) context->ClearRenderTargetView(rtv.Get(), colour);
        const uint32_t patch = 0x11223344u;
        // Covers only the right one of the two texels, which forces a mix of patched and earlier
        // contents.
        GpuBox box{1, 0, 0, 2, 1, 1};
        if (source.patch) context->UpdateSubresource(target.Get(), 0, &box, &patch, 4, 0);

        GpuRef<IGpuTexture2D> staging =
            Texture(2, 1, 0, GpuUsage::Staging, GPU_CPU_ACCESS_READ | GPU_CPU_ACCESS_WRITE);
        GpuMappedSubresource m;
        ASSERT_EQ(GPU_OK, context->Map(staging.Get(), 0, GpuMap::Write, 0, &m));
        // Fills the destination with a value no source expects, so even an untouched source has to
        // bring its zeros over; a copy that did nothing would leave 0xABABABAB.
        std::memset(m.data, 0xAB, 8);
        context->Unmap(staging.Get(), 0);
        // Twice: the second copy starts from what the first one left.
        for (int copy = 0; copy < 2; ++copy) {
            context->CopyResource(staging.Get(), target.Get());
            EXPECT_EQ(GPU_OK, rec().Calls().back().result) << source.name;
            ASSERT_EQ(GPU_OK, context->Map(staging.Get(), 0, GpuMap::Read, 0, &m));
            uint32_t px[2];
            std::memcpy(px, m.data, 8);
            context->Unmap(staging.Get(), 0);
            EXPECT_EQ(source.expected[0], px[0]) << source.name << ", copy " << copy;
            EXPECT_EQ(source.expected[1], px[1]) << source.name << ", copy " << copy;
        }
    }
}

// Depth and stencil clears each keep the other part, whether the target's
// memory is a pending fill, never touched, or written texel by texel; a
// colour clear after an update covers the update.
TEST_F(RecordingGpuTest, DepthAndStencilClearsKeepTheOtherPart) {
    GpuTexture2DDesc d;
    d.width = 2;
    d.height = 1;
    d.format = GpuFormat::D24_Unorm_S8_Uint;
    d.bindFlags = GPU_BIND_DEPTH_STENCIL;
    GpuRef<IGpuTexture2D> depth;
    ASSERT_EQ(GPU_OK, device->CreateTexture2D(d, nullptr, &depth));
    GpuRef<IGpuDepthStencilView> dsv;
    ASSERT_EQ(GPU_OK, device->CreateDepthStencilView(depth.Get(), nullptr, &dsv));
    // Reads both texels straight from the recorder's memory. If there is none or it is too short,
    // the 0xDEADBEEF filler stays and the comparison fails without reading past the end.
    const auto texels = [&] {
        const std::vector<uint8_t>* memory = RecordingGpu_Memory(depth.Get());
        std::vector<uint32_t> out(2, 0xDEADBEEFu);
        if (memory != nullptr && memory->size() >= 8) std::memcpy(out.data(), memory->data(), 8);
        return out;
    };
    struct Step {
        uint32_t flags;
        float depth;
        uint8_t stencil;
        uint32_t expected;
    };
    // The steps build on one another, so their order matters. The stencil sits in the top byte and
    // the depth in the low 24 bits: depth 0.5 over stencil 7 is 0.5 * 0xFFFFFF, rounded to
    // 0x800000, giving 0x07800000. A value whose flag is not set is ignored, such as the stencil 9
    // in the second step.
    const Step steps[] = {
        {GPU_CLEAR_STENCIL, 0.0f, 3, 0x03000000u},                   // untouched memory: zeros under it
        {GPU_CLEAR_DEPTH, 1.0f, 9, 0x03FFFFFFu},                     // the stencil stays
        {GPU_CLEAR_DEPTH | GPU_CLEAR_STENCIL, 0.0f, 7, 0x07000000u},
        {GPU_CLEAR_DEPTH, 0.5f, 0, 0x07800000u},                     // on written-out memory
        {GPU_CLEAR_STENCIL, 0.0f, 1, 0x01800000u},
    };
    for (const Step& step : steps) {
        context->ClearDepthStencilView(dsv.Get(), step.flags, step.depth, step.stencil);
        EXPECT_EQ(texels(), (std::vector<uint32_t>{step.expected, step.expected})) << std::hex << step.expected;
    }

    GpuRef<IGpuTexture2D> target = Texture(2, 1, GPU_BIND_RENDER_TARGET | GPU_BIND_SHADER_RESOURCE);
    GpuRef<IGpuRenderTargetView> rtv;
    ASSERT_EQ(GPU_OK, device->CreateRenderTargetView(target.Get(), nullptr, &rtv));
    const uint32_t patch = 0x11223344u;
    GpuBox box{1, 0, 0, 2, 1, 1};
    // Writes only the right texel, so the two differ until the clear below has to make them equal
    // again.
    context->UpdateSubresource(target.Get(), 0, &box, &patch, 4, 0);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    context->ClearRenderTargetView(rtv.Get(), black);
    const std::vector<uint8_t>* memory = RecordingGpu_Memory(target.Get());
    ASSERT_NE(nullptr, memory);
    uint32_t px[2];
    std::memcpy(px, memory->data(), 8);
    // Black with full alpha: the alpha is the top byte of the little-endian value. Neither the
    // patch nor the earlier zeros may show through.
    EXPECT_EQ(0xFF000000u, px[0]);
    EXPECT_EQ(0xFF000000u, px[1]);
}

TEST_F(RecordingGpuTest, TheBackBufferCannotBeResizedWhileHeld) {
    GpuSwapChainDesc sd;
    sd.width = 10;
    sd.height = 6;
    GpuRef<IGpuSwapChain> chain;
    ASSERT_EQ(GPU_OK, device->CreateSwapChain(sd, &chain));
    GpuRef<IGpuTexture2D> back;
    ASSERT_EQ(GPU_OK, chain->GetBuffer(0, &back));
    EXPECT_EQ(GPU_ERROR_INVALID_CALL, chain->ResizeBuffers(2, 20, 12, GpuFormat::B8G8R8A8_Unorm, 0));
    // The resize is refused as long as a reference to the back buffer exists, so the caller must
    // let go of it first and fetch the buffer again afterwards. Repeating the same call with the
    // same arguments shows that the reference alone was in the way.
    back = nullptr;
    EXPECT_EQ(GPU_OK, chain->ResizeBuffers(2, 20, 12, GpuFormat::B8G8R8A8_Unorm, 0));
    ASSERT_EQ(GPU_OK, chain->GetBuffer(0, &back));
    EXPECT_EQ(20u, back->Desc().width);
    EXPECT_EQ(12u, chain->Desc().height);
    // Waiting for a vertical blank is unsupported until a test chooses another result for it.
    EXPECT_EQ(GPU_ERROR_UNSUPPORTED, chain->WaitForVerticalBlank());
    rec().SetVerticalBlankResult(GPU_OK);
    EXPECT_EQ(GPU_OK, chain->WaitForVerticalBlank());
}

TEST_F(RecordingGpuTest, ObjectsOutliveTheirDevice) {
    GpuRef<IGpuTexture2D> texture = Texture(2, 2);
    GpuRef<IGpuShaderResourceView> view;
    ASSERT_EQ(GPU_OK, device->CreateShaderResourceView(texture.Get(), nullptr, &view));
    // Context and device go first, while the texture and its view are still held. The view must
    // still reach its texture, and the last references are then dropped with no device reference
    // left in the test.
    context = nullptr;
    device = nullptr;
    EXPECT_EQ(2u, view->Texture()->Desc().height);
    view = nullptr;
    texture = nullptr;
}

// Declared outside the inner block so that the references outlast the scope. The later draw,
// present and flush must still work once the recording system is uninstalled.
TEST(RecordingGpuLifetimeTest, DevicesAndContextsOutliveTheirScope) {
    GpuRef<IGpuDevice> device;
    GpuRef<IGpuContext> context;
    GpuRef<IGpuSwapChain> chain;
    {
        GpuRecordingScope scope;
        ASSERT_EQ(GPU_OK, Gpu_CreateDevice(GpuDriverType::Hardware, 0, nullptr, 0, &device, nullptr, &context));
        GpuSwapChainDesc sd;
        sd.width = sd.height = 4;
        ASSERT_EQ(GPU_OK, device->CreateSwapChain(sd, &chain));
    }
    // The engine may still hold them when a test's recording system is gone.
    context->Draw(3, 0);
    EXPECT_EQ(GPU_OK, chain->Present(0, 0));
    // The device is let go before the others, so the context and the swap chain have to keep alive
    // whatever they still need for the two calls that follow.
    device = nullptr;
    context->Flush();
    EXPECT_EQ(GPU_OK, chain->Present(0, 0));
}

}  // namespace
