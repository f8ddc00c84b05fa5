// A device thread that is still mixing while the process exits: the mixer's
// working memory lives as long as the thread, whatever order the exit
// handlers run in.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/al_device.h"
#include "engine/audio/al_mixer.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_state.h"

using namespace zmal;

namespace {

// The "device thread" of the test: mixes one block, then one more when the
// exit handler asks, as a device's thread does until its device is closed.
struct LateMixer {
    ALCdevice_struct* device = nullptr;
    std::mutex lock;
    std::condition_variable changed;
    bool firstDone = false;
    bool mixAgain = false;
    std::thread thread;

    void Mix() {
        std::vector<float> out(size_t(64) * size_t(device->channelCount), 0.0f);
        MixSourcesBlock(device, out.data(), 64);
    }
    void Run() {
        Mix();
        std::unique_lock<std::mutex> guard(lock);
        firstDone = true;
        changed.notify_all();
        changed.wait(guard, [this] { return mixAgain; });
        guard.unlock();
        Mix();
    }
};

LateMixer g_mixer;

// Registered before the thread's first block, so it runs after everything
// that block registered for exit; like the shut-down a program registers
// after start-up, it closes the device (joins its thread) last.
void CloseAtExit() {
    {
        std::lock_guard<std::mutex> guard(g_mixer.lock);
        g_mixer.mixAgain = true;
    }
    g_mixer.changed.notify_all();
    g_mixer.thread.join();
    Audio_ResetState();
}

void ExitWhileTheDeviceThreadMixes() {
    Audio_ResetState();
    g_mixer.device = new ALCdevice_struct();
    g_mixer.device->format = AL_FORMAT_STEREO_FLOAT32;
    g_mixer.device->sampleRate = 48000;
    Audio_InitOffline(g_mixer.device);
    std::atexit(CloseAtExit);
    g_mixer.thread = std::thread([] { g_mixer.Run(); });
    {
        std::unique_lock<std::mutex> guard(g_mixer.lock);
        g_mixer.changed.wait(guard, [] { return g_mixer.firstDone; });
    }
    std::exit(0);
}

TEST(MixerExitDeathTest, DeviceThreadMixesDuringExitHandlers) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWhileTheDeviceThreadMixes(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
