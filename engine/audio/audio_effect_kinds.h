// The DSP classes of the effect kinds: gain, bit-crusher, delay, the five
// biquad filters, the equaliser, reverb and tremolo with its LFO.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_effect.h"

// Multiplies every sample by a linear gain; also every bus's gain stage.
class GainEffect final : public AudioEffect {
public:
    GainEffect() = default;  // a bus's gain stage: gain 1, not bypassed
    explicit GainEffect(const float* values);
    float Gain() const { return m_gain; }

protected:
    void ProcessBlock(float* samples, uint64_t channels, uint64_t frames) override;
    void ApplyParameter(uint64_t index, float value) override;

private:
    float m_gain = 1.0f;
};

// Sample-and-hold every `factor` frames, quantised to `resolution` bits,
// behind a smoothed pre-gain and a ramped wet/dry mix.
class BitcrusherEffect final : public AudioEffect {
public:
    explicit BitcrusherEffect(const float* values);

protected:
    void ProcessBlock(float* samples, uint64_t channels, uint64_t frames) override;
    void ApplyParameter(uint64_t index, float value) override;

private:
    OnePoleParam m_gain;
    int32_t m_factor = 20;
    int32_t m_resolution = 8;
    RampParam m_mix{0.0f, 1.0f};
    float m_held[AUDIO_EFFECT_MAX_CHANNELS] = {};
    uint64_t m_holdCounter = 0;
};

// Feedback delay of up to 5 seconds with fractional time and wet/dry mix.
// The line is sized once, for the output format at creation.
class DelayEffect final : public AudioEffect {
public:
    explicit DelayEffect(const float* values);
    uint64_t LineFrames() const { return m_length; }
    uint64_t LineChannels() const { return m_channels; }

protected:
    void ProcessBlock(float* samples, uint64_t channels, uint64_t frames) override;
    void ApplyParameter(uint64_t index, float value) override;

private:
    RampParam m_time{0.0f, 5.0f};
    RampParam m_feedback{0.0f, 1.0f};
    RampParam m_mix{0.0f, 1.0f};
    uint64_t m_sampleRate = 48000;
    uint64_t m_channels = 1;
    uint64_t m_length = 1;
    std::vector<float> m_line;          // sample (c, f) at c + f * channels
    std::vector<uint64_t> m_positions;  // write position per channel
};

// Second-order filter coefficients, already divided by a0.
struct BiquadCoefficients {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// Coefficients of a filter kind (high-pass, low-pass, peak, high shelf, low
// shelf) at frequency f, bandwidth q and linear gain at sample rate fs.
BiquadCoefficients Biquad_Coefficients(int32_t kind, float f, float q, float gain, float fs);

// One biquad: high-pass, low-pass, peak or shelf.
class BiquadEffect final : public AudioEffect {
public:
    BiquadEffect(int32_t kind, const float* values);
    const BiquadCoefficients& Coefficients() const { return m_coefficients; }
    float Frequency() const { return m_frequency; }

protected:
    void ProcessBlock(float* samples, uint64_t channels, uint64_t frames) override;
    void ApplyParameter(uint64_t index, float value) override;

private:
    void Recompute();

    int32_t m_kind;
    float m_frequency;
    float m_q;
    float m_gain = 1.0f;
    BiquadCoefficients m_coefficients;
    struct State {
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    } m_state[AUDIO_EFFECT_MAX_CHANNELS];
};

// Eight band instances in series; the instances belong to the band structs,
// the equaliser only borrows them.
class EQEffect final : public AudioEffect {
public:
    EQEffect(bool bypass, std::vector<std::weak_ptr<AudioEffect>> bands);

protected:
    void ProcessBlock(float* samples, uint64_t channels, uint64_t frames) override;
    void ApplyParameter(uint64_t, float) override {}

private:
    std::vector<std::weak_ptr<AudioEffect>> m_bands;
    std::vector<float> m_dry;
};

// Eight damped combs in parallel and four all-passes in series per channel.
class Reverb1Effect final : public AudioEffect {
public:
    explicit Reverb1Effect(const float* values);
    ~Reverb1Effect() override;

protected:
    void ProcessBlock(float* samples, uint64_t channels, uint64_t frames) override;
    void ApplyParameter(uint64_t index, float value) override;

private:
    struct Comb {
        float damp1 = 0, damp2 = 0, feedback = 0, store = 0;
        float* buffer = nullptr;
        uint64_t index = 0, length = 0;
    };
    struct AllPass {
        float feedback = 0.5f;
        float* buffer = nullptr;
        uint64_t index = 0, length = 0;
    };
    void SetSize(float size);
    void SetDamp(float damp);

    float m_roomSize = 0.0f;
    float m_damping = 0.0f;
    RampParam m_mix{0.0f, 1.0f};
    std::vector<float> m_storage;  // every comb's and all-pass's buffer
    Comb m_combs[8 * AUDIO_EFFECT_MAX_CHANNELS];
    AllPass m_allPasses[4 * AUDIO_EFFECT_MAX_CHANNELS];
};

// Low-frequency oscillator reading one of five 512-entry wave tables.
class WavetableLFO {
public:
    WavetableLFO();
    float Next();
    void SetRate(float rate);
    void SetSampleRate(uint64_t sampleRate);
    void SetShape(int32_t shape);
    void SetPhaseOffset(float offset);
    float Phase() const { return m_phase; }
    float Step() const { return m_step; }
    // Sets the phase directly (tests of the table edge).
    void SetPhaseForTests(float phase) { m_phase = phase; }

private:
    uint64_t m_sampleRate = 48000;
    int32_t m_shape = 0;
    float m_rate = 1.0f;
    float m_phase = 0.0f;
    float m_step = 0.0f;
    float m_offset = 0.0f;
};

// Entry k of wave table `shape` (0-4), k in 0..511.
float WavetableLFO_TableEntry(int32_t shape, int32_t k);

// Amplitude modulation of each channel by its own LFO; odd channels may run
// with a phase offset.
class TremoloEffect final : public AudioEffect {
public:
    explicit TremoloEffect(const float* values);

protected:
    void ProcessBlock(float* samples, uint64_t channels, uint64_t frames) override;
    void ApplyParameter(uint64_t index, float value) override;

private:
    OnePoleParam m_intensity;
    WavetableLFO m_lfos[AUDIO_EFFECT_MAX_CHANNELS];
};
