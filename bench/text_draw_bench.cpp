// Text drawing: 10,000 glyphs per frame from a FreeType font (the packaged
// DejaVu Sans at 14 pixels), as 200 lines of 50 characters through the
// draw_text back end; CPU time per frame on the recording device.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/font.h"
#include "engine/assets/freetype_font.h"
#include "engine/draw/draw_state.h"
#include "engine/graphics/device.h"
#include "engine/draw/text_draw.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "platform/gpu/recording/recording_gpu.h"

namespace {

// Sets up a 1280 by 720 recording device and one FreeType font for the life of a scope object,
// then times whole frames of text between a frame start and a present. The strings are built
// before the loop, so a frame's time holds the drawing and not the making of text. The scope is
// declared after the recording object, so it is torn down while the recording still exists. The
// draw counter is read on both sides of the loop to give draws per frame.
constexpr int kLines = 200;
constexpr int kGlyphsPerLine = 50;

class TextScope {
public:
    TextScope() {
        Graphics_ResetState();
        GR_Display().maxWidth = 1280;
        GR_Display().maxHeight = 720;
        ok = GR_Gpu_Init(nullptr, 1280, 720, 0) && GR_Gpu_Device() != nullptr;
        FreeType_Init();
        font = Font_AddFreeType("DejaVuSans.ttf", 14, false, false, 32, 127);
        ok = ok && font >= 0;
        Text_SetFont(font);
    }
    ~TextScope() {
        Draw_ResetState();
        Assets_ResetState();
        Graphics_ResetState();
    }
    bool ok = false;
    int32_t font = -1;
};

void BM_TextGlyphsFreeTypeRecording(benchmark::State& state) {
    GpuRecordingScope recording;
    recording.Recorder().SetCallRingSize(0);
    recording.Recorder().SetDrawRingSize(0);
    TextScope scope;
    if (!scope.ok) {
        state.SkipWithError("no recording device or no DejaVuSans.ttf");
        return;
    }
    // Printable ASCII in a rolling order, so every line differs.
    std::vector<std::string> lines;
    for (int l = 0; l < kLines; ++l) {
        std::string text;
        for (int c = 0; c < kGlyphsPerLine; ++c) text.push_back(static_cast<char>(33 + (l * 7 + c) % 94));
        lines.push_back(std::move(text));
    }
    const uint64_t drawsBefore = VertexBuilder_DrawCount();
    for (auto _ : state) {
        GR_Gpu_StartFrame();
        for (int l = 0; l < kLines; ++l) Text_Draw(4.0f, static_cast<float>(l % 40) * 18.0f, lines[l].c_str(), -1, -1);
        GR_Gpu_Present(false);
    }
    state.SetItemsProcessed(state.iterations() * kLines * kGlyphsPerLine);
    state.counters["draws/frame"] =
        static_cast<double>(VertexBuilder_DrawCount() - drawsBefore) / static_cast<double>(state.iterations());
    // The two flags divide the glyphs by the time and then invert, which leaves time per glyph.
    state.counters["ns/glyph"] = benchmark::Counter(static_cast<double>(state.iterations() * kLines * kGlyphsPerLine),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TextGlyphsFreeTypeRecording)->Unit(benchmark::kMillisecond);

}  // namespace
