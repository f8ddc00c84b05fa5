// Sound assets for the audio tests: WAV tones written into data files with
// the data-file writer and loaded through the engine's chunk loaders.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/audio_fixture.h"
#include "tools/datafile/audio_chunks.h"

// A 16-bit mono tone at 48 kHz as a WAV image.
inline std::vector<uint8_t> ToneWav(int32_t frames = 48000, double hz = 1000) {
    return datafile::MakeWav(1, 16, 48000, PcmBytes(Sine(hz, 48000, frames)));
}

// Writes `sounds` and their AUDO entries (and the group names when given)
// into a data file and loads it; the bytes must outlive the sounds.
inline std::vector<uint8_t> LoadSoundFile(const std::vector<std::optional<datafile::SoundRecord>>& sounds,
                                          const std::vector<std::optional<std::vector<uint8_t>>>& entries,
                                          const std::vector<std::string>& groups = {}) {
    datafile::DataFileWriter writer;
    if (!groups.empty()) datafile::WriteAudioGroups(writer, groups);
    datafile::WriteSounds(writer, sounds);
    datafile::WriteAudio(writer, entries);
    std::vector<uint8_t> file = writer.Finish();
    EXPECT_TRUE(LoadAudioChunks(file));
    Audio_Prepare();
    return file;
}

inline datafile::SoundRecord Sound(const std::string& name, int32_t audioIndex, uint32_t group = 0,
                                   int32_t flags = 101) {
    datafile::SoundRecord s;
    s.name = name;
    s.fileName = name + ".wav";
    s.audioIndex = audioIndex;
    s.group = group;
    s.flags = flags;
    return s;
}
