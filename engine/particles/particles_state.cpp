// The particle area's state record and its reset.
#include "engine/particles/particles_state.h"

#include "engine/particles/particle_assets.h"

namespace {
ParticlesState g_state;
}  // namespace

ParticlesState::ParticlesState() = default;
ParticlesState::~ParticlesState() = default;

ParticlesState& Particles_State() { return g_state; }

void Particles_ResetState() {
    ParticlesState& s = g_state;
    ParticleType_FreeAll();
    ParticleSystem_DestroyAll();
    s.emitterCount = 0;
    ParticleAssets_Reset();
    // Only the pointers are cleared and no texture is released on this line. A null entry has its
    // texture made when the shape is next drawn.
    for (GpuTexture*& texture : s.shapeTextures) texture = nullptr;
    for (const TPageEntry*& image : s.shapeOverrides) image = nullptr;
    // -1 stands for no system, since 0 is a valid index into the systems.
    s.effectLower = s.effectUpper = -1;
    s.effectLayerSystems.clear();
    s.pendingDepths.clear();
    s.rememberedNames.clear();
    s.trackSystems.clear();
}
