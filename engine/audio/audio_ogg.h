// Ogg Vorbis sounds: decoding a whole stream into a mixer buffer, reading a
// stream's information, and the streaming channels that decode compressed
// and file-streamed sounds while they play, one channel per voice slot, each
// keeping two 16 KiB halves queued on the slot's source.
//
// Four streaming threads serve the channels (voice slot v by thread v mod 4),
// each started on the first request for one of its slots and polling every
// 16 ms under its own lock, so a long frame of the main thread never runs a
// stream dry. A thread that cannot be made leaves its channels to the main
// thread's update (the audio tick and the pass after each event pass).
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
// On the main thread: reports the threads' errors, finishes the voices whose
// channel ended, frees destroyed streams no channel uses, serves the sync
// groups, and polls the channels of a thread that could not be made.
void Ogg_Update();
// True once a streaming thread could not be made (its channels are polled
// by the main thread's update).
bool Ogg_MainThreadPolling();
// Wakes every started streaming thread and sync group and waits until each
// has finished a poll begun after the call (tests; bounded).
void Ogg_PollThreadsNow();
