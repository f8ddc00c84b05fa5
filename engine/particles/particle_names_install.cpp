// The particle systems by name and their names, from the particle assets.
#include "engine/particles/particle_names_install.h"

#include "engine/assets/asset_name_providers.h"
#include "engine/particles/particle_assets.h"

namespace {

class CParticleNamesProvider final : public IParticleNamesProvider {
public:
    int32_t Find(const char* name) override { return ParticleAsset_Find(name); }
    const char* Name(int32_t index) override { return ParticleAsset_Name(index); }
};

CParticleNamesProvider g_provider;

}  // namespace

IParticleNamesProvider& ParticleNames_EngineProvider() { return g_provider; }

void ParticleNames_InstallProvider() { ParticleNames_SetProvider(&g_provider); }
