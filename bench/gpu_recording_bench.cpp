// Cost of the recording GPU back end per batch flush: what the vertex batch
// sends for one draw (map, append, unmap, bind, draw), so drawing benchmarks
// that run on it measure the engine rather than the recorder. The row checks
// a flush first: one draw of the quads with their buffer, shaders and texture.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/gpu/recording/recording_gpu.h"

namespace {
const char* kVS = "#version 330 core\nin vec3 in_Position;\nvoid main() { gl_Position = vec4(in_Position, 1.0); }\n";
const char* kPS = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";

void BM_RecordingGpuFlush(benchmark::State& state) {
    GpuRecordingScope scope;
    GpuRef<IGpuDevice> device;
    GpuRef<IGpuContext> context;
    Gpu_CreateDevice(GpuDriverType::Hardware, 0, nullptr, 0, &device, nullptr, &context);
    GpuBufferDesc bd;
    bd.byteWidth = 0x90000;
    bd.usage = GpuUsage::Dynamic;
    bd.bindFlags = GPU_BIND_VERTEX_BUFFER;
    bd.cpuAccessFlags = GPU_CPU_ACCESS_WRITE;
    GpuRef<IGpuBuffer> vb;
    device->CreateBuffer(bd, nullptr, &vb);
    GpuRef<IGpuVertexShader> vs;
    GpuRef<IGpuPixelShader> ps;
    device->CreateVertexShader(kVS, std::strlen(kVS), &vs);
    device->CreatePixelShader(kPS, std::strlen(kPS), &ps);
    GpuTexture2DDesc td;
    td.width = td.height = 64;
    td.format = GpuFormat::R8G8B8A8_Unorm;
    td.bindFlags = GPU_BIND_SHADER_RESOURCE;
    GpuRef<IGpuTexture2D> texture;
    device->CreateTexture2D(td, nullptr, &texture);
    GpuRef<IGpuShaderResourceView> view;
    device->CreateShaderResourceView(texture.Get(), nullptr, &view);
    const uint32_t quads = static_cast<uint32_t>(state.range(0));
    const uint32_t bytes = quads * 6 * 24;
    uint32_t offset = 0;
    const auto flush = [&] {
        GpuMappedSubresource m;
        if (offset + bytes > bd.byteWidth) offset = 0;
        context->Map(vb.Get(), 0, offset == 0 ? GpuMap::WriteDiscard : GpuMap::WriteNoOverwrite, 0, &m);
        std::memset(static_cast<uint8_t*>(m.data) + offset, 0, bytes);
        context->Unmap(vb.Get(), 0);
        IGpuShaderResourceView* views[] = {view.Get()};
        context->PSSetShaderResources(0, 1, views);
        IGpuBuffer* buffers[] = {vb.Get()};
        uint32_t stride = 24;
        context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
        context->IASetPrimitiveTopology(GpuPrimitiveTopology::TriangleList);
        context->VSSetShader(vs.Get());
        context->PSSetShader(ps.Get());
        context->Draw(quads * 6, 0);
        offset += bytes;
    };
    // One flush first: it draws once, the quads' vertices from the buffer,
    // with the shaders and the texture bound.
    const uint64_t draws = scope.Recorder().CallCount(GpuCall::Draw);
    flush();
    const GpuDrawRecord* last = scope.Recorder().LastDraw();
    const bool right = scope.Recorder().CallCount(GpuCall::Draw) == draws + 1 && last != nullptr &&
                       last->vertexCount == quads * 6 && last->vertexBuffer == RecordingGpu_ObjectId(vb.Get()) &&
                       last->vertexShader == RecordingGpu_ObjectId(vs.Get()) &&
                       last->pixelShader == RecordingGpu_ObjectId(ps.Get()) &&
                       last->shaderResources[0] == RecordingGpu_ObjectId(view.Get());
    if (!right) {
        state.SkipWithError("the flush did not draw the quads with their buffer, shaders and texture");
        return;
    }
    for (auto _ : state) flush();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RecordingGpuFlush)->Arg(1)->Arg(64);
}  // namespace
