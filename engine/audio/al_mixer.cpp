// The mixer: resampling kernels, ramped accumulation into the main mix, the
// conversion to the device format, and the advance step after each block.
#include "engine/audio/al_mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "engine/audio/al_context.h"
#include "engine/audio/al_device.h"
#include "engine/audio/al_mix_blocks.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/audio_bus.h"
#include "engine/audio/end_of_playback.h"
#include "engine/core/timing.h"
#include "engine/core/console.h"

namespace zmal {

namespace {

// Mixes the playing sources of the current context into one block per call, then moves them on.
// MixSourcesBlock resamples each source with the Kernel its format needs, adds the result with
// RampedAccumulate to a bus buffer or the main mix, and converts the sum with WriteOutput. The
// kernels only read a source's position; AdvanceSourcePositions changes it afterwards. It must
// therefore follow the mix with the same frame count, because it relies on the blockPitchFactor
// and startFrames the mix stored. Both hold the context's lock while they touch the sources.
std::atomic<int64_t>& LastMixTime() { return Audio_State().mixer.lastMixTime; }

// Scratch memory of the mixing thread: the resampled source block and the mix
// of every source (the main mix), reused from block to block.
struct MixScratch {
    std::vector<float> source;
    std::vector<float> mix;
};

// Made once and never destroyed: a device thread may still be mixing while
// the process exits, after the statics are gone.
MixScratch& Scratch() {
    static MixScratch* const scratch = new MixScratch;
    return *scratch;
}

// Unsigned 8-bit samples are centred on 128: 0 becomes -1, 128 becomes 0 and 255 becomes about
// 0.992.
inline float SampleOf(uint8_t v) { return (float(v) - 128.0f) / 128.0f; }
inline float SampleOf(int16_t v) { return float(v) / 32768.0f; }
inline float SampleOf(float v) { return v; }

// The distance a source moves per output frame, in 1/16384 of a source frame, so 16384 is one
// whole frame. A 44100 Hz buffer on a 48000 Hz device at pitch 1 gives 0.91875 * 16384, cut to
// 15052. The kernels and AdvanceSourcePositions share it so that they move in step.
uint32_t Step16(const ALCsource* s, const ALCbuffer* b, const ALCdevice_struct* device) {
    if (device->sampleRate <= 0) return 0;
    const float step = s->blockPitchFactor * s->pitch * float(b->frequency) / float(device->sampleRate) * 16384.0f;
    // Written as a negation so that NaN is caught as well as zero and negative steps; a step of 0
    // holds the source in place.
    if (!(step > 0)) return 0;
    // Converting a float beyond the uint32_t range is undefined. The cap also leaves room for
    // adding a fraction below 16384 without wrapping.
    return step >= 4.0e9f ? 4000000000u : static_cast<uint32_t>(step);
}

// The frame after `pos` in `b` for interpolation, following the loop and the
// queue; the current frame when there is none.
template <int C, typename T>
const T* NextFrame(const ALCbuffer* b, uint32_t pos, bool looping) {
    uint32_t next = pos + 1;
    // Only a position inside the loop wraps; one already past loopEnd plays on to the end of the
    // buffer.
    if (looping && pos < b->loopEnd && next >= b->loopEnd) {
        next = b->loopStart;
    } else if (next >= b->frameCount) {
        const ALCbuffer* q = b->queueNext;
        const uint32_t into = next - b->frameCount;
        if (q != nullptr && q->format == b->format && into < q->frameCount) {
            return reinterpret_cast<const T*>(q->data) + size_t(into) * C;
        }
        // With no neighbour the frame is blended with itself, which holds its value and reads
        // nothing past the buffer.
        next = pos;
    }
    return reinterpret_cast<const T*>(b->data) + size_t(next) * C;
}

// Writes up to u frames of interleaved float samples of the source from its
// current position; the frames written before the data ran out.
template <int C, typename T>
int32_t Kernel(float* dst, int32_t u, const ALCbuffer* buffer, const ALCsource* s, uint32_t step) {
    const ALCbuffer* b = buffer;
    uint32_t pos = s->offset;
    uint32_t frac = s->fraction;
    const bool looping = s->looping;
    // The stored offset may lie beyond the current buffer; walk the queue to the buffer that holds
    // it, or produce nothing when the queue ends first.
    while (pos >= b->frameCount) {
        if (b->queueNext == nullptr) return 0;
        pos -= b->frameCount;
        b = b->queueNext;
    }
    int32_t i = 0;
    while (i < u) {
        const bool loopRun = looping && pos < b->loopEnd;
        // Inside the loop a run ends at loopEnd, otherwise at the end of the buffer. The last
        // frame of a run fails the test below and takes the one-frame path, since its neighbour
        // may be elsewhere.
        const uint32_t fastEnd = loopRun ? b->loopEnd : b->frameCount;
        if (pos + 1 < fastEnd) {
            // A run in which the next frame is always the following one of
            // this buffer: no loop or queue rule applies inside it.
            const T* data = reinterpret_cast<const T*>(b->data);
            while (i < u) {
                const T* cur = data + size_t(pos) * C;
                const float t = float(frac) * (1.0f / 16384.0f);
                for (int c = 0; c < C; ++c) {
                    const float a = SampleOf(cur[c]);
                    dst[i * C + c] = a + t * (SampleOf(cur[C + c]) - a);
                }
                ++i;
                // Whole frames carry from the fraction into pos: 15052 + 15052 = 30104 moves pos
                // by 1 and leaves 13720.
                frac += step;
                pos += frac >> 14;
                frac &= 16383;
                if (pos + 1 >= fastEnd) break;
            }
            if (pos < fastEnd) continue;
            if (loopRun) {
                // The overshoot past loopEnd is kept, so the loop length stays exact: with a loop
                // of 100 to 200, pos 205 becomes 105. A span of at least 1 keeps the modulo from
                // dividing by zero.
                const uint32_t span = b->loopEnd > b->loopStart ? b->loopEnd - b->loopStart : 1;
                pos = b->loopStart + (pos - b->loopEnd) % span;
                continue;
            }
            while (pos >= b->frameCount) {
                if (b->queueNext == nullptr || b->queueNext->format != b->format) return i - 1;
                pos -= b->frameCount;
                b = b->queueNext;
            }
            continue;
        }
        const T* cur = reinterpret_cast<const T*>(b->data) + size_t(pos) * C;
        const T* next = NextFrame<C, T>(b, pos, looping);
        const float t = float(frac) * (1.0f / 16384.0f);
        for (int c = 0; c < C; ++c) {
            dst[i * C + c] = (1.0f - t) * SampleOf(cur[c]) + t * SampleOf(next[c]);
        }
        // The position before the step decides whether this frame crossed loopEnd from inside the
        // loop, the only case that wraps.
        const uint32_t before = pos;
        frac += step;
        pos += frac >> 14;
        frac &= 16383;
        if (looping && before < b->loopEnd && pos >= b->loopEnd) {
            const uint32_t span = b->loopEnd > b->loopStart ? b->loopEnd - b->loopStart : 1;
            pos = b->loopStart + (pos - b->loopEnd) % span;
        } else {
            while (pos >= b->frameCount) {
                if (b->queueNext == nullptr || b->queueNext->format != b->format) return i;
                pos -= b->frameCount;
                b = b->queueNext;
            }
        }
        ++i;
    }
    return u;
}

using KernelFn = int32_t (*)(float*, int32_t, const ALCbuffer*, const ALCsource*, uint32_t);

// Kernels exist for one or two channels only, and samples of four bytes are read as float. For
// null, MixSourcesBlock logs the format and skips the source.
KernelFn KernelFor(int32_t channels, int32_t bytes) {
    if (channels == 1 && bytes == 1) return Kernel<1, uint8_t>;
    if (channels == 1 && bytes == 2) return Kernel<1, int16_t>;
    if (channels == 1 && bytes == 4) return Kernel<1, float>;
    if (channels == 2 && bytes == 1) return Kernel<2, uint8_t>;
    if (channels == 2 && bytes == 2) return Kernel<2, int16_t>;
    if (channels == 2 && bytes == 4) return Kernel<2, float>;
    return nullptr;
}

// A mono source whose gains do not move this block: one pass adds it to
// every output channel it reaches. False when a gain ramps.
bool AccumulateSteadyMono(const ALCdevice_struct* device, const float* source, int32_t deviceChannels,
                          float* destination, ALCgains* previous, const ALCgains& next, int32_t ramp,
                          int32_t frames) {
    // Nine entries suffice because MixSourcesBlock clamps the channel count to 9.
    float gains[9];
    int32_t active[9];
    int32_t count = 0;
    for (int32_t k = 0; k < deviceChannels; ++k) {
        const float m = ChannelMixGain(device, 1, deviceChannels, 0, k);
        const float g = m * previous->gains[k];
        const float step = ramp < 1 ? 0.0f : (m * next.gains[k] - g) / float(ramp);
        // This returns before anything is added, so RampedAccumulate can still do the whole job.
        if (std::fabs(step) > 1.1920929e-7f) return false;
        if (std::fabs(g) > 0.001f) {
            gains[count] = g;
            active[count++] = k;
        }
    }
    // Two audible channels on a stereo device must be 0 and 1 in that order, so their indices can
    // be fixed.
    if (count == 2 && deviceChannels == 2) {
        const float left = gains[0], right = gains[1];
        for (int32_t f = 0; f < frames; ++f) {
            destination[2 * f] += left * source[f];
            destination[2 * f + 1] += right * source[f];
        }
        return true;
    }
    for (int32_t f = 0; f < frames; ++f) {
        for (int32_t a = 0; a < count; ++a) destination[size_t(f) * deviceChannels + active[a]] += gains[a] * source[f];
    }
    return true;
}

// Adds every source channel to every device channel, moving each gain in a straight line over ramp
// frames. From 0.5 to 1.0 over 500 frames, at a channel gain of 1, the step is 0.001. A ramp below
// 1 means no movement, and the previous gain holds.
void RampedAccumulate(const ALCdevice_struct* device, int32_t sourceChannels, const float* source,
                      int32_t deviceChannels, float* destination, ALCgains* previous, const ALCgains& next,
                      int32_t ramp, int32_t frames) {
    if (sourceChannels == 1 &&
        AccumulateSteadyMono(device, source, deviceChannels, destination, previous, next, ramp, frames)) {
        return;
    }
    for (int32_t j = 0; j < sourceChannels; ++j) {
        for (int32_t k = 0; k < deviceChannels; ++k) {
            const float m = ChannelMixGain(device, sourceChannels, deviceChannels, j, k);
            float g = m * previous->gains[k];
            const float step = ramp < 1 ? 0.0f : (m * next.gains[k] - g) / float(ramp);
            int32_t f = 0;
            if (std::fabs(step) > 1.1920929e-7f) {
                const int32_t rampFrames = std::min(frames, ramp);
                for (; f < rampFrames; ++f) {
                    destination[size_t(f) * deviceChannels + k] += g * source[size_t(f) * sourceChannels + j];
                    g += step;
                }
                if (rampFrames == ramp) g = next.gains[k];
                previous->gains[k] = g;
            }
            if (std::fabs(g) > 0.001f) {
                for (; f < frames; ++f) {
                    destination[size_t(f) * deviceChannels + k] += g * source[size_t(f) * sourceChannels + j];
                }
            }
        }
    }
}

void WriteOutput(const ALCdevice_struct* device, const float* mix, void* output, int32_t samples) {
    const int32_t bytes = AL_FormatSampleBytes(device->format);
    if (bytes == 2) {
        auto* out = static_cast<int16_t*>(output);
        for (int32_t i = 0; i < samples; ++i) {
            // Clamped before the cast, because a float outside the int16_t range has no defined
            // conversion; a full-scale 1.0 becomes 32767. Float output is copied unclamped.
            const float v = std::clamp(mix[i] * 32768.0f, -32768.0f, 32767.0f);
            out[i] = static_cast<int16_t>(v);
        }
    } else if (bytes == 4) {
        std::copy(mix, mix + samples, static_cast<float*>(output));
    }
}

}  // namespace

int64_t ALC_LastMixTime() { return LastMixTime().load(); }
void ALC_SetLastMixTime(int64_t us) { LastMixTime().store(us); }

void MixSourcesBlock(ALCdevice_struct* device, void* output, int32_t n) {
    ALCcontext* c = ALC_GetCurrentContext();
    if (c == nullptr || device == nullptr || n <= 0) return;
    // The bus lock first, then the context's: bus changes wait for the block.
    MutexLock busLock(AudioBus_Mutex());
    MutexLock lock(c->lock);
    const int32_t channels = std::clamp(device->channelCount, 1, 9);
    MixScratch& scratch = Scratch();
    scratch.mix.assign(size_t(n) * channels, 0.0f);
    // Sources add into their bus's buffer; without buses, straight into the mix.
    const bool buses = AudioBus_PrepareBuffers(uint64_t(channels), uint64_t(n));
    if (scratch.source.size() < size_t(n) * 2) scratch.source.resize(size_t(n) * 2);
    const int64_t lastMix = LastMixTime().load();
    for (ALCsource* s : c->sources) {
        if (s->state != AL_PLAYING || s->currentBuffer == nullptr || (s->mask & device->mask) == 0) continue;
        ALCbuffer* b = s->currentBuffer;
        const int32_t sourceChannels = AL_FormatChannels(b->format);
        const int32_t bytes = AL_FormatSampleBytes(b->format);
        float* destination = buses ? AudioBus_BufferFor(s->output) : scratch.mix.data();
        int32_t u = n;
        s->startFrames = 0;
        // A source at its very beginning can start inside the block. If playTime is 5000 us after
        // the last mix and the buffer runs at 48000 Hz, l is 240; in a block of 512 frames the
        // source fills the last 272. With l at 0 or below, or beyond the block, the whole block is
        // used.
        if (s->offset == 0 && lastMix > 0) {
            const int64_t l = (s->playTime - lastMix) * b->frequency / 1000000;
            if (l > 0 && l < n) {
                destination += size_t(l) * channels;
                u = n - int32_t(l);
                // Tells AdvanceSourcePositions to move the source by these frames instead of the
                // whole block.
                s->startFrames = u;
            }
        }
        int32_t ramp = u;
        // A new source starts at its target gains; without this it would ramp from whatever
        // previousGains held before.
        if (s->firstBlock) {
            s->currentGain = s->targetGain;
            ComputeSourceGains(s, c, device, s->targetGain, &s->previousGains);
            s->firstBlock = false;
            ramp = 0;
        }
        ALCgains gains;
        ComputeSourceGains(s, c, device, s->targetGain, &gains);
        // Set before the kernel check: a source without a kernel still advances.
        s->blockPitchFactor = gains.pitchFactor;
        const KernelFn kernel = KernelFor(sourceChannels, bytes);
        if (kernel == nullptr || b->data == nullptr) {
            DebugConsole->Output("no mixing function for %d source channels %d source bytes\n", sourceChannels,
                                 bytes);
            continue;
        }
        const int32_t produced = kernel(scratch.source.data(), u, b, s, Step16(s, b, device));
        RampedAccumulate(device, sourceChannels, scratch.source.data(), channels, destination, &s->previousGains,
                         gains, ramp, std::min(produced, u));
        s->previousGains = gains;
        s->currentGain = s->targetGain;
    }
    if (buses) AudioBus_MixBuses(scratch.mix.data(), uint64_t(channels), uint64_t(n));
    ALC_RecordMixBlock(scratch.mix.data(), n, channels);
    if (output != nullptr) WriteOutput(device, scratch.mix.data(), output, n * channels);
    // Stored last, so the next block measures playTime from the end of this one.
    LastMixTime().store(Timing_GetTimeUs());
}

void AdvanceSourcePositions(ALCdevice_struct* device, int32_t n) {
    ALCcontext* c = ALC_GetCurrentContext();
    if (c == nullptr || device == nullptr) return;
    // Ids are gathered under the lock and reported after it is released, so the end-of-playback
    // handling runs without holding the context.
    std::vector<uint32_t> stopped;
    {
        MutexLock lock(c->lock);
        for (ALCsource* s : c->sources) {
            if (s->state != AL_PLAYING || s->currentBuffer == nullptr) continue;
            const int32_t frames = s->startFrames > 0 ? s->startFrames : n;
            // The same integer sum the kernel builds frame by frame, in 64 bits so the product
            // can't overflow. 512 frames at step 15052 from fraction 0 give 7706624: 470 frames
            // and a fraction of 6144.
            const uint64_t total = uint64_t(frames) * Step16(s, s->currentBuffer, device) + s->fraction;
            const uint64_t adv = total >> 14;
            uint64_t offset = s->offset + adv;
            s->fraction = uint32_t(total & 16383);
            for (;;) {
                ALCbuffer* b = s->currentBuffer;
                // For the buffer the block started in, offset - adv is where the block began; as
                // in the kernel, only a position that was inside the loop wraps.
                if (s->looping && offset >= b->loopEnd && offset - adv < b->loopEnd) {
                    const uint64_t span = b->loopEnd > b->loopStart ? b->loopEnd - b->loopStart : 1;
                    offset = (offset - b->loopEnd) % span + b->loopStart;
                    if (offset < b->frameCount) break;
                    continue;
                }
                if (offset < b->frameCount) break;
                // Only a source with a queue moves on to the next buffer; each one left behind
                // counts as processed.
                if (s->queueHead != nullptr && b->queueNext != nullptr) {
                    offset -= b->frameCount;
                    s->currentBuffer = b->queueNext;
                    ++s->processedCount;
                    continue;
                }
                if (s->queueHead != nullptr) s->processedCount = int32_t(s->queuedCount);
                s->state = AL_STOPPED;
                offset = 0;
                s->fraction = 0;
                stopped.push_back(s->id);
                break;
            }
            s->offset = uint32_t(offset);
        }
    }
    if (!stopped.empty()) EndOfPlayback_SourcesStopped(stopped);
}

}  // namespace zmal
