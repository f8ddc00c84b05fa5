// The loaders of the SOND, AUDO and AGRP chunks. The sounds' AUDO entries are
// attached once SOND and AUDO have both been read, whatever their order; the
// group count comes from the pre-scan of AGRP, the groups themselves from its
// main pass while audio is on.
#include <cstdio>
#include <string>

#include "engine/audio/audio_group.h"
#include "engine/audio/audio_state.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/chunk_read.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"

namespace {

using LoadedChunks = AudioState::LoadedChunks;

// Shared record of what the loaders have read so far: the group count, whether SOND is done, and
// where the AUDO chunk and its file lie. Each main-pass loader fills in its part and then calls
// ResolveDefaultGroup, so whichever completes the pair does the attaching.
LoadedChunks& Loaded() { return Audio_State().loadedChunks; }

// Prints the text and passes it on to DataFile_LoadFailure, whose result becomes the loader's own
// return value.
bool Failure(const std::string& text) {
    DebugConsole->Output("%s\n", text.c_str());
    return DataFile_LoadFailure(text.c_str());
}

// The storage flags of a SOND flags value.
void SetStorage(cAudio_Sound* sound, int32_t flags) {
    // Cleared first, so a value that no branch names, such as 101 or 104, leaves all three false.
    sound->streamed = sound->compressed = sound->decompressOnLoad = false;
    if (flags < 100) {
        // Below 100 the sign decides both flags together: 1 gives streamed and compressed, 0 or -1
        // gives neither.
        sound->streamed = sound->compressed = flags > 0;
    } else if (flags == 100) {
        sound->streamed = sound->compressed = true;
    } else if (flags == 102) {
        sound->compressed = true;
    } else if (flags == 103) {
        sound->decompressOnLoad = true;
    }
}

// Succeeds without doing anything until both chunks are in. Running it again, as after AGRP, only
// writes the same pointers and lengths once more.
bool ResolveDefaultGroup() {
    LoadedChunks& l = Loaded();
    if (!l.soundsRead || l.audo == nullptr) return true;
    std::string error;
    // The main file's AUDO chunk serves group 0 only; sounds of other groups are passed over here.
    if (!Audio_AttachEntries(l.audo, l.audoLength, l.file, l.fileSize, 0, &error)) return Failure(error);
    return true;
}

bool Audio_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    StartupConsole->Output("Audio_Load()\n");
    if (length < 4) return Failure("SOND chunk too short");
    const uint32_t count = Chunk_ReadU32(chunk);
    // Widened to 64 bits because a count of 0x40000000 times 4 would wrap to 0 in 32 bits and
    // pass. The subtraction cannot wrap, since the length is at least 4 by now.
    if (uint64_t(count) * 4 > length - 4) return Failure("SOND chunk: sound count past the chunk");
    AudioState& a = Audio_State();
    // Clearing before the resize leaves every slot null; a resize alone would keep earlier sounds
    // at their old indices.
    a.assets.clear();
    a.assets.resize(count);
    a.names.assign(count, std::nullopt);
    const int32_t groups = Loaded().groupCount;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = Chunk_ReadU32(chunk + 4 + 4 * i);
        // A zero offset is a gap: the slot keeps a null sound and no name, so the later sounds
        // keep their indices.
        if (at == 0) continue;
        // The last field read starts at byte 32 and takes four bytes, hence 36.
        if (!Chunk_InFile(at, 36, fileSize)) return Failure("sound " + std::to_string(i) + ": record outside the file");
        const uint8_t* record = file + at;
        const char* name = Chunk_TextAt(file, fileSize, Chunk_ReadU32(record));
        const char* fileName = Chunk_TextAt(file, fileSize, Chunk_ReadU32(record + 12));
        if (name == nullptr) return Failure("sound " + std::to_string(i) + ": name outside the file");
        auto sound = std::make_unique<cAudio_Sound>();
        // The file name may be unreadable and then becomes empty, while an unreadable sound name
        // fails the load.
        sound->name = fileName != nullptr ? fileName : "";
        sound->gain.Init(Chunk_ReadF32(record + 20));
        sound->pitch = 1.0f;
        sound->group = Chunk_ReadU32(record + 28);
        sound->audioIndex = Chunk_ReadI32(record + 32);
        sound->mixerBuffer = 0;
        sound->length = -1.0f;
        SetStorage(sound.get(), Chunk_ReadI32(record + 4));
        // Checked only when AGRP announced groups. With 3 groups, group 2 passes and group 3
        // fails.
        if (groups > 0 && sound->group >= uint32_t(groups)) {
            return Failure(std::string("sound ") + name + ": audio group " + std::to_string(sound->group) +
                           " is not in the AGRP chunk");
        }
        // Ruling out negatives here lets Audio_AttachEntries compare the index as an unsigned
        // number.
        if (sound->audioIndex < 0) {
            return Failure(std::string("sound ") + name + ": negative audio index");
        }
        a.assets[i] = std::move(sound);
        a.names[i] = name;
    }
    // Reached only after every record has passed, so a SOND chunk that fails never sets it.
    Loaded().soundsRead = true;
    return ResolveDefaultGroup();
}

