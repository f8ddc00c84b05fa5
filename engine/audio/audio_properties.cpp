// Sound and voice properties.
#include "engine/audio/audio_properties.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/al_context.h"
#include "engine/audio/audio_ogg.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/console.h"

using namespace zmal;

namespace {

// Voice ids start at AUDIO_FIRST_VOICE_ID and sound ids lie below it, so one integer argument can
// name either. The functions here test this first and then act on one voice or on the sound.
bool IsVoiceId(int32_t id) { return id >= AUDIO_FIRST_VOICE_ID; }
bool IsPlayQueueId(int32_t id) { return id >= AUDIO_PLAY_QUEUE_BASE && id < AUDIO_STREAM_BASE; }
// A voice that is stopping or has no source counts as not live, so its source is left alone.
bool Live(const CNoise* v) { return v != nullptr && v->active && v->stopping == 0 && v->Source() != 0; }

// Several voices can play one sound at once, so a change to the sound has to reach each of them.
template <typename Fn>
void ForLiveVoicesOf(int32_t soundId, Fn fn) {
    for (auto& voice : Audio_State().voices) {
        if (voice->soundId == uint32_t(soundId) && Live(voice.get())) fn(voice.get());
    }
}

// The voice's sound when it exists and is not a play queue.
cAudio_Sound* LoopableSound(const CNoise* voice) {
    // Returns null for a null voice too, so callers may use the voice once this result is
    // non-null.
    cAudio_Sound* sound = voice != nullptr ? Audio_GetSound(int32_t(voice->soundId)) : nullptr;
    return sound != nullptr && !sound->isPlayQueue ? sound : nullptr;
}

}  // namespace

// The start is kept within 0 and the voice's loop end, or the sound's length while no end is set.
// With an end of 3, a request for 5 stores 3. A negative or NaN request stores 0.
void CNoise::SetLoopStart(double seconds) {
    if (!Live(this)) return;
    cAudio_Sound* sound = Audio_GetSound(int32_t(soundId));
    const double end = loopEnd > 0 ? loopEnd : (sound != nullptr ? Audio_GetSoundLength(int32_t(soundId)) : 0.0);
    loopStart = std::min(seconds > 0 ? seconds : 0.0, end);
    // Streamed voices are looped by the decoder's channel, found by slot number, while fully
    // loaded ones are looped by the mixer source itself.
    if (streamed) {
        Ogg_SetLoopStart(sourceIndex, loopStart);
    } else {
        alSourceLoopPointf(Source(), AL_LOOP_START_SECONDS, loopStart);
    }
}

// The end is kept between the loop start and the sound's length. With a start of 2 and a length of
// 8, a request for 1 stores 2 and a request for 10 stores 8.
void CNoise::SetLoopEnd(double seconds) {
    if (!Live(this)) return;
    // Zero or less skips the loop start as lower bound, so the end can go back to 0, which
    // SetLoopStart reads as no end set.
    const double lower = seconds > 0 ? loopStart : 0.0;
    const double length = Audio_GetSoundLength(int32_t(soundId));
    loopEnd = std::max(seconds, lower);
    // A length of 0 means it is not known, and clamping to it would wipe out the requested end.
    if (length > 0) loopEnd = std::min(loopEnd, length);
    if (streamed) {
        Ogg_SetLoopEnd(sourceIndex, loopEnd);
    } else {
        alSourceLoopPointf(Source(), AL_LOOP_END_SECONDS, loopEnd);
    }
}

// With a time of 0 the new gain is written to the sources at once. With any other time only the
// gain object is told, and no source is touched here.
void Audio_SetGain(int32_t id, float gain, int32_t milliseconds) {
    if (!Audio_Active()) return;
    // Written as a positive test so that NaN becomes 0 along with negative values.
    gain = gain > 0 ? gain : 0.0f;
    if (IsVoiceId(id)) {
        CNoise* voice = Audio_FindVoiceById(uint32_t(id));
        if (voice == nullptr) return;
        voice->gain.Set(gain, milliseconds);
        if (milliseconds == 0 && Live(voice)) alSourcef(voice->Source(), AL_GAIN, voice->GetGain());
        return;
    }
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr) return;
    sound->gain.Set(gain, milliseconds);
    if (milliseconds == 0) {
        // Each source gets its voice's GetGain(), not the sound's bare value, so voices of one
        // sound may end up with different gains.
        ForLiveVoicesOf(id, [](CNoise* v) { alSourcef(v->Source(), AL_GAIN, v->GetGain()); });
    }
}

