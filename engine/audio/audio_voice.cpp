// Voices: finding a record for a play request, configuring its source,
// starting, stopping, pausing and querying it.
#include "engine/audio/audio_voice.h"

#include <algorithm>

#include "engine/audio/al_context.h"
#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/audio_ogg.h"
#include "engine/audio/audio_queue.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/end_of_playback.h"
#include "engine/core/file_areas.h"
#include "engine/core/console.h"

using namespace zmal;

namespace {

// Turns play requests into sounding voices and controls them afterwards. Audio_PlaySound checks
// the request, gets a record from Audio_FindVoice, fills it and its source in Audio_SetupVoice,
// then starts it through cAudio_Sound::Start. Each record is tied by sourceIndex to one entry of
// the shared source list. Stops are either soft, finished later by the audio tick, or immediate,
// ending in Audio_ResetVoice or the Ogg code. Play-queue voices, told apart by their id range,
// take their own path at several points because their sources hold queued buffers.
bool IsPlayQueueId(uint32_t id) { return id >= uint32_t(AUDIO_PLAY_QUEUE_BASE) && id < uint32_t(AUDIO_STREAM_BASE); }

SPlayRequest BaseRequest(int32_t soundId, int32_t emitterIndex, double priority, bool loop) {
    SPlayRequest r;
    r.sound = Audio_GetSound(soundId);
    r.soundId = soundId;
    const auto& emitters = Audio_State().emitters;
    // The unsigned cast covers both bad ends with one comparison: -1 becomes 4294967295, which is
    // past the end, so the emitter is null.
    r.emitter = uint32_t(emitterIndex) < emitters.size() ? emitters[size_t(emitterIndex)].get() : nullptr;
    r.emitterIndex = emitterIndex;
    r.priority = float(priority);
    r.loop = loop;
    r.listenerMask = r.emitter != nullptr ? r.emitter->listenerMask : 1;
    return r;
}

// Needs the voice's fields filled already: the gain, pitch and start offset are worked out from
// its sound id, emitter and offset.
void ConfigureSource(CNoise* voice, const SPlayRequest& request) {
    const uint32_t source = voice->Source();
    cAudio_Sound* sound = request.sound;
    if (sound->StreamedOrCompressed()) {
        // The source may still carry the loop flag of an earlier sound, so it is cleared here.
        alSourcei(source, AL_LOOPING, 0);
    } else if (!sound->isPlayQueue) {
        // The buffer is attached first, because the offset and the loop points are positions
        // within it.
        alSourcei(source, AL_BUFFER, sound->mixerBuffer);
        alSourcef(source, AL_SEC_OFFSET, voice->GetStartOffset());
        alSourcei(source, AL_LOOPING, request.loop ? 1 : 0);
        alSourceLoopPointf(source, AL_LOOP_START_SECONDS, voice->loopStart);
        alSourceLoopPointf(source, AL_LOOP_END_SECONDS, voice->loopEnd);
    }
    alSourcef(source, AL_GAIN, voice->GetGain());
    alSourcef(source, AL_PITCH, voice->GetPitch());
    alSourceOutput(source, voice->emitter != nullptr ? voice->emitter->bus : nullptr);
    // Audio_ResumeVoice, and Start for play queues, set the mask again right before their own
    // alSourcePlay.
    alSetNextPlayMask(voice->listenerMask);
    if (request.kind == 1 || request.kind == 2) {
        // Kind 2 reads the emitter without a null test; Audio_CheckPlayRequest has to have refused
        // requests with no emitter before this point.
        const bool onEmitter = request.kind == 2;
        const CEmitter* e = request.emitter;
        alSourcef(source, AL_MAX_DISTANCE, onEmitter ? e->falloffMax : request.falloffMax);
        alSourcei(source, AL_SOURCE_RELATIVE, 0);
        if (onEmitter) {
            alSource3f(source, AL_POSITION, e->x, e->y, e->z);
            alSource3f(source, AL_VELOCITY, e->vx, e->vy, e->vz);
        } else {
            alSource3f(source, AL_POSITION, request.x, request.y, request.z);
            alSource3f(source, AL_VELOCITY, 0, 0, 0);
        }
        alSourcef(source, AL_REFERENCE_DISTANCE, onEmitter ? e->falloffReference : request.falloffReference);
        alSourcef(source, AL_ROLLOFF_FACTOR, onEmitter ? e->falloffFactor : request.falloffFactor);
        alSourcei(source, AL_DISTANCE_MODEL, int32_t(Audio_GetFalloffConstant()));
    } else {
        alSourcef(source, AL_MAX_DISTANCE, Audio_State().defaultMaxDistance);
        // A relative source at the origin sits on the listener, so a plain sound does not change
        // as the listener moves. Both values must be written, since the source may have been
        // positioned before.
        alSourcei(source, AL_SOURCE_RELATIVE, 1);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSource3f(source, AL_VELOCITY, 0, 0, 0);
    }
}

}  // namespace

