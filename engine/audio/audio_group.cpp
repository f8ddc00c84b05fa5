// Audio groups: loading group files on a thread, unloading once no voice
// plays their sounds, and the group gains.
#include "engine/audio/audio_group.h"

#include <cstdio>
#include <cstring>

#include "engine/audio/al_context.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/file_areas.h"
#include "engine/datafile/chunk_read.h"
#include "engine/core/console.h"
#include "engine/file/async_request.h"
#include "engine/file/file_bytes.h"

using namespace zmal;

namespace {

// Moves each audio group through unloaded, loading, loaded and unloading. Load reads and checks
// the group file, attaches its entries to the sounds and starts a thread that prepares them;
// Unload only stops the voices. Both transitions are finished by Update, which must therefore be
// called regularly: it marks a group loaded once its thread has ended and releases the data once
// no active voice uses it. Create must come first, then AssignSounds, since Load refuses a group
// without sounds. Progress is shared with the load thread under that thread's lock.
const char* StateName(int32_t state) {
    static const char* const kNames[] = {"Unloaded", "Loading...", "Loaded", "Unloading..."};
    return state >= 0 && state <= 3 ? kNames[state] : "?";
}

void SetState(CAudioGroup* group, int32_t state) {
    group->state = state;
    DebugConsole->Output("Audio group %d -> %s\n", group->id, StateName(state));
}

// Runs on the load thread, or directly inside Load when no thread could be started. It never
// changes the group's state; that is left to Update.
int64_t PrepareSounds(Thread* thread) {
    auto* group = static_cast<CAudioGroup*>(thread->userData);
    for (cAudio_Sound* sound : group->sounds) {
        if (sound == nullptr) continue;
        sound->Prepare(uint32_t(group->id));
        // Taken after Prepare, so GetProgress never waits for a sound being prepared. With three
        // sounds the progress reads 33, 66, then 100.
        MutexLock lock(thread->termMutex);
        ++group->prepared;
        group->progress = group->soundCount > 0 ? group->prepared * 100 / group->soundCount : 100;
    }
    return 0;
}

}  // namespace

CAudioGroupTable& AudioGroups() { return Audio_State().groups; }

void CAudioGroupTable::Create(const std::vector<std::string>& names) {
    FreeAll();
    for (size_t i = 0; i < names.size(); ++i) {
        auto group = std::make_unique<CAudioGroup>();
        group->id = int32_t(i);
        group->name = names[i];
        m_groups.push_back(std::move(group));
    }
}

// The lists borrow pointers from the asset table. A sound whose group number is not below the
// group count lands in no list.
void CAudioGroupTable::AssignSounds() {
    if (m_groups.empty()) return;
    for (auto& group : m_groups) {
        group->sounds.clear();
        group->soundCount = 0;
    }
    for (auto& sound : Audio_State().assets) {
        if (sound && sound->group < m_groups.size()) {
            CAudioGroup& group = *m_groups[sound->group];
            group.sounds.push_back(sound.get());
            ++group.soundCount;
        }
    }
}

bool CAudioGroupTable::IsLoaded(int32_t id) const {
    if (id == 0) return true;
    const CAudioGroup* group = Get(id);
    return group != nullptr && group->state == AUDIO_GROUP_LOADED;
}

CAudioGroup* CAudioGroupTable::Get(int32_t id) const {
    return id >= 0 && size_t(id) < m_groups.size() ? m_groups[size_t(id)].get() : nullptr;
}

const char* CAudioGroupTable::GetName(int32_t id) const {
    const CAudioGroup* group = Get(id);
    return group != nullptr ? group->name.c_str() : "<undefined>";
}

