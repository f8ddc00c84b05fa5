// Emitters, the listener and the falloff model.
#include "engine/audio/audio_emitter.h"

#include <algorithm>

#include "engine/audio/al_context.h"
#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/error.h"
#include "engine/core/console.h"

using namespace zmal;

namespace {

// Keeps a table of emitters addressed by index, one listener and the distance model, and passes
// their settings on to OpenAL. Emitter setters look the index up through Audio_GetEmitter and
// store the value; falloff, gain, pitch and mask changes are also pushed at once to the sources of
// live voices, meaning active, not stopping and with a non-zero source. Listener position,
// velocity and orientation take a slower path: the setters store them and set a dirty flag, and
// CListener::Update sends them. Freed emitters stay in their slot until Audio_CreateEmitter reuses
// it.
bool LiveVoice(const CNoise* voice) { return voice != nullptr && voice->active && voice->stopping == 0 && voice->Source() != 0; }

// The callback must not add voices to this emitter: AddVoice may grow the vector and invalidate
// the running loop.
template <typename Fn>
void ForLiveVoices(CEmitter* emitter, Fn fn) {
    for (CNoise* voice : emitter->voices) {
        if (LiveVoice(voice)) fn(voice);
    }
}

CListener* Listener() { return Audio_State().listener.get(); }

}  // namespace

// Leaves `active` alone, so the caller sets it. With these falloff values OpenAL's inverse
// distance model gives a source at distance 200 a gain of 100 / (100 + 1 * (200 - 100)) = 0.5.
void CEmitter::Reset(int32_t mask) {
    x = y = z = vx = vy = vz = 0;
    falloffReference = 100.0f;
    falloffMax = 100000.0f;
    falloffFactor = 1.0f;
    gain = pitch = 1.0f;
    listenerMask = mask;
    voices.clear();
    bus = nullptr;
}

// Slots that are null or hold a finished voice are reused first, so the list grows only when every
// entry is still active. The voice's own `emitter` pointer is not set here.
void CEmitter::AddVoice(CNoise* voice) {
    for (CNoise*& slot : voices) {
        if (slot == nullptr || !slot->active) {
            slot = voice;
            return;
        }
    }
    voices.push_back(voice);
}

// Nulls the entry instead of erasing it, so the vector keeps its size and a loop over it stays
// valid; readers must therefore expect null entries. `voice` must not be null.
void CEmitter::RemoveVoice(CNoise* voice) {
    std::replace(voices.begin(), voices.end(), voice, static_cast<CNoise*>(nullptr));
    voice->emitter = nullptr;
}

void CListener::Update() {
    // Without a context the values stay dirty, so a later call can still send them.
    if (ALC_GetCurrentContext() == nullptr) return;
    alListener3f(AL_POSITION, x, y, z);
    // Reading the error also clears it, so checking after each call lets the message name the
    // setting that failed.
    if (const uint32_t e = alGetError()) DebugConsole->Output("Error setting listener position %d\n", int32_t(e));
    alListener3f(AL_VELOCITY, vx, vy, vz);
    if (const uint32_t e = alGetError()) DebugConsole->Output("Error setting listener velocity %d\n", int32_t(e));
    alListenerfv(AL_ORIENTATION, orientation);
    if (const uint32_t e = alGetError()) DebugConsole->Output("Error setting listener orientation %d\n", int32_t(e));
    dirty = false;
}

// Gives the lowest free index, so the index of a freed emitter can be handed out again; -1 when
// audio is not enabled.
int32_t Audio_CreateEmitter() {
    AudioState& a = Audio_State();
    if (!a.enabled) return -1;
    for (size_t i = 0; i < a.emitters.size(); ++i) {
        std::unique_ptr<CEmitter>& slot = a.emitters[i];
        if (slot && slot->active) continue;
        if (slot) {
            slot->Reset(a.defaultListenerMask);
        } else {
            slot = std::make_unique<CEmitter>();
            slot->listenerMask = a.defaultListenerMask;
        }
        slot->active = true;
        return int32_t(i);
    }
    const size_t index = a.emitters.size();
    // Grows by eight slots but fills only the first. With 8 active emitters the new one gets index
    // 8 and slots 9 to 15 stay null until needed.
    a.emitters.resize(index + 8);
    a.emitters[index] = std::make_unique<CEmitter>();
    a.emitters[index]->listenerMask = a.defaultListenerMask;
    a.emitters[index]->active = true;
    return int32_t(index);
}

bool Audio_EmitterExists(int32_t index) {
    const AudioState& a = Audio_State();
    return !a.noAudio && index >= 0 && size_t(index) < a.emitters.size() && a.emitters[size_t(index)] &&
           a.emitters[size_t(index)]->active;
}

// With emitters active at 0 and 3 in a table of 8 slots this returns 2, with 3 in `highest` and 8
// in `capacity`. Either pointer may be null.
int32_t Audio_CountEmitters(int32_t* highest, int32_t* capacity) {
    const auto& emitters = Audio_State().emitters;
    int32_t count = 0;
    int32_t last = -1;
    for (size_t i = 0; i < emitters.size(); ++i) {
        if (emitters[i] && emitters[i]->active) {
            ++count;
            last = int32_t(i);
        }
    }
    if (highest != nullptr) *highest = last;
    if (capacity != nullptr) *capacity = int32_t(emitters.size());
    return count;
}

