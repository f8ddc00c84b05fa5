// Output and capture devices of the mixer: the speaker layout and pan table
// the gain computation uses, and the thread that asks the mixer for blocks.
//
// OpenAudioDevice opens the system's output device (platform/audio) and falls
// back to the null device, which mixes at the same pace into memory nobody
// plays. A device that is constructed and never started is an offline
// device: tests call the mixer on it block by block.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/al_context.h"

namespace zmal {

enum SpeakerKind : int32_t {
    SPEAKER_FRONT_LEFT = 0,
    SPEAKER_FRONT_RIGHT = 1,
    SPEAKER_FRONT_CENTRE = 2,
    SPEAKER_LFE = 3,
    SPEAKER_BACK_LEFT = 4,
    SPEAKER_BACK_RIGHT = 5,
    SPEAKER_BACK_CENTRE = 6,
    SPEAKER_SIDE_LEFT = 7,
    SPEAKER_SIDE_RIGHT = 8,
};

struct ALCdevice_struct {
    uint32_t format = AL_FORMAT_STEREO16;
    int32_t sampleRate = 48000;
    int32_t blockFrames = 1600;
    int32_t mask = 1;
    int32_t channelCount = 2;
    int32_t channelKinds[9] = {};
    float pan[512][9] = {};

    ALCdevice_struct() = default;
    virtual ~ALCdevice_struct() = default;
    ALCdevice_struct(const ALCdevice_struct&) = delete;
    ALCdevice_struct& operator=(const ALCdevice_struct&) = delete;

    virtual void SetChannelOrder();
    virtual void OpenPlayback(const char*) {}
    virtual void Stop() {}
    virtual void Start() {}
    virtual void StartThread() {}
    virtual void RequestThreadStop() {}
    // Capture devices.
    virtual void CaptureStart() {}
    virtual void CaptureStop() {}
    // Copies up to `samples` 16-bit samples; the bytes copied.
    virtual int32_t ReadCaptured(void*, int32_t) { return 0; }
    virtual int32_t CapturedCount() { return 0; }
};

// Sets channel count and layout from the format, builds the pan table and
// the channel order.
void SpeakerSetup(ALCdevice_struct* device);
// The opened, configured and running output device (never null).
ALCdevice_struct* OpenAudioDevice();
// Stops the device's thread and deletes it; true.
bool alcCloseDevice(ALCdevice_struct* device);
// A null device (not started): mixes into memory on its own thread once
// StartThread is called.
ALCdevice_struct* ALC_NewNullDevice();

// The null device's pacing: the blocks due after `elapsedUs` microseconds
// since the last block time, at the given rate and block size.
int32_t NullDevice_BlocksDue(int64_t elapsedUs, int32_t sampleRate, int32_t blockFrames);

}  // namespace zmal
