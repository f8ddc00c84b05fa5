// Recording: capture devices listed and opened by name, their 16,000 Hz mono
// 16-bit samples collected by the audio tick into new buffers posted with
// audio-recording events (subtype 73).
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t ASYNC_AUDIO_RECORDING = 73;

struct SRecordingInfo;

int32_t Audio_GetRecorderCount();
// The device's name, or null for an index the last count did not list.
const char* Audio_GetRecorderName(int32_t index);
int32_t Audio_StartRecording(int32_t deviceIndex);
int32_t Audio_StopRecording(int32_t recordingIndex);
// The tick: every active recording with more than a tenth of a second
// waiting posts its samples.
void Recording_Tick();
void Recording_StopAll();