// Reports the voice's or sound's own gain setting, which is not the GetGain() value written to the
// source.
float Audio_GetGain(int32_t id) {
    if (!Audio_Active()) return 0.0f;
    if (IsVoiceId(id)) {
        const CNoise* voice = Audio_FindVoiceById(uint32_t(id));
        return voice != nullptr ? voice->gain.Get() : 0.0f;
    }
    const cAudio_Sound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->gain.Get() : 0.0f;
}

void Audio_SetPitch(int32_t id, float pitch) {
    if (!Audio_Active()) return;
    // std::clamp would let NaN through because its comparisons are all false, so NaN is turned
    // into 1 first. A pitch of 0 becomes 0.0039 and 1000 becomes 256.
    pitch = std::clamp(std::isnan(pitch) ? 1.0f : pitch, 0.0039f, 256.0f);
    if (IsVoiceId(id)) {
        CNoise* voice = Audio_FindVoiceById(uint32_t(id));
        if (voice == nullptr) return;
        voice->pitch = pitch;
        // Only a source is required here, not a live voice, so a voice that is stopping still
        // changes pitch.
        if (voice->Source() != 0) alSourcef(voice->Source(), AL_PITCH, voice->GetPitch());
        return;
    }
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr) return;
    sound->pitch = pitch;
    ForLiveVoicesOf(id, [](CNoise* v) { alSourcef(v->Source(), AL_PITCH, v->GetPitch()); });
}

float Audio_GetPitch(int32_t id) {
    if (!Audio_Active()) return 1.0f;
    if (IsVoiceId(id)) {
        const CNoise* voice = Audio_FindVoiceById(uint32_t(id));
        return voice != nullptr ? voice->pitch : 1.0f;
    }
    const cAudio_Sound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->pitch : 1.0f;
}

// For a sound this sets the offset stored in the sound and leaves its playing voices where they
// are. For a voice it moves the playback itself.
void Audio_SetTrackPosition(int32_t id, float seconds) {
    if (!Audio_Active()) return;
    if (!(seconds > 0)) seconds = 0.0f;
    if (!IsVoiceId(id)) {
        if (IsPlayQueueId(id)) {
            DebugConsole->Output("Error: audio_sound_set_track_position not supported on sound queues.\n");
            return;
        }
        cAudio_Sound* sound = Audio_GetSound(id);
        // A position at or past the end is ignored, not clamped: for a 12 second sound, 12 changes
        // nothing and 11.5 is stored.
        if (sound != nullptr && Audio_GetSoundLength(id) > seconds) sound->startOffset = seconds;
        return;
    }
    CNoise* voice = Audio_FindVoiceById(uint32_t(id));
    cAudio_Sound* sound = voice != nullptr ? Audio_GetSound(int32_t(voice->soundId)) : nullptr;
    if (sound == nullptr) return;
    // A decoded-while-playing sound has only short pieces queued on its source, so a source offset
    // could not reach the whole track. The seek goes to the stream's channel instead.
    if (sound->StreamedOrCompressed()) {
        Ogg_Seek(voice->sourceIndex, seconds);
    } else if (Audio_VoiceIsPlaying(voice)) {
        alSourcef(voice->Source(), AL_SEC_OFFSET, seconds);
        Audio_CheckError("Set track position failed");
    }
}

// A sound id gives the stored start offset, while a play queue id gives the position of the voice
// playing it. A negative id leaves the voice null and gives 0.
float Audio_GetTrackPosition(int32_t id) {
    if (!Audio_Active()) return 0.0f;
    CNoise* voice = nullptr;
    if (IsVoiceId(id)) {
        voice = Audio_FindVoiceById(uint32_t(id));
    } else if (IsPlayQueueId(id)) {
        voice = Audio_FindVoiceForSound(id);
    } else if (id >= 0) {
        const cAudio_Sound* sound = Audio_GetSound(id);
        return sound != nullptr ? sound->startOffset : 0.0f;
    }
    cAudio_Sound* sound = voice != nullptr ? Audio_GetSound(int32_t(voice->soundId)) : nullptr;
    if (sound == nullptr) return 0.0f;
    if (!sound->StreamedOrCompressed()) {
        float offset = 0.0f;
        alGetSourcef(voice->Source(), AL_SEC_OFFSET, &offset);
        return offset;
    }
    // Once a stop has been requested the channel is no longer asked for its position.
    if (voice->stopRequested) return 0.0f;
    return Ogg_TrackPosition(voice);
}

