// Gain, pitch, track position, looping, loop points and listener masks of
// sounds (the values new voices start from) and of single voices.
#pragma once

#include <cstdint>

void Audio_SetGain(int32_t id, float gain, int32_t milliseconds);
float Audio_GetGain(int32_t id);
void Audio_SetPitch(int32_t id, float pitch);
float Audio_GetPitch(int32_t id);
void Audio_SetTrackPosition(int32_t id, float seconds);
float Audio_GetTrackPosition(int32_t id);
void Audio_SetLoop(int32_t id, bool loop);
bool Audio_GetLoop(int32_t id);
void Audio_SetLoopStart(int32_t id, double seconds);
void Audio_SetLoopEnd(int32_t id, double seconds);
double Audio_GetLoopStart(int32_t id);
double Audio_GetLoopEnd(int32_t id);
void Audio_SetVoiceListenerMask(int32_t id, int32_t mask);
int32_t Audio_GetVoiceListenerMask(int32_t id);
