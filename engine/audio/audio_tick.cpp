// The audio tick: gain ramps, soft stops, emitter and listener updates,
// recordings and finished play-queue buffers, once per frame.
#include "engine/audio/al_context.h"
#include "engine/audio/al_mix_blocks.h"
#include "engine/audio/al_mixer.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/audio_ogg.h"
#include "engine/audio/audio_queue.h"
#include "engine/audio/audio_recording.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/end_of_playback.h"
#include "engine/core/timing.h"
#include "engine/core/console.h"

using namespace zmal;

namespace {

// Moves the whole sound state forward by one frame. Audio_Tick runs the steps in a fixed order:
// group and sound gain ramps advance first, then UpdateVoices writes the combined gain to each
// playing source, and UpdateEmitters moves the sources of emitter voices and drops finished ones.
// All steps share the state behind Audio_State. UpdateVoices also completes the soft stops that
// Audio_StopVoice begins.
void UpdateVoices() {
    for (auto& owned : Audio_State().voices) {
        CNoise* voice = owned.get();
        if (!voice->active) continue;
        if (voice->stopping > 0) {
            // Soft-stop countdown: Audio_StopVoice sets 1, the next tick makes it 2, and the one
            // after makes it 3 and stops the source for good. A voice whose hard stop left the
            // counter at 3, as for streamed sounds, is put back to 0 one tick later.
            if (++voice->stopping > 3) {
                voice->stopping = 0;
            } else if (voice->stopping == 3) {
                Audio_StopVoice(voice, true);
            }
            continue;
        }
        voice->gain.Update();
        if (voice->active && voice->stopping == 0 && voice->Source() != 0) {
            alSourcef(voice->Source(), AL_GAIN, voice->GetGain());
        }
    }
}

void UpdateEmitters() {
    for (auto& emitter : Audio_State().emitters) {
        if (!emitter || !emitter->active) continue;
        for (CNoise*& slot : emitter->voices) {
            CNoise* voice = slot;
            if (voice == nullptr) continue;
            cAudio_Sound* sound = Audio_GetSound(int32_t(voice->soundId));
            const uint32_t state = Audio_SourceState(voice);
            // Streamed or compressed sounds count as alive while the voice is active, whatever the
            // source's state; other sounds must be playing or paused.
            const bool alive = voice->active && sound != nullptr &&
                               (sound->StreamedOrCompressed() || state == AL_PLAYING || state == AL_PAUSED);
            if (!alive) {
                voice->active = false;
                voice->stopping = 0;
                voice->stopRequested = false;
                voice->emitter = nullptr;
                // The slot is emptied in place, so the list being walked keeps its size.
                slot = nullptr;
                continue;
            }
            alSource3f(voice->Source(), AL_POSITION, emitter->x, emitter->y, emitter->z);
            alSource3f(voice->Source(), AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
            if (const uint32_t error = alGetError()) {
                DebugConsole->Output("Error updating audio emitter %d\n", int32_t(error));
            }
        }
    }
}

void UpdateSoundRamps(std::vector<std::unique_ptr<cAudio_Sound>>& table) {
    for (auto& sound : table) {
        if (sound) sound->gain.Update();
    }
}

}  // namespace

void Audio_Tick() {
    AudioState& a = Audio_State();
    if (!a.enabled) return;
    EndOfPlayback_Process();
    const int64_t now = Timing_GetTimeUs();
    if (ALC_LastMixTime() == 0) ALC_SetLastMixTime(now);
    ALC_SetTickTime(now);
    ALC_ClearMixBlocks();
    AudioGroups().Update();
    if (a.listener) a.listener->Update();
    Audio_CheckError("Audio_Tick Start");
    Ogg_Update();
    // Sound ramps, like the group ramps above, must advance before UpdateVoices, because GetGain
    // multiplies them in.
    UpdateSoundRamps(a.assets);
    UpdateSoundRamps(a.bufferSounds);
    UpdateSoundRamps(a.playQueues);
    UpdateVoices();
    UpdateEmitters();
    Recording_Tick();
    Audio_TickPlayQueues();
    Audio_CheckError("Audio_Tick End");
}

void Audio_ServiceOggOnMainThread() {
    if (Audio_State().enabled && Ogg_MainThreadPolling()) Ogg_Update();
}
