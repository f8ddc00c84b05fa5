// A small Vorbis I stream writer for synthetic sound: one channel, 256-sample
// blocks (128 new samples a packet), a floor with its two end posts only and
// residue values from -2 to 1 per spectral line. It makes test streams
// (pseudo-random spectra) and simple tones (a line per note); it does not
// encode a given signal. Pages and bit packing come from libogg.
#pragma once

#include <cstdint>
#include <vector>

namespace datafile {

// `packets` audio packets of pseudo-random spectra: (packets - 1) x 128
// samples, deterministic for a seed and never silent.
std::vector<uint8_t> VorbisNoiseStream(int32_t packets, uint32_t rate, uint32_t seed = 7);

struct VorbisNote {
    int32_t line;     // spectral line 0-127: a tone of line x rate / 256 Hz; -1 silence
    int32_t packets;  // length in packets of 128 samples
    int32_t level;    // floor post 0-127: the loudness (110 peaks near a tenth of full scale)
};
// The notes one after another.
std::vector<uint8_t> VorbisToneStream(const std::vector<VorbisNote>& notes, uint32_t rate);

}  // namespace datafile