void Audio_SetupVoice(CNoise* voice, const SPlayRequest& request) {
    AudioState& a = Audio_State();
    voice->stopping = 0;
    // Every play takes a new id, so an id kept from an earlier play on the same record no longer
    // finds it.
    voice->voiceId = a.nextVoiceId++;
    voice->soundId = uint32_t(request.soundId);
    voice->priority = request.priority;
    // Play queues never loop as voices, whatever the request says.
    voice->loop = request.loop && !request.sound->isPlayQueue;
    voice->gain.Init(request.gain);
    voice->offset = request.offset;
    voice->pitch = request.pitch;
    voice->listenerMask = request.listenerMask;
    // The record is reused, so the emitter pointer is cleared for other kinds; otherwise the gain
    // and pitch of an old emitter would still be applied.
    voice->emitter = request.kind == 2 ? request.emitter : nullptr;
    voice->loopStart = request.sound->loopStart;
    voice->loopEnd = request.sound->loopEnd;
    if (request.kind == 2 && request.emitter != nullptr) request.emitter->AddVoice(voice);
    // Comes last, since it reads the fields set above.
    ConfigureSource(voice, request);
}

namespace {

template <typename Fn>
void ForVoicesOf(int32_t id, Fn fn) {
    // Ids from AUDIO_FIRST_VOICE_ID up name one voice, lower ones name a sound and so reach each
    // voice playing it. Inactive records can match by sound id too, so the function passed in has
    // to test for that itself.
    if (id >= AUDIO_FIRST_VOICE_ID) {
        if (CNoise* voice = Audio_FindVoiceById(uint32_t(id))) fn(voice);
        return;
    }
    for (auto& voice : Audio_State().voices) {
        if (voice->soundId == uint32_t(id)) fn(voice.get());
    }
}

}  // namespace

uint32_t CNoise::Source() const {
    const auto& sources = Audio_State().sources;
    // Yields 0 when the record has no source, a name OpenAL never gives to a real one.
    return sourceIndex >= 0 && size_t(sourceIndex) < sources.size() ? sources[size_t(sourceIndex)] : 0;
}

// Multiplies the voice, sound, emitter and group gains, with 1 for a part that is absent. A voice
// at 0.5, a sound at 0.8, no emitter and a group at 0.5 give 0.2.
float CNoise::GetGain() const {
    float g = gain.Get();
    cAudio_Sound* sound = Audio_GetSound(int32_t(soundId));
    g *= sound != nullptr ? sound->gain.Get() : 1.0f;
    g *= emitter != nullptr ? emitter->gain : 1.0f;
    CAudioGroup* group = sound != nullptr ? AudioGroups().Get(int32_t(sound->group)) : nullptr;
    g *= group != nullptr ? group->gain.Get() : 1.0f;
    return g;
}

float CNoise::GetPitch() const {
    cAudio_Sound* sound = Audio_GetSound(int32_t(soundId));
    return (sound != nullptr ? sound->pitch : 1.0f) * pitch * (emitter != nullptr ? emitter->pitch : 1.0f);
}

float CNoise::GetStartOffset() const {
    // -1 means that the request gave no offset, so the sound's own start offset applies. An
    // explicit 0 starts at the beginning even if the sound has another start offset.
    if (offset != -1.0f) return offset;
    cAudio_Sound* sound = Audio_GetSound(int32_t(soundId));
    return sound != nullptr ? sound->startOffset : 0.0f;
}

uint32_t Audio_SourceState(const CNoise* voice) {
    int32_t state = int32_t(AL_INITIAL);
    if (voice->Source() != 0) alGetSourcei(voice->Source(), AL_SOURCE_STATE, &state);
    return uint32_t(state);
}

