// The audio state, the sound lookup and names, sound preparation, and the
// engine's start-up and shut-down of audio.
#include <cmath>
#include <cstring>

#include "engine/audio/al_context.h"
#include "engine/audio/al_device.h"
#include "engine/audio/al_mix_blocks.h"
#include "engine/audio/al_mixer.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/audio_ogg.h"
#include "engine/audio/audio_recording.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/end_of_playback.h"
#include "engine/core/process.h"
#include "engine/datafile/general_settings.h"
#include "engine/core/console.h"
#include "engine/file/async_request.h"

using namespace zmal;

// Brings audio up and down and answers lookups on one shared AudioState. Start-up sets the two
// flags that Audio_Active combines, opens the device, then builds sources, streaming channels and
// voices on the current context; Audio_InitOffline joins the same path with a device handed to it.
// Audio_Prepare then turns loaded sound data into mixer buffers or leaves it to be decoded while
// playing. Shutdown stops streaming before the sources go, and Audio_ResetState follows it by
// putting the state back to its defaults.
bool Audio_Active() {
    const AudioState& a = Audio_State();
    return a.enabled && !a.noAudio;
}

cAudio_Sound::~cAudio_Sound() {
    // Zero or a negative value means the sound has no buffer of its own, and an id the mixer does
    // not know is skipped.
    if (mixerBuffer > 0 && alIsBuffer(uint32_t(mixerBuffer))) {
        const uint32_t id = uint32_t(mixerBuffer);
        alDeleteBuffers(1, &id);
    }
}

// The hundred-thousands of an id pick the table and the rest is the slot: 5 is asset 5, 200003 is
// slot 3 of the play queues. Negative ids, slots past the end and empty slots give null.
cAudio_Sound* Audio_GetSound(int32_t id) {
    if (id < 0) return nullptr;
    AudioState& a = Audio_State();
    std::vector<std::unique_ptr<cAudio_Sound>>* table = &a.assets;
    switch (id / 100000) {
    case 1: table = &a.bufferSounds; break;
    case 2: table = &a.playQueues; break;
    case 3: table = &a.streams; break;
    default: break;
    }
    const size_t slot = size_t(id % 100000);
    if (slot >= table->size()) return nullptr;
    cAudio_Sound* sound = (*table)[slot].get();
    // A destroyed stream stays in its slot until Ogg_Update finds no channel using it, so lookups
    // have to treat it as gone before the record is freed.
    if (sound != nullptr && table == &a.streams && sound->destroyed) return nullptr;
    return sound;
}

// Reading the OpenAL error also clears it, so the returned code is the caller's last chance to see
// it.
uint32_t Audio_CheckError(const char* label) {
    const uint32_t error = alGetError();
    if (error != AL_NO_ERROR) {
        if (label != nullptr) {
            DebugConsole->Output("OpenAL error: %d (%s)\n", int(error), label);
        } else {
            DebugConsole->Output("OpenAL error: %d\n", int(error));
        }
    }
    return error;
}

// Takes one of four routes: streamed sounds are left on disk, decompressOnLoad decodes the whole
// Ogg into a buffer, compressed keeps the Ogg bytes for decoding during play, and the rest is
// loaded as WAV. Once audio groups exist, a sound outside forGroup is left untouched.
void cAudio_Sound::Prepare(uint32_t forGroup) {
    if (Audio_State().noAudio || data == nullptr) return;
    if (AudioGroups().Count() == 0) {
        group = 0;
    } else if (group != forGroup) {
        return;
    }
    if (streamed) {
        // An empty path makes the next ResolvePath look the file up again.
        resolvedPath.clear();
    } else if (decompressOnLoad) {
        // DecompressOgg reads these two fields, so they are set before the call.
        oggData = data;
        oggLength = dataLength;
        const uint32_t buffer = DecompressOgg(this);
        mixerBuffer = int32_t(buffer);
        if (buffer != 0) alBufferOwnData(buffer);
    } else if (compressed) {
        // No decoding happens here. Later opens read from this memory, so the data must stay
        // loaded for as long as the sound can be played.
        oggData = data;
        oggLength = dataLength;
    } else {
        const uint32_t buffer = ALC_CreateBufferFromWAV(data, int32_t(dataLength));
        if (alGetError() == AL_NO_ERROR && buffer != 0) mixerBuffer = int32_t(buffer);
    }
}

