// The sequence_* builtins: sequences, tracks and keyframes made, found,
// read and edited by scripts.
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/code/ds_provider.h"
#include "engine/sequence/anim_curve.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/sequence/sequence_services.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

namespace {

// Lets scripts make, find, read and edit sequences, tracks and keyframes through functions that a
// table at the end registers by name. Each builtin first sets its result to -1, then checks the
// argument count, resolves its object from the arguments and overwrites the result only when it
// has something to return; an early return therefore leaves -1, and so does a setter that
// succeeds. Lists of ids or references go back as arrays, a keyframe as a map, and sequence
// objects as structs. Sequences themselves are held by the sequence manager, which the builtins
// ask for lookup, creation and destruction.
constexpr int32_t kRefTypeObject = 0x1000000;
constexpr int32_t kRefTypeAnimCurve = 0x100000C;

// Releases what the result held before writing the number, because a builtin may call this more
// than once: first for the default -1, then for the real answer.
void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// result := an array of numbers or references.
void SetArray(RValue* result, const std::vector<int64_t>& values, int32_t refType) {
    RefArray* array = RValue_SetNewArray(result, static_cast<int32_t>(values.size()));
    for (int32_t i = 0; i < array->m_length; ++i) {
        RValue* e = &array->m_elements[i];
        // A refType of 0 gives plain reals. Any other value is packed with each entry into a
        // 64-bit reference.
        if (refType != 0) {
            RValue_InitInt64(e, Ref_Make(refType, static_cast<int32_t>(values[static_cast<size_t>(i)])));
            // The kind is changed after the 64-bit initialiser, which would otherwise leave the
            // element an ordinary integer.
            e->kind = VALUE_REF;
        } else {
            RValue_InitReal(e, static_cast<double>(values[static_cast<size_t>(i)]));
        }
    }
}

// Ids come out in list order, so a script can match position i of the array with the i-th track.
std::vector<int64_t> TrackIds(const TrackList& list) {
    std::vector<int64_t> ids;
    for (const CSequenceBaseTrack* t : list.Items()) ids.push_back(t->id);
    return ids;
}

// A sequence argument after the argument-count check; reports `invalid` when
// given and nothing is found.
CSequence* SequenceArg(RValue* args, const char* invalid) {
    // Passing null for the message makes a failed lookup silent; the simple getters and setters do
    // so and just leave -1 as the result.
    CSequence* sequence = Sequence_FromArg(args, 0);
    if (sequence == nullptr && invalid != nullptr) ReportError("%s", invalid);
    return sequence;
}

bool CountIs(int argc, int expected, const char* message) {
    if (argc == expected) return true;
    // The message goes through a %s format, so a percent sign in it would be printed rather than
    // read as a conversion.
    ReportError("%s", message);
    return false;
}

// --- sequences --------------------------------------------------------------------------

BUILTIN(F_SequenceCreate) {
    SetReal(result, -1);
    CSequence* sequence = SequenceManager_NewSequence();
    if (sequence == nullptr) {
        ReportError("sequence_create() - could not create new sequence");
        return;
    }
    Sequence_SetObjectResult(result, sequence);
}

BUILTIN(F_SequenceDestroy) {
    SetReal(result, -1);
    if (argc != 1) {
        ReportError("sequence_destroy() - requires a sequence ID or object");
        return;
    }
    CSequence* sequence = Sequence_FromArg(args, 0);
    // Resolving the argument is not enough: a struct can still be held by a script when the
    // manager no longer lists its sequence, and such a sequence must not be destroyed again.
    if (sequence == nullptr || !SequenceManager_ContainsSequence(sequence)) {
        ReportError("sequence_destroy() - specified sequence not valid");
        return;
    }
    // Sequences that came with the game's data are refused; only those made at run time go on to
    // the manager.
    if (sequence->fromDataFile) {
        ReportError("sequence_destroy() - can't delete a sequence created in the IDE");
        return;
    }
    SequenceManager_DestroySequence(sequence);
}

BUILTIN(F_SequenceExists) {
    SetReal(result, -1);
    if (argc != 1) {
        ReportError("sequence_exists() - requires a sequence ID or struct");
        return;
    }
    const RValue* value = &args[0];
    bool exists = false;
    switch (RValue_Kind(value)) {
        // A struct is judged by whether the manager lists that very object, not by any index it
        // carries.
        case VALUE_OBJECT: exists = SequenceManager_ContainsSequence(value->obj); break;
        case VALUE_REF:
            // Both the reference's type and its index must fit, so a reference to another kind of
            // asset with the same index answers false.
            exists = Ref_Type(value->v64) == 0x100000B && Sequence_Exists(Ref_Index(value->v64));
            break;
        // Strings answer false here instead of reaching the default case, where the argument would
        // be read as a number.
        case VALUE_STRING: exists = false; break;
        default: exists = Sequence_Exists(Arg_GetInt32(args, 0)); break;
    }
    // From here on the answer is 1 or 0; -1 remains only for a wrong argument count.
    SetReal(result, exists ? 1 : 0);
}

BUILTIN(F_SequenceGet) {
    SetReal(result, -1);
    if (argc != 1) {
        ReportError("sequence_get() - requires a sequence ID");
        return;
    }
    if (CSequence* sequence = SequenceArg(args, "sequence_get() - specified sequence not valid")) {
        Sequence_SetObjectResult(result, sequence);
    }
}

BUILTIN(F_SequenceGetName) {
    SetReal(result, -1);
    if (!CountIs(argc, 1, "sequence_get_name() - wrong number of arguments")) return;
    // A sequence without a name gives an empty string, while an argument that resolves to no
    // sequence leaves the number -1, so a script can tell the two apart.
    if (CSequence* s = SequenceArg(args, nullptr)) RValue_SetString(result, s->name ? s->name->c_str() : "");
}

BUILTIN(F_SequenceGetFps) {
    SetReal(result, -1);
    if (!CountIs(argc, 1, "sequence_get_fps() - wrong number of arguments")) return;
    if (CSequence* s = SequenceArg(args, nullptr)) SetReal(result, s->playbackSpeed);
}

BUILTIN(F_SequenceGetLength) {
    SetReal(result, -1);
    if (!CountIs(argc, 1, "sequence_get_length() - wrong number of arguments")) return;
    if (CSequence* s = SequenceArg(args, nullptr)) SetReal(result, s->length);
}

BUILTIN(F_SequenceGetLoopmode) {
    SetReal(result, -1);
    if (!CountIs(argc, 1, "sequence_get_loopmode() - wrong number of arguments")) return;
    if (CSequence* s = SequenceArg(args, nullptr)) SetReal(result, s->loopMode);
}

BUILTIN(F_SequenceName) {
    SetReal(result, -1);
    if (!CountIs(argc, 2, "sequence_name() - wrong number of arguments")) return;
    // The text is copied into the sequence, so the name does not depend on how long the script's
    // string lives.
    if (CSequence* s = SequenceArg(args, nullptr)) s->name = std::string(Arg_GetString(args, 1));
}

BUILTIN(F_SequenceFps) {
    SetReal(result, -1);
    if (!CountIs(argc, 2, "sequence_fps() - wrong number of arguments")) return;
    if (CSequence* s = SequenceArg(args, nullptr)) {
        const float speed = Arg_GetFloat(args, 1);
        // Zero and negative speeds become 0, and so does NaN, because the comparison fails for it:
        // -30 is stored as 0, 12.5 as 12.5.
        s->playbackSpeed = speed > 0.0f ? speed : 0.0f;
    }
}

BUILTIN(F_SequenceLength) {
    SetReal(result, -1);
    if (!CountIs(argc, 2, "sequence_length() - wrong number of arguments")) return;
    if (CSequence* s = SequenceArg(args, nullptr)) {
        // The length is read as a whole number of frames before it is stored as a float, and a
        // negative count becomes 0.
        const int32_t frames = Arg_GetInt32(args, 1);
        s->length = frames > 0 ? static_cast<float>(frames) : 0.0f;
    }
}

BUILTIN(F_SequenceLoopmode) {
    SetReal(result, -1);
    if (!CountIs(argc, 2, "sequence_loopmode() - wrong number of arguments")) return;
    if (CSequence* s = SequenceArg(args, nullptr)) s->loopMode = Arg_GetInt32(args, 1);
}

BUILTIN(F_SequenceGetTracks) {
    SetReal(result, -1);
    if (!CountIs(argc, 1, "sequence_get_tracks() - wrong number of arguments")) return;
    if (CSequence* s = SequenceArg(args, nullptr)) SetArray(result, TrackIds(s->tracks), 0);
}

// Object indices of the instance tracks, in order of first appearance; a
// nested sequence is walked once per walk (a sequence that names itself
// does not loop).
void CollectObjects(const TrackList& list, std::vector<int64_t>& out, std::unordered_set<const CSequence*>& open);

// Gathers objects from one track and everything below it, recursing with CollectObjects. The track
// type decides what is read: instance keys give objects, clip masks lead to their mask and
// subject, sequence keys lead into another sequence. Whatever the type, the sub-tracks follow at
// the end.
void CollectTrack(CSequenceBaseTrack* t, std::vector<int64_t>& out, std::unordered_set<const CSequence*>& open) {
    if (t == nullptr) return;
    CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(t);
    // The store's key type is checked as well as the track type, since the cast of each key below
    // relies on it.
    if (t->type == TRACK_INSTANCE && store != nullptr && store->keyType == SEQKEY_INSTANCE) {
        for (const Keyframe* k : store->keyframes) {
            for (const auto& entry : k != nullptr ? k->channels : KeyChannelMap{}) {
                const int32_t object = static_cast<const CInstanceTrackKey*>(entry.second)->objectIndex;
                // The linear search drops repeats while keeping the order of first appearance:
                // keys naming objects 5, 3, 5 give 5, 3. It also makes it harmless to reach the
                // same track by two routes.
                if (object != -1 && std::find(out.begin(), out.end(), object) == out.end()) out.push_back(object);
            }
        }
    } else if (t->type == TRACK_CLIPMASK) {
        auto* clip = static_cast<CSequenceClipMaskTrack*>(t);
        CollectTrack(clip->mask, out, open);
        CollectTrack(clip->subject, out, open);
    } else if (t->type == TRACK_SEQUENCE && store != nullptr && store->keyType == SEQKEY_SEQUENCE) {
        for (const Keyframe* k : store->keyframes) {
            for (const auto& entry : k != nullptr ? k->channels : KeyChannelMap{}) {
                const CSequence* nested =
                    SequenceManager_GetSequence(static_cast<const CSequenceTrackKey*>(entry.second)->sequenceIndex);
                // The set holds the sequences being walked right now. If A holds B and B holds A,
                // then A is open when the walk meets it inside B, the insert fails and the key is
                // skipped.
                if (nested == nullptr || !open.insert(nested).second) continue;
                CollectObjects(nested->tracks, out, open);
                // Removing it afterwards lets a later sibling key enter the same sequence again;
                // the search on the output list keeps its objects from appearing twice.
                open.erase(nested);
            }
        }
    }
    CollectObjects(t->subTracks, out, open);
}

void CollectObjects(const TrackList& list, std::vector<int64_t>& out, std::unordered_set<const CSequence*>& open) {
    for (CSequenceBaseTrack* t : list.Items()) CollectTrack(t, out, open);
}

BUILTIN(F_SequenceGetObjects) {
    SetReal(result, -1);
    if (!CountIs(argc, 1, "sequence_get_objects() - wrong number of arguments")) return;
    CSequence* s = SequenceArg(args, nullptr);
    if (s == nullptr) return;
    std::vector<int64_t> objects;
    // The starting sequence counts as open from the outset, so a key that leads back to it is not
    // followed.
    std::unordered_set<const CSequence*> open{s};
    CollectObjects(s->tracks, objects, open);
    SetArray(result, objects, kRefTypeObject);
}

BUILTIN(F_SequenceInstanceOverrideObject) {
    SetReal(result, -1);
    if (!CountIs(argc, 3, "sequence_instance_override_object() - wrong number of arguments")) return;
    const RValue* value = &args[0];
    // The kind is tested before the cast, because any script struct can arrive here as an object
    // value.
    if (RValue_Kind(value) != VALUE_OBJECT || value->obj == nullptr ||
        value->obj->m_kind != OBJECT_KIND_SEQUENCE_INSTANCE) {
        ReportError("sequence_instance_override_object() - specified sequence instance is not valid");
        return;
    }
    auto* instance = static_cast<CSequenceInstance*>(value->obj);
    if (SequenceManager_GetSequence(instance->sequenceIndex) == nullptr) return;
    // The object may come as a typed reference, whose index is unpacked, or as anything the
    // integer reader accepts. An object of -3 reaches BindInstances as its match-everything
    // filter.
    const int32_t object = RValue_Kind(&args[1]) == VALUE_REF && Ref_Type(args[1].v64) == kRefTypeObject
                               ? Ref_Index(args[1].v64)
                               : Arg_GetInt32(args, 1);
    const int32_t replacement = Arg_GetInt32(args, 2);
    CSequence* sequence = SequenceManager_GetSequence(instance->sequenceIndex);
    // The sequence must be on the context stack before the walk: the binding paths then begin with
    // it, and a key that nests this sequence in itself is recognised and skipped.
    SequenceContextScope scope(sequence);
    SequenceInstance_BindInstances(instance, sequence->tracks.first, object, replacement, -1);
}

// --- tracks and keyframes ----------------------------------------------------------------

BUILTIN(F_SequenceTrackNew) {
    SetReal(result, -1);
    if (argc != 1) {
        ReportError("sequencetrack_new() - requires a type parameter");
        return;
    }
    CSequenceBaseTrack* track = SequenceTrack_Create(Arg_GetInt32(args, 0));
    // The type code is not checked beforehand; a null track is how an unsupported type shows
    // itself.
    if (track == nullptr) {
        ReportError("Unsupported track type");
        return;
    }
    Sequence_SetObjectResult(result, track);
}

// Keyframe types: every track type with keys, and 15/16 for message and
// moment keyframes.
SequenceKeyType KeyframeType(int32_t code) {
    // Codes 8 to 12 and anything outside 1 to 18 are turned away before the track lookup: 7 and 13
    // go on to SequenceTrack_KeyType, 8 gives SEQKEY_NONE. The lookup may itself answer
    // SEQKEY_NONE, and callers report both cases alike.
    if ((code >= 1 && code <= 7) || (code >= 13 && code <= 18)) return SequenceTrack_KeyType(code);
    return SEQKEY_NONE;
}

BUILTIN(F_SequenceKeyframeNew) {
    SetReal(result, -1);
    if (argc != 1) {
        ReportError("sequencekeyframe_new() - requires a type parameter");
        return;
    }
    const SequenceKeyType type = KeyframeType(Arg_GetInt32(args, 0));
    if (type == SEQKEY_NONE) {
        ReportError("Unsupported keyframe type");
        return;
    }
    // The new keyframe belongs to the collector, so there is no matching delete; the result struct
    // hands it to the script.
    Sequence_SetObjectResult(result, new Keyframe(type));
}

BUILTIN(F_SequenceKeyframedataNew) {
    SetReal(result, -1);
    if (argc != 1) {
        ReportError("sequencekeyframedata_new() - requires a type parameter");
        return;
    }
    const SequenceKeyType type = KeyframeType(Arg_GetInt32(args, 0));
    if (type == SEQKEY_NONE) {
        ReportError("Unsupported keyframe type");
        return;
    }
    // Makes only the key data for a channel, not the keyframe that holds it; both builtins take
    // the same type codes.
    Sequence_SetObjectResult(result, TrackKey_New(type));
}

BUILTIN(F_SequenceTrackGetName) {
    SetReal(result, -1);
    if (!CountIs(argc, 1, "sequence_track_get_name() - wrong number of arguments")) return;
    if (CSequenceBaseTrack* t = SequenceTrack_FromValue(&args[0])) {
        // As with sequences, an unnamed track gives an empty string and an invalid track leaves
        // -1.
        RValue_SetString(result, t->name ? t->name->c_str() : "");
    }
}

BUILTIN(F_SequenceTrackGetType) {
    SetReal(result, -1);
    if (!CountIs(argc, 1, "sequence_track_get_type() - wrong number of arguments")) return;
    if (CSequenceBaseTrack* t = SequenceTrack_FromValue(&args[0])) SetReal(result, t->type);
}

BUILTIN(F_SequenceTrackGetNumkeyframes) {
    SetReal(result, -1);
    if (!CountIs(argc, 1, "sequence_track_get_numkeyframes() - wrong number of arguments")) return;
    SetReal(result, SequenceTrack_GetKeyframeCount(SequenceTrack_FromValue(&args[0])));
}

BUILTIN(F_SequenceTrackGetTracks) {
    SetReal(result, -1);
    if (!CountIs(argc, 1, "sequence_track_get_tracks() - wrong number of arguments")) {
        // A wrong argument count answers 0 here, unlike the other builtins, while an invalid track
        // still leaves -1.
        SetReal(result, 0);
        return;
    }
    if (CSequenceBaseTrack* t = SequenceTrack_FromValue(&args[0])) SetArray(result, TrackIds(t->subTracks), 0);
}

BUILTIN(F_SequenceTrackGetAnimcurves) {
    SetReal(result, -1);
    if (!CountIs(argc, 1, "sequence_track_get_animcurves() - wrong number of arguments")) return;
    CSequenceBaseTrack* t = SequenceTrack_FromValue(&args[0]);
    if (t == nullptr) return;
    std::vector<int64_t> indices;
    // A missing curve is entered as -1 rather than left out, so array positions keep matching the
    // track's own curve list.
    for (const CAnimCurve* curve : t->ownedCurves) indices.push_back(curve != nullptr ? curve->index : -1);
    SetArray(result, indices, kRefTypeAnimCurve);
}

BUILTIN(F_SequenceTrackGetKeyframe) {
    SetReal(result, -1);
    if (!CountIs(argc, 2, "sequence_track_get_keyframe() - wrong number of arguments")) return;
    CSequenceBaseTrack* t = SequenceTrack_FromValue(&args[0]);
    const int32_t index = Arg_GetInt32(args, 1);
    // The null test comes first so that the count is asked of a real track, and the range test is
    // what allows the next line to index the store directly. An index equal to the count is
    // already out of range.
    if (t == nullptr || index < 0 || index >= SequenceTrack_GetKeyframeCount(t)) return;
    const Keyframe* k = SequenceTrack_GetKeyframeStore(t)->keyframes[static_cast<size_t>(index)];
    if (k == nullptr) return;
    // Only the key that First returns is reported, even when the keyframe has keys on several
    // channels.
    const CTrackKeyBase* key = k->First();
    // Track types that have no keys leave -1 and produce no map.
    if (SequenceTrack_KeyType(t->type) == SEQKEY_NONE) return;
    // These four entries describe the keyframe itself and are present even when it has no key; the
    // switch below then adds the fields of that key. Flags are given as 1 or 0.
    std::vector<SequenceMapEntry> e = {
        {"key", k->frame}, {"length", k->length}, {"stretch", k->stretch ? 1.0 : 0.0},
        {"disabled", k->disabled ? 1.0 : 0.0}};
    auto add = [&e](const char* name, double value) { e.push_back({name, value}); };
    auto addText = [&e](const char* name, const std::optional<std::string>& text) {
        SequenceMapEntry entry{name, 0};
        entry.isText = true;
        // Absent text is reported as empty text, so the entry is there for scripts either way.
        entry.text = text ? *text : std::string();
        e.push_back(entry);
    };
    if (key != nullptr) {
        // The track type selects the class the key is cast to, so a new track type with keys needs
        // a case of its own here; without one the builtin answers -1.
        switch (t->type) {
            case TRACK_GRAPHIC: add("sprite_index", static_cast<const CGraphicTrackKey*>(key)->spriteIndex); break;
            case TRACK_AUDIO: {
                auto* a = static_cast<const CAudioTrackKey*>(key);
                add("sound_index", a->soundIndex);
                add("emitter_index", a->emitterIndex);
                add("mode", a->playbackMode);
                break;
            }
            case TRACK_REAL: {
                auto* r = static_cast<const CRealTrackKey*>(key);
                add("value", r->value);
                int32_t curve = -1;
                if (r->curveIndex != -1) {
                    // An embedded curve is looked up among the track's own curves, any other among
                    // the global ones, so the same index can mean different curves. What the
                    // script gets is the index of the curve that was found, or -1 when there is
                    // none.
                    const CAnimCurve* found =
                        r->embedded != 0 ? Track_FindOwnedCurve(t, r->curveIndex) : AnimCurve_Get(r->curveIndex);
                    curve = found != nullptr ? found->index : -1;
                }
                add("curve_index", curve);
                break;
            }
            case TRACK_COLOUR: add("value", static_cast<const CColorTrackKey*>(key)->colour); break;
            case TRACK_BOOL: add("value", static_cast<const CBoolTrackKey*>(key)->value != 0 ? 1 : 0); break;
            case TRACK_STRING: addText("value", static_cast<const CStringTrackKey*>(key)->value); break;
            case TRACK_SEQUENCE:
                add("sequence_index", static_cast<const CSequenceTrackKey*>(key)->sequenceIndex);
                break;
            case TRACK_INSTANCE: add("object_index", static_cast<const CInstanceTrackKey*>(key)->objectIndex); break;
            case TRACK_TEXT: {
                auto* x = static_cast<const CTextTrackKey*>(key);
                addText("text", x->text);
                // Only a stored value of exactly 1 counts as wrapping; any other value is reported
                // as 0.
                add("wrap", x->wrap == 1 ? 1 : 0);
                // Both alignments share one integer: bits 8 to 15 hold the vertical one and the
                // low 8 bits the horizontal one. A stored 0x0102 (258) gives alignmentV 1 and
                // alignmentH 2.
                add("alignmentV", (x->alignment >> 8) & 0xFF);
                add("alignmentH", x->alignment & 0xFF);
                add("font_index", x->fontIndex);
                break;
            }
            case TRACK_PARTICLE:
                add("particle_index", static_cast<const CParticleTrackKey*>(key)->particleSystemIndex);
                break;
            // Leaves the result at -1 and discards the entries gathered so far.
            default: return;
        }
    }
    // The map is created last, after all the early returns, so a failed call leaves no map behind.
    // The script receives it as a number.
    SetReal(result, DS_Provider().MapFromEntries(e.data(), static_cast<int32_t>(e.size())));
}

}  // namespace

