// The audio device layer: the system's default output device, run by a
// callback that fills float samples, and its capture devices, delivering
// 16,000 Hz mono signed 16-bit samples.
//
// Design principles
// - The engine mixes; this layer only moves samples. The output callback runs
//   on the device's own thread and must not block for long.
// - No device is not an error: Open answers null (no sound server, the SDL
//   "dummy" driver, CI) and the engine uses its null device.
// - A back end never calls upward: it knows nothing of the mixer beyond the
//   callback it is given.
// - Tests may install a fake capture back end (AudioCapture_SetFake).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Fills `frames` interleaved float frames of the output's channel count.
using AudioOutputFill = void (*)(void* user, float* samples, int32_t frames);
// Receives `count` captured samples (16,000 Hz mono, signed 16-bit).
using AudioCaptureSink = void (*)(void* user, const int16_t* samples, int32_t count);

struct AudioOutputInfo {
    int32_t sampleRate = 0;
    int32_t channels = 0;
};

class CAudioOutput;
class CAudioCapture;

// Opens the default output device as float stereo at its own rate, paused.
// Null when no device can be opened.
CAudioOutput* AudioOutput_Open(AudioOutputFill fill, void* user, AudioOutputInfo* info);
void AudioOutput_SetPaused(CAudioOutput* output, bool paused);
// Stops the callback and closes the device (the callback is not running
// when this returns).
void AudioOutput_Close(CAudioOutput* output);

// The names of the capture devices; empty when there are none.
std::vector<std::string> AudioCapture_List();
// Opens a capture device by name, delivering to `sink` from its own thread
// while started; null when the name is not listed or the device fails.
CAudioCapture* AudioCapture_Open(const char* name, AudioCaptureSink sink, void* user);
void AudioCapture_SetRunning(CAudioCapture* capture, bool running);
void AudioCapture_Close(CAudioCapture* capture);

// A test capture back end: lists `names`, and every open device delivers
// through `sink` only when the test calls AudioCapture_FakeDeliver.
void AudioCapture_SetFake(const std::vector<std::string>* names);
// Delivers samples to every running fake device (tests).
void AudioCapture_FakeDeliver(const int16_t* samples, int32_t count);
