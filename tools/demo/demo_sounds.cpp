// The demonstration game's generated sounds.
#include "tools/demo/demo_sounds.h"

#include <cmath>

#include "tools/datafile/audio_chunks.h"
#include "tools/datafile/vorbis_stream.h"

namespace demo {
namespace {

constexpr uint32_t kRate = 22050;

std::vector<uint8_t> Bytes(const std::vector<double>& samples) {
    std::vector<uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (double s : samples) {
        const int16_t v = int16_t(std::lround(std::fmax(-1.0, std::fmin(1.0, s)) * 32767.0));
        bytes.push_back(uint8_t(v & 0xFF));
        bytes.push_back(uint8_t((v >> 8) & 0xFF));
    }
    return bytes;
}

}  // namespace

std::vector<uint8_t> DemoSound_Blip() {
    const size_t frames = kRate * 12 / 100;
    std::vector<double> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        samples[i] = 0.6 * std::sin(2 * M_PI * 880 * t) * std::exp(-t * 30);
    }
    return datafile::MakeWav(1, 16, kRate, Bytes(samples));
}

std::vector<uint8_t> DemoSound_Track() {
    // A climbing and falling figure, a quarter second (43 packets) a note;
    // at 22,050 Hz a spectral line is 86 Hz.
    const int32_t lines[] = {5, 6, 7, 9, 7, 6, 5, 4, 3, 4, 5, 7, 9, 7, 5, 4};
    std::vector<datafile::VorbisNote> notes;
    for (int32_t line : lines) notes.push_back({line, 43, 112});
    return datafile::VorbisToneStream(notes, kRate);
}

}  // namespace demo