// True means that loading has begun, not that it is done. A failure returns before the state
// changes, so the group can be tried again.
bool CAudioGroupTable::Load(int32_t id) {
    CAudioGroup* group = id >= 1 ? Get(id) : nullptr;
    if (group == nullptr || group->soundCount == 0 || group->state != AUDIO_GROUP_UNLOADED) return false;
    char fileName[128];
    std::snprintf(fileName, sizeof fileName, "audiogroup%d.dat", id);
    std::string path;
    std::vector<uint8_t> file;
    if (!OSFile_MapBundle(fileName, &path) || !File_ReadBytes(path, &file)) {
        DebugConsole->Output("Failed to load %s\n", fileName);
        return false;
    }
    // The size test comes first because the tag at byte 8 and the length at byte 12 are read next.
    // The chunk body starts at byte 16, must not be empty and must fit in the file.
    const bool formOk = file.size() >= 16 && std::memcmp(file.data() + 8, "AUDO", 4) == 0 &&
                        Chunk_ReadU32(file.data() + 12) != 0 && Chunk_InFile(16, Chunk_ReadU32(file.data() + 12), file.size());
    std::string error;
    if (!formOk || !Audio_AttachEntries(file.data() + 16, Chunk_ReadU32(file.data() + 12), file.data(), file.size(),
                                        uint32_t(id), &error)) {
        DebugConsole->Output("Format error loading %s\n", fileName);
        if (!error.empty()) DebugConsole->Output("%s\n", error.c_str());
        return false;
    }
    group->file = std::move(file);
    // Moving the vector keeps its block: the attached entries stay valid.
    if (group->state != AUDIO_GROUP_LOADING) SetState(group, AUDIO_GROUP_LOADING);
    // Reset before the thread starts, since from then on the thread writes both.
    group->prepared = 0;
    group->progress = 0;
    if (!group->thread) group->thread = std::make_unique<Thread>();
    group->threadStarted = group->thread->Start(PrepareSounds, group, "Audio group load thread", 1);
    if (!group->threadStarted) {
        // PrepareSounds finds its group through `userData`. The state stays at loading, so Update
        // still completes the load and posts the event.
        group->thread->userData = group;
        PrepareSounds(group->thread.get());
    }
    return true;
}

// Refuses a group that is still loading. IsLoaded turns false at once, while the data stays until
// Update sees no active voice on it.
bool CAudioGroupTable::Unload(int32_t id) {
    CAudioGroup* group = id >= 1 ? Get(id) : nullptr;
    if (group == nullptr || group->state != AUDIO_GROUP_LOADED) return false;
    SetState(group, AUDIO_GROUP_UNLOADING);
    Audio_StopGroup(id);
    return true;
}

// Can already give 100 while IsLoaded is still false, because the state changes only in the next
// Update.
int32_t CAudioGroupTable::GetProgress(int32_t id) {
    if (id == 0) return 100;
    CAudioGroup* group = Get(id);
    if (group == nullptr) return 0;
    if (group->state == AUDIO_GROUP_LOADED) return 100;
    if (group->state == AUDIO_GROUP_LOADING && group->thread) {
        MutexLock lock(group->thread->termMutex);
        return group->progress;
    }
    return 0;
}

// Only waits for the thread; the group counts as loaded after a following Update.
void CAudioGroupTable::WaitForLoad(int32_t id) {
    CAudioGroup* group = Get(id);
    if (group != nullptr && group->thread && group->threadStarted) group->thread->Wait();
}

void CAudioGroupTable::Update() {
    // Group 0 is skipped because it is never loaded or unloaded here; its gain still advances in
    // the last loop.
    for (size_t i = 1; i < m_groups.size(); ++i) {
        CAudioGroup* group = m_groups[i].get();
        if (group->state == AUDIO_GROUP_UNLOADING) {
            bool playing = false;
            for (auto& voice : Audio_State().voices) {
                const cAudio_Sound* sound = Audio_GetSound(int32_t(voice->soundId));
                playing |= voice->active && sound != nullptr && sound->group == uint32_t(group->id);
            }
            if (playing) continue;
            for (cAudio_Sound* sound : group->sounds) {
                if (sound->mixerBuffer > 0 && alIsBuffer(uint32_t(sound->mixerBuffer))) {
                    const uint32_t buffer = uint32_t(sound->mixerBuffer);
                    alDeleteBuffers(1, &buffer);
                }
                sound->mixerBuffer = -1;
                // Cleared before the file bytes are released below, as attached entries refer to
                // that block.
                sound->data = nullptr;
                sound->oggData = nullptr;
                sound->dataLength = sound->oggLength = 0;
            }
            group->file.clear();
            group->file.shrink_to_fit();
            SetState(group, AUDIO_GROUP_UNLOADED);
        } else if (group->state == AUDIO_GROUP_LOADING && group->thread && group->thread->running.load() == 0) {
            // Set before the event is posted, so the group already counts as loaded when the event
            // is handled.
            SetState(group, AUDIO_GROUP_LOADED);
            if (group->threadStarted) group->thread->Wait();
            AsyncEventMap map;
            AsyncEventMap_AddText(&map, "type", "audiogroup_load");
            AsyncEventMap_AddReal(&map, "group_id", group->id);
            Async_PostEvent(std::move(map), 72);
        }
    }
    for (auto& group : m_groups) group->gain.Update();
}

void CAudioGroupTable::FreeAll() {
    for (auto& group : m_groups) {
        // The thread works on the group object, so it must end before the groups are destroyed.
        if (group->thread && group->threadStarted) group->thread->Wait();
    }
    m_groups.clear();
}
