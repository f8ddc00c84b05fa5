// The demonstration game's sounds, generated in code: a short blip (a WAV
// image) and a few seconds of a looping tune (an Ogg Vorbis stream).
#pragma once

#include <cstdint>
#include <vector>

namespace demo {

// 0.12 s of a decaying 880 Hz tone, 22,050 Hz 16-bit mono.
std::vector<uint8_t> DemoSound_Blip();
// Four seconds of tones at 22,050 Hz, mono, as an Ogg Vorbis stream.
std::vector<uint8_t> DemoSound_Track();

}  // namespace demo
