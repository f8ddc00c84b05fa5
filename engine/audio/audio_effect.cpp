// The effect kinds' parameter tables, the DSP factory, the parameter mailbox
// and smoothers, and the output-format queries.
#include "engine/audio/audio_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/al_context.h"
#include "engine/audio/al_device.h"
#include "engine/audio/audio_effect_kinds.h"

namespace {

// First row of every table, so that index 0 means bypass for every kind; AudioEffect::Process
// relies on that.
constexpr AudioEffectParamInfo kBypass{"bypass", 0.0f, 1.0f, 0.0f, true};

// A row's position is the parameter index used by UpdateParameter and by the script members, so
// rows cannot be reordered on their own: here factor is 2 and mix is 4.
const AudioEffectParamInfo kBitcrusher[] = {kBypass,
                                            {"gain", 0.0f, AUDIO_FLT_MAX, 1.0f, false},
                                            {"factor", 1.0f, 100.0f, 20.0f, true},
                                            {"resolution", 2.0f, 16.0f, 8.0f, true},
                                            {"mix", 0.0f, 1.0f, 0.8f, false}};
const AudioEffectParamInfo kDelay[] = {kBypass,
                                       {"time", 0.0f, 5.0f, 0.2f, false},
                                       {"feedback", 0.0f, 1.0f, 0.5f, false},
                                       {"mix", 0.0f, 1.0f, 0.35f, false}};
const AudioEffectParamInfo kGain[] = {kBypass, {"gain", 0.0f, AUDIO_FLT_MAX, 0.5f, false}};
const AudioEffectParamInfo kHpf[] = {kBypass,
                                     {"cutoff", 10.0f, 20000.0f, 1500.0f, false},
                                     {"q", 1.0f, 100.0f, 1.5f, false}};
const AudioEffectParamInfo kLpf[] = {kBypass,
                                     {"cutoff", 10.0f, 20000.0f, 500.0f, false},
                                     {"q", 1.0f, 100.0f, 1.5f, false}};
const AudioEffectParamInfo kReverb[] = {kBypass,
                                        {"size", 0.0f, 1.0f, 0.7f, false},
                                        {"damp", 0.0f, 1.0f, 0.1f, false},
                                        {"mix", 0.0f, 1.0f, 0.35f, false}};
const AudioEffectParamInfo kTremolo[] = {kBypass,
                                         {"rate", 0.0f, 20.0f, 5.0f, false},
                                         {"intensity", 0.0f, 1.0f, 1.0f, false},
                                         {"offset", 0.0f, 1.0f, 0.0f, false},
                                         {"shape", 0.0f, 4.0f, 0.0f, true}};
// The peak and shelf gains stop at 0.000001, which is -120 dB, instead of reaching zero like the
// plain gain. Their default of 0.01 is -40 dB.
const AudioEffectParamInfo kPeak[] = {kBypass,
                                      {"freq", 10.0f, 20000.0f, 1500.0f, false},
                                      {"q", 1.0f, 100.0f, 1.0f, false},
                                      {"gain", 0.000001f, AUDIO_FLT_MAX, 0.01f, false}};
const AudioEffectParamInfo kHiShelf[] = {kBypass,
                                         {"freq", 10.0f, 20000.0f, 5000.0f, false},
                                         {"q", 1.0f, 100.0f, 1.0f, false},
                                         {"gain", 0.000001f, AUDIO_FLT_MAX, 0.01f, false}};
const AudioEffectParamInfo kLoShelf[] = {kBypass,
                                         {"freq", 10.0f, 20000.0f, 500.0f, false},
                                         {"q", 1.0f, 100.0f, 1.0f, false},
                                         {"gain", 0.000001f, AUDIO_FLT_MAX, 0.01f, false}};
// Only bypass is listed; the bands are effect structs with parameters of their own.
const AudioEffectParamInfo kEq[] = {kBypass};

// The count is deduced from the array, so adding a row to a table updates it without further
// edits.
template <size_t N>
constexpr AudioEffectTable Table(const char* cls, const char* proto, const AudioEffectParamInfo (&params)[N]) {
    return AudioEffectTable{cls, proto, params, int32_t(N)};
}

// Indexed directly by kind, so the order must follow AudioEffectKind.
const AudioEffectTable kTables[AUDIO_EFFECT_KIND_COUNT] = {
    Table("BitcrusherEffect", "BitcrusherEffectPrototype", kBitcrusher),
    Table("DelayEffect", "DelayEffectPrototype", kDelay),
    Table("GainEffect", "GainEffectPrototype", kGain),
    Table("HPF2Effect", "HPF2EffectPrototype", kHpf),
    Table("LPF2Effect", "LPF2EffectPrototype", kLpf),
    Table("Reverb1Effect", "Reverb1EffectPrototype", kReverb),
    Table("TremoloEffect", "TremoloEffectPrototype", kTremolo),
    Table("PeakEQEffect", "PeakEQEffectPrototype", kPeak),
    Table("HiShelfEffect", "HiShelfEffectPrototype", kHiShelf),
    Table("LoShelfEffect", "LoShelfEffectPrototype", kLoShelf),
    Table("EQEffect", "EQEffectPrototype", kEq),
};

// About 0.9913, so a OnePoleParam closes roughly 0.87% of the remaining distance each frame. After
// 720 frames about 0.19% of it is left.
const float kOnePoleCoefficient = float(std::exp(-2.0 * 3.14159265358979323846 / 720.0));

}  // namespace

