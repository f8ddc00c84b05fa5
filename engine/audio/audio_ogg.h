// Ogg Vorbis sounds: decoding a whole stream into a mixer buffer, reading a
// stream's information, and the streaming channels that decode compressed
// and file-streamed sounds while they play, one channel per voice slot, each
// keeping two 16 KiB halves queued on the slot's source.
//
// The channels are served on the main thread (the audio tick and the pass
// after each event pass poll them), so the mixer never waits on a decoder.
#pragma once

#include <cstdint>

struct cAudio_Sound;
class CNoise;

// Decodes the sound's in-memory stream into a new mixer buffer; its id, or 0.
uint32_t DecompressOgg(cAudio_Sound* sound);
// Stores length, rate, channels and total samples of the sound's stream.
void Ogg_ReadStreamInfo(cAudio_Sound* sound);
// Resolves a streamed sound's file when needed, then reads its information.
void Ogg_PrepareStreamInfo(cAudio_Sound* sound);

// Makes a channel for each of the `voiceChannels` voice slots.
void Ogg_Init(int32_t threads, int32_t voiceChannels);
// Stops and frees every channel.
void Ogg_Shutdown();
// Requests the sound on the voice's slot; -1 when a streamed file is missing.
int32_t Ogg_PlaySound(cAudio_Sound* sound, CNoise* voice);
void Ogg_StopSound(int32_t slot);
void Ogg_PauseSound(int32_t slot);
void Ogg_ResumeSound(int32_t slot, CNoise* voice);
void Ogg_Seek(int32_t slot, float seconds);
void Ogg_SetLoopStart(int32_t slot, double seconds);
void Ogg_SetLoopEnd(int32_t slot, double seconds);
void Ogg_SetLooping(int32_t slot, bool looping);
// The stream position in seconds of the voice's channel, read through the
// markers of the buffer being played.
float Ogg_TrackPosition(const CNoise* voice);
// Polls the channels, reports their errors, finishes the voices whose
// channel ended, and frees destroyed streams no channel uses.
void Ogg_Update();