SPlayRequest Audio_InitPlayRequestPlain(int32_t soundId, double priority, bool loop) {
    return BaseRequest(soundId, -1, priority, loop);
}

SPlayRequest Audio_InitPlayRequestAt(int32_t soundId, bool loop, double priority, float x, float y, float z,
                                     float reference, float maximum, float factor) {
    SPlayRequest r = BaseRequest(soundId, -1, priority, loop);
    r.kind = 1;
    r.x = x;
    r.y = y;
    r.z = z;
    r.falloffReference = reference;
    r.falloffMax = maximum;
    r.falloffFactor = factor;
    return r;
}

SPlayRequest Audio_InitPlayRequest(int32_t emitterIndex, int32_t soundId, bool loop, double priority) {
    SPlayRequest r = BaseRequest(soundId, emitterIndex, priority, loop);
    r.kind = 2;
    return r;
}

bool Audio_CheckPlayRequest(const SPlayRequest& r) {
    // The one refusal that prints nothing.
    if (!Audio_Active()) return true;
    if (r.sound == nullptr) {
        DebugConsole->Output("Error: No sound found for asset index %d\n", r.soundId);
        return true;
    }
    if (!AudioGroups().IsLoaded(int32_t(r.sound->group))) {
        DebugConsole->Output("Error: Audio group for %s (%d) is not loaded\n", Audio_GetSoundName(r.soundId),
                             int32_t(r.sound->group));
        return true;
    }
    if (r.kind == 2) {
        if (r.emitter == nullptr) {
            DebugConsole->Output("Error: No emitter found for index %d\n", r.emitterIndex);
            return true;
        }
        if (!r.emitter->active) {
            DebugConsole->Output("Error: Emitter %d is inactive\n", r.emitterIndex);
            return true;
        }
    }
    return false;
}

// Looks for a record in order of cost: the play queue's own idle voice, a free or finished record,
// a new record while under the limit, and last a less important voice that is cut off. Null means
// that there is no audio or that nothing could be given up.
CNoise* Audio_FindVoice(int32_t soundId, float priority) {
    AudioState& a = Audio_State();
    if (a.noAudio) return nullptr;
    cAudio_Sound* sound = Audio_GetSound(soundId);
    const bool newStreamed = sound != nullptr && sound->StreamedOrCompressed();
    if (sound != nullptr && sound->isPlayQueue) {
        if (CNoise* voice = Audio_FindVoiceForSound(soundId)) {
            cAudio_Sound* its = Audio_GetSound(int32_t(voice->soundId));
            const uint32_t state = Audio_SourceState(voice);
            // The queue's voice is taken only when it is idle; while it plays or is paused, the
            // search goes on below.
            if (!voice->active || its == nullptr ||
                (!its->StreamedOrCompressed() && state != AL_PLAYING && state != AL_PAUSED)) {
                return voice;
            }
        }
    }
    for (auto& owned : a.voices) {
        CNoise* voice = owned.get();
        if (IsPlayQueueId(voice->soundId)) {
            int32_t queued = 0;
            alGetSourcei(voice->Source(), AL_BUFFERS_QUEUED, &queued);
            // Even an inactive play-queue voice is passed over while buffers are queued on its
            // source, as handing it out would mix them with another sound.
            if (queued > 0) continue;
        }
        if (!voice->active) return voice;
        // The source state alone does not end a streamed voice, so an active one is never
        // reclaimed here.
        if (voice->streamed) continue;
        const uint32_t state = Audio_SourceState(voice);
        if (state == AL_STOPPED || state == AL_INITIAL) {
            // The sound ended by itself, so the record still has its emitter link and buffer; both
            // are dropped before reuse.
            Audio_ResetVoice(voice);
            return voice;
        }
    }
    if (int32_t(a.voices.size()) < a.voiceLimit) {
        std::unique_ptr<CNoise> voice;
        if (a.spareVoices.empty()) {
            voice = std::make_unique<CNoise>();
        } else {
            voice = std::move(a.spareVoices.back());
            a.spareVoices.pop_back();
        }
        // The new record takes the source at its own position in the list: with 5 voices present
        // it gets index 5. This holds because records are appended and only cleared all together.
        voice->sourceIndex = int32_t(a.voices.size());
        voice->listenerMask = a.defaultListenerMask;
        a.voices.push_back(std::move(voice));
        return a.voices.back().get();
    }
    CNoise* best = nullptr;
    // The threshold falls with every candidate, so the lowest priority wins, and the first one
    // among equals. For a request at 10 and voices at 12, 8, 3 and 3, the first 3 is chosen. A
    // voice equal to the request is kept, and a streamed voice gives way only to another streamed
    // or compressed sound.
    float threshold = priority;
    for (auto& owned : a.voices) {
        CNoise* voice = owned.get();
        if (voice->priority < threshold && (!voice->streamed || newStreamed)) {
            best = voice;
            threshold = voice->priority;
        }
    }
    if (best != nullptr) Audio_StopVoice(best, true);
    return best;
}

