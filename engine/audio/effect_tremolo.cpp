// The tremolo: each channel's amplitude follows a wavetable LFO, with a
// smoothed intensity and a phase offset for odd channels.
#include <cmath>
#include <mutex>

#include "engine/audio/audio_effect_kinds.h"

namespace {

// Modulates amplitude by reading one precomputed cycle of a chosen shape at a moving phase. The
// tables are shared by all LFOs, while each channel has an LFO of its own with its phase, step and
// offset. TremoloEffect sends parameter changes to those LFOs, and its ProcessBlock advances each
// used one once per frame. Rate and sample rate may be set in either order, since both setters
// recompute the step.
constexpr int32_t kTableSize = 512;
constexpr int32_t kShapes = 5;

struct WaveTables {
    float entries[kShapes][kTableSize];
};

// Built once, by the first LFO made.
const WaveTables& Tables() {
    static WaveTables tables;
    static std::once_flag built;
    std::call_once(built, [] {
        for (int32_t k = 0; k < kTableSize; ++k) {
            // The factor is 1/512, so x runs from 0 to 511/512 and never reaches 1.
            const float x = float(k) * 0.001953125f;
            tables.entries[0][k] = 1.0f - x;
            tables.entries[1][k] = x;
            // Starting a quarter turn early and rescaling to 0..1 makes the sine begin at its
            // lowest point: entry 0 is about 0, entry 128 about 0.5 and entry 256 about 1.
            tables.entries[2][k] = (std::sin(6.2831855f * x - 1.5707964f) + 1.0f) * 0.5f;
            tables.entries[3][k] = x < 0.5f ? 0.0f : 1.0f;
            tables.entries[4][k] = x < 0.5f ? 2.0f * x : 2.0f - 2.0f * x;
        }
    });
    return tables;
}

}  // namespace

float WavetableLFO_TableEntry(int32_t shape, int32_t k) { return Tables().entries[shape][k]; }

// Building the tables here keeps that work out of the first processed block.
WavetableLFO::WavetableLFO() { Tables(); }

float WavetableLFO::Next() {
    const float* table = Tables().entries[m_shape];
    const float p = AudioEffect_Clamp(m_phase, 0.0f, 1.0f) * float(kTableSize);
    const int32_t i = int32_t(p);
    const float f = p - float(i);
    const float e = table[i % kTableSize];
    // The neighbour of entry 511 is entry 0, so interpolation closes the cycle. A phase of 0.25
    // lands exactly on entry 128.
    const float g = table[(i + 1) % kTableSize];
    m_phase += m_step;
    while (m_phase >= 1.0f) m_phase -= 1.0f;
    return e + (g - e) * f;
}

void WavetableLFO::SetRate(float rate) {
    m_rate = AudioEffect_Clamp(rate, 0.0f, 20.0f);
    // The step is the part of a cycle covered per sample: 5 Hz at 48000 gives one cycle every 9600
    // samples.
    m_step = m_rate / float(m_sampleRate);
}

void WavetableLFO::SetSampleRate(uint64_t sampleRate) {
    // A rate of 0 would make the step infinite or NaN, so the previous one is kept.
    if (sampleRate == 0) return;
    m_sampleRate = sampleRate;
    m_step = m_rate / float(sampleRate);
}

void WavetableLFO::SetShape(int32_t shape) { m_shape = shape < 0 ? 0 : (shape > 4 ? 4 : shape); }

void WavetableLFO::SetPhaseOffset(float offset) {
    const float o = AudioEffect_Clamp(offset, 0.0f, 1.0f);
    // Only the difference from the last offset is added, so setting the same offset twice moves
    // nothing. Going from 0.25 to 0.5 shifts the phase by 0.25.
    m_phase += o - m_offset;
    m_offset = o;
    while (m_phase >= 1.0f) m_phase -= 1.0f;
    while (m_phase < 0.0f) m_phase += 1.0f;
}

TremoloEffect::TremoloEffect(const float* values) {
    SetBypass(values[0]);
    const float rate = AudioEffect_Clamp(values[1], 0.0f, 20.0f);
    const float offset = AudioEffect_Clamp(values[3], 0.0f, 1.0f);
    const int32_t shape = int32_t(AudioEffect_Clamp(values[4], 0.0f, 4.0f));
    for (int32_t j = 0; j < AUDIO_EFFECT_MAX_CHANNELS; ++j) {
        m_lfos[j].SetRate(rate);
        if ((j & 1) != 0) m_lfos[j].SetPhaseOffset(offset);
        m_lfos[j].SetShape(shape);
    }
    m_intensity.Reset(AudioEffect_Clamp(values[2], 0.0f, 1.0f));
    const uint64_t sampleRate = uint64_t(Audio_GetOutputSampleRate());
    for (WavetableLFO& lfo : m_lfos) lfo.SetSampleRate(sampleRate);
}

void TremoloEffect::ApplyParameter(uint64_t index, float value) {
    switch (index) {
        case 1:
            for (WavetableLFO& lfo : m_lfos) lfo.SetRate(value);
            break;
        case 2: m_intensity.target = AudioEffect_Clamp(value, 0.0f, 1.0f); break;
        case 3:
            for (int32_t j = 1; j < AUDIO_EFFECT_MAX_CHANNELS; j += 2) m_lfos[j].SetPhaseOffset(value);
            break;
        case 4: {
            const int32_t shape = int32_t(AudioEffect_Clamp(value, 0.0f, 4.0f));
            for (WavetableLFO& lfo : m_lfos) lfo.SetShape(shape);
            break;
        }
        default: break;
    }
}

void TremoloEffect::ProcessBlock(float* samples, uint64_t channels, uint64_t frames) {
    const uint64_t used = channels < uint64_t(AUDIO_EFFECT_MAX_CHANNELS) ? channels : AUDIO_EFFECT_MAX_CHANNELS;
    for (uint64_t f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        const float a = m_intensity.Next();
        for (uint64_t j = 0; j < used; ++j) {
            // The LFO advances even in bypass, so the modulation resumes where it would have been.
            const float v = m_lfos[j].Next();
            // The gain works out as 1 - a * (1 - v): with intensity 0.5 it swings between 0.5 and
            // 1.
            if (!m_bypass) frame[j] = (1.0f - a) * frame[j] + frame[j] * v * a;
        }
    }
}
