// The physics area's state record and its reset.
#include "engine/physics/physics_state.h"

#include "engine/particles/particles_state.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_joint.h"

namespace {
// Owns the single state object that the accessor hands out by reference, so callers share the same
// maps.
PhysicsState g_state;
}  // namespace

PhysicsState::PhysicsState() = default;
PhysicsState::~PhysicsState() = default;

PhysicsState& Physics_State() { return g_state; }

void Physics_ResetState() {
    Particles_ResetState();
    PhysicsState& s = g_state;
    // The map holds raw pointers, so clear() alone would leak the fixtures.
    for (auto& entry : s.fixtures) delete entry.second;
    s.fixtures.clear();
}