void Audio_ReserveVoices() {
    AudioState& a = Audio_State();
    const size_t limit = a.voiceLimit > 0 ? size_t(a.voiceLimit) : 0;
    a.voices.reserve(limit);
    // Records in use count towards the limit: with a limit of 32 and 10 voices present, 22 spares
    // are kept.
    const size_t wanted = limit > a.voices.size() ? limit - a.voices.size() : 0;
    if (a.spareVoices.size() > wanted) a.spareVoices.resize(wanted);  // fewer sources than before
    a.spareVoices.reserve(wanted);
    while (a.spareVoices.size() < wanted) a.spareVoices.push_back(std::make_unique<CNoise>());
}

bool cAudio_Sound::Start(CNoise* voice) {
    AudioState& a = Audio_State();
    if (a.noAudio) return false;
    bool ok = false;
    if (isPlayQueue) {
        alSetNextPlayMask(voice->listenerMask);
        alSourcePlay(voice->Source());
        ok = true;
    } else if (StreamedOrCompressed()) {
        // The path is looked up until it is found once, then kept in the sound for later plays.
        if (streamed && resolvedPath.empty()) {
            std::string path;
            if (OSFile_MapBundle(name.c_str(), &path) && OSFile_BundleExists(name.c_str())) resolvedPath = path;
        }
        ok = Ogg_PlaySound(this, voice) != -1;
    } else if (mixerBuffer > 0) {
        alBufferName(uint32_t(mixerBuffer), name.c_str());
        alSourcePlay(voice->Source());
        ok = true;
    }
    // The voice becomes active only after a successful start. On failure it leaves the emitter
    // that Audio_SetupVoice added it to, and the inactive record can be found again.
    if (ok) {
        voice->stopRequested = false;
        voice->streamed = StreamedOrCompressed();
        voice->active = true;
    } else if (voice->emitter != nullptr) {
        voice->emitter->RemoveVoice(voice);
    }
    return ok;
}

int32_t Audio_PlaySound(const SPlayRequest& request) {
    if (Audio_CheckPlayRequest(request)) return -1;
    CNoise* voice = Audio_FindVoice(request.soundId, request.priority);
    // Nothing was free and no voice could be given up for this priority, so the sound is dropped
    // rather than delayed.
    if (voice == nullptr) return -1;
    Audio_CheckError("Before playing sound");
    Audio_SetupVoice(voice, request);
    if (!request.sound->Start(voice)) return -1;
    Audio_CheckError("After playing sound");
    // Play queues are left out of the end-of-playback tracking, which is why the stop code does
    // not mark them either.
    if (!request.sound->isPlayQueue) {
        EndOfPlayback_Register(voice->Source(), int32_t(voice->voiceId), request.soundId);
    }
    return int32_t(voice->voiceId);
}

// Gives the record back for reuse. The source should already be stopped, as both callers see to,
// because OpenAL refuses a change of buffer on a playing or paused source.
void Audio_ResetVoice(CNoise* voice) {
    voice->active = false;
    voice->stopping = 0;
    voice->stopRequested = false;
    if (voice->emitter != nullptr) voice->emitter->RemoveVoice(voice);
    // Goes before the detach below, since setting buffer 0 also empties the source's queue.
    if (IsPlayQueueId(voice->soundId)) Audio_ReleaseQueueBuffers(voice, int32_t(voice->soundId), true);
    alSourcei(voice->Source(), AL_BUFFER, 0);
}

