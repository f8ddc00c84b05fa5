// Placeholder tones for the manifest's sounds.
#include "tools/content/placeholder_sounds.h"

#include <cmath>

#include "tools/content/placeholder_art.h"

namespace content {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A pitch between 220 and 880 Hz from the name.
double PitchOf(const std::string& name, uint32_t salt) {
    const uint32_t h = Art_Hash(name) ^ salt;
    return 220.0 * std::pow(2.0, double(h % 2400) / 1200.0);
}

void PutSample(std::vector<uint8_t>* out, double value) {
    const auto s = int16_t(std::lround(std::fmax(-1.0, std::fmin(1.0, value)) * 32000.0));
    out->push_back(uint8_t(uint16_t(s) & 0xFF));
    out->push_back(uint8_t(uint16_t(s) >> 8));
}

}  // namespace

std::vector<uint8_t> Sound_EffectSamples(const std::string& name) {
    const double pitch = PitchOf(name, 0);
    const uint32_t count = kSoundRate * 3 / 20;  // 0.15 s
    std::vector<uint8_t> out;
    out.reserve(size_t(count) * 2);
    for (uint32_t i = 0; i < count; ++i) {
        const double t = double(i) / kSoundRate;
        PutSample(&out, 0.5 * std::exp(-t * 20.0) * std::sin(kTwoPi * pitch * t));
    }
    return out;
}

std::vector<uint8_t> Sound_MusicSamples(const std::string& name) {
    const double low = PitchOf(name, 0) / 2.0, high = PitchOf(name, 0x9E3779B9u) / 2.0;
    const uint32_t count = kSoundRate * 4;  // 4 s, two tones of 0.5 s each, repeated
    const uint32_t noteLength = kSoundRate / 2;
    std::vector<uint8_t> out;
    out.reserve(size_t(count) * 2);
    for (uint32_t i = 0; i < count; ++i) {
        const double pitch = (i / noteLength) % 2 == 0 ? low : high;
        const double inNote = double(i % noteLength) / kSoundRate;
        // Each note fades in and out so the loop and the note changes do not click.
        const double envelope = std::fmin(1.0, std::fmin(inNote * 50.0, (0.5 - inNote) * 50.0));
        PutSample(&out, 0.3 * envelope * std::sin(kTwoPi * pitch * double(i) / kSoundRate));
    }
    return out;
}

}  // namespace content
