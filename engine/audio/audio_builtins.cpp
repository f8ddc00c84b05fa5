// The script-facing audio functions: play, stop, pause and query sounds,
// sound and voice properties, emitters, the listener, groups, buffer sounds,
// play queues, streams, recording, and the conversions between decibels and
// linear gain.
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/audio_info_maps.h"
#include "engine/audio/audio_properties.h"
#include "engine/audio/audio_queue.h"
#include "engine/audio/audio_recording.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/audio_sync.h"
#include "engine/audio/audio_voice.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/value/convert.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Gives scripts their audio functions. Each BUILTIN reads its arguments with the Arg readers,
// calls the engine function that does the work and, where there is an answer, stores it in result.
// Almost all of them return at once when the state's noAudio flag is set, mostly without touching
// result, so what the caller put there stands. Operations on one id are written as plain functions
// and wrapped by templates such as F_IdAction and F_IdQuery. The play functions fill an
// SPlayRequest and hand it to Audio_PlaySound. The table at the end ties script names to these
// functions.
bool NoAudio() { return Audio_State().noAudio; }

// Bits of the debug overlay's flags word: the audio window and the sync-group
// display, each with the overlay-shown bit.
constexpr uint32_t kOverlayAudioWindow = 0x40000010u;
// Both words share 0x40000000, the overlay-shown bit; the low bits 0x10 and 0x20 tell the displays
// apart.
constexpr uint32_t kOverlaySyncGroupDisplay = 0x40000020u;
// Lets a script pass undefined for a middle argument and keep that field's default while setting a
// later one.
bool Defined(const RValue* v) { return RValue_Kind(v) != VALUE_UNDEFINED && RValue_Kind(v) != VALUE_UNSET; }

// The optional gain, offset, pitch and listener mask after `fixed` arguments.
void ReadOptional(SPlayRequest* r, int argc, RValue* args, int fixed) {
    const int extra = argc - fixed;
    // More than four extra arguments drop all of the optional ones, not just the surplus.
    if (extra < 1 || extra > 4) return;
    // Negative values and NaN both fail the comparison and become 0.
    auto positive = [](double v) { return v > 0 ? float(v) : 0.0f; };
    // Positions count from fixed: audio_play_sound passes 3, so with five arguments the gain is
    // args[3], the offset args[4], and pitch and mask keep their defaults.
    if (extra >= 1 && Defined(&args[fixed])) r->gain = positive(Arg_GetReal(args, fixed));
    if (extra >= 2 && Defined(&args[fixed + 1])) r->offset = positive(Arg_GetReal(args, fixed + 1));
    if (extra >= 3 && Defined(&args[fixed + 2])) r->pitch = positive(Arg_GetReal(args, fixed + 2));
    // The mask is a set of bits, so it is not clamped like the numbers before it.
    if (extra >= 4 && Defined(&args[fixed + 3])) r->listenerMask = int32_t(Arg_GetUint32(args, fixed + 3));
}

// A member that is a number, a 32-bit integer or a bool.
bool NumberMember(ZMObjectBase* object, const char* name, double* out) {
    // A null object counts as one without members, so callers need not test for it.
    RValue* v = object != nullptr ? ZMObjectBase_FindVarByName(object, name) : nullptr;
    if (v == nullptr) return false;
    const uint32_t kind = RValue_Kind(v);
    // Members of other kinds are ignored; out stays as it was and the caller keeps its default.
    if (kind != VALUE_REAL && kind != VALUE_INT32 && kind != VALUE_BOOL) return false;
    *out = RValue_AsReal(v);
    return true;
}

BUILTIN(F_PlaySound) {
    if (NoAudio()) return;
    // The table registers this with -1 instead of a count, so the function checks the count
    // itself, before reading args.
    if (argc < 3) {
        ReportError("audio_play_sound requires at least 3 arguments");
        return;
    }
    SPlayRequest r = Audio_InitPlayRequestPlain(Arg_GetInt32(args, 0), Arg_GetReal(args, 1), Arg_GetBool(args, 2));
    ReadOptional(&r, argc, args, 3);
    RValue_InitReal(result, Audio_PlaySound(r));
}

BUILTIN(F_PlaySoundAt) {
    if (NoAudio()) return;
    if (argc < 9) {
        ReportError("audio_play_sound_at requires at least 9 arguments");
        return;
    }
    // Script order and request order differ: arguments 7 and 8 go in ahead of the six floats at 1
    // to 6.
    SPlayRequest r = Audio_InitPlayRequestAt(Arg_GetInt32(args, 0), Arg_GetBool(args, 7), Arg_GetReal(args, 8),
                                             Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3),
                                             Arg_GetFloat(args, 4), Arg_GetFloat(args, 5), Arg_GetFloat(args, 6));
    ReadOptional(&r, argc, args, 9);
    RValue_InitReal(result, Audio_PlaySound(r));
}

