// The audio tests' fixture: the audio engine started on an offline device
// (float stereo, 48 kHz) whose mixer the test drives block by block, a fake
// clock, captured debug console text, the events the audio engine posts, and
// the value fixture's clean-up of script values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/al_context.h"
#include "engine/audio/al_device.h"
#include "engine/audio/al_mixer.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_ogg.h"
#include "engine/audio/audio_state.h"
#include "engine/core/process.h"
#include "engine/core/timing.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/general_settings.h"
#include "engine/core/console.h"
#include "engine/file/async_request.h"
#include "engine/file/file_state.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/value_fixture.h"

struct PostedEvent {
    int32_t subtype;
    AsyncEventMap map;
    double Real(const char* key) const {
        const AsyncEventEntry* e = AsyncEventMap_Find(map, key);
        return e != nullptr ? e->real : -999.0;
    }
};

class AudioTest : public ValueTest {
protected:
    static constexpr int32_t kRate = 48000;

    void SetUp() override {
        ValueTest::SetUp();
        Clock_Install(&m_clock);
        m_clock.Set(1000000);
        Timing_Init();
        m_clock.Advance(1000000);
        File_ResetState();
        Audio_ResetState();
        m_console = std::make_unique<ConsoleCapture>(DebugConsole);
        device = new zmal::ALCdevice_struct();
        device->format = zmal::AL_FORMAT_STEREO_FLOAT32;
        device->sampleRate = kRate;
        // A game with audio on: its options switch audio on.
        m_savedOptionFlags = Options_State().flags;
        Options_State().flags |= 1u << OPTION_AUDIO_ENABLED;
        Audio_InitOffline(device);
    }
    void TearDown() override {
        Options_State().flags = m_savedOptionFlags;
        Audio_ResetState();
        File_ResetState();
        m_console.reset();
        Clock_Install(nullptr);
        ValueTest::TearDown();
    }

    // Mixes one block of `frames` and advances the sources past it.
    std::vector<float> Mix(int32_t frames) {
        std::vector<float> out(size_t(frames) * size_t(device->channelCount), 0.0f);
        zmal::MixSourcesBlock(device, out.data(), frames);
        zmal::AdvanceSourcePositions(device, frames);
        return out;
    }
    // Every event posted since the last call.
    std::vector<PostedEvent> Events() {
        std::vector<PostedEvent> events;
        Async_Dispatch([&](int32_t subtype, const AsyncEventMap& map) { events.push_back({subtype, map}); });
        return events;
    }
    std::string ConsoleText() const { return m_console->Text(); }
    // One audio tick after every streaming thread has finished a poll (so
    // what the streams do between two ticks does not depend on timing).
    void Tick(int64_t us = 16667) {
        m_clock.Advance(us);
        Ogg_PollThreadsNow();
        Audio_Tick();
    }

    CFakeClock m_clock;
    zmal::ALCdevice_struct* device = nullptr;  // owned by the audio engine
    std::unique_ptr<ConsoleCapture> m_console;
    uint32_t m_savedOptionFlags = 0;
};

// 16-bit little-endian samples as bytes.
inline std::vector<uint8_t> PcmBytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// A sine of `hz` at `rate`, `frames` long, amplitude 0.5 of full scale.
inline std::vector<int16_t> Sine(double hz, int32_t rate, int32_t frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames));
    for (int32_t i = 0; i < frames; ++i) out[size_t(i)] = int16_t(16384.0 * std::sin(2 * M_PI * hz * i / rate));
    return out;
}

// Sign changes from negative to non-negative of one channel of interleaved
// samples.
inline int32_t RisingCrossings(const std::vector<float>& samples, int32_t channels, int32_t channel) {
    int32_t count = 0;
    for (size_t i = size_t(channels + channel); i < samples.size(); i += size_t(channels)) {
        if (samples[i - size_t(channels)] < 0 && samples[i] >= 0) ++count;
    }
    return count;
}

// Runs the audio chunks of a finished data file through the registered
// loaders: the pre-scan of every chunk, then the main pass. False when a
// loader refuses the file.
inline bool LoadAudioChunks(const std::vector<uint8_t>& file) {
    for (int pass = 0; pass < 2; ++pass) {
        size_t at = 8;
        while (at + 8 <= file.size()) {
            uint32_t tag, length;
            std::memcpy(&tag, file.data() + at, 4);
            std::memcpy(&length, file.data() + at + 4, 4);
            const ChunkHandler* handler = ChunkLoaders_Find(tag);
            const ChunkLoaderFn loader =
                handler == nullptr ? nullptr : (pass == 0 ? handler->preScan : handler->mainPass);
            if (loader != nullptr && length > 0 && !loader(file.data() + at + 8, length, file.data(), file.size())) {
                return false;
            }
            at += 8 + length;
        }
    }
    return true;
}
