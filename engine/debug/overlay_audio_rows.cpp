// The audio window's voice rows read from the mixer context.
#include "engine/debug/overlay_audio_rows.h"

#include "engine/audio/al_context.h"
#include "engine/memory/mutex.h"

// Copies the mixer's sources into plain rows while holding the context's lock, so the caller can
// draw them after it is released. Null sources and those in no listed state give no row.
std::vector<AudioVoiceRow> DebugOverlay_AudioRows(zmal::ALCcontext* context) {
    using namespace zmal;
    std::vector<AudioVoiceRow> rows;
    if (context == nullptr) return rows;
    const MutexLock lock(context->lock);
    for (const ALCsource* source : context->sources) {
        if (source == nullptr) continue;
        uint32_t colour;
        if (source->state == AL_PLAYING) {
            colour = 0xFFFFFF;
        } else if (source->state == AL_PAUSED) {
            colour = 0xFFFF00;
        } else if (source->state == AL_STOPPED) {
            colour = 0xFF0000;
        } else {
            continue;  // never played
        }
        // A source whose id the context does not find shows no buffer: -1 and "none".
        const ALCbuffer* buffer = context->FindSource(source->id) != nullptr ? source->currentBuffer : nullptr;
        // The gain becomes 16.16 fixed point: 0.5 gives 32768.
        rows.push_back(AudioVoiceRow{source->id, buffer != nullptr ? static_cast<int32_t>(buffer->id) : -1,
                                     source->processedCount, source->queuedCount,
                                     static_cast<int32_t>(source->currentGain * 65536.0f),
                                     buffer != nullptr ? buffer->name : std::string("none"), source->offset, colour});
    }
    return rows;
}
