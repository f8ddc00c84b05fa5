// The equaliser's DSP side: the borrowed band instances run in series over
// the block; bypass restores the dry copy while the bands keep running.
#include "engine/audio/audio_effect_kinds.h"

#include <algorithm>
#include <utility>

EQEffect::EQEffect(bool bypass, std::vector<std::weak_ptr<AudioEffect>> bands) : m_bands(std::move(bands)) {
    m_bypass = bypass;
}

void EQEffect::ProcessBlock(float* samples, uint64_t channels, uint64_t frames) {
    // Blocks have at most eight channels; a wider one is left as it is.
    if (channels > uint64_t(AUDIO_EFFECT_MAX_CHANNELS)) return;
    const uint64_t count = channels * frames;
    if (m_dry.size() < count) m_dry.resize(count);
    std::copy(samples, samples + count, m_dry.begin());
    for (const std::weak_ptr<AudioEffect>& weak : m_bands) {
        if (std::shared_ptr<AudioEffect> band = weak.lock()) band->Process(samples, channels, frames);
    }
    if (m_bypass) std::copy(m_dry.begin(), m_dry.begin() + std::ptrdiff_t(count), samples);
}
