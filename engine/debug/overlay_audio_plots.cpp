// The audio window's mixer block plots, drawn with ImGui's draw list.
#include "engine/debug/overlay_audio_plots.h"

#include <imgui.h>

#include <cfloat>
#include <cstdio>
#include <cstring>

#include "engine/audio/al_mix_blocks.h"
#include "engine/debug/debug_state.h"

namespace {

// Plots recorded mixer blocks as one line per channel, reading interleaved samples one point at a
// time. The current channel and the running limits live in the debug state, so a channel must be
// set before its points are read. Reading a point also widens the limits, which therefore carry
// over from block to block and frame to frame.
DebugState::AudioPlot& Plot() { return Debug_State().audioPlot; }

// Line colours of the channels, in turn.
constexpr ImU32 kChannelColours[] = {IM_COL32(79, 195, 247, 255), IM_COL32(255, 167, 38, 255),
                                     IM_COL32(129, 199, 132, 255), IM_COL32(240, 98, 146, 255)};

}  // namespace

AudioPlotPoint DebugOverlay_AudioSamplePoint(int32_t index, const zmal::ALCmixBlock& block) {
    AudioPlotPoint point{static_cast<float>(index), 0.0f};
    // Samples are interleaved by frame: index 10 of channel 1 in a stereo 16-bit block is at byte
    // (10 * 2 + 1) * 2 = 42.
    const int64_t offset =
        (static_cast<int64_t>(index) * block.channels + Plot().channel) * static_cast<int64_t>(block.bytesPerSample);
    // The storage is counted in floats whatever the sample size, so the bounds are worked out in
    // bytes.
    const int64_t bytes = static_cast<int64_t>(block.samples.size() * sizeof(float));
    const auto* data = reinterpret_cast<const uint8_t*>(block.samples.data());
    // A point outside the block returns with y = 0 before it can touch the limits.
    if (index < 0 || offset < 0 || offset + block.bytesPerSample > bytes) return point;
    if (block.bytesPerSample == 2) {
        int16_t sample;
        std::memcpy(&sample, data + offset, sizeof sample);
        point.y = static_cast<float>(sample) * (1.0f / 32768.0f);
    } else if (block.bytesPerSample == 4) {
        std::memcpy(&point.y, data + offset, sizeof point.y);
    }
    if (point.y < Plot().minimum) Plot().minimum = point.y;
    if (point.y > Plot().maximum) Plot().maximum = point.y;
    return point;
}

void DebugOverlay_SetAudioChannel(int32_t channel) { Plot().channel = channel; }

void DebugOverlay_AudioPlotLimits(float* minimum, float* maximum) {
    *minimum = Plot().minimum;
    *maximum = Plot().maximum;
}


void DebugOverlay_DrawMixPlots(const std::vector<zmal::ALCmixBlock>& blocks) {
    for (size_t i = 0; i < blocks.size(); ++i) {
        const zmal::ALCmixBlock& block = blocks[i];
        char label[32];
        std::snprintf(label, sizeof label, "mix%d", static_cast<int>(i));
        // A collapsed block is skipped whole, so its samples do not widen the limits.
        if (!ImGui::CollapsingHeader(label, ImGuiTreeNodeFlags_DefaultOpen)) continue;
        const float width = ImGui::GetContentRegionAvail().x > 1.0f ? ImGui::GetContentRegionAvail().x : 300.0f;
        constexpr float kHeight = 200.0f;
        ImDrawList* draw = ImGui::GetWindowDrawList();
        const ImVec2 origin = ImGui::GetCursorScreenPos();
        draw->AddRect(origin, ImVec2(origin.x + width, origin.y + kHeight), IM_COL32(128, 128, 128, 255));
        // The range the frames before reached; a flat or empty one shows -1..1.
        float low = Plot().minimum, high = Plot().maximum;
        // Holds before the first sample too, when the minimum starts above the maximum, and keeps
        // the division by the range below from being by zero.
        if (!(high > low)) {
            low = -1.0f;
            high = 1.0f;
        }
        const int32_t frames = block.frames;
        // At most one point per pixel column is drawn; every sample still
        // widens the limits.
        const int32_t step = frames > static_cast<int32_t>(width) ? frames / static_cast<int32_t>(width) + 1 : 1;
        for (int32_t channel = 0; channel < block.channels; ++channel) {
            DebugOverlay_SetAudioChannel(channel);
            ImVec2 previous;
            bool have = false;
            for (int32_t k = 0; k < frames; ++k) {
                const AudioPlotPoint p = DebugOverlay_AudioSamplePoint(k, block);
                // The point was read above, before this skip, so that a peak between drawn points
                // still counts. With 1024 frames on a width of 300 the step is 4: points 0, 4 and
                // so on to 1020 are drawn, then 1023 to reach the right edge.
                if (k % step != 0 && k != frames - 1) continue;
                const float x = origin.x + (frames > 1 ? p.x / static_cast<float>(frames - 1) : 0.0f) * width;
                float t = (p.y - low) / (high - low);
                // This frame's samples can pass the limits copied before the loop, so they are
                // held at the plot's edge. On a range of -1 to 1, a sample of 0.5 gives t = 0.75,
                // 50 below the top.
                t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
                const ImVec2 at(x, origin.y + kHeight - t * kHeight);
                if (have) draw->AddLine(previous, at, kChannelColours[channel % 4]);
                previous = at;
                have = true;
            }
        }
        // Draw-list lines take no room in the layout; this reserves the plot's area so the next
        // header lands below it.
        ImGui::Dummy(ImVec2(width, kHeight));
    }
}
