// Audio effects on the mixing side: the DSP base class with its parameter
// mailbox, the two parameter smoothers, the eleven effect kinds with their
// parameter tables, and the output-format queries effects size themselves by.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

enum AudioEffectKind : int32_t {
    AUDIO_EFFECT_BITCRUSHER = 0,
    AUDIO_EFFECT_DELAY = 1,
    AUDIO_EFFECT_GAIN = 2,
    AUDIO_EFFECT_HPF2 = 3,
    AUDIO_EFFECT_LPF2 = 4,
    AUDIO_EFFECT_REVERB1 = 5,
    AUDIO_EFFECT_TREMOLO = 6,
    AUDIO_EFFECT_PEAKEQ = 7,
    AUDIO_EFFECT_HISHELF = 8,
    AUDIO_EFFECT_LOSHELF = 9,
    AUDIO_EFFECT_EQ = 10,
};
constexpr int32_t AUDIO_EFFECT_KIND_COUNT = 11;
// Effects keep per-channel state for this many channels and touch no more.
constexpr int32_t AUDIO_EFFECT_MAX_CHANNELS = 8;
// Parameter indices 0 (bypass) to 4.
constexpr int32_t AUDIO_EFFECT_MAX_PARAMS = 5;
constexpr float AUDIO_FLT_MAX = 3.4028235e38f;

struct AudioEffectParamInfo {
    const char* name;
    float minimum;
    float maximum;
    float defaultValue;
    bool integer;
};

// One kind's script class names and parameters (parameter 0 is bypass).
struct AudioEffectTable {
    const char* className;
    const char* prototypeName;
    const AudioEffectParamInfo* params;
    int32_t count;
};

// The table of a kind 0-10; null for any other number.
const AudioEffectTable* AudioEffect_Table(int32_t kind);
// True for the kinds whose parameter 1 is a frequency held below half the
// output rate (high-pass, low-pass, peak and the shelves).
bool AudioEffect_IsFrequencyKind(int32_t kind);

// Sample rate and channel count of the current output device; 48000 and 2
// when there is none.
int32_t Audio_GetOutputSampleRate();
int32_t Audio_GetOutputChannels();

// The largest frequency a filter accepts at the current output rate.
float AudioEffect_FrequencyLimit();

// A DSP object run by the mixer on interleaved float blocks. Parameter writes
// come from the script thread while the mixing thread may be inside Process:
// they are posted to a mailbox and applied by the mixing thread at the start
// of the next block, so the DSP state (coefficients, ramps, phases) is only
// ever touched by one thread and never seen half-updated.
class AudioEffect {
public:
    AudioEffect() = default;
    virtual ~AudioEffect() = default;
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    // Applies the posted parameter writes, then processes `frames` frames of
    // `channels` interleaved samples in place.
    void Process(float* samples, uint64_t channels, uint64_t frames);
    // Posts a parameter write (any thread). Index 0 is bypass; a non-finite
    // value for any other index is dropped. Indices past 4 are ignored.
    void UpdateParameter(uint64_t index, float value);
    bool Bypassed() const { return m_bypass; }

protected:
    virtual void ProcessBlock(float* samples, uint64_t channels, uint64_t frames) = 0;
    // Mixing thread (or construction): one parameter write, index 1-4.
    virtual void ApplyParameter(uint64_t index, float value) = 0;
    // Any value but 0 turns bypass on (NaN too).
    void SetBypass(float value) { m_bypass = value != 0.0f; }

    bool m_bypass = false;

private:
    std::atomic<uint32_t> m_pending{0};
    std::atomic<float> m_posted[AUDIO_EFFECT_MAX_PARAMS] = {};
};

// A new DSP object of kinds 0-9 built from a struct's parameter values (at
// least the kind's parameter count of them); null for any other kind.
std::shared_ptr<AudioEffect> AudioEffect_Create(int32_t kind, const float* values);

// A value that moves towards its target by a fixed share each frame.
struct OnePoleParam {
    float target = 0.0f;
    float oneMinusCoefficient;
    float coefficient;
    float current = 0.0f;

    OnePoleParam();
    void Reset(float value) { target = current = value; }
    float Next() {
        current = coefficient * current + oneMinusCoefficient * target;
        return current;
    }
};

// A value that glides to a new target in equal steps over 720 frames.
struct RampParam {
    static constexpr uint64_t kLength = 720;
    float minimum;
    float maximum;
    float target = 0.0f;
    float current = 0.0f;
    float step = 0.0f;
    uint64_t framesLeft = 0;

    RampParam(float lo, float hi) : minimum(lo), maximum(hi) {}
    // Clamps to the range and starts a ramp to the value.
    void Set(float value);
    // Clamps to the range and jumps there without a ramp.
    void Reset(float value);
    float Next() {
        if (framesLeft > 0) {
            --framesLeft;
            current += step;
        } else {
            current = target;
            step = 0.0f;
        }
        return current;
    }
};

// Clamp that also sends NaN to the low end.
inline float AudioEffect_Clamp(float v, float lo, float hi) {
    if (!(v >= lo)) return lo;
    return v > hi ? hi : v;
}
