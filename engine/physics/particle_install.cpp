// Installs the particle module's provider (room elements, room start and
// end, sequence tracks) and registers its data-file chunks.
#include "engine/physics/particle_install.h"

#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/physics/particle.h"
#include "engine/physics/particle_assets.h"
#include "engine/physics/particle_effects.h"
#include "engine/physics/particle_layers.h"
#include "engine/physics/particle_sequence_track.h"
#include "engine/room/layer.h"
#include "engine/room/layer_types.h"
#include "engine/room/physics_provider.h"

namespace {

// The physics area as the code below it reaches it (its particle systems).
class CPhysicsProvider final : public IPhysicsProvider {
public:
    // A room's layer-data element: a system from its asset, ended with the room.
    void CreateElementSystem(CLayerParticleElement* element) override {
        ParticleSystem_CreateFromAsset(element->assetIndex, -1, false, element);
    }
    // The four outputs are written only when the index names a system. On false they keep what
    // they held, so a caller must test the result before reading them.
    bool SystemFacts(int32_t index, float* x, float* y, float* angle, bool* autoDraw) override {
        const CParticleSystem* s = ParticleSystem_Get(index);
        if (!s) return false;
        *x = s->x;
        *y = s->y;
        *angle = s->angle;
        *autoDraw = s->autoDraw;
        return true;
    }
    void DrawSystem(int32_t index, const float world[16], uint32_t colour, float alpha) override {
        // ParticleSystem_Draw takes no matrix, so the world matrix has to be stored on the system
        // first. With the two calls swapped, the system would draw with the matrix of an earlier
        // call.
        ParticleSystem_SetMatrix(index, world);
        ParticleSystem_Draw(index, colour, alpha);
    }
    void RoomEnd() override {
        if (Layer_SystemOn()) Particle_RoomEnd();
    }
    void RoomStart() override {
        if (Layer_SystemOn()) Particle_RoomStart();
        // Outside the layer test on purpose of order and mode: it runs with layers on or off, and
        // after Particle_RoomStart when they are on.
        Effect_Clear();
    }
    void ApplyParticleTrack(CSequenceInstance* instance, CSequenceBaseTrack* track, CSequence* sequence, float head,
                            const float world[16]) override {
        ParticleTrack_Apply(instance, track, sequence, head, world);
    }
    void DrawParticleTrack(CSequenceInstance* instance, CSequenceBaseTrack* track, CSequence* sequence, float head,
                           uint32_t colour, float alpha) override {
        ParticleTrack_Draw(instance, track, sequence, head, colour, alpha);
    }
    void FreeParticleTracks(CSequenceInstance* instance) override { ParticleTrack_FreeInstance(instance); }
};

// Physics_SetProvider receives this object's address, so it has static storage and stays valid
// after Particles_Install returns.
CPhysicsProvider g_provider;

// Gives the asset loader the signature that ChunkLoaders_Register takes. The loader gets the whole
// file as well as its chunk, and its result goes back unchanged.
bool LoadEmitters(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    return Particle_LoadEmitterAssets(chunk, length, file, fileSize);
}

bool LoadSystems(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    return Particle_LoadSystemAssets(chunk, length, file, fileSize);
}

}  // namespace

IPhysicsProvider& Particles_EngineProvider() { return g_provider; }

void Particles_Install() {
    ChunkLoaders_Register(ChunkTag("PSEM"), nullptr, LoadEmitters);
    ChunkLoaders_Register(ChunkTag("PSYS"), nullptr, LoadSystems);
    DataFile_HookLists().resetAssets.Add(ParticleAssets_Reset);
    DataFile_HookLists().afterChunks.Add(Particle_BindShapeImages);
    // A provider that is already set stays in place. The chunk loaders and hooks above are
    // registered either way, so particle assets load even when another provider serves the rooms.
    if (Physics_ProviderIsNull()) Physics_SetProvider(&g_provider);
}
