// The audio mixer on the null device's format (48 kHz stereo 16-bit): 1,000
// looping voices at a pitch other than 1, on emitters with falloff, mixed
// block by block; beside it a naive C resampling mixer doing the same
// per-sample work without the engine's gains, ramps and position rules.
// "voices_per_core" is how many such voices one core could keep mixing in
// real time. Both rows check first that two blocks mixed one after the other
// carry sound and differ.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/al_context.h"
#include "engine/audio/al_device.h"
#include "engine/audio/al_mixer.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/console.h"

namespace {

constexpr int32_t kVoices = 1000;
constexpr int32_t kRate = 48000;
constexpr int32_t kBlock = 1600;
constexpr int32_t kSourceRate = 44100;
constexpr double kBlockSeconds = double(kBlock) / kRate;

bool Check(benchmark::State& state, bool right, const char* what) {
    if (!right) state.SkipWithError(what);
    return right;
}

// Whether two blocks mixed one after the other carry sound and differ (the
// voices moved on between them).
bool MixesMoveOn(const std::vector<int16_t>& first, const std::vector<int16_t>& second) {
    const auto loud = [](const std::vector<int16_t>& block) {
        return std::any_of(block.begin(), block.end(), [](int16_t sample) { return sample != 0; });
    };
    return loud(first) && loud(second) && first != second;
}

std::vector<int16_t> Tone() {
    std::vector<int16_t> samples(kSourceRate);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(8000 * std::sin(0.05 * double(i)));
    return samples;
}

void BM_EngineMixerThousandEmitterVoices(benchmark::State& state) {
    std::string quiet;
    DebugConsole->SetCapture(&quiet);
    Audio_ResetState();
    auto* device = new zmal::ALCdevice_struct();  // the null device's format, driven here
    Audio_InitOffline(device);
    Audio_SetChannelCount(kVoices);
    const std::vector<int16_t> tone = Tone();
    uint32_t buffer = 0;
    zmal::alGenBuffers(1, &buffer);
    zmal::alBufferData(buffer, zmal::AL_FORMAT_MONO16, tone.data(), int32_t(tone.size() * 2), kSourceRate);
    Audio_SetFalloffModel(2);
    const std::vector<uint32_t> sources = Audio_State().sources;
    for (int32_t i = 0; i < kVoices; ++i) {
        const uint32_t s = sources[size_t(i)];
        zmal::alSourcei(s, zmal::AL_BUFFER, int32_t(buffer));
        zmal::alSourcei(s, zmal::AL_LOOPING, 1);
        zmal::alSourcef(s, zmal::AL_PITCH, 0.9f + 0.0002f * float(i));
        zmal::alSourcef(s, zmal::AL_REFERENCE_DISTANCE, 100);
        zmal::alSourcef(s, zmal::AL_MAX_DISTANCE, 2000);
        zmal::alSource3f(s, zmal::AL_POSITION, float(i % 40) * 20 - 400, 0, float(i / 40) * 20);
        zmal::alSourcei(s, zmal::AL_DISTANCE_MODEL, int32_t(zmal::AL_INVERSE_DISTANCE_CLAMPED));
        zmal::alSourcePlay(s);
    }
    std::vector<int16_t> out(size_t(kBlock) * 2);
    const auto mixBlock = [&] {
        zmal::MixSourcesBlock(device, out.data(), kBlock);
        zmal::AdvanceSourcePositions(device, kBlock);
    };
    mixBlock();
    const std::vector<int16_t> first = out;
    mixBlock();
    if (Check(state, MixesMoveOn(first, out), "the voices mixed are silent or stand still")) {
        for (auto _ : state) {
            mixBlock();
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["voices_per_core"] =
        benchmark::Counter(kVoices * kBlockSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["core_fraction"] = benchmark::Counter(
        kBlockSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Audio_ResetState();
    DebugConsole->SetCapture(nullptr);
}
BENCHMARK(BM_EngineMixerThousandEmitterVoices)->Unit(benchmark::kMillisecond);

// The ceiling: per voice a 16.16 fixed-point position, linear interpolation
// and two constant channel gains, summed in float and clamped to 16 bits.
void BM_NaiveCMixerThousandVoices(benchmark::State& state) {
    const std::vector<int16_t> tone = Tone();
    struct Voice {
        uint64_t position;  // 32.32 fixed point
        uint64_t step;
        float left, right;
    };
    std::vector<Voice> voices(kVoices);
    for (int32_t i = 0; i < kVoices; ++i) {
        const double pitch = (0.9 + 0.0002 * i) * kSourceRate / kRate;
        voices[size_t(i)] = {0, uint64_t(pitch * 4294967296.0), 0.3f, 0.2f};
    }
    const uint64_t length = uint64_t(tone.size()) << 32;
    std::vector<float> mix(size_t(kBlock) * 2);
    std::vector<int16_t> out(size_t(kBlock) * 2);
    const auto mixBlock = [&] {
        std::memset(mix.data(), 0, mix.size() * sizeof(float));
        for (Voice& v : voices) {
            for (int32_t f = 0; f < kBlock; ++f) {
                const uint32_t index = uint32_t(v.position >> 32);
                const float t = float(uint32_t(v.position)) * (1.0f / 4294967296.0f);
                const uint32_t next = index + 1 < tone.size() ? index + 1 : 0;
                const float sample = (float(tone[index]) + t * float(tone[next] - tone[index])) * (1.0f / 32768.0f);
                mix[size_t(f) * 2] += sample * v.left;
                mix[size_t(f) * 2 + 1] += sample * v.right;
                v.position += v.step;
                if (v.position >= length) v.position -= length;
            }
        }
        for (size_t i = 0; i < mix.size(); ++i) {
            out[i] = int16_t(std::fmax(-32768.0f, std::fmin(32767.0f, mix[i] * 32768.0f)));
        }
    };
    mixBlock();
    const std::vector<int16_t> first = out;
    mixBlock();
    if (!Check(state, MixesMoveOn(first, out), "the voices mixed are silent or stand still")) return;
    for (auto _ : state) {
        mixBlock();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices_per_core"] =
        benchmark::Counter(kVoices * kBlockSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["core_fraction"] = benchmark::Counter(
        kBlockSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NaiveCMixerThousandVoices)->Unit(benchmark::kMillisecond);

}  // namespace