void Audio_StopVoice(CNoise* voice, bool immediate) {
    if (Audio_State().noAudio || voice == nullptr) return;
    const bool queue = IsPlayQueueId(voice->soundId);
    // An inactive play-queue voice goes on, because its source may still hold buffers to release.
    if (!voice->active && !queue) return;
    if (!immediate) {
        // A repeated soft stop is ignored, so it cannot restart the countdown.
        if (voice->stopping != 0) return;
        // Starts the countdown that UpdateVoices advances; the source is really stopped on the
        // second tick from here.
        voice->stopping = 1;
        voice->gain.Set(0.0f, 0);
        // Puts the fading voice below ordinary priorities, so Audio_FindVoice gives it up first.
        voice->priority = -1e9f;
        alSourcef(voice->Source(), AL_GAIN, voice->GetGain());
        if (!queue) EndOfPlayback_MarkStopped(voice->Source());
        return;
    }
    // A voice already in a soft stop was marked when that began, so it is not marked twice.
    if (!queue && voice->stopping <= 0) EndOfPlayback_MarkStopped(voice->Source());
    voice->stopRequested = true;
    cAudio_Sound* sound = Audio_GetSound(int32_t(voice->soundId));
    if (sound != nullptr && sound->StreamedOrCompressed()) {
        // The Ogg code takes over from here, and the record is not reset in this call.
        Ogg_StopSound(voice->sourceIndex);
        return;
    }
    alSourceStop(voice->Source());
    if (const uint32_t error = alGetError()) {
        DebugConsole->Output("Error stopping sound %d error code %d\n", int32_t(voice->soundId), int32_t(error));
    }
    Audio_ResetVoice(voice);
}

void Audio_StopSound(int32_t id) {
    if (!Audio_Active()) return;
    if (id >= AUDIO_FIRST_VOICE_ID) {
        // A voice id that is gone or already stopping finds null, which Audio_StopVoice accepts.
        Audio_StopVoice(Audio_FindVoiceById(uint32_t(id)), false);
        return;
    }
    for (auto& voice : Audio_State().voices) {
        if (voice->soundId == uint32_t(id) && !voice->stopRequested) Audio_StopVoice(voice.get(), false);
    }
}

void Audio_StopAll(bool immediate) {
    for (auto& voice : Audio_State().voices) Audio_StopVoice(voice.get(), immediate);
}

void Audio_StopGroup(int32_t group) {
    for (auto& voice : Audio_State().voices) {
        cAudio_Sound* sound = Audio_GetSound(int32_t(voice->soundId));
        if (voice->active && sound != nullptr && sound->group == uint32_t(group)) Audio_StopVoice(voice.get(), false);
    }
}

void Audio_PauseVoice(CNoise* voice) {
    if (voice == nullptr || !voice->active) return;
    cAudio_Sound* sound = Audio_GetSound(int32_t(voice->soundId));
    if (sound == nullptr) return;
    if (sound->StreamedOrCompressed()) {
        Ogg_PauseSound(voice->sourceIndex);
        return;
    }
    if (Audio_SourceState(voice) != AL_PLAYING) return;
    alSourcePause(voice->Source());
    if (const uint32_t error = alGetError()) {
        DebugConsole->Output("Error pausing sound %d error code %d\n", int32_t(voice->soundId), int32_t(error));
    }
}

void Audio_ResumeVoice(CNoise* voice) {
    if (voice == nullptr || !voice->active) return;
    cAudio_Sound* sound = Audio_GetSound(int32_t(voice->soundId));
    if (sound == nullptr) return;
    if (sound->StreamedOrCompressed()) {
        Ogg_ResumeSound(voice->sourceIndex, voice);
        return;
    }
    // Only a paused source may go on to alSourcePlay: on a playing source that call would restart
    // the sound from its beginning.
    if (Audio_SourceState(voice) != AL_PAUSED) return;
    alSetNextPlayMask(voice->listenerMask);
    alSourcePlay(voice->Source());
    if (const uint32_t error = alGetError()) {
        DebugConsole->Output("Error resuming sound %d error code %d\n", int32_t(voice->soundId), int32_t(error));
    }
}

void Audio_PauseSound(int32_t id) {
    if (Audio_Active()) ForVoicesOf(id, Audio_PauseVoice);
}

void Audio_ResumeSound(int32_t id) {
    if (Audio_Active()) ForVoicesOf(id, Audio_ResumeVoice);
}

