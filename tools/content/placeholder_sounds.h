// Placeholder sounds generated at build time: a short decaying tone for an
// effect and a four-second loop of two alternating tones for music, pitched
// from a hash of the sound's name. The same name always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

constexpr uint32_t kSoundRate = 11025;

// 16-bit mono PCM samples (little-endian bytes) at kSoundRate.
std::vector<uint8_t> Sound_EffectSamples(const std::string& name);
std::vector<uint8_t> Sound_MusicSamples(const std::string& name);

}  // namespace content
