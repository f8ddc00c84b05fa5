// Start-up of the particle module: its chunk loaders and the physics area's
// provider (engine/room/physics_provider.h), installed unless one is.
#pragma once

class IPhysicsProvider;

void Particles_Install();
// The particle module's own provider (what Particles_Install installs).
IPhysicsProvider& Particles_EngineProvider();
