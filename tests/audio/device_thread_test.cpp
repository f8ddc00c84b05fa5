// The null device's own thread mixing while the main thread starts, changes
// and stops sources: every value the mixer reads is published under the
// context lock (this test is the one a thread-sanitizer run checks).
#include <atomic>

#include "engine/audio/audio_voice.h"
#include "tests/support/audio_fixture.h"

using namespace zmal;

namespace {

TEST(NullDeviceThreadTest, MixesWhileTheMainThreadChangesSources) {
    Audio_ResetState();
    CFakeClock clock(1000000);
    Clock_Install(&clock);
    Timing_Init();
    ALCdevice_struct* device = ALC_NewNullDevice();
    Audio_InitOffline(device);
    std::vector<int16_t> data(4800, 1000);
    uint32_t buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, data.data(), int32_t(data.size() * 2), 48000);
    const uint32_t source = Audio_State().sources[0];
    alSourcei(source, AL_BUFFER, int32_t(buffer));
    alSourcei(source, AL_LOOPING, 1);
    alSourcePlay(source);
    device->StartThread();  // sleeping on the fake clock moves it on
    // Until the device has mixed blocks of its own, and at least 2000 changes.
    for (int i = 0; i < 2000 || ALC_LastMixTime() == 0; ++i) {
        alSourcef(source, AL_GAIN, float(i % 10) / 10.0f);
        alSourcef(source, AL_PITCH, 1.0f + float(i % 5) / 10.0f);
        alSource3f(source, AL_POSITION, float(i % 7), 0, 1);
        alListenerf(AL_GAIN, 0.5f);
        if (i % 100 == 0) {
            alSourceStop(source);
            alSourcePlay(source);
        }
    }
    int32_t offset = -1;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    EXPECT_GE(offset, 0);
    EXPECT_LT(offset, 4800);
    Audio_ResetState();  // stops and joins the device's thread
    Clock_Install(nullptr);
}

}  // namespace