BUILTIN(F_PlaySoundOn) {
    if (NoAudio()) return;
    if (argc < 4) {
        ReportError("audio_play_sound_on requires at least 4 arguments");
        return;
    }
    SPlayRequest r =
        Audio_InitPlayRequest(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetBool(args, 2), Arg_GetReal(args, 3));
    // Four fixed arguments here, so the optional gain sits at args[4].
    ReadOptional(&r, argc, args, 4);
    RValue_InitReal(result, Audio_PlaySound(r));
}

BUILTIN(F_PlaySoundExt) {
    if (NoAudio()) return;
    // Starts from the request's defaults; each member that is found and numeric replaces one
    // field.
    SPlayRequest r;
    // Without a struct argument s stays null, every member lookup fails and the default request
    // goes on to Audio_PlaySound.
    ZMObjectBase* s = argc > 0 && RValue_Kind(&args[0]) == VALUE_OBJECT ? args[0].obj : nullptr;
    double v = 0;
    if (NumberMember(s, "sound", &v)) r.soundId = int32_t(v);
    // Looked up after the sound member has been read, since the request carries both the id and
    // the pointer.
    r.sound = Audio_GetSound(r.soundId);
    if (NumberMember(s, "emitter", &v)) r.emitterIndex = int32_t(v);
    // An emitter takes precedence: the position struct is read only when the emitter index is -1.
    if (r.emitterIndex == -1) {
        RValue* position = s != nullptr ? ZMObjectBase_FindVarByName(s, "position") : nullptr;
        if (position != nullptr && RValue_Kind(position) == VALUE_OBJECT) {
            ZMObjectBase* p = position->obj;
            // Kind 1 is a request placed by coordinates, kind 2 below one placed by an emitter.
            // With neither, the default kind stays.
            r.kind = 1;
            if (NumberMember(p, "x", &v)) r.x = float(v);
            if (NumberMember(p, "y", &v)) r.y = float(v);
            if (NumberMember(p, "z", &v)) r.z = float(v);
            if (NumberMember(p, "falloff_ref", &v)) r.falloffReference = float(v);
            if (NumberMember(p, "falloff_max", &v)) r.falloffMax = float(v);
            if (NumberMember(p, "falloff_factor", &v)) r.falloffFactor = float(v);
        }
    } else {
        r.kind = 2;
        const auto& emitters = Audio_State().emitters;
        // The unsigned cast lets one comparison reject negative indices too: -2 becomes
        // 4294967294. An index out of range leaves the emitter null while kind stays 2.
        r.emitter = uint32_t(r.emitterIndex) < emitters.size() ? emitters[size_t(r.emitterIndex)].get() : nullptr;
    }
    if (NumberMember(s, "priority", &v)) r.priority = float(v);
    // Any number but zero loops, NaN included.
    if (NumberMember(s, "loop", &v)) r.loop = v != 0 || std::isnan(v);
    if (NumberMember(s, "gain", &v)) r.gain = float(v);
    if (NumberMember(s, "offset", &v)) r.offset = float(v);
    if (NumberMember(s, "pitch", &v)) r.pitch = float(v);
    // Goes through int64_t because a mask with bit 31 set, such as 4294967295, doesn't fit int32_t
    // as a number; the narrowing keeps its low 32 bits and gives -1.
    if (NumberMember(s, "listener_mask", &v)) r.listenerMask = int32_t(int64_t(v));
    // Clamped after all members are read, so defaults pass through the same rule. NaN becomes 0.
    r.gain = r.gain > 0 ? r.gain : 0.0f;
    // An offset of -1 is kept as a value of its own; other negative offsets become 0.
    if (r.offset != -1.0f) r.offset = r.offset > 0 ? r.offset : 0.0f;
    r.pitch = r.pitch > 0 ? r.pitch : 0.0f;
    RValue_InitReal(result, Audio_PlaySound(r));
}

// Builtins of one id argument and no result.
template <void (*Op)(int32_t)>
BUILTIN(F_IdAction) {
    if (NoAudio()) return;
    // Op is a template argument, so each use becomes a separate function with the signature the
    // table needs.
    Op(Arg_GetInt32(args, 0));
}

template <void (*Op)()>
BUILTIN(F_Action) {
    if (!NoAudio()) Op();
}

// F_Action needs a function without parameters, so this one fixes the argument of Audio_StopAll.
void StopAllSoft() { Audio_StopAll(false); }

