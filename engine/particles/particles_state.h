// The particle area's one set of run-time state: the particle types,
// systems and assets, the shape textures, the effect systems, the particle
// layers' pending depths and names and the sequences' particle tracks.
// Particles_State() reaches it; Particles_ResetState() brings it back to its
// start-up state (tests, game end, through the physics reset). Internal to
// engine/particles: the area's .cpp files, the higher areas' resets and
// tests include it, public headers do not.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/particles/particle.h"

class CSequenceInstance;
struct GpuTexture;
struct TPageEntry;

struct ParticlesState {
    static constexpr int32_t kShapeCount = 14;
    static constexpr int32_t kEffectTypeCount = 35;

    // A particle emitter of a particle-system asset.
    struct EmitterAsset {
        std::optional<std::string> name;
        CParticleEmitter emitter;  // never in use; stream type = its particle type
    };
    // A particle-system asset: its emitters by index into the emitter assets.
    struct SystemAsset {
        std::optional<std::string> name;
        int32_t xOrigin = 0, yOrigin = 0;
        int32_t drawOrder = 0;
        bool globalSpace = false;
        int32_t index = 0;
        std::vector<int32_t> emitters;
    };
    // The system a sequence's particle track plays and its asset.
    struct TrackSystem {
        int32_t system = -1;
        int32_t asset = -1;
    };

    // Particle types and systems by index (particle_tables.cpp), made and
    // destroyed by the part_* builtins, the effects and the layers; the
    // emitters made so far.
    std::vector<std::unique_ptr<CParticleType>> types;
    std::vector<std::unique_ptr<CParticleSystem>> systems;
    int32_t emitterCount = 0;
    // The particle-system assets of the data file (particle_assets.cpp),
    // replaced when a data file loads.
    std::vector<std::unique_ptr<EmitterAsset>> emitterAssets;
    std::vector<std::unique_ptr<SystemAsset>> systemAssets;
    // The shapes' textures, made at their first drawing, and the embedded
    // images that replace them (particle_draw.cpp).
    GpuTexture* shapeTextures[kShapeCount] = {};
    const TPageEntry* shapeOverrides[kShapeCount] = {};
    // The effects (particle_effects.cpp): the systems below and above the
    // instances, the effect types once made, and each layer's effect system.
    int32_t effectLower = -1, effectUpper = -1;
    bool effectTypesMade = false;
    int32_t effectTypes[kEffectTypeCount] = {};
    std::unordered_map<int32_t, int32_t> effectLayerSystems;  // layer id -> its effect system
    // The particle layers (particle_layers.cpp): depths and names waiting
    // for the room's layers.
    std::vector<int32_t> pendingDepths;
    std::vector<std::optional<std::string>> rememberedNames;
    // The sequences' particle tracks (particle_sequence_track.cpp): the
    // system each (sequence instance, track) plays.
    std::map<std::pair<const CSequenceInstance*, int32_t>, TrackSystem> trackSystems;

    ParticlesState();
    ~ParticlesState();
    ParticlesState(const ParticlesState&) = delete;
    ParticlesState& operator=(const ParticlesState&) = delete;
};

ParticlesState& Particles_State();

// Frees every particle type, system and asset and forgets the shape
// textures, the effect systems, the layers' pending entries and the tracks'
// systems.
void Particles_ResetState();
