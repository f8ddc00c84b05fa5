// Particle systems held per sequence instance and particle track.
#include "engine/particles/particle_sequence_track.h"

#include <map>
#include <utility>

#include "engine/particles/particle.h"
#include "engine/particles/particle_assets.h"
#include "engine/particles/particles_state.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_keys.h"
#include "engine/sequence/sequence_track.h"

namespace {

using Held = ParticlesState::TrackSystem;

// Keeps one particle system per pair of sequence instance and track id, in a map that lives in the
// shared particle state. Drawing is the step that makes, swaps or drops a system to match the
// keyframe under the head. The update step only looks up what an earlier draw left, so it does
// nothing before the first draw. Automatic update is switched off on these systems, so
// Particle_UpdateAll passes them by. Freeing an instance destroys its systems and removes its
// entries.
std::map<std::pair<const CSequenceInstance*, int32_t>, Held>& HeldSystems() { return Particles_State().trackSystems; }

// The particle-system asset of the keyframe covering the head, -1 when none
// covers it or its first channel has no key.
int32_t KeyframeAsset(CSequenceBaseTrack* track, const CSequence* sequence, float head, bool* covered) {
    *covered = false;
    const CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
    if (!store) return -1;
    const int32_t k = Keyframe_FindAt(store, head, sequence ? sequence->length : 0.0f);
    if (k < 0) return -1;
    const CTrackKeyBase* key = store->keyframes[static_cast<size_t>(k)]->First();
    // The type check must come before the cast below; a key of another kind counts as not covered.
    if (!key || key->keyType != SEQKEY_PARTICLE) return -1;
    *covered = true;
    return static_cast<const CParticleTrackKey*>(key)->particleSystemIndex;
}

}  // namespace

void ParticleTrack_Apply(CSequenceInstance* instance, CSequenceBaseTrack* track, CSequence* sequence, float head,
                         const float world[16]) {
    if (!instance || !track) return;
    bool covered = false;
    KeyframeAsset(track, sequence, head, &covered);
    if (covered) return;
    // A find, not operator[], so that updating a track that was never drawn adds no entry for it.
    auto found = HeldSystems().find({instance, track->id});
    if (found == HeldSystems().end() || found->second.system == -1) return;
    const int32_t system = found->second.system;
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return;
    ParticleSystem_SetMatrix(system, world);
    if (instance->wrapped) {
        for (size_t i = 0; i < s->emitters.size(); ++i) {
            CParticleEmitter* e = s->emitters[i].get();
            ParticleEmitter_ResetDelay(e);
            // Only mode 1 emitters whose new delay is already zero fire here. A positive delay
            // fires later, from UpdateEmitter, when it runs out.
            if (e->inUse && e->enabled && e->mode == 1 && e->delayLeft <= 0)
                ParticleEmitter_Burst(system, static_cast<int32_t>(i), e->streamType, e->number);
        }
    }
    ParticleSystem_Update(system);
}

void ParticleTrack_Draw(CSequenceInstance* instance, CSequenceBaseTrack* track, CSequence* sequence, float head,
                        uint32_t colour, float alpha) {
    if (!instance || !track) return;
    bool covered = false;
    const int32_t asset = KeyframeAsset(track, sequence, head, &covered);
    Held& held = HeldSystems()[{instance, track->id}];
    // A head that left its keyframe gives asset -1, which also differs from the held asset, so the
    // system goes here and the draw ends at the -1 test below.
    if (held.system != -1 && asset != held.asset) {
        ParticleSystem_Destroy(held.system);
        held.system = -1;
    }
    // The index can outlive its system, for example after ParticleSystem_DestroyAll, so it is
    // checked again on each draw.
    if (held.system == -1 || !ParticleSystem_Exists(held.system)) {
        held.system = -1;
        if (asset == -1) {
            held.asset = asset;
            return;
        }
        const int32_t system = ParticleSystem_CreateFromAsset(asset, -1, true, nullptr);
        if (CParticleSystem* s = ParticleSystem_Get(system)) {
            s->autoUpdate = false;
            s->autoDraw = false;
            held.system = system;
        }
        if (held.system == -1) {
            held.asset = asset;
            return;
        }
    }
    ParticleSystem_Draw(held.system, colour, alpha);
    held.asset = asset;
}

int32_t ParticleTrack_System(const CSequenceInstance* instance, int32_t trackId) {
    auto found = HeldSystems().find({instance, trackId});
    return found == HeldSystems().end() ? -1 : found->second.system;
}

int32_t ParticleTrack_Asset(const CSequenceInstance* instance, int32_t trackId) {
    auto found = HeldSystems().find({instance, trackId});
    return found == HeldSystems().end() ? -1 : found->second.asset;
}

void ParticleTrack_FreeInstance(CSequenceInstance* instance) {
    for (auto it = HeldSystems().begin(); it != HeldSystems().end();) {
        if (it->first.first == instance) {
            // An entry holding -1 needs no test: ParticleSystem_Destroy returns at once for an
            // index without a system.
            ParticleSystem_Destroy(it->second.system);
            it = HeldSystems().erase(it);
        } else {
            ++it;
        }
    }
}

