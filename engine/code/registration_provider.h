// The registration of every builtin as the function table reaches it: the
// routine that fills the table anew, category by category, composing every
// area's registration (InitTSKFunctions, engine/host/builtin_registry.h), so
// it sits above them all. The start-up (Runner_Init) installs the host's
// provider, and so do the test and benchmark programs' entries; the data
// file's pre-scan runs it (Function_RegisterAll) once the general header has
// set the registration context. Until then the null object registers nothing.
#pragma once

#include "engine/core/provider.h"

class IRegistrationProvider {
public:
    // Registers every builtin into the (empty) function table.
    virtual void RegisterAll() = 0;

protected:
    ~IRegistrationProvider() = default;
};

// No registration: the table stays empty.
class CNullRegistrationProvider : public IRegistrationProvider {
public:
    void RegisterAll() override {}
};

// The installed provider (the null object until one is installed).
IRegistrationProvider& Registration_Provider();
// Installs a provider (null: the null object) and returns the one before.
IRegistrationProvider* Registration_SetProvider(IRegistrationProvider* provider);
// True while the null object answers.
bool Registration_ProviderIsNull();