// Builtins of one id argument and a real result.
template <double (*Op)(int32_t)>
BUILTIN(F_IdQuery) {
    if (NoAudio()) return;
    RValue_InitReal(result, Op(Arg_GetInt32(args, 0)));
}

// The queries below turn bools into 1 or 0 because F_IdQuery takes functions that return double.
double IsPlaying(int32_t id) { return Audio_IsPlaying(id) ? 1 : 0; }
double IsPaused(int32_t id) { return Audio_IsPaused(id) ? 1 : 0; }
double Exists(int32_t id) {
    // Sounds and voices share one number range: ids from AUDIO_FIRST_VOICE_ID up are voices, lower
    // ones are sounds. A voice exists only while it plays, a sound as long as it can be looked up.
    if (id >= AUDIO_FIRST_VOICE_ID) {
        const CNoise* voice = Audio_FindVoiceById(uint32_t(id));
        return voice != nullptr && Audio_VoiceIsPlaying(voice) ? 1 : 0;
    }
    return Audio_GetSound(id) != nullptr ? 1 : 0;
}
double GetType(int32_t id) {
    const cAudio_Sound* sound = Audio_GetSound(id);
    // Answers -1 for an unknown sound, 1 for a streamed one and 0 for any other.
    return sound == nullptr ? -1 : (sound->streamed ? 1 : 0);
}
double SoundLength(int32_t id) { return Audio_GetSoundLength(id); }
double GetGain(int32_t id) { return Audio_GetGain(id); }
double GetPitch(int32_t id) { return Audio_GetPitch(id); }
double TrackPosition(int32_t id) { return Audio_GetTrackPosition(id); }
double LoopStart(int32_t id) { return Audio_GetLoopStart(id); }
double LoopEnd(int32_t id) { return Audio_GetLoopEnd(id); }
double VoiceMask(int32_t id) { return Audio_GetVoiceListenerMask(id); }
double GroupLoad(int32_t id) { return AudioGroups().Load(id) ? 1 : 0; }
double GroupUnload(int32_t id) { return AudioGroups().Unload(id) ? 1 : 0; }
double GroupIsLoaded(int32_t id) { return AudioGroups().IsLoaded(id) ? 1 : 0; }
double GroupProgress(int32_t id) { return AudioGroups().GetProgress(id); }
double GroupGain(int32_t id) {
    const CAudioGroup* group = AudioGroups().Get(id);
    // An unknown group answers the neutral gain 1, not 0.
    return group != nullptr ? group->gain.Get() : 1.0;
}
double FreeBufferSound(int32_t id) { return Audio_FreeBufferSound(id); }
double DestroyStream(int32_t id) { return Audio_DestroyStream(id); }
double StartRecording(int32_t id) { return Audio_StartRecording(id); }
// Listener 0 is the only one with a gain; other indices answer 0.
double MasterGain(int32_t listener) { return listener == 0 ? Audio_GetMasterGain() : 0.0; }
// The enabled flag is tested before the lookup, so with audio off no emitter is looked up and the
// answer is 0. The emitter queries down to EmitterPitch follow the same pattern.
double EmitterX(int32_t i) { const CEmitter* e = Audio_State().enabled ? Audio_GetEmitter(i) : nullptr; return e ? e->x : 0; }
double EmitterY(int32_t i) { const CEmitter* e = Audio_State().enabled ? Audio_GetEmitter(i) : nullptr; return e ? e->y : 0; }
double EmitterZ(int32_t i) { const CEmitter* e = Audio_State().enabled ? Audio_GetEmitter(i) : nullptr; return e ? e->z : 0; }
double EmitterVx(int32_t i) { const CEmitter* e = Audio_State().enabled ? Audio_GetEmitter(i) : nullptr; return e ? e->vx : 0; }
double EmitterVy(int32_t i) { const CEmitter* e = Audio_State().enabled ? Audio_GetEmitter(i) : nullptr; return e ? e->vy : 0; }
double EmitterVz(int32_t i) { const CEmitter* e = Audio_State().enabled ? Audio_GetEmitter(i) : nullptr; return e ? e->vz : 0; }
double EmitterGain(int32_t i) { const CEmitter* e = Audio_State().enabled ? Audio_GetEmitter(i) : nullptr; return e ? e->gain : 0; }
// A missing emitter answers pitch 1, the neutral value, whereas gain, position and velocity answer
// 0.
double EmitterPitch(int32_t i) { const CEmitter* e = Audio_State().enabled ? Audio_GetEmitter(i) : nullptr; return e ? e->pitch : 1; }

