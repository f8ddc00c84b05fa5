// Test helper: the asset tables above the assets as each area answers them
// (engine/assets/asset_name_providers.h), substituted together for a scope.
#pragma once

#include "engine/assets/asset_name_providers.h"
#include "engine/audio/sound_names_install.h"
#include "engine/core/provider.h"
#include "engine/particles/particle_names_install.h"
#include "engine/room/room_names_install.h"
#include "engine/sequence/sequence_names_install.h"

struct AssetNameProvidersScope {
    ProviderScope<ISoundNamesProvider> sounds{SoundNames_SetProvider, &SoundNames_EngineProvider()};
    ProviderScope<IRoomNamesProvider> rooms{RoomNames_SetProvider, &RoomNames_EngineProvider()};
    ProviderScope<ISequenceNamesProvider> sequences{SequenceNames_SetProvider, &SequenceNames_EngineProvider()};
    ProviderScope<IParticleNamesProvider> particles{ParticleNames_SetProvider, &ParticleNames_EngineProvider()};
};