bool Audio_WAVs(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    StartupConsole->Output("Audio_WAVs()\n");
    LoadedChunks& l = Loaded();
    // Only the addresses are kept, and the sounds later point into the same bytes, so the file
    // must stay in memory while either is in use.
    l.audo = chunk;
    l.audoLength = length;
    l.file = file;
    l.fileSize = fileSize;
    return ResolveDefaultGroup();
}

bool AudioGroup_PreScan(const uint8_t* chunk, uint32_t length, const uint8_t*, size_t) {
    if (length < 4) return Failure("AGRP chunk too short");
    const uint32_t count = Chunk_ReadU32(chunk);
    if (uint64_t(count) * 4 > length - 4) return Failure("AGRP chunk: group count past the chunk");
    Loaded().groupCount = int32_t(count);
    return true;
}

// The main pass reads the audio groups only while audio is on: the options'
// audio flag set and no -noaudio.
bool AudioGroup_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    // With audio off the chunk is skipped as a success; the group count from the pre-scan still
    // stands for the check in Audio_Load.
    if (!Options_Flag(OPTION_AUDIO_ENABLED) || Process_Settings().audioDisabled) return true;
    StartupConsole->Output("AudioGroup_Load()\n");
    // Repeating the pre-scan checks the count against the chunk before the loop below reads the
    // offset table.
    if (!AudioGroup_PreScan(chunk, length, file, fileSize)) return false;
    const uint32_t count = Chunk_ReadU32(chunk);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = Chunk_ReadU32(chunk + 4 + 4 * i);
        const char* name = Chunk_InFile(at, 4, fileSize) ? Chunk_TextAt(file, fileSize, Chunk_ReadU32(file + at))
                                                          : nullptr;
        if (name == nullptr) return Failure("audio group " + std::to_string(i) + ": name outside the file");
        names.emplace_back(name);
    }
    // Create runs after every name has been read, so one bad entry fails the load before any group
    // is made.
    AudioGroups().Create(names);
    return ResolveDefaultGroup();
}

}  // namespace

// Points each sound of the given group at its bytes inside the given file, without copying. On
// failure the sounds handled before the bad one keep their new data.
bool Audio_AttachEntries(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize,
                         uint32_t group, std::string* error) {
    if (length < 4) {
        *error = "AUDO chunk too short";
        return false;
    }
    const uint32_t count = Chunk_ReadU32(chunk);
    if (uint64_t(count) * 4 > length - 4) {
        *error = "AUDO chunk: entry count past the chunk";
        return false;
    }
    AudioState& a = Audio_State();
    // With no groups at all, every sound is moved to group 0 below; a sound marked group 3 is then
    // still served by the group 0 call.
    const bool noGroups = AudioGroups().Count() == 0 && Loaded().groupCount == 0;
    for (size_t i = 0; i < a.assets.size(); ++i) {
        cAudio_Sound* sound = a.assets[i].get();
        if (sound == nullptr) continue;
        if (noGroups) sound->group = 0;
        if (sound->group != group) continue;
        const char* name = a.names[i] ? a.names[i]->c_str() : "?";
        if (uint32_t(sound->audioIndex) >= count) {
            *error = std::string("sound ") + name + ": audio index " + std::to_string(sound->audioIndex) +
                     " is not in the AUDO chunk";
            return false;
        }
        const uint32_t at = Chunk_ReadU32(chunk + 4 + 4 * uint32_t(sound->audioIndex));
        // A zero offset is an entry without audio: the sound is left with no data, and that is not
        // an error.
        if (at == 0) {
            sound->data = nullptr;
            sound->dataLength = 0;
            continue;
        }
        // The length prefix is checked before it is read, then the audio behind it. At offset 1000
        // with length 500, the data is bytes 1004 to 1503.
        if (!Chunk_InFile(at, 4, fileSize) || !Chunk_InFile(uint64_t(at) + 4, Chunk_ReadU32(file + at), fileSize)) {
            *error = std::string("sound ") + name + ": audio entry outside the file";
            return false;
        }
        sound->data = file + at + 4;
        sound->dataLength = Chunk_ReadU32(file + at);
    }
    return true;
}

// Unlike ForgetEarlierFile, this also drops the group count, and it leaves the sounds alone.
void Audio_ResetLoadedChunks() { Loaded() = LoadedChunks(); }

namespace {

// A new main pass: the sounds and AUDO chunk of an earlier file are gone
// (the group count of this file's pre-scan stays).
void ForgetEarlierFile() {
    LoadedChunks& l = Loaded();
    l.soundsRead = false;
    l.audo = nullptr;
    l.audoLength = 0;
    l.file = nullptr;
    l.fileSize = 0;
    // The sounds point into the earlier file's bytes, so they go together with the record of that
    // file.
    Audio_State().assets.clear();
    Audio_State().names.clear();
}

}  // namespace

void Audio_RegisterChunkLoaders() {
    ChunkLoaders_Register(ChunkTag("SOND"), nullptr, Audio_Load);
    ChunkLoaders_Register(ChunkTag("AUDO"), nullptr, Audio_WAVs);
    ChunkLoaders_Register(ChunkTag("AGRP"), AudioGroup_PreScan, AudioGroup_Load);
    // Keeps a second registration from adding the same hook again.
    static bool hooked = false;
    if (!hooked) DataFile_HookLists().resetAssets.Add(ForgetEarlierFile);
    hooked = true;
}