CEmitter* Audio_GetEmitter(int32_t index) {
    if (Audio_EmitterExists(index)) return Audio_State().emitters[size_t(index)].get();
    ReportError("Audio emitter with index %d does not exist!\n", index);
    return nullptr;
}

void Audio_EmitterFree(int32_t index) {
    if (!Audio_State().enabled) return;
    CEmitter* emitter = Audio_GetEmitter(index);
    if (emitter == nullptr) return;
    for (CNoise* voice : emitter->voices) {
        if (LiveVoice(voice)) Audio_StopSound(int32_t(voice->voiceId));
    }
    // The object and its slot survive, only marked inactive; freeing the same index again reports
    // the missing emitter.
    AudioBus_AssignEmitterToMain(emitter);
    emitter->active = false;
}

void Audio_EmitterPosition(int32_t index, float x, float y, float z) {
    if (!Audio_State().enabled) return;
    if (CEmitter* e = Audio_GetEmitter(index)) {
        e->x = x;
        e->y = y;
        e->z = z;
    }
}

void Audio_EmitterVelocity(int32_t index, float vx, float vy, float vz) {
    if (!Audio_State().enabled) return;
    if (CEmitter* e = Audio_GetEmitter(index)) {
        e->vx = vx;
        e->vy = vy;
        e->vz = vz;
    }
}

void Audio_EmitterFalloff(int32_t index, float reference, float maximum, float factor) {
    if (!Audio_State().enabled) return;
    CEmitter* e = Audio_GetEmitter(index);
    if (e == nullptr) return;
    e->falloffReference = reference;
    e->falloffMax = maximum;
    e->falloffFactor = factor;
    ForLiveVoices(e, [&](CNoise* voice) {
        alSourcef(voice->Source(), AL_REFERENCE_DISTANCE, reference);
        alSourcef(voice->Source(), AL_MAX_DISTANCE, maximum);
        alSourcef(voice->Source(), AL_ROLLOFF_FACTOR, factor);
    });
}

void Audio_EmitterGain(int32_t index, float gain) {
    if (!Audio_Active()) return;
    CEmitter* e = Audio_GetEmitter(index);
    if (e == nullptr) return;
    // Negative gains become 0. The value is stored before the voices are asked for their gain
    // below.
    e->gain = gain > 0 ? gain : 0.0f;
    ForLiveVoices(e, [](CNoise* voice) { alSourcef(voice->Source(), AL_GAIN, voice->GetGain()); });
}

void Audio_EmitterPitch(int32_t index, float pitch) {
    if (!Audio_Active()) return;
    CEmitter* e = Audio_GetEmitter(index);
    // A negative pitch is ignored and the old one kept, unlike a negative gain, which is clamped.
    if (e == nullptr || pitch < 0) return;
    e->pitch = pitch;
    ForLiveVoices(e, [](CNoise* voice) { alSourcef(voice->Source(), AL_PITCH, voice->GetPitch()); });
}

void Audio_EmitterSetListenerMask(int32_t index, int32_t mask) {
    if (!Audio_Active()) return;
    CEmitter* e = Audio_GetEmitter(index);
    if (e == nullptr) return;
    e->listenerMask = mask;
    ForLiveVoices(e, [mask](CNoise* voice) {
        voice->listenerMask = mask;
        alSourceMask(voice->Source(), mask);
    });
}

void Audio_SetFalloffModel(int32_t model) {
    if (Audio_State().noAudio) return;
    // Stored even when out of range: after 9 or -1 the mixer keeps its old model and
    // Audio_GetFalloffConstant answers -1.
    Audio_State().falloffModel = uint32_t(model);
    if (model >= 0 && model <= 8) {
        // Model 0 turns attenuation off; 3, for example, becomes 0xD003, OpenAL's linear distance
        // model.
        alDistanceModel(model == 0 ? 0 : int32_t(0xD000 + model));
    } else {
        DebugConsole->Output("Attempting to set audio falloff to unknown model\n");
    }
}

int32_t Audio_GetFalloffConstant() {
    const uint32_t model = Audio_State().falloffModel;
    if (model == 0) return 0;
    if (model <= 8) return int32_t(0xD000 + model);
    DebugConsole->Output("Audio falloff is an unknown model\n");
    return -1;
}

void Audio_ListenerPosition(float x, float y, float z) {
    if (CListener* l = Listener()) {
        l->x = x;
        l->y = y;
        l->z = z;
        l->dirty = true;
    }
}

void Audio_ListenerVelocity(float vx, float vy, float vz) {
    if (CListener* l = Listener()) {
        l->vx = vx;
        l->vy = vy;
        l->vz = vz;
        l->dirty = true;
    }
}

void Audio_ListenerOrientation(const float values[6]) {
    if (CListener* l = Listener()) {
        std::copy(values, values + 6, l->orientation);
        l->dirty = true;
    }
}

void Audio_SetMasterGain(float gain) {
    if (!Audio_Active()) return;
    CListener* l = Listener();
    if (l == nullptr) return;
    l->masterGain = gain < 0 ? 0.0f : gain;
    // Sent straight away, without the dirty flag, because CListener::Update does not send the
    // gain.
    alListenerf(AL_GAIN, l->masterGain);
}

float Audio_GetMasterGain() {
    const CListener* l = Listener();
    return l != nullptr ? l->masterGain : 0.0f;
}
