// The particle area's answer to the particle-system names the asset lookup
// reaches (engine/assets/asset_name_providers.h).
// ParticleNames_InstallProvider installs it at start-up.
#pragma once

class IParticleNamesProvider;

IParticleNamesProvider& ParticleNames_EngineProvider();
void ParticleNames_InstallProvider();
