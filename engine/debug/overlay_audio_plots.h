// The audio window's plots of the mixer's recorded blocks: one line per
// channel over the block's frames, on a vertical range that widens to take
// in every sample seen so far.
#pragma once

#include <cstdint>
#include <vector>

namespace zmal {
struct ALCmixBlock;
}

struct AudioPlotPoint {
    float x;
    float y;
};

// Point `index` of the current channel of `block`: x = index, y = the
// sample (16-bit samples / 32768, float32 as they are, 0 for other sizes or
// outside the block). The sample widens the running limits.
AudioPlotPoint DebugOverlay_AudioSamplePoint(int32_t index, const zmal::ALCmixBlock& block);
// The channel the next points are read from.
void DebugOverlay_SetAudioChannel(int32_t channel);
// The running limits (the largest float and the smallest positive normal
// float until samples widen them).
void DebugOverlay_AudioPlotLimits(float* minimum, float* maximum);
// Inside the audio window: a collapsing header "mix<i>" (open at first) per
// block and under it a plot, full width and 200 high, of its channels
// between the limits that earlier frames reached.
void DebugOverlay_DrawMixPlots(const std::vector<zmal::ALCmixBlock>& blocks);
