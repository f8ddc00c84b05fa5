// The physics area (engine/physics) as the code below it reaches it: the
// rooms' worlds, the motion pass's world step, instances' bodies and fixtures
// and the physics instance variables, and its particle systems (the systems
// of rooms' particle elements and their drawing, the per-room particle state
// at room start and end, the particle tracks of sequences). The physics area
// installs the provider at start-up (Physics_Install); until then, and in
// tests that install none, the null object answers: no world is made, no
// instance has a body, no particle system exists and nothing is drawn.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class CInstance;
class CLayerParticleElement;
class CPhysicsWorld;
class CRoom;
class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;

// Snapshot of an instance's physics body (metres, radians, seconds).
struct PhysicsBodyState {
    float angle, x, y;                  // body angle and position
    float angularVelocity, vx, vy;      // radians per second, metres per second
    float angularDamping, linearDamping;
    bool bullet, fixedRotation, active, awake;
    int32_t type;                       // 0 static, 1 kinematic, 2 dynamic
    float mass, inertia;                // inertia about the centre of mass
    float localCentreX, localCentreY;   // centre of mass in body coordinates
    float worldCentreX, worldCentreY;   // centre of mass in world coordinates
    float previousX, previousY;         // the physics object's previous position
};
constexpr int32_t PHYSICS_BODY_STATIC = 0;
constexpr int32_t PHYSICS_BODY_KINEMATIC = 1;
constexpr int32_t PHYSICS_BODY_DYNAMIC = 2;

// The current room's physics world as the instance variables see it.
enum class PhysicsWorldState { NoRoom, NoWorld, Ready };

enum class PhysicsBodySwitch { Bullet, FixedRotation, Active };

// The fixture a physics object gives one instance, in metres: a circle
// (radius, offset) or a polygon (points in order, offset 0), with the
// object's material settings.
struct InstancePhysicsFixture {
    int32_t shape = 0;  // 0 circle, 1 box, 2 polygon
    float radius = 0, offsetX = 0, offsetY = 0;
    const float* points = nullptr;  // x, y pairs
    int32_t pointCount = 0;
    float linearDamping = 0, angularDamping = 0, density = 0, restitution = 0, friction = 0;
    int32_t group = 0;
    bool sensor = false, awake = false, kinematic = false;
};

class IPhysicsProvider {
public:
    // --- worlds of rooms ----------------------------------------------------------------
    // A room's world, a live room's own copy of one, and its end.
    virtual CPhysicsWorld* CreateWorld(float pixelsToMetres, int32_t updateRate, float gravityX,
                                       float gravityY) = 0;
    virtual CPhysicsWorld* CopyWorld(CPhysicsWorld* source) = 0;
    virtual void FreeWorld(CPhysicsWorld* world) = 0;
    // The motion pass: steps the current room's world and returns true, or
    // returns false when the room has none (the ordinary motion runs).
    virtual bool Step() = 0;
    // The library's assertion handler (the Debug key of options.ini).
    virtual void InstallAssertHandler() = 0;

    // --- bodies of instances ----------------------------------------------------------------
    // The room's world scale in metres per room unit; false when it has no world.
    virtual bool WorldScale(CRoom* room, float* pixelsToMetres) = 0;
    // Binds an object's fixture to the instance in the room's world (making its body).
    virtual void BindFixture(CRoom* room, CInstance* instance, const InstancePhysicsFixture& fixture) = 0;
    // Ends the instance's physics object, if any, and clears its field.
    virtual void FreeBody(CInstance* instance) = 0;

    // --- the physics instance variables -------------------------------------------------------
    // The current room's world and its scale.
    virtual PhysicsWorldState CurrentWorld(float* scale) = 0;
    // The body of an instance with a physics object; false when it has none.
    virtual bool BodyState(CInstance* instance, PhysicsBodyState* out) = 0;
    virtual void SetPosition(CInstance* instance, float x, float y) = 0;
    virtual void SetAngle(CInstance* instance, float degrees) = 0;
    virtual void SetLinearVelocity(CInstance* instance, float vx, float vy) = 0;
    virtual void SetAngularVelocity(CInstance* instance, float degreesPerSecond) = 0;
    virtual void SetDamping(CInstance* instance, bool angular, float value) = 0;
    virtual void SetSwitch(CInstance* instance, PhysicsBodySwitch which, bool on) = 0;
    // Contacts of the collision being handled for the instance.
    virtual int32_t ContactPointCount(CInstance* instance) = 0;
    virtual bool ContactPoint(CInstance* instance, int32_t index, float* x, float* y) = 0;
    virtual bool ContactNormal(CInstance* instance, int32_t index, float* x, float* y) = 0;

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

// No physics area: no world is made (rooms run the ordinary motion), no
// instance has a body or contacts, no particle system is made or drawn, room
// changes leave nothing to do.
class CNullPhysicsProvider : public IPhysicsProvider {
public:
    CPhysicsWorld* CreateWorld(float, int32_t, float, float) override { return nullptr; }
    CPhysicsWorld* CopyWorld(CPhysicsWorld*) override { return nullptr; }
    void FreeWorld(CPhysicsWorld*) override {}
    bool Step() override { return false; }
    void InstallAssertHandler() override {}
    bool WorldScale(CRoom*, float*) override { return false; }
    void BindFixture(CRoom*, CInstance*, const InstancePhysicsFixture&) override {}
    void FreeBody(CInstance*) override {}
    PhysicsWorldState CurrentWorld(float*) override { return PhysicsWorldState::NoRoom; }
    bool BodyState(CInstance*, PhysicsBodyState*) override { return false; }
    void SetPosition(CInstance*, float, float) override {}
    void SetAngle(CInstance*, float) override {}
    void SetLinearVelocity(CInstance*, float, float) override {}
    void SetAngularVelocity(CInstance*, float) override {}
    void SetDamping(CInstance*, bool, float) override {}
    void SetSwitch(CInstance*, PhysicsBodySwitch, bool) override {}
    int32_t ContactPointCount(CInstance*) override { return 0; }
    bool ContactPoint(CInstance*, int32_t, float*, float*) override { return false; }
    bool ContactNormal(CInstance*, int32_t, float*, float*) override { return false; }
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
