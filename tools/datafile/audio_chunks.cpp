// Writers of the SOND, AUDO and AGRP chunks, audio group files and WAV images.
#include "tools/datafile/audio_chunks.h"

#include <cstring>

namespace datafile {

namespace {

// Shifting puts the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}
// Copies exactly four characters and no terminator, so `tag` must hold at least four.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

void WriteSounds(DataFileWriter& writer, const std::vector<std::optional<SoundRecord>>& sounds) {
    ChunkBuilder& chunk = writer.BeginChunk("SOND");
    chunk.U32(static_cast<uint32_t>(sounds.size()));
    std::vector<Label> records;
    // An absent sound still takes a label and a zero slot, so a sound's index stays its place in
    // the table. Its label is never bound.
    for (const auto& sound : sounds) {
        records.push_back(writer.NewLabel());
        if (sound) {
            chunk.OffsetOf(records.back());
        } else {
            chunk.U32(0);
        }
    }
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (!sounds[i]) continue;
        const SoundRecord& sound = *sounds[i];
        chunk.Bind(records[i]);
        chunk.TextRef(sound.name);
        chunk.I32(sound.flags);
        chunk.U32(0);
        chunk.TextRef(sound.fileName);
        chunk.U32(0);
        chunk.F32(sound.volume);
        chunk.U32(0);
        chunk.U32(sound.group);
        chunk.I32(sound.audioIndex);
    }
}

void WriteAudio(DataFileWriter& writer, const std::vector<std::optional<std::vector<uint8_t>>>& entries) {
    ChunkBuilder& chunk = writer.BeginChunk("AUDO");
    chunk.U32(static_cast<uint32_t>(entries.size()));
    std::vector<Label> labels;
    for (const auto& entry : entries) {
        labels.push_back(writer.NewLabel());
        if (entry) {
            chunk.OffsetOf(labels.back());
        } else {
            chunk.U32(0);
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        // Aligning before the bind makes the offset point at the length word and not at the
        // padding before it.
        chunk.Align(4);
        chunk.Bind(labels[i]);
        chunk.U32(static_cast<uint32_t>(entries[i]->size()));
        chunk.Bytes(*entries[i]);
    }
}

void WriteAudioGroups(DataFileWriter& writer, const std::vector<std::string>& names) {
    ChunkBuilder& chunk = writer.BeginChunk("AGRP");
    chunk.U32(static_cast<uint32_t>(names.size()));
    std::vector<Label> records;
    for (size_t i = 0; i < names.size(); ++i) {
        records.push_back(writer.NewLabel());
        chunk.OffsetOf(records.back());
    }
    for (size_t i = 0; i < names.size(); ++i) {
        chunk.Bind(records[i]);
        chunk.StringRef(names[i]);
    }
}

std::vector<uint8_t> BuildAudioGroupFile(const std::vector<std::vector<uint8_t>>& entries) {
    std::vector<uint8_t> chunk;
    PutU32(chunk, static_cast<uint32_t>(entries.size()));
    // Entries follow the offset table; offsets count from the file start,
    // where the chunk data begins at byte 16.
    uint32_t at = 16 + 4 + 4 * static_cast<uint32_t>(entries.size());
    // This pass predicts where the next one will put each entry, so both must round alike. Entries
    // of 5 and 8 bytes start at 28 and 40: the table ends at 16 + 4 + 8, and the first entry takes
    // 4 + 8.
    for (const auto& entry : entries) {
        PutU32(chunk, at);
        at += 4 + static_cast<uint32_t>((entry.size() + 3) & ~size_t(3));
    }
    for (const auto& entry : entries) {
        PutU32(chunk, static_cast<uint32_t>(entry.size()));
        chunk.insert(chunk.end(), entry.begin(), entry.end());
        // Rounding the whole chunk pads just this entry, as it began on a multiple of 4. The
        // length written above leaves the padding out.
        chunk.resize((chunk.size() + 3) & ~size_t(3), 0);
    }
    std::vector<uint8_t> file;
    PutTag(file, "FORM");
    // The 8 extra bytes are the AUDO tag and its length; FORM's own header is not counted.
    PutU32(file, static_cast<uint32_t>(chunk.size() + 8));
    PutTag(file, "AUDO");
    PutU32(file, static_cast<uint32_t>(chunk.size()));
    file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

std::vector<uint8_t> MakeWav(uint16_t channels, uint16_t bits, uint32_t rate, const std::vector<uint8_t>& samples) {
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The 36 is the WAVE tag (4), the format chunk (8 + 16) and the data header (8). Three sample
    // bytes give 36 + 3 + 1 = 40, pad byte included.
    PutU32(out, static_cast<uint32_t>(36 + samples.size() + (samples.size() & 1)));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    // Format 1 is uncompressed PCM.
    PutU16(out, 1);
    PutU16(out, channels);
    PutU32(out, rate);
    // Bytes per second: 44100 Hz, 2 channels and 16 bits give 176400.
    PutU32(out, rate * channels * bits / 8);
    PutU16(out, static_cast<uint16_t>(channels * bits / 8));
    PutU16(out, bits);
    PutTag(out, "data");
    // The data length stays odd for odd input; the pad byte counts only in the RIFF size.
    PutU32(out, static_cast<uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    if (samples.size() & 1) out.push_back(0);
    return out;
}

}  // namespace datafile