void Audio_GenerateSources(int32_t n) {
    AudioState& a = Audio_State();
    a.sourceCount = n;
    a.voiceLimit = n - 1;
    a.sources.assign(size_t(n), 0);
    alGenSources(n, a.sources.data());
    Audio_CheckError("Generating AL sources");
    // Ogg_Init hands the source ids in the state to its channels, so it has to follow
    // alGenSources.
    Ogg_Init(4, n);
    a.voiceLimit = n;
    Audio_ReserveVoices();
    EndOfPlayback_ReserveSources(a.sources);
}

namespace {

// The audio state on the current mixer context: listener, voice sources and
// the distance model.
void StartOnContext() {
    AudioState& a = Audio_State();
    if (!a.listener) a.listener = std::make_unique<CListener>();
    // One source more than the voice limit: a limit of 128 gives 129 sources, of which Ogg_Init
    // serves 128, the largest multiple of its four threads.
    Audio_GenerateSources(a.voiceLimit + 1);
    alDistanceModel(int32_t(AL_INVERSE_DISTANCE));
    CListener& l = *a.listener;
    l.x = l.y = l.z = 0;
    // Forward vector first, then up, the order OpenAL uses for a listener: facing +z with +y up.
    const float orientation[6] = {0, 0, 1, 0, 1, 0};
    std::memcpy(l.orientation, orientation, sizeof orientation);
    l.dirty = true;
    AudioBus_CreateRegistry();
    Audio_CheckError("Audio_Init");
}

}  // namespace

void Audio_Init() {
    AudioState& a = Audio_State();
    // The process setting outranks the game option: with noAudio set, enabled is forced off
    // whatever the option says. Either way out returns before the mixer is touched.
    a.noAudio = Process_Settings().audioDisabled;
    a.enabled = Options_Flag(OPTION_AUDIO_ENABLED);
    if (a.noAudio) {
        a.enabled = false;
        return;
    }
    if (!a.enabled) return;
    ALC_Init();
    Audio_CheckError("Initialising AL");
    StartOnContext();
}

// Skips the process setting and the option, turning audio on regardless, and uses the caller's
// device instead of ALC_Init.
void Audio_InitOffline(ALCdevice_struct* device) {
    AudioState& a = Audio_State();
    a.noAudio = false;
    a.enabled = true;
    SpeakerSetup(device);
    alcMakeContextCurrent(alcCreateContext(device));
    StartOnContext();
}

void Audio_Prepare() {
    AudioState& a = Audio_State();
    if (!Audio_Active()) return;
    // Groups are assigned first because Prepare compares each sound's group with the one asked
    // for. Passing 0 prepares group 0 alone when groups exist, and everything when there are none.
    AudioGroups().AssignSounds();
    for (auto& sound : a.assets) {
        if (sound) sound->Prepare(0);
    }
}

void Audio_PostSystemStatus() {
    AsyncEventMap map;
    AsyncEventMap_AddText(&map, "event_type", "audio_system_status");
    AsyncEventMap_AddText(&map, "status", "available");
    Async_PostEvent(std::move(map), 75);
}

void Audio_ApplyMixerChanges() {}

void Audio_StopAllNow() {
    if (Audio_Active()) Audio_StopAll(true);
}

namespace {

// Destroying the sounds deletes their mixer buffers, so Audio_Shutdown calls this while the
// context is still current.
void ReleaseRecords() {
    AudioState& a = Audio_State();
    a.emitters.clear();
    a.assets.clear();
    a.bufferSounds.clear();
    a.playQueues.clear();
    a.streams.clear();
    a.names.clear();
    a.voices.clear();
    a.spareVoices.clear();
}

}  // namespace

void Audio_Shutdown() {
    AudioState& a = Audio_State();
    Audio_ResetLoadedChunks();
    AudioBus_Shutdown();
    // With audio off no sources or context were set up here, so releasing the records and groups
    // is enough.
    if (!a.enabled) {
        ReleaseRecords();
        AudioGroups().FreeAll();
        return;
    }
    Audio_StopAll(true);
    // The streaming threads work on the voice sources, so they are stopped and their buffers
    // unqueued before the sources are deleted below.
    Ogg_Shutdown();
    // Kept in a local because the current context is cleared before this one is destroyed.
    ALCcontext* context = ALC_GetCurrentContext();
    if (context != nullptr) {
        alcCloseDevice(context->device);
        context->device = nullptr;
    }
    Recording_StopAll();
    if (!a.sources.empty()) {
        alDeleteSources(int32_t(a.sources.size()), a.sources.data());
        Audio_CheckError("Deleting AL sources");
        a.sources.clear();
    }
    a.listener.reset();
    AudioGroups().FreeAll();
    ReleaseRecords();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    a.mixer.initialised = false;
    a.enabled = false;
}

