// The physics area's one set of run-time state: the physics fixtures and
// joints by id. Physics_State() reaches it; Physics_ResetState() brings it
// and the particle area (engine/particles/particles_state.h) back to their
// start-up state (tests, game end). Internal to engine/physics: the area's
// .cpp files, the host's shut-down and tests include it, public headers do
// not.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>

class CPhysicsFixture;
class b2Joint;
struct CPhysicsJoint;

struct PhysicsState {
    // Physics fixtures and joints by id (physics_fixture.cpp,
    // physics_joint.cpp), joints also by their Box2D joint. The next ids are
    // never set back: scripts may still hold old ones.
    std::unordered_map<int32_t, CPhysicsFixture*> fixtures;
    int32_t nextFixtureId = 1;
    std::map<int32_t, CPhysicsJoint*> joints;
    std::unordered_map<const b2Joint*, CPhysicsJoint*> jointsByBox2D;
    int32_t nextJointId = 1;


    PhysicsState();
    ~PhysicsState();
    PhysicsState(const PhysicsState&) = delete;
    PhysicsState& operator=(const PhysicsState&) = delete;
};

PhysicsState& Physics_State();

// Resets the particle area (Particles_ResetState) and deletes every physics
// fixture. Joints go with their worlds (the rooms).
void Physics_ResetState();
