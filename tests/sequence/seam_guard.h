// Saves the sequence player's provider (which Sequence_Install installs) and
// the tables beside it, and puts them back when the guard goes (tests that
// install); the program's asset provider answers the asset lookups, and the
// program's sprites and skeletal states the instances, meanwhile.
#pragma once

#include "engine/assets/asset_provider.h"
#include "engine/code/sequence_provider.h"
#include "engine/host/asset_provider_install.h"
#include "engine/datafile/host_provider.h"
#include "engine/assets/sprite.h"
#include "engine/object/instance.h"
#include "tests/support/instance_assets_provider.h"

struct SequenceSeamGuard {
    ProviderScope<IHostProvider> host{Host_SetProvider, &Host_Provider()};
    ProviderScope<IAssetProvider> assets{Asset_SetProvider, &Asset_EngineProvider()};
    // The sequence player's provider stays the null object until the test's
    // Sequence_Install installs the real one.
    ProviderKeep<ISequenceProvider> sequencePlayer{Sequence_SetProvider, nullptr};
    InstanceAssetsProvider instanceAssets;
    ProviderScope<IInstanceProvider> instances{Instance_SetProvider, &instanceAssets};

    SequenceSeamGuard() = default;
    SequenceSeamGuard(const SequenceSeamGuard&) = delete;
    SequenceSeamGuard& operator=(const SequenceSeamGuard&) = delete;
    ~SequenceSeamGuard() = default;
};