// Works on voices only, and a play queue's voice is refused because looping would keep its buffers
// from being released.
void Audio_SetLoop(int32_t id, bool loop) {
    if (!IsVoiceId(id)) return;
    CNoise* voice = Audio_FindVoiceById(uint32_t(id));
    if (LoopableSound(voice) == nullptr || !Live(voice)) return;
    voice->loop = loop;
    if (voice->streamed) {
        Ogg_SetLooping(voice->sourceIndex, loop);
    } else {
        alSourcei(voice->Source(), AL_LOOPING, loop ? 1 : 0);
    }
}

bool Audio_GetLoop(int32_t id) {
    if (!IsVoiceId(id)) return false;
    const CNoise* voice = Audio_FindVoiceById(uint32_t(id));
    return LoopableSound(voice) != nullptr && Live(voice) && voice->loop;
}

// For a sound, the value is stored for later voices and then handed to the current ones. Start and
// end clamp against each other, so order matters: to move a region from 1..3 to 5..8, set the end
// first, otherwise the start stops at 3.
void Audio_SetLoopStart(int32_t id, double seconds) {
    if (IsVoiceId(id)) {
        CNoise* voice = Audio_FindVoiceById(uint32_t(id));
        if (LoopableSound(voice) != nullptr) voice->SetLoopStart(seconds);
        return;
    }
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr || sound->isPlayQueue) return;
    // The result is dropped; the call is made for the length field, which the clamp below reads.
    if (!(sound->length > 0)) Audio_GetSoundLength(id);
    const double upper = sound->loopEnd > 0 ? sound->loopEnd : sound->length;
    sound->loopStart = std::min(seconds > 0 ? seconds : 0.0, upper);
    for (auto& voice : Audio_State().voices) {
        // Each voice clamps again with its own loop end, so a voice whose end is 3 stores 3 when
        // the sound stores 4. Voices that are not live return without a change.
        if (voice->soundId == uint32_t(id)) voice->SetLoopStart(sound->loopStart);
    }
}

// Mirrors Audio_SetLoopStart, with the opposite order for moving a region down: from 5..8 to 1..3,
// set the start first, otherwise the end stops at 5.
void Audio_SetLoopEnd(int32_t id, double seconds) {
    if (IsVoiceId(id)) {
        CNoise* voice = Audio_FindVoiceById(uint32_t(id));
        if (LoopableSound(voice) != nullptr) voice->SetLoopEnd(seconds);
        return;
    }
    cAudio_Sound* sound = Audio_GetSound(id);
    if (sound == nullptr || sound->isPlayQueue) return;
    if (!(sound->length > 0)) Audio_GetSoundLength(id);
    const double lower = seconds > 0 ? sound->loopStart : 0.0;
    // With length 10 and start 4, a request for 2 stores 4, 12 stores 10 and 0 stores 0. Unlike
    // the voice's own setter, an unknown length gives an end of 0.
    sound->loopEnd = std::min(std::max(seconds, lower), double(std::max(sound->length, 0.0f)));
    for (auto& voice : Audio_State().voices) {
        if (voice->soundId == uint32_t(id)) voice->SetLoopEnd(sound->loopEnd);
    }
}

double Audio_GetLoopStart(int32_t id) {
    if (IsVoiceId(id)) {
        const CNoise* voice = Audio_FindVoiceById(uint32_t(id));
        // The voice's own point can differ from its sound's, and a voice that is no longer live
        // reports 0.
        return Live(voice) ? voice->loopStart : 0.0;
    }
    const cAudio_Sound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->loopStart : 0.0;
}

double Audio_GetLoopEnd(int32_t id) {
    if (IsVoiceId(id)) {
        const CNoise* voice = Audio_FindVoiceById(uint32_t(id));
        return Live(voice) ? voice->loopEnd : 0.0;
    }
    const cAudio_Sound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->loopEnd : 0.0;
}

void Audio_SetVoiceListenerMask(int32_t id, int32_t mask) {
    if (!Audio_Active() || !IsVoiceId(id)) return;
    CNoise* voice = Audio_FindVoiceById(uint32_t(id));
    if (voice == nullptr) return;
    // The mask is kept on the voice so that the getter can answer without asking the mixer.
    voice->listenerMask = mask;
    alSourceMask(voice->Source(), mask);
}

int32_t Audio_GetVoiceListenerMask(int32_t id) {
    // An unknown voice, another kind of id or inactive audio reports the mask 1.
    if (!Audio_Active() || !IsVoiceId(id)) return 1;
    const CNoise* voice = Audio_FindVoiceById(uint32_t(id));
    return voice != nullptr ? voice->listenerMask : 1;
}
