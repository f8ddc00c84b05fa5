// The demonstration game's sounds, generated in code as WAV images: a short
// blip and a few seconds of a looping arpeggio.
#pragma once

#include <cstdint>
#include <vector>

namespace demo {

// 0.12 s of a decaying 880 Hz tone, 22,050 Hz 16-bit mono.
std::vector<uint8_t> DemoSound_Blip();
// Four seconds of a soft arpeggio that loops without a click, 22,050 Hz
// 16-bit mono.
std::vector<uint8_t> DemoSound_Track();

}  // namespace demo