const AudioEffectTable* AudioEffect_Table(int32_t kind) {
    return kind >= 0 && kind < AUDIO_EFFECT_KIND_COUNT ? &kTables[kind] : nullptr;
}

// AudioEffectStruct::SetParameter asks this to decide whether parameter 1 must also stay under the
// output rate's limit.
bool AudioEffect_IsFrequencyKind(int32_t kind) {
    return kind == AUDIO_EFFECT_HPF2 || kind == AUDIO_EFFECT_LPF2 || kind == AUDIO_EFFECT_PEAKEQ ||
           kind == AUDIO_EFFECT_HISHELF || kind == AUDIO_EFFECT_LOSHELF;
}

int32_t Audio_GetOutputSampleRate() {
    const zmal::ALCcontext* c = zmal::ALC_GetCurrentContext();
    // A rate of zero or less counts as no device, so callers can divide by the result or size
    // buffers from it.
    if (c == nullptr || c->device == nullptr || c->device->sampleRate <= 0) return 48000;
    return c->device->sampleRate;
}

int32_t Audio_GetOutputChannels() {
    const zmal::ALCcontext* c = zmal::ALC_GetCurrentContext();
    if (c == nullptr || c->device == nullptr || c->device->channelCount <= 0) return 2;
    return c->device->channelCount;
}

// Half the sample rate is the highest frequency the output can carry. At 48000 Hz the 20000 cap
// decides; at 22050 Hz the limit is 11025.
float AudioEffect_FrequencyLimit() { return std::min(20000.0f, float(Audio_GetOutputSampleRate()) * 0.5f); }

void AudioEffect::Process(float* samples, uint64_t channels, uint64_t frames) {
    // Takes all pending bits and clears them in one step, so a write posted from now on sets its
    // bit again and waits for the next block. The acquire pairs with the release in
    // UpdateParameter and makes the posted values visible.
    uint32_t pending = m_pending.exchange(0, std::memory_order_acquire);
    while (pending != 0) {
        // Finds the lowest set bit, which the next line clears. Bits 1 and 4 are therefore applied
        // in that order, whichever was posted first.
        const int i = __builtin_ctz(pending);
        pending &= pending - 1;
        // This may already be a newer value than the one that set the bit; its own bit then
        // applies it once more, with the same result.
        const float v = m_posted[i].load(std::memory_order_relaxed);
        if (i == 0) {
            SetBypass(v);
        } else {
            ApplyParameter(uint64_t(i), v);
        }
    }
    // Comes after the mailbox, so posted parameters take effect even when there are no samples to
    // process.
    if (samples != nullptr && channels > 0) ProcessBlock(samples, channels, frames);
}

void AudioEffect::UpdateParameter(uint64_t index, float value) {
    if (index >= uint64_t(AUDIO_EFFECT_MAX_PARAMS)) return;
    // Bypass is exempt because SetBypass gives NaN a meaning: on.
    if (index != 0 && !std::isfinite(value)) return;
    // The value must be stored before its bit is set, or the mixing thread could see the bit and
    // read the old value. Several writes between two blocks collapse into the last one.
    m_posted[index].store(value, std::memory_order_relaxed);
    m_pending.fetch_or(1u << index, std::memory_order_release);
}

std::shared_ptr<AudioEffect> AudioEffect_Create(int32_t kind, const float* values) {
    switch (kind) {
        case AUDIO_EFFECT_BITCRUSHER: return std::make_shared<BitcrusherEffect>(values);
        case AUDIO_EFFECT_DELAY: return std::make_shared<DelayEffect>(values);
        case AUDIO_EFFECT_GAIN: return std::make_shared<GainEffect>(values);
        case AUDIO_EFFECT_REVERB1: return std::make_shared<Reverb1Effect>(values);
        case AUDIO_EFFECT_TREMOLO: return std::make_shared<TremoloEffect>(values);
        case AUDIO_EFFECT_HPF2:
        case AUDIO_EFFECT_LPF2:
        case AUDIO_EFFECT_PEAKEQ:
        case AUDIO_EFFECT_HISHELF:
        case AUDIO_EFFECT_LOSHELF: return std::make_shared<BiquadEffect>(kind, values);
        // The equaliser also ends here, since it needs its bands; EQEffectStruct::MakeEffect
        // builds it instead.
        default: return nullptr;
    }
}

// The two shares add up to one, so the value settles on its target without gain or loss.
OnePoleParam::OnePoleParam() : oneMinusCoefficient(1.0f - kOnePoleCoefficient), coefficient(kOnePoleCoefficient) {}

// Starts from wherever the value is now, even in mid-ramp, and always takes the full 720 frames.
// Going from 0 to 0.72 gives a step of 0.001. Once the frames run out, Next assigns the target
// itself, which removes the rounding error of the added steps.
void RampParam::Set(float value) {
    target = AudioEffect_Clamp(value, minimum, maximum);
    framesLeft = kLength;
    step = (target - current) / float(kLength);
}

void RampParam::Reset(float value) {
    target = current = AudioEffect_Clamp(value, minimum, maximum);
    framesLeft = 0;
    step = 0.0f;
}