void Audio_PauseAll() {
    for (auto& voice : Audio_State().voices) Audio_PauseVoice(voice.get());
}

void Audio_ResumeAll() {
    for (auto& voice : Audio_State().voices) Audio_ResumeVoice(voice.get());
}

bool Audio_VoiceIsPlaying(const CNoise* voice) {
    if (voice == nullptr || !voice->active) return false;
    cAudio_Sound* sound = Audio_GetSound(int32_t(voice->soundId));
    if (sound == nullptr) return false;
    if (sound->StreamedOrCompressed()) return true;
    const uint32_t state = Audio_SourceState(voice);
    // A paused voice still counts as playing; Audio_IsPaused tells the two apart.
    return state == AL_PLAYING || state == AL_PAUSED;
}

bool Audio_IsPlaying(int32_t id) {
    if (!Audio_Active()) return false;
    if (id >= AUDIO_FIRST_VOICE_ID) return Audio_VoiceIsPlaying(Audio_FindVoiceById(uint32_t(id)));
    for (auto& voice : Audio_State().voices) {
        // A voice in its soft stop no longer counts, so the answer turns false as soon as the
        // sound is told to stop, before its source has ended.
        if (voice->soundId == uint32_t(id) && voice->stopping == 0 && Audio_VoiceIsPlaying(voice.get())) return true;
    }
    return false;
}

bool Audio_IsPaused(int32_t id) {
    if (!Audio_Active()) return false;
    if (id >= AUDIO_FIRST_VOICE_ID) {
        CNoise* voice = Audio_FindVoiceById(uint32_t(id));
        return voice != nullptr && Audio_SourceState(voice) == AL_PAUSED;
    }
    for (auto& voice : Audio_State().voices) {
        if (voice->soundId == uint32_t(id) && voice->active && Audio_SourceState(voice.get()) == AL_PAUSED) {
            return true;
        }
    }
    return false;
}

// Stopping voices are not found, so a voice id goes dead for stop, pause and query calls once a
// soft stop begins.
CNoise* Audio_FindVoiceById(uint32_t voiceId) {
    for (auto& voice : Audio_State().voices) {
        if (voice->active && voice->stopping == 0 && voice->voiceId == voiceId) return voice.get();
    }
    return nullptr;
}

// Unlike the search by id, this also returns inactive records, which lets Audio_FindVoice reuse a
// play queue's idle voice.
CNoise* Audio_FindVoiceForSound(int32_t soundId) {
    for (auto& voice : Audio_State().voices) {
        if (voice->stopping == 0 && voice->soundId == uint32_t(soundId)) return voice.get();
    }
    return nullptr;
}

void Audio_SetChannelCount(int32_t n) {
    AudioState& a = Audio_State();
    if (!Audio_Active()) return;
    if (n > AUDIO_MAX_CHANNELS) {
        DebugConsole->Output("audio_channel_num: %d channels asked, using the most there are, %d\n", n,
                             AUDIO_MAX_CHANNELS);
        n = AUDIO_MAX_CHANNELS;
    }
    n = n < 2 ? 2 : n + n % 4;
    // Asking for the present count leaves playing sounds alone; anything else below cuts them all
    // off.
    if (n == a.sourceCount) return;
    DebugConsole->Output("Audio setting channel count to %d\n", n);
    // The order matters: voices and the Ogg code let go of the sources first, then buffers are
    // detached and the sources deleted.
    Audio_StopAll(true);
    Ogg_Shutdown();
    for (uint32_t source : a.sources) alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(int32_t(a.sources.size()), a.sources.data());
    a.sources.clear();
    // Emitters and play queues must not keep pointers to the records that go.
    for (auto& emitter : a.emitters) {
        if (emitter) std::fill(emitter->voices.begin(), emitter->voices.end(), nullptr);
    }
    for (auto& queue : a.playQueues) {
        if (queue) queue->queueVoice = nullptr;
    }
    // Safe to drop only after the emitters and queues have lost their pointers. New records then
    // start again at source index 0, in step with the new source list.
    a.voices.clear();
    // Pending entries belong to sources that are deleted now, so they are flushed before new ones
    // are made.
    EndOfPlayback_FlushAll();
    Audio_GenerateSources(n);
}
