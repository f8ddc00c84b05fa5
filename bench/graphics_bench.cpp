// The vertex batch under load: 100,000 sprite-sized quads per frame from one
// texture page (CPU cost per quad on the recording device; frame time on the
// OpenGL device, llvmpipe when headless), and drawing that changes the blend
// mode between every two quads.
#include <benchmark/benchmark.h>

#include "bench/bench_size.h"

#include <cstdint>
#include <cstring>

#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/quad_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/vertex_builder.h"
#include "platform/gpu/recording/recording_gpu.h"

namespace {

// The frame loop and the per-quad figures share this count, so a reduced run still reports
// comparable costs per quad.
const int kQuadsPerFrame = int(Bench_Size(100000, 2000));

// The 1024 x 1024 page texture the entries draw from.
int32_t g_pageTexture = 0;

// Eleven 16-bit fields fill the 22 bytes exactly. The last is the texture index, read from
// g_pageTexture at construction, so a Page has to be built after GraphicsScope has created the
// texture, and the index must fit in 16 bits.
struct Page {
    uint8_t bytes[22];
    Page() {
        const int16_t fields[11] = {64, 128, 32, 32, 0, 0, 32, 32, 32, 32, static_cast<int16_t>(g_pageTexture)};
        std::memcpy(bytes, fields, sizeof(bytes));
    }
    TPageEntry* Entry() { return reinterpret_cast<TPageEntry*>(bytes); }
};

// In the recording benchmarks it is declared after GpuRecordingScope. Destruction runs in reverse,
// so the graphics state is reset while the recorder still exists.
class GraphicsScope {
public:
    GraphicsScope() {
        Graphics_ResetState();
        GR_Display().maxWidth = 1280;
        GR_Display().maxHeight = 720;
        ok = GR_Gpu_Init(nullptr, 1280, 720, 0) && GR_Gpu_Device() != nullptr;
        g_pageTexture = GR_Texture_CreateEmpty(1024, 1024, false, 6);
    }
    ~GraphicsScope() { Graphics_ResetState(); }
    bool ok = false;
};

// Positions walk along rows of 1248 pixels: quad 1250 lands at x = 2, y = 1. The limits 1248 and
// 688 keep the origins 32 pixels short of the right and bottom edges of the 1280 x 720 target.
void DrawFrame(Page& page, bool alternateBlend) {
    GR_Gpu_StartFrame();
    for (int i = 0; i < kQuadsPerFrame; ++i) {
        // The low bit gives modes 0, 1, 0, 1, so the mode differs from one quad to the next, and
        // the even quad count carries the alternation across frames.
        if (alternateBlend) GR_SetBlendMode(i & 1);
        GR_TPE_Draw(page.Entry(), 0, 0, static_cast<float>(i % 1248), static_cast<float>((i / 1248) % 688), 1, 1, 0,
                    0xFFFFFF, 1);
    }
    GR_Gpu_Present(false);
}

void BM_QuadsRecording(benchmark::State& state) {
    GpuRecordingScope recording;
    // Both ring sizes are set before the graphics start, so they apply to the device set-up as
    // well as to the frames.
    recording.Recorder().SetCallRingSize(0);
    recording.Recorder().SetDrawRingSize(0);
    GraphicsScope graphics;
    if (!graphics.ok) {
        state.SkipWithError("no recording device");
        return;
    }
    Page page;
    // Read after set-up, so the difference below covers the loop's draws alone.
    const uint64_t drawsBefore = VertexBuilder_DrawCount();
    for (auto _ : state) DrawFrame(page, false);
    state.SetItemsProcessed(state.iterations() * kQuadsPerFrame);
    state.counters["draws/frame"] =
        static_cast<double>(VertexBuilder_DrawCount() - drawsBefore) / static_cast<double>(state.iterations());
    // A rate inverted is seconds per quad: 20,000 quads in 1 ms give 20 million per second, hence
    // 50 ns.
    state.counters["ns/quad"] = benchmark::Counter(static_cast<double>(state.iterations() * kQuadsPerFrame),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuadsRecording)->Unit(benchmark::kMillisecond);

void BM_QuadsAlternatingBlendRecording(benchmark::State& state) {
    GpuRecordingScope recording;
    recording.Recorder().SetCallRingSize(0);
    recording.Recorder().SetDrawRingSize(0);
    GraphicsScope graphics;
    if (!graphics.ok) {
        state.SkipWithError("no recording device");
        return;
    }
    Page page;
    for (auto _ : state) DrawFrame(page, true);
    state.SetItemsProcessed(state.iterations() * kQuadsPerFrame);
    state.counters["ns/quad"] = benchmark::Counter(static_cast<double>(state.iterations() * kQuadsPerFrame),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuadsAlternatingBlendRecording)->Unit(benchmark::kMillisecond);

// Frame time on the OpenGL device: the frame is finished by reading one
// pixel back, so the time includes the GPU (llvmpipe) work.
void FinishFrame() {
    IGpuDevice* device = GR_Gpu_Device();
    IGpuContext* context = GR_Gpu_Context();
    IGpuRenderTargetView* view = GR_Gpu_BackBufferView();
    // Without a device, context or view it returns at once, and the frame time then holds no wait
    // for the GPU.
    if (device == nullptr || context == nullptr || view == nullptr) return;
    GpuTexture2DDesc desc;
    desc.width = desc.height = 1;
    desc.format = view->Texture()->Desc().format;
    desc.usage = GpuUsage::Staging;
    desc.cpuAccessFlags = GPU_CPU_ACCESS_READ;
    GpuRef<IGpuTexture2D> staging;
    if (Gpu_Failed(device->CreateTexture2D(desc, nullptr, &staging))) return;
    GpuBox box;
    box.right = box.bottom = 1;
    context->CopySubresourceRegion(staging.Get(), 0, 0, 0, 0, view->Texture(), 0, &box);
    GpuMappedSubresource mapped;
    // Mapping for reading has to wait until the copy, and the drawing before it, is done. The
    // pixel itself is not used, and Unmap runs only after a Map that succeeded.
    if (Gpu_Succeeded(context->Map(staging.Get(), 0, GpuMap::Read, 0, &mapped))) context->Unmap(staging.Get(), 0);
}

void RunGlFrames(benchmark::State& state, bool alternateBlend) {
    // This comes before GraphicsScope because that constructor creates the device.
    GpuSystem_Set(nullptr);
    GraphicsScope graphics;
    if (!graphics.ok) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    state.SetLabel(GR_Gpu_Device()->Name());
    Page page;
    for (auto _ : state) {
        DrawFrame(page, alternateBlend);
        FinishFrame();
    }
    state.SetItemsProcessed(state.iterations() * kQuadsPerFrame);
}

void BM_QuadsOpenGL(benchmark::State& state) { RunGlFrames(state, false); }
// Wall-clock time is used because rendering work outside the calling thread does not appear in its
// CPU time.
BENCHMARK(BM_QuadsOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QuadsAlternatingBlendOpenGL(benchmark::State& state) { RunGlFrames(state, true); }
BENCHMARK(BM_QuadsAlternatingBlendOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Bench_Size(3, 1));

}  // namespace
