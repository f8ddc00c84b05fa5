// The feedback delay: a line of five seconds at the output rate, read with
// linear interpolation between whole frames.
#include <algorithm>

#include "engine/audio/audio_effect_kinds.h"

// Mixes a signal with a delayed copy of itself that is fed back into the line. The constructor
// sizes an interleaved line from the output rate and channel count, ApplyParameter sets new ramp
// targets, and ProcessBlock takes one ramp step per frame and shares it among the channels. Each
// channel has its own write position in the common line.
DelayEffect::DelayEffect(const float* values) {
    SetBypass(values[0]);
    m_time.Reset(values[1]);
    m_feedback.Reset(values[2]);
    m_mix.Reset(values[3]);
    m_sampleRate = uint64_t(Audio_GetOutputSampleRate());
    m_channels = uint64_t(std::max(1, Audio_GetOutputChannels()));
    // At a rate of 48000 this is 240001 frames.
    m_length = uint64_t(float(m_sampleRate) * 5.0f + 1.0f);
    m_line.assign(m_channels * m_length, 0.0f);
    m_positions.assign(m_channels, 0);
}

void DelayEffect::ApplyParameter(uint64_t index, float value) {
    switch (index) {
        case 1: m_time.Set(value); break;
        case 2: m_feedback.Set(value); break;
        case 3: m_mix.Set(value); break;
        default: break;
    }
}

void DelayEffect::ProcessBlock(float* samples, uint64_t channels, uint64_t frames) {
    // Channels past the line's pass dry: the line was made for fewer.
    const uint64_t used = std::min(channels, m_channels);
    const int64_t length = int64_t(m_length);
    const float rate = float(m_sampleRate);
    for (uint64_t f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        const float t = m_time.Next();
        const float feedback = m_feedback.Next();
        const float rampedMix = m_mix.Next();
        // Bypass only silences the delayed part; the ramps and the line keep running.
        const float mix = m_bypass ? 0.0f : rampedMix;
        const float d = rate * t;
        const int64_t whole = int64_t(d);
        const float frac = d - float(whole);
        for (uint64_t j = 0; j < used; ++j) {
            const float x = frame[j];
            uint64_t& position = m_positions[j];
            // With position 40, a delay of 100.25 frames and 240001 frames in the line, r0 is -60
            // and wraps to 239941, and r1 is 239940.
            int64_t r0 = int64_t(int32_t(uint32_t(position))) - whole;
            while (r0 < 0) r0 += length;
            int64_t r1 = r0 - 1;
            while (r1 < 0) r1 += length;
            const float a = m_line[j + uint64_t(r0) * m_channels];
            const float b = m_line[j + uint64_t(r1) * m_channels];
            position = (position + 1) % m_length;
            // b is one frame older than a, so a fraction of 0.25 takes a quarter of b.
            const float delayed = a + (b - a) * frac;
            m_line[j + position * m_channels] = feedback * delayed + x;
            frame[j] = (1.0f - mix) * x + mix * delayed;
        }
    }
}
