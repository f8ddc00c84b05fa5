// Saves the sequence player's provider (which Sequence_Install installs) and
// the tables beside it, and puts them back when the guard goes (tests that
// install); the areas' own asset tables answer the asset lookups, and the
// program's sprites and skeletal states the instances, meanwhile.
#pragma once

#include "engine/code/sequence_provider.h"
#include "engine/datafile/host_provider.h"
#include "engine/assets/sprite.h"
#include "engine/object/instance.h"
#include "tests/support/asset_name_providers_scope.h"
#include "tests/support/instance_providers.h"

struct SequenceSeamGuard {
    ProviderScope<IHostProvider> host{Host_SetProvider, &Host_Provider()};
    AssetNameProvidersScope assets;
    // The sequence player's provider stays the null object until the test's
    // Sequence_Install installs the real one.
    ProviderKeep<ISequenceProvider> sequencePlayer{Sequence_SetProvider, nullptr};
    InstanceProvidersScope instances{InstanceSide::kAssetsOnly};

    SequenceSeamGuard() = default;
    SequenceSeamGuard(const SequenceSeamGuard&) = delete;
    SequenceSeamGuard& operator=(const SequenceSeamGuard&) = delete;
    ~SequenceSeamGuard() = default;
};
