// The demonstration game's generated sounds.
#include "tools/demo/demo_sounds.h"

#include <cmath>

#include "tools/datafile/audio_chunks.h"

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
    // A minor chord climbing and falling, a quarter second a note.
    const double notes[] = {220.0, 261.63, 329.63, 440.0, 523.25, 440.0, 329.63, 261.63,
                            196.0, 246.94, 293.66, 392.0, 493.88, 392.0, 293.66, 246.94};
    const size_t noteFrames = kRate / 4;
    std::vector<double> samples(noteFrames * std::size(notes));
    for (size_t n = 0; n < std::size(notes); ++n) {
        for (size_t i = 0; i < noteFrames; ++i) {
            const double t = double(i) / kRate;
            const double envelope = std::fmin(1.0, t * 200) * std::exp(-t * 6);
            const double tone = std::sin(2 * M_PI * notes[n] * t) + 0.3 * std::sin(4 * M_PI * notes[n] * t);
            samples[n * noteFrames + i] = 0.3 * envelope * tone;
        }
    }
    return datafile::MakeWav(1, 16, kRate, Bytes(samples));
}

}  // namespace demo
