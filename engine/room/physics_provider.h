// The physics area (engine/physics) as the code below it reaches it. So far
// its particle systems: the systems of rooms' particle elements and their
// drawing, the per-room particle state at room start and end, and the
// particle tracks of sequences. The particle module installs the provider at
// start-up (Particles_Install); until then, and in tests that install none,
// the null object answers: no particle system exists and nothing is drawn.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class CLayerParticleElement;
class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;

class IPhysicsProvider {
public:
    // --- particle systems of rooms ------------------------------------------------------
    // Makes the element's particle system from its asset and stores its index
    // in the element's systemIndex (nothing when none can be made).
    virtual void CreateElementSystem(CLayerParticleElement* element) = 0;
    // A system's position, angle and automatic-draw flag; false when it does
    // not exist.
    virtual bool SystemFacts(int32_t index, float* x, float* y, float* angle, bool* autoDraw) = 0;
    // Draws a system under the world matrix, tinted.
    virtual void DrawSystem(int32_t index, const float world[16], uint32_t colour, float alpha) = 0;
    // Room end: the room's particle systems end. Room start (after the layers
    // are built): the systems go back on the new room's layers and the effect
    // systems are cleared.
    virtual void RoomEnd() = 0;
    virtual void RoomStart() = 0;

    // --- particle tracks of sequences ---------------------------------------------------------
    // A particle track's update step with the track's world matrix, its draw
    // step under the current world matrix, and the end of an instance's
    // particle systems.
    virtual void ApplyParticleTrack(CSequenceInstance* instance, CSequenceBaseTrack* track, CSequence* sequence,
                                    float head, const float world[16]) = 0;
    virtual void DrawParticleTrack(CSequenceInstance* instance, CSequenceBaseTrack* track, CSequence* sequence,
                                   float head, uint32_t colour, float alpha) = 0;
    virtual void FreeParticleTracks(CSequenceInstance* instance) = 0;

protected:
    ~IPhysicsProvider() = default;
};

// No physics area: no particle system is made or drawn, room changes leave
// nothing to do.
class CNullPhysicsProvider : public IPhysicsProvider {
public:
    void CreateElementSystem(CLayerParticleElement*) override {}
    bool SystemFacts(int32_t, float*, float*, float*, bool*) override { return false; }
    void DrawSystem(int32_t, const float*, uint32_t, float) override {}
    void RoomEnd() override {}
    void RoomStart() override {}
    void ApplyParticleTrack(CSequenceInstance*, CSequenceBaseTrack*, CSequence*, float, const float*) override {}
    void DrawParticleTrack(CSequenceInstance*, CSequenceBaseTrack*, CSequence*, float, uint32_t, float) override {}
    void FreeParticleTracks(CSequenceInstance*) override {}
};

// The installed provider (the null object until one is installed).
IPhysicsProvider& Physics_Provider();
// Installs a provider (null: the null object) and returns the one before.
IPhysicsProvider* Physics_SetProvider(IPhysicsProvider* provider);
// True while the null object answers.
bool Physics_ProviderIsNull();
