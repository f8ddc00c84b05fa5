// The resources a sequence instance binds to its keys: an audio emitter per
// audio key and a live instance per instance key, each keyed by the track
// path (the context stack's entries) that leads to the key.
#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_voice.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"

namespace {

// Nesting deeper than this is treated as a loop of sequences.
constexpr int32_t kMaxWalkDepth = 256;

// The path is a copy of the context stack from the outermost entry to the innermost, so it stays
// usable as a map key after the scopes close. Equal paths need an equal stack at the call: a
// caller that pushes the root sequence before one walk must push it before later walks too, or
// existing bindings are not found.
SequenceTrackPath CurrentPath() {
    return SequenceTrackPath(SequenceContext_Entries(), SequenceContext_Entries() + SequenceContext_Depth());
}

// Compares by address, so a root sequence is recognised only if the caller pushed it before the
// walk began.
bool OnStack(const CSequenceBaseClass* object) {
    CSequenceBaseClass* const* entries = SequenceContext_Entries();
    for (int32_t i = 0; i < SequenceContext_Depth(); ++i) {
        if (entries[i] == object) return true;
    }
    return false;
}

// The key's asset: a sound for audio keys, an object for instance keys.
int32_t KeyAsset(const CTrackKeyBase* key, int32_t trackType) {
    // The track type and the key's own type must agree before the cast; a mismatch yields -1,
    // which WalkKeys skips.
    if (trackType == TRACK_AUDIO && key->keyType == SEQKEY_AUDIO) {
        return static_cast<const CAudioTrackKey*>(key)->soundIndex;
    }
    if (trackType == TRACK_INSTANCE && key->keyType == SEQKEY_INSTANCE) {
        return static_cast<const CInstanceTrackKey*>(key)->objectIndex;
    }
    return -1;
}

// Visits every key of the wanted track type below the track list with the
// path to it on the context stack. Nested sequences are entered through the
// keyframe, the key and the sequence, as the evaluation pushes them.
template <class F>
void WalkKeys(CSequenceBaseTrack* first, int32_t wanted, F& visit) {
    // A nested sequence adds four entries: track, keyframe, key and sequence. With only the root
    // pushed and no sub-tracks on the way, level n starts at depth 1 + 4n, so level 63 (253) is
    // walked and level 64 (257) is refused.
    if (SequenceContext_Depth() > kMaxWalkDepth) return;
    for (CSequenceBaseTrack* track = first; track != nullptr; track = track->next) {
        SequenceContextScope trackScope(track);
        if (track->type == wanted || track->type == TRACK_SEQUENCE) {
            CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
            // The conditional yields a temporary copy of the list, so events run by the visitor
            // can add or remove list entries without upsetting this loop.
            for (Keyframe* keyframe : store != nullptr ? store->keyframes : std::vector<Keyframe*>{}) {
                if (keyframe == nullptr) continue;
                // Creation events may change the keyframe: walk its channels as they were.
                const KeyChannelMap channels = keyframe->channels;
                for (const auto& [channel, key] : channels) {
                    (void)channel;
                    if (key == nullptr) continue;
                    SequenceContextScope keyframeScope(keyframe);
                    SequenceContextScope keyScope(key);
                    if (track->type == wanted) {
                        const int32_t asset = KeyAsset(key, wanted);
                        if (asset != -1) visit(key, asset);
                    } else if (key->keyType == SEQKEY_SEQUENCE) {
                        CSequence* nested =
                            SequenceManager_GetSequence(static_cast<CSequenceTrackKey*>(key)->sequenceIndex);
                        // A sequence already on the path would nest in itself and is skipped; two
                        // sibling keys may still enter the same sequence, each with its own path.
                        if (nested == nullptr || OnStack(nested)) continue;
                        SequenceContextScope sequenceScope(nested);
                        WalkKeys(nested->tracks.first, wanted, visit);
                    }
                }
            }
        }
        // Clip-mask tracks hold their mask and subject tracks as sub-tracks.
        WalkKeys(track->subTracks.first, wanted, visit);
    }
}

CInstance* MakeInstance(CSequenceInstance* owner, int32_t object, int32_t layerId) {
    // A layerId of -1 means no layer was chosen, and the instance is then created at depth 0.
    CInstance* made = layerId != -1 ? Instance_CreateOnLayerId(object, 0, 0, layerId, owner, nullptr)
                                    : Instance_CreateAtDepth(object, 0, 0, 0, owner, nullptr);
    if (made != nullptr) made->m_instanceFlags |= INSTANCE_FLAG_IN_SEQUENCE | INSTANCE_FLAG_MADE_BY_SEQUENCE_2;
    return made;
}

// Bindings not marked as owned are left alone. The id is looked up anew because the instance may
// be gone by now, and the destroyed flag keeps one from being destroyed twice.
void DestroyIfOwned(const SequenceInstanceBinding& binding) {
    if (!binding.owned || binding.instance < 0) return;
    CInstance* instance = Instance_Find(binding.instance);
    if (instance != nullptr && (instance->m_instanceFlags & INSTANCE_FLAG_DESTROYED) == 0) {
        Instance_DestroyOne(instance);
    }
}

}  // namespace

void SequenceInstance_BindAudio(CSequenceInstance* instance, CSequenceBaseTrack* firstTrack) {
    if (instance == nullptr) return;
    auto visit = [instance](CTrackKeyBase*, int32_t) {
        SequenceTrackPath path = CurrentPath();
        // A path that already has an emitter keeps it, so binding again only fills gaps. The same
        // audio key reached through two different sequence keys has two paths and gets two
        // emitters.
        if (instance->audioBindings.count(path) != 0) return;
        const int32_t emitter = Audio_CreateEmitter();
        if (!Audio_EmitterExists(emitter)) return;
        SequenceAudioBinding binding;
        binding.emitter = emitter;
        instance->audioBindings.emplace(std::move(path), binding);
    };
    WalkKeys(firstTrack, TRACK_AUDIO, visit);
}

