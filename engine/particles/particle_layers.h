// Particle systems on room layers: the element that places each system,
// depth and layer changes, and what a room change does to systems.
#pragma once

#include <cstdint>

// A new system with its element: layer id -1 places it at depth 0 of the
// current room; otherwise the layer of that id in the layer functions'
// target room. -1 outside layer mode or when the layer is missing.
int32_t ParticleSystem_Create(int32_t layerId, bool persistent);
// Destroys the system's element in the current room (its id becomes -1).
void ParticleSystem_DestroyElement(int32_t system);
// Moves the system to a layer of depth 0 unless its element already sits on one.
void ParticleSystem_Replace(int32_t system);
// Queues a move to `depth`, applied by ParticleSystem_ApplyDepths.
void ParticleSystem_SetDepth(int32_t system, float depth);
void ParticleSystem_ApplyDepth(int32_t system);
void ParticleSystem_ApplyDepths();
int32_t ParticleSystem_PendingDepthCount();
void ParticleSystem_SetLayer(int32_t system, int32_t layerId);
int32_t ParticleSystem_GetLayer(int32_t system);
void Particle_RoomEnd();
void Particle_RoomStart();
