// Sprite and shape drawing per frame on the recording device (CPU cost of
// the drawing path: frame selection, the view test, the quad and the batch):
// 1,000, 5,000 and 10,000 moving 32 x 32 sprites, and filled circles.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "engine/assets/sprite.h"
#include "engine/graphics/device.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "bench/recording_draw_scope.h"

namespace {

// The 1024 x 1024 page texture the entries draw from.
int32_t g_pageTexture = 0;

// A one-frame 32 x 32 sprite on a page entry the benchmark owns.
struct BenchSprite {
    uint8_t entryBytes[22];
    CSprite sprite;
    BenchSprite() {
        const int16_t fields[11] = {64, 128, 32, 32, 0, 0, 32, 32, 32, 32, static_cast<int16_t>(g_pageTexture)};
        std::memcpy(entryBytes, fields, sizeof(entryBytes));
        sprite.width = sprite.height = 32;
        sprite.xOrigin = sprite.yOrigin = 16;
        sprite.frameCount = 1;
        sprite.frameEntries = new TPageEntry*[1];
        sprite.frameEntries[0] = reinterpret_cast<TPageEntry*>(entryBytes);
        sprite.frameEntryCount = 1;
        sprite.ComputeCullRadius();
    }
};

void BM_MovingSprites(benchmark::State& state) {
    RecordingDrawScope drawing;
    g_pageTexture = drawing.page;
    if (!drawing.ok) {
        state.SkipWithError("no recording device");
        return;
    }
    BenchSprite bench;
    const int count = static_cast<int>(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        GR_Gpu_StartFrame();
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>((i * 37 + frame * 3) % 1280);
            const float y = static_cast<float>((i * 53 + frame * 2) % 720);
            bench.sprite.Draw(0, x, y, 1, 1, static_cast<float>(i % 360), 0xFFFFFF, 1);
        }
        GR_Gpu_Present(false);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MovingSprites)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FilledCircles(benchmark::State& state) {
    RecordingDrawScope drawing;
    g_pageTexture = drawing.page;
    if (!drawing.ok) {
        state.SkipWithError("no recording device");
        return;
    }
    GR_Draw_ResetCirclePrecision();
    for (auto _ : state) {
        GR_Gpu_StartFrame();
        for (int i = 0; i < 1000; ++i) GR_Draw_Circle(static_cast<float>(i % 1280), static_cast<float>(i % 720), 12, false);
        GR_Gpu_Present(false);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FilledCircles)->Unit(benchmark::kMicrosecond);

}  // namespace
