// The audio engine's records: sound records (assets, buffer sounds, play
// queues, streams), voices, emitters and the listener, with the id ranges and
// the lookups by id and name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/gain_ramp.h"

class CNoise;
class CEmitter;

constexpr int32_t AUDIO_BUFFER_SOUND_BASE = 100000;
constexpr int32_t AUDIO_PLAY_QUEUE_BASE = 200000;
constexpr int32_t AUDIO_STREAM_BASE = 300000;
constexpr int32_t AUDIO_FIRST_VOICE_ID = 400000;

// The record behind every sound id.
struct cAudio_Sound {
    std::string name;
    CGainRamp gain{1.0f};
    float pitch = 1.0f;
    double loopStart = 0.0;
    double loopEnd = 0.0;
    const uint8_t* data = nullptr;  // the AUDO entry's bytes (past its length word)
    uint32_t dataLength = 0;
    int32_t bufferIndex = 0;
    int32_t audioIndex = 0;
    int32_t mixerBuffer = -1;
    bool streamed = false;
    bool compressed = false;
    bool decompressOnLoad = false;
    bool destroyed = false;
    const uint8_t* oggData = nullptr;
    uint32_t oggLength = 0;
    std::string resolvedPath;
    float length = 0.0f;
    int32_t sampleRate = 0;
    int32_t channels = 1;
    int64_t totalSamples = 0;
    float startOffset = 0.0f;
    uint32_t group = 0;
    uint32_t queueFormat = 0;
    uint32_t queueChannels = 0;
    CNoise* queueVoice = nullptr;
    bool isPlayQueue = false;
    std::vector<uint8_t> samples;  // buffer sounds: the copied samples the mixer buffer plays

    cAudio_Sound() = default;
    ~cAudio_Sound();
    cAudio_Sound(const cAudio_Sound&) = delete;
    cAudio_Sound& operator=(const cAudio_Sound&) = delete;

    bool StreamedOrCompressed() const { return streamed || compressed; }
    // Readies the sound's data for playing when it belongs to `group`.
    void Prepare(uint32_t group);
    // Starts the configured voice; true on success.
    bool Start(CNoise* voice);
};

class CNoise {
public:
    bool active = false;
    int32_t stopping = 0;
    bool streamed = false;
    bool stopRequested = false;
    int32_t sourceIndex = -1;
    uint32_t voiceId = 0;
    uint32_t soundId = 0;
    float priority = 1.0f;
    bool loop = false;
    CGainRamp gain{1.0f};
    float offset = 0.0f;
    float pitch = 1.0f;
    int32_t listenerMask = 1;
    CEmitter* emitter = nullptr;
    double loopStart = 0.0;
    double loopEnd = 0.0;

    float GetGain() const;
    float GetPitch() const;
    float GetStartOffset() const;
    uint32_t Source() const;  // the mixer source id of the slot; 0 for none
    void SetLoopStart(double seconds);
    void SetLoopEnd(double seconds);
};

class CEmitter {
public:
    float x = 0, y = 0, z = 0;
    float vx = 0, vy = 0, vz = 0;
    bool active = false;
    float falloffReference = 100.0f;
    float falloffMax = 100000.0f;
    float falloffFactor = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    int32_t listenerMask = 1;
    std::vector<CNoise*> voices;  // emptied slots hold null
    void* bus = nullptr;          // null: the main bus

    void Reset(int32_t mask);
    void AddVoice(CNoise* voice);
    void RemoveVoice(CNoise* voice);
};

class CListener {
public:
    float x = 0, y = 0, z = 0;
    float vx = 0, vy = 0, vz = 0;
    float orientation[6] = {0, 0, -1, 0, 0, 1};
    float masterGain = 1.0f;
    bool dirty = true;

    void Update();
};

// The sound record of an id below 400000 (see the id ranges above), or null.
cAudio_Sound* Audio_GetSound(int32_t id);
// Writes "OpenAL error: %d (%s)\n" for a pending mixer error; the code.
uint32_t Audio_CheckError(const char* label);
// Whether audio plays at all: enabled and no -noaudio.
bool Audio_Active();
// Length in seconds of a sound or a voice's sound; -1 when unknown.
float Audio_GetSoundLength(int32_t id);
// "<undefined>" for ids without a name.
const char* Audio_GetSoundName(int32_t id);
int32_t Audio_FindSoundByName(const char* name);
const char* Audio_GetSoundNameByIndex(int32_t index);
// Makes the voice slots' sources (count rounded as audio_channel_num does).
void Audio_GenerateSources(int32_t count);
