// The mixer: turns the playing sources of the current context into one block
// of output samples for a device, and advances the sources after the block.
#pragma once

#include <cstdint>

namespace zmal {

struct ALCdevice_struct;
struct ALCsource;
struct ALCcontext;
struct ALCgains;

// Fills `frames` frames of `output` in the device's format (16-bit or float
// interleaved) with the mix of the playing sources whose mask matches the
// device's. Nothing is written without a current context. A null `output`
// (a device that plays nowhere) mixes and records the block all the same and
// only skips the conversion.
void MixSourcesBlock(ALCdevice_struct* device, void* output, int32_t frames);
// Moves every playing source on by `frames` output frames, handles loops and
// queues, stops the sources that ran out and reports them.
void AdvanceSourcePositions(ALCdevice_struct* device, int32_t frames);

// Gains of one source for one block (per output channel) and its doppler
// pitch factor, with `gain` the source's target gain.
void ComputeSourceGains(const ALCsource* source, const ALCcontext* context, const ALCdevice_struct* device,
                        float gain, ALCgains* out);
// The pan-table row (0-511) of a horizontal direction, clockwise from ahead.
int32_t PanAngleIndex(float forward, float right);
// The gain with which source channel j feeds output channel k.
float ChannelMixGain(const ALCdevice_struct* device, int32_t sourceChannels, int32_t deviceChannels, int32_t j,
                     int32_t k);

// Time (microseconds) of the end of the last mixed block; 0 before any.
int64_t ALC_LastMixTime();
void ALC_SetLastMixTime(int64_t us);

}  // namespace zmal
