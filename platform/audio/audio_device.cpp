// SDL2 audio devices: the default output device and capture devices.
#include "platform/audio/audio_device.h"
#include "platform/audio/alsa_quiet.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>

// SDL holds this object's address as callback data, so it must stay allocated until the device is
// closed.
class CAudioOutput {
public:
    SDL_AudioDeviceID id = 0;
    AudioOutputFill fill = nullptr;
    void* user = nullptr;
};

class CAudioCapture {
public:
    SDL_AudioDeviceID id = 0;  // 0: a fake device
    AudioCaptureSink sink = nullptr;
    void* user = nullptr;
    // Starts false, so a freshly opened device delivers nothing until AudioCapture_SetRunning
    // turns it on.
    bool running = false;
};

namespace {

// Starts SDL's audio subsystem on first need, then rejects the "dummy" and "disk" drivers: they
// open without error but reach no real hardware, and callers should see no device instead.
bool AudioReady() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        AudioAlsa_SilenceErrors();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver != nullptr && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "disk") != 0;
}

void OutputCallback(void* user, Uint8* stream, int length) {
    auto* output = static_cast<CAudioOutput*>(user);
    // SDL does not promise a cleared buffer, so any part the fill leaves unwritten plays as
    // silence.
    std::memset(stream, 0, size_t(length));
    // A stereo float frame takes 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    output->fill(output->user, reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)));
}

void CaptureCallback(void* user, Uint8* stream, int length) {
    auto* capture = static_cast<CAudioCapture*>(user);
    if (capture->running) {
        capture->sink(capture->user, reinterpret_cast<const int16_t*>(stream), length / 2);
    }
}

// Guards both g_fakeNames and g_fakeDevices.
std::mutex g_fakeLock;
// Borrowed from the test, which must keep the vector alive until AudioCapture_SetFake is called
// with null or another list.
const std::vector<std::string>* g_fakeNames = nullptr;
std::vector<CAudioCapture*> g_fakeDevices;

}  // namespace

CAudioOutput* AudioOutput_Open(AudioOutputFill fill, void* user, AudioOutputInfo* info) {
    if (fill == nullptr || !AudioReady()) return nullptr;
    auto* output = new CAudioOutput();
    output->fill = fill;
    output->user = user;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = OutputCallback;
    want.userdata = output;
    // Only the rate may differ from the request; SDL converts format and channels itself, so the
    // callback can rely on float stereo. The caller must mix at the reported sampleRate, which may
    // be 44100, for example, instead of 48000.
    output->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (output->id == 0) {
        delete output;
        return nullptr;
    }
    if (info != nullptr) {
        info->sampleRate = have.freq;
        info->channels = 2;
    }
    return output;
}

void AudioOutput_SetPaused(CAudioOutput* output, bool paused) {
    if (output != nullptr) SDL_PauseAudioDevice(output->id, paused ? 1 : 0);
}

void AudioOutput_Close(CAudioOutput* output) {
    if (output == nullptr) return;
    // Closing first stops the callback; deleting the object before that would leave the audio
    // thread reading freed memory.
    SDL_CloseAudioDevice(output->id);
    delete output;
}

std::vector<std::string> AudioCapture_List() {
    {
        std::lock_guard<std::mutex> lock(g_fakeLock);
        // A fake list that is set but empty still counts: it reports no devices and does not fall
        // through to the real ones.
        if (g_fakeNames != nullptr) return *g_fakeNames;
    }
    std::vector<std::string> names;
    if (!AudioReady()) return names;
    const int count = SDL_GetNumAudioDevices(1);
    // SDL may answer -1 when it cannot tell the count; the loop then does not run and the list is
    // empty.
    for (int i = 0; i < count; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
    }
    return names;
}

CAudioCapture* AudioCapture_Open(const char* name, AudioCaptureSink sink, void* user) {
    if (name == nullptr || sink == nullptr) return nullptr;
    const std::vector<std::string> names = AudioCapture_List();
    // The name must match a listed one exactly. For real devices this also covers a missing audio
    // system, since the list is empty then.
    if (std::find(names.begin(), names.end(), name) == names.end()) return nullptr;
    auto* capture = new CAudioCapture();
    capture->sink = sink;
    capture->user = user;
    {
        std::lock_guard<std::mutex> lock(g_fakeLock);
        if (g_fakeNames != nullptr) {
            // The id stays 0, which is how AudioCapture_SetRunning and AudioCapture_Close
            // recognise a fake device later.
            g_fakeDevices.push_back(capture);
            return capture;
        }
    }
    SDL_AudioSpec want{};
    want.freq = 16000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = CaptureCallback;
    want.userdata = capture;
    capture->id = SDL_OpenAudioDevice(name, 1, &want, nullptr, 0);
    if (capture->id == 0) {
        delete capture;
        return nullptr;
    }
    // The device runs from here until it is closed; starting and stopping only changes the running
    // flag, and samples arriving while it is false are dropped.
    SDL_PauseAudioDevice(capture->id, 0);
    return capture;
}

void AudioCapture_SetRunning(CAudioCapture* capture, bool running) {
    if (capture == nullptr) return;
    // The device lock keeps the callback out while the flag changes, so once a stop returns the
    // sink is not called again.
    if (capture->id != 0) SDL_LockAudioDevice(capture->id);
    capture->running = running;
    if (capture->id != 0) SDL_UnlockAudioDevice(capture->id);
}

void AudioCapture_Close(CAudioCapture* capture) {
    if (capture == nullptr) return;
    if (capture->id != 0) {
        SDL_CloseAudioDevice(capture->id);
    } else {
        std::lock_guard<std::mutex> lock(g_fakeLock);
        // Unregisters before the delete, under the lock AudioCapture_FakeDeliver holds, so a
        // delivery cannot meet a freed device.
        g_fakeDevices.erase(std::remove(g_fakeDevices.begin(), g_fakeDevices.end(), capture), g_fakeDevices.end());
    }
    delete capture;
}

// Affects later listing and opening only. Fake devices already open stay registered and still
// receive deliveries after the list is set to null.
void AudioCapture_SetFake(const std::vector<std::string>* names) {
    std::lock_guard<std::mutex> lock(g_fakeLock);
    g_fakeNames = names;
}

// Sinks run on the calling thread with g_fakeLock held. The mutex is not recursive, so a sink must
// not list, open or close capture devices.
void AudioCapture_FakeDeliver(const int16_t* samples, int32_t count) {
    std::lock_guard<std::mutex> lock(g_fakeLock);
    for (CAudioCapture* capture : g_fakeDevices) {
        if (capture->running) capture->sink(capture->user, samples, count);
    }
}
