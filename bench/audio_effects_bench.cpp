// Audio effects at 48 kHz stereo: each effect kind alone on 1024-frame
// blocks (a sample is one channel of one frame), and one bus whose eight
// slots hold bit-crusher, delay, gain, high-pass, low-pass, reverb, tremolo
// and the equaliser (with its peak and shelf bands), so every kind runs.
// Each row checks first that a block it processes is finite and changed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_effect.h"
#include "engine/audio/audio_effect_kinds.h"
#include "engine/audio/audio_effect_struct.h"

namespace {

constexpr uint64_t kFrames = 1024;
constexpr uint64_t kChannels = 2;
constexpr double kRate = 48000.0;

std::vector<float> Signal() {
    std::vector<float> block(kFrames * kChannels);
    for (size_t i = 0; i < block.size(); ++i) block[i] = float(0.4 * std::sin(0.031 * double(i)));
    return block;
}

bool Check(benchmark::State& state, bool right, const char* what) {
    if (!right) state.SkipWithError(what);
    return right;
}

// Whether a processed block is sound: every sample a finite number within
// the effects' reach, and (when `changes`) not the block that went in.
bool ProcessedIsSound(const std::vector<float>& in, const std::vector<float>& out, bool changes) {
    constexpr float kReach = 16.0f;
    const bool finite = std::all_of(out.begin(), out.end(), [](float s) { return std::isfinite(s) && std::fabs(s) < kReach; });
    return finite && (!changes || in != out);
}

// "per_sample": CPU time per sample; "per_audio_second": CPU time per
// second of 48 kHz stereo audio (10 ms would be 1 % of a core).
void Report(benchmark::State& state) {
    const double blocks = double(state.iterations());
    state.counters["per_sample"] =
        benchmark::Counter(blocks * double(kFrames * kChannels), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_audio_second"] =
        benchmark::Counter(blocks * double(kFrames) / kRate, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Effect structs belong to the collector, which does not run here: the
// benchmarks free them (an equaliser with its band structs) themselves.
struct FreeEffectStruct {
    void operator()(AudioEffectStruct* effect) const {
        if (effect->type == AUDIO_EFFECT_EQ) {
            for (AudioEffectStruct*& band : static_cast<EQEffectStruct*>(effect)->bands) {
                delete band;
                band = nullptr;
            }
        }
        delete effect;
    }
};
using EffectStructPtr = std::unique_ptr<AudioEffectStruct, FreeEffectStruct>;

void BM_EffectKind(benchmark::State& state) {
    const int32_t kind = int32_t(state.range(0));
    EffectStructPtr eq;  // outlives the effect it made
    std::shared_ptr<AudioEffect> effect;
    if (kind == AUDIO_EFFECT_EQ) {
        eq.reset(AudioEffectStruct_Create(kind, nullptr));
        effect = eq->MakeEffect();
    } else {
        const AudioEffectTable* table = AudioEffect_Table(kind);
        float values[AUDIO_EFFECT_MAX_PARAMS] = {};
        for (int32_t i = 0; i < table->count; ++i) values[i] = table->params[i].defaultValue;
        effect = AudioEffect_Create(kind, values);
    }
    state.SetLabel(AudioEffect_Table(kind)->className);
    const std::vector<float> signal = Signal();
    std::vector<float> block = signal;
    effect->Process(block.data(), kChannels, kFrames);
    if (!Check(state, ProcessedIsSound(signal, block, true), "the effect's block is not finite or unchanged")) return;
    for (auto _ : state) {
        block = signal;
        effect->Process(block.data(), kChannels, kFrames);
        benchmark::DoNotOptimize(block.data());
    }
    Report(state);
}
BENCHMARK(BM_EffectKind)->DenseRange(0, AUDIO_EFFECT_KIND_COUNT - 1);

void BM_BusWithEveryKind(benchmark::State& state) {
    // The structs outlive the bus whose slots hold them.
    std::vector<EffectStructPtr> effects;
    auto bus = std::make_unique<AudioBus>();
    const int32_t kinds[AUDIO_BUS_SLOTS] = {AUDIO_EFFECT_BITCRUSHER, AUDIO_EFFECT_DELAY,   AUDIO_EFFECT_GAIN,
                                            AUDIO_EFFECT_HPF2,       AUDIO_EFFECT_LPF2,    AUDIO_EFFECT_REVERB1,
                                            AUDIO_EFFECT_TREMOLO,    AUDIO_EFFECT_EQ};
    for (int32_t slot = 0; slot < AUDIO_BUS_SLOTS; ++slot) {
        effects.emplace_back(AudioEffectStruct_Create(kinds[slot], nullptr));
        bus->SetEffect(uint64_t(slot), effects.back().get());
    }
    const std::vector<float> signal = Signal();
    bus->ResizeBuffer(kChannels, kFrames);
    std::copy(signal.begin(), signal.end(), bus->buffer.begin());
    bus->ProcessChain(kChannels, kFrames);
    const std::vector<float> processed(bus->buffer.begin(), bus->buffer.begin() + signal.size());
    if (!Check(state, ProcessedIsSound(signal, processed, true), "the bus's block is not finite or unchanged")) return;
    for (auto _ : state) {
        bus->ResizeBuffer(kChannels, kFrames);
        std::copy(signal.begin(), signal.end(), bus->buffer.begin());
        bus->ProcessChain(kChannels, kFrames);
        benchmark::DoNotOptimize(bus->buffer.data());
    }
    Report(state);
}
BENCHMARK(BM_BusWithEveryKind);

}  // namespace
