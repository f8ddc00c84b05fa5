// The mixer's recent output blocks, kept for the debug overlay's plots: the
// mixer appends a copy of each block it mixes, the per-tick source update
// empties the list, and readers take copies. The mixer never waits for a
// reader: a block mixed while a reader holds the list is not recorded.
#pragma once

#include <cstdint>
#include <vector>

namespace zmal {

// One mixed block: interleaved float samples, frames x channels of them.
struct ALCmixBlock {
    std::vector<float> samples;
    int32_t frames = 0;
    int32_t channels = 0;
    int32_t bytesPerSample = 4;  // the samples are float32
};

// At most this many blocks are kept between two ticks; later ones are dropped.
constexpr int32_t ALC_MAX_MIX_BLOCKS = 16;

// Mixer thread: appends a copy of the block (skipped while a reader holds
// the list, or when the list is full).
void ALC_RecordMixBlock(const float* samples, int32_t frames, int32_t channels);
// Per-tick source update: empties the list (its storage is kept).
void ALC_ClearMixBlocks();
// The blocks recorded since the last clear, copied.
std::vector<ALCmixBlock> ALC_MixBlocks();

}  // namespace zmal