void Sequence_RegisterSequenceBuiltins() {
    // The last column is the argument count, and it matches the count that the function itself
    // checks. A builtin becomes reachable from scripts only through an entry here, so a new one
    // needs its row, and a change to its parameters has to be made in both places.
    static const BuiltinEntry kEntries[] = {
        {"sequence_length", F_SequenceLength, 2},
        {"sequence_fps", F_SequenceFps, 2},
        {"sequence_loopmode", F_SequenceLoopmode, 2},
        {"sequence_name", F_SequenceName, 2},
        {"sequence_get_length", F_SequenceGetLength, 1},
        {"sequence_get_fps", F_SequenceGetFps, 1},
        {"sequence_get_loopmode", F_SequenceGetLoopmode, 1},
        {"sequence_get_name", F_SequenceGetName, 1},
        {"sequence_get_tracks", F_SequenceGetTracks, 1},
        {"sequence_track_get_name", F_SequenceTrackGetName, 1},
        {"sequence_track_get_type", F_SequenceTrackGetType, 1},
        {"sequence_track_get_animcurves", F_SequenceTrackGetAnimcurves, 1},
        {"sequence_track_get_numkeyframes", F_SequenceTrackGetNumkeyframes, 1},
        {"sequence_track_get_keyframe", F_SequenceTrackGetKeyframe, 2},
        {"sequence_track_get_tracks", F_SequenceTrackGetTracks, 1},
        {"sequence_create", F_SequenceCreate, 0},
        {"sequence_destroy", F_SequenceDestroy, 1},
        {"sequence_get", F_SequenceGet, 1},
        {"sequence_exists", F_SequenceExists, 1},
        {"sequence_keyframe_new", F_SequenceKeyframeNew, 1},
        {"sequence_keyframedata_new", F_SequenceKeyframedataNew, 1},
        {"sequence_track_new", F_SequenceTrackNew, 1},
        {"sequence_get_objects", F_SequenceGetObjects, 1},
        {"sequence_instance_override_object", F_SequenceInstanceOverrideObject, 3},
    };
    RegisterBuiltins(kEntries);
}
