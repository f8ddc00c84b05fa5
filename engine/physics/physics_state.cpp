// The physics area's state record and its reset.
#include "engine/physics/physics_state.h"

#include "engine/physics/particle_assets.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_joint.h"

namespace {
PhysicsState g_state;
}  // namespace

PhysicsState::PhysicsState() = default;
PhysicsState::~PhysicsState() = default;

PhysicsState& Physics_State() { return g_state; }

void Physics_ResetState() {
    PhysicsState& s = g_state;
    ParticleType_FreeAll();
    ParticleSystem_DestroyAll();
    s.emitterCount = 0;
    ParticleAssets_Reset();
    for (GpuTexture*& texture : s.shapeTextures) texture = nullptr;
    for (const TPageEntry*& image : s.shapeOverrides) image = nullptr;
    s.effectLower = s.effectUpper = -1;
    s.effectLayerSystems.clear();
    s.pendingDepths.clear();
    s.rememberedNames.clear();
    s.trackSystems.clear();
    for (auto& entry : s.fixtures) delete entry.second;
    s.fixtures.clear();
}
