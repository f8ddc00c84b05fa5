// The second-order filters: high-pass, low-pass, peak and the two shelves,
// with coefficients after the Audio EQ Cookbook (bandwidth given as Q).
#include <cmath>

#include "engine/audio/audio_effect_kinds.h"

namespace {

// The cookbook formulas in precision T from cos w0, sin w0, q and gain.
template <typename T>
BiquadCoefficients Compute(int32_t kind, T cw, T sw, T q, T gain) {
    // Divides by q, so q must not be 0; BiquadEffect keeps it between 1 and 100. With sw = 1 and q
    // = 1, alpha is 0.5.
    const T alpha = sw / (T(2) * q);
    T a0 = 1, b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The gain is a linear amplitude, and A is its root because the peak and shelf formulas apply
    // it twice. Gain 4 gives A = 2, and the peak at the centre frequency is A * A = 4.
    const T A = std::sqrt(gain);
    const T rootA = std::sqrt(A);
    switch (kind) {
        // The three b terms add up to 0, so a constant signal is removed entirely.
        case AUDIO_EFFECT_HPF2:
            a0 = 1 + alpha;
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        // Here the b terms and the a terms both add up to 2 * (1 - cw), so a constant signal
        // passes at gain 1.
        case AUDIO_EFFECT_LPF2:
            a0 = 1 + alpha;
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        // At gain 1, A is 1 and the b terms equal the a terms, so the signal passes unchanged; the
        // same is true of both shelves.
        case AUDIO_EFFECT_PEAKEQ:
            a0 = 1 + alpha / A;
            b0 = 1 + alpha * A;
            b1 = -2 * cw;
            b2 = 1 - alpha * A;
            a1 = -2 * cw;
            a2 = 1 - alpha / A;
            break;
        case AUDIO_EFFECT_HISHELF:
            a0 = (A + 1) - (A - 1) * cw + 2 * rootA * alpha;
            b0 = A * ((A + 1) + (A - 1) * cw + 2 * rootA * alpha);
            b1 = -2 * A * ((A - 1) + (A + 1) * cw);
            b2 = A * ((A + 1) + (A - 1) * cw - 2 * rootA * alpha);
            a1 = 2 * ((A - 1) - (A + 1) * cw);
            a2 = (A + 1) - (A - 1) * cw - 2 * rootA * alpha;
            break;
        // The high shelf with the signs of the cosine terms turned round, which moves the boost or
        // cut to the low end.
        case AUDIO_EFFECT_LOSHELF:
            a0 = (A + 1) + (A - 1) * cw + 2 * rootA * alpha;
            b0 = A * ((A + 1) - (A - 1) * cw + 2 * rootA * alpha);
            b1 = 2 * A * ((A - 1) - (A + 1) * cw);
            b2 = A * ((A + 1) - (A - 1) * cw - 2 * rootA * alpha);
            a1 = -2 * ((A - 1) + (A + 1) * cw);
            a2 = (A + 1) + (A - 1) * cw - 2 * rootA * alpha;
            break;
        // An unknown kind keeps the starting values, b0 = 1 and a0 = 1 with the rest 0, which pass
        // the signal through.
        default: break;
    }
    // Dividing by a0 here lets ProcessBlock do without it.
    return BiquadCoefficients{float(b0 / a0), float(b1 / a0), float(b2 / a0), float(a1 / a0), float(a2 / a0)};
}

bool Finite(const BiquadCoefficients& c) {
    return std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2) && std::isfinite(c.a1) &&
           std::isfinite(c.a2);
}

}  // namespace

BiquadCoefficients Biquad_Coefficients(int32_t kind, float f, float q, float gain, float fs) {
    // The angle per sample: 12000 Hz at a rate of 48000 gives a quarter turn, about 1.5708.
    const float w0 = 6.2831855f * f / fs;
    if (kind == AUDIO_EFFECT_HPF2 || kind == AUDIO_EFFECT_LPF2) {
        return Compute<float>(kind, float(std::cos(double(w0))), float(std::sin(double(w0))), q, 1.0f);
    }
    const float cw = std::cos(w0), sw = std::sin(w0);
    BiquadCoefficients c = Compute<float>(kind, cw, sw, q, gain);
    // Very large gains overflow the single-precision products of the shelves.
    if (!Finite(c)) c = Compute<double>(kind, cw, sw, q, gain);
    return c;
}

BiquadEffect::BiquadEffect(int32_t kind, const float* values) : m_kind(kind) {
    SetBypass(values[0]);
    const float limit = AudioEffect_FrequencyLimit();
    // The order of the tests also handles NaN: the comparison fails and fmin returns the limit.
    m_frequency = values[1] < 10.0f ? 10.0f : std::fmin(values[1], limit);
    m_q = AudioEffect_Clamp(values[2], 1.0f, 100.0f);
    // The two pass filters have no gain, so values[3] is not read for them.
    if (kind != AUDIO_EFFECT_HPF2 && kind != AUDIO_EFFECT_LPF2) {
        m_gain = AudioEffect_Clamp(values[3], 0.000001f, AUDIO_FLT_MAX);
    }
    Recompute();
}

void BiquadEffect::Recompute() {
    const BiquadCoefficients c =
        Biquad_Coefficients(m_kind, m_frequency, m_q, m_gain, float(Audio_GetOutputSampleRate()));
    // Coefficients that are not finite are discarded and the filter goes on with its previous
    // ones.
    if (Finite(c)) m_coefficients = c;
}

void BiquadEffect::ApplyParameter(uint64_t index, float value) {
    switch (index) {
        case 1: m_frequency = value < 10.0f ? 10.0f : std::fmin(value, AudioEffect_FrequencyLimit()); break;
        case 2: m_q = AudioEffect_Clamp(value, 1.0f, 100.0f); break;
        case 3:
            // Returns before Recompute, as the pass filters ignore the gain.
            if (m_kind == AUDIO_EFFECT_HPF2 || m_kind == AUDIO_EFFECT_LPF2) return;
            m_gain = AudioEffect_Clamp(value, 0.000001f, AUDIO_FLT_MAX);
            break;
        default: return;
    }
    Recompute();
}

void BiquadEffect::ProcessBlock(float* samples, uint64_t channels, uint64_t frames) {
    // Channels past the state array are left untouched in the buffer.
    const uint64_t used = channels < uint64_t(AUDIO_EFFECT_MAX_CHANNELS) ? channels : AUDIO_EFFECT_MAX_CHANNELS;
    const BiquadCoefficients c = m_coefficients;
    for (uint64_t j = 0; j < used; ++j) {
        State s = m_state[j];
        // Samples are interleaved, so each channel starts at its own offset and steps by the
        // channel count.
        float* x = samples + j;
        for (uint64_t f = 0; f < frames; ++f, x += channels) {
            const float in = *x;
            const float y = c.b0 * in + c.b1 * s.x1 + c.b2 * s.x2 - c.a1 * s.y1 - c.a2 * s.y2;
            s.x2 = s.x1;
            s.x1 = in;
            s.y2 = s.y1;
            s.y1 = y;
            // The filter runs even while bypassed, so its history is current when the bypass ends
            // and the sound does not jump from old state.
            if (!m_bypass) *x = y;
        }
        // A state gone to infinity or NaN would keep the channel silent or
        // NaN for good: start it afresh.
        if (!std::isfinite(s.y1) || !std::isfinite(s.y2)) s = State{};
        m_state[j] = s;
    }
}
