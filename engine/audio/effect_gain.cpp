// The gain effect (also every bus's gain stage) and the bit-crusher.
#include <cmath>

#include "engine/audio/audio_effect_kinds.h"

// Scales a block by one gain, or coarsens it by holding samples over several frames and rounding
// them to a small set of levels. Both effects read their starting values from an array whose entry
// 0 is the bypass flag, and later take single changes through ApplyParameter, which clamps gain,
// factor and resolution to the same ranges as the constructors. ProcessBlock works in place on
// interleaved frames.
GainEffect::GainEffect(const float* values) {
    SetBypass(values[0]);
    m_gain = AudioEffect_Clamp(values[1], 0.0f, AUDIO_FLT_MAX);
}

void GainEffect::ApplyParameter(uint64_t index, float value) {
    if (index == 1) m_gain = AudioEffect_Clamp(value, 0.0f, AUDIO_FLT_MAX);
}

void GainEffect::ProcessBlock(float* samples, uint64_t channels, uint64_t frames) {
    if (m_bypass) return;
    const float g = m_gain;
    const uint64_t n = channels * frames;
    for (uint64_t i = 0; i < n; ++i) samples[i] *= g;
}

BitcrusherEffect::BitcrusherEffect(const float* values) {
    SetBypass(values[0]);
    m_gain.Reset(AudioEffect_Clamp(values[1], 0.0f, AUDIO_FLT_MAX));
    // The clamp comes before the cast, and the cast drops the fraction: 2.9 gives a factor of 2.
    m_factor = int32_t(AudioEffect_Clamp(values[2], 1.0f, 100.0f));
    m_resolution = int32_t(AudioEffect_Clamp(values[3], 2.0f, 16.0f));
    m_mix.Reset(values[4]);
}

void BitcrusherEffect::ApplyParameter(uint64_t index, float value) {
    switch (index) {
        case 1: m_gain.target = AudioEffect_Clamp(value, 0.0f, AUDIO_FLT_MAX); break;
        case 2: m_factor = int32_t(AudioEffect_Clamp(value, 1.0f, 100.0f)); break;
        case 3: m_resolution = int32_t(AudioEffect_Clamp(value, 2.0f, 16.0f)); break;
        case 4: m_mix.Set(value); break;
        default: break;
    }
}

void BitcrusherEffect::ProcessBlock(float* samples, uint64_t channels, uint64_t frames) {
    const uint64_t used = channels < uint64_t(AUDIO_EFFECT_MAX_CHANNELS) ? channels : AUDIO_EFFECT_MAX_CHANNELS;
    // Resolution 8 gives 128 levels: positive samples are scaled by 127 and the rest by 128, so
    // both 1.0 and -1.0 survive exactly. The lower limit of 2 keeps `high` at 1 or more, which the
    // division below needs.
    const int64_t levels = int64_t(std::pow(2.0, double(m_resolution - 1)));
    const float low = float(levels);
    const float high = float(levels - 1);
    for (uint64_t f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        const float g = m_gain.Next();
        const float m = m_mix.Next();
        for (uint64_t j = 0; j < used; ++j) {
            const float x = frame[j];
            if (m_holdCounter == 0) m_held[j] = AudioEffect_Clamp(g * x, -1.0f, 1.0f);
            if (!m_bypass) {
                const float q = m_held[j] > 0.0f ? high : low;
                m_held[j] = std::round(q * m_held[j]) / q;
                frame[j] = (1.0f - m) * x + m * m_held[j];
            }
        }
        // Advanced once per frame, so all channels take their new sample together. With a factor
        // of 4, one sample lasts four frames. The clamp to at least 1 rules out a modulo by zero.
        m_holdCounter = (m_holdCounter + 1) % uint64_t(m_factor);
    }
}
