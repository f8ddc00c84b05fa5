// The host's start-up as the data file's main pass reaches it: the global
// object the compiled code's variables live in. The host installs the
// program's provider at start-up (Host_InstallProvider,
// engine/host/host_provider_install.h); until then, and in tests that
// install none, the null object answers: the main pass makes no global
// object (the start-up makes it after the pass).
#pragma once

#include "engine/core/provider.h"

class IHostProvider {
public:
    // With a compiled-code link record, once the variable tables are remade
    // from the record's counts: the global object, its variable block and the
    // collector's thread, unless the global object exists.
    virtual void CreateGlobalObject() = 0;

protected:
    ~IHostProvider() = default;
};

// No host: nothing is made.
class CNullHostProvider : public IHostProvider {
public:
    void CreateGlobalObject() override {}
};

// The installed provider (the null object until one is installed).
IHostProvider& Host_Provider();
// Installs a provider (null: the null object) and returns the one before.
IHostProvider* Host_SetProvider(IHostProvider* provider);
// True while the null object answers.
bool Host_ProviderIsNull();
