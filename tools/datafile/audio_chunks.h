// Writers of the audio chunks: SOND (sound records), AUDO (the sounds' data:
// WAV images or Ogg Vorbis streams) and AGRP (audio group names), a whole
// audio group file, and a RIFF WAVE image of PCM samples.
//
// SOND: uint32 count, count record offsets (0: empty slot); a record is the
// name and file name (text offsets) at 0 and 12, int32 flags at 4, float
// volume at 20, uint32 group at 28 and int32 AUDO index at 32, the other
// words 0. AUDO: uint32 count, count entry offsets; an entry is a uint32 byte
// length and the bytes. AGRP: uint32 count, count record offsets; a record
// starts with the group's name (text offset).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

struct SoundRecord {
    std::string name;
    int32_t flags = 101;  // below 100 and above 0, or 100: streamed; 101 WAV; 102 Ogg in memory; 103 decoded on load
    Text fileName;
    float volume = 1.0f;
    uint32_t group = 0;
    int32_t audioIndex = 0;
};

void WriteSounds(DataFileWriter& writer, const std::vector<std::optional<SoundRecord>>& sounds);
// Entries given as std::nullopt are written as offset 0.
void WriteAudio(DataFileWriter& writer, const std::vector<std::optional<std::vector<uint8_t>>>& entries);
void WriteAudioGroups(DataFileWriter& writer, const std::vector<std::string>& names);

// An "audiogroup<n>.dat" file: FORM, its size, then one AUDO chunk whose
// offsets count from the start of this file.
std::vector<uint8_t> BuildAudioGroupFile(const std::vector<std::vector<uint8_t>>& entries);
// A PCM RIFF WAVE image.
std::vector<uint8_t> MakeWav(uint16_t channels, uint16_t bits, uint32_t rate, const std::vector<uint8_t>& samples);

}  // namespace datafile
