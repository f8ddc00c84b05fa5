// Emitters (positioned sound sources scripts create and move), the listener
// and the falloff model.
#pragma once

#include <cstdint>

#include "engine/audio/audio_sound.h"

int32_t Audio_CreateEmitter();
bool Audio_EmitterExists(int32_t index);
// Active emitters; `highest` gets the highest active index or -1, `capacity`
// the table's slot count.
int32_t Audio_CountEmitters(int32_t* highest, int32_t* capacity);
// The active emitter at the index; otherwise the runtime error
// "Audio emitter with index %d does not exist!" and null.
CEmitter* Audio_GetEmitter(int32_t index);
void Audio_EmitterFree(int32_t index);
void Audio_EmitterPosition(int32_t index, float x, float y, float z);
void Audio_EmitterVelocity(int32_t index, float vx, float vy, float vz);
void Audio_EmitterFalloff(int32_t index, float reference, float maximum, float factor);
void Audio_EmitterGain(int32_t index, float gain);
void Audio_EmitterPitch(int32_t index, float pitch);
void Audio_EmitterSetListenerMask(int32_t index, int32_t mask);

// Stores the model; 0-8 also set the mixer's model.
void Audio_SetFalloffModel(int32_t model);
// The mixer constant of the stored model, or -1 (with a message).
int32_t Audio_GetFalloffConstant();

// Listener 0.
void Audio_ListenerPosition(float x, float y, float z);
void Audio_ListenerVelocity(float vx, float vy, float vz);
void Audio_ListenerOrientation(const float values[6]);
void Audio_SetMasterGain(float gain);
float Audio_GetMasterGain();
