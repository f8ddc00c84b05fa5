// Sounds made at run time: buffer sounds (samples taken from a script
// buffer), play queues (buffer sounds played one after another on one voice)
// and streams (Ogg files played from disk).
//
// A buffer sound copies its samples when it is made, so resizing or deleting
// the script buffer afterwards cannot move memory the mixer reads.
#pragma once

#include <cstdint>

class CNoise;

constexpr int32_t ASYNC_AUDIO_PLAYBACK = 74;

int32_t Audio_CreateBufferSound(int32_t bufferIndex, int32_t format, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels);
int32_t Audio_FreeBufferSound(int32_t id);
int32_t Audio_CreatePlayQueue(int32_t format, int32_t rate, int32_t channels);
int32_t Audio_QueueBufferSound(int32_t queueId, int32_t bufferIndex, int32_t offset, int32_t length);
int32_t Audio_FreePlayQueue(int32_t queueId);
// Releases the processed buffers of a play queue's voice, one event each.
void Audio_ReleaseQueueBuffers(CNoise* voice, int32_t queueId, bool shutdown);
// The tick's release of every queue's processed buffers.
void Audio_TickPlayQueues();
int32_t Audio_CreateStream(const char* fileName);
int32_t Audio_DestroyStream(int32_t id);
