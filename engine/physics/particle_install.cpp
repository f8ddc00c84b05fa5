// Fills the layer, room, start-up and asset-name entries of the particle
// module and registers its data-file chunks.
#include "engine/physics/particle_install.h"

#include "engine/core/seam_fill.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/physics/particle.h"
#include "engine/physics/particle_assets.h"
#include "engine/physics/particle_effects.h"
#include "engine/physics/particle_layers.h"
#include "engine/physics/particle_sequence_track.h"
#include "engine/room/layer.h"
#include "engine/room/layer_draw_services.h"
#include "engine/room/layer_services.h"
#include "engine/room/layer_types.h"
#include "engine/room/room_services.h"
#include "engine/sequence/sequence_services.h"

namespace {

bool SystemFacts(int32_t index, float* x, float* y, float* angle, bool* autoDraw) {
    const CParticleSystem* s = ParticleSystem_Get(index);
    if (!s) return false;
    *x = s->x;
    *y = s->y;
    *angle = s->angle;
    *autoDraw = s->autoDraw;
    return true;
}

void DrawSystem(int32_t index, const float world[16], uint32_t colour, float alpha) {
    ParticleSystem_SetMatrix(index, world);
    ParticleSystem_Draw(index, colour, alpha);
}

// A room's layer-data element: a system from its asset, ended with the room.
void SystemForElement(CLayerParticleElement* element) {
    ParticleSystem_CreateFromAsset(element->assetIndex, -1, false, element);
}

void RoomStart() {
    if (Layer_SystemOn()) Particle_RoomStart();
    Effect_Clear();
}

void RoomEnd() {
    if (Layer_SystemOn()) Particle_RoomEnd();
}

bool LoadEmitters(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    return Particle_LoadEmitterAssets(chunk, length, file, fileSize);
}

bool LoadSystems(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    return Particle_LoadSystemAssets(chunk, length, file, fileSize);
}

}  // namespace

void Particles_Install() {
    ChunkLoaders_Register(ChunkTag("PSEM"), nullptr, LoadEmitters);
    ChunkLoaders_Register(ChunkTag("PSYS"), nullptr, LoadSystems);
    DataFile_HookLists().resetAssets.Add(ParticleAssets_Reset);
    DataFile_HookLists().afterChunks.Add(Particle_BindShapeImages);
    LayerDrawServices& draw = LayerDraw_Services();
    Seam_SetIfEmpty(draw.particleSystem, SystemFacts);
    Seam_SetIfEmpty(draw.drawParticleSystem, DrawSystem);
    Seam_SetIfEmpty(Layer_Services().createParticleSystem, SystemForElement);
    Seam_SetIfEmpty(Room_Services().resetRoomState, RoomEnd);
    Seam_SetIfEmpty(Room_Services().particlesRoomStart, RoomStart);
    SequenceServices& sequences = Sequence_Services();
    Seam_SetIfEmpty(sequences.applyParticleTrack, ParticleTrack_Apply);
    Seam_SetIfEmpty(sequences.drawParticleTrack, ParticleTrack_Draw);
    Seam_SetIfEmpty(sequences.freeParticleTracks, ParticleTrack_FreeInstance);
}
