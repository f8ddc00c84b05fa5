// Particle-system assets of the game data file: the PSEM emitter assets
// (each with its live particle type) and the PSYS system assets, and the
// systems made from them.
#pragma once

#include <cstddef>
#include <cstdint>

struct CParticleEmitter;
class ZMObjectBase;

// Chunk loaders: every count, offset and index is checked against the chunk;
// a bad record fails the load with a console line naming the asset.
bool Particle_LoadEmitterAssets(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
bool Particle_LoadSystemAssets(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
// Empties both asset tables.
void ParticleAssets_Reset();

int32_t ParticleAsset_Count();
bool ParticleAsset_Exists(int32_t asset);
const char* ParticleAsset_Name(int32_t asset);  // null when missing or unnamed
int32_t ParticleAsset_Find(const char* name);   // -1 when none
const CParticleEmitter* ParticleAsset_EmitterTemplate(int32_t emitterAsset);

// A system from the asset. With an element (a CLayerParticleElement of the
// room's layer data) the system is bound to it; otherwise it is made as
// ParticleSystem_Create(layerId, persistent) makes it. -1 on failure.
int32_t ParticleSystem_CreateFromAsset(int32_t asset, int32_t layerId, bool persistent, void* element);
// Fires every emitter of the asset once into the system, offset by (x, y).
void ParticleSystem_BurstAsset(int32_t system, float x, float y, int32_t asset);
// Sets the stream of an emitter slot (in use or not), with console messages
// for a missing system or slot.
void ParticleEmitter_Stream(int32_t system, int32_t emitter, int32_t type, float number);
// The asset as a new plain struct, or null for a missing asset.
ZMObjectBase* ParticleAsset_Info(int32_t asset);
