// The audio area's one set of run-time state: the records (sounds, voices,
// emitters, the listener, the voice slots' mixer sources), the mixer
// context's shared values, the loaded chunks, the buses, the audio groups
// and the end-of-playback records. Internal to engine/audio: included by its
// .cpp files and by tests.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_effect.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/audio_sound.h"
#include "engine/memory/mutex.h"

struct SRecordingInfo;
class AudioBus;
class ZMObjectBase;
namespace zmal {
struct ALCcontext;
}

// The sound records, voices, emitters, listener and voice sources: made by
// loading the data file and by the main thread's audio calls, released at
// shut-down.
struct AudioRecords {
    bool enabled = false;  // the options' audio flag, cleared by -noaudio
    bool noAudio = false;  // -noaudio
    std::vector<uint32_t> sources;
    int32_t sourceCount = 128;
    int32_t voiceLimit = 127;
    uint32_t nextVoiceId = AUDIO_FIRST_VOICE_ID + 1;
    float defaultMaxDistance = 100000.0f;
    int32_t defaultListenerMask = 1;
    uint32_t falloffModel = 0;
    std::vector<std::unique_ptr<cAudio_Sound>> assets;
    std::vector<std::optional<std::string>> names;
    std::vector<std::unique_ptr<cAudio_Sound>> bufferSounds;
    std::vector<std::unique_ptr<cAudio_Sound>> playQueues;
    std::vector<std::unique_ptr<cAudio_Sound>> streams;
    std::vector<std::unique_ptr<CNoise>> voices;
    // Voice records made with the sources and not yet found (as new as made).
    std::vector<std::unique_ptr<CNoise>> spareVoices;
    std::vector<std::unique_ptr<CEmitter>> emitters;
    std::vector<std::shared_ptr<SRecordingInfo>> recordings;
    std::vector<std::string> recordingDevices;
    std::unique_ptr<CListener> listener;
};

// A collector root held by the audio area, trusted while the collector's
// root epoch is the one it was made in.
struct AudioPrototypeHolder {
    ZMObjectBase* object = nullptr;
    uint32_t epoch = 0;
};

// The whole run-time state of the audio area; Audio_ResetState() brings it
// back to its start-up values.
struct AudioState : AudioRecords {
    // The mixer context's shared values (al_context.cpp, al_mixer.cpp): the
    // pending error, the current context, the frame's tick time and the time
    // of the last mixed block. Read and written by the main thread and the
    // device thread, hence atomic.
    struct Mixer {
        std::atomic<uint32_t> lastError{0};
        std::atomic<zmal::ALCcontext*> current{nullptr};
        std::atomic<int64_t> tickTime{0};
        std::atomic<int64_t> lastMixTime{0};
        bool initialised = false;  // set by ALC_Init, cleared at shut-down
    } mixer;

    // The data file's sound chunks read so far (audio_chunks.cpp): set by the
    // SOND, AUDO and AGRP loaders, forgotten by a new load and at shut-down.
    struct LoadedChunks {
        bool soundsRead = false;
        const uint8_t* audo = nullptr;  // the data file's AUDO chunk
        uint32_t audoLength = 0;
        const uint8_t* file = nullptr;
        size_t fileSize = 0;
        int32_t groupCount = 0;  // from the AGRP pre-scan
    } loadedChunks;

    // The bus registry (audio_bus_registry.cpp): the main bus and the created
    // buses, made at start-up and by bus creation, emptied at shut-down.
    struct Buses {
        bool exists = false;
        AudioBus* main = nullptr;
        std::vector<AudioBus*> buses;  // freed entries are null and reused
    } buses;
    // Guards the buses and their buffers against the mixing device thread.
    Mutex busLock{"Audio Mixer Mutex"};

    // The prototypes of the script-facing bus and effect structs, made on
    // first use by audio_bus.cpp and audio_effect_struct.cpp.
    AudioPrototypeHolder busPrototype;
    AudioPrototypeHolder effectPrototypes[AUDIO_EFFECT_KIND_COUNT];

    // The audio groups of the data file (audio_group.cpp): made by the AGRP
    // loader, loaded and unloaded by scripts, freed at shut-down.
    CAudioGroupTable groups;

    // End-of-playback reporting (end_of_playback.cpp): voices registered by
    // the main thread, source stops reported by the device thread, records
    // ready for the main thread's events. The lock guards the three lists.
    struct EndOfPlayback {
        struct Record {
            int32_t soundId;
            int32_t assetId;
            bool wasStopped;
        };
        // A source's records, oldest first: a few at a time, in a list that
        // keeps its storage as records come and go.
        std::map<uint32_t, std::vector<Record>> pending;
        // Sources stopped since the last Process, a source once per stop
        // (a tick stops a handful: looked through, not indexed).
        std::vector<uint32_t> stopped;
        std::vector<Record> ready;
        // The records Process is posting (the main thread's alone), kept
        // with `ready` so that neither list gives up its storage.
        std::vector<Record> posting;
        Mutex lock{"EndOfPlaybackManager Mutex"};
    } endOfPlayback;

    // The sync group the debug overlay shows (audio_sync.cpp); -1 for none.
    int32_t debugSyncGroup = -1;
};

AudioState& Audio_State();
// Brings the whole audio area back to its start-up state: shuts audio down,
// forgets every record, the loaded chunks, groups, buses, prototypes and
// end-of-playback records, and zeroes the mixer's times (tests, restart).
void Audio_ResetState();
