// The system output device: the platform layer's callback drives the mixer.
#include "engine/audio/al_system_device.h"

#include "engine/audio/al_device.h"
#include "engine/audio/al_mixer.h"
#include "platform/audio/audio_device.h"

namespace zmal {

namespace {

// Drives the mixer from the platform's audio callback: each call mixes a block into the buffer it
// was given and then advances the sources by the same number of frames, in that order because the
// advance uses what the mix stored.
class ALCdevice_system : public ALCdevice_struct {
public:
    bool Open() {
        AudioOutputInfo info;
        // The platform layer is handed this pointer for its callback, so the object must stay at
        // its address while the output is open.
        m_output = AudioOutput_Open(&ALCdevice_system::Fill, this, &info);
        if (m_output == nullptr) return false;
        format = AL_FORMAT_STEREO_FLOAT32;
        sampleRate = info.sampleRate;
        channelCount = info.channels;
        return true;
    }
    ~ALCdevice_system() override { AudioOutput_Close(m_output); }
    void Start() override { AudioOutput_SetPaused(m_output, false); }
    void Stop() override { AudioOutput_SetPaused(m_output, true); }

private:
    static void Fill(void* user, float* samples, int32_t frames) {
        auto* device = static_cast<ALCdevice_system*>(user);
        MixSourcesBlock(device, samples, frames);
        AdvanceSourcePositions(device, frames);
    }

    CAudioOutput* m_output = nullptr;
};

}  // namespace

ALCdevice_struct* ALC_OpenSystemDevice() {
    auto* device = new ALCdevice_system();
    if (!device->Open()) {
        delete device;
        return nullptr;
    }
    return device;
}

}  // namespace zmal
