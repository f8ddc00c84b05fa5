// The comb and all-pass reverberator: per channel eight damped combs in
// parallel, then four all-passes in series, and a ramped wet/dry mix.
#include "engine/audio/audio_effect_kinds.h"

namespace {

// Feeds each channel's scaled input to its combs, sums their delayed outputs, passes the sum
// through the all-passes and blends the result with the dry sample. The delay lines are slices of
// one zeroed buffer that the constructor measures, allocates and then hands out in order. SetSize
// and SetDamp write the comb coefficients, both at construction and when a parameter changes, and
// ProcessBlock reads them for every sample.
constexpr uint64_t kCombLengths[2][8] = {{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617},
                                         {1139, 1211, 1300, 1379, 1445, 1514, 1580, 1640}};
// Row 1, for odd channels, is row 0 plus 23 samples in both tables, so the two sides of a stereo
// pair do not echo in step.
constexpr uint64_t kAllPassLengths[2][4] = {{556, 441, 341, 225}, {579, 464, 364, 248}};

}  // namespace

Reverb1Effect::Reverb1Effect(const float* values) {
    uint64_t total = 0;
    for (int32_t channel = 0; channel < AUDIO_EFFECT_MAX_CHANNELS; ++channel) {
        const int32_t odd = channel & 1;
        for (int32_t k = 0; k < 8; ++k) total += kCombLengths[odd][k];
        for (int32_t k = 0; k < 4; ++k) total += kAllPassLengths[odd][k];
    }
    // Sized in full before a pointer into it is taken, since growing it later would move the
    // samples and leave the `buffer` pointers dangling. An even channel needs 12587 floats and an
    // odd one 12863.
    m_storage.assign(total, 0.0f);
    float* next = m_storage.data();
    for (int32_t channel = 0; channel < AUDIO_EFFECT_MAX_CHANNELS; ++channel) {
        const int32_t odd = channel & 1;
        for (int32_t k = 0; k < 8; ++k) {
            Comb& comb = m_combs[channel * 8 + k];
            comb.length = kCombLengths[odd][k];
            comb.buffer = next;
            next += comb.length;
        }
        for (int32_t k = 0; k < 4; ++k) {
            AllPass& pass = m_allPasses[channel * 4 + k];
            pass.length = kAllPassLengths[odd][k];
            pass.buffer = next;
            next += pass.length;
        }
    }
    SetBypass(values[0]);
    SetSize(values[1]);
    SetDamp(values[2]);
    m_mix.Reset(values[3]);
}

Reverb1Effect::~Reverb1Effect() = default;

void Reverb1Effect::SetSize(float size) {
    // Maps 0..1 to 0.7..0.98, so 0.5 gives 0.84. The feedback stays below 1, which makes the tail
    // die away instead of growing.
    m_roomSize = AudioEffect_Clamp(size, 0.0f, 1.0f) * 0.28f + 0.7f;
    for (Comb& comb : m_combs) comb.feedback = AudioEffect_Clamp(m_roomSize, 0.0f, 1.0f);
}

void Reverb1Effect::SetDamp(float damp) {
    m_damping = AudioEffect_Clamp(damp, 0.0f, 1.0f) * 0.4f;
    for (Comb& comb : m_combs) {
        comb.damp1 = AudioEffect_Clamp(m_damping, 0.0f, 1.0f);
        // The two weights add up to 1, so the filter in the comb's loop dulls high frequencies
        // without changing the level of a steady signal. Full damping gives 0.4 and 0.6.
        comb.damp2 = 1.0f - comb.damp1;
    }
}

void Reverb1Effect::ApplyParameter(uint64_t index, float value) {
    switch (index) {
        case 1: SetSize(value); break;
        case 2: SetDamp(value); break;
        case 3: m_mix.Set(value); break;
        default: break;
    }
}

void Reverb1Effect::ProcessBlock(float* samples, uint64_t channels, uint64_t frames) {
    const uint64_t used = channels < uint64_t(AUDIO_EFFECT_MAX_CHANNELS) ? channels : AUDIO_EFFECT_MAX_CHANNELS;
    for (uint64_t f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        const float rampedMix = m_mix.Next();
        // Bypass only forces the mix to 0, which yields the dry sample. The ramp, combs and
        // all-passes still advance, so the tail is current when bypass ends.
        const float mix = m_bypass ? 0.0f : rampedMix;
        for (uint64_t j = 0; j < used; ++j) {
            const float x = frame[j];
            const float in = x * 0.015f;
            float sum = 0.0f;
            for (Comb* comb = &m_combs[j * 8]; comb != &m_combs[j * 8 + 8]; ++comb) {
                // Read before the slot is overwritten: it holds what was written `length` samples
                // ago. 1116 samples are about 25 ms at 44100 Hz.
                const float out = comb->buffer[comb->index];
                comb->store = out * comb->damp2 + comb->store * comb->damp1;
                comb->buffer[comb->index] = in + comb->store * comb->feedback;
                if (++comb->index == comb->length) comb->index = 0;
                sum += out;
            }
            float v = sum;
            for (AllPass* pass = &m_allPasses[j * 4]; pass != &m_allPasses[j * 4 + 4]; ++pass) {
                const float b = pass->buffer[pass->index];
                // The store uses the stage's input, so it has to come before `v` is replaced by
                // the stage's output.
                pass->buffer[pass->index] = v + b * pass->feedback;
                if (++pass->index == pass->length) pass->index = 0;
                v = b - v;
            }
            frame[j] = (1.0f - mix) * x + mix * v;
        }
    }
}