void SequenceInstance_BindInstances(CSequenceInstance* instance, CSequenceBaseTrack* firstTrack, int32_t filter,
                                    int32_t replacement, int32_t layerId) {
    if (instance == nullptr) return;
    auto visit = [&](CTrackKeyBase* key, int32_t object) {
        SequenceTrackPath path = CurrentPath();
        auto found = instance->instanceBindings.find(path);
        // A filter of -3 matches every object. A filter of -1 matches none, since WalkKeys does
        // not visit keys whose asset is -1, so such a call only creates what is still lacking.
        if (filter == -3 || filter == object) {
            if (found != instance->instanceBindings.end()) {
                // The old binding is copied and erased before its instance is destroyed, so
                // destroy events find no entry that still names it.
                const SequenceInstanceBinding old = found->second;
                instance->instanceBindings.erase(found);
                DestroyIfOwned(old);
            }
            SequenceInstanceBinding binding;
            binding.key = key;
            // Values above 9999 are taken as the id of an existing instance. Values of 9999 and
            // below are taken as an object and marked as owned; a later call whose filter does not
            // match creates the instance.
            if (replacement > 9999) {
                binding.instance = replacement;
            } else {
                binding.object = replacement;
                binding.owned = true;
            }
            instance->instanceBindings[path] = binding;
            return;
        }
        if (found != instance->instanceBindings.end()) {
            if (found->second.object == -1 || found->second.instance != -1) return;
            CInstance* made = MakeInstance(instance, found->second.object, layerId);
            // Creation events may have changed the bindings: look the path up again.
            auto again = instance->instanceBindings.find(path);
            if (made != nullptr && again != instance->instanceBindings.end()) again->second.instance = made->m_id;
            return;
        }
        CInstance* made = MakeInstance(instance, object, layerId);
        if (made == nullptr) return;
        SequenceInstanceBinding binding;
        binding.key = key;
        binding.instance = made->m_id;
        binding.owned = true;
        instance->instanceBindings[path] = binding;
    };
    WalkKeys(firstTrack, TRACK_INSTANCE, visit);
}

void SequenceInstance_SetControl(CSequenceInstance* instance, bool on) {
    if (instance == nullptr) return;
    for (const auto& [path, binding] : instance->instanceBindings) {
        (void)path;
        CInstance* bound = binding.instance >= 0 ? Instance_Find(binding.instance) : nullptr;
        if (bound == nullptr) continue;
        if (on) {
            bound->m_instanceFlags |= INSTANCE_FLAG_IN_SEQUENCE;
            bound->m_pSequenceInstance = instance;
            GC_WriteBarrier(bound, instance);
        } else {
            // Only the in-sequence flag goes; the made-by flag stays, so control can be switched
            // back on without losing it.
            bound->m_instanceFlags &= ~INSTANCE_FLAG_IN_SEQUENCE;
            bound->m_pSequenceInstance = nullptr;
        }
    }
}

void SequenceInstance_DetachInstances(CSequenceInstance* instance) {
    if (instance == nullptr) return;
    // Destroy events may reach the bindings: work on the list as it was.
    std::vector<SequenceInstanceBinding*> bindings;
    for (auto& [path, binding] : instance->instanceBindings) {
        (void)path;
        bindings.push_back(&binding);
    }
    for (SequenceInstanceBinding* binding : bindings) {
        CInstance* bound = binding->instance >= 0 ? Instance_Find(binding->instance) : nullptr;
        if (bound != nullptr) {
            // Flags and back pointer are cleared before the destroy call, so destroy events see an
            // instance that no longer belongs to the sequence. Instances that are not owned are
            // released but live on.
            bound->m_instanceFlags &= ~(INSTANCE_FLAG_IN_SEQUENCE | INSTANCE_FLAG_MADE_BY_SEQUENCE_2);
            bound->m_pSequenceInstance = nullptr;
            if (binding->owned && (bound->m_instanceFlags & INSTANCE_FLAG_DESTROYED) == 0) Instance_DestroyOne(bound);
        }
        binding->instance = -1;
    }
}

void SequenceInstance_ReleaseAudio(CSequenceInstance* instance) {
    if (instance == nullptr) return;
    for (auto& [path, binding] : instance->audioBindings) {
        (void)path;
        if (Audio_EmitterExists(binding.emitter)) {
            // The voice is stopped while its emitter still exists; afterwards both ids become -1,
            // so PauseSounds passes over the binding.
            if (binding.voice != -1) Audio_StopSound(binding.voice);
            Audio_EmitterFree(binding.emitter);
        }
        binding.voice = binding.emitter = -1;
    }
}

void SequenceInstance_PauseSounds(CSequenceInstance* instance, bool pause) {
    if (instance == nullptr) return;
    for (const auto& [path, binding] : instance->audioBindings) {
        (void)path;
        if (binding.voice == -1) continue;
        if (pause && !Audio_IsPaused(binding.voice)) Audio_PauseSound(binding.voice);
        if (!pause && Audio_IsPaused(binding.voice)) Audio_ResumeSound(binding.voice);
    }
}

void CSequenceInstance::PreFree() {
    // Emitters must be freed while the bindings still hold their ids; clearing the map first would
    // lose them. The base cleanup comes last.
    SequenceInstance_ReleaseAudio(this);
    audioBindings.clear();
    CSequenceBaseClass::PreFree();
}
