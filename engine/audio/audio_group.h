// Audio groups: sets of sound assets whose data is loaded and unloaded
// together. Group 0 lives in the data file and is always loaded; group n is
// read from "audiogroup<n>.dat" on demand, its sounds prepared on a thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/gain_ramp.h"
#include "engine/memory/thread.h"

struct cAudio_Sound;

enum AudioGroupState : int32_t {
    AUDIO_GROUP_UNLOADED = 0,
    AUDIO_GROUP_LOADING = 1,
    AUDIO_GROUP_LOADED = 2,
    AUDIO_GROUP_UNLOADING = 3,
};

class CAudioGroup {
public:
    int32_t state = AUDIO_GROUP_UNLOADED;
    int32_t id = 0;
    int32_t soundCount = 0;
    int32_t prepared = 0;
    int32_t progress = 0;  // percent, under the thread's lock
    bool threadStarted = false;
    std::vector<uint8_t> file;
    std::string name;
    std::unique_ptr<Thread> thread;
    std::vector<cAudio_Sound*> sounds;
    CGainRamp gain{1.0f};
};

class CAudioGroupTable {
public:
    int32_t Count() const { return int32_t(m_groups.size()); }
    // Makes `count` groups named by `names`.
    void Create(const std::vector<std::string>& names);
    // Builds each group's sound list from the asset table.
    void AssignSounds();
    bool IsLoaded(int32_t id) const;
    bool Load(int32_t id);
    bool Unload(int32_t id);
    int32_t GetProgress(int32_t id);
    const char* GetName(int32_t id) const;
    CAudioGroup* Get(int32_t id) const;
    // Per tick: finishes unloads and loads, posts load events, advances gains.
    void Update();
    void FreeAll();
    // Waits for a running load thread (shut-down and tests).
    void WaitForLoad(int32_t id);

private:
    std::vector<std::unique_ptr<CAudioGroup>> m_groups;
};

CAudioGroupTable& AudioGroups();

// Attaches the entries of an AUDO chunk to the sounds of `group`. The chunk
// lies inside `file`; every entry is checked against it. False (with the
// message in `error`) for an entry outside the file or a missing index.
bool Audio_AttachEntries(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize,
                         uint32_t group, std::string* error);
// Forgets the chunks read so far (tests, a new load).
void Audio_ResetLoadedChunks();