void Audio_ResetState() {
    Audio_Shutdown();
    AudioState& a = Audio_State();
    ReleaseRecords();
    a.groups.FreeAll();
    // Assigning through the base class resets that part of the state in one go; the members
    // outside it are cleared one by one below.
    static_cast<AudioRecords&>(a) = AudioRecords();
    a.mixer.lastError.store(0);
    a.mixer.current.store(nullptr);
    a.mixer.tickTime.store(0);
    a.mixer.lastMixTime.store(0);
    a.mixer.initialised = false;
    a.loadedChunks = AudioState::LoadedChunks();
    a.buses = AudioState::Buses();
    a.busPrototype = AudioPrototypeHolder();
    for (AudioPrototypeHolder& holder : a.effectPrototypes) holder = AudioPrototypeHolder();
    {
        MutexLock lock(a.endOfPlayback.lock);
        a.endOfPlayback.pending.clear();
        a.endOfPlayback.stopped.clear();
        a.endOfPlayback.ready.clear();
        a.endOfPlayback.posting.clear();
    }
    a.debugSyncGroup = -1;
    ALC_ClearMixBlocks();
}

// Gives seconds, or -1 when audio is off or the sound cannot be found or measured. A positive
// length is cached on the sound, so the stream or buffer is examined once.
float Audio_GetSoundLength(int32_t id) {
    if (!Audio_Active()) return -1.0f;
    // A voice id is first turned into the id of the sound it plays.
    if (id >= AUDIO_FIRST_VOICE_ID) {
        CNoise* voice = Audio_FindVoiceById(uint32_t(id));
        if (voice == nullptr) return -1.0f;
        id = int32_t(voice->soundId);
    }
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr) return -1.0f;
    if (sound->length > 0) return sound->length;
    if (sound->StreamedOrCompressed()) {
        Ogg_PrepareStreamInfo(sound);
        return sound->length;
    }
    if (sound->mixerBuffer > 0) {
        int32_t size = 0, bits = 0, channels = 0, frequency = 0;
        const uint32_t b = uint32_t(sound->mixerBuffer);
        alGetBufferi(b, AL_SIZE, &size);
        alGetBufferi(b, AL_BITS, &bits);
        alGetBufferi(b, AL_CHANNELS, &channels);
        alGetBufferi(b, AL_FREQUENCY, &frequency);
        // Fewer than 8 bits would make bits / 8 zero, so this check guards all three divisions
        // below.
        if (alGetError() != AL_NO_ERROR || channels <= 0 || bits < 8 || frequency <= 0) return -1.0f;
        // Bytes to frames to seconds: 176400 bytes, 2 channels, 16 bits at 44100 Hz give 88200
        // bytes per channel, 44100 frames and 1.0 second.
        sound->length = float((uint32_t(size) / uint32_t(channels)) / uint32_t(bits / 8)) / float(frequency);
        return sound->length;
    }
    return sound->length;
}

const char* Audio_GetSoundName(int32_t id) {
    if (!Audio_Active()) return "<undefined>";
    if (id >= AUDIO_FIRST_VOICE_ID) {
        CNoise* voice = Audio_FindVoiceById(uint32_t(id));
        // A voice that is gone becomes -1, which the range check below turns into the undefined
        // name.
        id = voice != nullptr ? int32_t(voice->soundId) : -1;
    }
    const AudioState& a = Audio_State();
    if (id < 0 || size_t(id) >= a.names.size() || !a.names[size_t(id)]) return "<undefined>";
    return a.names[size_t(id)]->c_str();
}

// The search runs to the end, so when two sounds share a name the higher index wins. Works with
// audio off too.
int32_t Audio_FindSoundByName(const char* name) {
    if (name == nullptr) return -1;
    const AudioState& a = Audio_State();
    int32_t found = -1;
    for (size_t i = 0; i < a.names.size(); ++i) {
        if (a.names[i] && *a.names[i] == name) found = int32_t(i);
    }
    return found;
}

// Takes a plain table index, not a voice id, and answers null instead of a placeholder text. The
// pointer belongs to the names table and dies with its entry.
const char* Audio_GetSoundNameByIndex(int32_t index) {
    const AudioState& a = Audio_State();
    if (index < 0 || size_t(index) >= a.names.size() || !a.names[size_t(index)]) return nullptr;
    return a.names[size_t(index)]->c_str();
}