// These wrappers give the engine calls the exact void(int32_t) signature F_IdAction takes.
void ChannelNum(int32_t n) { Audio_SetChannelCount(n); }
void EmitterFree(int32_t i) { Audio_EmitterFree(i); }
void GroupStopAll(int32_t id) { Audio_StopGroup(id); }
void FalloffModel(int32_t m) { Audio_SetFalloffModel(m); }
// Written straight into the state, where F_GetListenerMask reads it back.
void SetListenerMask(int32_t m) { Audio_State().defaultListenerMask = m; }

BUILTIN(F_GetName) {
    if (NoAudio()) return;
    RValue_SetString(result, Audio_GetSoundName(Arg_GetInt32(args, 0)));
}

BUILTIN(F_SoundIsPlayable) {
    if (NoAudio()) {
        // Unlike audio_exists, which applies the same test, this gives a definite 0 when there is
        // no audio.
        RValue_InitReal(result, 0);
        return;
    }
    RValue_InitReal(result, Exists(Arg_GetInt32(args, 0)));
}

BUILTIN(F_SoundGain) {
    if (NoAudio()) return;
    Audio_SetGain(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1), Arg_GetInt32(args, 2));
}

BUILTIN(F_SoundPitch) {
    if (!NoAudio()) Audio_SetPitch(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1));
}

BUILTIN(F_SetTrackPosition) {
    if (!NoAudio()) Audio_SetTrackPosition(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1));
}

BUILTIN(F_SoundLoop) {
    if (!NoAudio()) Audio_SetLoop(Arg_GetInt32(args, 0), Arg_GetBool(args, 1));
}

BUILTIN(F_SoundGetLoop) {
    if (!NoAudio()) RValue_InitBool(result, Audio_GetLoop(Arg_GetInt32(args, 0)));
}

BUILTIN(F_SoundLoopStart) {
    if (!NoAudio()) Audio_SetLoopStart(Arg_GetInt32(args, 0), Arg_GetReal(args, 1));
}

BUILTIN(F_SoundLoopEnd) {
    if (!NoAudio()) Audio_SetLoopEnd(Arg_GetInt32(args, 0), Arg_GetReal(args, 1));
}

