// Voices: play requests turned into playing instances of sounds on the voice
// slots' mixer sources, with priorities, stops, pauses and queries.
#pragma once

#include <cstdint>

#include "engine/audio/audio_sound.h"

struct SPlayRequest {
    int32_t kind = 0;  // 0 plain, 1 at a position, 2 on an emitter
    float x = 0, y = 0, z = 0;
    float falloffReference = 0;
    float falloffMax = 1.0f;
    float falloffFactor = 1.0f;
    cAudio_Sound* sound = nullptr;
    int32_t soundId = -1;
    CEmitter* emitter = nullptr;
    int32_t emitterIndex = -1;
    float priority = 0;
    bool loop = false;
    float gain = 1.0f;
    float offset = -1.0f;
    float pitch = 1.0f;
    int32_t listenerMask = 1;
};

SPlayRequest Audio_InitPlayRequestPlain(int32_t soundId, double priority, bool loop);
SPlayRequest Audio_InitPlayRequestAt(int32_t soundId, bool loop, double priority, float x, float y, float z,
                                     float reference, float maximum, float factor);
SPlayRequest Audio_InitPlayRequest(int32_t emitterIndex, int32_t soundId, bool loop, double priority);

// True when the request is not to be played (with the reason on the console).
bool Audio_CheckPlayRequest(const SPlayRequest& request);
// The voice id, or -1.
int32_t Audio_PlaySound(const SPlayRequest& request);
CNoise* Audio_FindVoice(int32_t soundId, float priority);
// Makes the voice records of every voice slot ahead (the sources' count
// bounds them), so a voice found for the first time takes a kept record.
void Audio_ReserveVoices();
// Fills the voice from the request and configures its source (not started).
void Audio_SetupVoice(CNoise* voice, const SPlayRequest& request);
void Audio_StopVoice(CNoise* voice, bool immediate);
void Audio_ResetVoice(CNoise* voice);
void Audio_StopSound(int32_t id);
void Audio_StopAll(bool immediate);
void Audio_StopGroup(int32_t group);
void Audio_PauseVoice(CNoise* voice);
void Audio_ResumeVoice(CNoise* voice);
void Audio_PauseSound(int32_t id);
void Audio_ResumeSound(int32_t id);
void Audio_PauseAll();
void Audio_ResumeAll();
bool Audio_VoiceIsPlaying(const CNoise* voice);
bool Audio_IsPlaying(int32_t id);
bool Audio_IsPaused(int32_t id);
CNoise* Audio_FindVoiceById(uint32_t voiceId);
CNoise* Audio_FindVoiceForSound(int32_t soundId);
// Most sources audio_channel_num makes; a larger count is bounded to it with
// a debug-console line.
constexpr int32_t AUDIO_MAX_CHANNELS = 4096;
void Audio_SetChannelCount(int32_t n);
// The mixer state of a voice's source (AL_INITIAL when it has none).
uint32_t Audio_SourceState(const CNoise* voice);
