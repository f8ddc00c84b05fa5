// Video and vector sprite costs: decoding a 1280 x 720 video (the decoder's
// own work), the main thread's per-frame share of playing it (the player's
// step and the picture copy), and 10,000 vector shapes against 10,000
// textured quads on the recording device.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/recording_draw_scope.h"
#include "bench/bench_size.h"
#include "engine/assets/sprite.h"
#include "engine/assets/vector_sprite.h"
#include "engine/core/timing.h"
#include "engine/file/file_state.h"
#include "engine/graphics/device.h"
#include "engine/draw/sprite_draw.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/view.h"
#include "engine/host/video_player.h"
#include "engine/file/async_request.h"
#include "platform/media/media_decoder.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tools/datafile/vector_blob.h"

namespace {

// Six in the smoke pass.
const int kFrames = int(Bench_Size(60, 6));

// A 1280 x 720 video of 60 frames at 30 per second, written once.
const std::string& Video720() {
    static const std::string path = [] {
        std::vector<uint32_t> colours;
        for (int i = 0; i < kFrames; ++i) colours.push_back(static_cast<uint32_t>(i * 0x040201));
        const std::string p = (std::filesystem::temp_directory_path() / "vantor_bench_720p.mkv").string();
        std::string error;
        return Media_WriteTestVideo(p.c_str(), colours, 1280, 720, 30, 440, &error) ? p : std::string();
    }();
    return path;
}

// Decoding and converting every picture, as fast as the decoder goes.
void BM_VideoDecode720p(benchmark::State& state) {
    if (Video720().empty()) {
        state.SkipWithError("no encoder");
        return;
    }
    for (auto _ : state) {
        std::string error;
        auto decoder = CMediaDecoder::Open(Video720().c_str(), &error);
        MediaFrame frame;
        int taken = 0;
        for (int64_t t = 0; taken < kFrames && !decoder->Finished(); t += 33334) {
            decoder->WaitForFrame(t);
            if (decoder->TakeFrame(t, &frame)) ++taken;
        }
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    state.counters["frames"] = kFrames;
}
BENCHMARK(BM_VideoDecode720p)->Unit(benchmark::kMillisecond);

// The main thread's part of one frame of playback: the player's step (taking
// the due picture and the sound) and video_draw's copy of the picture; the
// wait for the decoder is not counted.
void BM_VideoPlayerFrame720p(benchmark::State& state) {
    if (Video720().empty()) {
        state.SkipWithError("no encoder");
        return;
    }
    CFakeClock clock(1000000);
    ClockScope scope(clock);
    Timing_Init();
    std::vector<uint8_t> buffer(1280 * 720 * 4);
    Video_Open(Video720().c_str());
    Video_SetLoop(1);
    for (auto _ : state) {
        state.PauseTiming();
        clock.Advance(33334);
        Video_WaitForDecoder();
        state.ResumeTiming();
        Video_Update();
        Video_CopyFrame(buffer.data(), 1280, 720);
        benchmark::DoNotOptimize(buffer.data());
    }
    Video_Shutdown();
    File_ResetState();
}
BENCHMARK(BM_VideoPlayerFrame720p)->Unit(benchmark::kMicrosecond);


constexpr int kShapes = 10000;

// One frame of 10,000 placed 32 x 32 squares (solid fills), drawn with one call.
void BM_VectorShapes(benchmark::State& state) {
    RecordingDrawScope drawing;
    GR_View_SetNoCull(true);
    if (!drawing.ok) {
        state.SkipWithError("no recording device");
        return;
    }
    datafile::VectorBlobMesh mesh;
    mesh.fill.vertices = {0, 0, 640, 0, 640, 640, 0, 640};
    mesh.fill.triangles = {0, 1, 2, 0, 2, 3};
    datafile::VectorBlobSubshape sub;
    sub.fills = {datafile::VectorBlobFill{}};
    sub.meshes = {mesh};
    datafile::VectorBlob blob;
    datafile::VectorBlobEntry shape;
    shape.subshapes = {sub};
    blob.entries = {shape};
    datafile::VectorBlobFrame frame;
    for (int i = 0; i < kShapes; ++i) {
        datafile::VectorBlobPlaced placed;
        placed.depth = i + 1;
        placed.matrix[2] = static_cast<float>((i * 37) % 1280) * 20;
        placed.matrix[5] = static_cast<float>((i * 53) % 720) * 20;
        frame.placed.push_back(placed);
    }
    blob.frames = {frame};
    blob.right = blob.bottom = 32;
    const std::vector<uint8_t> bytes = datafile::WriteVectorBlob(blob);
    CSprite sprite;
    std::string error;
    if (!VectorSprite_Load(&sprite, bytes.data(), bytes.size(), 0, 0, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    sprite.type = SPRITE_VECTOR;
    for (auto _ : state) {
        GR_Gpu_StartFrame();
        sprite.Draw(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
        GR_Gpu_Present(false);
    }
    state.counters["shapes"] = kShapes;
}
BENCHMARK(BM_VectorShapes)->Unit(benchmark::kMicrosecond);

// The same number of 32 x 32 textured quads (one-frame sprites).
void BM_TexturedQuads(benchmark::State& state) {
    RecordingDrawScope drawing;
    GR_View_SetNoCull(true);
    if (!drawing.ok) {
        state.SkipWithError("no recording device");
        return;
    }
    uint8_t entryBytes[22];
    const int16_t fields[11] = {64, 128, 32, 32, 0, 0, 32, 32, 32, 32, static_cast<int16_t>(drawing.page)};
    std::memcpy(entryBytes, fields, sizeof(entryBytes));
    CSprite sprite;
    sprite.width = sprite.height = 32;
    sprite.frameCount = 1;
    sprite.frameEntries = new TPageEntry*[1];
    sprite.frameEntries[0] = reinterpret_cast<TPageEntry*>(entryBytes);
    sprite.frameEntryCount = 1;
    sprite.ComputeCullRadius();
    for (auto _ : state) {
        GR_Gpu_StartFrame();
        for (int i = 0; i < kShapes; ++i) {
            sprite.Draw(0, static_cast<float>((i * 37) % 1280), static_cast<float>((i * 53) % 720), 1, 1, 0, 0xFFFFFF,
                        1);
        }
        GR_Gpu_Present(false);
    }
    state.counters["quads"] = kShapes;
}
BENCHMARK(BM_TexturedQuads)->Unit(benchmark::kMicrosecond);

}  // namespace