BUILTIN(F_SoundSetListenerMask) {
    if (!NoAudio()) Audio_SetVoiceListenerMask(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
}

BUILTIN(F_EmitterCreate) {
    if (!NoAudio()) RValue_InitInt32(result, Audio_CreateEmitter());
}

BUILTIN(F_EmitterExists) {
    if (!NoAudio()) RValue_InitBool(result, Audio_EmitterExists(Arg_GetInt32(args, 0)));
}

BUILTIN(F_EmitterPosition) {
    if (NoAudio()) return;
    Audio_EmitterPosition(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
}

BUILTIN(F_EmitterVelocity) {
    if (NoAudio()) return;
    Audio_EmitterVelocity(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
}

BUILTIN(F_EmitterFalloff) {
    if (NoAudio()) return;
    Audio_EmitterFalloff(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
}

BUILTIN(F_EmitterGain) {
    if (!NoAudio()) Audio_EmitterGain(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1));
}

BUILTIN(F_EmitterPitch) {
    if (!NoAudio()) Audio_EmitterPitch(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1));
}

BUILTIN(F_EmitterSetListenerMask) {
    if (!NoAudio()) Audio_EmitterSetListenerMask(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
}

BUILTIN(F_EmitterGetListenerMask) {
    if (NoAudio()) return;
    // With no such emitter, or with audio not enabled, the mask answered is 1.
    const CEmitter* e = Audio_State().enabled ? Audio_GetEmitter(Arg_GetInt32(args, 0)) : nullptr;
    RValue_InitInt32(result, e != nullptr ? e->listenerMask : 1);
}

BUILTIN(F_ListenerPosition) {
    if (!NoAudio()) Audio_ListenerPosition(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
}

BUILTIN(F_ListenerVelocity) {
    if (!NoAudio()) Audio_ListenerVelocity(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
}

void Orientation(RValue* args, int first) {
    float values[6];
    // Six floats in a row from first: the form without a listener index starts at 0, the one with
    // an index at 1.
    for (int i = 0; i < 6; ++i) values[i] = Arg_GetFloat(args, first + i);
    Audio_ListenerOrientation(values);
}

BUILTIN(F_ListenerOrientation) {
    if (!NoAudio()) Orientation(args, 0);
}

BUILTIN(F_ListenerSetPosition) {
    // Only listener 0 exists, so calls for other indices are ignored.
    if (NoAudio() || Arg_GetInt32(args, 0) != 0) return;
    Audio_ListenerPosition(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
}

BUILTIN(F_ListenerSetVelocity) {
    if (NoAudio() || Arg_GetInt32(args, 0) != 0) return;
    Audio_ListenerVelocity(Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
}

BUILTIN(F_ListenerSetOrientation) {
    if (!NoAudio() && Arg_GetInt32(args, 0) == 0) Orientation(args, 1);
}

// The map queries answer a new ds_map's index as a number, or -1.
BUILTIN(F_ListenerData) {
    if (!NoAudio()) RValue_InitReal(result, Audio_ListenerDataMap(Arg_GetInt32(args, 0)));
}

// Registered without a count; reads the listener index when one is given.
BUILTIN(F_ListenerInfo) {
    if (!NoAudio()) RValue_InitReal(result, Audio_ListenerInfoMap(argc > 0 ? Arg_GetInt32(args, 0) : 0));
}

BUILTIN(F_ListenerCount) {
    // Matches the setters that take a listener index and accept only 0.
    if (!NoAudio()) RValue_InitReal(result, 1);
}

BUILTIN(F_GetListenerMask) {
    if (!NoAudio()) RValue_InitReal(result, Audio_State().defaultListenerMask);
}

BUILTIN(F_MasterGain) {
    if (!NoAudio()) Audio_SetMasterGain(Arg_GetFloat(args, 0));
}

BUILTIN(F_SetMasterGain) {
    if (!NoAudio() && Arg_GetInt32(args, 0) == 0) Audio_SetMasterGain(Arg_GetFloat(args, 1));
}

BUILTIN(F_GroupName) {
    if (!NoAudio()) RValue_SetString(result, AudioGroups().GetName(Arg_GetInt32(args, 0)));
}

BUILTIN(F_GroupSetGain) {
    if (NoAudio()) return;
    CAudioGroup* group = AudioGroups().Get(Arg_GetInt32(args, 0));
    // An unknown group is ignored without an error.
    if (group == nullptr) return;
    const float gain = Arg_GetFloat(args, 1);
    const int32_t ms = Arg_GetInt32(args, 2);
    // Both values are clamped to 0 from below, and a NaN gain becomes 0 too.
    group->gain.Set(gain > 0 ? gain : 0.0f, ms > 0 ? ms : 0);
}

BUILTIN(F_GroupGetAssets) {
    if (NoAudio()) return;
    const int32_t id = Arg_GetInt32(args, 0);
    std::vector<int32_t> indices;
    const auto& assets = Audio_State().assets;
    for (size_t i = 0; i < assets.size(); ++i) {
        // Empty slots are skipped, and the slot number of each match is what the script receives.
        if (assets[i] && assets[i]->group == uint32_t(id)) indices.push_back(int32_t(i));
    }
    // The array is made once the count is known; with no match it is empty.
    RefArray* array = RValue_SetNewArray(result, int32_t(indices.size()));
    for (size_t i = 0; i < indices.size(); ++i) RValue_InitInt32(&array->m_elements[i], indices[i]);
}

BUILTIN(F_SoundGetGroup) {
    if (NoAudio()) return;
    int32_t id = Arg_GetInt32(args, 0);
    // A voice id is first turned into the id of the sound it plays. A voice that is gone makes the
    // id -1, and a lookup that finds no sound answers -1 in turn.
    if (id >= AUDIO_FIRST_VOICE_ID) {
        const CNoise* voice = Audio_FindVoiceById(uint32_t(id));
        id = voice != nullptr ? int32_t(voice->soundId) : -1;
    }
    const cAudio_Sound* sound = Audio_GetSound(id);
    RValue_InitInt32(result, sound != nullptr ? int32_t(sound->group) : -1);
}

BUILTIN(F_CreateBufferSound) {
    if (NoAudio()) return;
    RValue_InitReal(result, Audio_CreateBufferSound(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1),
                                                    Arg_GetInt32(args, 2), Arg_GetInt32(args, 3),
                                                    Arg_GetInt32(args, 4), Arg_GetInt32(args, 5)));
}

BUILTIN(F_CreatePlayQueue) {
    if (NoAudio()) return;
    RValue_InitReal(result,
                    Audio_CreatePlayQueue(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)));
}

BUILTIN(F_FreePlayQueue) {
    if (!NoAudio()) RValue_InitReal(result, Audio_FreePlayQueue(Arg_GetInt32(args, 0)));
}

BUILTIN(F_QueueSound) {
    if (NoAudio()) return;
    RValue_InitReal(result, Audio_QueueBufferSound(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1),
                                                   Arg_GetInt32(args, 2), Arg_GetInt32(args, 3)));
}

BUILTIN(F_CreateStream) {
    if (!NoAudio()) RValue_InitReal(result, Audio_CreateStream(Arg_GetString(args, 0)));
}

BUILTIN(F_StopRecording) {
    // Runs even when noAudio is set, unlike the start function, which goes through F_IdQuery.
    RValue_InitReal(result, Audio_StopRecording(Arg_GetInt32(args, 0)));
}

BUILTIN(F_RecorderCount) {
    if (!NoAudio()) RValue_InitReal(result, Audio_GetRecorderCount());
}

BUILTIN(F_RecorderInfo) {
    if (NoAudio()) return;
    RValue_InitReal(result, Audio_RecorderInfoMap(Arg_GetInt32(args, 0)));
}

BUILTIN(F_CreateSyncGroup) {
    if (NoAudio()) return;
    // Any positive number switches the flag on; 0 and negative numbers leave it off.
    const int32_t group = Ogg_CreateSyncGroup(Arg_GetInt32(args, 0) > 0);
    // The error check does not change the answer: the group number is returned either way.
    Audio_CheckError("Audio_CreateSyncGroup");
    RValue_InitReal(result, group);
}

// The sync-group commands answer 0.
template <void (*Op)(int32_t)>
BUILTIN(F_SyncCommand) {
    if (NoAudio()) return;
    Op(Arg_GetInt32(args, 0));
    // The operations return nothing, so the script gets a fixed 0 whatever happened to the group.
    RValue_InitReal(result, 0);
}

// The overlay flags word becomes the sync-group display alone (or nothing
// for -1), and the display shows the group.
void SyncGroupDebug(int32_t group) {
    // An assignment, not an OR: an audio window that F_Debug switched on is cleared as well.
    Process_Settings().debugOverlayFlags = group == -1 ? 0u : kOverlaySyncGroupDisplay;
    Ogg_SetDebugSyncGroup(group);
}

BUILTIN(F_PlayInSyncGroup) {
    if (NoAudio()) return;
    RValue_InitReal(result, Audio_PlayInSyncGroup(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)));
}

double SyncPosition(int32_t group) { return Ogg_GetSyncGroupPosition(group); }
// Audio_Active is tested first, so without active audio the group isn't asked and the answer is 0.
double SyncPlaying(int32_t group) { return Audio_Active() && Ogg_IsSyncGroupPlaying(group) ? 1 : 0; }
double SyncPaused(int32_t group) { return Audio_Active() && Ogg_IsSyncGroupPaused(group) ? 1 : 0; }

BUILTIN(F_System) {
    // The only one of the three system queries that follows the state: audio_system_is_available
    // and audio_system_is_initialised share F_True.
    if (!NoAudio()) RValue_InitReal(result, Audio_State().enabled ? 1 : 0);
}

BUILTIN(F_True) {
    // Answers true even when noAudio is set, since it makes no check.
    RValue_InitBool(result, 1);
}

BUILTIN(F_Debug) {
    if (NoAudio()) return;
    // A reference, so the changes below go straight into the process settings.
    uint32_t& flags = Process_Settings().debugOverlayFlags;
    if (Arg_GetInt32(args, 0) > 0) {
        flags |= kOverlayAudioWindow;
    } else {
        // Clears the window bit but keeps the overlay-shown bit and other displays: 0x40000030
        // becomes 0x40000020. Switching on sets both bits.
        flags &= ~0x10u;
    }
    RValue_InitReal(result, 0);
}

BUILTIN(F_DbToLin) {
    // Amplitude decibels, 20 to a factor of ten: 0 gives 1, 20 gives 10 and -6 about 0.501.
    if (!NoAudio()) RValue_InitReal(result, std::pow(10.0, Arg_GetReal(args, 0) / 20.0));
}

BUILTIN(F_LinToDb) {
    // The inverse of F_DbToLin: 0.5 gives about -6.02. With IEEE floating point, 0 gives minus
    // infinity and a negative input NaN.
    if (!NoAudio()) RValue_InitReal(result, 20.0 * std::log10(Arg_GetReal(args, 0)));
}

// There is no multimedia command interface on this system: every command
// answers the empty text.
BUILTIN(F_MciCommand) {
    (void)Arg_GetString(args, 0);
    RValue_SetString(result, "");
}

// Text is a pointer template argument, which can't be a string literal; that is why the names are
// kept in constexpr arrays. ReturnsZero marks the functions that also answer a number.
template <const char* Text, bool ReturnsZero>
BUILTIN(F_Deprecated) {
    if (NoAudio()) return;
    DebugConsole->Output("%s :: deprecated function\n", Text);
    if (ReturnsZero) RValue_InitReal(result, 0);
}

// Each array holds the name scripts use, so the console message matches the table entry.
constexpr char kPlayMusic[] = "audio_play_music";
constexpr char kStopMusic[] = "audio_stop_music";
constexpr char kPauseMusic[] = "audio_pause_music";
constexpr char kResumeMusic[] = "audio_resume_music";
constexpr char kMusicGain[] = "audio_music_gain";
// The only one of these registered with ReturnsZero set: a script asking whether music plays gets
// 0.
constexpr char kMusicIsPlaying[] = "audio_music_is_playing";

}  // namespace

void Audio_RegisterBuiltins() {
    // Registers the bus and effect functions, which have no entries in the table below.
    Audio_RegisterBusBuiltins();
    // Each entry holds the script name, the function and an argument count; the functions
    // registered with -1 look at argc themselves. A one-id function goes in through F_IdAction
    // when it returns nothing, F_IdQuery when it returns a number and F_SyncCommand when the
    // script must get 0. The table is static, so it stays valid after this function returns.
    static const BuiltinEntry kEntries[] = {
        {"audio_play_sound", F_PlaySound, -1},
        {"audio_play_sound_at", F_PlaySoundAt, -1},
        {"audio_play_sound_on", F_PlaySoundOn, -1},
        {"audio_play_sound_ext", F_PlaySoundExt, 1},
        {"audio_stop_sound", F_IdAction<Audio_StopSound>, 1},
        {"audio_pause_sound", F_IdAction<Audio_PauseSound>, 1},
        {"audio_resume_sound", F_IdAction<Audio_ResumeSound>, 1},
        {"audio_stop_all", F_Action<StopAllSoft>, 0},
        {"audio_pause_all", F_Action<Audio_PauseAll>, 0},
        {"audio_resume_all", F_Action<Audio_ResumeAll>, 0},
        {"audio_is_playing", F_IdQuery<IsPlaying>, 1},
        {"audio_is_paused", F_IdQuery<IsPaused>, 1},
        {"audio_exists", F_IdQuery<Exists>, 1},
        {"audio_sound_is_playable", F_SoundIsPlayable, 1},
        {"audio_get_type", F_IdQuery<GetType>, 1},
        {"audio_get_name", F_GetName, 1},
        {"audio_sound_length", F_IdQuery<SoundLength>, 1},
        {"audio_channel_num", F_IdAction<ChannelNum>, 1},
        {"audio_sound_gain", F_SoundGain, 3},
        {"audio_sound_pitch", F_SoundPitch, 2},
        {"audio_sound_get_gain", F_IdQuery<GetGain>, 1},
        {"audio_sound_get_pitch", F_IdQuery<GetPitch>, 1},
        {"audio_sound_set_track_position", F_SetTrackPosition, 2},
        {"audio_sound_get_track_position", F_IdQuery<TrackPosition>, 1},
        {"audio_sound_loop", F_SoundLoop, 2},
        {"audio_sound_get_loop", F_SoundGetLoop, 1},
        {"audio_sound_loop_start", F_SoundLoopStart, 2},
        {"audio_sound_loop_end", F_SoundLoopEnd, 2},
        {"audio_sound_get_loop_start", F_IdQuery<LoopStart>, 1},
        {"audio_sound_get_loop_end", F_IdQuery<LoopEnd>, 1},
        {"audio_sound_set_listener_mask", F_SoundSetListenerMask, 2},
        {"audio_sound_get_listener_mask", F_IdQuery<VoiceMask>, 1},
        {"audio_emitter_create", F_EmitterCreate, 0},
        {"audio_emitter_free", F_IdAction<EmitterFree>, 1},
        {"audio_emitter_exists", F_EmitterExists, 1},
        {"audio_emitter_position", F_EmitterPosition, 4},
        {"audio_emitter_velocity", F_EmitterVelocity, 4},
        {"audio_emitter_falloff", F_EmitterFalloff, 4},
        {"audio_emitter_gain", F_EmitterGain, 2},
        {"audio_emitter_pitch", F_EmitterPitch, 2},
        {"audio_emitter_set_listener_mask", F_EmitterSetListenerMask, 2},
        {"audio_emitter_get_x", F_IdQuery<EmitterX>, 1},
        {"audio_emitter_get_y", F_IdQuery<EmitterY>, 1},
        {"audio_emitter_get_z", F_IdQuery<EmitterZ>, 1},
        {"audio_emitter_get_vx", F_IdQuery<EmitterVx>, 1},
        {"audio_emitter_get_vy", F_IdQuery<EmitterVy>, 1},
        {"audio_emitter_get_vz", F_IdQuery<EmitterVz>, 1},
        {"audio_emitter_get_gain", F_IdQuery<EmitterGain>, 1},
        {"audio_emitter_get_pitch", F_IdQuery<EmitterPitch>, 1},
        {"audio_emitter_get_listener_mask", F_EmitterGetListenerMask, 1},
        {"audio_falloff_set_model", F_IdAction<FalloffModel>, 1},
        {"audio_listener_position", F_ListenerPosition, 3},
        {"audio_listener_velocity", F_ListenerVelocity, 3},
        {"audio_listener_orientation", F_ListenerOrientation, 6},
        {"audio_listener_set_position", F_ListenerSetPosition, 4},
        {"audio_listener_set_velocity", F_ListenerSetVelocity, 4},
        {"audio_listener_set_orientation", F_ListenerSetOrientation, 7},
        {"audio_listener_get_data", F_ListenerData, 1},
        {"audio_get_listener_info", F_ListenerInfo, 0},
        {"audio_get_listener_count", F_ListenerCount, 0},
        {"audio_get_listener_mask", F_GetListenerMask, 0},
        {"audio_set_listener_mask", F_IdAction<SetListenerMask>, 1},
        {"audio_master_gain", F_MasterGain, 1},
        {"audio_set_master_gain", F_SetMasterGain, 2},
        {"audio_get_master_gain", F_IdQuery<MasterGain>, 1},
        {"audio_group_load", F_IdQuery<GroupLoad>, 1},
        {"audio_group_unload", F_IdQuery<GroupUnload>, 1},
        {"audio_group_is_loaded", F_IdQuery<GroupIsLoaded>, 1},
        {"audio_group_load_progress", F_IdQuery<GroupProgress>, 1},
        {"audio_group_get_gain", F_IdQuery<GroupGain>, 1},
        {"audio_group_name", F_GroupName, 1},
        {"audio_group_stop_all", F_IdAction<GroupStopAll>, 1},
        {"audio_group_set_gain", F_GroupSetGain, 3},
        {"audio_group_get_assets", F_GroupGetAssets, 1},
        {"audio_sound_get_audio_group", F_SoundGetGroup, 1},
        {"audio_create_buffer_sound", F_CreateBufferSound, 6},
        {"audio_free_buffer_sound", F_IdQuery<FreeBufferSound>, 1},
        {"audio_create_play_queue", F_CreatePlayQueue, 3},
        {"audio_free_play_queue", F_FreePlayQueue, 0},
        {"audio_queue_sound", F_QueueSound, 4},
        {"audio_create_stream", F_CreateStream, 1},
        {"audio_destroy_stream", F_IdQuery<DestroyStream>, 1},
        {"audio_start_recording", F_IdQuery<StartRecording>, 1},
        {"audio_stop_recording", F_StopRecording, 1},
        {"audio_get_recorder_count", F_RecorderCount, 0},
        {"audio_get_recorder_info", F_RecorderInfo, 1},
        {"audio_create_sync_group", F_CreateSyncGroup, 1},
        {"audio_destroy_sync_group", F_SyncCommand<Ogg_DestroySyncGroup>, 1},
        {"audio_start_sync_group", F_SyncCommand<Ogg_PlaySyncGroup>, 1},
        {"audio_stop_sync_group", F_SyncCommand<Ogg_StopSyncGroup>, 1},
        {"audio_pause_sync_group", F_SyncCommand<Ogg_PauseSyncGroup>, 1},
        {"audio_resume_sync_group", F_SyncCommand<Ogg_ResumeSyncGroup>, 1},
        {"audio_sync_group_debug", F_SyncCommand<SyncGroupDebug>, 1},
        {"audio_play_in_sync_group", F_PlayInSyncGroup, 4},
        {"audio_sync_group_get_track_pos", F_IdQuery<SyncPosition>, 1},
        {"audio_sync_group_is_playing", F_IdQuery<SyncPlaying>, 1},
        {"audio_sync_group_is_paused", F_IdQuery<SyncPaused>, 1},
        {"audio_system", F_System, 0},
        {"audio_system_is_available", F_True, 0},
        {"audio_system_is_initialised", F_True, 0},
        {"audio_debug", F_Debug, 1},
        {"db_to_lin", F_DbToLin, 1},
        {"lin_to_db", F_LinToDb, 1},
        {"MCI_command", F_MciCommand, 1},
        {"audio_play_music", F_Deprecated<kPlayMusic, false>, 2},
        {"audio_music_gain", F_Deprecated<kMusicGain, false>, 2},
        {"audio_stop_music", F_Deprecated<kStopMusic, false>, 0},
        {"audio_pause_music", F_Deprecated<kPauseMusic, false>, 0},
        {"audio_resume_music", F_Deprecated<kResumeMusic, false>, 0},
        {"audio_music_is_playing", F_Deprecated<kMusicIsPlaying, true>, 0},
    };
    // The array is passed whole, so a new entry needs no separate count.
    RegisterBuiltins(kEntries);
}
