// Registers the particle module's data-file chunks and asset hooks (its
// systems reach the rooms and sequences through the physics area's provider,
// engine/physics/physics_install.cpp).
#include "engine/particles/particle_install.h"

#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_assets.h"

namespace {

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
}
